// The main menu's pictures as baked: the pages the main menu draws from hold nothing that it does
// not show (but the buttons of the other sizes beside its own, which every screen shares), so
// that standing at the menu keeps no other screen's art in memory.

#include "TestPaths.h"
#include "framework/app/assets/ResourceLayout.h"
#include "platform/core/Files.h"
#include "platform/gfx/TextureAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace layout = zoltra::app::assets;

std::filesystem::path baked() { return std::filesystem::path(testpaths::bakedDir()); }

// The pictures ("atlas/region") that the stage files of a scene name, every stage it lists.
std::set<std::string> picturesOfScene(const std::string& scene) {
    const std::string sceneText = platform::FileHandle(baked() / "scenes" / scene).readText();
    const std::smatch stages = [&] {
        std::smatch m;
        std::regex_search(sceneText, m, std::regex(R"(stage:\s*\[([^\]]*)\])"));
        return m;
    }();
    std::set<std::string> pictures;
    const std::string stageList = stages[1];
    const std::regex stageName(R"([a-z0-9-]+\.json)");
    const std::regex picture(R"(\\"((scenes|ui)/[a-z0-9-]+)\\")");
    for (std::sregex_iterator s(stageList.begin(), stageList.end(), stageName), end; s != end; ++s) {
        const std::string text = platform::FileHandle(baked() / "stages" / s->str()).readText();
        for (std::sregex_iterator p(text.begin(), text.end(), picture); p != end; ++p) pictures.insert((*p)[1]);
    }
    return pictures;
}

TEST(MenuPages, TheMainMenuDrawsFromPagesOfItsOwn) {
    const std::set<std::string> shown = picturesOfScene("mainmenu.json");
    ASSERT_TRUE(shown.contains("scenes/menu-backdrop"));
    ASSERT_TRUE(shown.contains("ui/logo"));
    for (const char* atlas : {"scenes", "ui"}) {
        SCOPED_TRACE(atlas);
        const platform::FileHandle file(baked() / layout::atlasPath(atlas));
        const auto data = platform::gfx::TextureAtlasData::parse(file);
        std::set<int> menuPages;
        for (const auto& region : data.regions)
            if (shown.contains(atlas + ("/" + region.name))) menuPages.insert(region.page);
        ASSERT_FALSE(menuPages.empty());
        for (const auto& region : data.regions) {
            if (!menuPages.contains(region.page)) continue;
            const std::string name = atlas + ("/" + region.name);
            EXPECT_TRUE(shown.contains(name) || region.name.starts_with("menu-button-"))
                << name << " shares a page with the main menu's pictures";
        }
    }
}

} // namespace
