#pragma once
// The one rule for a save of the profiles that fails, whoever saved: the player is told at once,
// in the running scene's notice box, which folder could not be written and why, and is told
// again by the next save that fails after the box was closed. The profiles stay in memory as they
// are (a board's progress with them) and the next save that works writes them all. A scene that
// took something back because its save failed (a purchase, a payout) says what through
// `takenBack`, and the same box tells it: there is never a second box over the scene's own.
//
// A failure counts as told only once the player closed its box: the box is kept in front of
// whatever the scene opens over it while it waits, and a box the scene took over for a message of
// its own, or a scene left before its box was closed, tells it again at the next chance (the
// scene's box once free, the next scene's box).

#include "framework/app/users/IUserManager.h"

#include <functional>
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

    // A second way to close the box, which the scene that took something back offers beside OK:
    // the message key of its caption, and what it does once the box is closed.
    struct Choice {
        std::string_view key;
        std::function<void()> action;
    };

    explicit SaveNotice(const MessageBase& messages) : messages_(messages) {}

    // What was taken back after the save that failed last, in the player's words, and the way
    // out the scene offers, if any; told with it, and dropped with the scene when it is left.
    void takenBack(std::string text, Choice choice = {}) {
        takenBack_ = std::move(text);
        choice_ = std::move(choice);
    }
    // Whether a failed save waits to be told: not yet shown, or shown and not closed.
    bool isOwed(const zoltra::app::users::IUserManager::SaveFailures& failures) const { return failures.count > told_; }
    // Tells the failures not yet told in `box`: at once when the box is free or shows this notice
    // already (with the latest cause, in front of all), else as soon as the box is free. No box
    // (a scene without one): told by the next scene that has one.
    void update(const zoltra::app::users::IUserManager::SaveFailures& failures, MessageBoxExt* box);
    // The scene of `box` is left: a notice it shows goes, to be told in the next scene's box, and
    // what the scene took back and offered goes with the scene. `box` may be none.
    void withdraw(MessageBoxExt* box);
    // The box's text for these failures.
    std::string text(const zoltra::app::users::IUserManager::SaveFailures& failures) const;
    // Whether `box` shows the notice.
    bool isShownIn(const MessageBoxExt& box) const;
    // Whether some box shows the notice.
    bool isShown() const { return shownIn_ != nullptr; }

private:
    void show(const zoltra::app::users::IUserManager::SaveFailures& failures, MessageBoxExt& box);
    // The player closed the box that told this many failures.
    void closed(MessageBoxExt& box, int count);

    const MessageBase& messages_;
    int told_ = 0;
    // The box showing the notice, its show count then and the failures it tells. Compared, never
    // followed, but by a scene that hands its own box back (`withdraw`).
    const MessageBoxExt* shownIn_ = nullptr;
    int shownAt_ = 0;
    int shownCount_ = 0;
    std::string takenBack_;
    Choice choice_;
};

} // namespace tessaria6::scenes
