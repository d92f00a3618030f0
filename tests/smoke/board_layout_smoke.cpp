// The board screen's layout as a player meets it, under Xvfb through the test driver: on one board
// of each chapter, with every hero power owned (so each chapter shows as many gauges as it
// allows), the dealt chain, the strip of coming chains, the column of shaped pieces, the goal
// panel, the control panel, the enemies' portraits, the power gauges and the caption of the group
// size stand clear of each other, and the chain, the strip and the caption stand on the screen;
// the column of shaped pieces stays between the goal panel and the control panel with straight
// pieces queued; an enemy's speech bubble covers no cell of the board; the group size's caption
// is as large as the goals' counts; the flood counters' figure stays inside its frame at three
// digits. Screenshots go to
// <build dir>/screenshots/layout-<level>.png, layout-straight-pieces.png and layout-speech-<level>.png.

#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/battle/FPUSystem.h"
#include "game/scenes/board/BattleStartUp.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "series/views/MorphologyHighlight.h"
#include "platform/core/Files.h"
#include "series/boards/PlayChainGeneratorPreAllocated.h"
#include "series/boards/PlayChainMorphology.h"
#include "series/views/HexagonView.h"
#include "series/views/PlayChainViewMorphology.h"
#include "series/views/PlayChainViewStandardPreview.h"
#include "series/views/TargetView.h"
#include "series/views/ViewNames.h"
#include "platform/ui/Label.h"

#include "SmokeGame.h"
#include "SmokeLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace tessaria6;
using smoke::FRAME;
using smoke::layout::Box;
using smoke::layout::Item;
using tessaria::boards::Hexagon;
using T = scenes::ui::BoardUI::ComponentType;

namespace {

constexpr Box SCREEN{0, 0, 1920, 1200};
constexpr std::string_view POWERS[] = {"Zap", "Blade", "Prescience", "TimeWarp", "Mystic"};

struct Game : smoke::MenuRun {
    Game() : MenuRun("board-layout") {
        // Every power owned: a chapter that allows them shows them all.
        User& player = this->player("Surveyor");
        for (const scenes::FPUSystem::FPU power : scenes::FPUSystem::FPU::values()) player.setFPUAvailable(power);
    }

