/*
 * Plays one story of the script by executing its operations in order until one of them has to
 * wait; a press on the background, a finished move or an elapsed delay then resumes the run.
 * onRun() starts a visit: it resets the shared state, picks the scene by story number and runs it.
 * The operations work on pictures, particles and sounds looked up by name. The end of the scene
 * and the skip button both lead to gotoNextScene(), which fades out and changes scene. The members
 * clickAllowed, leaving and visit decide whether a late press or callback still counts.
 */
#include "game/scenes/story/SceneCidiVN.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/external/TypewriterLabel.h"
#include "game/GameServices.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/strings/StringListQyr.h"
#include "game/profile/User.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/story/StoryCast.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace tessaria6::scenes {

using platform::gfx::Color;
using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Touchable;
using zoltra::app::assets::AssetTypeCustom;
using zoltra::app::assets::AssetTypeEngine;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;
using S = StoryScript;

// What getState() returns for a state the character lacks. Its empty imageID makes picture()
// answer null, so callers handle a missing state and a missing picture alike.
const SceneCidiVN::CharacterState SceneCidiVN::CharacterState::NONE{};

namespace {

const Color YELLOW = Color::bytes(255, 212, 77);

// The asset ID of the script. parse() looks the list up by it and recompile() unloads and requests
// it by it, so both have to use the same one.
std::string scriptID(const zoltra::app::assets::IAssets& assets) {
    return assets.getID(zoltra::app::assets::fileName(GameServices::STORY_SCRIPT, zoltra::app::assets::STRINGLIST_FOLDER),
                        AssetTypeCustom::STRINGLIST);
}

// The shake's steps draw from one source per process: they are looks, not rules.
std::mt19937& shakeRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

} // namespace

// A press on the background resumes a scene waiting on its line, once the line takes clicks.
class SceneCidiVN::BackgroundListener : public ui::UIListener {
public:
    explicit BackgroundListener(SceneCidiVN& scene) : scene_(scene) {}
    // Returning true marks the touch as handled even when backgroundPressed() ignores it because
    // the line does not take clicks yet.
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        scene_.backgroundPressed();
        return true;
    }

private:
    SceneCidiVN& scene_;
};

zoltra::external::TypewriterLabel& findOrMakeTypewriter(SuperSceneQyr& scene, SuperLabel& placing,
                                                         const zoltra::widgets::FrameClock& clock) {
    // A label made by an earlier call is found by the name given below and returned as it is, so
    // repeated calls do not stack several typewriters on the stage.
    if (auto* found = scene.fw<zoltra::external::TypewriterLabel>(StoryCast::TYPEWRITER)) return *found;
    const platform::gfx::BitmapFont& font = *placing.getFont();
    // The label gets a BitmapFont object of its own, built from the data and pages of the placing
    // label's font, instead of using that label's font itself.
    auto label = std::make_unique<zoltra::external::TypewriterLabel>(
        std::make_unique<platform::gfx::BitmapFont>(font.data(), font.pages()), clock);
    label->setName(std::string(StoryCast::TYPEWRITER));
    label->setPosition(placing.getX(), placing.getY() + SceneCidiVN::SPEECH_ABOVE_LABEL);
    label->setWidth(static_cast<float>(StoryCast::TEXT_WIDTH));
    label->setColor(Color::BLACK);
    return scene.getDefaultStage()->addActor(std::move(label));
}

// --- characters ----------------------------------------------------------------------------------------------

SceneCidiVN::Character::Character(SceneCidiVN& s, std::string n, std::string id, int offset)
    : scene(s), name(std::move(n)), nameID(std::move(id)), portraitOffset(offset) {}

// The state type is the key, so each type holds one picture and one icon; a repeated type
// overwrites the earlier entry.
void SceneCidiVN::Character::addState(CharacterStateType type, std::string imageID, std::string iconID) {
    if (states.contains(type))
        scene.log_.error("character {} has its state {} twice: the later one is kept", name, S::stateName(type));
    states[type] = CharacterState{type, std::move(imageID), std::move(iconID)};
}

const SceneCidiVN::CharacterState& SceneCidiVN::Character::getState(CharacterStateType type) const {
    const auto found = states.find(type);
    return found == states.end() ? CharacterState::NONE : found->second;
}

// Null both for a state without a picture and for a picture that the stage does not have. The
// lookup is made anew at each call, so nothing here can point to a widget that has gone.
SuperImage* SceneCidiVN::Character::picture(const CharacterState& state) const {
    if (state.imageID.empty()) return nullptr;
    return scene.fw<SuperImage>(state.imageID);
}

// Reads the answer off the stage instead of remembering it, so pictures hidden by other means
// count as hidden. A picture that hide() is still fading out counts as visible until its fade has
// ended.
SceneCidiVN::CharacterStateType SceneCidiVN::Character::getVisibleState() const {
    for (const auto& [type, state] : states)
        if (const SuperImage* image = picture(state); image && image->isVisible()) return type;
    return CharacterStateType::NONE;
}

