#pragma once
// The boss's minions on the board screen: one portrait per minion, cloned from its kind's
// template in the minion group, with an energy bar below it and a travel effect behind it, moving
// along its path every frame; an arrow stops a minion for a second; before a minion strikes, the
// shared turn background, label and effect announce it. Nothing in play builds it; its rules run
// on BattleMinionModel, as the recording twin's do.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/battle/boss/BattleMinionModel.h"
#include "game/battle/boss/BossBattleParts.h"
#include "game/battle/ArrowHitable.h"
#include "game/scenes/ui/hud/Component.h"

#include <map>
#include <memory>
#include <vector>

namespace tessaria6::scenes::ui {

class AttackPerformer;

class ComponentBattleMinion final : public Component, public BattleMinionSide, private BattleMinionModel::Display {
public:
    static constexpr std::string_view GROUP = "groupBattleMinions", IMG_ENERGY_BAR = "imgMinionEnergyBar",
                                      IMG_ENERGY_FILL = "imgMinionEnergyFill", PART_HIT = "partMinionHit",
                                      PART_EXPLOSION = "partMinionExplosion", PART_TRAVEL = "partMinionTravel",
                                      PART_GOT_TURN = "partMinionGotTurn", IMG_GOT_TURN_BG = "imgMinionGotTurnBg",
                                      LBL_ATTACK = "lblMinionAttack", SOUND_TURN = "battle-minion-turn";

    ComponentBattleMinion(BoardUI& ui, AttackPerformer& performer, platform::Random& game, platform::Random& display);
    ~ComponentBattleMinion() override;

    void hide() override;

    void show(const std::vector<BattleStats>& minions,
              std::function<void(int, Arrow)> onImpact) override;
    void attack(BattleStats& target, BossHit onImpact, BossCallback onDone) override {
        model.attack(*this, target, std::move(onImpact), std::move(onDone));
    }
    void ralentize() override { model.ralentize(); }
    void cancelRalentize() override { model.cancelRalentize(); }
    bool isRalentized() const override { return model.isRalentized(); }
    void explodeDefeatAll() override;
    int getEnergy(int visual) const override;
    void setEnergy(int visual, int energy) override;
    void explode(int visual) override;
    // An arrow lands on visual i.
    void impacted(int visual, Arrow arrow);
    // One frame: paths, then the actors follow.
    void update(float delta);
    // Every minion's portrait as a target of the hero's arrows, in minion order, from `show` on.
    std::vector<ArrowHitable*> getTargets() const;

    const BattleMinionModel& getModel() const { return model; }
    zoltra::widgets::SuperImage& getPortrait(int visual) const { return *actors.at(static_cast<std::size_t>(visual)).portrait; }
    zoltra::widgets::SuperGroup& getGroup() const { return *group; }

private:
    void after(float seconds, BossCallback callback) override;
    void announce(int minion, bool sound) override;
    void strike(int minion, BattleSystem::Attack kind, int count, BossHit onImpact, BossCallback done) override;
    void place(int visual);
    void removeClones();
    MinionVisual& visualAt(int visual) { return model.getVisuals().at(static_cast<std::size_t>(visual)); }

    // One minion as an arrow sees it: its portrait's box, and arrows aimed by hand only.
    class Target final : public ArrowHitable {
    public:
        Target(ComponentBattleMinion& owner, int visual) : owner_(owner), visual_(visual) {}
        bool hit(float x, float y, float width, float height) override;
        void impacted(Arrow arrow, float, float) override { owner_.impacted(visual_, arrow); }
        bool isActive() const override;
        bool isSensibleToArrowTargetting(ArrowTargetting targetting) const override {
            return MinionVisual::isSensibleToArrowTargetting(targetting);
        }
        void setActive(bool active) override { owner_.visualAt(visual_).setActive(active); }

    private:
        ComponentBattleMinion& owner_;
        int visual_;
    };

    struct Actors {
        zoltra::widgets::SuperImage* portrait = nullptr;
        zoltra::widgets::SuperImage* bar = nullptr;
        zoltra::actors::ImagePartial* fill = nullptr;
        zoltra::widgets::SuperParticles* travel = nullptr;
        zoltra::widgets::SuperParticles* explosion = nullptr;
    };
    AttackPerformer& performer;
    BattleMinionModel model;
    std::function<void(int, Arrow)> onImpact_;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperImage* imgEnergyBar;
    zoltra::widgets::SuperImage* imgEnergyBarFill;
    zoltra::widgets::SuperParticles* partHit;
    zoltra::widgets::SuperParticles* partExplosion;
    zoltra::widgets::SuperParticles* partTravel;
    zoltra::widgets::SuperParticles* partGotTurn;
    zoltra::widgets::SuperImage* imgGotTurnBg;
    zoltra::widgets::SuperLabel* lblAttack;
    std::vector<Actors> actors;
    std::vector<std::unique_ptr<Target>> targets;
    std::map<int, int> minionCloneCounter;
    platform::scene::Actor* ticker = nullptr;
};

} // namespace tessaria6::scenes::ui
