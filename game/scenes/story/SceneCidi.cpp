/*
 * Plays one dialogue line by line over a background, with portraits, typed text, particles and
 * effects tied to certain messages. onRun resets what an earlier run left, picks the dialogue and
 * shows its first line; each press on the background, once the line's delay is over, calls
 * gotoNextDialog. That method hides the previous speaker, brings in the new one and lets
 * stageEvent add to or replace the actions just queued. When the lines run out, or on the skip
 * button, gotoNextScene records the dialogue as seen and fades to the next scene.
 * currentDialogIndex is shared by these steps and their order depends on it.
 */
#include "game/scenes/story/SceneCidi.h"

#include "framework/app/GameHub.h"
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
#include "game/profile/User.h"
#include "game/scenes/story/SceneCidiVN.h"
#include "game/scenes/story/StoryCast.h"
#include "game/scenes/story/StoryTexts.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace tessaria6::scenes {

using platform::gfx::Color;
using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Touchable;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;

namespace {

// The stage size that portraits and shards are placed in; its middle is the 960, 600 used further
// down.
constexpr float DESIGN_W = 1920, DESIGN_H = 1200;
constexpr std::string_view DRAGON_NAME = "dialogue.name.dragon";
constexpr std::string_view DRAGON_VOICE_NAME = "dialogue.name.dragonVoice";
// Positions in StoryTexts::DIALOGUE_SOUNDS, so the order here must follow that table.
enum Sound { ICE, HIT, HIT_ECHO, PRESENTATION, FOOLISH, FAKE };

// One generator, seeded on first use and shared by the shake and the shards, so successive calls
// go on through one sequence.
std::mt19937& looks() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

float uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(looks()); }

} // namespace

