#pragma once
// The opening of a battle with a boss on the board screen: two streams of light meet in the
// middle, a burst there shakes both stages, the two title plates snap in with their sounds and
// out again, and the hero's sparks flare at both sides, the right one giving the board its clicks
// back. The actors live on the interface stage (board-arrows.json); the shake and the board's
// clicks are the caller's.

#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/scene/Stage.h"

#include <functional>
#include <string_view>

namespace tessaria6::scenes::ui {

class BossIntroduction {
public:
    using Callback = std::function<void()>;
    using Sounds = std::function<void(std::string_view)>;
    static constexpr float STREAMS_MEET = 0.9f, STREAMS_LINGER = 0.3f;
    static constexpr float BURST_AT = 1.0f, BURST_LASTS = 2.5f;
    static constexpr float HERO_SET_AT = 2.52f, HERO_SET_LASTS = 2.0f;

    // Throws platform::Error naming `file` when one of its actors is missing.
    BossIntroduction(platform::scene::Stage& stage, std::string_view file, Sounds sounds);

    // `shake` as the burst goes off; `clicksBack` when the board may take clicks again.
    void play(Callback shake, Callback clicksBack);

    zoltra::widgets::SuperImage& title(int index) const { return index == 0 ? *imgTitle1 : *imgTitle2; }

private:
    void titleIn(zoltra::widgets::SuperImage& title, float x, float y, float dx, float dy, float outSeconds,
                 bool sounds);

    platform::scene::Stage& stage_;
    Sounds sounds_;
    zoltra::widgets::SuperParticles* streamLeft = nullptr;
    zoltra::widgets::SuperParticles* streamRight = nullptr;
    zoltra::widgets::SuperParticles* versus = nullptr;
    zoltra::widgets::SuperImage* imgTitle1 = nullptr;
    zoltra::widgets::SuperImage* imgTitle2 = nullptr;
    zoltra::widgets::SuperParticles* heroSetLeft = nullptr;
    zoltra::widgets::SuperParticles* heroSetRight = nullptr;
};

} // namespace tessaria6::scenes::ui
