#pragma once
// A hub for profile tests that applies no options: what such tests look at is the profile file.

#include "framework/app/users/IProfileHost.h"

namespace testsupport {

class NoProfileHost : public zoltra::app::users::IProfileHost {
public:
    void setMusicVolume(float) override {}
    void setSoundVolume(float) override {}
    void enterFullscreenMode() override {}
    void enterWindowedMode() override {}
    bool isWindowedMode() const override { return false; }
    void setWindowSize(int, int) override {}
    int getDefaultWindowWidth() const override { return 0; }
    int getDefaultWindowHeight() const override { return 0; }
    void enterNormalControl() override {}
    void enterTouchScreenControl() override {}
    float getSoundPlayerVolume() const override { return 1; }
    float getMusicPlayerVolume() const override { return 1; }
    void setPlayerVolumes(float, float) override {}
};

} // namespace testsupport
