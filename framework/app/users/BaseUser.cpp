#include "framework/app/users/BaseUser.h"

#include <algorithm>
#include <cmath>

namespace zoltra::app::users {

namespace {
float clampVolume(float volume) {
    if (std::isnan(volume)) return 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}
} // namespace

std::string BaseUser::trimmedName(std::string_view text) {
    // Every byte of a multi-byte UTF-8 sequence is above U+0020, so bytes can be trimmed.
    const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
    return std::string(text);
}

TimeRecord BaseUser::getFirstTime(int, int) const { return TimeRecord::NONE; }
TimeRecord BaseUser::getRoyalTime(int, int) const { return TimeRecord::NONE; }

void BaseUser::checkValues() {
    // A volume out of range would be refused by the audio players at start-up.
    soundVolume = clampVolume(soundVolume);
    musicVolume = clampVolume(musicVolume);
}

} // namespace zoltra::app::users
