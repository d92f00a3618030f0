#pragma once
// The dialogue scene: the built-in dialogues (DialogueStore) played line by line with a speaker
// portrait sliding in, a name box, the line typed out, the speaker's particles, and the stage
// events of seven lines (the ice breaking into 1600 pieces, Siniestra's blow, her entrance, the
// last taunts, Cedric vanishing). A line takes clicks 2.5 s after it starts. At the end the
// dialogue is recorded as seen and the profiles saved (never for the two ending dialogues), the
// screen fades to black and the board of its level opens, or, after an ending dialogue, the
// results' royal announcement.
//
// Registered under the three dialogue scene names; no route of the game leads here, so it plays
// what SceneArguments::Dialogue holds (dialogue 1, then board 1-1). Its stages are those of the
// scene file it is registered under. A dialogue number with no dialogue ends at once, logged,
// and is not recorded.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/story/DialogueStore.h"
#include "platform/core/Log.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zoltra::widgets {
class SuperImage;
class SuperLabel;
class SuperGroup;
} // namespace zoltra::widgets
namespace zoltra::external {
class TypewriterLabel;
}
namespace platform::ui {
class Drawable;
}

namespace tessaria6::scenes {

class SceneCidi : public SuperSceneQyr {
public:
    static constexpr int ENDING_CIDI = DialogueStore::ENDING_CIDI;
    static constexpr int ENDING_CIDI_COLOSSEUM = DialogueStore::ENDING_CIDI_COLOSSEUM;
    static constexpr std::string_view MUSIC_NAME = "dialogue";
    static constexpr float TEXT_AT = 1.0f;
    static constexpr float SKIP_DELAY = 3.0f;
    static constexpr int SHARDS = 40;

    explicit SceneCidi(zoltra::app::JynApplicationListener& listener);
    ~SceneCidi() override;

    void onInit(const std::any&) override;
    void onRun() override;

    void gotoNextDialog();
    void hidePreviousDialog();
    void gotoNextScene();
    void splitImage(zoltra::widgets::SuperImage& image, float delay);

    std::string getCharImageName(std::string_view nameKey) const;
    std::string getSceneName() const;
    bool isInSpecialLocation(int number) const { return store.isInSpecialLocation(number); }

    const DialogueStore& getStore() const { return store; }
    int getCurrentDialogIndex() const { return currentDialogIndex; }
    bool isClickAllowed() const { return clickAllowed; }
    bool isLeaving() const { return leaving; }
    const std::string& getDestination() const { return destination; }
    zoltra::widgets::SuperImage* getBackground() const { return background; }
    zoltra::widgets::SuperGroup* getPieces() const { return groupMisc; }
    const std::vector<std::string>& getSoundsPlayed() const { return soundsPlayed; }

private:
    void setup() override;
    void stageEvent(const DialogueStore::MultiCharacterDialog& line, platform::scene::Actor* portrait);
    void play(std::string_view sound);
    platform::scene::Actor* portraitOf(std::string_view nameKey) const;
    float offsetOf(std::string_view nameKey) const;
    void centre(platform::scene::Actor& portrait, float offset) const;
    platform::scene::Actor* particlesOf(const DialogueStore::MultiCharacterDialog& line) const;

    DialogueStore store;
    std::map<std::string, std::string, std::less<>> charImages;
    const DialogueStore::Dialogue* currentDialog = nullptr;
    int currentDialogIndex = 0;
    int dialogueID = 1;
    bool clickAllowed = false;
    bool leaving = false;
    std::string destination;
    std::vector<std::string> soundsPlayed;

    zoltra::widgets::SuperImage* background = nullptr;
    zoltra::widgets::SuperImage* imgTextBox = nullptr;
    zoltra::widgets::SuperImage* imgNameBox = nullptr;
    zoltra::widgets::SuperImage* imgBlack = nullptr;
    zoltra::widgets::SuperLabel* lblName = nullptr;
    zoltra::widgets::SuperLabel* lblText = nullptr;
    zoltra::widgets::SuperLabel* lblClickToContinue = nullptr;
    zoltra::widgets::SuperGroup* groupMisc = nullptr;
    zoltra::external::TypewriterLabel* typewriter = nullptr;
    std::vector<std::unique_ptr<platform::ui::Drawable>> shards;
    platform::Logger log_{"SceneCidiVN"};
};

} // namespace tessaria6::scenes
