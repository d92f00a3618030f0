#pragma once
// Images for effect and animation tests: detached textures (no GL) cut into named regions, and
// a region lookup over them.

#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureRegion.h"

#include <map>
#include <string>
#include <string_view>

namespace fxtest {

struct Images {
    platform::gfx::Texture page = platform::gfx::Texture::detached(64, 32, "fx-test-page");
    // Four 16 x 16 frames on the top row, an 8 x 8 spark and a 4 x 2 dot below.
    std::map<std::string, platform::gfx::TextureRegion, std::less<>> regions{
        {"frame0", {page, 0, 0, 16, 16}},  {"frame1", {page, 16, 0, 16, 16}}, {"frame2", {page, 32, 0, 16, 16}},
        {"frame3", {page, 48, 0, 16, 16}}, {"spark", {page, 0, 16, 8, 8}},    {"dot", {page, 8, 16, 4, 2}},
    };

    platform::fx::RegionLookup lookup() const {
        return [this](std::string_view name) -> const platform::gfx::TextureRegion* {
            const auto it = regions.find(name);
            return it == regions.end() ? nullptr : &it->second;
        };
    }
    platform::gfx::TextureRegion* region(std::string_view name) { return &regions.find(name)->second; }
};

} // namespace fxtest
