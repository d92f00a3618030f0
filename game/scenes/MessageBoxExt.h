#pragma once
// A modal message box: a panel with a title, a wrapped text and up to two buttons, over a
// darkening full-screen overlay. Its widgets come from the stage it is given, by name: the panel
// `groupMsgBox` holding `lblMsgBoxTitle`, `lblMsgBoxText`, `btnMsgBoxOK` and `btnMsgBoxCancel`;
// the overlay `overlayMsgBox` is taken from the stage when it has one, else made.
//
// show() sets the texts and the button set, and fits the panel's height to them, centred on the
// stage, so that a short message gets a small box; the first callback runs when OK is touched, the
// second when Cancel is; a box shown again replaces the earlier callbacks. Touching a button only
// runs its callback: the box stays until hide(). While a box is shown, the clicks of what lies
// under it are switched off: its overlay and its panel take every touch that misses the panel's
// buttons, so that none reaches a stage drawn below it, and `setClicksAllowed`, when one is given, is told.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Stage.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6 {
class MessageBase;
}

namespace tessaria6::scenes {

class MessageBoxExt {
public:
    static constexpr std::string_view PANEL_NAME = "groupMsgBox";
    static constexpr std::string_view TITLE_NAME = "lblMsgBoxTitle";
    static constexpr std::string_view TEXT_NAME = "lblMsgBoxText";
    static constexpr std::string_view OK_NAME = "btnMsgBoxOK";
    static constexpr std::string_view CANCEL_NAME = "btnMsgBoxCancel";
    static constexpr std::string_view OVERLAY_NAME = "overlayMsgBox";
    // The message keys of the captions; the spare key stands where no button is shown.
    static constexpr std::string_view KEY_SPARE = "msgbox.spare";
    static constexpr std::string_view KEY_OK = "msgbox.ok";
    static constexpr std::string_view KEY_YES = "msgbox.yes";
    static constexpr std::string_view KEY_NO = "msgbox.no";
    static constexpr std::string_view KEY_CANCEL = "msgbox.cancel";
    // The panel's picture, a nine-patch the box sizes to what it says (optional: a box without
    // one sizes its group only).
    static constexpr std::string_view PANEL_IMAGE_NAME = "imgMsgBoxPanel";
    // The panel fits its text: from the foot up, the margin under the buttons, the buttons, the
    // gap above them, the text (at least one line's room), the gap above it, the title and the
    // margin over it. Two buttons stand this far apart about the middle.
    static constexpr float FOOT = 50, ABOVE_BUTTONS = 40, MIN_TEXT = 50, ABOVE_TEXT = 24, HEAD = 40;
    static constexpr float BUTTON_GAP = 60;

    // The button sets.
    struct Buttons {
        std::string_view keyOK;
        std::string_view keyCancel;
        bool showsOK;
        bool showsCancel;
        static const Buttons NONE, OK, YES_NO, OK_CANCEL;
    };

    using Callback = std::function<void()>;
    // The listener type of the box's buttons: a new show removes the earlier ones.
    class ButtonListener : public platform::scene::InputListener {
    public:
        explicit ButtonListener(Callback callback) : callback_(std::move(callback)) {}
        bool touchDown(platform::scene::InputEvent& event, float x, float y, int pointer, int button) override;

    private:
        Callback callback_;
    };

    // Throws platform::Error when the stage lacks one of the box's widgets. `detached`: no GL
    // for a new overlay (headless tests).
    MessageBoxExt(platform::scene::Stage& stage, const MessageBase& messages, bool detached = false);

    void show(std::string_view title, std::string_view text, const Buttons& buttons,
              const std::vector<Callback>& callbacks = {});
    void hide();
    bool isShown() const { return group_->isVisible(); }
    // Counts the shows: a caller that showed the box knows by it whether the box still shows its
    // message or another's.
    int getShowCount() const { return shows_; }
    // Puts the overlay and the panel back in front of whatever their stage drew over them since.
    void raise();
    // Called with false while the box is shown and true when it is hidden.
    void setClicksAllowed(std::function<void(bool)> allow) { setClicksAllowed_ = std::move(allow); }

    zoltra::widgets::SuperTextButton& getOK() const { return *btnOK_; }
    zoltra::widgets::SuperTextButton& getCancel() const { return *btnCancel_; }
    zoltra::widgets::SuperLabel& getTitle() const { return *lblTitle_; }
    zoltra::widgets::SuperLabel& getText() const { return *lblText_; }
    zoltra::widgets::SuperGroup& getPanel() const { return *group_; }
    platform::scene::Actor& getOverlay() const { return *overlay_; }

private:
    void prepareButton(zoltra::widgets::SuperTextButton& button, std::string_view key, const Callback* callback);
    void layOut(bool withCancel);
    template <class T> T& part(platform::scene::Group& parent, std::string_view name) const;

    platform::scene::Stage& stage_;
    const MessageBase& messages_;
    zoltra::widgets::SuperGroup* group_ = nullptr;
    platform::scene::Actor* panelImage_ = nullptr;
    zoltra::widgets::SuperLabel* lblTitle_ = nullptr;
    zoltra::widgets::SuperLabel* lblText_ = nullptr;
    zoltra::widgets::SuperTextButton* btnOK_ = nullptr;
    zoltra::widgets::SuperTextButton* btnCancel_ = nullptr;
    platform::scene::Actor* overlay_ = nullptr;
    std::function<void(bool)> setClicksAllowed_;
    int shows_ = 0;
};

} // namespace tessaria6::scenes
