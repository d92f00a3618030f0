/*
 * Ties each new screen to its listener and that listener's hub.
 */
#include "framework/app/scenes/JynScreen.h"

#include "framework/app/JynApplicationListener.h"
#include "platform/assets/AssetDescriptor.h"

#include <cassert>

namespace zoltra::app::scenes {

JynScreen::JynScreen(JynApplicationListener& listener) : game_(listener) {
    assert(listener.gameHub != nullptr && "screens are made once the hub exists");
    if (listener.gameHub) setGameHub(*listener.gameHub);
}

// typeid on a polymorphic object yields the dynamic type, so derived screens report their own.
std::string JynScreen::toString() const { return platform::assets::typeName(typeid(*this)); }

} // namespace zoltra::app::scenes
