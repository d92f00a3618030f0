/*
 * Fills a list with the story numbers and starts the chosen one by writing it into the shared
 * story arguments before changing scene. setup() builds the list and attaches the buttons, so it
 * must come before runCIDI(), which reads the selection from that list. The negative level and
 * sublevel sent along make the story player come back here afterwards, and the recompile flag
 * makes it read the script again.
 */
#include "game/scenes/story/SceneCidiTest.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "game/GameServices.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/scenes/ui/UIClickListener.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Skin.h"

#include <string>
#include <vector>

namespace tessaria6::scenes {

SceneCidiTest::SceneCidiTest(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

SceneCidiTest::~SceneCidiTest() = default;

void SceneCidiTest::setup() {
    platform::scene::Stage& stage = *getDefaultStage();
    auto& title = w<zoltra::widgets::SuperLabel>("lblLauncherTitle");
    platform::ui::ScrollPaneStyle paneStyle;
    auto& pane = stage.addActor(std::make_unique<platform::ui::ScrollPane>(paneStyle));
    // Inside the stage's panel, clear of its gilded frame.
    pane.setBounds(150, 276, 660, 352);
    pane.setFlickScroll(false);

    platform::ui::ListStyle style;
    style.font = title.getFont();
    style.fontColorSelected = platform::gfx::Color::WHITE;
    style.fontColorUnselected = platform::gfx::Color::WHITE;
    style.selection = &getGameHub().getDefaultSkin()->getDrawable(SELECTION_DRAWABLE);
    auto& list = pane.setActor(std::make_unique<platform::ui::List>(style));
    // The rows run from 1 upwards without a gap, so a row's index is its story number less one.
    // runCIDI() depends on that.
    std::vector<std::string> items;
    for (int i = 1; i <= SceneNames::STORIES; ++i) items.push_back(std::to_string(i));
    list.setItems(std::move(items));
    list.setSize(500, 500);
    // The pane owns the list; this pointer only lets runCIDI() and getList() reach it.
    cidiList = &list;
    pane.setVisible(true);

    ui::UIClickListener::replaceListeners(w("btnRun"), [this] { runCIDI(); });
    ui::UIClickListener::replaceListeners(w("btnBack"), [this] { leave(); });
    for (std::string_view shown : {"imgLauncherBg", "imgLauncherPanel", "lblLauncherTitle", "btnRun", "btnBack"})
        w(shown).setVisible(true);
}

void SceneCidiTest::onRun() { getGameHub().getMusicPlayer().stop(); }

void SceneCidiTest::runCIDI() {
    SceneArguments::Story& story = game().getSceneArguments().story;
    story.ID = cidiList->getSelectedIndex() + 1;
    // SceneCidiVN::destinationAfter() takes a level of 0 or less to mean the launcher instead of a
    // board.
    story.AT_END_GOTO_LEVEL = -1;
    story.AT_END_GOTO_SUBLEVEL = -1;
    story.do_recompile = true;
    getGameHub().getScenes().getGraph().gotoScene(SceneNames::story(story.ID));
}

void SceneCidiTest::leave() { getGameHub().getScenes().getGraph().gotoScene(SceneNames::WORLD_MAP); }

} // namespace tessaria6::scenes
