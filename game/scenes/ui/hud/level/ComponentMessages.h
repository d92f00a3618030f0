#pragma once
// The two components through which the level's session talks to the player: the modal message
// box of every confirmation and loss dialog, and the panel of a level lost to the flood (a
// blinking title and a text over the goal bar, a dimming backdrop and a restart button).
//
// The flood panel's backdrop belongs to the interface stage it dims: a component built again over
// the same stage takes it up again, so that one backdrop stays however often the level restarts.

#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessaria6::scenes::ui {

class ComponentMsgBox : public Component {
public:
    ComponentMsgBox(BoardUI& ui, std::unique_ptr<MessageBoxExt> messageBox);

    void show() override { Component::show(); }
    virtual void show(std::string_view title, std::string_view text, const MessageBoxExt::Buttons& buttons,
                      const std::vector<MessageBoxExt::Callback>& callbacks = {});
    void hide() override;

    MessageBoxExt& getMessageBox() const { return *messageBox; }

private:
    std::unique_ptr<MessageBoxExt> messageBox;
};

class ComponentException : public Component {
public:
    static constexpr std::string_view OVERLAY_NAME = "overlayException";
    static constexpr float BACKDROP_ALPHA = 0.5f;
    static constexpr float BACKDROP_FADE = 3.0f;

    ComponentException(BoardUI& ui, platform::scene::Actor& underlyingReferenceBar);

    virtual void activate(std::string_view titleKey, std::string_view textKey);
    virtual void attach(std::function<void()> callback) { onReset = std::move(callback); }
    void hide() override;

    zoltra::actors::Overlay& getOverlay() const { return *overlay; }
    zoltra::widgets::SuperLabel& getTitle() const { return *lblExceptionTitle; }
    zoltra::widgets::SuperLabel& getText() const { return *lblExceptionText; }
    zoltra::widgets::SuperImage& getBaseBar() const { return *imgUIGoalBaseBar; }
    zoltra::widgets::SuperTextButton& getRestart() const { return *btnRestartFromException; }

private:
    platform::scene::Stage* stage;
    std::function<void()> onReset = [] {};
    platform::scene::Actor* underlyingReferenceBar;
    zoltra::widgets::SuperImage* imgUIGoalBaseBar;
    zoltra::widgets::SuperLabel* lblExceptionTitle;
    zoltra::widgets::SuperLabel* lblExceptionText;
    zoltra::widgets::SuperParticles* partExceptionTitle;
    zoltra::widgets::SuperTextButton* btnRestartFromException;
    zoltra::actors::Overlay* overlay = nullptr;
};

} // namespace tessaria6::scenes::ui
