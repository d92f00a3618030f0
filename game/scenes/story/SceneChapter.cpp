/*
 * Shows a timed card for one chapter and then moves on by itself to that chapter's level 1. onRun
 * silences music and sounds, takes the chapter from the scene arguments, saves progress and queues
 * two independent fades, one per label. The number's sequence alone ends the card, by calling
 * afterCard. The labels are reset on each run, since actions and alpha may be left from an earlier
 * card.
 */
#include "game/scenes/story/SceneChapter.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperLabel.h"
#include "game/GameServices.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/scenes/story/StoryTexts.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/scene/Actions.h"

namespace tessaria6::scenes {

using platform::scene::Actions;

SceneChapter::SceneChapter(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

void SceneChapter::setup() {
    lblChapterID = &w<zoltra::widgets::SuperLabel>("lblChapterID");
    lblChapterName = &w<zoltra::widgets::SuperLabel>("lblChapterName");
}

std::string SceneChapter::numberText(int number) const {
    const MessageBase& messages = game().getMessages();
    if (number == StoryTexts::FINAL_CHAPTER) return messages.get(StoryTexts::CHAPTER_FINAL);
    // A message that cannot be formatted is logged and the bare digits are shown, so the card
    // still runs.
    try {
        return platform::CheckedFormat::of(messages.get(StoryTexts::CHAPTER_NUMBER), number);
    } catch (const platform::Error& e) {
        log_.error("{}", e.what());
        return std::to_string(number);
    }
}

std::string SceneChapter::titleText(int number) const {
    return game().getMessages().get(std::string(StoryTexts::CHAPTER_TITLE_PREFIX) + std::to_string(number));
}

void SceneChapter::onRun() {
    zoltra::app::GameHub& hub = getGameHub();
    hub.getMusicPlayer().stop();
    hub.getSoundPlayer().stopAll();
    chapter = game().getSceneArguments().chapter.ID;
    destination.clear();
    // Without a user list or an active user only the record is skipped; the card plays all the
    // same.
    if (User* user = hub.getUsers() ? User::of(hub.getUsers()->getActiveUser()) : nullptr) {
        user->setPreludeSeen(chapter);
        hub.getUsers()->saveAll();
    }
    w("imgChapterBg").setVisible(true);

    const Actions a = getDefaultStage()->actions();
    lblChapterID->setText(numberText(chapter));
    lblChapterID->clearActions();
    lblChapterID->setAlpha(0);
    lblChapterID->setVisible(true);
    // The steps add up to 2.0 + 1.5 + 1.5 = 5.0 s, and only then does afterCard run.
    lblChapterID->addAction(a.sequence(a.fadeIn(NUMBER_IN), a.delay(NUMBER_STAY), a.fadeOut(NUMBER_OUT),
                                       a.run([this] { afterCard(); })));

    // Cleared before the return below, so a title from an earlier run cannot show on the final
    // chapter's card.
    lblChapterName->clearActions();
    lblChapterName->setVisible(false);
    if (chapter == StoryTexts::FINAL_CHAPTER) return;
    lblChapterName->setText(titleText(chapter));
    lblChapterName->setAlpha(0);
    // Fully in at 1.5 + 0.5 = 2.0 s, as the number is, and fading from 3.5 s to 5.0 s along with
    // it.
    lblChapterName->addAction(a.sequence(a.delay(TITLE_WAIT), a.show(), a.fadeIn(TITLE_IN), a.delay(TITLE_STAY),
                                         a.fadeOut(TITLE_OUT)));
}

void SceneChapter::afterCard() {
    // A first level that cannot be read still opens its board, whose box names the level and why.
    destination = SceneNames::level(chapter, 1);
    getGameHub().getScenes().getGraph().gotoScene(destination);
}

} // namespace tessaria6::scenes