void SceneCidiVN::Character::hideAllStates() {
    for (const auto& [type, state] : states)
        if (SuperImage* image = picture(state)) image->setVisible(false);
}

void SceneCidiVN::Character::show(CharacterStateType type, CharacterPosition position, int xoffset) {
    // Must be read before hideAllStates(), after which the answer would be NONE in any case. It
    // decides below between fading a newcomer in and swapping pictures at once when a character
    // already on show changes state.
    const CharacterStateType before = getVisibleState();
    hideAllStates();
    if (type == CharacterStateType::NONE) type = CharacterStateType::NORMAL;
    const CharacterState& state = getState(type);
    // The old picture is already hidden at this point, so a character without a picture for the
    // state disappears, while lastStateTypeShown keeps its former value.
    if (state.imageID.empty()) return;
    SuperImage* image = picture(state);
    if (!image) {
        scene.log_.error("character {}: no picture '{}' in the story's stage", name, state.imageID);
        return;
    }
    // A fade, move or shake still running on this picture would go on changing the alpha and
    // position set below.
    image->clearActions();
    // The position gives the picture's centre, not its left edge: a position at 960 with a picture
    // 400 wide and an xoffset of 30 puts the left edge at 960 - 200 + 30 = 790.
    image->setPosition(static_cast<float>(S::getX(position)) - image->getWidth() / 2 + static_cast<float>(xoffset),
                       static_cast<float>(defaultCharacterPosition_y));
    image->setScale(1);
    image->setFlipX(false);
    if (before == CharacterStateType::NONE) {
        image->setAlpha(0);
        image->setVisible(true);
        image->addAction(scene.getDefaultStage()->actions().fadeIn(FADE_IN_CHARACTER));
    } else {
        image->setAlpha(1);
        image->setVisible(true);
    }
    lastStateTypeShown = type;
}

// Fades out whatever is visible and only then hides it. lastStateTypeShown is left alone, so
// execSay() can still choose the portrait of a character who has gone from view.
void SceneCidiVN::Character::hide() {
    const Actions a = scene.getDefaultStage()->actions();
    for (const auto& [type, state] : states) {
        SuperImage* image = picture(state);
        if (!image || !image->isVisible()) continue;
        image->clearActions();
        image->addAction(a.sequence(a.fadeOut(HIDE_CHARACTER), a.hide()));
    }
}

// Moves the visible pictures so that x becomes their centre and y their lower edge. The result
// tells whether anything moves; on false, done is never called, so the caller must not wait for
// it.
bool SceneCidiVN::Character::move(int x, int y, float seconds, std::function<void()> done) {
    const Actions a = scene.getDefaultStage()->actions();
    bool moved = false;
    for (const auto& [type, state] : states) {
        SuperImage* image = picture(state);
        if (!image || !image->isVisible()) continue;
        // Half the width is cut to a whole number first: a picture 401 wide sent to 960 gets 960 -
        // 200 = 760 as its left edge.
        const float targetX = static_cast<float>(x - static_cast<int>(image->getWidth() / 2));
        // One picture calls back: the scene resumes once.
        auto then = moved ? a.run([] {}) : a.run(done);
        image->addAction(a.sequence(
            a.moveTo(targetX, static_cast<float>(y), seconds, platform::scene::Interpolation::smoother), std::move(then)));
        moved = true;
    }
    return moved;
}

void SceneCidiVN::Character::shake() {
    for (const auto& [type, state] : states)
        if (SuperImage* image = picture(state); image && image->isVisible()) scene.shakeActor(*image);
}

// Turns the pictures of all states, hidden ones too, so the pictures stay in step. It does not
// outlast the next show(), which sets the picture it shows back to unflipped.
void SceneCidiVN::Character::flip() {
    for (const auto& [type, state] : states)
        if (SuperImage* image = picture(state)) image->setFlipX(!image->getFlipX());
}

// --- the scene runner -------------------------------------------------------------------------------------

bool SceneCidiVN::Scene::exec() {
    // With a negative index or a finished scene there is nothing to execute; answering true ends
    // the loop in run() instead of letting it spin.
    if (curOpIndex < 0 || isDone()) return true;
    const S::Operation& op = script_.operations[static_cast<std::size_t>(curOpIndex)];
    // Advanced before the operation is executed, so that the next run() goes on with the following
    // operation and does not repeat the one that made the scene wait.
    ++curOpIndex;
    return player_.execute(op);
}

// Executes operations until one answers true. In a scene of a show, a line and an end, the first
// call does the show and the line and then returns; the press on the background calls again, which
// executes the end and brings on onDone().
void SceneCidiVN::Scene::run() {
    while (!exec()) {
    }
    if (isDone()) onDone();
}

