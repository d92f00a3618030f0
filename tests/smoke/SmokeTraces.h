#pragma once
// The campaign's stored solutions played in the real game: a shipped level entered as the scene
// graph enters it with the game's source seeded as the solution was, its tips read, its clicks
// made where the window shows the cells (a locked door before the first scale of its turn), up to
// the win and the victory window; and the profile file read back.

#include "framework/widgets/SuperLabel.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/levels/LevelTrace.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/BoardLevelHost.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"

#include "SmokeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace smoke {

struct TracedGame : MenuRun {
    using ComponentType = tessaria6::scenes::ui::BoardUI::ComponentType;
    using Hexagon = tessaria::boards::Hexagon;
    using Trigger = tessaria::boards::Trigger;

    explicit TracedGame(const std::string& run) : MenuRun(run) {}

    static tessaria6::levels::LevelTrace traceOf(const std::string& level) {
        return tessaria6::levels::LevelTrace::read(
            platform::FileHandle(FIXTURES / "solutions" / "campaign" / (level + "-trace.json")));
    }

    // The shipped level entered as the scene graph enters it, the game's source seeded.
    tessaria6::scenes::SceneBoard* enter(int chapter, int sublevel, std::int64_t seed) {
        game.getRandom().game.setSeed(static_cast<std::uint64_t>(seed));
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel) + ".json";
        return enterLevel(game, *driver, LEVELS / name, chapter, sublevel, LOADING_PATIENCE);
    }

    // Once the level has started, its tips are read.
    void readTips(tessaria6::scenes::SceneBoard& scene) {
        tessaria6::scenes::BoardHub& hub = *scene.getBoardHub();
        ASSERT_TRUE(driver->stepUntil([&] { return hub.hasStarted(); }, 900, FRAME));
        driver->step(30, FRAME);
        dismissTips(scene);
    }

    // A tip standing over the board (some come with a token taken) is read: its OK clicked page
    // by page.
    void dismissTips(tessaria6::scenes::SceneBoard& scene) {
        auto& tips = scene.getInterface()->get<tessaria6::scenes::ui::ComponentMultiBox>(ComponentType::MULTI_BOX);
        for (int page = 0; page < 8 && tips.getGroup().isVisible(); ++page) {
            if (tips.getOk().isVisible()) click(tips.getOk(), 20);
            else driver->step(20, FRAME);
        }
        ASSERT_FALSE(tips.getGroup().isVisible()) << "a tip stays over the board";
    }

    // Looked at on every frame while a trace plays: once it returns true, `seen` runs (it may step
    // and take a screenshot) and the play goes on.
    std::function<bool()> watch;
    std::function<void()> seen;

    // Steps until the board waits for a click.
    bool waitForClick(tessaria6::scenes::BoardHub& hub) {
        for (;;) {
            bool hit = false;
            const bool waiting = driver->stepUntil(
                [&] {
                    hit = watch && watch();
                    return hit || hub.isWaitingForClick();
                },
                1200, FRAME);
            if (!hit) return waiting;
            watch = nullptr;
            if (seen) seen();
        }
    }

    // The trace clicked, each cell once the board waits for it, a door before the first scale of
    // its turn; returns with the level won.
    void play(tessaria6::scenes::SceneBoard& scene, const tessaria6::levels::LevelTrace& trace) {
        tessaria6::scenes::BoardHub& hub = *scene.getBoardHub();
        readTips(scene);
        if (testing::Test::HasFatalFailure()) return;
        std::size_t door = 0;
        for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
            if (!waitForClick(hub)) {
                hub.locks().debug(); // which locks, by id and count, on the standard output
                // What stands in the way, for the one who reads the failure.
                driver->screenshot(platform::FileHandle(SHOTS / ("stuck-" + std::to_string(hub.getPlace().chapter) + "-" +
                                                                 std::to_string(hub.getPlace().sublevel) + ".png")),
                                   FRAME);
                FAIL() << "the board never waited for click " << i / 2 << (hub.isWon() ? " (won before it)" : "")
                       << (hub.isLost() ? " (lost before it)" : "") << "; the controller at block "
                       << static_cast<int>(hub.mainVM().getCurrentBlock()) << (hub.mainVM().isPaused() ? ", paused" : "")
                       << (hub.locks().isEmpty() ? "" : ", locks held")
                       << (hub.boardView().getTouchable() == platform::scene::Touchable::disabled ? ", board untouchable" : "")
                       << (hub.boardView().hasActions() ? ", board moving" : "");
            }
            dismissTips(scene);
            // The turn's doors, before its first scale: the board has taken the last click by now.
            while (door + 2 < trace.doorClicks.size() && trace.doorClicks[door] == hub.getPlays() &&
                   hub.playChain().inFirstPlay()) {
                Hexagon* cell = hub.board().getHexagon(trace.doorClicks[door + 1], trace.doorClicks[door + 2]);
                ASSERT_TRUE(Hexagon::isPresent(cell));
                ASSERT_EQ(cell->getTrigger(), Trigger::LOCKED_DOOR);
                clickCell(*cell);
                ASSERT_TRUE(driver->stepUntil([&] { return cell->getTrigger() != Trigger::LOCKED_DOOR; }, 600, FRAME))
                    << "the door at " << cell->getRow() << ", " << cell->getCol() << " stays locked, with "
                    << hub.getLevelHost().getAvailableKeys() << " keys to spend, at turn " << hub.getPlays();
                door += 3;
                ASSERT_TRUE(waitForClick(hub)) << "door " << door;
            }
            Hexagon* cell = hub.board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
            ASSERT_TRUE(Hexagon::isPresent(cell)) << "click " << i / 2;
            clickCell(*cell);
            ASSERT_FALSE(hub.isLost()) << "lost after click " << i / 2;
        }
        EXPECT_EQ(door, trace.doorClicks.size()) << "doors left unclicked";
        ASSERT_TRUE(driver->stepUntil(
            [&] { return scene.getOutcome() == tessaria6::scenes::SceneBoard::Outcome::WON; }, 1200, FRAME));
    }

    // The victory window, once it has come in and takes clicks.
    tessaria6::scenes::ui::ComponentVictoryWindow& victoryWindow(tessaria6::scenes::SceneBoard& scene) {
        auto& window = scene.getInterface()->get<tessaria6::scenes::ui::ComponentVictoryWindow>(ComponentType::VICTORY);
        EXPECT_TRUE(driver->stepUntil([&] { return window.isVisible(); }, 600, FRAME));
        driver->step(120, FRAME);
        return window;
    }

    // The digits a label shows; -1 for none.
    static int shownNumber(const zoltra::widgets::SuperLabel& label) {
        std::string digits(label.getText());
        digits.erase(std::remove_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }),
                     digits.end());
        return digits.empty() ? -1 : std::stoi(digits);
    }

    // A casket picked in the window: what it paid, by the window's coin figure.
    int pickCasket(tessaria6::scenes::ui::ComponentVictoryWindow& window) {
        const int before = shownNumber(window.getCoins());
        click(window.getSlot(0), 60);
        EXPECT_TRUE(window.isSlotPicked());
        return shownNumber(window.getCoins()) - before;
    }

    tessaria6::User& active() { return *tessaria6::User::of(game.getHub().getUsers()->getActiveUser()); }

    static bool boardHolds(tessaria6::scenes::BoardHub& hub, Trigger token) {
        const auto cells = hub.board().getAllHexagons();
        return std::any_of(cells.begin(), cells.end(), [token](const Hexagon* cell) {
            return cell->getTrigger() == token || cell->getHiddenTrigger() == token;
        });
    }
};

// The texts of the visible labels under `root`.
inline void shownTexts(const platform::scene::Group& root, std::vector<std::string>& texts) {
    for (const platform::scene::Actor* child : root.getChildren()) {
        if (!child->isVisible()) continue;
        if (const auto* label = dynamic_cast<const zoltra::widgets::SuperLabel*>(child))
            texts.emplace_back(label->getText());
        if (const auto* group = dynamic_cast<const platform::scene::Group*>(child)) shownTexts(*group, texts);
    }
}

// The names of a stored list of constants, and a stored count (0 when the file leaves it out).
inline std::vector<std::string> storedNames(const platform::json::Value& profile, std::string_view field) {
    std::vector<std::string> out;
    if (const platform::json::Value* list = profile.find(field))
        for (const auto& entry : list->asArray()) out.push_back(entry.asString());
    return out;
}

inline int storedCount(const platform::json::Value& profile, std::string_view field) {
    const platform::json::Value* value = profile.find(field);
    return value != nullptr ? value->asInt() : 0;
}

} // namespace smoke