SceneCidi::SceneCidi(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {
    for (const StoryTexts::Speaker& s : StoryTexts::DIALOGUE_CAST) charImages.emplace(s.nameID, s.portrait);
}

SceneCidi::~SceneCidi() = default;

// A name outside the cast gives an empty string, which portraitOf turns into a null portrait.
std::string SceneCidi::getCharImageName(std::string_view nameKey) const {
    const auto found = charImages.find(nameKey);
    return found == charImages.end() ? std::string() : found->second;
}

// The two endings have fixed scene names. Other dialogues take theirs from the board's level, not
// from the dialogue number.
std::string SceneCidi::getSceneName() const {
    if (dialogueID == ENDING_CIDI) return std::string(SceneNames::DIALOGUE_1);
    if (dialogueID == ENDING_CIDI_COLOSSEUM) return std::string(SceneNames::DIALOGUE_2);
    return fmt::format(fmt::runtime(StoryCast::SCENE_FILE_FORMAT), game().getSceneArguments().board.level);
}

void SceneCidi::onInit(const std::any&) {
    resetStageFocus();
    setUpOnce();
}

void SceneCidi::setup() {
    imgTextBox = &w<SuperImage>("imgTextBox");
    imgNameBox = &w<SuperImage>("imgNameBox");
    imgBlack = &w<SuperImage>("imgBlack");
    lblName = &w<SuperLabel>("lblName");
    lblText = &w<SuperLabel>("lblText");
    lblClickToContinue = &w<SuperLabel>("lblClickToContinue");
    groupMisc = &w<zoltra::widgets::SuperGroup>("groupMisc");
    Actor& skip = w("btnSkip");

    groupMisc->clearChildren();
    groupMisc->setSize(DESIGN_W, DESIGN_H);
    groupMisc->setPosition(0, 0);
    groupMisc->setTouchable(Touchable::disabled);
    // Raised first, with the bars and then the text widgets raised after it, so the shards fly
    // behind both.
    groupMisc->toFront();
    groupMisc->setVisible(true);
    for (std::string_view bar : {"imgTopBar", "imgBotBar"}) {
        w(bar).toFront();
        w(bar).setVisible(true);
    }
    for (std::string_view name : {"imgTextBox", "imgNameBox", "lblText", "lblName", "lblClickToContinue",
                                  "imgClickToContinueTop", "imgClickToContinueBot", "btnSkip"})
        w(name).toFront();
    lblName->setColor(Color::bytes(255, 212, 77));
    lblClickToContinue->setColor(Color::BLACK);
    lblText->setColor(Color::BLACK);
    for (std::string_view name : {"lblText", "lblName", "btnSkip", "lblClickToContinue", "imgClickToContinueTop",
                                  "imgClickToContinueBot", "imgTextBox", "imgNameBox", "imgBlack"})
        w(name).setVisible(false);

    typewriter = &findOrMakeTypewriter(*this, *lblText, game().getWidgetContext().clock());
    imgTextBox->setPosition(lblText->getX() - 16, lblText->getY());
    lblName->setPosition(imgTextBox->getX() + 26, imgTextBox->getY() + 145);
    imgNameBox->setPosition(lblName->getX() - 10, lblName->getY() + 2);
    // The prompt's marks at the box's right end above the line along its foot, the words beside them.
    constexpr float MARK_GAP = 12;
    Actor& lower = w("imgClickToContinueBot");
    Actor& upper = w("imgClickToContinueTop");
    const float right = imgTextBox->getX() + imgTextBox->getWidth() - SceneCidiVN::BOX_SIDE_INSET;
    // The lower mark is set first because the upper one stands on it. With the lower at y 100 and
    // both 20 high, the upper lands at 100 + 20 + 12 = 132, and their common middle is (100 + 132
    // + 20) / 2 = 126, where the words are centred.
    lower.setPosition(right - lower.getWidth(), imgTextBox->getY() + SceneCidiVN::BOX_FOOT_LINE + MARK_GAP);
    upper.setPosition(right - upper.getWidth(), lower.getY() + lower.getHeight() + MARK_GAP);
    const float marksMiddle = (lower.getY() + upper.getY() + upper.getHeight()) / 2;
    lblClickToContinue->setAlignment(platform::gfx::Align::right);
    lblClickToContinue->setPosition(std::min(lower.getX(), upper.getX()) - MARK_GAP - lblClickToContinue->getWidth(),
                                    marksMiddle - lblClickToContinue->getHeight() / 2);

    // Everything directly under the root is made deaf to touches before the skip button is enabled
    // again; the other order could switch the button off too. The background gets its touch back
    // in onRun.
    for (Actor* child : getDefaultStage()->getRoot().getChildren()) child->setTouchable(Touchable::disabled);
    skip.setTouchable(Touchable::enabled);
    ui::UIListener::removeListeners(skip);
    skip.addListener(std::make_unique<ui::UIPressListener>([this] { gotoNextScene(); }));
}

void SceneCidi::onRun() {
    hideAll();
    const SceneArguments::Dialogue& input = game().getSceneArguments().dialogue;
    dialogueID = input.ID;
    leaving = false;
    destination.clear();
    soundsPlayed.clear();
    zoltra::app::GameHub& hub = getGameHub();
    // Dialogue 29 leaves the running music and sounds alone; the others stop the sounds and start
    // the dialogue's own track.
    if (dialogueID != ENDING_CIDI) {
        hub.getSoundPlayer().stopAll();
        hub.getMusicPlayer().play(music(zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)));
    }
    clickAllowed = false;
    // Points into the store and is null for an unknown number, which gotoNextDialog treats as a
    // dialogue of no lines.
    currentDialog = store.find(dialogueID);
    currentDialogIndex = 0;

    auto* plain = fw<SuperImage>(0, StoryTexts::DIALOGUE_BACKGROUND);
    auto* hall = fw<SuperImage>(StoryTexts::DIALOGUE_SPECIAL_BACKGROUND);
    // Both pictures are reset, not just the one about to be used, because an earlier run may have
    // used the other. A press listener left on would move the dialogue on twice for one press.
    for (SuperImage* bg : {plain, hall}) {
        if (!bg) continue;
        ui::UIListener::removeListeners(*bg);
        bg->setVisible(false);
    }
    background = isInSpecialLocation(dialogueID) ? hall : plain;
    if (background) {
        background->toBack();
        background->setVisible(true);
        background->setTouchable(Touchable::enabled);
        background->addListener(std::make_unique<ui::UIPressListener>([this] {
            // Presses before the line's delay is over are dropped, not kept for later.
            if (clickAllowed) gotoNextDialog();
        }));
    } else {
        log_.error("{}: no background for dialogue {}", getSceneID(), dialogueID);
    }
    for (std::string_view bar : {"imgTopBar", "imgBotBar"}) w(bar).setVisible(true);
    groupMisc->clearActions();
    groupMisc->clearListeners();
    // The shard images go before the drawables they point to, which shards owns; clearing shards
    // first would leave the images with dangling pointers.
    groupMisc->clearChildren();
    shards.clear();
    groupMisc->setVisible(true);

    Actor& skip = w("btnSkip");
    skip.clearActions();
    skip.setVisible(false);
    // The two endings get no skip button. Elsewhere it appears after SKIP_DELAY, raised just
    // before it is shown.
    if (dialogueID != ENDING_CIDI && dialogueID != ENDING_CIDI_COLOSSEUM) {
        const Actions a = getDefaultStage()->actions();
        skip.addAction(a.sequence(a.delay(SKIP_DELAY), a.run([&skip] { skip.toFront(); }), a.show()));
    }
    imgBlack->setVisible(false);
    if (!currentDialog) log_.error("there is no dialogue {}: it ends at once", dialogueID);
    gotoNextDialog();
}

