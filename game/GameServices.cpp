/*
 * Finds the game's services behind a framework listener.
 */
#include "game/GameServices.h"

#include "framework/app/JynApplicationListener.h"

#include <cassert>

namespace tessaria6 {

GameServices& GameServices::of(zoltra::app::JynApplicationListener& listener) {
    // Casts across classes: the object must derive from both, otherwise the result is null.
    auto* game = dynamic_cast<GameServices*>(&listener);
    assert(game && "the game's listener is its application object, which serves the scenes");
    return *game;
}

} // namespace tessaria6
