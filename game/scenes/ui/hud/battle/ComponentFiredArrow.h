#pragma once
// The two arrows that fly over the board screen.
//
// ComponentFiredArrowBossQyr6 (FIRED_ARROW_BOSS_QYR6) flies an arrow from a point to a point and
// calls back as it lands and once more a while later: the column battle's boss arrow. Every
// flight calls back exactly once each way, even when another arrow of the same kind takes over
// its image before it has landed (the image then follows the newer arrow).
//
// ComponentFiredArrow (FIRED_ARROW) flies an arrow in a direction until its owner's per-frame
// `update` finds it touching a registered target or off the screen: the hero's bow.
//
// Both find their images (one per arrow kind) and their trail on the interface stage; they make
// no actors.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"
#include "game/battle/Arrow.h"
#include "game/battle/HeroArm.h"
#include "game/scenes/ui/hud/Component.h"
#include "platform/gfx/Vector2.h"

#include <array>
#include <functional>
#include <vector>

namespace tessaria6::scenes::ui {

class ArrowHitable;

// atan2 to within a few thousandths of a radian, as the arrows turn.
float fastAtan2(float y, float x);

class ComponentFiredArrowBossQyr6 : public Component {
public:
    using Callback = std::function<void()>;
    // How long the arrow rests on its target before the flight calls back its end.
    static constexpr float REST_SECONDS = 1.7f;

    explicit ComponentFiredArrowBossQyr6(BoardUI& ui);

    void hide() override;
    void fire(Arrow kind, float startX, float startY, float targetX, float targetY, float duration, Callback onImpact,
              Callback onDone);

    zoltra::widgets::SuperImage& image(Arrow kind) const { return *arrowImages[static_cast<std::size_t>(kind.ordinal())]; }
    zoltra::widgets::SuperParticles& trail() const { return *partArrowTrail; }
    Arrow getArrow() const { return arrow; }
    // Flights fired whose end has not been called back yet.
    int getFlightsInAir() const { return flightsInAir; }

private:
    zoltra::widgets::SuperGroup* group = nullptr;
    std::array<zoltra::widgets::SuperImage*, 5> arrowImages{};
    zoltra::widgets::SuperImage* imgArrow = nullptr;
    zoltra::widgets::SuperParticles* partArrowTrail = nullptr;
    Arrow arrow = Arrow::ETHER;
    platform::gfx::Vector2 pos{};
    int flightsInAir = 0;
};

class ComponentFiredArrow : public Component, public ArrowFlight {
public:
    static constexpr float FAR = 2000;

    explicit ComponentFiredArrow(BoardUI& ui);

    void hide() override;
    void clearHitables() override { hitables.clear(); }
    void fire(Arrow kind, float x, float y, float angle, float duration, Callback onHit, Callback onOOB) override;
    int getFiringCount() const override { return firingCount; }
    void registerHitable(ArrowHitable& target) override { hitables.push_back(&target); }
    // Once a frame: ends the flight on the first target it touches, or off the screen.
    void update();

    zoltra::widgets::SuperImage& image(Arrow kind) const { return *arrowImages[static_cast<std::size_t>(kind.ordinal())]; }
    zoltra::widgets::SuperParticles& trail() const { return *partArrowTrail; }

private:
    ArrowHitable* hitObject() const;
    bool outOfBounds() const;
    void endFlight();

    std::array<zoltra::widgets::SuperImage*, 5> arrowImages{};
    zoltra::widgets::SuperImage* imgArrow = nullptr;
    zoltra::widgets::SuperParticles* partArrowTrail = nullptr;
    Arrow arrow = Arrow::WOOD;
    platform::gfx::Vector2 pos{};
    Callback onHit;
    Callback onOOB;
    struct {
        float x = 0, y = 0, width = 1920, height = 1200;
    } bounds;
    std::vector<ArrowHitable*> hitables;
    int firingCount = 0;
};

} // namespace tessaria6::scenes::ui
