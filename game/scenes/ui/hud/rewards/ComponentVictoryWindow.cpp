/*
 * Runs the window that closes a won level: it prints the level's figures and time, lays out a row
 * of slots and lets the player pick one for coins. Each show() stores the figures and the profile,
 * rebuilds the row from hidden template actors, wires the two buttons and only then reveals the
 * window. Slot listeners lead back into the window, where the first pick settles the outcome,
 * changes the profile and calls the save callback if anything changed. The profile is kept by
 * pointer, so it has to live as long as slots can be picked.
 */
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"

#include "game/profile/User.h"
#include "game/scenes/TimeTracker.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Saturating.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"
#include "series/actions/MetaAction.h"

#include <algorithm>
#include <cassert>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {
// The slot row: 170 below its caption, the slots 160 apart from x 345.
constexpr float ROW_BELOW_CAPTION = 170;
constexpr float FIRST_SLOT_X = 345;
constexpr float SLOT_SPACING = 160;
// Resting place of the royal image inside the window; showTime() starts it 200 further right and
// up, at 1165, 645, and lets it fly here.
constexpr float ROYAL_X = 965, ROYAL_Y = 445;

// Pointer over a slot shows its hover light; a touch picks it and goes no further.
class SlotListener : public UIListener {
public:
    // The slot is counted from 0, as in the window's lists, although the actors' names count from
    // 1.
    SlotListener(ComponentVictoryWindow& window, int slot) : window(window), slot(slot) {}
    void enter(platform::scene::InputEvent&, float, float, int pointer, platform::scene::Actor*) override {
        // Pointers numbered above 0 are left out, so an additional pointer cannot switch the hover
        // light.
        if (pointer <= 0) window.enterSlot(slot);
    }
    void exit(platform::scene::InputEvent&, float, float, int pointer, platform::scene::Actor*) override {
        if (pointer <= 0) window.exitSlot(slot);
    }
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        window.pickSlot(slot);
        event.stop();
        return true;
    }

private:
    // A plain reference: the listener sits on an actor of the stage, so the row must be cleared
    // before another window takes over, as the constructor does.
    ComponentVictoryWindow& window;
    int slot;
};

// Copies a template into the group under its name plus the slot number. The group owns the clone
// and the list only points at it, so the lists must be emptied whenever the group's children are
// cleared. Moving each clone to the front makes later ones draw over earlier ones.
template <class T> T& cloneInto(SuperGroup& group, const T& base, int slotNumber, std::vector<T*>& list) {
    auto clone = base.superCloneKind();
    clone->setName(base.getName() + std::to_string(slotNumber));
    T& added = group.addActor(std::move(clone));
    added.toFront();
    list.push_back(&added);
    return added;
}
} // namespace

