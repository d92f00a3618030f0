#pragma once
// The chapter card: the chapter's number and title fade in and out over the night sky before the
// chapter's first level, which opens 5 s later. The card records the chapter's prelude as seen,
// and saves, as it starts, so a player who quits during the card is not shown it again.
//
// Input: SceneArguments::Chapter. Chapter 13 has a line of its own and no title. A chapter whose
// first level cannot be read still opens that level's board, whose box says why.

#include "game/scenes/SuperSceneQyr.h"
#include "platform/core/Log.h"

#include <string>

namespace zoltra::widgets {
class SuperLabel;
}

namespace tessaria6::scenes {

class SceneChapter : public SuperSceneQyr {
public:
    // Seconds: the number fades in, stays, fades out; the title comes in later and leaves with it.
    static constexpr float NUMBER_IN = 2.0f, NUMBER_STAY = 1.5f, NUMBER_OUT = 1.5f;
    static constexpr float TITLE_WAIT = 1.5f, TITLE_IN = 0.5f, TITLE_STAY = 1.5f, TITLE_OUT = 1.5f;

    explicit SceneChapter(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;

    // The number line and title of a chapter, from the messages.
    std::string numberText(int chapter) const;
    std::string titleText(int chapter) const;
    // Where the card leads once it has been shown; set when the card ends.
    const std::string& getDestination() const { return destination; }
    int getChapter() const { return chapter; }

private:
    void setup() override;
    void afterCard();

    zoltra::widgets::SuperLabel* lblChapterID = nullptr;
    zoltra::widgets::SuperLabel* lblChapterName = nullptr;
    int chapter = 0;
    std::string destination;
    platform::Logger log_{"SceneChapter"};
};

} // namespace tessaria6::scenes
