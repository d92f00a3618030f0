/*
 * Lends its lookups to a table it does not own, reporting absent keys and unfolding line breaks on
 * the way out.
 */
#include "game/strings/MessageBase.h"

#include "framework/app/assets/ResourceLayout.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace tessaria6 {

std::string MessageBase::messagesPath() {
    return zoltra::app::assets::resourcePath(messagesStringsFileName, zoltra::app::assets::STRINGSTABLE_FOLDER);
}

void MessageBase::init(const StringsTableQyr* strings, std::string_view source) {
    if (!strings)
        throw platform::Error(std::string(source), "the messages table is missing; the game cannot show its texts");
    strings_ = strings;
    // Keys reported absent from an earlier table may be logged again for this one.
    missing_.clear();
}

std::string MessageBase::get(std::string_view key) const {
    if (!strings_) return std::string(NOT_INITIALISED);
    const std::string* text = strings_->get(key);
    if (!text) {
        // `insert` tells whether the key is new, so a text drawn repeatedly does not flood the
        // log.
        if (missing_.insert(std::string(key)).second)
            platform::Logger("MessageBase").error("no message for the key '{}'", key);
        return std::string(key);
    }
    std::string out;
    // A mark is two characters and becomes one, so the result never outgrows this.
    out.reserve(text->size());
    for (std::size_t i = 0; i < text->size();) {
        if (text->compare(i, LINE_BREAK_MARK.size(), LINE_BREAK_MARK) == 0) {
            out += '\n';
            i += LINE_BREAK_MARK.size();
        } else {
            out += (*text)[i++];
        }
    }
    return out;
}

} // namespace tessaria6
