// The board scenes of the chapters whose Normal levels are all shipped: each scene lists its
// stages and music as the board screen needs them, and its decoration stage holds every particle
// widget the chapter starts (a missing one would simply not play) and the butterflies, birds and
// barrel where the chapter has them. Chapters still being authored are left out.

#include "TestPaths.h"
#include "game/campaign/Level.h"
#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/DecoratorSceneBoard.h"
#include "platform/core/json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tessaria6::scenes::Level;
using tessaria6::scenes::LevelKind;

const std::filesystem::path RESOURCES = std::filesystem::path(testpaths::sourceDir()) / "resources";

// The chapters 1 to 13 every Normal level of which has its file.
std::set<int> shippedChapters() {
    std::map<int, bool> complete;
    for (const Level& level : Level::values()) {
        if (level == Level::NONE || level.getKind() != LevelKind::Normal) continue;
        const std::string name = std::to_string(level.getLevel()) + "-" + std::to_string(level.getSublevel());
        const bool there = std::filesystem::exists(RESOURCES / "levels" / (name + ".json"));
        complete.try_emplace(level.getLevel(), true);
        complete[level.getLevel()] = complete[level.getLevel()] && there;
    }
    std::set<int> chapters;
    for (const auto& [chapter, all] : complete)
        if (all) chapters.insert(chapter);
    return chapters;
}

platform::json::Value readData(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << file;
    return platform::json::parse(text.str(), file.string());
}

std::vector<std::string> namesIn(const platform::json::Value& array) {
    std::vector<std::string> out;
    for (const auto& value : array.asArray()) out.push_back(value.asString());
    return out;
}

// The widgets of a stage file: each widget's name with its description, itself relaxed JSON.
std::map<std::string, platform::json::Value> widgetsOf(const std::filesystem::path& stage) {
    std::map<std::string, platform::json::Value> widgets;
    const auto data = readData(stage);
    const auto* found = data.find("widgets");
    if (found == nullptr) return widgets;
    for (const auto& member : found->asObject())
        widgets.emplace(member.first, platform::json::parse(member.second.asString(), stage.string() + ": " + member.first));
    return widgets;
}

// A chapter's board scene: its backdrop first, the board and its interface, the decoration stage
// holding every particle widget the chapter starts (a missing one would simply not play), the
// butterflies where the chapter has them; the chapter's theme first among its music, then both
// battle musics and the column-win track.
TEST(BoardScenes, EveryShippedChaptersSceneHoldsItsStagesDecorationsAndMusic) {
    using tessaria6::scenes::AmbientDecorations;
    using tessaria6::scenes::DecoratorSceneBoard;
    const auto& resources = RESOURCES;
    const std::set<std::string> battle{"battle.ogg", "battle-final.ogg", "column-win.ogg"};
    const std::set<int> butterflies{1, 5, 11, 13};
    const auto shipped = shippedChapters();
    // The first chapters are long shipped: the check has something to check.
    for (int chapter = 1; chapter <= 4; ++chapter) EXPECT_TRUE(shipped.count(chapter)) << "chapter " << chapter;
    for (const int chapter : shipped) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const auto scene = readData(resources / "scenes" / ("board" + std::to_string(chapter) + ".json"));
        const auto* dependencies = scene.find("dependencies");
        ASSERT_NE(dependencies, nullptr);
        ASSERT_NE(dependencies->find("stage"), nullptr);
        ASSERT_NE(dependencies->find("music"), nullptr);
        const auto stages = namesIn(*dependencies->find("stage"));
        const auto music = namesIn(*dependencies->find("music"));
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages.front(), "board-backdrop" + std::to_string(chapter) + ".json");
        const std::vector<std::string> wanted{"board.json", "board-hud.json", DecoratorSceneBoard::stageName(chapter)};
        for (const auto& stage : wanted) EXPECT_NE(std::find(stages.begin(), stages.end(), stage), stages.end()) << stage;
        ASSERT_FALSE(music.empty());
        EXPECT_FALSE(battle.count(music.front())) << "the chapter's theme must come first, not " << music.front();
        for (const auto& track : battle) EXPECT_NE(std::find(music.begin(), music.end(), track), music.end()) << track;

        const auto ambient = widgetsOf(resources / "stages" / DecoratorSceneBoard::stageName(chapter));
        for (int number = 1; number <= DecoratorSceneBoard::particleCount(chapter); ++number) {
            const std::string name = DecoratorSceneBoard::particleName(number);
            const auto widget = ambient.find(name);
            ASSERT_NE(widget, ambient.end()) << name;
            const auto* effect = widget->second.find("effect");
            ASSERT_NE(effect, nullptr) << name;
            EXPECT_TRUE(std::filesystem::exists(resources / "particles" / (effect->asString() + ".json"))) << effect->asString();
        }
        EXPECT_EQ(ambient.count(DecoratorSceneBoard::particleName(DecoratorSceneBoard::particleCount(chapter) + 1)), 0u)
            << "a particle widget the chapter never starts";
        int flyers = 0, birds = 0, barrel = 0;
        for (const auto& stage : stages) {
            if (!std::filesystem::exists(resources / "stages" / stage)) {
                ADD_FAILURE() << stage << " is listed but missing";
                continue;
            }
            const auto widgets = widgetsOf(resources / "stages" / stage);
            for (const auto& butterfly : AmbientDecorations::BUTTERFLIES) flyers += widgets.count(std::string(butterfly)) ? 1 : 0;
            for (const auto& bird : AmbientDecorations::BIRDS) birds += widgets.count(std::string(bird)) ? 1 : 0;
            for (const auto image : {AmbientDecorations::BARREL, AmbientDecorations::BARREL_BACKDROP, AmbientDecorations::BARREL_DRIFT})
                barrel += widgets.count(std::string(image)) ? 1 : 0;
        }
        EXPECT_EQ(flyers, butterflies.count(chapter) ? 3 : 0);
        // The castle's three swallows and its barrel in the moat, the sky's one swallow.
        EXPECT_EQ(birds, chapter == 8 ? 3 : chapter == 10 ? 1 : 0);
        EXPECT_EQ(barrel, chapter == 8 ? 3 : 0);
    }
}

