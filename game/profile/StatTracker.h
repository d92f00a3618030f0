#pragma once
// The play statistics of one level: plays, chains, conquered cells and cascades, and per token
// kind the tokens conquered, touched at a chain's edge and fallen off the board. They are the
// profile's lifetime totals: the tracker starts from the profile's and counts what the level adds.

#include "game/profile/CountMap.h"
#include "game/campaign/AchievementTracker.h"
#include "series/boards/FindChainResults.h"
#include "series/boards/Hexagon.h"
#include "series/boards/Trigger.h"

#include <functional>
#include <span>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class StatTracker : public AchievementTracker::LevelStatistics {
public:
    // What the tracker tells the level's play rewarder, which keeps the combo total.
    class Rewarder {
    public:
        virtual int getCombos() const = 0;
        virtual void setCombos(int combos) = 0;
        // Every chain result the tracker counts.
        virtual void onChains(const tessaria::boards::FindChainResults& results) = 0;
        // The position of a chain result within a cascade: 1, 2, 3, ...
        virtual void onCascade(int count) = 0;

    protected:
        ~Rewarder() = default;
    };

    using Cells = std::span<tessaria::boards::Hexagon* const>;

    // `rewarder` outlives the tracker; `onUpdate` runs after every change of the counts.
    StatTracker(Rewarder& rewarder, std::function<void()> onUpdate);

    // Starts from the profile's totals and token counts (and gives the rewarder its combo
    // total). Cascade tracking is left as it is.
    void initFrom(const User& user);

    // What the level itself added since `initFrom`: the totals stop at their largest value, so
    // their difference from the profile's need not be it.
    struct Added {
        int plays = 0;
        int chains = 0;
        int hexagons = 0;
        int cascades = 0;
    };
    const Added& getAdded() const { return added; }
    int getPlays() const { return plays; }
    int getChains() const { return chains; }
    int getHexagons() const override { return hexagons; }
    int getCascades() const { return cascades; }
    int getCombos() const { return rewarder.getCombos(); }
    const CountMap& getTriggers() const { return triggers; }
    const CountMap& getTriggersPeriphery() const { return triggersPeriphery; }
    const CountMap& getTriggersFallFromBoard() const { return triggersFallFromBoard; }

    // A laid play chain is complete.
    void trackPlay();
    // A chain search that found chains: counts them, their cells and tokens, and tells the
    // rewarder; within a cascade the second and every later result counts one cascade.
    void trackChains(const tessaria::boards::FindChainResults& results);
    // The tokens of the cells touching the chains.
    void trackPeriphery(const tessaria::boards::FindChainResults& results);
    // The cells whose tokens fell off the board.
    void trackFallFromBoard(Cells cells);
    // The board has settled and is searched again: the next chain results may be a cascade.
    void trackStabilize();
    // A turn ended with no further chain, or the gravity was switched.
    void resetCascade();
    // Adds another tracker's plays, chains, cells and token counts (not its cascades), and what
    // its level added to what this one's did.
    void accumulate(const StatTracker& other);

    // The counts the tracker takes from the profile and gives back to it, under the profile's
    // field names (User::ownFields); the combo total goes through the rewarder beside them.
    template <class V> void counts(V& v) {
        v("plays", plays);
        v("chains", chains);
        v("hexagons", hexagons);
        v("cascades", cascades);
        v("triggers", triggers);
        v("triggersPeriphery", triggersPeriphery);
        v("triggersFallFromBoard", triggersFallFromBoard);
    }

private:
    // The token kind of each cell is counted by name; cells without a token are skipped.
    static void countTokens(CountMap& map, Cells cells);
    void accumulateTriggers(CountMap& mine, const CountMap& other);

    Rewarder& rewarder;
    std::function<void()> onUpdate;
    int plays = 0;
    int chains = 0;
    int hexagons = 0;
    int cascades = 0;
    Added added;
    CountMap triggers;
    CountMap triggersPeriphery;
    CountMap triggersFallFromBoard;
    int trackingCascadeCount = 0;
    bool trackingCascade = false;
};

} // namespace tessaria6::scenes