ComponentVictoryWindow::ComponentVictoryWindow(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    group = &find<SuperGroup>(hud::GROUP_VICTORY);
    lblVictoryTitle = &find<SuperLabel>(*group, hud::LBL_VICTORY_TITLE);
    lblPlays = &find<SuperLabel>(*group, hud::LBL_PLAYS);
    lblScales = &find<SuperLabel>(*group, hud::LBL_SCALES);
    lblChains = &find<SuperLabel>(*group, hud::LBL_CHAINS);
    lblNewScore = &find<SuperLabel>(*group, hud::LBL_NEW_SCORE);
    lblPerformance = &find<SuperLabel>(*group, hud::LBL_PERFORMANCE);
    lblNewCoins = &find<SuperLabel>(*group, hud::LBL_NEW_COINS);
    lblYourTime = &find<SuperLabel>(*group, hud::LBL_YOUR_TIME);
    lblNewBestTimeRecord = &find<SuperLabel>(*group, hud::LBL_NEW_BEST_TIME_RECORD);
    lblSlotReference = &find<SuperLabel>(*group, hud::LBL_VICTORY_SLOT_CAPTION);
    imgTimeCrownVictory = &find<SuperImage>(*group, hud::IMG_TIME_CROWN_VICTORY);
    imgVictoryGotRoyal = &find<SuperImage>(*group, hud::IMG_VICTORY_GOT_ROYAL);
    partVictoryGotRoyal = &find<SuperParticles>(*group, hud::PART_VICTORY_GOT_ROYAL);
    partVictoryWindow = &find<SuperParticles>(hud::PART_VICTORY_WINDOW);
    lblVictoryPickCoins = &find<SuperLabel>(*group, hud::LBL_VICTORY_PICK_COINS);
    btnOK = &find<SuperTextButton>(*group, hud::BTN_VICTORY_OK);
    btnRetry = &find<SuperTextButton>(*group, hud::BTN_VICTORY_RETRY);
    groupVictorySlot = &find<SuperGroup>(*group, hud::GROUP_VICTORY_SLOT);
    imgSlotBase = &find<SuperImage>(*group, hud::IMG_SLOT_BASE);
    imgSlotCoinsBase = &find<SuperImage>(*group, hud::IMG_SLOT_COINS_BASE);
    imgSlotEmptyBase = &find<SuperImage>(*group, hud::IMG_SLOT_EMPTY_BASE);
    imgSlotHLBase = &find<SuperImage>(*group, hud::IMG_SLOT_HL_BASE);
    imgSlotOverBase = &find<SuperImage>(*group, hud::IMG_SLOT_OVER_BASE);
    partVictorySlotCoinsBase = &find<SuperParticles>(*group, hud::PART_VICTORY_SLOT_COINS_BASE);
    // These six serve only as templates for cloneInto and are never shown themselves; the clones
    // get their own visibility in buildSlots().
    for (platform::scene::Actor* base : std::initializer_list<platform::scene::Actor*>{
             imgSlotBase, imgSlotCoinsBase, imgSlotEmptyBase, imgSlotHLBase, imgSlotOverBase, partVictorySlotCoinsBase})
        base->setVisible(false);
    // The row of an earlier window over the same stage goes; the next show builds its own. What
    // the earlier window still had running on these actors would answer for a window that is gone.
    groupVictorySlot->clearChildren();
    groupVictorySlot->clearActions();
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgVictoryGotRoyal, partVictoryGotRoyal, lblVictoryPickCoins, lblNewBestTimeRecord})
        actor->clearActions();

    overlay = &stageOverlay(OVERLAY_NAME);
    // Only the alpha is replaced, so the overlay keeps its own colour.
    platform::gfx::Color color = overlay->getColor();
    color.a = BACKDROP_ALPHA;
    overlay->setColor(color);

    partVictoryWindow->setVisible(false);
    overlay->setVisible(false);
    group->setVisible(false);
}

std::string ComponentVictoryWindow::number(int value) const { return hud::format("%d", value); }

// Prints a figure and shrinks it when it is wider than its label. The scale returns to 1 before
// measuring, or the shrinking of an earlier, longer figure would distort the width. A text 150
// wide in a label of 120 gets the scale 0.8; one that fits stays at 1.
void ComponentVictoryWindow::showNumber(SuperLabel& label, int value) const {
    // The layout draws every figure at its font's own size.
    label.setFontScale(1);
    label.setText(number(value));
    const float wide = label.getPrefWidth();
    if (wide > label.getWidth()) label.setFontScale(label.getWidth() / wide);
}

void ComponentVictoryWindow::show(int level, int sublevel, int plays, int chains, int cells, int cascades, int combos,
                                  std::int64_t currentTime, std::int64_t firstTime, std::int64_t royalTime,
                                  bool gotRoyal, int bonusCoins, int achievements, Callback saveChanges, User& profile,
                                  std::vector<Callback> buttons) {
    // The values fill Figures by position, and most of them are integers, so a swapped pair would
    // still compile. Keep this order equal to that of the struct's fields.
    show(Figures{level, sublevel, plays, chains, cells, cascades, combos, currentTime, firstTime, royalTime, gotRoyal,
                 bonusCoins, achievements},
         std::move(saveChanges), profile, std::move(buttons));
}

