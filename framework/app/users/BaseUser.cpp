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

TimeRecord BaseUser::getFirstTime(int, int) const { return TimeRecord::NONE; }
TimeRecord BaseUser::getRoyalTime(int, int) const { return TimeRecord::NONE; }

void BaseUser::checkValues() {
    // A volume out of range would be refused by the audio players at start-up.
    soundVolume = clampVolume(soundVolume);
    musicVolume = clampVolume(musicVolume);
}

} // namespace zoltra::app::users