Actor* SceneCidi::portraitOf(std::string_view nameKey) const {
    const std::string name = getCharImageName(nameKey);
    return name.empty() ? nullptr : fw(name);
}

// The first cast entry with this name decides the height; a name outside the cast gets -50.
float SceneCidi::offsetOf(std::string_view nameKey) const {
    for (const StoryTexts::Speaker& s : StoryTexts::DIALOGUE_CAST)
        if (s.nameID == nameKey) return static_cast<float>(s.offset);
    return -50;
}

// A portrait 800 wide and 1000 high with offset -50 goes to x (1920 - 800) / 2 = 560 and y (1200 -
// 1000) / 2 - 50 = 50.
void SceneCidi::centre(Actor& portrait, float offset) const {
    portrait.setPosition((DESIGN_W - portrait.getWidth()) / 2, (DESIGN_H - portrait.getHeight()) / 2 + offset);
}

Actor* SceneCidi::particlesOf(const DialogueStore::MultiCharacterDialog& line) const {
    if (line.particlesActorName == StoryTexts::NO_PARTICLES) return nullptr;
    return fw(line.particlesActorName);
}

// On entry currentDialogIndex is the line about to be shown, and it is raised only at the very
// end. hidePreviousDialog and the same-speaker test therefore find the line on screen at index -
// 1. A count of 0, from a null or empty dialogue, leads straight to the next scene.
void SceneCidi::gotoNextDialog() {
    const int count = currentDialog ? static_cast<int>(currentDialog->size()) : 0;
    if (currentDialogIndex >= count) {
        gotoNextScene();
        return;
    }
    hidePreviousDialog();
    const DialogueStore::MultiCharacterDialog& line = (*currentDialog)[static_cast<std::size_t>(currentDialogIndex)];
    const Actions a = getDefaultStage()->actions();
    const MessageBase& messages = game().getMessages();

    imgTextBox->setVisible(false);
    typewriter->setColor(Color::BLACK);
    typewriter->setText(messages.get(line.message), getSceneID());
    typewriter->clearActions();
    typewriter->toFront();
    typewriter->setVisible(false);
    // Text and box appear together at TEXT_AT. The label is hidden until then, so clearActions
    // must also drop a pending show from the line before.
    typewriter->addAction(a.sequence(a.delay(TEXT_AT), a.run([this] { imgTextBox->setVisible(true); }), a.show()));

    imgNameBox->setVisible(false);
    lblName->setVisible(false);
    lblName->setText(messages.get(line.charName));
    lblName->clearActions();
    lblName->addAction(a.sequence(a.delay(TEXT_AT), a.run([this] { imgNameBox->setVisible(true); }), a.show()));

    const bool sameSpeaker =
        currentDialogIndex > 0 && (*currentDialog)[static_cast<std::size_t>(currentDialogIndex - 1)].charName == line.charName;
    Actor* particles = particlesOf(line);
    Actor* portrait = portraitOf(line.charName);
    // A speaker who goes on talking keeps the portrait as it stands, without a second entrance.
    // The particles are restarted at the end of the entrance, so this step does not restart them
    // either.
    if (portrait && !sameSpeaker) {
        portrait->clearActions();
        centre(*portrait, offsetOf(line.charName));
        auto restart = a.run([particles] {
            // The cast gives null both for no actor and for an actor of another type, and then
            // nothing is started.
            if (auto* p = dynamic_cast<SuperParticles*>(particles)) {
                p->reset();
                p->start();
                p->setVisible(true);
            }
        });
        // From x 560 the portrait jumps to 710 while hidden, then slides back to 560 in 0.7 s. The
        // fade takes 1.0 s, and since the parallel step waits for the longer of the two, the
        // particles start after 1.0 s.
        portrait->addAction(a.sequence(a.hide(), a.alpha(0), a.moveBy(150, 0), a.show(),
                                       a.parallel(a.fadeIn(1.0f), a.moveBy(-150, 0, 0.7f)), std::move(restart)));
    }
    // Called after the entrance is queued, because some events clear that entrance and others run
    // beside it.
    stageEvent(line, portrait);

    clickAllowed = false;
    for (std::string_view name : {"imgClickToContinueTop", "imgClickToContinueBot"}) w(name).setVisible(false);
    lblClickToContinue->clearActions();
    lblClickToContinue->setVisible(false);
    // Presses count only from the moment the prompt is visible. The black picture is raised last
    // so that it stays above the prompt just brought forward.
    lblClickToContinue->addAction(a.sequence(a.delay(line.clickDelay), a.run([this] {
                                                 for (std::string_view name :
                                                      {"imgClickToContinueTop", "imgClickToContinueBot", "lblClickToContinue"}) {
                                                     w(name).toFront();
                                                     w(name).setVisible(true);
                                                 }
                                                 clickAllowed = true;
                                                 imgBlack->toFront();
                                             })));
    ++currentDialogIndex;
}

