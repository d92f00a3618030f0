// Strings tables, string lists and the message table: any bytes read as a strings table hold, for
// every key of a line, the text of its last line, and answer each text with a key holding that
// text; read as a string list they hold one entry a line; as the message table every key answers
// its text with line breaks for the marks (none left), and a missing key answers itself. Every text is drawn
// with the built-in font, markup off and on, wrapped and truncated.

#include "framework/app/assets/custom/StringFiles.h"
#include "game/strings/MessageBase.h"
#include "game/strings/StringListQyr.h"
#include "game/strings/StringsTableQyr.h"
#include "platform/core/Log.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

using zoltra::app::assets::custom::StringFiles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = StringFiles::lines(text);

    tessaria6::StringsTableQyr table;
    StringFiles::readStringsTable(text, table);
    std::map<std::string, std::string, std::less<>> last;
    for (const std::string& line : lines)
        if (const std::size_t at = line.find(StringFiles::SEPARATOR); at != std::string::npos)
            last[line.substr(0, at)] = line.substr(at + 1);
    if (table.entries().size() != last.size()) std::abort();
    for (const auto& [key, value] : table.entries()) {
        const std::string* got = table.get(key);
        if (got == nullptr || *got != last.at(key) || !table.contains(key)) std::abort();
        const std::string* keyOf = table.getKey(value);
        if (keyOf == nullptr || *table.get(*keyOf) != value) std::abort();
    }

    tessaria6::StringListQyr list;
    StringFiles::readStringList(text, list);
    if (list.size() != static_cast<int>(lines.size())) std::abort();
    for (int i = 0; i < list.size(); ++i)
        if (list.get(i) != lines[static_cast<std::size_t>(i)]) std::abort();
    (void)list.asLine();

    tessaria6::MessageBase messages;
    if (messages.get("anything") != tessaria6::MessageBase::NOT_INITIALISED) std::abort();
    messages.init(&table, "strings/messages.properties");
    std::string missing = "no such key";
    while (table.contains(missing)) missing += "!";
    if (messages.get(missing) != missing || messages.has(missing)) std::abort();

    static const auto font = platform::gfx::BitmapFont::createDefault(true);
    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch(backend, 200);
    batch.begin();
    for (const auto& [key, value] : table.entries()) {
        const std::string message = messages.get(key);
        if (message.find(tessaria6::MessageBase::LINE_BREAK_MARK) != std::string::npos) std::abort();
        for (const bool markup : {false, true}) {
            font->setMarkupEnabled(markup);
            font->draw(batch, message, 0, 0);
            font->draw(batch, message, 0, 0, 90, platform::gfx::Align::center, true);
            font->draw(batch, message, 0, 0, 30, platform::gfx::Align::left, false, "...");
        }
    }
    for (int i = 0; i < list.size() && i < 64; ++i) font->draw(batch, list.get(i), 0, 0, 60, platform::gfx::Align::left, true);
    batch.end();
    font->setMarkupEnabled(false);
    return 0;
}