// Hides the button and brings it back after the given seconds. Clearing its actions first drops a
// countdown left from an earlier visit. A background operation shows the button sooner, through
// execBg().
void SceneCidiVN::Scene::enableSkip(float seconds) {
    zoltra::widgets::SuperTextButton& skip = *player_.btnSkip;
    skip.clearActions();
    skip.setVisible(false);
    const Actions a = player_.getDefaultStage()->actions();
    skip.addAction(a.sequence(a.delay(seconds), a.run([&skip] { skip.toFront(); }), a.show()));
}

// --- set-up -------------------------------------------------------------------------------------------------

SceneCidiVN::SceneCidiVN(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) { defineCharacters(); }

SceneCidiVN::~SceneCidiVN() = default;

// Builds the characters from the constant cast table, once for each scene object. It stores names
// only and needs no widgets, so it can run in the constructor; recompile() does not repeat it.
void SceneCidiVN::defineCharacters() {
    for (const StoryCast::Character& c : StoryCast::STORY_CAST) {
        auto character = std::make_unique<Character>(*this, std::string(c.name), std::string(c.nameID), c.portraitOffset);
        for (int i = 0; i < c.stateCount; ++i) {
            const StoryCast::StatePicture& s = c.states[static_cast<std::size_t>(i)];
            character->addState(s.state, std::string(s.imageID), std::string(s.iconID));
        }
        // emplace() keeps the first character of a name and drops a later one, whereas addState()
        // lets the later state win.
        characters.emplace(std::string(c.name), std::move(character));
    }
}

void SceneCidiVN::setup() {
    groupMisc = &w<zoltra::widgets::SuperGroup>("groupMisc");
    imgBotBar = &w<SuperImage>("imgBotBar");
    imgTextBox = &w<SuperImage>("imgTextBox");
    imgNameBox = &w<SuperImage>("imgNameBox");
    lblText = &w<SuperLabel>("lblText");
    lblName = &w<SuperLabel>("lblName");
    lblClickToContinue = &w<SuperLabel>("lblClickToContinue");
    imgBlack = &w<SuperImage>("imgBlack");
    btnSkip = &w<zoltra::widgets::SuperTextButton>("btnSkip");

    groupMisc->clearChildren();
    groupMisc->setSize(1920, 1200);
    groupMisc->setPosition(0, 0);
    groupMisc->setTouchable(Touchable::disabled);
    // From here on the order of the toFront() calls is the drawing order: the group at the back,
    // then the bottom bar, then the text box, name box and labels, with the skip button last and
    // so above them.
    groupMisc->toFront();
    groupMisc->setVisible(true);
    imgBotBar->toFront();
    imgBotBar->setVisible(true);
    for (Actor* a : std::initializer_list<Actor*>{imgTextBox, imgNameBox, lblText, lblName, lblClickToContinue, btnSkip})
        a->toFront();

    lblName->setColor(YELLOW);
    lblClickToContinue->setColor(Color::BLACK);
    lblText->setColor(Color::BLACK);
    for (Actor* a : std::initializer_list<Actor*>{lblText, lblName, btnSkip, lblClickToContinue, imgTextBox, imgNameBox,
                                                 imgBlack})
        a->setVisible(false);

    platform::scene::Stage& stage = *getDefaultStage();
    typewriter = &findOrMakeTypewriter(*this, *lblText, game().getWidgetContext().clock());

    // Each place is derived from the one before, starting at lblText. With lblText at (300, 100),
    // the text box goes to (160, 108), the name to (330, 253) and the name box to (292, 255), so
    // moving lblText moves them all.
    imgTextBox->setPosition(lblText->getX() - 140, lblText->getY() + 8);
    lblName->setPosition(imgTextBox->getX() + 170, imgTextBox->getY() + 145);
    imgNameBox->setPosition(lblName->getX() - 38, lblName->getY() + 2);
    // On the name's row, its end inside the box's rim.
    lblClickToContinue->setAlignment(platform::gfx::Align::right);
    lblClickToContinue->setPosition(
        imgTextBox->getX() + imgTextBox->getWidth() - BOX_SIDE_INSET - lblClickToContinue->getWidth(),
        imgNameBox->getY() + 2);

    // Boxes and labels lying over the background must let a press through to it. The whole stage
    // is therefore closed to touch first and the skip button opened again; execBg() opens each
    // background as it shows it.
    for (Actor* child : stage.getRoot().getChildren()) child->setTouchable(Touchable::disabled);
    btnSkip->setTouchable(Touchable::enabled);
    ui::UIListener::removeListeners(*btnSkip);
    btnSkip->addListener(std::make_unique<ui::UIPressListener>([this] { gotoNextScene(); }));

    parse();
}

// The name used in messages and given to the parser and the typewriter; the asset itself is looked
// up by scriptID().
std::string SceneCidiVN::scriptFile() const {
    return zoltra::app::assets::fileName(GameServices::STORY_SCRIPT, zoltra::app::assets::STRINGLIST_FOLDER);
}