// Notes the sound's name before playing it; onRun empties the list for each dialogue.
void SceneCidi::play(std::string_view sound) {
    soundsPlayed.emplace_back(sound);
    playSound(game().soundID(sound));
}

// Effects are chosen by message key, so they follow the text and not the line's position. A
// message that matches none changes nothing.
void SceneCidi::stageEvent(const DialogueStore::MultiCharacterDialog& line, Actor* portrait) {
    const Actions a = getDefaultStage()->actions();
    const auto& sounds = StoryTexts::DIALOGUE_SOUNDS;
    if (line.message == StoryTexts::CEDRIC_VANISHES) {
        // Runs beside the entrance, which is over after about 1 s; the speaker is gone at 3.0 +
        // 2.0 = 5.0 s.
        if (portrait)
            portrait->addAction(a.sequence(a.delay(3.0f), a.fadeOut(2.0f, platform::scene::Interpolation::smoother)));
    } else if (line.message == StoryTexts::SACRED_DRAGON_BREAKS_ICE) {
        play(sounds[ICE]);
        if (Actor* dragon = portraitOf(DRAGON_NAME)) {
            dragon->clearActions();
            centre(*dragon, -50);
            dragon->setVisible(false);
            dragon->addAction(a.sequence(a.delay(0.8f), a.show()));
        } else {
            log_.error("{}: the dragon's portrait is missing", getSceneID());
        }
        // The shards are cut from the voice's portrait and appear at 1.8 + 0.2 = 2.0 s. The
        // speaker's portrait is hidden at 2.2 s, so the burst is already under way when it goes.
        if (auto* ice = dynamic_cast<SuperImage*>(portraitOf(DRAGON_VOICE_NAME))) splitImage(*ice, 1.8f);
        if (portrait)
            portrait->addAction(a.sequence(a.delay(2.2f), a.hide(), a.run([this] {
                getGameHub().getMusicPlayer().stopAndPlay(
                    music(zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)), true);
            })));
    } else if (line.message == StoryTexts::ZARYA_IS_HIT_BY_SINIESTRA) {
        if (portrait) {
            // Drops the entrance just queued, if there is one, and sets its end state by hand: in
            // place, opaque and visible. Left in, the slide would pull against the shake.
            portrait->clearActions();
            centre(*portrait, -110);
            portrait->setAlpha(1);
            portrait->setVisible(true);
            // Read after centring, since the shake returns to this point.
            const float x0 = portrait->getX(), y0 = portrait->getY();
            auto shakes = a.sequence();
            for (int i = 0; i < 3; ++i) {
                // Each shake drifts up to 12 units sideways in 0.03 s and then snaps back to the
                // start, so three of them cannot add up to a lasting shift. The whole shake takes
                // about 0.09 s.
                shakes->addAction(platform::scene::ActionPtr(a.moveBy(uniform(-12, 12), 0, 0.03f)));
                shakes->addAction(platform::scene::ActionPtr(a.moveTo(x0, y0)));
            }
            // The reference stays valid when the action runs later, since sounds names the
            // StoryTexts table and not a local copy.
            portrait->addAction(a.sequence(a.delay(0.3f), a.run([this, &sounds] { play(sounds[HIT]); }), std::move(shakes)));
        }
        play(sounds[HIT_ECHO]);
        // Started here because clearing the portrait's actions also removed the restart at the end
        // of its entrance. The effect crosses from x -100 to 2500, past both edges of the 1920
        // wide stage, in 0.3 s.
        if (auto* p = dynamic_cast<SuperParticles*>(particlesOf(line))) {
            p->clearActions();
            p->setPosition(-100, 400);
            p->addAction(a.moveTo(2500, 400, 0.3f, platform::scene::Interpolation::pow2In));
            p->reset();
            p->start();
            p->setVisible(true);
        }
        if (auto* hit = fw<SuperParticles>(StoryTexts::HIT_PARTICLES)) {
            hit->setPosition(960, 600);
            hit->reset();
            hit->start();
            hit->setVisible(true);
        }
    } else if (line.message == StoryTexts::SINIESTRA_PRESENTATION) {
        play(sounds[PRESENTATION]);
    } else if (line.message == StoryTexts::FOOLISH_GIRL) {
        play(sounds[FOOLISH]);
    } else if (line.message == StoryTexts::FAKE_PROTECTOR) {
        play(sounds[FAKE]);
    }
}