void ComponentVictoryWindow::show(const Figures& shown, Callback saveChanges, User& profile,
                                  std::vector<Callback> buttons) {
    // Figures and profile are stored first because the steps below read them from the members.
    figures = shown;
    onSaveChanges = std::move(saveChanges);
    player = &profile;
    // Taken once per showing: pickSlot() decides by this copy, and sets the profile's own flag
    // only after the outcome is known.
    alreadyPlayedSlot = profile.isAlreadyPlayedSlot();
    picked = false;
    showFigures();
    buildSlots();
    showTime();
    // Callback 0 belongs to OK and callback 1 to Retry.
    wireButton(*btnOK, buttons, 0);
    wireButton(*btnRetry, buttons, 1);
    open();
}

// Fills the title and the figures. The pit is tested first, so it keeps its own title even if its
// number also lies in the late range; late chapters name only the sublevel. Score and coins come
// from the profile, not from the figures, so the coins shown here are those held before the pick.
void ComponentVictoryWindow::showFigures() {
    const HudHost& level = host();
    if (figures.level == HudHost::PIT_CHAPTER)
        lblVictoryTitle->setText(level.message(hud::MSG_VICTORY_TITLE_PIT));
    else if (figures.level >= hud::LATE_CHAPTER)
        lblVictoryTitle->setText(hud::fill(level.message(hud::MSG_VICTORY_TITLE_LATE), figures.sublevel));
    else
        lblVictoryTitle->setText(hud::fill(level.message(hud::MSG_VICTORY_TITLE), figures.level, figures.sublevel));
    showNumber(*lblPlays, figures.plays);
    showNumber(*lblScales, figures.cells);
    showNumber(*lblChains, figures.chains);
    showNumber(*lblNewScore, player->getScore());
    showNumber(*lblPerformance, figures.combos);
    showNumber(*lblNewCoins, player->getCoins());
}

void ComponentVictoryWindow::buildSlots() {
    // The caption label lives on with the interface stage and still says what the last window's
    // pick brought: every window asks for a pick afresh.
    lblSlotReference->setText(host().message(hud::MSG_VICTORY_PICK));
    lblVictoryPickCoins->clearActions();
    lblVictoryPickCoins->setVisible(false);
    // The lists point at clones the group is about to drop, so they are emptied together with it.
    for (auto* list : {&imgSlot, &imgSlotCoins, &imgSlotEmpty, &imgSlotHL, &imgSlotOver}) list->clear();
    partSlotCoins.clear();
    groupVictorySlot->clearChildren();
    groupVictorySlot->clearActions();
    // The row's group covers the whole window, which makes slot positions window positions. With
    // childrenOnly the group itself takes no touches, while its slots still do.
    groupVictorySlot->setPosition(0, 0);
    groupVictorySlot->setSize(group->getWidth(), group->getHeight());
    groupVictorySlot->setTouchable(Touchable::childrenOnly);

    for (int number = 1; number <= SLOT_COUNT; ++number) {
        cloneInto(*groupVictorySlot, *imgSlotBase, number, imgSlot);
        cloneInto(*groupVictorySlot, *imgSlotCoinsBase, number, imgSlotCoins);
        cloneInto(*groupVictorySlot, *imgSlotEmptyBase, number, imgSlotEmpty);
        cloneInto(*groupVictorySlot, *imgSlotHLBase, number, imgSlotHL);
        // The hover light lies right over its slot; if it took touches, it would come between the
        // pointer and the slot it marks.
        cloneInto(*groupVictorySlot, *imgSlotOverBase, number, imgSlotOver).setTouchable(Touchable::disabled);
        cloneInto(*groupVictorySlot, *partVictorySlotCoinsBase, number, partSlotCoins);
    }

    platform::scene::Actions a = actions();
    // Only the look of the entrance draws from this generator; the pick's outcome uses
    // getRandom(), so the animation does not consume its numbers.
    platform::Random& random = host().getDisplayRandom();
    // A caption at y 500 puts the row at 330; the slots then stand at x 345, 505, 665 and so on.
    const float y0 = lblSlotReference->getY() - ROW_BELOW_CAPTION;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float x = FIRST_SLOT_X + SLOT_SPACING * static_cast<float>(i);
        SuperImage& slot = *imgSlot[at];
        slot.setPosition(x, y0);
        slot.setVisible(false);
        // Each slot gets its own fade of 0.2 to 0.4 s and its own rise of 30 to 40, so the row
        // does not move as one block.
        const float d = 0.2f + 0.2f * random.nextFloat();
        const float h = 30 + 10 * random.nextFloat();
        slot.clearActions();
        // The slot drops by h while transparent and rises by the same h, ending exactly at y0.
        // Touch comes back as the last step, so a slot cannot be picked while it is still
        // arriving.
        slot.addAction(a.sequence(a.touchable(Touchable::disabled), a.alpha(0), a.moveBy(0, -h), a.show(),
                                  a.parallel(a.fadeIn(d), a.moveBy(0, h, d, Interpolation::smooth2)),
                                  a.touchable(Touchable::enabled)));
        UIListener::removeListeners(slot);
        slot.addListener(std::make_unique<SlotListener>(*this, i));
        // The other faces wait hidden at the same place until hovering or a pick reveals one of
        // them.
        for (SuperImage* clone : {imgSlotCoins[at], imgSlotEmpty[at], imgSlotHL[at], imgSlotOver[at]}) {
            clone->clearActions();
            clone->setPosition(x, y0);
            clone->setVisible(false);
        }
        partSlotCoins[at]->clearActions();
        partSlotCoins[at]->setPosition(x + 30, y0 + 30);
        partSlotCoins[at]->setVisible(false);
    }
}

