#pragma once
// The counting goal and its eight fixed-kind forms, the goals a level file may hold.
//
//  - `GoalGenericCollect`: counts conquered cells of a scale kind (`ANY` for every kind) holding a
//    token (`DEFAULT`: no token);
//  - `GoalCollect`, `GoalCapture`: a given scale kind without a token / with a capture token;
//  - `GoalCover`, `GoalRock`, `GoalSkull`, `GoalShadow`, `GoalFlower`, `GoalColoredMinion`: any
//    scale on a cell holding their token.
//
// Each form's no-argument constructor gives the generic settings (COLLECT, NONE, DEFAULT, 0, 0),
// which the level-file reader then overwrites with the members present.

#include "series/boards/Goal.h"

#include <optional>
#include <string>

namespace tessaria::boards {

class Board;

class GoalGenericCollect : public Goal {
public:
    static constexpr std::string_view jsonName = "tessaria.boards.GoalGenericCollect";

    GoalGenericCollect() = default;
    GoalGenericCollect(Kind kind, ScaleKind scaleKind, Trigger trigger, int requiredCount);

    std::unique_ptr<Goal> cloneFrom(const Goal& goal) const override;
    void copy(const Goal& goal) override;
    bool equals(const Goal& other) const override;
    int getCollectedScales() const override { return count; }
    std::string getFormatedProgress() const override;
    Kind getKind() const override { return kind; }
    // A goal that requires nothing is reached: its progress is 1, never a division by zero.
    float getProgress() const override;
    int getRequiredScaleCount() const override { return requiredCount; }
    ScaleKind getScaleKind() const override { return scaleKind; }
    Trigger getTrigger() const override { return trigger; }
    void hexagonConquered(const Hexagon& hexagon) override;
    bool isCompatibleTarget(const Hexagon& hexagon) const override { return validHexagon(hexagon); }
    bool reached() const override { return count >= requiredCount; }
    virtual bool validHexagon(const Hexagon& hexagon) const;

    // The cells of the board (present ones) holding the token, and of those the ones holding the kind.
    static int getGoalCount(const Board& board, Trigger trigger);
    static int getGoalCount(const Board& board, Trigger trigger, ScaleKind scaleKind);
    // A capture goal is met by conquering the scale under its token: for the first cell holding a
    // capture token and no scale, why its goal can never be met; nothing when every token has one.
    static std::optional<std::string> captureTokenWithoutScale(const Board& board);

    template <class V> void fields(V& v) {
        v("kind", kind);
        v("scaleKind", scaleKind);
        v("trigger", trigger);
        v("requiredCount", requiredCount);
        v("count", count);
    }

protected:
    Kind kind = Kind::COLLECT;
    ScaleKind scaleKind = ScaleKind::NONE;
    Trigger trigger = Trigger::DEFAULT;
    int requiredCount = 0;
    int count = 0;
};

// The type name a level file gives each fixed-kind form.
constexpr std::string_view goalTypeName(Goal::Kind kind) {
    switch (kind) {
    case Goal::Kind::COLLECT: return "tessaria.boards.GoalCollect";
    case Goal::Kind::CAPTURE: return "tessaria.boards.GoalCapture";
    case Goal::Kind::COVER: return "tessaria.boards.GoalCover";
    case Goal::Kind::ROCK: return "tessaria.boards.GoalRock";
    case Goal::Kind::SKULL: return "tessaria.boards.GoalSkull";
    case Goal::Kind::SHADOW: return "tessaria.boards.GoalShadow";
    case Goal::Kind::FLOWER: return "tessaria.boards.GoalFlower";
    case Goal::Kind::COLORED_MINION: return "tessaria.boards.GoalColoredMinion";
    default: return GoalGenericCollect::jsonName;
    }
}

// A form counting scales of a given kind on cells holding its token (none: `DEFAULT`).
template <Goal::Kind KIND, int TOKEN> class GoalOnScale final : public GoalGenericCollect {
public:
    static constexpr std::string_view jsonName = goalTypeName(KIND);
    GoalOnScale() = default;
    GoalOnScale(ScaleKind scaleKind, int requiredCount)
        : GoalGenericCollect(KIND, scaleKind, Trigger::VALUES[TOKEN], requiredCount) {}
    std::unique_ptr<Goal> cloneFrom(const Goal& goal) const override {
        return std::make_unique<GoalOnScale>(goal.getScaleKind(), goal.getRequiredScaleCount());
    }
};

// A form counting any scale lying on a cell with its token.
template <Goal::Kind KIND, int TOKEN> class GoalOnToken final : public GoalGenericCollect {
public:
    static constexpr std::string_view jsonName = goalTypeName(KIND);
    GoalOnToken() = default;
    explicit GoalOnToken(int requiredCount)
        : GoalGenericCollect(KIND, ScaleKind::ANY, Trigger::VALUES[TOKEN], requiredCount) {}
    std::unique_ptr<Goal> cloneFrom(const Goal& goal) const override {
        return std::make_unique<GoalOnToken>(goal.getRequiredScaleCount());
    }
};

using GoalCollect = GoalOnScale<Goal::Kind::COLLECT, Trigger::DEFAULT.ordinal()>;
using GoalCapture = GoalOnScale<Goal::Kind::CAPTURE, Trigger::CAPTURE_GOAL.ordinal()>;
using GoalCover = GoalOnToken<Goal::Kind::COVER, Trigger::COVER_GOAL.ordinal()>;
using GoalRock = GoalOnToken<Goal::Kind::ROCK, Trigger::ROCK_GOAL.ordinal()>;
using GoalSkull = GoalOnToken<Goal::Kind::SKULL, Trigger::SKULL_GOAL.ordinal()>;
using GoalShadow = GoalOnToken<Goal::Kind::SHADOW, Trigger::SHADOW_GOAL.ordinal()>;
using GoalFlower = GoalOnToken<Goal::Kind::FLOWER, Trigger::FLOWER_GOAL.ordinal()>;
using GoalColoredMinion = GoalOnToken<Goal::Kind::COLORED_MINION, Trigger::COLORED_MINION_GOAL.ordinal()>;

} // namespace tessaria::boards
