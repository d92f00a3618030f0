#pragma once
// The living scenery some chapters' boards get on top of their particles: butterflies that fly
// in, perch, flutter and leave (and flee for good when touched), birds that cross the top of the
// screen for ever, and a barrel bobbing on the water with its reflection drifting. They act on
// the widgets of the chapter's stage of creatures and take no lock: play never waits for them.
// The level hub sets them up with every build, so each run first drops the actions it gave
// before; a stage without the widgets gets nothing.
//
//   chapters 1, 5, 11: butterflies, each with its own perches; 13 and the pit: butterflies
//   chapter 8: three birds and the barrel; chapter 10: one bird

#include "platform/scene/Group.h"
#include "platform/core/Random.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::scene {
class ActionPools;
}

namespace tessaria6::scenes {

class AmbientDecorations {
public:
    using Points = std::vector<std::pair<float, float>>;

    // The chapter's stage of creatures; the pit's are chapter 13's.
    static constexpr std::string_view STAGE_FORMAT = "board-creatures{}.json";
    static constexpr std::array<std::string_view, 3> BUTTERFLIES{"animButterfly1", "animButterfly2", "animButterfly3"};
    static constexpr std::array<std::string_view, 3> BIRDS{"animBird1", "animBird2", "animBird3"};
    static constexpr std::string_view BARREL = "imgBarrel";
    static constexpr std::string_view BARREL_BACKDROP = "imgBarrelBackdrop";
    static constexpr std::string_view BARREL_DRIFT = "imgBarrelDrift";

    // A butterfly flies in fast to a perch right of this, slowly to one left of it.
    static constexpr float FAR_PERCH_X = 300;
    static constexpr int FLUTTERS = 10;

    AmbientDecorations(platform::scene::ActionPools& pools, platform::Random& random);
    ~AmbientDecorations();

    // Sets up the decorations of the chapter (the pit's are chapter 13's) on the decoration
    // stage's root; none does nothing.
    void setupPreambles(platform::scene::Group* stage, int chapter);

    void decorateButterflies(Points& starts, Points& ends, Points& exits);
    void decorateBirds(int count);
    void decorateBarrel();

    // The point sets, shuffled in place at every set-up. The perches keep clear of the dealt
    // chain (bottom middle, as far right as x 1470 when five long), the board (above y 300 between
    // x 575 and 1305 on a battle board), the control panel (bottom left) and the goal panel (top).
    Points bf_starts_1{{1200, -80}, {1920, 100}, {1950, 150}};
    Points bf_ends_1{{1715, 140}, {470, 260}, {1376, 182}, {1450, 330}, {1600, 60}};
    Points bf_ends_5{{500, 250}, {1400, 250}, {607, 135}, {1630, 135}, {156, 298}};
    Points bf_ends_11{{1465, 126}, {1756, 52}, {450, 250}, {1665, 244}, {552, 49}};
    Points bf_ends_13{{1820, 40}, {1560, 10}, {560, 10}, {700, 200}, {1700, 150}};
    Points bf_exits_1{{2200, 180}, {-100, 100}, {2200, 150}};

    // The flight time in for butterfly k (0 to 2) to a perch at x.
    static float flightIn(int butterfly, float perchX);

private:
    class ButterflyTouchListener;

    platform::scene::Actor* find(std::string_view name) const;

    platform::scene::ActionPools& pools_;
    platform::Random& random_;
    platform::scene::Group* stage_ = nullptr;
    std::unique_ptr<ButterflyTouchListener> touchListener_;
};

} // namespace tessaria6::scenes
