/*
 * Lets the player pick a battle and opens its board. The one-time setup looks up the widgets and
 * copies three marks for each battle; every other method relies on the pointers and lists it
 * fills. Each run then sets the marks from the active profile, and from there on the marks'
 * visibility is the state that clicks and hovering go by. A pick stores the battle's table entry,
 * flies its picture to the preview and reveals the details with the fight button, which turns the
 * stored entry back into a number to find the level file and the board.
 */
#include "game/scenes/colosseum/SceneColosseum.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/GameSceneGraph.h"
#include "game/GameServices.h"
#include "game/strings/MessageBase.h"
#include "game/profile/User.h"
#include "game/scenes/ui/UIClickListener.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/core/Format.h"
#include "platform/scene/Actions.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Stage.h"

#include <fmt/format.h>

#include <cassert>

namespace tessaria6::scenes {

using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Touchable;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperImageButton;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;
using zoltra::widgets::SuperTextButton;

namespace {

// Pointing at a locked battle shows why; the pointer leaving it, whichever pointer, hides that.
class BattleHoverListener : public ui::UIListener {
public:
    BattleHoverListener(std::function<void()> onEnter, std::function<void()> onExit)
        : onEnter_(std::move(onEnter)), onExit_(std::move(onExit)) {}
    void enter(platform::scene::InputEvent& event, float, float, int, Actor* fromActor) override {
        const Actor* widget = event.getListenerActor();
        // Coming from an actor inside the widget is no new arrival, so the box is not shown again.
        if (fromActor && widget && fromActor->isDescendantOf(*widget)) return;
        onEnter_();
    }
    void exit(platform::scene::InputEvent& event, float, float, int, Actor* toActor) override {
        const Actor* widget = event.getListenerActor();
        // Moving onto an actor inside the widget does not count as leaving it.
        if (toActor && widget && toActor->isDescendantOf(*widget)) return;
        onExit_();
    }

private:
    std::function<void()> onEnter_, onExit_;
};

} // namespace

SceneColosseum::SceneColosseum(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

void SceneColosseum::setup() {
    const MessageBase& messages = game().getMessages();
    Actor& exit = w("btnExit");
    ui::UIClickListener::replaceListeners(exit, [this] { gotoMetaSelection(); });
    btnFight = &w<SuperTextButton>("btnFight");
    ui::UIClickListener::replaceListeners(*btnFight, [this] { fight(); });
    partEnemyPreview = &w<SuperParticles>("partEnemyPreview");
    partEnemyPreview->setVisible(false);
    partEnemyPreview->setTouchable(Touchable::disabled);
    partFancy = &w<SuperParticles>("partFancy");
    partFancy->setVisible(true);
    partFancy->setTouchable(Touchable::disabled);
    partFancy->reset();
    partFancy->start();
    w<SuperLabel>("lblColosseumTitle").setText(messages.get(TITLE_KEY));
    // This label is optional: it is looked up as a pointer, and a stage without it is accepted.
    if (auto* hint = fw<SuperLabel>("lblColosseumHint")) hint->setWrap(true);

    lblEnemyName = &w<SuperLabel>("lblEnemyName");
    lblEnemyName->setText(std::string(PLACEHOLDER));
    imgEnemyNameBox = &w<SuperImage>("imgEnemyNameBox");
    imgUnseenBase = &w<SuperImage>("imgUnseenBase");
    imgPreconditionedBase = &w<SuperImage>("imgPreconditionedBase");
    imgCompletedBase = &w<SuperImage>("imgCompletedBase");
    imgMsgBox = &w<SuperImage>("imgMsgBox");
    lblMsgBox = &w<SuperLabel>("lblMsgBox");
    lblMsgBox->setText(messages.get(LOCKED_KEY));
    lblMsgBox->setWrap(true);
    lblPlayerEnergy = &w<SuperLabel>("lblPlayerEnergy");
    lblPlayerEnergy->setText(std::string(PLACEHOLDER));
    lblEnemyEnergy = &w<SuperLabel>("lblEnemyEnergy");
    lblEnemyEnergy->setText(std::string(PLACEHOLDER));
    imgEnemyEnergy = &w<SuperImage>("imgEnemyEnergy");
    imgPlayerEnergy = &w<SuperImage>("imgPlayerEnergy");
    // The three base marks serve as patterns for the copies below; it is the copies that are shown
    // later.
    for (Actor* hidden : std::initializer_list<Actor*>{lblEnemyName, imgEnemyNameBox, imgUnseenBase,
                                                       imgPreconditionedBase, imgCompletedBase, imgMsgBox, lblMsgBox,
                                                       lblPlayerEnergy, lblEnemyEnergy, imgEnemyEnergy, imgPlayerEnergy})
        hidden->setVisible(false);
    // The locked box can lie over neighbouring buttons: for battle 11 at (195, 200) it stands at
    // (114, 335), close under the upper row. If it took touches, it could catch the pointer meant
    // for a button.
    for (Actor* above : std::initializer_list<Actor*>{imgMsgBox, lblMsgBox, lblEnemyName, lblEnemyEnergy})
        above->setTouchable(Touchable::disabled);

    // The lists are only ever appended to, and index() maps battle i to place i - 1. A second
    // setup would add another twenty entries and leave two sets of marks on the stage.
    assert(unseen.empty() && preconditioned.empty() && completed.empty());
    platform::scene::Stage& stage = *getDefaultStage();
    // Copies a base mark, puts it on the stage hidden and returns a plain pointer. The stage owns
    // the copy, so the pointer is good only while the actor stays there. The cast has to come
    // before the move, which empties the clone.
    const auto copyOf = [&](const SuperImage& base, float x, float y) {
        std::unique_ptr<zoltra::widgets::SuperWidget> clone = base.superClone();
        auto* image = dynamic_cast<SuperImage*>(clone.get());
        if (!image) throw platform::Error(getSceneID(), "a battle mark is not an image");
        std::unique_ptr<Actor> actor = zoltra::widgets::SuperWidget::toActor(std::move(clone));
        image->setPosition(x, y);
        image->setVisible(false);
        // The mark lies over its button, so clicks and hovering must pass through it.
        image->setTouchable(Touchable::disabled);
        stage.addActor(std::move(actor));
        return image;
    };
    for (int battle = 1; battle <= ColosseumPicker::BATTLES; ++battle) {
        const float x = ColosseumPicker::buttonX(battle), y = ColosseumPicker::buttonY(battle);
        auto& button = w<SuperImageButton>(fmt::format(fmt::runtime(BUTTON_PATTERN), battle));
        button.setPosition(x, y);
        buttons.push_back(&button);
        unseen.push_back(copyOf(*imgUnseenBase, x, y));
        // The offsets place the mark within the button: for battle 1 at (195, 400) the locked mark
        // stands at (228, 405) and the won mark at (231, 405).
        preconditioned.push_back(copyOf(*imgPreconditionedBase, x + 33, y + 5));
        completed.push_back(copyOf(*imgCompletedBase, x + 36, y + 5));
        auto& picture = w<SuperImage>(fmt::format(fmt::runtime(BIG_PATTERN), battle));
        picture.setVisible(false);
        picture.setTouchable(Touchable::disabled);
        picture.setScale(PREVIEW_SCALE);
        big.push_back(&picture);
        // The battle number is captured by value, so each button keeps its own after the loop has
        // moved on.
        ui::UIClickListener::replaceListeners(button, [this, battle] { clickBattle(battle); });
        ui::UIListener::removeListeners(button);
        button.addListener(std::make_unique<BattleHoverListener>(
            [this, battle] {
                // The mark is read when the pointer arrives, not at setup, so the answer follows
                // the latest update. An unseen battle shows no box, because its locked mark is
                // never set.
                if (preconditioned[index(battle)]->isVisible()) showLockedMessage(*buttons[index(battle)]);
            },
            [this] { hideLockedMessage(); }));
    }
}

void SceneColosseum::onRun() {
    zoltra::app::GameHub& hub = getGameHub();
    hub.getMusicPlayer().stop();
    hub.getSoundPlayer().stopAll();
    hub.getMusicPlayer().play(music(zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)));
    // The marks are worked out again with each run, so a battle won since the last one opens the
    // next.
    updateAvailable();
}

User* SceneColosseum::activeUser() const {
    auto* users = getGameHub().getUsers();
    return users ? User::of(users->getActiveUser()) : nullptr;
}

// Fills a message's number places with the values. A pattern that does not fit them is logged and
// shown unfilled, so a faulty text does not stop the scene.
std::string SceneColosseum::format(std::string_view key, std::initializer_list<int> values) const {
    const std::string pattern = game().getMessages().get(key);
    std::vector<platform::FormatArg> args;
    for (int value : values) args.emplace_back(static_cast<std::int64_t>(value));
    try {
        return platform::CheckedFormat::format(pattern, args);
    } catch (const platform::Error& e) {
        log_.error("message {}: {}", key, e.what());
        return pattern;
    }
}

void SceneColosseum::updateAvailable() {
    // Without an active profile a default one stands in, so the marks and the energy still have
    // something to be read from. Being static, it outlives the reference taken to it.
    static const User nobody;
    const User* found = activeUser();
    const User& user = found ? *found : nobody;
    lblPlayerEnergy->setText(format(PLAYER_ENERGY_KEY, {ColosseumPicker::playerEnergy(user)}));
    imgPlayerEnergy->setVisible(true);
    lblPlayerEnergy->setVisible(true);
    for (int battle = 1; battle <= ColosseumPicker::BATTLES; ++battle) {
        const ColosseumPicker::Marks marks = ColosseumPicker::marks(user, battle);
        const std::size_t i = index(battle);
        unseen[i]->setVisible(marks.unseen);
        preconditioned[i]->setVisible(marks.preconditioned);
        completed[i]->setVisible(marks.completed);
        buttons[i]->setVisible(true);
        buttons[i]->setTouchable(Touchable::enabled);
        // Raising the marks on every update keeps them over the buttons, with the won mark
        // topmost.
        unseen[i]->toFront();
        preconditioned[i]->toFront();
        completed[i]->toFront();
    }
    for (Actor* hidden :
         std::initializer_list<Actor*>{btnFight, lblEnemyName, imgEnemyNameBox, imgEnemyEnergy, lblEnemyEnergy})
        hidden->setVisible(false);
    for (SuperImage* picture : big) picture->setVisible(false);
    hideLockedMessage();
}

ColosseumPicker::Marks SceneColosseum::shownMarks(int battle) const {
    const std::size_t i = index(battle);
    return ColosseumPicker::Marks{unseen.at(i)->isVisible(), preconditioned.at(i)->isVisible(),
                                  completed.at(i)->isVisible()};
}

bool SceneColosseum::clickBattle(int battle) {
    // For battle 0 the index wraps to the largest size_t, and at() throws before the unchecked
    // access to the buttons below.
    const std::size_t i = index(battle);
    if (unseen.at(i)->isVisible() || preconditioned.at(i)->isVisible()) return false;
    selectEnemy(battle);
    SuperImageButton& button = *buttons[i];
    const Actions a = getDefaultStage()->actions();
    // The two moves are relative and cancel out, so the button ends where it stood even when quick
    // clicks overlap. The nudge is added after the pick, which has by then read the button's
    // corner for the flight.
    button.addAction(a.sequence(a.moveBy(5, -5, 0.07f), a.moveBy(-5, 5, 0.04f)));
    return true;
}

void SceneColosseum::showLockedMessage(const Actor& actor) {
    // For battle 1 at (195, 400) the box stands at (114, 535) and its text at (142, 572).
    imgMsgBox->setPosition(actor.getX() + MSG_DX, actor.getY() + MSG_DY);
    lblMsgBox->setPosition(imgMsgBox->getX() + MSG_TEXT_DX, imgMsgBox->getY() + MSG_TEXT_DY);
    // The box is raised before its text, or it would cover the words.
    imgMsgBox->toFront();
    lblMsgBox->toFront();
    imgMsgBox->setVisible(true);
    lblMsgBox->setVisible(true);
}

void SceneColosseum::hideLockedMessage() {
    imgMsgBox->setVisible(false);
    lblMsgBox->setVisible(false);
}

// Stores the pick and starts the picture's flight; reveal() finishes the job when the picture
// lands. The battle must be from 1 to 20, since the lists are read here without a range check.
void SceneColosseum::selectEnemy(int battle) {
    battleEntry = &ColosseumPicker::battleOf(battle);
    lblEnemyName->setText(game().getMessages().get(battleEntry->getName()));
    lblEnemyEnergy->setText(format(
        ENEMY_KEY, {battleEntry->getMaxEnergy(), static_cast<int>(battleEntry->getMinions().count())}));
    // The details of an earlier pick go away for the flight, and with them the fight button, until
    // reveal() shows them again.
    for (Actor* hidden :
         std::initializer_list<Actor*>{lblEnemyName, imgEnemyNameBox, lblEnemyEnergy, imgEnemyEnergy, btnFight})
        hidden->setVisible(false);
    for (SuperImage* picture : big) {
        // A flight still under way from an earlier pick is cut off here, or its last step would
        // reveal the details before the new picture has landed.
        picture->clearActions();
        picture->setVisible(false);
    }
    SuperImage& picture = *big[index(battle)];
    // With the origin in the corner, scaling leaves the lower-left corner where the moves put it.
    picture.setOrigin(0, 0);
    picture.setPosition(PREVIEW_X, PREVIEW_Y);
    picture.setVisible(true);
    picture.toFront();
    // The picture has just been raised to the front, so the names and energies must be raised
    // after it to stay readable.
    for (Actor* above : std::initializer_list<Actor*>{imgEnemyNameBox, lblEnemyName, imgEnemyEnergy, lblEnemyEnergy})
        above->toFront();

    picture.setScale(START_SCALE);
    platform::gfx::Color colour = picture.getColor();
    colour.a = 0;
    picture.setColor(colour);
    const Actor& button = *buttons[index(battle)];
    const Actions a = getDefaultStage()->actions();
    // The first move has no duration and sets the picture on the button. The move and the scaling
    // then take 0.3 s, while the fade waits 0.05 s and runs 0.3 s. The parallel step ends with its
    // slowest part, so the details appear after about 0.35 s.
    picture.addAction(a.sequence(
        a.moveTo(button.getX(), button.getY()),
        a.parallel(a.moveTo(PREVIEW_X, PREVIEW_Y, FLIGHT_SECONDS),
                   a.sequence(a.delay(FADE_WAIT), a.alpha(1, FLIGHT_SECONDS)),
                   a.scaleTo(PREVIEW_SCALE, PREVIEW_SCALE, FLIGHT_SECONDS)),
        a.run([this] { reveal(PREVIEW_X, PREVIEW_Y); })));
}

void SceneColosseum::reveal(float x, float y) {
    // The offset shifts the particles from the picture's corner into the picture: (1090, 701)
    // gives (1240, 831).
    partEnemyPreview->setPosition(x + 150, y + 130);
    partEnemyPreview->toFront();
    partEnemyPreview->setVisible(true);
    partEnemyPreview->reset();
    partEnemyPreview->start();
    for (Actor* shown :
         std::initializer_list<Actor*>{btnFight, lblEnemyName, imgEnemyNameBox, imgEnemyEnergy, lblEnemyEnergy})
        shown->setVisible(true);
    playSound(game().soundID(REVEAL_SOUND));
}

// Gives an empty handle when no colosseum battle is chosen, or when the scene graph is of another
// kind and the cast yields null.
platform::FileHandle SceneColosseum::getCurrentLevelFile() const {
    const int battle = ColosseumPicker::numberOf(*battleEntry);
    const auto* graph = dynamic_cast<const GameSceneGraph*>(&getGameHub().getScenes().getGraph());
    if (battle == 0 || graph == nullptr) return platform::FileHandle();
    return graph->getCurrentLevelFile(battle, ColosseumPicker::SUBLEVEL);
}

bool SceneColosseum::fight() {
    const int battle = ColosseumPicker::numberOf(*battleEntry);
    // Before the first pick the entry is the table's none, whose number is 0, so nothing opens.
    if (battle == 0) return false;
    const platform::FileHandle file = getCurrentLevelFile();
    // The file is checked before the sound and the change of scene, so a missing level leaves the
    // player here with the pick intact.
    if (!file.exists()) {
        log_.info("no level file {} for colosseum battle {}", file.path().string(), battle);
        return false;
    }
    playSound(game().soundID(FIGHT_SOUND));
    getGameHub().getScenes().getGraph().gotoScene(ColosseumPicker::boardLevel(battle));
    return true;
}

void SceneColosseum::gotoMetaSelection() { getGameHub().getScenes().getGraph().next(-1); }

} // namespace tessaria6::scenes
