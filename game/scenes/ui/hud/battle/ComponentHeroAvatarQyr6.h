#pragma once
// The hero's portrait in a battle against a column of enemies (HERO_AVATAR_QYR6): it flies in
// from below the right of the screen, stands a moment at full size, then settles into its corner
// with the hero's name under it while the portrait shrinks, and the hero says an opening line in
// a speech box. It also has an attack pose (an armed portrait, when the stage has one) that the
// battle takes while the hero's arrow flies at the boss, and a turn marker, a defeat explosion and
// voice lines that the battle does not use.
//
// Timings of the entry: hidden off screen until 0.9 s, at (1520 - width, 100) from 1.2 s to
// 2.4 s, in its place (and the portrait at its small scale) at 2.7 s; the opening line stays 4 s.
//
// Only the right half of the screen takes the portrait: a place at x <= 960 shows nothing, but
// the caller's completion still runs (the battle waits for it before powers are offered).

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessaria6::scenes::ui {

class ComponentHeroAvatarQyr6 : public Component {
public:
    using Callback = std::function<void()>;

    // The actors the constructor is given, as the HUD stage names them.
    static constexpr std::string_view GROUP = "groupHeroAvatar";
    static constexpr std::string_view AVATAR = "imgHeroAvatar";
    static constexpr std::string_view AVATAR_ARMED = "imgHeroAvatarArmed";
    static constexpr std::string_view NAME_PLATE = "imgHeroNamePlate";
    static constexpr std::string_view NAME = "lblHeroName";
    static constexpr std::string_view TURN_MARKER = "partHeroTurn";
    static constexpr std::string_view TALK = "lblHeroTalk";
    static constexpr std::string_view TALK_BOX = "imgHeroTalkBox";
    // The component's own actors.
    static constexpr std::string_view ARROW_HIT = "partHeroArrowHit";
    static constexpr std::string_view DEFEAT_RING = "imgHeroDefeatRing";
    static constexpr std::string_view AVATAR_BG = "partHeroAvatarBg";
    static constexpr std::string_view DEFEAT_EXPLOSION = "partHeroDefeatExplosion";
    static constexpr std::string_view DEFEAT_SHATTER = "partHeroDefeatShatter";
    static constexpr std::string_view DEFEAT_SMOKE = "partHeroDefeatSmoke";
    static constexpr std::string_view GOT_TURN = "partHeroGotTurn";
    // `playTalk` of this name plays nothing.
    static constexpr std::string_view NO_SOUND = "none";
    static constexpr std::string_view MSG_START_TALK = "hero.talk.start";
    static constexpr std::string_view MSG_GOT_TURN_TALK = "hero.talk.gotTurn";

    static constexpr float SCREEN_MIDDLE = 960;
    static constexpr float ENTRY_X = 2520, ENTRY_Y = -600;
    static constexpr float ENTRY_WAIT = 0.9f, ENTRY_MOVE = 0.3f, ENTRY_STAND = 1.2f, SETTLE_MOVE = 0.3f;
    static constexpr float STAND_RIGHT = 1520, STAND_Y = 100;
    static constexpr float AVATAR_WAIT = 1.5f, AVATAR_X = 58, AVATAR_Y = 100, AVATAR_SCALE = 0.412f;
    static constexpr float TALK_SECONDS = 4.0f;
    static constexpr float TURN_MARKER_SCALE = 0.7f;

    static std::unique_ptr<ComponentHeroAvatarQyr6> create(BoardUI& ui);
    ComponentHeroAvatarQyr6(BoardUI& ui, std::string_view group, std::string_view avatar, std::string_view avatarArmed,
                            std::string_view namePlate, std::string_view name, std::string_view turnMarker,
                            std::string_view talk, std::string_view talkBox);

    void hide() override;

    virtual void cancelAttackPose();
    virtual void explodeDefeat();
    virtual zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    virtual zoltra::widgets::SuperImage& getImgAvatar() const { return *imgAvatar; }
    virtual zoltra::widgets::SuperImage& getImgDefeatEmptyCircle() const { return *imgDefeatEmptyCircle; }
    virtual void gotTurn() { gotTurn(true); }
    virtual void gotTurn(bool speak);
    virtual void lostTurn();
    virtual void playTalk(std::string_view sound);
    // The entry to (x, y); `callback` once the portrait has settled.
    virtual void show(const std::string& name, float x, float y, Callback callback);
    // The same with the portrait and the armed portrait of those names in the group.
    virtual void show(const std::string& name, std::string_view avatar, std::string_view avatarArmed, float x,
                      float y, Callback callback);
    virtual void showAttackPose();
    virtual void showTalk(const std::string& text);
    using Component::show;

    std::string getHeroStartTalk() const;
    std::string getHeroGotTurnTalk() const;

    zoltra::widgets::SuperImage* getImgAvatarArmed() const { return imgAvatarArmed; }
    zoltra::widgets::SuperLabel& getName() const { return *lblName; }
    zoltra::widgets::SuperImage& getNamePlate() const { return *imgNameContainer; }
    zoltra::widgets::SuperLabel& getTalk() const { return *lblTalk; }
    zoltra::widgets::SuperImage& getTalkBox() const { return *imgTalkBox; }
    zoltra::widgets::SuperParticles& getTurnMarker() const { return *partActivation; }

private:
    void bindAvatars(std::string_view avatar, std::string_view avatarArmed);

    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperImage* imgAvatar;
    zoltra::widgets::SuperImage* imgAvatarArmed;
    zoltra::widgets::SuperLabel* lblName;
    zoltra::widgets::SuperImage* imgNameContainer;
    zoltra::widgets::SuperParticles* partArrowEnemyHit;
    zoltra::widgets::SuperImage* imgDefeatEmptyCircle;
    zoltra::widgets::SuperImage* imgTalkBox;
    zoltra::widgets::SuperLabel* lblTalk;
    zoltra::widgets::SuperParticles* partBattleAvatarBg;
    zoltra::widgets::SuperParticles* partBattleDefeatExplosion;
    zoltra::widgets::SuperParticles* partBattleDefeatExplosionShatter;
    zoltra::widgets::SuperParticles* partBattleDefeatSmoke;
    zoltra::widgets::SuperParticles* partActivation;
    zoltra::widgets::SuperParticles* partBattleGotTurn;
};

} // namespace tessaria6::scenes::ui