// Shows the level's time, with the royal record and its flying image only when the profile is in
// royal mode and this level earned it. Both branches set wrapping and visibility, because the same
// actors serve every showing.
void ComponentVictoryWindow::showTime() {
    const MessageBase& messages = host().getMessages();
    platform::scene::Actions a = actions();
    lblNewBestTimeRecord->clearActions();
    // Stopping an earlier action midway may leave the label partly transparent.
    lblNewBestTimeRecord->setAlpha(1);
    const std::string time = TimeTracker::format(messages, figures.currentTime);
    if (player->inRoyal() && figures.gotRoyal) {
        // A negative royal time counts as none, and the first time stands in: with -1 and 90 the
        // best is 90. A current time of 90 then gives the text for an equal time, any other value
        // the text for a best one.
        const std::int64_t best = figures.royalTime >= 0 ? figures.royalTime : figures.firstTime;
        const std::string_view key =
            figures.currentTime == best ? hud::MSG_VICTORY_TIME_EQUAL : hud::MSG_VICTORY_TIME_BEST;
        // The level's time and the best one may take two lines.
        lblYourTime->setWrap(true);
        lblYourTime->setText(hud::fill(messages.get(key), time, TimeTracker::format(messages, best)));
        lblNewBestTimeRecord->setVisible(true);
        lblNewBestTimeRecord->addAction(tessaria::actions::MetaAction::blink(a, 0.5f, 10));
        imgTimeCrownVictory->setPosition(lblNewBestTimeRecord->getX(), lblNewBestTimeRecord->getY());
        imgTimeCrownVictory->setVisible(true);

        partVictoryGotRoyal->toFront();
        partVictoryGotRoyal->setPosition(ROYAL_X + imgVictoryGotRoyal->getWidth() / 2,
                                         ROYAL_Y + imgVictoryGotRoyal->getHeight() / 2);
        partVictoryGotRoyal->setVisible(false);
        imgVictoryGotRoyal->toFront();
        imgVictoryGotRoyal->setPosition(ROYAL_X, ROYAL_Y);
        imgVictoryGotRoyal->setVisible(false);
        imgVictoryGotRoyal->clearActions();
        // The image jumps 200 right and up, appears, and flies back in 0.15 s. The particles are
        // restarted while still hidden and become visible on landing, together with the sound.
        // These steps call into this window, so they must not outlive it.
        imgVictoryGotRoyal->addAction(a.sequence(a.moveBy(200, 200), a.show(), a.run([this] {
                                                     partVictoryGotRoyal->reset();
                                                     partVictoryGotRoyal->start();
                                                 }),
                                                 a.moveBy(-200, -200, 0.15f, Interpolation::pow2Out),
                                                 a.run([this] {
                                                     partVictoryGotRoyal->setVisible(true);
                                                     playSound(hud::SOUND_ROYAL_REWARD);
                                                 })));
    } else {
        // The time alone keeps to one line: wrapped, a label can still break its last digit off.
        lblYourTime->setWrap(false);
        lblYourTime->setText(time);
        for (platform::scene::Actor* royal : std::initializer_list<platform::scene::Actor*>{
                 lblNewBestTimeRecord, imgTimeCrownVictory, imgVictoryGotRoyal, partVictoryGotRoyal})
            royal->setVisible(false);
        // An unfinished flight would otherwise show the image again after it was hidden.
        imgVictoryGotRoyal->clearActions();
    }
}

