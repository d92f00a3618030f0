/*
 * Binds the bar's labels, images and groups on the interface stage and fills them from the host's
 * player, chapter and board. The constructor looks every actor up once and leaves placeholders in
 * the counters; refresh then writes the real values, and updateTime drives the royal clock
 * separately. The last star and key counts are remembered between refreshes, so that a changed
 * count goes through a delayed label action while a first one is written at once. The royal and
 * pit panels exclude each other, since royal() is false in the pit.
 */
#include "game/scenes/ui/hud/level/ComponentTopBar.h"

#include "game/scenes/TimeTracker.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

#include <algorithm>
#include <cassert>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

// The order matters here: showInRoyal, showInPit, setGravity and showProgress dereference members
// without a check, so each call comes after the lookups it needs.
ComponentTopBar::ComponentTopBar(BoardUI& ui, std::function<void()> onExit) : Component(ui), stage(&stageUI()) {
    auto& bar = find<SuperGroup>(hud::GROUP_TOP_BAR);
    bar.setVisible(true);
    find<SuperImage>(bar, hud::IMG_TOP_BAR).setVisible(true);

    btnExit = &find<SuperTextButton>(hud::BTN_EXIT);
    btnExit->setVisible(true);
    HudTouchListener::attach(*btnExit, std::move(onExit));

    const std::string placeholder = host().message(hud::MSG_PLACEHOLDER);
    lblLevel = &find<SuperLabel>(hud::LBL_LEVEL);
    lblCoins = &find<SuperLabel>(hud::LBL_COINS);
    lblScore = &find<SuperLabel>(hud::LBL_SCORE);
    lblStars = &find<SuperLabel>(hud::LBL_STARS);
    lblKeys = &find<SuperLabel>(hud::LBL_KEYS);
    // The actors belong to the stage and may still carry an action from a bar built earlier over
    // them. Clearing it keeps an old delayed count from overwriting the placeholder.
    for (SuperLabel* label : {lblLevel, lblCoins, lblScore, lblStars, lblKeys}) {
        label->clearActions();
        label->setText(placeholder);
        label->setVisible(true);
    }
    lblKeys->setTouchable(Touchable::disabled);

    groupRoyalQuest = &find<SuperGroup>(hud::GROUP_ROYAL_QUEST);
    groupRoyalQuest->setVisible(royal());
    groupPitVictories = &find<SuperGroup>(hud::GROUP_PIT_VICTORIES);
    lblVictoriesCount = &find<SuperLabel>(*groupPitVictories, hud::LBL_VICTORIES_COUNT);

    const MessageBase& messages = host().getMessages();
    lblTimeCurrent = &find<SuperLabel>(*groupRoyalQuest, hud::LBL_TIME_CURRENT);
    lblTimeRecordCurrent = &find<SuperLabel>(*groupRoyalQuest, hud::LBL_TIME_RECORD_CURRENT);
    // The clock reads zero until updateTime is called with a running tracker.
    lblTimeCurrent->setText(TimeTracker::format(messages, 0));
    if (royal()) {
        const User& player = host().getPlayer();
        // The host counts chapters and sublevels from one, the player's time tables from zero:
        // chapter 3, sublevel 7 is looked up as (2, 6).
        const int level = host().getChapter() - 1, sublevel = host().getSublevel() - 1;
        const auto record = playerOwnsRoyalTime() ? player.getRoyalTime(level, sublevel)
                                                  : player.getFirstTime(level, sublevel);
        // A level never won has no time to beat yet.
        lblTimeRecordCurrent->setText(record.isRecorded() ? TimeTracker::format(messages, record.value)
                                                          : messages.get(hud::MSG_NO_TIME_RECORD));
    }
    // Bound before showInRoyal runs, which sets the crown's visibility again.
    imgTimeCrown = &find<SuperImage>(hud::IMG_TIME_CROWN);
    imgTimeCrown->setVisible(royal() && playerOwnsRoyalTime());

    showInRoyal();
    showInPit();

    imgGravityUp = &find<SuperImage>(hud::IMG_GRAVITY_UP);
    imgGravityDown = &find<SuperImage>(hud::IMG_GRAVITY_DOWN);
    imgGravityNeutral = &find<SuperImage>(hud::IMG_GRAVITY_NEUTRAL);
    setGravity();

    lblProgressCaption = &find<SuperLabel>(hud::LBL_PROGRESS_CAPTION);
    lblProgressCaption->setVisible(true);
    lblProgressValue = &find<SuperLabel>(hud::LBL_PROGRESS_VALUE);
    showProgress();
    lblProgressValue->setVisible(true);
}

