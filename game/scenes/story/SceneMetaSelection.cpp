/*
 * Wires the two mode buttons, their hover effects and the back button in setup, and brings the
 * page up to date in update each time the scene runs. Setup has to come first, because it fetches
 * the widget pointers that update uses without checking. Each mode button carries two listeners
 * sharing one particle effect: the click listener shows it through hover, and LeaveListener hides
 * it again. The clicks end in the scene graph, which does the actual switching.
 */
#include "game/scenes/story/SceneMetaSelection.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/scenes/ui/UIClickListener.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/app/Input.h"
#include "platform/app/Keys.h"
#include "platform/scene/Actions.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Interpolation.h"

namespace tessaria6::scenes {

using platform::scene::Actions;
using platform::scene::Touchable;
using zoltra::widgets::SuperImageButton;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;

namespace {

// The pointer leaving a mode's button hides its hover effect.
class LeaveListener : public ui::UIListener {
public:
    explicit LeaveListener(platform::scene::Actor& effect) : effect_(effect) {}
    void exit(platform::scene::InputEvent& event, float, float, int, platform::scene::Actor* toActor) override {
        const platform::scene::Actor* widget = event.getListenerActor();
        // Moving onto a part of the button still counts as being on it, so the effect stays. With
        // no target actor the pointer has left for good and the effect goes.
        if (toActor && widget && toActor->isDescendantOf(*widget)) return;
        effect_.setVisible(false);
    }

private:
    // Held by reference, so the effect has to outlive the button's listener.
    platform::scene::Actor& effect_;
};

} // namespace

SceneMetaSelection::SceneMetaSelection(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

void SceneMetaSelection::setup() {
    btnRoyal = &w<SuperImageButton>("btnRoyal");
    btnPit = &w<SuperImageButton>("btnPit");
    partHover1 = &w<SuperParticles>("partHover1");
    partHover2 = &w<SuperParticles>("partHover2");
    lblRoyal = &w<SuperLabel>("lblRoyal");
    lblPit = &w<SuperLabel>("lblPit");
    lblRoyalDesc = &w<SuperLabel>("lblRoyalDesc");
    lblPitDesc = &w<SuperLabel>("lblPitDesc");

    // The effects run from here on while hidden, so hover and LeaveListener need only switch
    // visibility. Being untouchable, they cannot take the pointer from the button they are drawn
    // over.
    for (SuperParticles* p : {partHover1, partHover2}) {
        p->setVisible(false);
        p->setTouchable(Touchable::disabled);
        p->reset();
        p->start();
    }
    platform::scene::Actor& back = w("btnBack");
    ui::UIClickListener::removeListeners(back);
    back.addListener(std::make_unique<ui::UIClickListener>([this] { gotoMainMenu(); }));
    // Both removals come before both additions: a later removal would take off a listener just
    // added, and none at all would let repeated wiring run a click twice. The handlers capture the
    // reference parameters, thus the widgets themselves, which remain valid after this lambda
    // returns.
    const auto wire = [this](SuperImageButton& button, SuperLabel& title, SuperParticles& effect,
                             ui::UIClickListener::Handler onClick) {
        ui::UIClickListener::removeListeners(button);
        ui::UIListener::removeListeners(button);
        button.addListener(std::make_unique<ui::UIClickListener>(
            std::move(onClick), [this, &button, &title, &effect] { hover(button, title, effect); }));
        button.addListener(std::make_unique<LeaveListener>(effect));
    };
    wire(*btnRoyal, *lblRoyal, *partHover1, [this] { gotoRoyal(); });
    wire(*btnPit, *lblPit, *partHover2, [this] { gotoPit(); });
    // Taken from the button's place once, at setup; a button moved later would leave its effect
    // behind.
    partHover1->setPosition(btnRoyal->getX() + 525, btnRoyal->getY() + 40);
    partHover2->setPosition(btnPit->getX() + 525, btnPit->getY() + 40);

    for (SuperLabel* l : {lblRoyal, lblPit}) {
        l->setTouchable(Touchable::disabled);
        l->toFront();
        l->setVisible(true);
    }
    // Untouchable like the titles, so that text lying over a button does not swallow its clicks.
    for (SuperLabel* l : {lblRoyalDesc, lblPitDesc}) {
        l->setTouchable(Touchable::disabled);
        l->setWrap(true);
        l->toFront();
        l->setVisible(true);
    }
    auto& group = w<zoltra::widgets::SuperGroup>("groupPitVictories");
    lblPitVictories = group.findActor<SuperLabel>("lblPitVictories");
    if (auto* caption = group.findActor<SuperLabel>("lblPitCaption")) caption->setColor(platform::gfx::Color::BLACK);
    // The caption may be absent, but the count may not: update writes to it unconditionally, so a
    // scene lacking it fails here by name.
    if (!lblPitVictories) throw platform::Error(getSceneID(), "the scene needs its widget 'lblPitVictories'");
    group.setTouchable(Touchable::disabled);
    group.setVisible(true);
}

void SceneMetaSelection::onRun() {
    getGameHub().getMusicPlayer().play(music(zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)));
    update();
}

// Empty until setup has found the label.
std::string SceneMetaSelection::getPitVictoriesText() const { return lblPitVictories ? lblPitVictories->getTextAsString() : ""; }

void SceneMetaSelection::update() {
    zoltra::app::GameHub& hub = getGameHub();
    // Stays null without a user list or an active user; the count then shows 0 and nothing is
    // saved. A non-null user implies that the list exists, which the save below relies on.
    User* user = hub.getUsers() ? User::of(hub.getUsers()->getActiveUser()) : nullptr;
    lblPitVictories->setText(std::to_string(user ? user->getCompletedPitBattles() : 0));
    if (user) {
        user->setSavedWhere(std::string(SceneNames::MODE_SELECTION));
        hub.getUsers()->saveAll();
    }
    const Actions a = getDefaultStage()->actions();
    const std::pair<SuperLabel*, float> descriptions[] = {{lblRoyalDesc, ROYAL_DESC_Y}, {lblPitDesc, PIT_DESC_Y}};
    for (const auto& [label, y] : descriptions) {
        // The slide is relative, so both the old action and the old position must go first. From x
        // 155 it ends at 245; without the reset a second visit would end at 335.
        label->clearActions();
        label->setPosition(DESC_X, y);
        label->addAction(a.moveBy(DESC_SLIDE, 0, DESC_SECONDS, platform::scene::Interpolation::smooth2));
    }
}

void SceneMetaSelection::hover(SuperImageButton& button, SuperLabel& title, SuperParticles& effect) {
    // A jiggle still running is left to finish, since relative moves would stack and lift the
    // button beyond 7.
    if (button.hasActions()) return;
    effect.setVisible(true);
    const Actions a = getDefaultStage()->actions();
    // Up 7 in 0.07 s and down 7 in 0.04 s, so both actors are back in place after 0.11 s. The
    // list's type is spelled out because the two pointers differ in type.
    for (platform::scene::Actor* jiggled : std::initializer_list<platform::scene::Actor*>{&button, &title})
        jiggled->addAction(a.sequence(a.moveBy(0, 7, 0.07f), a.moveBy(0, -7, 0.04f)));
}

bool SceneMetaSelection::launcherKeysHeld() const {
    const platform::app::Input* input = getGameHub().getInput();
    return getGameHub().allowsCheats && input && input->isKeyPressed(platform::app::Key::ShiftLeft) &&
           input->isKeyPressed(platform::app::Key::D);
}

void SceneMetaSelection::gotoRoyal() {
    playSound(game().soundID(CHOICE_SOUND));
    zoltra::app::newscenes::ISceneGraph& graph = getGameHub().getScenes().getGraph();
    // The keys are read at the moment of the click, not when the page opens.
    graph.gotoScene(launcherKeysHeld() ? SceneNames::STORY_LAUNCHER : SceneNames::WORLD_MAP);
}

void SceneMetaSelection::gotoPit() {
    playSound(game().soundID(CHOICE_SOUND));
    getGameHub().getScenes().getGraph().gotoScene(SceneNames::PIT_PREFIX);
}

// Names no scene, unlike the two modes: the scene graph decides where -1 leads.
void SceneMetaSelection::gotoMainMenu() { getGameHub().getScenes().getGraph().next(-1); }

} // namespace tessaria6::scenes
