#pragma once
// What the profile manager needs of the game hub: the operations that apply a profile's options
// (volumes, screen mode, window size, control scheme) and the audio players' own volumes. The
// hub implements it; tests give the manager a recording stand-in.

namespace zoltra::app::users {

class IProfileHost {
public:
    virtual ~IProfileHost() = default;

    // Set the player's volume and, with an active profile, that profile's.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setSoundVolume(float volume) = 0;

    virtual void enterFullscreenMode() = 0;
    virtual void enterWindowedMode() = 0;
    virtual bool isWindowedMode() const = 0;
    // The size windowed mode uses, and the size fitted to the monitor at start-up.
    virtual void setWindowSize(int width, int height) = 0;
    virtual int getDefaultWindowWidth() const = 0;
    virtual int getDefaultWindowHeight() const = 0;

    // Record the scheme and write it back into the active profile.
    virtual void enterNormalControl() = 0;
    virtual void enterTouchScreenControl() = 0;

    // The audio players' own volumes, whatever profile is active.
    virtual float getSoundPlayerVolume() const = 0;
    virtual float getMusicPlayerVolume() const = 0;
    virtual void setPlayerVolumes(float sound, float music) = 0;
};

} // namespace zoltra::app::users
