#pragma once
// A fighter's portrait in the one-on-one boss battle (HERO_AVATAR): it flies in from its corner,
// shows the fighter's name, an energy bar with its number (green, red at a quarter and below),
// speech, a turn marker, a barrier, an attack pose and a defeat explosion, and draws and launches
// the boss's attacks through the attack performer. Right of the screen's middle it is the hero's,
// left of it the boss's. The registry builds the hero's over the fixed actor names below; a boss
// portrait takes the same names with the boss suffix. Its rules run on BattleAvatarModel, as the
// recording twin's do.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/battle/boss/BattleAvatarModel.h"
#include "game/battle/boss/BossBattleParts.h"
#include "game/battle/ArrowHitable.h"
#include "game/scenes/ui/hud/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Random;
}

namespace tessaria6::scenes::ui {

class AttackPerformer;

// The battle's waits on the interface stage's actions: they run with the frames the stage acts.
class BattleClockStage final : public BattleClock {
public:
    explicit BattleClockStage(platform::scene::Stage& stage) : stage_(stage) {}
    void after(float seconds, BossCallback callback) override {
        auto a = stage_.actions();
        stage_.getRoot().addAction(a.sequence(a.delay(seconds), a.run(std::move(callback))));
    }

private:
    platform::scene::Stage& stage_;
};

class ComponentBattleAvatar final : public Component, public BattleAvatarSide, public ArrowHitable {
public:
    // The actors, in the constructor's order: group, portrait, armed portrait, name plate, name
    // label, energy bar, green fill, red fill, energy icon, HP plate, HP label, barrier effect,
    // turn marker, speech label, speech box.
    using Names = std::array<std::string, 15>;
    static Names heroNames();
    // The boss's: every name with this suffix.
    static constexpr std::string_view BOSS_SUFFIX = "Boss";
    static Names bossNames();
    static constexpr std::string_view GREEN_SUFFIX = "-green", RED_SUFFIX = "-red";
    static constexpr float SLIDE_TIME = 0.3f;

    ComponentBattleAvatar(BoardUI& ui, const Names& names);
    // The registry's: the hero's names, whatever the kind.
    static std::unique_ptr<ComponentBattleAvatar> create(int kind, BoardUI& ui);

    // What its attacks fly through; until bound, an attack only completes.
    void bind(AttackPerformer& performer, platform::Random& game, platform::Random& display);

    void hide() override;

    // ---- the battle's side
    void show(const std::string& name, float fill, int energy, float x, float y, BossCallback done) override;
    void show(const std::string& name, const std::string& avatar, const std::string& avatarArmed, float fill,
              int energy, float x, float y, BossCallback done) override;
    void updateEnergy(const BattleStats& stats) override;
    void setAttacks(const BattleStats::AttackSet& set) override { model.setAttacks(set); }
    void attack(BattleStats& attacker, BattleStats& target, BossHit onImpact, BossCallback onDone) override;
    void setOnImpact(std::function<void(Arrow)> callback) override { onImpact = std::move(callback); }
    void gotTurn(bool speak) override;
    void lostTurn() override;
    void activateBarrier() override;
    void cancelBarrier() override {}
    void showAttackPose() override;
    void cancelAttackPose() override;
    void explodeDefeat() override;
    bool isActive() const override { return isHitActive; }
    void setActive(bool active) override { isHitActive = active; }
    void showTalk(const std::string& text) override;
    void playTalk(std::string_view sound) override;
    void shakeAvatar() override;
    bool isDefeatVisible() const override { return imgDefeatEmptyCircle && imgDefeatEmptyCircle->isVisible(); }
    BossRect getGroupBounds() const override;
    std::string getHeroImpactedTalk() override;
    std::string getHeroImpactedSound() override { return std::string(BattleAvatarModel::SOUND_HERO_HIT); }
    std::string getEnemyImpactedTalk() override;
    std::string getEnemyImpactedSound() override;
    std::string getEnemyStartSound() override;

    // ---- a target of the hero's arrows: the boss takes arrows of every aim
    void impacted(Arrow arrow, float x, float y) override;
    bool hit(float x, float y, float width, float height) override;
    bool isSensibleToArrowTargetting(ArrowTargetting) const override { return true; }

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperImage& getImgAvatar() const { return *imgAvatar; }
    zoltra::actors::ImagePartial* getGreenBar() const { return greenBar; }
    zoltra::actors::ImagePartial* getRedBar() const { return redBar; }
    const BattleAvatarModel& getModel() const { return model; }

private:
    bool heroSide() const { return BattleAvatarModel::isHeroSide(group->getX()); }
    BattleAvatarModel::Message messages() const;
    platform::Random& displayRandom() const;
    zoltra::actors::ImagePartial& bar(zoltra::actors::ImagePartial*& made, zoltra::widgets::SuperImage& picture,
                                      std::string_view suffix);

    bool isHitActive = true;
    Names names;
    std::function<void(Arrow)> onImpact;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperImage* imgAvatar;
    zoltra::widgets::SuperImage* imgAvatarArmed;
    zoltra::widgets::SuperImage* imgNameContainer;
    zoltra::widgets::SuperLabel* lblName;
    zoltra::widgets::SuperImage* imgEnergyBar;
    zoltra::widgets::SuperImage* imgEnergyBarFill;
    zoltra::widgets::SuperImage* imgEnergyBarFillRed;
    zoltra::widgets::SuperImage* imgEnergyIcon;
    zoltra::widgets::SuperImage* imgHP;
    zoltra::widgets::SuperLabel* lblHP;
    zoltra::widgets::SuperParticles* partBattleBarrier;
    zoltra::widgets::SuperParticles* partBattleGotTurn;
    zoltra::widgets::SuperLabel* lblTalk;
    zoltra::widgets::SuperImage* imgTalkBox;
    // The defeat ring, shown by the explosion.
    zoltra::widgets::SuperImage* imgDefeatEmptyCircle = nullptr;
    zoltra::actors::ImagePartial* greenBar = nullptr;
    zoltra::actors::ImagePartial* redBar = nullptr;
    BattleAvatarModel model;
    AttackPerformer* performer = nullptr;
    platform::Random* game = nullptr;
    platform::Random* display = nullptr;
};

} // namespace tessaria6::scenes::ui
