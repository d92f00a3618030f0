/*
 * Plays the display effects of a boss battle: the opening, the arrow from a board cell to the
 * boss, and the debris burst at an enemy's avatar. activate has to come first, since it supplies
 * the interface that the others work on; without it they show nothing, and the opening and the
 * arrow run their callbacks at once so that the caller's flow goes on. Positions pass through
 * stage coordinates, which cells, avatars and effect layers share.
 */
#include "game/scenes/board/FloaterBattleEffects.h"

#include "game/scenes/board/BoardHub.h"
#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/battle/BossIntroduction.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/battle/ComponentFiredArrow.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/core/Random.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/views/HexagonView.h"

namespace tessaria6::scenes {

namespace {
using T = ui::BoardUI::ComponentType;
using platform::scene::Interpolation;
} // namespace

FloaterBattleEffects::FloaterBattleEffects(BoardHub& hub, platform::Random& display) : hub_(hub), display_(display) {}

FloaterBattleEffects::~FloaterBattleEffects() = default;

void FloaterBattleEffects::activate(ui::BoardUI& ui) {
    // The interface is kept as a pointer and also captured by the introduction's sound callback,
    // so it has to outlive both uses.
    ui_ = &ui;
    ui::HudHost& host = ui.getHost();
    introduction_ = std::make_unique<ui::BossIntroduction>(host.getStageUI(), host.getStageUIFile(),
                                                           [&ui](std::string_view sound) { ui.playSound(sound); });
    shards_ = host.getStageUI().getRoot().findActor<zoltra::widgets::SuperParticles>(ui::hud::PART_FLOATER_SHARDS);
    // The shards widget is optional, and debris checks for it again. It stays hidden until the
    // first burst and takes no touches, so it cannot block what lies beneath it.
    if (shards_ != nullptr) {
        shards_->setTouchable(platform::scene::Touchable::disabled);
        shards_->setVisible(false);
    }
}

void FloaterBattleEffects::shakeStages() {
    tessaria::decorations::DecorationsAnimated& decorations = hub_.decorations();
    decorations.shakeActor(hub_.boardRoot(), SHAKE_INTENSITY, SHAKE_STEP, true);
    decorations.shakeActor(hub_.hudRoot(), SHAKE_INTENSITY, SHAKE_STEP, true);
}

void FloaterBattleEffects::bossOpening(int bossView, Callback heroSettled) {
    if (ui_ == nullptr || introduction_ == nullptr) {
        if (heroSettled) heroSettled();
        return;
    }
    // The first callback shakes the stages and the second gives touch back to the board. Both hold
    // this object, so it must still exist when they run.
    introduction_->play([this] { shakeStages(); }, [this] { hub_.boardView().enableTouch(); });
    auto& floaters = ui_->get<ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
    // A negative view skips the boss's entrance alone; the introduction and the hero still play.
    if (bossView >= 0) floaters.startShow(bossView);
    // Without a hero hook a timer stands in for the hero's entrance, so heroSettled is still
    // passed on. It is moved in one branch or the other, never in both.
    if (hero_.show) hero_.show(HERO_X, HERO_Y, std::move(heroSettled));
    else floaters.after(HERO_SETTLE_SECONDS, std::move(heroSettled));
}

void FloaterBattleEffects::fireBossArrow(const tessaria::boards::Hexagon& from, int bossView, Callback impact,
                                         Callback finished) {
    // With no arrow to show, impact still runs before finished, and the battle goes on as if the
    // arrow had landed.
    if (ui_ == nullptr || !ui_->has(T::FIRED_ARROW_BOSS_QYR6) || bossView < 0) {
        if (impact) impact();
        if (finished) finished();
        return;
    }
    const tessaria::views::HexagonView& cell = tessaria::decorations::DecorationsAnimated::viewOf(from);
    // The centre is taken in the cell's own coordinates and then converted: a cell 40 wide and 36
    // high gives (20, 18) before the conversion. The avatar's end point is found the same way.
    const platform::gfx::Vector2 start =
        cell.localToStageCoordinates({cell.getWidth() / 2, cell.getHeight() / 2});
    const auto& avatar = *ui_->get<ui::ComponentEnemyFloater>(T::ENEMY_FLOATER).getVisual(bossView).imgAvatar;
    const platform::gfx::Vector2 end =
        avatar.localToStageCoordinates({avatar.getWidth() / 2, avatar.getHeight() / 2});
    auto& arrow = ui_->get<ui::ComponentFiredArrowBossQyr6>(T::FIRED_ARROW_BOSS_QYR6);
    arrow.fire(
        Arrow::ETHER, start.x, start.y, end.x, end.y, BOSS_ARROW_SECONDS,
        [this, &arrow, impact = std::move(impact)] {
            // The arrow is hidden and the attack pose ended before the caller's impact runs, so
            // whatever that starts finds the arrow already gone.
            arrow.hide();
            if (hero_.cancelAttackPose) hero_.cancelAttackPose();
            if (impact) impact();
        },
        std::move(finished));
    if (hero_.showAttackPose) hero_.showAttackPose();
}

void FloaterBattleEffects::debris(int view) {
    if (ui_ == nullptr || view < 0) return;
    const auto& avatar = *ui_->get<ui::ComponentEnemyFloater>(T::ENEMY_FLOATER).getVisual(view).imgAvatar;
    // The burst sits 50 units right of and above the avatar's position, measured in its parent's
    // coordinates: an avatar at (100, 200) gives (150, 250) there. Without a parent the sum is
    // used as it is.
    const platform::gfx::Vector2 at = avatar.getParent() != nullptr
                                          ? avatar.getParent()->localToStageCoordinates({avatar.getX() + 50,
                                                                                         avatar.getY() + 50})
                                          : platform::gfx::Vector2{avatar.getX() + 50, avatar.getY() + 50};
    if (shards_ != nullptr) {
        shards_->setPosition(at.x, at.y);
        shards_->reset();
        shards_->start();
        shards_->toFront();
        shards_->setVisible(true);
    }
    tessaria::actors::Layer& layer = hub_.getLayer(BoardHub::LAYERS - 1);
    // The pieces are placed inside the last layer, so the stage point has to be turned into that
    // layer's coordinates.
    const platform::gfx::Vector2 local = layer.stageToLocalCoordinates(at);
    for (int i = 0; i < DEBRIS_COUNT; ++i) {
        // The random offset is added to the first debris id, which relies on the debris ids
        // following one another in the enum.
        const auto id = static_cast<tessaria::views::SFX::ID>(static_cast<int>(tessaria::views::SFX::ID::BATTLE_DEBRIS_1) +
                                                              display_.nextInt(15));
        const float scale = 0.8f + 0.2f * display_.nextFloat();
        // A draw of 0.5 gives no shift, 0 gives the full reach to the negative side and 0.75 gives
        // half the reach to the positive side.
        const float dx = -DEBRIS_REACH + 2 * DEBRIS_REACH * display_.nextFloat();
        const float dy = -DEBRIS_REACH + 2 * DEBRIS_REACH * display_.nextFloat();
        hub_.getSFX().act(
            id,
            [local, scale](zoltra::widgets::SuperWidget& widget) {
                platform::scene::Actor& piece = widget.actor();
                // The animation below leaves a piece turned, transparent and hidden, so a reused
                // widget needs its old actions dropped and all of these values set back.
                piece.clearActions();
                piece.setOrigin(piece.getWidth() / 2, piece.getHeight() / 2);
                // A position names the piece's corner, so half its size is taken off to centre it
                // on the burst.
                piece.setPosition(local.x - piece.getWidth() / 2, local.y - piece.getHeight() / 2);
                piece.setTouchable(platform::scene::Touchable::disabled);
                piece.setScale(scale, scale);
                piece.setRotation(0);
                platform::gfx::Color colour = piece.getColor();
                colour.a = 1;
                piece.setColor(colour);
                piece.setVisible(true);
            },
            [dx, dy](const platform::scene::Actions& a, platform::scene::Actor&) -> platform::scene::ActionPtr {
                // Spin, fade and flight run together for DEBRIS_SECONDS, with the fade waiting for
                // the second half. The closing delay fills the time up to DEBRIS_LIFETIME, which
                // therefore must not be the shorter of the two.
                return a.sequence(a.parallel(a.rotateTo(720, DEBRIS_SECONDS, Interpolation::linear),
                                             a.sequence(a.delay(DEBRIS_SECONDS / 2), a.fadeOut(DEBRIS_SECONDS / 2)),
                                             a.sequence(a.moveBy(dx, dy, DEBRIS_SECONDS, Interpolation::linear),
                                                        a.hide())),
                                  a.delay(DEBRIS_LIFETIME - DEBRIS_SECONDS));
            },
            layer);
    }
    shakeStages();
}

} // namespace tessaria6::scenes
