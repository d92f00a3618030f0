/*
 * Checks how text files become string tables and lists, and how MessageBase answers lookups from a
 * table. StringFiles splits the text into lines and fills the records; the asset manager reaches
 * the same result through loaders registered for each record type. Missing files give empty
 * records, while MessageBase refuses a missing table when it is set up. After that, a key it
 * cannot find comes back as its own text.
 */
#include "framework/app/assets/custom/StringFiles.h"
#include "framework/app/assets/custom/StringListLoader.h"
#include "framework/app/assets/custom/StringsTableLoader.h"
#include "game/strings/MessageBase.h"
#include "game/strings/StringListQyr.h"
#include "game/strings/StringsTableQyr.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/ResourceFolderResolver.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <filesystem>

using tessaria6::MessageBase;
using tessaria6::StringListQyr;
using tessaria6::StringsTableQyr;
using zoltra::app::assets::custom::StringFiles;

namespace {

// The text is parsed directly, without a file, so the parsing rules can be tested apart from
// loading.
StringsTableQyr table(std::string_view text) {
    StringsTableQyr t;
    StringFiles::readStringsTable(text, t);
    return t;
}

// The keys come out in the order in which the table walks its entries, which makes the order
// itself testable.
std::vector<std::string> keys(const StringsTableQyr& t) {
    std::vector<std::string> out;
    for (const auto& [k, v] : t.entries()) out.push_back(k);
    return out;
}

// Only the first equals sign splits, so "formula=x=y+1" keeps "x=y+1" as its value. Spaces on both
// sides are kept, an empty key is allowed, an empty value is stored as EMPTY_VALUE, and a line
// without a separator is skipped.
TEST(StringsTable, AnEntryIsTheTextBeforeAndAfterTheFirstSeparator) {
    struct Case {
        std::string line, key, value;
    };
    for (const Case& c : {Case{"a=b", "a", "b"}, Case{"formula=x=y+1", "formula", "x=y+1"}, Case{" sp = x ", " sp ", " x "},
                          Case{"empty=", "empty", std::string(StringFiles::EMPTY_VALUE)}, Case{"=orphan", "", "orphan"}}) {
        const StringsTableQyr t = table(c.line);
        // A lookup without a match gives null, so this must stop the test before the next line
        // reads through the pointer.
        ASSERT_NE(t.get(c.key), nullptr) << c.line;
        EXPECT_EQ(*t.get(c.key), c.value) << c.line;
    }
    EXPECT_TRUE(table("no separator here").entries().empty());
    EXPECT_TRUE(table("").entries().empty());
}

// The third line changes a to 3 but leaves it in front of b. Both b and c hold "2", and the
// reverse lookup answers with the later one, c.
TEST(StringsTable, ALaterLineReplacesTheTextAndTheKeyKeepsItsFirstPlace) {
    const StringsTableQyr t = table("a=1\nb=2\na=3\nc=2\n");
    EXPECT_EQ(*t.get("a"), "3");
    EXPECT_EQ(keys(t), (std::vector<std::string>{"a", "b", "c"}));
    // The last key in table order holding a text.
    EXPECT_EQ(*t.getKey("2"), "c");
    EXPECT_EQ(t.getKey("9"), nullptr);
    EXPECT_EQ(t.get("z"), nullptr);
    EXPECT_TRUE(t.contains("b"));
}

TEST(StringsTable, LinesEndAtLineFeedsCarriageReturnsOrBoth) {
    // Carriage return and line feed together end one line, not two; split separately they would
    // put an empty entry between a and b.
    EXPECT_EQ(StringFiles::lines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An empty line in the middle counts, but the line end after b does not open another one.
    EXPECT_EQ(StringFiles::lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    // A UTF-8 byte order mark at the start is removed; otherwise it would become part of the first
    // key and lookups would miss it.
    EXPECT_EQ(StringFiles::lines("\xEF\xBB\xBFkey=v"), (std::vector<std::string>{"key=v"}));
    EXPECT_TRUE(StringFiles::lines("").empty());
}

// Blank lines count, so later entries keep their line index. An index below 0 or past the end
// gives the fallback text, and asLine ends each entry with a line feed, the last one included.
TEST(StringList, EveryLineIsAnEntryAndPastTheEndIsTheFallback) {
    StringListQyr list;
    StringFiles::readStringList("one\n\nthree", list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.get(1), "");
    EXPECT_EQ(list.get(2), "three");
    EXPECT_EQ(list.get(3), StringListQyr::FALLBACK_LINE);
    EXPECT_EQ(list.get(-1), StringListQyr::FALLBACK_LINE);
    EXPECT_EQ(list.asLine(), "one\n\nthree\n");
}

TEST(StringFiles, AMissingFileLoadsEmpty) {
    const platform::FileHandle missing(std::filesystem::temp_directory_path() / "tessaria-no-such-strings.txt");
    StringsTableQyr t;
    StringListQyr l;
    StringFiles::loadStringsTable(missing, t);
    StringFiles::loadStringList(missing, l);
    EXPECT_TRUE(t.entries().empty());
    EXPECT_EQ(l.size(), 0);
}

TEST(StringFiles, TheAssetManagerLoadsTablesAndListsAsTheGamesRecords) {
    namespace fs = std::filesystem;
    using namespace zoltra::app::assets::custom;
    // The process id keeps runs at the same time apart, and leftovers under that name are removed
    // first.
    const fs::path root = fs::temp_directory_path() / ("tessaria-strings-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const platform::FileHandle folder(root / "strings");
    folder.mkdirs();
    folder.child("messages.txt").writeText("title=Tessaria\r\nquit=Quit?=yes\r\n");
    folder.child("story.txt").writeText("line one\nline two\n");
    {
        // The resolver starts at root, so the paths requested below include the strings folder.
        // The manager lives in its own block and is gone before the folder is deleted.
        platform::assets::AssetManager manager(std::make_unique<platform::assets::ResourceFolderResolver>(root));
        const auto& resolver = manager.getFileHandleResolver();
        manager.setLoader<StringsTableQyr>(std::make_unique<StringsTableLoader<StringsTableQyr>>(resolver));
        manager.setLoader<StringListQyr>(std::make_unique<StringListLoader<StringListQyr>>(resolver));
        manager.request<StringsTableQyr>("strings/messages.txt");
        manager.request<StringListQyr>("strings/story.txt");
        manager.request<StringsTableQyr>("strings/missing.txt");
        // The requests above must be finished before get is called. The missing file is requested
        // like the others and ends as an empty table, not as an error.
        manager.finishUpdate();
        EXPECT_EQ(*manager.get<StringsTableQyr>("strings/messages.txt").get("quit"), "Quit?=yes");
        EXPECT_EQ(manager.get<StringListQyr>("strings/story.txt").get(1), "line two");
        EXPECT_TRUE(manager.get<StringsTableQyr>("strings/missing.txt").entries().empty());
    }
    fs::remove_all(root);
}

TEST(MessageBase, AnswersTextsWithLineBreaksAndAMissingKeyWithTheKey) {
    MessageBase messages;
    EXPECT_EQ(messages.get("hello"), MessageBase::NOT_INITIALISED);

    // In a raw literal the backslash and the n stay two characters, as they would stand in a file.
    // MessageBase turns them into a real line break; the table keeps them as they are.
    const StringsTableQyr strings = table(R"(hello=Hello\nthere
plain=no breaks)");
    messages.init(&strings, "messages.txt");
    EXPECT_EQ(messages.get("hello"), "Hello\nthere");
    EXPECT_EQ(messages.get("plain"), "no breaks");

    // The missing key is asked for twice while stderr is captured: both calls answer with the key,
    // but it may appear in the log only once.
    testing::internal::CaptureStderr();
    EXPECT_EQ(messages.get("victory.title"), "victory.title");
    EXPECT_EQ(messages.get("victory.title"), "victory.title");
    const std::string log = testing::internal::GetCapturedStderr();
    const auto first = log.find("victory.title");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("victory.title", first + 1), std::string::npos) << "logged twice: " << log;
}

TEST(MessageBase, AMissingMessagesTableIsAnErrorNamingIt) {
    MessageBase messages;
    try {
        messages.init(nullptr, "strings/messages.txt");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), "strings/messages.txt");
        EXPECT_FALSE(e.cause().empty());
    }
    // The failed init must leave the object uninitialised.
    EXPECT_FALSE(messages.isInitialised());
    EXPECT_EQ(MessageBase::messagesPath(), "strings/messages.txt");
}

} // namespace
