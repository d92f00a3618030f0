/*
 * Plays the pages that follow the end of the game. The results page blinks its congratulations,
 * slides them up, fills in the statistics from the active profile, and on leaving decides from
 * that profile which page comes next, writes the decision into it and saves. The royal-mode
 * announcement and the levels-left page both lead on to the final story, and the closing page
 * leads to the main menu. Each onRun puts its page back to its starting state before queueing
 * timed actions, since actions or positions left from an earlier visit would spoil the sequence. A
 * page is left once per visit, however often its button is clicked.
 */
#include "game/scenes/story/SceneEnding.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Key.h"
#include "game/campaign/Level.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"
#include "game/scenes/story/StoryTexts.h"
#include "game/scenes/ui/UIClickListener.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

namespace tessaria6::scenes {

using platform::scene::Actions;
using platform::scene::Actor;
using zoltra::widgets::SuperLabel;

namespace {

// Widens every count to 64 bits, so that the argument lists below hold integers of one form.
platform::FormatArg arg(int v) { return static_cast<std::int64_t>(v); }

// Null when the hub has no user store, and possibly when no profile is active; the callers below
// handle null themselves.
User* activeUser(zoltra::app::GameHub& hub) { return hub.getUsers() ? User::of(hub.getUsers()->getActiveUser()) : nullptr; }

// The route on from the results page, the announcement and the levels-left page.
void gotoFinalStory(zoltra::app::GameHub& hub) { hub.getScenes().getGraph().gotoScene(SceneNames::FINAL_STORY_PREFIX); }

void playEndingMusic(SuperSceneQyr& scene) {
    scene.getGameHub().getMusicPlayer().play(
        scene.music(zoltra::app::assets::fileName(SceneEnding::MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)));
}

// Fills a message's placeholders. A pattern that does not fit its values throws platform::Error;
// the key is then logged and the raw pattern shown, so one bad message costs a line of text and
// not the page.
std::string formatted(const MessageBase& messages, std::string_view key, const std::vector<platform::FormatArg>& values,
                      const platform::Logger& log) {
    const std::string pattern = messages.get(key);
    try {
        return platform::CheckedFormat::format(pattern, values);
    } catch (const platform::Error& e) {
        log.error("message {}: {}", key, e.what());
        return pattern;
    }
}

// Completed levels out of all levels, for the results page and the levels-left page. Without a
// profile it counts 0 completed, so the line can still be shown.
std::string levelsLine(const MessageBase& messages, std::string_view key, const User* user, const platform::Logger& log) {
    const int completed = user ? user->getCompletedLevelsCount() : 0;
    return formatted(messages, key, {arg(completed), arg(SceneEnding::levelCount())}, log);
}

} // namespace

// --- the rules -------------------------------------------------------------------------------------------

int SceneEnding::levelCount() { return Level::getCount(); }

// Decides without changing the profile. The royal test comes first: a player already in royal mode
// goes straight to the final story, whatever the completed count. Otherwise one level short leads
// to the levels-left page with the world map as the saved place, and a full count leads to the
// announcement and asks for royal mode to be opened.
SceneEnding::Leave SceneEnding::leaveFor(const User& user) {
    if (user.inRoyal()) return {std::string(SceneNames::MODE_SELECTION), std::string(SceneNames::FINAL_STORY_PREFIX), false};
    if (user.getCompletedLevelsCount() < levelCount())
        return {std::string(SceneNames::WORLD_MAP), std::string(SceneNames::ENDING_3), false};
    return {std::string(SceneNames::MODE_SELECTION), std::string(SceneNames::ENDING_2), true};
}

// The decision must be taken before setRoyal: asked afterwards, leaveFor would find the profile in
// royal mode and skip the announcement. This changes the profile in memory only; the caller saves
// it.
SceneEnding::Leave SceneEnding::applyLeave(User& user) {
    Leave leave = leaveFor(user);
    if (leave.royalOpened) user.setRoyal();
    user.setSavedWhere(leave.savedWhere);
    return leave;
}

// The bounds belong to the higher rating: 39 is low, 40 to 99 is middle, 100 is the top one.
std::string_view SceneEnding::ratingKey(int percent) {
    if (percent < 40) return StoryTexts::ENDING_RATING_LOW;
    if (percent < 100) return StoryTexts::ENDING_RATING_MID;
    return StoryTexts::ENDING_RATING_ALL;
}

SceneEnding::Achievements SceneEnding::achievementsOf(const User& user) {
    Achievements a;
    for (const AchievementTracker::Achievement& achievement : AchievementTracker::Achievement::values()) {
        ++a.total;
        if (user.getAchievementStatus(achievement) > 0) ++a.achieved;
    }
    // The fraction is cut off, not rounded, so 100 is reached only with every achievement: 199 of
    // 200 gives 99.5, hence 99 and the middle rating. An empty list gives 0 instead of a division
    // by zero.
    a.percent = a.total > 0 ? static_cast<int>(static_cast<double>(a.achieved) * 100.0 / a.total) : 0;
    a.ratingKey = ratingKey(a.percent);
    return a;
}

// --- the results page -------------------------------------------------------------------------------------

SceneEnding::SceneEnding(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

// Sets only the texts that stay the same for every profile; those with counts are made in onRun
// and showStats, when the active profile is known.
void SceneEnding::setup() {
    const MessageBase& messages = game().getMessages();
    w<SuperLabel>("lblCongratulations").setText(messages.get(StoryTexts::ENDING_CONGRATULATIONS));
    w<SuperLabel>("lblCongratulationsSub").setText(messages.get(StoryTexts::ENDING_CONGRATULATIONS_SUB));
    w<SuperLabel>("lblStatsCaption").setText(messages.get(StoryTexts::ENDING_STATS_CAPTION));
    auto& next = w<zoltra::widgets::SuperTextButton>("btnNext");
    next.setText(messages.get(StoryTexts::ENDING_NEXT));
    ui::UIClickListener::replaceListeners(next, [this] { gotoNextScene(); });
}

std::string SceneEnding::format(std::string_view key, const std::vector<int>& values) const {
    std::vector<platform::FormatArg> args;
    for (int v : values) args.push_back(arg(v));
    return formatted(game().getMessages(), key, args, log_);
}

// Everything is hidden first and only the opening's widgets are shown again; the statistics and
// the next button wait for showStats.
void SceneEnding::onRun() {
    left = false;
    statsShown_ = false;
    zoltra::app::GameHub& hub = getGameHub();
    hub.getMusicPlayer().stop();
    playEndingMusic(*this);
    hideAll();
    w("imgBgWhite").setVisible(true);
    w("imgLogo").setVisible(true);
    if (Actor* panel = fw("imgStatsPanel")) panel->setVisible(false);

    const Actions a = getDefaultStage()->actions();
    auto& title = w<SuperLabel>("lblCongratulations");
    auto& sub = w<SuperLabel>("lblCongratulationsSub");
    auto& sub2 = w<SuperLabel>("lblCongratulationsSub2");
    sub2.setText(levelsLine(game().getMessages(), StoryTexts::ENDING_LEVELS, activeUser(hub), log_));
    // The moves below are relative, so each visit must start from these heights: the title ends at
    // 520 + 240 = 760, the two lines under it at 630 and 590.
    title.setPosition(0, 520);
    sub.setPosition(0, 480);
    sub2.setPosition(0, 440);
    for (SuperLabel* l : {&title, &sub, &sub2}) {
        l->clearActions();
        // An earlier visit may have been cut off in the middle of a blink, which would leave the
        // label faint.
        l->setAlpha(1);
        l->setVisible(true);
    }
    auto blink = a.sequence(a.fadeOut(0.05f), a.fadeIn(0.05f));
    // Three blinks of 0.1 s and the 2.8 s wait start the title's move at about 3.1 s, and
    // showStats runs when it ends, at about 4.1 s. The lines below follow 0.2 s behind, so they
    // are still moving for a moment when the statistics appear.
    title.addAction(a.sequence(a.repeat(3, platform::scene::ActionPtr(std::move(blink))), a.alpha(1), a.delay(2.8f),
                               a.moveBy(0, 240, 1.0f), a.run([this] { showStats(); })));
    for (SuperLabel* l : {&sub, &sub2}) l->addAction(a.sequence(a.delay(3.3f), a.moveBy(0, 150, 1.0f)));
    for (std::string_view confetti : {"partConfetti1", "partConfetti2", "partConfetti3"}) {
        auto& p = w<zoltra::widgets::SuperParticles>(confetti);
        p.setVisible(true);
        p.reset();
        p.start();
    }
}

void SceneEnding::showStats() {
    const User* user = activeUser(getGameHub());
    // The next button is shown even here, because showStats is what reveals it and the page could
    // not be left otherwise.
    if (!user) {
        log_.error("the results page without an active profile: no statistics");
        w("btnNext").setVisible(true);
        return;
    }
    const Achievements got = achievementsOf(*user);
    // Go by the message key, not the label's name, to see what a row shows: lblSkulls carries the
    // tavern coins, lblDragonphant the keys, lblRocks the used keys. The achievements row calls
    // formatted directly because its first value is text, the rating's own message, while format
    // takes integers only.
    const std::pair<std::string_view, std::string> lines[] = {
        {"lblPlays", format(StoryTexts::ENDING_PLAYS, {user->getPlays()})},
        {"lblChains", format(StoryTexts::ENDING_CHAINS, {user->getChains()})},
        {"lblScales", format(StoryTexts::ENDING_SCALES, {user->getHexagons()})},
        {"lblScore", format(StoryTexts::ENDING_SCORE, {user->getScore()})},
        {"lblCoins", format(StoryTexts::ENDING_COINS, {user->getAccumCoins()})},
        {"lblStars", format(StoryTexts::ENDING_STARS, {user->getStars(), Star::getCount()})},
        {"lblCascades", format(StoryTexts::ENDING_GOLDEN_BAGS, {user->getFoundLuckyGoldenCount()})},
        {"lblAchievements",
         formatted(game().getMessages(), StoryTexts::ENDING_ACHIEVEMENTS,
                   {platform::FormatArg(game().getMessages().get(got.ratingKey)), arg(got.achieved),
                    arg(got.total), arg(got.percent)},
                   log_)},
        {"lblSkulls", format(StoryTexts::ENDING_TAVERN_COINS, {user->getTavernCoins()})},
        {"lblDragonphant", format(StoryTexts::ENDING_KEYS, {user->getKeys(), Key::getCount()})},
        {"lblRocks", format(StoryTexts::ENDING_USED_KEYS, {user->getUsedKeys(), LockedDoor::getCount()})},
    };
    for (const auto& [name, text] : lines) w<SuperLabel>(name).setText(text);
    for (std::string_view shown :
         {"lblStatsCaption", "lblPlays", "lblChains", "lblScales", "lblScore", "lblCoins", "lblStars", "lblSkulls",
          "lblDragonphant", "lblRocks", "lblCascades", "lblAchievements", "imgAchievements", "imgCoins", "imgStars",
          "imgSkulls", "imgKeys", "imgBomb", "imgDoors", "imgLine3", "imgLine2", "imgLine1", "btnNext"})
        w(shown).setVisible(true);
    if (Actor* panel = fw("imgStatsPanel")) panel->setVisible(true);
    w("lblBombs").setVisible(false);
    statsShown_ = true;
}

void SceneEnding::gotoNextScene() {
    // A second click would run applyLeave on a profile the first one has already changed, and so
    // could choose another page.
    if (left) return;
    left = true;
    zoltra::app::GameHub& hub = getGameHub();
    User* user = activeUser(hub);
    if (!user) {
        log_.error("the results page without an active profile: on to the final story");
        gotoFinalStory(hub);
        return;
    }
    const Leave leave = applyLeave(*user);
    // Saved before the scene changes, so that royal mode and the place to return to are kept if
    // the game is closed on the next page.
    hub.getUsers()->saveAll();
    log_.info("results left: saved at {}, on to {}", leave.savedWhere, leave.next);
    if (leave.next == SceneNames::FINAL_STORY_PREFIX) gotoFinalStory(hub);
    else hub.getScenes().getGraph().gotoScene(leave.next);
}

void SceneEndingPage::wireNext() { ui::UIClickListener::replaceListeners(w("btnNext"), [this] { gotoNextScene(); }); }

// --- the royal-mode announcement ------------------------------------------------------------------------

// Made at every entry, so that the announcement is shown anew for this visit.
void SceneEnding2::onRun() {
    arrive();
    const MessageBase& messages = game().getMessages();
    auto& info = w<SuperLabel>("lblInfo");
    auto& royal = w<SuperLabel>("lblInfoRoyal");
    auto& pit = w<SuperLabel>("lblInfoPit");
    info.setText(messages.get(StoryTexts::ENDING_ROYAL_INFO));
    royal.setText(messages.get(StoryTexts::ENDING_ROYAL_MODE));
    royal.setWrap(true);
    pit.setText(messages.get(StoryTexts::ENDING_ROYAL_PIT));
    pit.setWrap(true);
    const std::string_view later[] = {"imgPit", "imgRoyal", "imgPitLine", "imgRoyalLine", "lblInfoRoyal", "lblInfoPit",
                                      "btnNext"};
    // Actions left from an unfinished visit would otherwise run alongside the new ones and move or
    // reveal widgets too early.
    info.clearActions();
    for (std::string_view name : later) w(name).clearActions();
    info.setPosition(0, 540);
    w("imgBg").setVisible(true);
    info.setVisible(false);
    for (std::string_view name : later) w(name).setVisible(false);

    const Actions a = getDefaultStage()->actions();
    // Alpha goes to 0 before show, so the text never flashes at full strength. The fade, the wait
    // and the move take 1.0 + 2.0 + 0.3 = 3.3 s, the delay the other widgets wait below; change
    // them together. The text rises from 540 to 970, making room for what follows.
    info.addAction(a.sequence(a.alpha(0), a.show(), a.fadeIn(1.0f), a.delay(2.0f),
                              a.moveBy(0, 430, 0.3f, platform::scene::Interpolation::smooth)));
    // The next button is among these, so it too appears only after 3.3 s.
    for (std::string_view name : later) w(name).addAction(a.sequence(a.delay(3.3f), a.alpha(0), a.show(), a.fadeIn(0.3f)));
}

void SceneEnding2::gotoNextScene() {
    if (leaveOnce()) gotoFinalStory(getGameHub());
}

// --- the levels-left page ---------------------------------------------------------------------------------

std::string SceneEnding3::infoText() const {
    return levelsLine(game().getMessages(), StoryTexts::ENDING_LEVELS_LEFT, activeUser(getGameHub()), log_);
}

// The count is this visit's profile's, made at every entry.
void SceneEnding3::onRun() {
    arrive();
    auto& info = w<SuperLabel>("lblInfo");
    info.setWrap(true);
    info.setText(infoText());
    w("imgBg").setVisible(true);
    // The button is there from the start, so the player need not wait for the text to fade in.
    w("btnNext").setVisible(true);
    info.clearActions();
    info.setVisible(false);
    const Actions a = getDefaultStage()->actions();
    info.addAction(a.sequence(a.alpha(0), a.show(), a.fadeIn(1.0f)));
}

void SceneEnding3::gotoNextScene() {
    if (leaveOnce()) gotoFinalStory(getGameHub());
}

// --- the closing page -------------------------------------------------------------------------------------

void SceneEnding4::setup() {
    // Shows the two closing texts as well, but onRun hides them again at every entry to fade them
    // in.
    for (std::string_view name : {"imgBg", "lblTheEnd", "lblThanksForPlaying", "imgLogo", "imgCorvane", "btnNext",
                                  "lblCopyright"})
        w(name).setVisible(true);
    wireNext();
}

void SceneEnding4::onRun() {
    arrive();
    playEndingMusic(*this);
    const Actions a = getDefaultStage()->actions();
    for (std::string_view name : {"imgBg", "imgShade", "imgLogo", "imgCorvane", "btnNext", "lblCopyright"})
        w(name).setVisible(true);
    Actor& thanks = w("lblThanksForPlaying");
    thanks.clearActions();
    thanks.setVisible(false);
    // Starts at 3.0 s, just as lblTheEnd finishes its 1.0 s wait and 2.0 s fade, so the two texts
    // appear one after the other; a change to either timing affects the other.
    thanks.addAction(a.sequence(a.delay(3.0f), a.alpha(0), a.show(), a.fadeIn(2.0f)));
    Actor& end = w("lblTheEnd");
    end.clearActions();
    end.setVisible(false);
    end.addAction(a.sequence(a.delay(1.0f), a.alpha(0), a.show(), a.fadeIn(2.0f)));
}

void SceneEnding4::gotoNextScene() {
    if (leaveOnce()) getGameHub().getScenes().getGraph().gotoScene(SceneNames::MAIN_MENU);
}

} // namespace tessaria6::scenes
