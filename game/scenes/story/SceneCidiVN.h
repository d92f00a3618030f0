#pragma once
// The story player: one interlude of the story script played as a small picture novel over the
// story's places, with its characters appearing, moving, shaking and flipping, a speaker portrait
// and name box, lines typed out letter by letter, particles and sounds.
//
// Registered once per story (story1 to story21). It reads its input from the run's
// SceneArguments::Story when it starts: the story number, where it leads afterwards, and whether
// to read the script again first. When the story ends or is skipped it is marked seen in the
// active profile (never the final story, nor one the script cannot play), the profiles are
// saved, the screen fades to black and the board of the level it was entered for opens; after
// the final story the closing page; when launched from the story launcher (no level), the
// launcher again. It leaves once: a second skip or click during the fade does nothing.
//
// A line waits for a click on the background, taken from 1.5 s after the line is shown; the skip
// button shows 3 s after the start (and at every background) and leaves at once. A scene whose
// last operation is a line leaves right after showing it: the script ends every scene with `end`.
//
// What the script names and the stages lack (a character, a picture, a particle widget, a sound)
// is logged with its script line and the step is skipped. A story the script cannot play (its
// scene missing, or a line of it broken) is skipped: the first such in a run is told in the
// scene's message box, naming the script and the cause; it is not marked seen, so that once the
// script is mended the player gets it, and it is due again at its level's next entry (skipped
// again, quietly, while the script stays as it is). A move of a character with nothing shown
// completes at once; an `end` in the middle of a scene ends it.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/story/StoryCast.h"
#include "game/story/StoryScript.h"
#include "platform/core/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zoltra::widgets {
class SuperImage;
class SuperLabel;
class SuperTextButton;
class SuperGroup;
class FrameClock;
} // namespace zoltra::widgets
namespace zoltra::external {
class TypewriterLabel;
}

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

// The scene's typewriter label (the default stage's, by its name), made with the font of the
// label that places it when the stage has none; the story player and the dialogue scene share it.
zoltra::external::TypewriterLabel& findOrMakeTypewriter(SuperSceneQyr& scene, zoltra::widgets::SuperLabel& placing,
                                                         const zoltra::widgets::FrameClock& clock);

class SceneCidiVN : public SuperSceneQyr {
public:
    using CharacterStateType = StoryScript::CharacterStateType;
    using CharacterPosition = StoryScript::CharacterPosition;

    static constexpr int FINAL_CIDI = 21;
    // y of a shown character picture.
    static constexpr int defaultCharacterPosition_y = 100;
    // The speech box's art keeps its rim this far inside its sides, and a line this far above its
    // foot: the prompt to click stands inside both.
    static constexpr float BOX_SIDE_INSET = 40, BOX_FOOT_LINE = 30;
    // Seconds: a line takes clicks this long after it shows; the skip button shows this long
    // after the start; text and name come in after this wait; the closing fade.
    static constexpr float CLICK_DELAY = 1.5f;
    static constexpr float SKIP_DELAY = 3.0f;
    static constexpr float TEXT_DELAY = 0.3f;
    static constexpr float FADE_OUT = 0.5f;
    static constexpr float FADE_IN_CHARACTER = 0.3f;
    static constexpr float HIDE_CHARACTER = 0.1f;
    static constexpr float SHAKE_STEP = 0.07f;
    static constexpr float SHAKE_REACH = 12;
    static constexpr int SHAKE_STEPS = 5;
    // The narration's text hangs from this top edge, centred across the screen, in the sky
    // above the figures (whose pictures end at 860), clear of the skip button at its right; the
    // typewriter's offset above lblText for a spoken line.
    static constexpr float NARRATION_Y = 1150;
    static constexpr float NARRATION_X = (1920 - StoryCast::TEXT_WIDTH) / 2.0f;
    static constexpr float SPEECH_ABOVE_LABEL = 130;
    // The speaker's portrait: its centre, and its foot, high enough for the frame's rim to show
    // whole above the screen's edge.
    static constexpr float PORTRAIT_CENTRE_X = 300;
    static constexpr float PORTRAIT_Y = 24;
    // How dark the place is veiled behind a narration.
    static constexpr float NARRATION_VEIL = 0.5f;