// Sets script and scriptLack together. A non-empty scriptLack means there is no scene to play and
// holds the reason for onRun() to show; faults in a script that does have scenes are only logged
// and collected.
void SceneCidiVN::parse() {
    const std::string id = scriptID(assetManager_);
    const auto* list = assetManager_.getIfLoaded<StringListQyr>(id, AssetTypeCustom::STRINGLIST);
    if (!list) {
        problem(0, "the story script is not among the game's resources");
        script = {};
        scriptLack = id + ": " + (platform::FileHandle(id).exists() ? "the file cannot be read" : "there is no such file");
        return;
    }
    script = StoryScript::parse(list->asLine(), scriptFile(), StoryCast::names());
    scriptLack.clear();
    if (script.scenes.empty()) {
        const auto& lines = list->lines();
        // A line of nothing but spaces and tabs counts as blank. all_of() is also true for a list
        // without lines, so such a file is reported as empty too.
        const bool blank = std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find_first_not_of(" \t") == std::string::npos;
        });
        scriptLack = id + ": " + (blank ? "the file is empty" : "none of its lines opens a scene: it is no story script");
    }
    for (const std::string& fault : script.faults) {
        log_.error("{}", fault);
        problems.push_back(fault);
    }
}

void SceneCidiVN::recompile() {
    log_.info("reading the story script again");
    log_.info("the stories played from now on are those of the script as it is now");
    log_.info("the characters stay as they were");
    // The scene in play was made from the old script, so it goes before the script is emptied.
    currentScene.reset();
    script = {};
    // A new reading may bring new faults, so the notice in skipUnplayableStory() may appear once
    // more.
    game().getSceneArguments().story.faultsTold = false;
    const std::string id = scriptID(assetManager_);
    // The loaded list is dropped before the request so that the text is read from the file again.
    // parse() accepts only a list that is already loaded, hence the wait in finishUpdate() before
    // it.
    if (assetManager_.isLoaded(id)) assetManager_.unload(id);
    assetManager_.request(id, AssetTypeCustom::STRINGLIST);
    assetManager_.finishUpdate();
    parse();
}

// --- a story -------------------------------------------------------------------------------------------------

void SceneCidiVN::onRun() {
    hideAll();
    // Nothing an earlier visit left running on the text may take clicks for this one.
    hideText();
    SceneArguments::Story& input = game().getSceneArguments().story;
    storyID = input.ID;
    // Tells callbacks of different visits apart: a delay begun in visit 3 that ends during visit 4
    // finds the numbers unequal and resumes nothing.
    ++visit;
    leaving = false;
    unplayable = false;
    clickAllowed = false;
    destination.clear();
    soundsPlayed.clear();
    lastImgBg = nullptr;
    // Forgotten only now, because hideText() above needs it to hide the portrait left by the
    // previous story.
    lastIconShown = nullptr;
    // Has to come before the search for the scene: it replaces the script, and the scene found
    // below is a pointer into it.
    if (input.do_recompile) recompile();

    zoltra::app::GameHub& hub = getGameHub();
    hub.getSoundPlayer().stopAll();
    const std::string_view track = storyID == FINAL_CIDI ? FINAL_MUSIC_NAME : MUSIC_NAME;
    hub.getMusicPlayer().play(music(zoltra::app::assets::fileName(track, zoltra::app::assets::MUSIC_FOLDER)));

    const std::string name = StoryScript::sceneName(storyID);
    const StoryScript::Scene* found = script.find(name);
    // The checks go from the widest cause to the narrowest: no usable script, no scene of that
    // name, a scene that cannot be played. Each has its own message key, and all three leave
    // through skipUnplayableStory().
    if (!found && !scriptLack.empty()) {
        problem(0, "the script is missing, empty or unreadable: the story is skipped");
        skipUnplayableStory(KEY_NO_SCRIPT_TEXT, scriptLack);
        return;
    }
    if (!found) {
        problem(0, "the script has no scene '" + name + "': the story is skipped");
        skipUnplayableStory(KEY_MISSING_TEXT, scriptFile() + ": there is no scene '" + name + "'");
        return;
    }
    if (found->isBroken()) {
        problem(0, "the script's scene '" + name + "' cannot be played (" + found->fault + "): the story is skipped");
        skipUnplayableStory(KEY_BROKEN_TEXT, found->fault);
        return;
    }
    currentScene = std::make_unique<Scene>(*this, *found);
    // Set before run(), since a scene that never has to wait reaches its end within that very
    // call.
    currentScene->setOnDone([this] { gotoNextScene(); });
    currentScene->enableSkip();
    currentScene->reset();
    currentScene->run();
}

void SceneCidiVN::backgroundPressed() {
    if (!clickAllowed || leaving) return;
    // Lowered before the scene goes on, so that one line takes one press. It rises again with the
    // prompt of the next line.
    clickAllowed = false;
    if (currentScene) currentScene->run();
}

