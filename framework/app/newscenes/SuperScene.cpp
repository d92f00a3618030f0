/*
 * Passes a scene's region lookup on to the atlas, so the header can do with forward declarations
 * of the atlas types.
 */
#include "framework/app/newscenes/SuperScene.h"

#include "platform/gfx/TextureAtlas.h"

namespace zoltra::app::newscenes {

const platform::gfx::AtlasRegion* SuperScene::Utils::findAtlasRegion(const platform::gfx::TextureAtlas& atlas,
                                                                     std::string_view name) {
    return atlas.findRegion(name);
}

} // namespace zoltra::app::newscenes