    // The level file shipped as `name` (chapter-sublevel), entered as the map enters it, once its
    // chain is dealt, its gauges are up and its portraits have taken their places.
    scenes::SceneBoard& enter(const std::string& name) {
        const auto dash = name.find('-');
        const int chapter = std::stoi(name.substr(0, dash)), sublevel = std::stoi(name.substr(dash + 1));
        scenes::SceneBoard& scene = play(smoke::LEVELS / (name + ".json"), chapter, sublevel);
        scenes::BoardHub* hub = scene.getBoardHub();
        if (hub == nullptr) throw std::runtime_error(name + ": " + scene.getProblem());
        driver->stepUntil([&] { return hub->hasStarted() && hub->isWaitingForClick(); }, 1200, FRAME, smoke::LOADING_PATIENCE);
        // A guardian's entrance and the column's moves into place end within a few seconds; the
        // level's tip is read and put away, page by page.
        driver->step(300, FRAME);
        auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(T::MULTI_BOX);
        for (int page = 0; page < 6 && tips.getGroup().isVisible(); ++page) {
            click(tips.getOk());
            driver->step(30, FRAME);
        }
        return scene;
    }
};

// The actor of that name on any of the scene's stages, or null.
platform::scene::Actor* onScreen(const scenes::SceneBoard& scene, std::string_view name) {
    const auto& stages = scene.getStages();
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (auto* actor = stages.at(i).getRoot().findActor(name)) return actor;
    return nullptr;
}

Box shownAs(const scenes::SceneBoard& scene, std::string_view name) {
    const platform::scene::Actor* actor = onScreen(scene, name);
    return actor != nullptr ? smoke::layout::shownBox(*actor) : Box{};
}

// What the board screen keeps apart, as it stands now.
std::vector<Item> boardItems(scenes::SceneBoard& scene) {
    scenes::BoardHub& hub = *scene.getBoardHub();
    std::vector<Item> items;
    if (hub.getPieceView() != nullptr) {
        items.push_back({"the column of pieces", smoke::layout::shownBox(*hub.getPieceView())});
    } else {
        items.push_back({"the chain", smoke::layout::shownBox(hub.chainView())});
        if (auto* preview = dynamic_cast<tessaria::views::PlayChainViewStandardPreview*>(&hub.chainView()))
            items.push_back({"the strip of coming chains", smoke::layout::shownBox(preview->getViewFeed())});
    }
    items.push_back({"the goal panel", shownAs(scene, scenes::ui::hud::IMG_GOAL_REFERENCE_BAR)});
    for (const platform::scene::Actor* goal : hub.targetView().getChildren())
        items.push_back({"a goal", smoke::layout::shownBox(*goal)});
    if (auto* caption = onScreen(scene, scenes::ui::hud::LBL_GROUP_SIZE); caption != nullptr && caption->isVisible())
        items.push_back({"the group size", smoke::layout::textBox(static_cast<platform::ui::Label&>(*caption))});
    items.push_back({"the control panel", shownAs(scene, scenes::ui::hud::IMG_CONTROL_PANEL)});
    for (const std::string_view power : POWERS)
        items.push_back({"the gauge " + std::string(power), shownAs(scene, std::string(scenes::ui::hud::GROUP_FPU) + std::string(power))});
    scenes::ui::BoardUI& ui = *scene.getInterface();
    if (ui.has(T::ENEMY_FLOATER)) {
        auto& portraits = ui.get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
        for (int view = 0; view < portraits.getVisualCount(); ++view) {
            const auto& v = portraits.getVisual(view);
            if (!v.imgAvatar->isVisible()) continue;
            items.push_back({"portrait " + std::to_string(view),
                             smoke::layout::stageBox(*v.imgAvatar).unite(smoke::layout::stageBox(*v.imgEnergyBar))});
        }
    }
    return items;
}

// The items that must show whole on the screen.
void expectOnScreen(const std::vector<Item>& items) {
    for (const Item& item : items) {
        if (item.box.empty() || item.what.rfind("the chain", 0) != 0 && item.what.rfind("the strip", 0) != 0 &&
                                    item.what.rfind("the column", 0) != 0)
            continue;
        EXPECT_TRUE(SCREEN.contains(item.box)) << item.what << " " << item.box << " runs off the screen";
    }
}

// No two meet, but the goals and the group size stand in the goal panel's frame.
void expectApart(const std::vector<Item>& items) {
    std::vector<Item> apart;
    Box frame;
    for (const Item& item : items) {
        if (item.what == "the goal panel") frame = item.box;
        if (item.what != "the goal panel") apart.push_back(item);
    }
    for (const std::string& met : smoke::layout::meetings(apart)) ADD_FAILURE() << met;
    for (const Item& item : items)
        if (item.what == "a goal" || item.what == "the group size")
            EXPECT_TRUE(frame.contains(item.box)) << item.what << " " << item.box << " out of the goal panel " << frame;
    // And the frame stays clear of what stands outside it.
    for (const Item& item : apart)
        if (item.what != "a goal" && item.what != "the group size")
            for (const std::string& met : smoke::layout::meetings({{"the goal panel", frame}, item})) ADD_FAILURE() << met;
}

// How tall a label's capitals and figures stand on the screen.
float capitalHeight(platform::ui::Label& label) {
    return label.getFont()->getCapHeight() * label.getFontScaleY() * label.getScaleY();
}

// The caption says the level's group size, in letters as tall as the goals' counts.
void expectGroupSize(const scenes::SceneBoard& scene) {
    auto* caption = dynamic_cast<platform::ui::Label*>(onScreen(scene, scenes::ui::hud::LBL_GROUP_SIZE));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    const int length = scene.getBoardHub()->board().getCombination().length;
    EXPECT_EQ(std::string(caption->getText()), "Groups\nof " + std::to_string(length));
    // Its lines wrap, and a puzzle's line stands, by the width it is given, not by its words'.
    EXPECT_FLOAT_EQ(caption->getWidth(), scenes::SceneBoard::GROUP_SIZE_WIDTH);
    // "Groups" over "of 3": no word broken, none run together.
    EXPECT_EQ(smoke::layout::wordsPerLine(*caption), (std::vector<int>{1, 2}))
        << "the group size's lines in a caption " << caption->getWidth() << " wide";
    // Held against the goals' counts, and against the font they are drawn in on a board with none.
    auto* countFont = dynamic_cast<platform::ui::Label*>(onScreen(scene, tessaria::views::names::GOAL_LABEL_VALUE));
    ASSERT_NE(countFont, nullptr);
    EXPECT_GE(capitalHeight(*caption), capitalHeight(*countFont) - 0.5f) << "the group size's letters";
    for (const platform::scene::Actor* goal : scene.getBoardHub()->targetView().getChildren()) {
        const auto* group = dynamic_cast<const platform::scene::Group*>(goal);
        for (platform::scene::Actor* part : group != nullptr ? group->getChildren() : std::vector<platform::scene::Actor*>{}) {
            auto* count = dynamic_cast<platform::ui::Label*>(part);
            if (count == nullptr || !count->isVisible()) continue;
            EXPECT_GE(capitalHeight(*caption), capitalHeight(*count) - 0.5f)
                << "the group size's letters are smaller than the count '" << count->getText() << "'";
        }
    }
}

int count(const std::vector<Item>& items, std::string_view prefix) {
    int n = 0;
    for (const Item& item : items) n += !item.box.empty() && item.what.rfind(prefix, 0) == 0;
    return n;
}

} // namespace

