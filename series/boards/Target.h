#pragma once
// A level's goals: reached when every goal is reached; every conquered cell goes to all goals,
// and the goal panel is told after each change (when one is attached). Working copies are made
// with `createCopy` and their progress brought back with `copy`, goal by goal by position.

#include "series/boards/Goal.h"

#include <memory>
#include <vector>

namespace tessaria::boards {

class Target {
public:
    enum class Operation { PLAY, HEXAGON_CONQUERED, COPY };

    // The goal panel as the target sees it.
    class View {
    public:
        virtual void update(Operation operation, const Hexagon* hexagon) = 0;

    protected:
        ~View() = default;
    };

    static const Target EMPTY;

    Target() = default;
    Target(Target&&) = default;
    Target& operator=(Target&&) = default;

    // A new target without a view whose goals are fresh clones of the given target's goals.
    static Target createCopy(const Target& target);

    Target& addGoal(std::unique_ptr<Goal> goal);
    // Each goal takes the progress of the other's goal at the same position; refused (with a log
    // line) when the targets hold different numbers of goals.
    void copy(const Target& other);
    void hexagonConquered(const Hexagon& hexagon);
    // Every goal reached; a target without goals is reached.
    bool reached() const;
    int getCollectedScales() const;
    // The first goal the cell would count for, or null.
    Goal* getCompatibleTarget(const Hexagon& hexagon) const;
    // The first enemy-column goal, or null.
    Goal* getCompatibleTarget() const;
    const std::vector<std::unique_ptr<Goal>>& getGoals() const { return goals_; }
    void setView(View* view) { view_ = view; }
    View* getView() const { return view_; }
    // Every goal of this target has a goal of the same kind in the other that equals it.
    bool equals(const Target& other) const;

    // No view, no call.
    void notifyView(Operation operation) const;

private:
    std::vector<std::unique_ptr<Goal>> goals_;
    View* view_ = nullptr;
};

inline const Target Target::EMPTY{};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::Target::Operation> {
    static constexpr std::string_view typeName = "tessaria.boards.Target.Operation";
    static std::span<const EnumConstant<tessaria::boards::Target::Operation>> constants() {
        using O = tessaria::boards::Target::Operation;
        static constexpr std::array<EnumConstant<O>, 3> all{{
            {"PLAY", O::PLAY},
            {"HEXAGON_CONQUERED", O::HEXAGON_CONQUERED},
            {"COPY", O::COPY},
        }};
        return all;
    }
};