// The stages draw in list order, so the interface must come after everything the board screen
// shows under it: a tip's dimming covers the board, the backdrop and the chapter's creatures and
// particles alike. Only the message box may stand above the interface.
TEST(BoardScenes, NothingButTheMessageBoxDrawsOverTheInterface) {
    const std::string hud = "board-hud.json";
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RESOURCES / "scenes")) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with("board") || file == "board-sounds.json") continue;
        // The editor's dialogs stand over the interface on purpose: it runs no tips to dim.
        if (file == "boardeditor.json") continue;
        SCOPED_TRACE(file);
        ++scenes;
        const auto scene = readData(entry.path());
        const auto* dependencies = scene.find("dependencies");
        ASSERT_NE(dependencies, nullptr);
        ASSERT_NE(dependencies->find("stage"), nullptr);
        const auto stages = namesIn(*dependencies->find("stage"));
        const auto at = std::find(stages.begin(), stages.end(), hud);
        ASSERT_NE(at, stages.end());
        EXPECT_NE(std::find(stages.begin(), at, "board.json"), at) << "the board is drawn under the interface";
        for (auto above = std::next(at); above != stages.end(); ++above)
            EXPECT_EQ(*above, "msgbox.json") << *above << " is drawn over the interface and its dimming";
    }
    // The chapters' scenes, the fixed board's and the pit's.
    EXPECT_GE(scenes, 16);
}

// The board scenes beyond the thirteen chapters: 14 to 20, where only colosseum and mission boards
// are played, in the great arena without decorations; and the pit's, with chapter 13's
// decorations. Each lists its backdrop first, a theme of its own before both battle musics and the
// column-win track, and only stages and music that are there.
TEST(BoardScenes, TheArenaAndPitScenesHoldTheirBackdropMusicAndOnlyThePitsDecorations) {
    using tessaria6::scenes::AmbientDecorations;
    using tessaria6::scenes::DecoratorSceneBoard;
    const std::set<std::string> battle{"battle.ogg", "battle-final.ogg", "column-win.ogg"};
    std::set<std::string> decorationStages;
    for (int chapter = 1; chapter <= DecoratorSceneBoard::CHAPTERS; ++chapter)
        decorationStages.insert(DecoratorSceneBoard::stageName(chapter));
    for (const int chapter : {14, 15, 16, 17, 18, 19, 20, 100}) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const bool pit = chapter == 100;
        const auto file = RESOURCES / "scenes" / ("board" + std::to_string(chapter) + ".json");
        ASSERT_TRUE(std::filesystem::exists(file));
        const auto scene = readData(file);
        const auto* dependencies = scene.find("dependencies");
        ASSERT_NE(dependencies, nullptr);
        ASSERT_NE(dependencies->find("stage"), nullptr);
        ASSERT_NE(dependencies->find("music"), nullptr);
        const auto stages = namesIn(*dependencies->find("stage"));
        const auto music = namesIn(*dependencies->find("music"));
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages.front(), pit ? "board-backdrop100.json" : "board-backdrop-arena.json");
        for (const auto& stage : {"board.json", "board-hud.json"})
            EXPECT_NE(std::find(stages.begin(), stages.end(), stage), stages.end()) << stage;
        for (const auto& stage : stages) {
            EXPECT_TRUE(std::filesystem::exists(RESOURCES / "stages" / stage)) << stage << " is listed but missing";
            if (decorationStages.count(stage)) {
                EXPECT_TRUE(pit && stage == DecoratorSceneBoard::stageName(13)) << stage;
            }
        }
        if (pit) {
            EXPECT_NE(std::find(stages.begin(), stages.end(), DecoratorSceneBoard::stageName(13)), stages.end());
        }
        ASSERT_FALSE(music.empty());
        EXPECT_FALSE(battle.count(music.front())) << "the scene's own theme must come first, not " << music.front();
        for (const auto& track : battle) EXPECT_NE(std::find(music.begin(), music.end(), track), music.end()) << track;
        for (const auto& track : music) {
            const std::string recipe = track.substr(0, track.rfind('.')) + ".sound";
            EXPECT_TRUE(std::filesystem::exists(RESOURCES / "music" / recipe)) << track;
        }
        int flyers = 0;
        for (const auto& stage : stages) {
            if (!std::filesystem::exists(RESOURCES / "stages" / stage)) continue;
            const auto widgets = widgetsOf(RESOURCES / "stages" / stage);
            for (const auto& butterfly : AmbientDecorations::BUTTERFLIES) flyers += widgets.count(std::string(butterfly)) ? 1 : 0;
        }
        EXPECT_EQ(flyers, pit ? 3 : 0);
    }
}

} // namespace
