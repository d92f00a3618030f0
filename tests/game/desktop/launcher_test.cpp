// The build's cheat switch picks the configuration the launcher runs, and only the developer
// configuration has cheats.
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/DesktopLauncher.h"

#include <gtest/gtest.h>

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

} // namespace tessaria6::desktop
