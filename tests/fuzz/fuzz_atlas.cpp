// Texture atlas files: any text is refused with a platform::Error naming the file, or read as
// atlas data whose written form reads back as the same text. Read data makes an atlas on detached
// pages; every region is found by name and by name and index and drawn, and every nine-patch is
// drawn at its own, a 1 x 1 and a 0 x 0 size.

#include "platform/core/Error.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using platform::gfx::TextureAtlasData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::FileHandle file("fuzz/ui.atlas");
    TextureAtlasData atlasData;
    try {
        atlasData = TextureAtlasData::parse(text, file);
    } catch (const platform::Error& e) {
        if (e.file() != file.pathString()) std::abort();
        return 0;
    }
    const std::string written = atlasData.write();
    std::string again;
    try {
        again = TextureAtlasData::parse(written, file).write();
    } catch (const platform::Error&) {
        std::abort(); // what was read must be written so that it reads
    }
    if (again != written) std::abort();

    std::vector<platform::gfx::Texture> pages;
    for (const auto& page : atlasData.pages) pages.push_back(platform::gfx::Texture::detached(page.width, page.height));
    platform::gfx::TextureAtlas atlas(atlasData, std::move(pages));
    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch(backend, 100);
    batch.begin();
    for (const auto& region : atlasData.regions) {
        const platform::gfx::AtlasRegion* byName = atlas.findRegion(region.name);
        const platform::gfx::AtlasRegion* byIndex = atlas.findRegion(region.name, region.index);
        if (byName == nullptr || byIndex == nullptr) std::abort();
        batch.draw(*byIndex, 1.0f, 2.0f);
        if (const auto patch = atlas.createPatch(region.name)) {
            patch->draw(batch, 0, 0, patch->getTotalWidth(), patch->getTotalHeight());
            patch->draw(batch, 0, 0, 1, 1);
            patch->draw(batch, 0, 0, 0, 0);
        }
    }
    batch.end();
    return 0;
}
