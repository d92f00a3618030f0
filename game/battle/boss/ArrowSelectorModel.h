#pragma once
// The GL-free rules of the arrow selector: how many arrows of each kind the player holds, which
// kinds the profile has released, the random grant after moves and the choice of the kind to
// shoot. The animated selector shows them; the recording twin keeps them for tests.
//
// Kinds by ordinal, in the order wood, iron, silver, gold, ether; the chances of a grant are
// proportional to the kinds' base costs.

#include "platform/core/json/Record.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class Random;
}
namespace tessaria::boards {
class PlayChain;
}

namespace tessaria6::scenes::ui {

class ArrowSelectorModel {
public:
    static constexpr int KINDS = 5;
    static constexpr int WOOD = 0, IRON = 1, SILVER = 2, GOLD = 3, ETHER = 4;
    static constexpr std::array<int, KINDS> BASE_COST{100, 90, 80, 60, 50};
    static constexpr float GENERATION_THRESHOLD = 0.6f;
    static constexpr int MAX_TRIES_WITHOUT_GENERATION = 5;

    // `released[k]`: the profile holds kind k's release card (wood needs none); `startingIron`:
    // the level that hands out the first iron arrow.
    ArrowSelectorModel(std::array<bool, KINDS> released, bool startingIron);

    void updateArrowEnabled(std::array<bool, KINDS> released);
    bool isEnabled(int kind) const { return arrowEnabled_[static_cast<std::size_t>(kind)]; }
    int getCount(int kind) const { return arrowCount_[static_cast<std::size_t>(kind)]; }
    bool isArrowAvailable(int kind) const { return getCount(kind) > 0; }
    // The cumulative chances of the enabled kinds, in kind order; the last is 1.01.
    const std::vector<std::pair<int, float>>& getArrowProb() const { return arrowProb_; }
    int getCurrentTry() const { return currentTry_; }
    int getSelectedArrow() const { return selectedArrow_; }
    void resetTries() { currentTry_ = 0; }

    // Adds delta to the kind's count, which never goes below 0; false when it would have.
    bool updateArrowCount(int kind, int delta);
    // The grant after a move, drawn from `game`: the granted kind, or none.
    std::optional<int> tryNewArrowGeneration(platform::Random& game);
    // The grant for the draws r (the chance) and r2 (the kind), as `tryNewArrowGeneration` makes it.
    std::optional<int> generate(float r, float r2);
    int kindFor(float r2) const;
    // A press on a kind: selected (as `selectArrow`) when it has arrows (true), else left as it
    // was (false: the not-enough notice).
    bool press(int kind, std::optional<int> chainArrow);

    // What a press on an arrow button meets: whether the board takes clicks, whether the tip
    // boxes are up, and the play chain in play (none behind a level that cannot be played).
    struct PressContext {
        bool boardClicks = false;
        bool tipsShown = false;
        const tessaria::boards::PlayChain* chain = nullptr;
    };
    enum class Press { IGNORED, SELECTED, NOT_ENOUGH };
    // A press counts only while the board or the tips take clicks and before the chain's first
    // scale is laid: once laid, the chain's token has been paid for with the selected kind.
    static bool acceptsPress(const PressContext& context);
    Press press(int kind, const PressContext& context);
    // The arrow kind of the chain's first token other than the plain one, when that token is an
    // arm-arrow; none for any other token or none at all.
    static std::optional<int> chainArrow(const tessaria::boards::PlayChain* chain);
    // Selects the kind; `chainArrow` is the arrow kind of the play chain's first token other than
    // the plain one when it is an arrow token: that arrow goes back to its count.
    void selectArrow(int kind, std::optional<int> chainArrow);

private:
    void initArrowProb();

    std::array<int, KINDS> arrowCount_{};
    std::array<bool, KINDS> arrowEnabled_{};
    std::vector<std::pair<int, float>> arrowProb_;
    int selectedArrow_ = WOOD;
    int currentTry_ = 0;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes::ui

template <> struct platform::json::EnumTraits<tessaria6::scenes::ui::ArrowSelectorModel::Press> {
    static constexpr std::string_view typeName = "tessaria6.scenes.ui.ArrowSelectorModel.Press";
    static std::span<const EnumConstant<tessaria6::scenes::ui::ArrowSelectorModel::Press>> constants() {
        using E = tessaria6::scenes::ui::ArrowSelectorModel::Press;
        static constexpr std::array<EnumConstant<E>, 3> table{{
            {"IGNORED", E::IGNORED},
            {"SELECTED", E::SELECTED},
            {"NOT_ENOUGH", E::NOT_ENOUGH},
        }};
        return table;
    }
};
