#pragma once
// Finding the named actors of a stage layout: a missing actor, or one of another kind than
// expected, is a layout error naming the stage file.

#include "platform/core/Error.h"
#include "platform/scene/Group.h"

#include <string>
#include <string_view>

namespace tessaria::powers {

template <class T> T& findIn(const platform::scene::Group& in, std::string_view file, std::string_view name) {
    platform::scene::Actor* actor = in.findActor(name);
    if (actor == nullptr) throw platform::Error(std::string(file), "the cards need an actor named " + std::string(name));
    T* typed = dynamic_cast<T*>(actor);
    if (typed == nullptr)
        throw platform::Error(std::string(file), "the actor " + std::string(name) + " is not of the kind the cards need");
    return *typed;
}

} // namespace tessaria::powers