// One board of each chapter, and the boards that crowd the screen most: the strip of coming
// chains beside three gauges (6-1, 7-5), a column of four enemies (2-8, the guardian of 13-10),
// shaped pieces (4-2, 8-7), the enemies' column with its hazards (12-8).
TEST(BoardLayoutSmoke, NothingTheBoardScreenShowsStandsOnAnother) {
    struct Case {
        std::string level;
        int gauges, portraits;
        bool strip;
    };
    const Case cases[] = {
        {"1-1", 5, 0, false},  {"2-8", 5, 4, false},  {"3-1", 5, 0, false},  {"4-2", 4, 0, false},
        {"5-2", 3, 0, false},  {"6-1", 3, 0, true},   {"7-5", 1, 0, true},   {"8-7", 3, 0, false},
        {"9-6", 5, 0, false},  {"10-10", 5, 3, false}, {"11-4", 5, 0, false}, {"12-8", 5, 2, false},
        {"13-8", 3, 0, false}, {"13-10", 3, 4, false},
    };
    Game g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        scenes::SceneBoard& scene = g.enter(c.level);
        const std::vector<Item> items = boardItems(scene);
        g.shot("layout-" + c.level);
        EXPECT_EQ(count(items, "the gauge"), c.gauges);
        EXPECT_EQ(count(items, "portrait"), c.portraits);
        EXPECT_EQ(count(items, "the strip"), c.strip ? 1 : 0);
        expectApart(items);
        expectOnScreen(items);
        expectGroupSize(scene);
    }
}

// The flood counters' figure stands inside its bar's gold rim, clear of the description beside
// it, at two digits and at three: on 10-1 (the flood) and 10-7 (the flood of imps). Screenshots:
// layout-flood-<level>-<figure>.png.
TEST(BoardLayoutSmoke, TheFloodCountersFigureStaysInsideItsFrame) {
    struct Case {
        std::string level;
        T counter;
    };
    const Case cases[] = {{"10-1", T::FLOOD_COUNTER}, {"10-7", T::FLOOD_MINION_COUNTER}};
    using Counter = scenes::ui::ComponentFloodCounterBase;
    Game g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        scenes::SceneBoard& scene = g.enter(c.level);
        ASSERT_TRUE(scene.getInterface()->has(c.counter));
        auto& counter = scene.getInterface()->get<Counter>(c.counter);
        ASSERT_TRUE(counter.getBar().isVisible());
        const Box inner = smoke::layout::stageBox(counter.getBar()).inset(Counter::BAR_RIM, Counter::BAR_RIM);
        for (const int turns : {53, 99, 153, 888}) {
            SCOPED_TRACE(turns);
            counter.refresh(turns);
            g.driver->step(2, FRAME);
            const Box figure = smoke::layout::textBox(counter.getCounter());
            const Box words = smoke::layout::textBox(counter.getDescription());
            EXPECT_EQ(std::string(counter.getCounter().getText()), std::to_string(turns));
            EXPECT_TRUE(inner.contains(figure)) << "the figure " << figure << " reaches the rim of " << inner;
            EXPECT_TRUE(inner.contains(words)) << "the description " << words << " reaches the rim of " << inner;
            EXPECT_FALSE(figure.intersects(words)) << "the figure " << figure << " meets the description " << words;
            if (turns == 53 || turns == 153) g.shot("layout-flood-" + c.level + "-" + std::to_string(turns));
        }
    }
}