    static constexpr std::string_view MUSIC_NAME = "story";
    static constexpr std::string_view FINAL_MUSIC_NAME = "final";

    struct CharacterState {
        CharacterStateType stateTag = CharacterStateType::NONE;
        std::string imageID;
        std::string iconID;
        static const CharacterState NONE;
    };

    class Character {
    public:
        Character(SceneCidiVN& scene, std::string name, std::string nameID, int portraitOffset);
        void addState(CharacterStateType type, std::string imageID, std::string iconID);
        const CharacterState& getState(CharacterStateType type) const;
        std::string getImageID(CharacterStateType type) const { return getState(type).imageID; }
        std::string getIconID(CharacterStateType type) const { return getState(type).iconID; }
        CharacterStateType getLastStateTypeShown() const { return lastStateTypeShown; }
        // The state whose picture is visible, or NONE.
        CharacterStateType getVisibleState() const;
        void hideAllStates();
        void show(CharacterStateType type, CharacterPosition position, int xoffset);
        void hide();
        // False when no picture is shown: nothing moves and nothing will call back.
        bool move(int x, int y, float seconds, std::function<void()> done);
        void shake();
        void flip();

        const std::string& getName() const { return name; }
        const std::string& getNameID() const { return nameID; }
        int getPortraitOffset() const { return portraitOffset; }

    private:
        zoltra::widgets::SuperImage* picture(const CharacterState& state) const;

        SceneCidiVN& scene;
        std::string name;
        std::string nameID;
        int portraitOffset;
        std::map<CharacterStateType, CharacterState> states;
        CharacterStateType lastStateTypeShown = CharacterStateType::NONE;
    };

    // One script scene being played: the operations of its script, the next one to run.
    class Scene {
    public:
        Scene(SceneCidiVN& player, const StoryScript::Scene& script) : player_(player), script_(script) {}
        // Runs the next operation: true when the scene must wait (or is over).
        bool exec();
        bool isDone() const { return curOpIndex >= static_cast<int>(script_.operations.size()); }
        void reset() { curOpIndex = 0; }
        // Runs operations until one waits; calls onDone once the last has run.
        void run();
        void setOnDone(std::function<void()> callback) { onDone = std::move(callback); }
        // Stops the scene where it is: it is done.
        void stop() { curOpIndex = static_cast<int>(script_.operations.size()); }
        void enableSkip() { enableSkip(SKIP_DELAY); }
        void enableSkip(float seconds);

        int getCurOpIndex() const { return curOpIndex; }
        const StoryScript::Scene& getScript() const { return script_; }

    private:
        SceneCidiVN& player_;
        const StoryScript::Scene& script_;
        int curOpIndex = 0;
        std::function<void()> onDone = [] {};
    };

    explicit SceneCidiVN(zoltra::app::JynApplicationListener& listener);
    ~SceneCidiVN() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;

    void gotoNextScene();
    // Where a story leads once it ends or is skipped: the board of the level it was entered for,
    // the closing page after the final story, the launcher when there was no level.
    static std::string destinationAfter(int storyID, int atEndGotoLevel, int atEndGotoSublevel);
    // What the profile keeps of a story that ended: it is seen, so the map does not play it again.
    // The final story is never kept, so that every ending plays it, nor a story that was skipped
    // because the script cannot play it (`played` false). True when the profile changed and is to
    // be saved.
    static bool recordEnd(User& user, int storyID, bool played = true);
    void playSoundCidi(std::string_view name, int line = 0);
    void shakeActor(platform::scene::Actor& widget);
    // Throws the scenes away and reads the script again.
    void recompile();

