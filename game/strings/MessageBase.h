#pragma once
// The texts of the game, looked up by message key in the messages strings table.
//
// One instance lives for the run, owned by the game's application object, which initialises it
// once the start-up loading has finished; the scenes read it from there. A key the table lacks
// answers with the key itself (and is logged once), so a missing text shows up on screen
// instead of failing.

#include "game/strings/StringsTableQyr.h"

#include <set>
#include <string>
#include <string_view>

namespace tessaria6 {

class MessageBase {
public:
    // The messages table's file name below the strings folder, without extension.
    static constexpr std::string_view messagesStringsFileName = "messages";
    // What every key answers before `init`.
    static constexpr std::string_view NOT_INITIALISED = "???";
    // Entries are one line each; a text breaks its lines with this mark.
    static constexpr std::string_view LINE_BREAK_MARK = "\\n";

    // The messages table's path below the resources root.
    static std::string messagesPath();

    // Keeps the loaded messages table (owned by the asset registry, which outlives this).
    // Without a table the game cannot show its texts: throws platform::Error naming `source`.
    void init(const StringsTableQyr* strings, std::string_view source);
    bool isInitialised() const { return strings_ != nullptr; }

    // The table holds a text for the key.
    bool has(std::string_view key) const { return strings_ != nullptr && strings_->get(key) != nullptr; }
    // The message text of a key, its line-break marks turned into line breaks.
    std::string get(std::string_view key) const;

private:
    const StringsTableQyr* strings_ = nullptr;
    // Keys already reported missing.
    mutable std::set<std::string, std::less<>> missing_;
};

} // namespace tessaria6
