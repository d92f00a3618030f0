#pragma once
// Two components of the end of a move and of a won level.
//
// ComponentCongratulations (CONGRATULATIONS) puts short texts over the board that flash, rise
// and fade: praise with a burst of sparkle lights and an optional sound after chains and
// cascades, and the points or coins won. Its texts and bursts are clones from pools, so that a
// cascade of rewards makes no new widgets after the first ones. Every clone it has put on the
// stage is listed once; a component built again (the level restarts) takes the texts still in
// flight off the stage with the old pools.
//
// ComponentWellDone (WELL_DONE) opens the end of a won level: a dimming backdrop, two runes
// turning against each other, the well-done text dropping into place, two sweeps of light across
// the screen and three fireworks, then its completion. Its backdrop belongs to the stage it dims
// and goes with `hide`.

#include "game/scenes/ui/hud/Component.h"
#include "game/scenes/ui/hud/rewards/SparkleLights.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/Overlay.h"
#include "platform/gfx/Vector2.h"
#include "series/views/SuperWidgetPool.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tessaria::boards {
class FindChainResults;
}

namespace tessaria6::scenes::ui {

class ComponentCongratulations : public Component {
public:
    static constexpr int SPARKLE_LIGHTS = 16;
    static constexpr float SPARKLE_DRIFT = 550;
    // The score text's flash, rise and fade, and the praise text's pop before it.
    static constexpr float FLOATING_SECONDS = 1.8f;
    static constexpr float SPLASH_SECONDS = 1.6f;
    static constexpr float RISE = 55;

    explicit ComponentCongratulations(BoardUI& ui);
    ~ComponentCongratulations() override;

    // The centre, in stage coordinates, of the box round the views of every cell of the found
    // chains (at least one). A cell without a view counts for nothing.
    virtual void getBounds(const tessaria::boards::FindChainResults& results, platform::gfx::Vector2& out) const;
    // Praise centred on x, its bottom at y, with a burst of lights; the sound plays unless it is
    // the no-sound marker (or empty).
    virtual void showFloatingMessage(float x, float y, std::string_view text);
    virtual void showFloatingMessage(float x, float y, std::string_view text, std::string_view sound);
    // Points or coins won, centred on x, its bottom at y.
    virtual void showFloatingScore(float x, float y, std::string_view text);

    // The flash, rise and fade of a score text, on any actor of a stage; `done` runs at its end.
    static void showFloatingActor(platform::scene::Actor& actor, float x, float y, std::function<void()> done);
    // The pop, flash, rise and fade of a praise text, on any actor of a stage.
    static void showSplashActor(platform::scene::Actor& actor, float x, float y, std::function<void()> done);

    // The clones this component has put on the stage, each once.
    const std::vector<platform::scene::Actor*>& getInstancesToFree() const { return instancesToFree; }
    const tessaria::views::SuperWidgetPool& getMessagePool() const { return *labelMessagePool; }
    const tessaria::views::SuperWidgetPool& getScorePool() const { return *labelScorePool; }
    const tessaria::views::SuperWidgetPool& getSparklePool() const { return *sparkleLightsPool; }

private:
    void listed(platform::scene::Actor& actor);

    platform::scene::Stage* stage;
    std::unique_ptr<SparkleLights> sparklePrototype;
    std::unique_ptr<tessaria::views::SuperWidgetPool> labelMessagePool;
    std::unique_ptr<tessaria::views::SuperWidgetPool> labelScorePool;
    std::unique_ptr<tessaria::views::SuperWidgetPool> sparkleLightsPool;
    std::vector<platform::scene::Actor*> instancesToFree;
};

class ComponentWellDone : public Component {
public:
    static constexpr std::string_view OVERLAY_NAME = "overlayWellDone";
    static constexpr float BACKDROP_TARGET = 0.7f;
    // From the first delay to the final one.
    static constexpr float CELEBRATION_SECONDS = 2.5f;

    explicit ComponentWellDone(BoardUI& ui);

    // Plays the celebration; `done` runs firstDelay + 2.5 + finalDelay seconds later.
    virtual void activate(std::function<void()> done, float firstDelay, float finalDelay);
    // Stops the celebration and takes it off the screen, backdrop and all.
    void hide() override;

    zoltra::actors::Overlay& getOverlay() const { return *overlay; }
    zoltra::widgets::SuperLabel& getText() const { return *wellDonePart1; }
    zoltra::widgets::SuperParticles& getFirework(int index) const;

private:
    platform::scene::Stage* stage;
    zoltra::widgets::SuperLabel* wellDonePart1;
    zoltra::widgets::SuperImage* imgRune;
    zoltra::widgets::SuperImage* imgRuneCenter;
    zoltra::widgets::SuperParticles* wellDoneToLeft;
    zoltra::widgets::SuperParticles* wellDoneToRight;
    zoltra::widgets::SuperParticles* fireworks1;
    zoltra::widgets::SuperParticles* fireworks2;
    zoltra::widgets::SuperParticles* fireworks3;
    zoltra::actors::Overlay* overlay = nullptr;
};

} // namespace tessaria6::scenes::ui
