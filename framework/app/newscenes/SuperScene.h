#pragma once
// The base of every scene the scene controller runs: a screen with three further hooks.
//
// Order of calls on a scene entered through a switch with fades:
//   onInit(argument)  when its context is pushed, before anything is drawn (at every entry)
//   onRun()           when the fade-in leading into it is shown
//   render(delta)     every frame of the fade-in, before show()
//   resize(), show()  when the fade-in ends and the scene becomes the current screen
//   render(delta)     every focused frame; hide() when another screen takes its place
//   onDispose()       only when its context is unloaded
// A scene must therefore build what it draws in onInit or onRun, not in show. A scene covered by
// the quit scene gets hide(), then resize() and show() again, without onInit or onRun.

#include "framework/app/scenes/JynScreen.h"

#include <any>
#include <string_view>

namespace platform::gfx {
class AtlasRegion;
class TextureAtlas;
} // namespace platform::gfx

namespace zoltra::app::newscenes {

class SuperScene : public scenes::JynScreen {
public:
    using JynScreen::JynScreen;

    // The argument of the switch that enters the scene (empty when there is none).
    virtual void onInit(const std::any& /*argument*/) {}
    virtual void onRun() {}
    virtual void onDispose() {}
    // Draws what the scene shows as it stands, with no time passing and nothing else changed: the
    // controller draws a scene coming in under a probe (RenderBackend::setProbe) to learn which
    // images it will draw before it is shown. A scene that draws nothing of its own skips it.
    virtual void drawAsItStands() {}

    struct Utils {
        // The named region of an atlas, or none.
        static const platform::gfx::AtlasRegion* findAtlasRegion(const platform::gfx::TextureAtlas& atlas,
                                                                 std::string_view name);
    };
};

} // namespace zoltra::app::newscenes