// A column of straight pieces is the tallest there is: it still stands between the goal panel
// and the control panel, and the pieces keep their places in it.
TEST(BoardLayoutSmoke, StraightPiecesQueuedKeepTheColumnBetweenThePanels) {
    using tessaria::boards::PlayChainMorphology;
    Game g;
    scenes::SceneBoard& scene = g.enter("4-2");
    scenes::BoardHub& hub = *scene.getBoardHub();
    ASSERT_NE(hub.getPieceView(), nullptr);
    // Every piece dealt ahead made straight, upright: they come up at the next deal.
    const PlayChainMorphology* straight = hub.board().getContext().getFullSet().find(std::vector<int>(3, 0));
    ASSERT_EQ(hub.playChain().getChainSize(), 4);
    ASSERT_NE(straight, nullptr);
    auto* dealer = dynamic_cast<tessaria::boards::PlayChainGeneratorPreAllocated*>(&hub.playChain().getGenerator());
    ASSERT_NE(dealer, nullptr);
    for (int k = 0; k <= dealer->getLastOfQueue(); ++k) dealer->getQueueEntry(k).setMorphology(*straight);
    // The dealt piece laid where it fits.
    const auto free = [](const Hexagon* cell) {
        return Hexagon::isPresent(cell) && cell->isVisible() && !cell->isTaken() && !cell->isOccupiedByTrigger();
    };
    const Hexagon* start = nullptr;
    for (const Hexagon* cell : hub.board().getAllHexagons()) {
        if (!free(cell)) continue;
        PlayChainMorphology::RowCol at{cell->getRow(), cell->getCol()};
        bool fits = true;
        for (int i = 0; fits && i + 1 < hub.playChain().getChainSize(); ++i) {
            PlayChainMorphology::transformRowCol(hub.playChain().getMorphology().getLeftLink(i, i + 1), at);
            const Hexagon* next = hub.board().getHexagon(at.getFirst(), at.getSecond());
            fits = free(next);
        }
        if (fits) {
            start = cell;
            break;
        }
    }
    ASSERT_NE(start, nullptr);
    // The preview finds the cells under the pointer as it is drawn: every frame is drawn here.
    g.driver->setUnseenFramesDrawn(true);
    ASSERT_TRUE(g.clickCell(hub, *start));
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub.isWaitingForClick(); }, 1200, FRAME));
    // Long past the column's deal and the preview's wait after it.
    g.driver->step(120, FRAME);
    const auto& entries = hub.getPieceView()->getEntries();
    ASSERT_GE(entries.size(), 2u);
    const std::vector<int> upright(3, 0);
    const auto links = [](const PlayChainMorphology& shape) {
        return std::vector<int>(shape.getLinks().begin(), shape.getLinks().end());
    };
    EXPECT_EQ(links(hub.playChain().getMorphology()), upright);
    EXPECT_EQ(links(dealer->getQueueEntry(0).getMorphology()), upright);
    // The pointer has not moved since the piece was laid: the next one waits in the column.
    ASSERT_NE(hub.getPreview(), nullptr);
    EXPECT_TRUE(hub.getPreview()->isHeldBack());
    EXPECT_TRUE(hub.getPieceView()->getCurrentPlayChainPlaceholder().isVisible());
    const std::vector<Item> items = boardItems(scene);
    g.shot("layout-straight-pieces");
    expectApart(items);
    expectOnScreen(items);
    // Top to bottom: the dealt piece, then the queue in its order, none over another.
    std::vector<Item> column{{"the dealt piece", smoke::layout::shownBox(hub.getPieceView()->getCurrentPlayChainPlaceholder())}};
    for (std::size_t k = 0; k < entries.size(); ++k)
        column.push_back({"queued piece " + std::to_string(k), smoke::layout::shownBox(*entries[k])});
    expectApart(column);
    for (std::size_t k = 1; k < column.size(); ++k)
        EXPECT_LT(column[k].box.top, column[k - 1].box.bottom) << column[k].what << " under " << column[k - 1].what;

    // Once the pointer moves, the piece leaves the column to hang under it: here over a cell with
    // a token, which it covers.
    const Hexagon* over = nullptr;
    for (const Hexagon* cell : hub.board().getAllHexagons())
        if (Hexagon::isPresent(cell) && cell != start && cell->isVisible() && !cell->isTaken() &&
            (over == nullptr || cell->getTrigger() != tessaria::boards::Trigger::DEFAULT))
            over = cell;
    ASSERT_NE(over, nullptr);
    const auto centre = tessaria::views::HexagonView::of(over)->localToStageCoordinates(
        {tessaria::views::HexagonView::Dimensions::width / 2, tessaria::views::HexagonView::Dimensions::height / 2});
    const auto screen = hub.boardView().getStage()->stageToScreenCoordinates(centre);
    g.driver->moveTo(static_cast<int>(screen.x), static_cast<int>(screen.y));
    g.driver->step(60, FRAME);
    EXPECT_FALSE(hub.getPreview()->isHeldBack());
    EXPECT_FALSE(hub.getPieceView()->getCurrentPlayChainPlaceholder().isVisible()) << "the piece stays in the column";
    g.shot("layout-preview-over-token");
}

