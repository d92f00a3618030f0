/*
 * Converts between ManifestEntry lists and the manifest's text form, in both directions. Reading
 * goes from readManifest, which loads the whole file, to parseManifest, which takes it line by
 * line, cuts each image line into fields and checks the numbers. Failures are thrown as
 * platform::Error with the place, and no partial list is returned.
 */
#include "tools/art/ArtManifest.h"

#include "platform/core/Error.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace tools::art {
namespace {

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;) {
        fields.push_back(field);
    }
    return fields;
}

// The whole field must be a number: "12px" stops early and is refused, as are "-3", "+3" and a
// value too large for int. The place is passed in so that the error can name the line.
int parseCount(const std::string& text, const std::string& where) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw platform::Error(where, "'" + text + "' is not a non-negative whole number");
    }
    return value;
}

} // namespace

// Region and file are written as they are, so they must contain no whitespace, or parseManifest
// would cut them into extra fields.
std::string formatManifest(const std::vector<ManifestEntry>& entries) {
    std::string text = std::string(MANIFEST_HEADER) + "\n";
    for (const ManifestEntry& e : entries) {
        text += "image " + e.region + " " + e.file + " " + std::to_string(e.width) + " " + std::to_string(e.height);
        // Frame 0 is a real index; only a negative one means there is none.
        if (e.index >= 0) {
            text += " index " + std::to_string(e.index);
        }
        if (e.split) {
            text += " split " + std::to_string(e.split->left) + " " + std::to_string(e.split->right) + " " +
                    std::to_string(e.split->top) + " " + std::to_string(e.split->bottom);
        }
        text += "\n";
    }
    return text;
}

std::vector<ManifestEntry> parseManifest(const std::string& text, const std::string& fileName) {
    std::vector<ManifestEntry> entries;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so reported numbers match what an
        // editor shows. Only '\n' ends a line, so a header followed by '\r' does not match.
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!headerSeen) {
            if (line != MANIFEST_HEADER) {
                throw platform::Error(where, std::string("expected the header '") + MANIFEST_HEADER + "'");
            }
            headerSeen = true;
            continue;
        }
        const std::vector<std::string> f = splitFields(line);
        if (f.size() < 5 || f[0] != "image") {
            throw platform::Error(where, "expected 'image <region> <file> <width> <height> ...'");
        }
        ManifestEntry e;
        e.region = f[1];
        e.file = f[2];
        e.width = parseCount(f[3], where);
        e.height = parseCount(f[4], where);
        // Optional fields may come in either order, and a repeated one replaces the earlier. For
        // "split 28 28 24 28" at i = 5 there are 10 fields, so 5 + 4 is still in range and i moves
        // to 10, ending the loop.
        for (std::size_t i = 5; i < f.size();) {
            if (f[i] == "index" && i + 1 < f.size()) {
                e.index = parseCount(f[i + 1], where);
                i += 2;
            } else if (f[i] == "split" && i + 4 < f.size()) {
                e.split = NinePatch{parseCount(f[i + 1], where), parseCount(f[i + 2], where),
                                    parseCount(f[i + 3], where), parseCount(f[i + 4], where)};
                i += 5;
            } else {
                throw platform::Error(where, "unknown or incomplete field '" + f[i] + "'");
            }
        }
        entries.push_back(std::move(e));
    }
    // Reached without a header when the text is empty or holds only comments and blank lines. A
    // header alone is valid and gives an empty list.
    if (!headerSeen) {
        throw platform::Error(fileName, "empty manifest");
    }
    return entries;
}

std::vector<ManifestEntry> readManifest(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw platform::Error(file.string(), "cannot open the manifest");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseManifest(text.str(), file.string());
}

} // namespace tools::art