// The player's progress is a share of one, shown as a percentage. Anything above 99.9 is shown as
// 100, so a sum that ends just short of the whole still reads complete: 0.9995 gives 99.95 and
// becomes 100, while 0.998 stays 99.8.
void ComponentTopBar::showProgress() {
    double progress = host().getPlayer().getProgress() * 100.0;
    if (progress > 99.9) progress = 100;
    lblProgressValue->setText(hud::fill(host().message(hud::MSG_PROGRESS), progress));
}

bool ComponentTopBar::royal() const { return host().getPlayer().inRoyal() && !host().inPit(); }

bool ComponentTopBar::playerOwnsRoyalTime() const {
    const auto record = host().getPlayer().getRoyalTime(host().getChapter() - 1, host().getSublevel() - 1);
    return record.isRecorded();
}

std::string ComponentTopBar::number(int value) const { return hud::format("%d", value); }

// The value is captured when the change is noticed, not read when the delay ends. The action also
// holds this bar and the label by reference, so both have to be alive when it runs.
void ComponentTopBar::later(SuperLabel& label, int value) {
    label.clearActions();
    platform::scene::Actions a = actions();
    label.addAction(a.sequence(a.delay(COUNTER_DELAY), a.run([this, &label, value] { label.setText(number(value)); })));
}

void ComponentTopBar::disableButtons() { btnExit->setTouchable(Touchable::disabled); }

void ComponentTopBar::enableButtons() { btnExit->setTouchable(Touchable::enabled); }

// Can be called at any time after construction; calling it again with an unchanged profile leaves
// a waiting star or key change to finish its delay.
void ComponentTopBar::refresh() {
    const User& player = host().getPlayer();
    const int chapter = host().getChapter(), sublevel = host().getSublevel();
    // The pit is tested first, so its caption wins whatever chapter the host reports. Late
    // chapters take a chapter text in place of the chapter number.
    if (host().inPit())
        lblLevel->setText(host().message(hud::MSG_PIT));
    else if (chapter < hud::LATE_CHAPTER)
        lblLevel->setText(hud::fillKeyed(hud::MSG_LEVEL, host().message(hud::MSG_LEVEL), chapter, sublevel));
    else
        lblLevel->setText(hud::fillKeyed(hud::MSG_LEVEL_LATE, host().message(hud::MSG_LEVEL_LATE),
                                         host().message(hud::MSG_LEVEL_LATE_CHAPTER), sublevel));
    setGravity();
    // The journey's share follows the profile shown: another player's, or a win just recorded.
    showProgress();
    lblCoins->setText(number(player.getCoins()));
    lblScore->setText(hud::format("%s %d", host().message(hud::MSG_SCORE).c_str(), player.getScore()));

    const int stars = player.getStars();
    // A negative count means nothing has been shown yet, so the first value appears without delay.
    // After that only a rise is scheduled: from 4 to 5 stars the label keeps 4 until the delay is
    // over.
    if (lastPlayerStarCount < 0) {
        lblStars->setText(number(stars));
        lastPlayerStarCount = stars;
    } else if (stars > lastPlayerStarCount) {
        later(*lblStars, stars);
        lastPlayerStarCount = stars;
    }

    // The counter shows keys still unspent, never below zero: 5 keys with 2 used show 3. Unlike
    // stars, it follows a change in either direction.
    const int keys = std::max(0, player.getKeys() - player.getUsedKeys());
    if (lastPlayerKeyCount < 0)
        lblKeys->setText(number(keys));
    else if (keys != lastPlayerKeyCount)
        later(*lblKeys, keys);
    // Remembered at once, although the label may still be waiting: a second refresh within the
    // delay then sees no difference and does not restart it.
    lastPlayerKeyCount = keys;
}

