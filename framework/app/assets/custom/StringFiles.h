#pragma once
// The text form of strings tables and string lists: UTF-8, read line by line, a line ending at
// a line feed, a carriage return or both.
//
// Strings table: a line with the separator is an entry, the key before the first separator and
// the text after it, both as they stand (a second separator belongs to the text). A line without
// it is ignored. A later line with the same key replaces the text; the key keeps its first place.
// String list: every line is one entry, empty lines included.

#include "framework/app/assets/custom/StringList.h"
#include "framework/app/assets/custom/StringsTable.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Files.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::app::assets::custom {

struct StringFiles {
    static constexpr char SEPARATOR = '=';
    // The text of a key whose line ends with the separator.
    static constexpr std::string_view EMPTY_VALUE = "";

    // The lines of a text, without their ends; a byte-order mark at the start is dropped.
    static std::vector<std::string> lines(std::string_view text);

    static void readStringsTable(std::string_view text, StringsTable& table);
    static void readStringList(std::string_view text, StringList& list);

    // A missing file is logged and leaves the table or list empty. A file that exists but cannot
    // be read throws platform::Error naming it.
    static void loadStringsTable(const platform::FileHandle& file, StringsTable& table);
    static void loadStringList(const platform::FileHandle& file, StringList& list);
};

// The asset manager's loader of one kind of string file. `Record` is the type bound to the kind
// (the game binds its own); it has a no-argument constructor and `Load` fills it from the file.
template <class Record, class Parameter, auto Load>
class StringFileLoader : public platform::assets::SynchronousAssetLoader<Record, Parameter> {
public:
    using platform::assets::SynchronousAssetLoader<Record, Parameter>::SynchronousAssetLoader;

    std::unique_ptr<Record> load(const platform::assets::AssetManager&, const std::string&,
                                 const platform::FileHandle& file, const Parameter*) override {
        auto record = std::make_unique<Record>();
        Load(file, *record);
        return record;
    }
};

} // namespace zoltra::app::assets::custom
