#pragma once
// The desktop application object: the game's, with focus tracking. While the window has no
// focus nothing is drawn and no scene advances; the first frame after focus is lost mutes every
// sound and the music, the first frame after it is regained restores them.

#include "game/desktop/JynGame.h"

namespace tessaria6::desktop {

class JynDesktopGame : public JynGame {
public:
    explicit JynDesktopGame(std::unique_ptr<zoltra::app::BuildConfig> config);

    void create(platform::app::Application& app) override;
    void render(float delta) override;
    virtual void setFocused(bool focused) { focused_ = focused; }
    bool isFocused() const { return focused_; }

private:
    bool wasFocused_ = false;
    bool focused_ = true;
};

} // namespace tessaria6::desktop
