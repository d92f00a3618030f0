#pragma once
// The one rule for a save of the profiles that fails, whoever saved: the player is told at once,
// in the running scene's message box, which folder could not be written and why, and is told
// again by the next save that fails after the box was closed. The profiles stay in memory as they
// are (a board's progress with them) and the next save that works writes them all. A scene that
// took something back because its save failed (a purchase, a payout) says what through
// `takenBack`, and the same box tells it: there is never a second box over the scene's own.

#include "framework/app/users/IUserManager.h"

#include <string>
#include <string_view>
#include <utility>

namespace tessaria6 {
class MessageBase;
}

namespace tessaria6::scenes {

class MessageBoxExt;

class SaveNotice {
public:
    static constexpr std::string_view KEY_TITLE = "save.failed.title";
    // Two placeholders: the folder, the cause.
    static constexpr std::string_view KEY_TEXT = "save.failed.text";

    explicit SaveNotice(const MessageBase& messages) : messages_(messages) {}

    // What was taken back after the save that failed last, in the player's words; told with it.
    void takenBack(std::string text) { takenBack_ = std::move(text); }
    // Whether a failed save waits to be told.
    bool isOwed(const zoltra::app::users::IUserManager::SaveFailures& failures) const { return failures.count > told_; }
    // Tells the failures not yet told in `box`: at once when the box is free or shows this notice
    // already, else as soon as the box is free. No box (a scene without one): told by the next
    // scene that has one.
    void update(const zoltra::app::users::IUserManager::SaveFailures& failures, MessageBoxExt* box);
    // The box's text for these failures.
    std::string text(const zoltra::app::users::IUserManager::SaveFailures& failures) const;
    // Whether `box` shows the notice.
    bool isShownIn(const MessageBoxExt& box) const;

private:
    const MessageBase& messages_;
    int told_ = 0;
    // Compared, never followed: the box of a scene that is gone is not this frame's box.
    const MessageBoxExt* shownIn_ = nullptr;
    std::string takenBack_;
};

} // namespace tessaria6::scenes