// The launcher is tested first, so even the final story returns there when it was started from it.
// Otherwise the final story leads to its ending, and level 1 with sublevel 3 leads to the board
// level(1, 3).
std::string SceneCidiVN::destinationAfter(int storyID, int atEndGotoLevel, int atEndGotoSublevel) {
    if (atEndGotoLevel <= 0) return std::string(SceneNames::STORY_LAUNCHER);
    if (storyID == FINAL_CIDI) return std::string(SceneNames::ENDING_4);
    return SceneNames::level(atEndGotoLevel, atEndGotoSublevel);
}

// Tells whether the user was changed, so that the caller saves only then. A story left with the
// skip button counts as played; only an unplayable one comes here with false.
bool SceneCidiVN::recordEnd(User& user, int storyID, bool played) {
    if (storyID == FINAL_CIDI || !played) return false;
    user.setCidiSeen(storyID);
    return true;
}

void SceneCidiVN::gotoNextScene() {
    if (leaving) return;
    // The scene's end, the skip button and the closed notice all lead here, and the first to
    // arrive wins: a second press on skip during the fade starts no second one. The flag also
    // silences background presses and the callbacks of resumer().
    leaving = true;
    const SceneArguments::Story& input = game().getSceneArguments().story;
    destination = destinationAfter(storyID, input.AT_END_GOTO_LEVEL, input.AT_END_GOTO_SUBLEVEL);
    log_.info("story {} ends: on to {}", storyID, destination);

    typewriter->setVisible(false);
    typewriter->setText("");
    for (Actor* a : std::initializer_list<Actor*>{lblName, lblClickToContinue, btnSkip, imgNameBox, imgTextBox})
        a->setVisible(false);
    if (lastIconShown) lastIconShown->setVisible(false);
    lastIconShown = nullptr;

    zoltra::app::GameHub& hub = getGameHub();
    // Without a user there is nothing to record or save, and the story ends all the same.
    if (User* user = hub.getUsers() ? User::of(hub.getUsers()->getActiveUser()) : nullptr) {
        if (recordEnd(*user, storyID, !unplayable)) hub.getUsers()->saveAll();
    }
    ui::UIListener::removeListeners(*imgBlack);
    imgBlack->clearActions();
    imgBlack->toFront();
    // The fade starts from full transparency. The scene changes only after it has ended, so the
    // switch happens behind a black screen.
    imgBlack->setAlpha(0);
    imgBlack->setVisible(true);
    const Actions a = getDefaultStage()->actions();
    // Unseen, the story is still due before its level: on this way to its board the routing lets
    // the board through.
    const int passOver = unplayable && input.AT_END_GOTO_LEVEL > 0 && storyID != FINAL_CIDI ? storyID : 0;
    // passOver is a local and is copied into the callback, which runs after this method has
    // returned. An unplayable story 7 on its way to a board hands over 7; a story that was played
    // hands over 0 and so clears an earlier value.
    imgBlack->addAction(a.sequence(a.fadeIn(FADE_OUT), a.run([this, &hub, passOver] {
        game().getSceneArguments().story.passedOver = passOver;
        hub.getScenes().getGraph().gotoScene(destination);
    })));
}

void SceneCidiVN::skipUnplayableStory(std::string_view key, const std::string& fault) {
    log_.info("story {} stays unseen, due again at its level's next entry", storyID);
    // Set before gotoNextScene(), which reads it to leave the story unrecorded.
    unplayable = true;
    currentScene.reset();
    bool& told = game().getSceneArguments().story.faultsTold;
    // The notice appears once until recompile() clears the flag; after that, unplayable stories
    // are passed over with only their log entries.
    MessageBoxExt* box = told ? nullptr : noticeBox();
    if (!box) {
        gotoNextScene();
        return;
    }
    // Set only when there is a box to show, so a skip without one does not use up the notice.
    told = true;
    const MessageBase& messages = game().getMessages();
    std::string text;
    try {
        text = platform::CheckedFormat::of(messages.get(key), fault);
    } catch (const platform::Error&) {
        text = fault; // a pattern that does not fit still tells the file, the line and the cause
    }
    box->show(messages.get(KEY_BROKEN_TITLE), text, MessageBoxExt::Buttons::OK, {[this, box] {
                  box->hide();
                  gotoNextScene();
              }});
}

// --- operations ---------------------------------------------------------------------------------------------

void SceneCidiVN::problem(int line, const std::string& cause) {
    std::string text = line > 0 ? fmt::format("{}:{}: {}", scriptFile(), line, cause) : scriptFile() + ": " + cause;
    log_.error("{}", text);
    problems.push_back(std::move(text));
}

SceneCidiVN::Character* SceneCidiVN::findCharacter(std::string_view name) {
    const auto found = characters.find(name);
    return found == characters.end() ? nullptr : found->second.get();
}

// For operations that cannot do without a character: an unknown name is reported with its script
// line and the caller skips the step. execShake() uses findCharacter() instead, because a name
// without a character is allowed there.
SceneCidiVN::Character* SceneCidiVN::characterOf(std::string_view name, int line) {
    Character* c = findCharacter(name);
    if (!c) problem(line, "no character '" + std::string(name) + "': the step is skipped");
    return c;
}