// While the tracker is halted or paused the label keeps its last time. A start time of zero or
// less means the clock has not started, and shows as zero elapsed.
void ComponentTopBar::updateTime(const TimeTracker& tracker) {
    if (!groupRoyalQuest->isVisible() || tracker.isHalted() || tracker.isPaused()) return;
    const std::int64_t elapsed = tracker.getStartTime() <= 0 ? 0 : tracker.getElapsedTime();
    lblTimeCurrent->setText(TimeTracker::format(host().getMessages(), elapsed));
}

// All three arrows are hidden first, so exactly one of them remains for any type the switch names.
// The group variants share the arrow of their direction.
void ComponentTopBar::setGravity() {
    using Type = tessaria::boards::Stabilizer::Type;
    imgGravityUp->setVisible(false);
    imgGravityDown->setVisible(false);
    imgGravityNeutral->setVisible(false);
    switch (host().getGravity()) {
    case Type::CLASSIC: imgGravityNeutral->setVisible(true); break;
    case Type::GRAVITY_DOWN:
    case Type::GRAVITY_GROUP_DOWN: imgGravityDown->setVisible(true); break;
    case Type::GRAVITY_UP:
    case Type::GRAVITY_GROUP_UP: imgGravityUp->setVisible(true); break;
    }
}

// Dropping the old actions and going back to the start position lets a repeated call replay the
// slide from the edge, not continue a half-finished one.
void ComponentTopBar::slideIn(SuperGroup& panel, bool shown) {
    panel.clearActions();
    if (shown) {
        panel.setPosition(PANEL_FROM_X, PANEL_Y);
        panel.addAction(actions().moveTo(PANEL_TO_X, PANEL_Y, PANEL_SLIDE, platform::scene::Interpolation::smooth));
    }
    panel.setVisible(shown);
}

void ComponentTopBar::placeBesideGoalPanel(SuperGroup& plate) {
    const platform::scene::Actor* frame = host().getStage().getRoot().findActor(hud::IMG_GOAL_REFERENCE_BAR);
    const platform::scene::Actor* back = plate.findActor(hud::IMG_PIT_BACK);
    if (frame == nullptr || back == nullptr) {
        plate.setPosition(PANEL_TO_X, PANEL_Y);
        return;
    }
    // The plate is placed so that the middle of its back lines up with the middle of the frame. A
    // frame at x 100, y 900, sized 400 by 80, has its middle at 940; a back at y 10 with height 60
    // puts the plate at x 524, y 900. If either actor is absent, the royal panel's resting place
    // is used.
    const float middle = frame->getY() + frame->getHeight() / 2;
    plate.setPosition(frame->getX() + frame->getWidth() + PIT_GAP, middle - back->getY() - back->getHeight() / 2);
}

void ComponentTopBar::showInRoyal() {
    slideIn(*groupRoyalQuest, royal());
    imgTimeCrown->setVisible(royal() && playerOwnsRoyalTime());
}

void ComponentTopBar::showInPit() {
    SuperGroup& plate = *groupPitVictories;
    plate.clearActions();
    plate.setVisible(host().inPit());
    if (host().inPit()) {
        // The frame is fitted to the goals after the interface is made: the plate finds it on
        // the first frame, and fades in there.
        platform::scene::Actions a = actions();
        // The plate waits beyond the left edge, and its alpha is zero before it is moved, so the
        // jump to its final place is not seen.
        plate.setPosition(PANEL_FROM_X, PANEL_Y);
        plate.addAction(a.sequence(a.alpha(0), a.run([this, &plate] { placeBesideGoalPanel(plate); }),
                                   a.fadeIn(PANEL_SLIDE, platform::scene::Interpolation::smooth)));
    }
    lblVictoriesCount->setText(number(host().getPlayer().getCompletedPitBattles()));
}

} // namespace tessaria6::scenes::ui
