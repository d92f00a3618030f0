// The shipped chapters' board scene files as a player meets them: the backdrop under everything,
// the board and its interface, the decoration stage with as many particle widgets as the chapter
// starts (a missing one would show nothing and say nothing), the chapter's creatures, and music
// that plays: the chapter's own theme first, both battle musics and the column-win track.

#include "framework/app/assets/custom/ParentFiles.h"
#include "game/SceneQyr.h"
#include "game/StageQyr.h"
#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/DecoratorSceneBoard.h"
#include "game/scenes/board/LevelMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tessaria6::SceneQyr;
using tessaria6::StageQyr;
using tessaria6::scenes::AmbientDecorations;
using tessaria6::scenes::DecoratorSceneBoard;
using tessaria6::scenes::LevelMusic;
using zoltra::app::assets::custom::ParentFiles;

const platform::Logger quiet{"chapter-scenes-test"};
const fs::path RESOURCES = fs::path(TESSARIA_SOURCE_DIR) / "resources";

std::string numbered(std::string_view format, int n) {
    std::string text(format);
    text.replace(text.find("{}"), 2, std::to_string(n));
    return text;
}

// The chapters of the campaign that have level files.
std::set<int> shippedChapters() {
    std::set<int> chapters;
    for (const auto& entry : fs::directory_iterator(RESOURCES / "levels")) {
        const std::string name = entry.path().stem().string();
        const int chapter = std::atoi(name.c_str());
        const int sublevel = std::atoi(name.c_str() + name.find('-') + 1);
        if (chapter >= 1 && chapter <= DecoratorSceneBoard::CHAPTERS && sublevel <= 10) chapters.insert(chapter);
    }
    return chapters;
}

std::set<std::string> widgetsOf(const std::string& stage) {
    std::set<std::string> names;
    for (const auto& [name, text] : ParentFiles::build<StageQyr>(platform::FileHandle(RESOURCES / "stages" / stage), quiet)
                                        .getWidgets()
                                        .entries)
        names.insert(name);
    return names;
}

bool holds(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The creatures each chapter shows: butterflies, birds and the barrel's three images.
std::vector<std::string_view> creaturesOf(int chapter) {
    std::vector<std::string_view> names;
    if (chapter == 1 || chapter == 5 || chapter == 11 || chapter == 13)
        names.insert(names.end(), AmbientDecorations::BUTTERFLIES.begin(), AmbientDecorations::BUTTERFLIES.end());
    if (chapter == 8) {
        names.insert(names.end(), AmbientDecorations::BIRDS.begin(), AmbientDecorations::BIRDS.end());
        names.insert(names.end(), {AmbientDecorations::BARREL, AmbientDecorations::BARREL_BACKDROP, AmbientDecorations::BARREL_DRIFT});
    }
    if (chapter == 10) names.push_back(AmbientDecorations::BIRDS[0]);
    return names;
}

TEST(ChapterScenes, EveryShippedChapterDrawsItsBackdropBoardInterfaceAndDecorations) {
    const std::set<int> chapters = shippedChapters();
    ASSERT_FALSE(chapters.empty());
    for (const int chapter : chapters) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const SceneQyr scene = ParentFiles::build<SceneQyr>(
            platform::FileHandle(RESOURCES / "scenes" / ("board" + std::to_string(chapter) + ".json")), quiet);
        const auto& stages = scene.getSceneDependencies().stage;
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages.front(), "board-backdrop" + std::to_string(chapter) + ".json");
        EXPECT_TRUE(widgetsOf(stages.front()).count("imgBoardBackdrop"));
        EXPECT_TRUE(holds(stages, "board.json"));
        EXPECT_TRUE(holds(stages, "board-hud.json"));

        const std::string ambient = DecoratorSceneBoard::stageName(chapter);
        ASSERT_TRUE(holds(stages, ambient)) << ambient;
        const auto particles = widgetsOf(ambient);
        for (int n = 1; n <= DecoratorSceneBoard::particleCount(chapter); ++n)
            EXPECT_TRUE(particles.count(DecoratorSceneBoard::particleName(n))) << DecoratorSceneBoard::particleName(n);

        const auto creatures = creaturesOf(chapter);
        const std::string creatureStage = numbered(AmbientDecorations::STAGE_FORMAT, chapter);
        EXPECT_EQ(holds(stages, creatureStage), !creatures.empty()) << creatureStage;
        if (!creatures.empty() && holds(stages, creatureStage)) {
            const auto widgets = widgetsOf(creatureStage);
            for (std::string_view name : creatures) EXPECT_TRUE(widgets.count(std::string(name))) << name;
        }
    }
}

TEST(ChapterScenes, EveryShippedChapterPlaysItsOwnThemeAndTheBattleMusics) {
    for (const int chapter : shippedChapters()) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const SceneQyr scene = ParentFiles::build<SceneQyr>(
            platform::FileHandle(RESOURCES / "scenes" / ("board" + std::to_string(chapter) + ".json")), quiet);
        const auto& music = scene.getSceneDependencies().music;
        // Without a theme of its own the chapter would be silent, its battles too.
        const std::string theme = LevelMusic::background(music);
        ASSERT_FALSE(theme.empty());
        EXPECT_EQ(music.front(), theme);
        for (std::string_view track : {LevelMusic::BATTLE_MUSIC, LevelMusic::BATTLE_MUSIC_FINAL, std::string_view("column-win.ogg")})
            EXPECT_TRUE(holds(music, track)) << track;
        // Each track is made from a sound description of its name.
        for (const std::string& track : music) {
            const std::string stem = track.substr(0, track.rfind('.'));
            EXPECT_TRUE(fs::exists(RESOURCES / "music" / (stem + ".sound"))) << track;
        }
    }
}

} // namespace