// Picks the handler by the operation's type. The result is true when the scene has to stop here:
// for a spoken line, a narration, a delay, a move that really started, and the end. The others
// answer false and the next operation follows at once.
bool SceneCidiVN::execute(const S::Operation& op) {
    return std::visit(
        [this](const auto& o) -> bool {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, S::OpBg>) {
                return execBg(o);
            } else if constexpr (std::is_same_v<T, S::OpShow>) {
                if (Character* c = characterOf(o.name, o.line)) c->show(o.stateType, o.position, o.xoffset);
                return false;
            } else if constexpr (std::is_same_v<T, S::OpHide>) {
                if (Character* c = characterOf(o.name, o.line)) c->hide();
                return false;
            } else if constexpr (std::is_same_v<T, S::OpHideText>) {
                hideText();
                return false;
            } else if constexpr (std::is_same_v<T, S::OpClear>) {
                execClear();
                return false;
            } else if constexpr (std::is_same_v<T, S::OpSay>) {
                return execSay(o);
            } else if constexpr (std::is_same_v<T, S::OpText>) {
                return execText(o);
            } else if constexpr (std::is_same_v<T, S::OpShowParticles>) {
                execShowParticles(o);
                return false;
            } else if constexpr (std::is_same_v<T, S::OpHideParticles>) {
                execHideParticles(o);
                return false;
            } else if constexpr (std::is_same_v<T, S::OpMove>) {
                return execMove(o);
            } else if constexpr (std::is_same_v<T, S::OpDelay>) {
                return execDelay(o);
            } else if constexpr (std::is_same_v<T, S::OpSound>) {
                playSoundCidi(o.soundID, o.line);
                return false;
            } else if constexpr (std::is_same_v<T, S::OpShake>) {
                execShake(o);
                return false;
            } else if constexpr (std::is_same_v<T, S::OpFlip>) {
                if (Character* c = characterOf(o.name, o.line)) c->flip();
                return false;
            } else {
                // An operation type added to the variant without a branch of its own fails to
                // compile here instead of passing for an end.
                static_assert(std::is_same_v<T, S::OpEnd>);
                // An end before the last operation ends the scene there.
                if (currentScene) currentScene->stop();
                return true;
            }
        },
        op);
}

bool SceneCidiVN::execBg(const S::OpBg& op) {
    // Comes before the search for the picture, so the story can be skipped even when its
    // background is missing.
    btnSkip->setVisible(true);
    const bool alternate = op.id == StoryScript::ALTERNATE_BACKGROUND;
    SuperImage* picture = alternate ? fw<SuperImage>(1, StoryCast::ALTERNATE_BACKGROUND)
                                    : fw<SuperImage>(0, StoryCast::BACKGROUND);
    if (!picture) {
        problem(op.line, std::string("no background picture '") +
                             std::string(alternate ? StoryCast::ALTERNATE_BACKGROUND : StoryCast::BACKGROUND) +
                             "' in the story's scene: the step is skipped");
        return false;
    }
    // The old picture is hidden before the new one is shown. In the other order, naming the same
    // background twice in a row would leave it hidden.
    if (lastImgBg) lastImgBg->setVisible(false);
    lastImgBg = picture;
    // A shake may still be moving the picture or have left it away from the origin.
    picture->clearActions();
    picture->setPosition(0, 0);
    picture->setVisible(true);
    picture->setTouchable(Touchable::enabled);
    // A background can be shown many times; without this, each showing would add a listener and
    // one press would call backgroundPressed() several times.
    ui::UIListener::removeListeners(*picture);
    picture->addListener(std::make_unique<BackgroundListener>(*this));
    if (Actor* cover = fw(StoryCast::HIDDEN_BY_BACKGROUND)) cover->setVisible(false);
    imgBotBar->setVisible(true);
    return false;
}

void SceneCidiVN::hideText() {
    // Hiding alone would not be enough: the sequences started by execSay() and execText() would
    // show the text, the name and the prompt again once their delay had passed, and the prompt's
    // would open the scene to clicks.
    for (Actor* a : std::initializer_list<Actor*>{typewriter, lblName, lblClickToContinue}) a->clearActions();
    for (Actor* a : std::initializer_list<Actor*>{imgTextBox, typewriter, imgNameBox, lblName, lblClickToContinue})
        a->setVisible(false);
    if (lastIconShown) lastIconShown->setVisible(false);
    veil(false);
}

// Hides the direct children of the root in each stage, the boxes, the skip button and the
// background among them. What is to be seen afterwards has to be shown by a later operation. The
// visible flags of anything nested deeper stay as they are.
void SceneCidiVN::execClear() {
    const SceneStages& stages = getStages();
    for (std::size_t i = 0; i < stages.size(); ++i)
        for (Actor* child : stages.at(i).getRoot().getChildren()) child->setVisible(false);
}

