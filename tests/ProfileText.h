#pragma once
// A player profile read from its JSON text, as the profile file stores it.

#include "game/profile/User.h"
#include "platform/core/json/Json.h"

#include <string_view>

namespace testsupport {

inline tessaria6::User profileFrom(std::string_view text) {
    tessaria6::User user;
    platform::json::fromValue(platform::json::parse(text, "test"), user, platform::json::Context("test"));
    return user;
}

} // namespace testsupport
