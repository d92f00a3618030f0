/*
 * Fills a widget world's assets from the baked folder and then builds the widgets of two stage
 * files, which callers look up by name through finder(). The constructor does it all in one fixed
 * order: atlases, fonts, particle effects, then stages. Effects take their regions from atlases
 * already loaded, and the widgets come last because they name assets of all these kinds. The
 * widgets are handed to one holder group while the maps keep plain pointers, so a finder and what
 * it returns are good only as long as the BoardStage lives.
 */
#pragma once
// The board screen's baked stage files (<build>/resources/stages/board.json and board-hud.json)
// built into live widgets, with the atlases, fonts and particle effects they name loaded from the
// baked resources: detached (no GL) for unit tests, real textures under a window.

#include "TestPaths.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/AssetNames.h"
#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetFixture.h"
#include "platform/app/Application.h"
#include "platform/core/Files.h"
#include "platform/core/json/Json.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ParticleEffectData.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/scene/Group.h"
#include "series/views/SFXRegistrations.h"
#include "series/views/ViewNames.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace viewstest {

// The board screen's window: 1920 x 1200 at the screen's corner, without decoration or vsync.
inline platform::app::WindowConfig boardWindow() {
    platform::app::WindowConfig config;
    config.title = "board views";
    config.windowedWidth = 1920;
    config.windowedHeight = 1200;
    config.windowX = 0;
    config.windowY = 0;
    config.decorated = false;
    config.vsync = false;
    return config;
}

struct BoardStage {
    static std::filesystem::path baked() { return std::filesystem::path(testpaths::bakedDir()); }
    static std::string stageFile(std::string_view stage) {
        return (baked() / "stages" / (std::string(stage) + ".json")).string();
    }

    widgettest::World& world;
    bool detached;
    // Plain pointers for lookup by short name; the shared pointers go to the world's assets, which
    // keep the atlases alive.
    std::map<std::string, platform::gfx::TextureAtlas*> atlases;
    // The seed is fixed so that the effects start from the same random state in every run.
    platform::Random effectRandom{5};
    // Widgets by name, per stage file.
    std::map<std::string, std::map<std::string, zoltra::widgets::SuperWidget*>> widgets;
    platform::scene::Group holder;

    BoardStage(widgettest::World& world, bool detached) : world(world), detached(detached) {
        namespace layout = zoltra::app::assets;
        using zoltra::app::assets::AssetTypeEngine;
        // Every atlas that a particle file or a stage names has to be listed here, since nothing
        // is loaded on demand later.
        for (const char* atlas : {"board", "fx", "ui", "scenes", "cards"}) {
            const platform::FileHandle file(baked() / layout::atlasPath(atlas));
            std::shared_ptr<platform::gfx::TextureAtlas> loaded =
                detached ? platform::gfx::TextureAtlas::loadDetached(file) : platform::gfx::TextureAtlas::load(file);
            atlases[atlas] = loaded.get();
            world.assets.put(zoltra::widgets::AssetNames::atlasId(world.assets, atlas), AssetTypeEngine::TEXTURE_ATLAS,
                             loaded);
        }
        for (const auto& entry : std::filesystem::directory_iterator(baked() / "fonts")) {
            // Only the font descriptions are loaded as fonts; whatever else lies in the folder is
            // passed over.
            if (entry.path().extension() != ".fnt") continue;
            const platform::FileHandle file(entry.path());
            std::shared_ptr<platform::gfx::BitmapFont> font =
                detached ? platform::gfx::BitmapFont::loadDetached(file) : platform::gfx::BitmapFont::load(file);
            // The font carries the same file stem that its asset id is made from, so "title.fnt"
            // is named "title" in both places.
            font->setName(entry.path().stem().string());
            world.assets.put(zoltra::widgets::AssetNames::fontId(world.assets, entry.path().stem().string()),
                             AssetTypeEngine::BITMAP_FONT, font);
        }
        for (const auto& entry : std::filesystem::directory_iterator(baked() / "particles")) {
            if (entry.path().extension() != ".json") continue;
            const platform::FileHandle file(entry.path());
            const auto data = platform::fx::ParticleEffectData::parse(file);
            // The effect's data gives its atlas as a file path, and the stem is the key used
            // above: "fx.atlas" becomes "fx". An atlas that isn't in the list makes at() throw
            // below.
            const std::string atlas = std::filesystem::path(data.atlas).stem().string();
            auto effect = std::make_shared<platform::fx::ParticleEffect>(
                data, platform::fx::ParticleEffect::atlasLookup(*atlases.at(atlas)), effectRandom, file.pathString());
            world.assets.put(zoltra::widgets::AssetNames::particlesId(world.assets, entry.path().stem().string()),
                             AssetTypeEngine::PARTICLE, effect);
        }
        for (std::string_view stage : {tessaria::views::names::BOARD_STAGE, tessaria::views::names::BOARD_HUD_STAGE})
            build(stage);
    }

    void build(std::string_view stage) {
        const platform::FileHandle file(stageFile(stage));
        const platform::json::Value root = platform::json::parse(file.readText(), file.pathString());
        // References to a std::map's entries stay valid when others are added, so a finder made
        // for one stage isn't disturbed by building another.
        auto& named = widgets[std::string(stage)];
        // The file must hold a "widgets" object that maps each name to the widget's text.
        for (const auto& [name, text] : root.find("widgets")->asObject()) {
            auto widget = zoltra::widgets::SuperWidgetBuilder::build(text.asString(), world.ctx(),
                                                                     {file.pathString(), name});
            // The pointer is noted before the widget is moved into the holder on the next line;
            // after the move the local variable no longer has it.
            named[name] = widget.get();
            holder.addActor(zoltra::widgets::SuperWidget::toActor(std::move(widget)));
        }
    }

    tessaria::views::WidgetFinder finder(std::string_view stage) {
        // For a stage that was not built this makes an empty entry, so its finder returns null for
        // every name.
        auto& named = widgets[std::string(stage)];
        // The map entry is captured by reference, so widgets added to the stage later are found
        // too, but the finder must not outlive this BoardStage.
        return [&named](std::string_view name) -> zoltra::widgets::SuperWidget* {
            const auto it = named.find(std::string(name));
            return it == named.end() ? nullptr : it->second;
        };
    }
};

} // namespace viewstest