// Closes the scene to presses and opens it after CLICK_DELAY, at the moment the prompt appears, so
// that prompt and permission go together. Clearing the label's actions stops the countdown of the
// line before, which could otherwise open this one early.
void SceneCidiVN::promptAfterDelay(const Color& color) {
    clickAllowed = false;
    const Actions a = getDefaultStage()->actions();
    lblClickToContinue->setColor(color);
    lblClickToContinue->clearActions();
    lblClickToContinue->setVisible(false);
    lblClickToContinue->addAction(a.sequence(a.delay(CLICK_DELAY), a.run([this] {
                                                 lblClickToContinue->toFront();
                                                 lblClickToContinue->setVisible(true);
                                                 clickAllowed = true;
                                                 // The prompt can come up while gotoNextScene() is
                                                 // already fading out. The black picture goes back on
                                                 // top so that it covers the prompt too.
                                                 imgBlack->toFront();
                                             })));
}

// Prepares everything hidden, then lets two sequences of equal delay bring it in: one the box and
// the text, the other the name box, the portrait and the name. The scene then waits for a press.
// An unknown speaker drops the line, and the scene goes on without waiting.
bool SceneCidiVN::execSay(const S::OpSay& op) {
    Character* speaker = characterOf(op.name, op.line);
    if (!speaker) return false;
    veil(false);
    const Actions a = getDefaultStage()->actions();
    // Speech and narration share one typewriter, so colour and place are set for every line;
    // execText() leaves it white and elsewhere.
    typewriter->setColor(Color::BLACK);
    typewriter->setPosition(lblText->getX(), lblText->getY() + SPEECH_ABOVE_LABEL);
    imgTextBox->setVisible(false);
    typewriter->setText(op.text, scriptFile());
    typewriter->clearActions();
    typewriter->toFront();
    typewriter->setVisible(false);
    typewriter->addAction(a.sequence(a.delay(TEXT_DELAY), a.run([this] { imgTextBox->setVisible(true); }), a.show()));

    const CharacterStateType last = speaker->getLastStateTypeShown();
    // The portrait follows the state the character was last shown in. One who speaks without ever
    // having been shown gets the NORMAL icon.
    const std::string icon = speaker->getIconID(last == CharacterStateType::NONE ? CharacterStateType::NORMAL : last);
    Actor* portrait = icon.empty() ? nullptr : fw(icon);
    if (!portrait && !icon.empty()) problem(op.line, "no portrait '" + icon + "' in the story's stage");
    if (portrait) {
        portrait->setVisible(false);
        // The offset moves the portrait to the left: if the centre were 200, a portrait 300 wide
        // with an offset of 20 would start at 200 - 150 - 20 = 30.
        portrait->setPosition(PORTRAIT_CENTRE_X - portrait->getWidth() / 2 - static_cast<float>(speaker->getPortraitOffset()),
                              PORTRAIT_Y);
    }
    // Only another speaker's portrait has to be hidden here; the current one was hidden above
    // while being placed.
    if (lastIconShown && lastIconShown != portrait) lastIconShown->setVisible(false);
    lastIconShown = portrait;

    // A name given in the script replaces the one from the messages for this line alone.
    const std::string shownName = op.nameAlias.empty() ? game().getMessages().get(speaker->getNameID()) : op.nameAlias;
    imgNameBox->setVisible(false);
    lblName->setVisible(false);
    lblName->setText(shownName);
    lblName->clearActions();
    lblName->addAction(a.sequence(a.delay(TEXT_DELAY), a.run([this, portrait] {
                                      imgNameBox->setVisible(true);
                                      if (portrait) {
                                          portrait->toFront();
                                          portrait->setVisible(true);
                                      }
                                  }),
                                  a.show()));
    promptAfterDelay(Color::BLACK);
    return true;
}

void SceneCidiVN::veil(bool shown) {
    Actor* cover = fw(StoryCast::HIDDEN_BY_BACKGROUND);
    if (!cover) return;
    const Actions a = getDefaultStage()->actions();
    // Drops a fade still under way. Without this, the hide() at the end of an earlier fade-out
    // would take the veil away from a narration that had begun in the meantime.
    cover->clearActions();
    if (!shown) {
        if (cover->isVisible()) cover->addAction(a.sequence(a.fadeOut(TEXT_DELAY), a.hide()));
        return;
    }
    // A cover already on show keeps its present alpha, so narrations in a row do not flicker and a
    // half-faded cover darkens again from where it stands.
    if (!cover->isVisible()) {
        cover->setAlpha(0);
        cover->setVisible(true);
    }
    // This puts the cover above everything on its stage, so whatever must stay bright has to be
    // raised after it: the skip button just below, the typewriter in execText().
    cover->toFront();
    cover->addAction(a.alpha(NARRATION_VEIL, TEXT_DELAY));
    btnSkip->toFront();
}

