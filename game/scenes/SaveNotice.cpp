#include "game/scenes/SaveNotice.h"

#include "game/MessageBase.h"
#include "game/scenes/MessageBoxExt.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"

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

bool SaveNotice::isShownIn(const MessageBoxExt& box) const { return shownIn_ == &box && box.isShown(); }

void SaveNotice::update(const zoltra::app::users::IUserManager::SaveFailures& failures, MessageBoxExt* box) {
    if (!isOwed(failures) || box == nullptr) return;
    if (box->isShown() && !isShownIn(*box)) return;
    box->show(messages_.get(KEY_TITLE), text(failures), MessageBoxExt::Buttons::OK, {[box] { box->hide(); }});
    shownIn_ = box;
    told_ = failures.count;
    takenBack_.clear();
}

} // namespace tessaria6::scenes