    // --- for the tests and the launcher ---------------------------------------------------------
    bool isClickAllowed() const { return clickAllowed; }
    bool isLeaving() const { return leaving; }
    const std::string& getDestination() const { return destination; }
    Scene* getCurrentScene() const { return currentScene.get(); }
    const StoryScript& getScript() const { return script; }
    Character* findCharacter(std::string_view name);
    zoltra::external::TypewriterLabel* getTypewriter() const { return typewriter; }
    zoltra::widgets::SuperImage* getBackground() const { return lastImgBg; }
    // The sounds asked for since the start of the story (story sounds and none else).
    const std::vector<std::string>& getSoundsPlayed() const { return soundsPlayed; }
    // The message keys of the box that tells a story the script cannot play.
    static constexpr std::string_view KEY_BROKEN_TITLE = "story.broken.title";
    static constexpr std::string_view KEY_BROKEN_TEXT = "story.broken.text";
    static constexpr std::string_view KEY_MISSING_TEXT = "story.missing.text";
    // A script missing, empty or unreadable, which holds no scene for any story.
    static constexpr std::string_view KEY_NO_SCRIPT_TEXT = "story.noScript.text";

    // Every script problem met while playing, "story.txt:LINE: cause".
    const std::vector<std::string>& getProblems() const { return problems; }

private:
    class BackgroundListener;
    friend class Scene;
    friend class Character;

    void setup() override;
    void defineCharacters();
    void parse();
    // Skips a story the script cannot play, `fault` saying why ("<file>[:<line>]: <cause>"): the
    // first such in a run is told in the message box with the text of `key`, and the game goes
    // on without marking the story seen.
    void skipUnplayableStory(std::string_view key, const std::string& fault);
    void hideText();
    // Darkens the place behind a narration, or lifts the veil.
    void veil(bool shown);
    // Runs one operation; true when the scene must wait.
    bool execute(const StoryScript::Operation& op);
    bool execBg(const StoryScript::OpBg& op);
    bool execSay(const StoryScript::OpSay& op);
    bool execText(const StoryScript::OpText& op);
    bool execMove(const StoryScript::OpMove& op);
    bool execDelay(const StoryScript::OpDelay& op);
    void execShowParticles(const StoryScript::OpShowParticles& op);
    void execHideParticles(const StoryScript::OpHideParticles& op);
    void execShake(const StoryScript::OpShake& op);
    void execClear();
    void backgroundPressed();
    // What a finished move or delay calls: the scene goes on, if this visit still plays it.
    std::function<void()> resumer();
    // The line that waits for its click after `delay`; its colour, black or white.
    void promptAfterDelay(const platform::gfx::Color& color);
    Character* characterOf(std::string_view name, int line);
    void problem(int line, const std::string& cause);
    std::string scriptFile() const;

    std::map<std::string, std::unique_ptr<Character>, std::less<>> characters;
    StoryScript script;
    // Why the script holds no scene at all, "<its file>: <cause>" (missing, empty or unreadable);
    // empty when it holds one.
    std::string scriptLack;
    std::unique_ptr<Scene> currentScene;

    zoltra::widgets::SuperImage* imgBotBar = nullptr;
    zoltra::widgets::SuperLabel* lblName = nullptr;
    zoltra::widgets::SuperLabel* lblText = nullptr;
    zoltra::widgets::SuperLabel* lblClickToContinue = nullptr;
    zoltra::widgets::SuperImage* imgTextBox = nullptr;
    zoltra::widgets::SuperImage* imgNameBox = nullptr;
    zoltra::widgets::SuperImage* imgBlack = nullptr;
    zoltra::widgets::SuperTextButton* btnSkip = nullptr;
    zoltra::widgets::SuperGroup* groupMisc = nullptr;
    zoltra::external::TypewriterLabel* typewriter = nullptr;
    zoltra::widgets::SuperImage* lastImgBg = nullptr;
    platform::scene::Actor* lastIconShown = nullptr;

    bool clickAllowed = false;
    bool leaving = false;
    // The visit's story was skipped as one the script cannot play.
    bool unplayable = false;
    // Counts the entries, so that what an earlier visit left running resumes nothing.
    int visit = 0;
    int storyID = 1;
    std::string destination;
    std::vector<std::string> soundsPlayed;
    std::vector<std::string> problems;
    platform::Logger log_{"SceneCidiVN"};
};

} // namespace tessaria6::scenes