bool SceneCidiVN::execText(const S::OpText& op) {
    const Actions a = getDefaultStage()->actions();
    // The place darkens behind a narration, so that its white text reads on any sky.
    veil(true);
    typewriter->setColor(Color::WHITE);
    typewriter->setPosition(NARRATION_X, NARRATION_Y);
    imgTextBox->setVisible(false);
    typewriter->setText(op.text, scriptFile());
    // A sequence left over from execSay() would bring back the text box, which a narration does
    // without.
    typewriter->clearActions();
    typewriter->toFront();
    typewriter->setVisible(false);
    typewriter->addAction(a.sequence(a.delay(TEXT_DELAY), a.show()));
    promptAfterDelay(Color::WHITE);
    return true;
}

void SceneCidiVN::execShowParticles(const S::OpShowParticles& op) {
    auto* particles = fw<SuperParticles>(op.partID);
    if (!particles) {
        problem(op.line, "no particle widget '" + op.partID + "' in the story's stage: the step is skipped");
        return;
    }
    particles->setPosition(static_cast<float>(op.x), static_cast<float>(op.y));
    // Reset before the start, so that an effect shown a second time begins anew instead of going
    // on from where it was.
    particles->reset();
    particles->start();
    particles->setVisible(true);
}

void SceneCidiVN::execHideParticles(const S::OpHideParticles& op) {
    // The effect is hidden but not stopped; execShowParticles() resets it when it is wanted again.
    if (auto* particles = fw<SuperParticles>(op.partID)) particles->setVisible(false);
    else problem(op.line, "no particle widget '" + op.partID + "' in the story's stage: the step is skipped");
}

bool SceneCidiVN::execMove(const S::OpMove& op) {
    Character* c = characterOf(op.name, op.line);
    if (!c) return false;
    // Nothing shown moves nothing: the scene goes on at once instead of waiting for ever.
    return c->move(op.x, op.y, S::OpMove::defaultMoveSpeed, resumer());
}

std::function<void()> SceneCidiVN::resumer() {
    // A move or delay that ends after the story was left, or during a later visit, resumes nothing.
    return [this, visit = visit] {
        // The plain visit is the number copied when the callback was made, this->visit the one of
        // the visit now running.
        if (visit == this->visit && !leaving && currentScene) currentScene->run();
    };
}

bool SceneCidiVN::execDelay(const S::OpDelay& op) {
    const Actions a = getDefaultStage()->actions();
    // The script gives milliseconds: 1500 * 0.001 makes 1.5 seconds. The action sits on the
    // stage's root because the wait belongs to no widget, and so hiding or clearing widgets does
    // not end it.
    getDefaultStage()->getRoot().addAction(a.sequence(a.delay(static_cast<float>(op.delay) * 0.001f), a.run(resumer())));
    return true;
}

void SceneCidiVN::execShake(const S::OpShake& op) {
    // A name that fits no character is not an error here: the background shakes instead.
    if (Character* c = findCharacter(op.name)) {
        c->shake();
        return;
    }
    if (Actor* background = fw(0, StoryCast::BACKGROUND)) shakeActor(*background);
    else problem(op.line, "no background picture to shake");
}

// Adds SHAKE_STEPS random jolts of up to SHAKE_REACH in each direction. The jolts are relative and
// add up: 5 and then 4 to the right leave the widget 9 away, so a last step has to bring it home.
void SceneCidiVN::shakeActor(Actor& widget) {
    const Actions a = getDefaultStage()->actions();
    std::uniform_real_distribution<float> reach(-SHAKE_REACH, SHAKE_REACH);
    auto steps = a.sequence();
    for (int i = 0; i < SHAKE_STEPS; ++i) {
        const float dx = reach(shakeRandom()), dy = reach(shakeRandom());
        steps->addAction(platform::scene::ActionPtr(a.moveBy(dx, dy, SHAKE_STEP)));
    }
    // The place to return to is read now, while the sequence is being built, not when the shake
    // begins.
    steps->addAction(platform::scene::ActionPtr(a.moveTo(widget.getX(), widget.getY())));
    // after() holds the shake back until the actions already on the widget have finished, so it
    // does not mix with a move in progress.
    widget.addAction(a.after(platform::scene::ActionPtr(std::move(steps))));
}

void SceneCidiVN::playSoundCidi(std::string_view name, int line) {
    if (name.empty()) return;
    std::string sound(name);
    // The script may name a sound with or without the prefix; both forms lead to the same sound.
    if (!sound.starts_with(StoryScript::SOUND_PREFIX)) sound = std::string(StoryScript::SOUND_PREFIX) + sound;
    const std::string id = game().soundID(sound);
    if (!assetManager_.isLoaded(id, AssetTypeEngine::SOUND)) {
        problem(line, "no sound '" + sound + "' among the story's sounds: the step is skipped");
        return;
    }
    // Reached only for a loaded sound, so the list holds the names, prefix included, that were
    // handed to playSound() during this visit.
    soundsPlayed.push_back(sound);
    playSound(id);
}

} // namespace tessaria6::scenes
