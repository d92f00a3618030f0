/*
 * Splits a string file's text into lines and feeds them to a strings table or a string list. The
 * load functions check that the file exists, read it whole and pass the text to the read
 * functions, which both go through lines. Nothing here clears the target first, so new entries
 * join what it already holds.
 */
#include "framework/app/assets/custom/StringFiles.h"

#include "platform/core/Log.h"

namespace zoltra::app::assets::custom {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

const platform::Logger& stringsLog() {
    static const platform::Logger logger("StringFiles");
    return logger;
}

// False (after a log line) when the file is missing, which loads as empty.
bool present(const platform::FileHandle& file) {
    if (file.exists()) return true;
    stringsLog().error("{} not found: loaded empty", file.pathString());
    return false;
}

} // namespace

std::vector<std::string> StringFiles::lines(std::string_view text) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    std::vector<std::string> out;
    std::size_t start = 0;
    // Text that finishes with a line end yields no extra empty line.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            break;
        }
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // In "a\r\nb" end is 1 and start moves on from 2 to 3; without this skip the pair would
        // count as two ends and add an empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return out;
}

void StringFiles::readStringsTable(std::string_view text, StringsTable& table) {
    for (std::string& line : lines(text)) {
        const std::size_t separator = line.find(SEPARATOR);
        if (separator == std::string::npos) continue;
        // Copied out before the resize cuts the line down to its key; "a=b=c" gives key a and text
        // b=c.
        std::string value = line.substr(separator + 1);
        line.resize(separator);
        table.put(std::move(line), value.empty() ? std::string(EMPTY_VALUE) : std::move(value));
    }
}

void StringFiles::readStringList(std::string_view text, StringList& list) {
    for (std::string& line : lines(text)) list.add(std::move(line));
}

void StringFiles::loadStringsTable(const platform::FileHandle& file, StringsTable& table) {
    if (present(file)) readStringsTable(file.readText(), table);
}

void StringFiles::loadStringList(const platform::FileHandle& file, StringList& list) {
    if (present(file)) readStringList(file.readText(), list);
}

} // namespace zoltra::app::assets::custom
