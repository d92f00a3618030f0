#pragma once
// The hero's bow over the board cell whose arrow token was taken: a round pad with the bow on it
// and the arrows left under it. Aimed arrows follow the pointer over the pad (a press shoots) or,
// in the touch scheme, a press aims and the level's fire button shoots; an automatic arrow turns
// the bow on the boss and shoots at once, arrow after arrow. The ether arrow draws a guide line
// along the bow. While the pad is up the hero stands in the attack pose.
//
// The hero arm (HeroArm) drives it through its ArrowFiringPad side. Nothing in play builds it:
// only the boss battle's harness does.

#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "game/battle/Arrow.h"
#include "game/battle/HeroArm.h"
#include "game/scenes/ui/hud/Component.h"
#include "platform/gfx/Vector2.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace tessaria::views {
class HexagonView;
}
namespace tessaria6::scenes {
class BattleSystem;
}

namespace tessaria6::scenes::ui {

class ComponentArrowFiringPad final : public Component, public ArrowFiringPad {
public:
    enum class ControlScheme { NORMAL, TOUCH };
    static constexpr std::string_view IMG_BOW = "imgFiringBow", IMG_PAD = "imgFiringPad",
                                      IMG_GLOW = "imgFiringPadGlow", LBL_COUNT = "lblFiringPadCount",
                                      PART_SHOWN = "partFiringPadShown", PART_ARM_LINE = "partArmLine";
    static constexpr int ARM_LINE_PARTS = 10;
    // The guide line's particles stand this far apart along the bow, the first one step out.
    static constexpr float ARM_LINE_STEP = 48.0f;
    static constexpr std::string_view SOUND_AUTOMATIC = "fly";
    // What the count reads once the volley is spent.
    static constexpr std::string_view NO_ARROWS_TEXT = "0";

    explicit ComponentArrowFiringPad(BoardUI& ui);

    // The battle whose hero takes the attack pose and whose boss automatic arrows aim at.
    void bindBattle(BattleSystem& battle) { battle_ = &battle; }

    // ---- the pad
    using Component::show;
    void hide() override;
    bool canFireExternal() const;
    void fireExternal();
    void set(HeroArm& arm) { heroArm = &arm; }
    void setAllowFire(bool allow) { allowFire = allow; }
    void setArrowCount(int count) override;
    void show(tessaria::views::HexagonView& cell, tessaria::boards::Trigger token);
    // The bow turns towards (x, y), in the pad's own coordinates.
    void rotate(float x, float y);

    // ---- the hero arm's side
    void setHeroArm(HeroArm& arm, int count) override {
        set(arm);
        setArrowCount(count);
    }
    // The cell's view on the level's board; a cell without one leaves the pad as it was.
    void show(tessaria::boards::Trigger token, const tessaria::boards::Hexagon& cell) override;
    void setAcceptShots(bool accept) override { setAllowFire(accept); }

    bool isAllowFire() const { return allowFire; }
    bool isAutomaticEnemyFire() const { return automaticEnemyFire; }
    bool isAutomaticGuideLine() const { return automaticGuideLine; }
    int getArrowCount() const { return arrowCount; }
    platform::gfx::Vector2 getLocalCoords() const { return localCoords; }
    zoltra::widgets::SuperImage& getBow() const { return *imgBow; }
    zoltra::widgets::SuperImage& getPad() const { return *imgFiringPad; }
    zoltra::widgets::SuperImage& getGlow() const { return *imgFiringPadGlow; }
    zoltra::widgets::SuperLabel& getCountLabel() const { return *lblFiringPadCount; }
    zoltra::widgets::SuperParticles& getArmLine(int i) const { return *partArmLine.at(static_cast<std::size_t>(i)); }

private:
    // The pad centred on that stage point.
    void show(platform::gfx::Vector2 anchor, tessaria::boards::Trigger token);
    ControlScheme currentScheme() const;
    void glow();
    void shot();
    void drawGuideLine();
    platform::gfx::Vector2 bowCenter() const;

    zoltra::widgets::SuperImage* imgBow;
    zoltra::widgets::SuperImage* imgFiringPad;
    zoltra::widgets::SuperImage* imgFiringPadGlow;
    zoltra::widgets::SuperLabel* lblFiringPadCount;
    zoltra::widgets::SuperParticles* partFiringPadShown;
    std::array<zoltra::widgets::SuperParticles*, ARM_LINE_PARTS> partArmLine{};
    HeroArm* heroArm = nullptr;
    BattleSystem* battle_ = nullptr;
    bool allowFire = true;
    bool automaticEnemyFire = false;
    bool automaticGuideLine = false;
    platform::gfx::Vector2 hexagonCenter{};
    platform::gfx::Vector2 localCoords{};
    float fireSpeed = 1.5f;
    int arrowCount = 1;
    ControlScheme controlScheme = ControlScheme::NORMAL;
    std::vector<HeroArm::Action> forAutomaticTarget;
};

} // namespace tessaria6::scenes::ui
