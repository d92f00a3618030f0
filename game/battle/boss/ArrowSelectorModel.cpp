/*
 * Keeps the arrow counts and the two ways they grow: a grant after a move and an arrow handed back
 * by the chain. A grant runs from `tryNewArrowGeneration` through `generate` and `kindFor` to
 * `updateArrowCount`; a press passes `acceptsPress` and `chainArrow` before `selectArrow` changes
 * anything.
 */
#include "game/battle/boss/ArrowSelectorModel.h"

#include "game/battle/Arrow.h"
#include "platform/core/Random.h"
#include "series/boards/PlayChain.h"

namespace tessaria6::scenes::ui {

ArrowSelectorModel::ArrowSelectorModel(std::array<bool, KINDS> released, bool startingIron) {
    // The flags come before `initArrowProb`, which builds its table from the enabled kinds.
    updateArrowEnabled(released);
    arrowCount_ = {2, startingIron ? 1 : 0, 0, 0, 0};
    initArrowProb();
    selectArrow(WOOD, std::nullopt);
}

void ArrowSelectorModel::updateArrowEnabled(std::array<bool, KINDS> released) {
    arrowEnabled_ = released;
    arrowEnabled_[WOOD] = true;
}

void ArrowSelectorModel::initArrowProb() {
    arrowProb_.clear();
    int total = 0;
    for (int kind = 0; kind < KINDS; ++kind)
        if (isEnabled(kind)) total += BASE_COST[static_cast<std::size_t>(kind)];
    float sum = 0.0f;
    for (int kind = 0; kind < KINDS; ++kind) {
        if (!isEnabled(kind)) continue;
        // Running sums of each share: with wood and iron alone the total is 190, so wood ends at
        // 100/190, about 0.53, and iron takes the rest. The last bound is raised past 1 below
        // because rounding could leave it short of a high draw.
        sum += static_cast<float>(BASE_COST[static_cast<std::size_t>(kind)]) / static_cast<float>(total);
        arrowProb_.emplace_back(kind, sum);
    }
    // A draw always finds a kind.
    if (!arrowProb_.empty()) arrowProb_.back().second = 1.01f;
}

bool ArrowSelectorModel::updateArrowCount(int kind, int delta) {
    int& count = arrowCount_[static_cast<std::size_t>(kind)];
    // A refused change still empties the count: 2 with a delta of -3 becomes 0 and returns false.
    if (count + delta < 0) {
        count = 0;
        return false;
    }
    count += delta;
    return true;
}

int ArrowSelectorModel::kindFor(float r2) const {
    for (const auto& [kind, prob] : arrowProb_)
        if (prob > r2) return kind;
    return WOOD;
}

std::optional<int> ArrowSelectorModel::generate(float r, float r2) {
    // A draw up to 0.6 grants at once. Higher draws count as misses: four in a row give nothing,
    // the fifth grants anyway.
    if (r > GENERATION_THRESHOLD) {
        ++currentTry_;
        if (currentTry_ < MAX_TRIES_WITHOUT_GENERATION) return std::nullopt;
    }
    currentTry_ = 0;
    const int kind = kindFor(r2);
    updateArrowCount(kind, 1);
    return kind;
}

std::optional<int> ArrowSelectorModel::tryNewArrowGeneration(platform::Random& game) {
    const float r = game.nextFloat();
    // Looks one miss ahead so that the second number is drawn just for a move that grants. With 3
    // misses behind it a high draw stops here; with 4 it goes on, and `generate` counts the fifth.
    // Both tests must stay in step, or a draw is wasted or the random sequence shifts.
    if (r > GENERATION_THRESHOLD && currentTry_ + 1 < MAX_TRIES_WITHOUT_GENERATION) {
        ++currentTry_;
        return std::nullopt;
    }
    return generate(r, game.nextFloat());
}

bool ArrowSelectorModel::press(int kind, std::optional<int> chainArrow) {
    // With no arrows of the kind, the selection stays and the chain's arrow is not handed back.
    if (!isArrowAvailable(kind)) return false;
    selectArrow(kind, chainArrow);
    return true;
}

bool ArrowSelectorModel::acceptsPress(const PressContext& context) {
    return (context.boardClicks || context.tipsShown) && context.chain != nullptr && context.chain->inFirstPlay();
}

ArrowSelectorModel::Press ArrowSelectorModel::press(int kind, const PressContext& context) {
    if (!acceptsPress(context)) return Press::IGNORED;
    return press(kind, chainArrow(context.chain)) ? Press::SELECTED : Press::NOT_ENOUGH;
}

std::optional<int> ArrowSelectorModel::chainArrow(const tessaria::boards::PlayChain* chain) {
    using tessaria::boards::Trigger;
    if (chain == nullptr) return std::nullopt;
    for (int slot = 0; slot < chain->getChainSize(); ++slot) {
        const Trigger token = chain->getTrigger(slot);
        // The first token that is not plain decides: the search ends there even if a later slot
        // holds an arrow.
        if (token == Trigger::DEFAULT) continue;
        for (const Arrow& arrow : Arrow::values())
            if (Arrow::convert(arrow) == token) return arrow.ordinal();
        return std::nullopt;
    }
    return std::nullopt;
}

// The selected kind's own count is not reduced here.
void ArrowSelectorModel::selectArrow(int kind, std::optional<int> chainArrow) {
    selectedArrow_ = kind;
    // Only an arrow token gives its own arrow back: any other token gives nothing.
    if (chainArrow) updateArrowCount(*chainArrow, 1);
}

} // namespace tessaria6::scenes::ui