// Runs before the index is raised, so index - 1 is the line still on screen. On the first line
// that is -1 and there is nothing to hide. If the next line has the same speaker, portrait and
// particles stay.
void SceneCidi::hidePreviousDialog() {
    if (!currentDialog) return;
    const int p = currentDialogIndex - 1;
    const int count = static_cast<int>(currentDialog->size());
    if (p < 0 || p >= count) return;
    const DialogueStore::MultiCharacterDialog& previous = (*currentDialog)[static_cast<std::size_t>(p)];
    if (currentDialogIndex < count &&
        (*currentDialog)[static_cast<std::size_t>(currentDialogIndex)].charName == previous.charName)
        return;
    if (Actor* portrait = portraitOf(previous.charName)) {
        portrait->clearActions();
        portrait->setVisible(false);
    }
    if (previous.message == StoryTexts::SACRED_DRAGON_BREAKS_ICE) {
        // Hidden by its own name, as this event shows the dragon beside whichever portrait belongs
        // to the line's speaker.
        if (Actor* dragon = portraitOf(DRAGON_NAME)) {
            dragon->clearActions();
            dragon->setVisible(false);
        }
        groupMisc->clearChildren();
        shards.clear();
    }
    if (Actor* particles = particlesOf(previous)) {
        particles->clearActions();
        particles->setVisible(false);
    }
}