// The campaign's battles: the level files that carry an enemy column.
std::vector<std::string> battleLevels() {
    std::vector<std::string> battles;
    for (const auto& entry : std::filesystem::directory_iterator(smoke::LEVELS)) {
        const std::string name = entry.path().stem().string();
        const auto dash = name.find('-');
        if (entry.path().extension() != ".json" || dash == std::string::npos) continue;
        const int chapter = std::stoi(name.substr(0, dash)), sublevel = std::stoi(name.substr(dash + 1));
        if (chapter < 1 || chapter > 13 || sublevel < 1 || sublevel > 10) continue;
        if (platform::FileHandle(entry.path()).readText().find("\"enemies:") != std::string::npos) battles.push_back(name);
    }
    std::sort(battles.begin(), battles.end());
    return battles;
}

// An enemy that speaks leaves the board in sight: on every battle, the widest boards and the
// columns of four beside them included, every speaker's bubble stays off every visible cell and
// off the panels.
TEST(BoardLayoutSmoke, AnEnemysSpeechBubbleCoversNoCell) {
    Game g;
    const std::vector<std::string> battles = battleLevels();
    ASSERT_EQ(battles.size(), 32u);
    for (const std::string& level : battles) {
        SCOPED_TRACE(level);
        scenes::SceneBoard& scene = g.enter(level);
        scenes::BoardHub& hub = *scene.getBoardHub();
        auto& portraits = scene.getInterface()->get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
        int spoken = 0;
        for (int view = 0; view < portraits.getVisualCount(); ++view) {
            const auto& v = portraits.getVisual(view);
            if (!v.imgAvatar->isVisible()) continue;
            hub.getBattleStartUp().talk(view, "Scales everywhere, ha!");
            g.driver->step(2, FRAME);
            ++spoken;
            const Box bubble = smoke::layout::stageBox(*v.imgMsgBox);
            for (const Hexagon* cell : hub.board().getAllHexagons()) {
                if (!Hexagon::isPresent(cell) || !cell->isVisible()) continue;
                const Box at = smoke::layout::stageBox(*tessaria::views::HexagonView::of(cell));
                EXPECT_FALSE(bubble.intersects(at)) << "portrait " << view << "'s bubble " << bubble << " covers the cell ("
                                                    << cell->getRow() << ", " << cell->getCol() << ") " << at;
            }
            std::vector<Item> items = boardItems(scene);
            items.push_back({"portrait " + std::to_string(view) + "'s bubble", bubble});
            for (const std::string& met : smoke::layout::meetings(items))
                if (met.find("bubble") != std::string::npos) ADD_FAILURE() << met;
            // The column beside hazards, the column of four and the widest boards.
            if (level == "12-8" || level == "2-8" || level == "12-9" || level == "6-7")
                g.shot("layout-speech-" + level + "-" + std::to_string(view));
            portraits.clearTalk();
        }
        EXPECT_GE(spoken, 1);
    }
}