// Listeners of the last showing go first, so one press cannot run old callbacks as well. A missing
// or empty callback still leaves the button visible, just without an action from here.
void ComponentVictoryWindow::wireButton(SuperTextButton& button, const std::vector<Callback>& buttons,
                                        std::size_t index) {
    UIListener::removeListeners(button);
    if (index < buttons.size() && buttons[index]) HudTouchListener::attach(button, buttons[index]);
    button.setVisible(true);
}

// Reveals the window once everything in it is prepared. The calls to toFront() set the stacking:
// the backdrop lowest, the particles over it, the window on top.
void ComponentVictoryWindow::open() {
    group->setPosition((stage->getWidth() - group->getWidth()) / 2, (stage->getHeight() - group->getHeight()) / 2);
    overlay->toFront();
    platform::gfx::Color color = overlay->getColor();
    color.a = BACKDROP_ALPHA;
    overlay->setColor(color);
    partVictoryWindow->toFront();
    group->toFront();
    overlay->setVisible(true);
    partVictoryWindow->reset();
    partVictoryWindow->start();
    partVictoryWindow->setVisible(true);
    group->setVisible(true);
    displayed = true;
}

void ComponentVictoryWindow::hide() {
    partVictoryWindow->setVisible(false);
    group->setVisible(false);
    overlay->setVisible(false);
    displayed = false;
}

void ComponentVictoryWindow::enterSlot(int slot) {
    // An index outside the built row is ignored, which also covers the time before the first show,
    // when the lists are empty.
    if (slot < 0 || slot >= static_cast<int>(imgSlotOver.size())) return;
    SuperImage& over = *imgSlotOver[static_cast<std::size_t>(slot)];
    over.toFront();
    over.setVisible(true);
}

void ComponentVictoryWindow::exitSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(imgSlotOver.size())) return;
    imgSlotOver[static_cast<std::size_t>(slot)]->setVisible(false);
}

