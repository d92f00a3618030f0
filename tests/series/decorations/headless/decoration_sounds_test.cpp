// Every sound the decorations play by name has its recipe among the game's sounds.

#include "TestPaths.h"
#include "series/decorations/headless/DecorationSounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessaria::decorations {
namespace {

TEST(DecorationSounds, EveryRoleHasItsSoundFile) {
    const std::filesystem::path sounds = std::filesystem::path(testpaths::sourceDir()) / "resources" / "sounds";
    for (const std::string_view name : DecorationSounds::ALL) {
        EXPECT_FALSE(name.ends_with(".ogg")) << name << ": the player appends the suffix";
        EXPECT_TRUE(std::filesystem::is_regular_file(sounds / (std::string(name) + ".sound"))) << name;
    }
}

} // namespace
} // namespace tessaria::decorations
