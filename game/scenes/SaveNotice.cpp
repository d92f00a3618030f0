#include "game/scenes/SaveNotice.h"

#include "game/strings/MessageBase.h"
#include "game/scenes/MessageBoxExt.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"

#include <algorithm>
#include <vector>

namespace tessaria6::scenes {

std::string SaveNotice::text(const zoltra::app::users::IUserManager::SaveFailures& failures) const {
    std::string out;
    try {
        out = platform::CheckedFormat::of(messages_.get(KEY_TEXT), failures.folder, failures.cause);
    } catch (const platform::Error&) {
        // A pattern that does not fit still names the folder and the cause.
        out = failures.folder + "\n" + failures.cause;
    }
    if (!takenBack_.empty()) out += "\n" + takenBack_;
    return out;
}

bool SaveNotice::isShownIn(const MessageBoxExt& box) const {
    return shownIn_ == &box && box.isShown() && box.getShowCount() == shownAt_;
}

void SaveNotice::update(const zoltra::app::users::IUserManager::SaveFailures& failures, MessageBoxExt* box) {
    if (!isOwed(failures) || box == nullptr) return;
    if (isShownIn(*box)) {
        if (failures.count != shownCount_) {
            show(failures, *box);
        } else {
            box->raise();
        }
        return;
    }
    // The scene's own message stands in its box: the notice waits for it to close.
    if (box->isShown()) return;
    show(failures, *box);
}

void SaveNotice::show(const zoltra::app::users::IUserManager::SaveFailures& failures, MessageBoxExt& box) {
    const int count = failures.count;
    std::vector<MessageBoxExt::Callback> callbacks{[this, &box, count] { closed(box, count); }};
    MessageBoxExt::Buttons buttons = MessageBoxExt::Buttons::OK;
    if (choice_.action) {
        buttons = {MessageBoxExt::KEY_OK, choice_.key, true, true};
        callbacks.emplace_back([this, &box, count, action = choice_.action] {
            closed(box, count);
            action();
        });
    }
    box.show(messages_.get(KEY_TITLE), text(failures), buttons, callbacks);
    shownIn_ = &box;
    shownAt_ = box.getShowCount();
    shownCount_ = count;
}

void SaveNotice::closed(MessageBoxExt& box, int count) {
    box.hide();
    told_ = std::max(told_, count);
    shownIn_ = nullptr;
    takenBack_.clear();
    choice_ = {};
}

void SaveNotice::withdraw(MessageBoxExt* box) {
    // What the scene took back and offered belongs to it; the next scene tells the failure alone.
    takenBack_.clear();
    choice_ = {};
    if (box == nullptr || !isShownIn(*box)) return;
    box->hide();
    shownIn_ = nullptr;
}

} // namespace tessaria6::scenes
