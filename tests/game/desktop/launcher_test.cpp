// The build's cheat switch picks the configuration the launcher runs, and only the developer
// configuration has cheats.
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/DesktopLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessaria6::desktop {

TEST(DesktopLauncher, TheCheatSwitchOfTheBuildPicksTheConfiguration) {
    const bool cheatsBuilt = TESSARIA_CHEATS != 0;
    EXPECT_EQ(DesktopLauncher::buildType(),
              cheatsBuilt ? DesktopLauncher::BuildType::DEBUG : DesktopLauncher::BuildType::RELEASE);
    const auto config = DesktopLauncher::createConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->hasCheats(), cheatsBuilt);
    EXPECT_EQ(dynamic_cast<DebugConfig*>(config.get()) != nullptr, cheatsBuilt);
    EXPECT_EQ(dynamic_cast<ReleaseConfig*>(config.get()) != nullptr, !cheatsBuilt);
}

TEST(DesktopLauncher, OnlyTheDeveloperConfigurationHasCheats) {
    EXPECT_FALSE(ReleaseConfig("resources").hasCheats());
    EXPECT_TRUE(DebugConfig("resources").hasCheats());
}

TEST(DesktopLauncher, TheLevelsFolderIsTheResourcesOwnButInTheDeveloperBuild) {
    namespace fs = std::filesystem;
    const fs::path resources = fs::temp_directory_path() / "tessaria-config-resources";
    EXPECT_EQ(ReleaseConfig(resources).getLevels().path(), resources / "levels/");
    EXPECT_EQ(DebugConfig(resources).getLevels().path(), resources / "levels/");
    // A test names a folder of its own; a relative one is made absolute.
    const fs::path own = fs::temp_directory_path() / "tessaria-config-levels";
    EXPECT_EQ(DebugConfig(resources, own).getLevels().path(), own);
    EXPECT_TRUE(DebugConfig(resources, "levels").getLevels().path().is_absolute());
    // The developer's own build edits the source tree's levels, which hold the first level.
    const fs::path source = sourceLevelsFolder();
    EXPECT_TRUE(source.is_absolute()) << source;
    EXPECT_EQ(source.parent_path().filename(), "levels") << source;
    EXPECT_TRUE(fs::exists(source / "1-1.json")) << source;
    EXPECT_EQ(DebugConfig().getLevels().path(), source);
    EXPECT_EQ(ReleaseConfig().getLevels().path(), ReleaseConfig().getResources().child("levels/").path());
}

} // namespace tessaria6::desktop