// Settles the one pick a showing allows. The outcome is fixed first, then the animations start,
// then the profile changes, and saving comes last. Further calls return at once because picked
// stays set until the next show().
void ComponentVictoryWindow::pickSlot(int slot) {
    assert(player != nullptr && "a slot is picked only in an open window");
    if (player == nullptr || picked || slot < 0 || slot >= static_cast<int>(imgSlot.size())) return;
    picked = true;
    const auto at = static_cast<std::size_t>(slot);
    // A profile that has not played the slots yet wins without drawing a random number; after
    // that, one draw per pick goes to pickWins().
    const bool wins = alreadyPlayedSlot ? pickWins(true, host().getRandom().nextFloat()) : true;
    bool saveDue = false;

    platform::scene::Actions a = actions();
    imgSlot[at]->clearActions();
    imgSlot[at]->setVisible(false);
    for (std::size_t other = 0; other < imgSlot.size(); ++other) {
        if (other == at) continue;
        // Clearing the entrance also drops its last step, which would make the slot touchable
        // again after the pick. The others then sink by 45 while fading for 0.3 s.
        imgSlot[other]->clearActions();
        imgSlot[other]->addAction(
            a.sequence(a.parallel(a.fadeOut(0.3f), a.moveBy(0, -45, 0.3f)), a.hide()));
    }
    // The pointer may still rest on the picked slot, so its hover light is put out here.
    imgSlotOver[at]->setVisible(false);

    if (wins) {
        playSound(hud::SOUND_SLOT_WIN);
        playSound(hud::SOUND_SLOT_COINS);
        SuperImage& coins = *imgSlotCoins[at];
        SuperImage& light = *imgSlotHL[at];
        light.clearActions();
        light.setOrigin(light.getWidth() / 2, light.getHeight() / 2);
        // rotateTo aims at an absolute angle, so a full turn to 360 has to start from 0.
        light.setRotation(0);
        light.setPosition(coins.getX() - 135, coins.getY() - 120);
        light.toFront();
        light.setScale(1);
        light.setTouchable(Touchable::disabled);
        light.setVisible(true);
        light.setAlpha(1);
        // Growing, shrinking and fading take 0.5 + 0.5 + 0.3 = 1.3 s, so the light is gone before
        // its 1.5 s turn ends and hides it.
        light.addAction(a.sequence(
            a.parallel(a.rotateTo(360, 1.5f, Interpolation::sineOut),
                       a.sequence(a.scaleTo(1.5f, 1.5f, 0.5f), a.scaleTo(1, 1, 0.5f), a.fadeOut(0.3f))),
            a.hide()));
        coins.clearActions();
        coins.setOrigin(coins.getWidth() / 2, coins.getHeight() / 2);
        coins.toFront();
        coins.setVisible(true);
        // The first scaleTo has no duration: the coins snap to half size and then bounce to full
        // size in 0.7 s.
        coins.addAction(a.sequence(a.scaleTo(0.5f, 0.5f), a.scaleTo(1, 1, 0.7f, Interpolation::bounceOut)));

        lblVictoryPickCoins->clearActions();
        lblVictoryPickCoins->setText(hud::fill(host().message(hud::MSG_VICTORY_PICK_COINS), PICK_COINS));
        lblVictoryPickCoins->toFront();
        // They rise from the casket's lid and fade out before they reach the caption above it.
        const float under = lblSlotReference->getY() - ComponentCongratulations::RISE - lblVictoryPickCoins->getHeight();
        ComponentCongratulations::showFloatingActor(*lblVictoryPickCoins, coins.getX() - 20,
                                                    std::min(coins.getY() + 120, under), {});

        // The addition saturates, so a balance near the limit stays there instead of wrapping
        // round. The top bar and the coin label are refreshed afterwards, as they should show the
        // new balance.
        player->setCoins(platform::addSaturated(player->getCoins(), PICK_COINS));
        player->accumulateTotalCoins(PICK_COINS);
        ui.refreshTopBar();
        showNumber(*lblNewCoins, player->getCoins());
        // Once picked, the caption over the caskets says what the pick brought.
        lblSlotReference->setText(hud::fill(host().message(hud::MSG_VICTORY_PICKED_COINS), PICK_COINS));

        SuperParticles& burst = *partSlotCoins[at];
        burst.setPosition(coins.getX() + 60, coins.getY() + 50);
        burst.reset();
        burst.start();
        burst.toFront();
        burst.setVisible(true);
        saveDue = true;
    } else {
        // A loss is possible only for a profile that has already played, so it changes nothing in
        // the profile and leaves saveDue false.
        playSound(hud::SOUND_SLOT_LOSS);
        imgSlotEmpty[at]->setVisible(true);
        lblSlotReference->setText(host().message(hud::MSG_VICTORY_PICKED_EMPTY));
    }
    // The first pick marks the profile, so that the next showing draws for its outcome.
    if (!alreadyPlayedSlot) {
        player->setAlreadyPlayedSlot(true);
        saveDue = true;
    }
    for (SuperImage* each : imgSlot) each->setTouchable(Touchable::disabled);
    // One save covers both the coins and the flag, which is why it waits until each is set.
    // Without a callback, a build with assertions stops here and others skip the save.
    if (saveDue) {
        assert(onSaveChanges && "a pick that changes the profile needs the save callback");
        if (onSaveChanges) onSaveChanges();
    }
}

} // namespace tessaria6::scenes::ui
