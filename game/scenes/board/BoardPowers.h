#pragma once
// The level's hero powers on the board screen: the power system of every build (PowerStartUp
// decides what it offers and what starts full), started once the level starts with an interface,
// its buttons refreshed every frame, and the animated side of its seams: the level hub's board,
// turn controller and working profile (FPUHost) and what the powers show on the two stages
// (FPUEffects). The gauges are the interface's ComponentFillablePowerUp.
//
// It is also the level as the play-chain designer (and the cards) reach it (PowerHost): the
// one-on-one battle, the power deck and the hero's attacks are absent on the board screen.
//
// The blade's description, particles and cancel button and the designer's dimming image are
// actors of the HUD stage; a stage without them shows no message, and its cancel cannot be
// pressed (logged once per build).

#include "game/battle/FPUSystem.h"
#include "game/battle/FPUParts.h"
#include "game/scenes/board/PowerStartUp.h"
#include "series/powers/BanditBladeSFX.h"
#include "series/powers/PowerHost.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace zoltra::widgets {
class SuperImage;
class SuperLabel;
class SuperParticles;
class SuperTextButton;
} // namespace zoltra::widgets

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class BoardHub;

class BoardPowers final : public FPUHost, public FPUEffects, public tessaria::powers::PowerHost {
public:
    using Sounds = std::function<void(std::string_view)>;

    static constexpr std::string_view DESCRIPTION = "lblPowerUseDescription";
    static constexpr std::string_view CANCEL = "btnCancelPower";
    static constexpr std::string_view BLADE_PARTICLES = "partBanditBladeMsg";
    static constexpr std::string_view DIM = "imgPowerDim";
    static constexpr std::string_view MSG_BLADE_DESCRIPTION = "fpu.blade.description";
    static constexpr float DESCRIPTION_X = 960, DESCRIPTION_Y = 300;
    static constexpr float DIM_ALPHA = 0.6f;
    static constexpr float ZAP_BEGIN_SECONDS = 5.0f;
    static constexpr float TRAIL_SECONDS = 0.5f;
    static constexpr float CAT_FADE = 1.5f, CAT_ALPHA = 0.7f;
    static constexpr float REFILL_SECONDS = 0.3f;
    static constexpr float EFFECT_SECONDS = 5.0f;

    BoardPowers(BoardHub& hub, Sounds sounds);
    ~BoardPowers();

    // Every build: a new system offering the kinds marked available (in FPU order, which is that
    // of PowerStartUp::POWERS).
    void build(const PowerStartUp::Flags& available, const PowerStartUp::Flags& fullAtStart);
    // Once the level has started and the interface exists; again does nothing.
    void start();
    // Every frame, with an interface: each gauge's button follows its power's rule.
    void update();
    FPUSystem& getSystem() const { return *system_; }

    // ---- FPUHost
    int getStoredFill(FPU power) const override;
    void storeFill(FPU power, int fill) override;
    int getUpgradeLevel(FPU power) const override;
    int getFillRate(FPU power) const override;
    int getZapPower() const override;
    int getTimeWarpExtraTurns() const override;
    void usedPowerUp() override;
    int getChapter() const override;
    int getSublevel() const override;
    bool allowsPowers() const override;
    bool inSpecialClickMode() const override;
    bool isTargetAnimating() const override;
    bool boardTakesClicks() const override;
    tessaria::boards::Board& getBoard() override;
    void enableBoardTouch() override;
    void disableBoardTouch() override;
    std::string message(std::string_view key) const override;
    bool isBanditBladeActivated() const override;
    void activateBanditBlade(FPUCallback onDestroy, FPUCallback onDone) override;
    void cancelBanditBlade(bool skipPlayChainGeneration) override;
    void afterPowerCheckVictory() override;
    bool hasUI() const override;
    FPUGauge* getGauge(FPU power) override;

    // ---- FPUEffects
    void prepareBlade(FPUCallback onCancel) override;
    void showBlade() override;
    bool isBladeShown() const override;
    void hideBlade() override;
    void zapImmune(int view, const std::string& text) override;
    void zapBegin(float gaugeX, float gaugeY) override;
    void zap(int view, FPUCallback arrived) override;
    void zapHit() override;
    bool isDesignerDisplayed() const override;
    void openDesigner(FPUCallback done, FPUCallback close) override;
    void loadDesignedChain() override;
    void closeDesigner() override;
    void timeWarp(Counter counter, float fromX, float fromY, FPUCallback arrived) override;
    void refreshCounter(Counter counter) override;
    void mysticCat() override;
    void catSlash(int view, FPUCallback done) override;
    void catRefill(float toX, float toY) override;

    // ---- PowerHost (what FPUHost does not already answer)
    int getCardCount(tessaria::powers::CardType card) const override;
    void accumCard(tessaria::powers::CardType card, int delta) override;
    bool hasCardAvailable(tessaria::powers::CardType card) const override;
    void increaseCountCardUsed() override;
    int getCoins() const override;
    void updatePlayerCoins(int delta) override;
    bool hasMorphology() const override;
    tessaria::boards::PlayMode getPlayMode() const override;
    const tessaria::boards::Hexagon& getSpecialClickCombinationHexagon() override;
    tessaria::views::BoardView& getBoardView() override;
    tessaria::views::ViewContext& getViewContext() override;
    bool isMorphologyHighlightLocked() const override { return false; }
    void updateMorphologyHighlight() override {}
    tessaria::views::SFX& getSFX() override;
    tessaria::actors::Layer& getLayer(int index) override;
    platform::scene::Stage& getStageUI() override;
    std::string_view getStageUIFile() const override;
    void showSingleClickHint(const tessaria::boards::Hexagon&) override {}
    void showPrescience() override;
    void playSound(std::string_view name) override { sound(name); }
    platform::Random& getRandom() override;
    void forceSuspend() override;
    tessaria::powers::CardBattle& getBattle() override { return tessaria::powers::CardBattle::NONE; }
    void doAttack(tessaria::powers::HeroAttack, std::function<void(int)>, tessaria::powers::Callback onDone) override;
    tessaria::powers::PowerDeck& getPowerDeck() override { return tessaria::powers::PowerDeck::NONE; }
    tessaria::powers::ChainDesigner& getChainDesigner() override;

    zoltra::widgets::SuperLabel* getDescription() const { return description_; }
    zoltra::widgets::SuperTextButton* getCancel() const { return cancel_; }

private:
    User* profile() const;
    void sound(std::string_view name) const;
    // A particle effect of the registry at (x, y) on the first board layer, restarted, lasting
    // EFFECT_SECONDS.
    void particlesAt(int id, float x, float y, bool restart);

    BoardHub& hub_;
    Sounds sounds_;
    std::unique_ptr<FPUSystem> system_;
    PowerStartUp::Flags fullAtStart_{};
    std::unique_ptr<tessaria::powers::BanditBladeSFX> blade_;
    zoltra::widgets::SuperLabel* description_ = nullptr;
    zoltra::widgets::SuperTextButton* cancel_ = nullptr;
    zoltra::widgets::SuperParticles* bladeParticles_ = nullptr;
    zoltra::widgets::SuperImage* dim_ = nullptr;
};

} // namespace tessaria6::scenes