// Cuts a picture into at most SHARDS by SHARDS tiles and throws them outwards from the middle of
// the stage once the delay is over. Old shards are removed first, even if the new picture then
// turns out unusable.
void SceneCidi::splitImage(SuperImage& image, float delay) {
    auto* drawable = dynamic_cast<platform::ui::TextureRegionDrawable*>(image.getDrawableRef().get());
    const int tileW = static_cast<int>(image.getWidth()) / SHARDS, tileH = static_cast<int>(image.getHeight()) / SHARDS;
    groupMisc->clearChildren();
    shards.clear();
    groupMisc->setVisible(true);
    // Whole-number division gives a tile size of 0 for a picture smaller than SHARDS units on a
    // side, which is refused along with a drawable that is not a texture region.
    if (!drawable || tileW <= 0 || tileH <= 0) {
        log_.error("{}: the picture to shatter has no region", getSceneID());
        return;
    }
    // The region is cut at the picture's own scale: the tiles cover it whatever its pixel size.
    const platform::gfx::TextureRegion& region = drawable->getRegion();
    const int regionTileW = std::max(1, region.regionWidth() / SHARDS);
    const int regionTileH = std::max(1, region.regionHeight() / SHARDS);
    const auto tiles = region.split(regionTileW, regionTileH);
    const float start = delay + 0.2f;
    const Actions a = getDefaultStage()->actions();
    constexpr float toRadians = std::numbers::pi_v<float> / 180;
    // Bounded by both SHARDS and the tiles really cut: the split need not come out at exactly
    // SHARDS rows or columns, above all when the tile size was raised to 1.
    for (int row = 0; row < SHARDS && row < static_cast<int>(tiles.size()); ++row) {
        for (int col = 0; col < SHARDS && col < static_cast<int>(tiles[static_cast<std::size_t>(row)].size()); ++col) {
            auto piece = std::make_unique<platform::ui::TextureRegionDrawable>(
                tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
            // The image gets a plain pointer, so the drawable is moved into shards to outlive it.
            // Moving the unique_ptr does not move the drawable itself, and the pointer stays good.
            auto shard = std::make_unique<platform::ui::Image>(piece.get(), platform::gfx::Scaling::Stretch);
            shards.push_back(std::move(piece));
            shard->setSize(static_cast<float>(tileW), static_cast<float>(tileH));
            shard->setVisible(false);
            shard->setOrigin(static_cast<float>(tileW) / 2, static_cast<float>(tileH) / 2);
            const float angleA = uniform(0, 360), u = uniform(0, 1), angleB = uniform(0, 360), v = uniform(0, 1);
            // With angle 0 and u 0.5 the target is 960 + 1 * (1200 + 650) = 2810, well past the
            // right edge at 1920. x and y use separate angles, so the targets do not lie on a
            // circle.
            const float tx = 960 + std::cos(angleA * toRadians) * (1200 + 1300 * u);
            const float ty = 600 + std::sin(angleB * toRadians) * (1200 + 1300 * v);
            // Gives a turn between -360 and 360 degrees: a draw of 0.25 gives 720 * 0.25 - 360 =
            // -180.
            const float spin = 720 * uniform(0, 1) - 360;
            auto& added = groupMisc->addActor(std::move(shard));
            // Alpha, turn and position are set while the shard is hidden, so it first shows half
            // transparent at the middle. The flight lasts 0.7 s and the fade 1.3 s; with a delay
            // of 1.8 the shard is hidden again at 2.0 + 1.3 = 3.3 s.
            added.addAction(a.sequence(a.delay(start), a.alpha(0.5f), a.rotateTo(spin), a.moveTo(960, 600), a.show(),
                                       a.parallel(a.moveTo(tx, ty, 0.7f), a.fadeOut(1.3f)), a.hide()));
        }
    }
}

void SceneCidi::gotoNextScene() {
    // The skip button and the background can both lead here, also during the closing fade. The
    // flag lets only the first call save and queue the change of scene; onRun resets it.
    if (leaving) return;
    leaving = true;
    const SceneArguments::Dialogue& input = game().getSceneArguments().dialogue;
    destination = SceneNames::level(input.AT_END_GOTO_LEVEL, input.AT_END_GOTO_SUBLEVEL);
    typewriter->setVisible(false);
    typewriter->setText(StoryTexts::NO_PARTICLES);
    for (std::string_view name : {"lblName", "lblClickToContinue", "imgClickToContinueTop", "imgClickToContinueBot",
                                  "btnSkip", "imgNameBox", "imgTextBox"})
        w(name).setVisible(false);
    zoltra::app::GameHub& hub = getGameHub();
    // A number with no dialogue records nothing: the stories share the list of numbers seen, and
    // story 17 would be skipped for a dialogue 17 that does not exist.
    if (currentDialog && !store.isAlwaysAvailable(dialogueID)) {
        // With no user list or active user the dialogue still ends normally, but is not recorded.
        // Saving comes before the fade, so the record does not depend on the next scene opening.
        if (User* user = hub.getUsers() ? User::of(hub.getUsers()->getActiveUser()) : nullptr) {
            user->setCidiSeen(dialogueID);
            hub.getUsers()->saveAll();
        }
    }
    // Both endings override the level worked out above, whatever the arguments say.
    if (dialogueID == ENDING_CIDI || dialogueID == ENDING_CIDI_COLOSSEUM) destination = std::string(SceneNames::ENDING_2);
    log_.info("dialogue {} ends: on to {}", dialogueID, destination);
    imgBlack->clearActions();
    imgBlack->toFront();
    imgBlack->setAlpha(0);
    imgBlack->setVisible(true);
    const Actions a = getDefaultStage()->actions();
    // The scene changes only after the 0.5 s fade to black has finished, so the switch happens
    // behind a dark screen.
    imgBlack->addAction(a.sequence(a.fadeIn(0.5f), a.run([this, &hub] { hub.getScenes().getGraph().gotoScene(destination); })));
}

} // namespace tessaria6::scenes
