// The entries of a level's multi-box tag: ten fields, the looks of the first short or complete,
// and what cannot be read refused with its cause; the level builder keeps the readable ones.

#include "game/levels/MultiBoxTag.h"

#include <gtest/gtest.h>

namespace {

using tessaria6::levels::MultiBoxEntry;

TEST(MultiBoxTag, AnEntryHasTenFieldsAndItsLooksMayBeShort) {
    // The fields in order are looks, display style, update style, message key, location style,
    // first, second, close buttons, close action and dependency. A single look of 5 is filled up
    // to 5, 0, 0.
    const auto entry = MultiBoxEntry::parse("5;1;7;tip.door;1;4;2;2;1;5");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->looks, (std::array<int, 3>{5, 0, 0}));
    EXPECT_EQ(entry->displayStyle, 1);
    EXPECT_EQ(entry->updateStyle, 7);
    EXPECT_EQ(entry->messageKey, "tip.door");
    EXPECT_EQ(entry->locationStyle, 1);
    EXPECT_EQ(entry->first, 4);
    EXPECT_EQ(entry->second, 2);
    EXPECT_EQ(entry->closeButtonStyle, 2);
    EXPECT_EQ(entry->closeAction, 1);
    EXPECT_EQ(entry->dependency, 5);
    // Spaces around numbers and the key are trimmed, and -1 is readable.
    const auto looks = MultiBoxEntry::parse(" 3, 2 ,1;0;0; k ;0;-1;-1;0;0;0");
    ASSERT_TRUE(looks.has_value());
    EXPECT_EQ(looks->looks, (std::array<int, 3>{3, 2, 1}));
    EXPECT_EQ(looks->messageKey, "k");
    EXPECT_EQ(looks->first, -1);
    // An empty look counts as 0 and keeps its place, so the 2 stays second.
    const auto gap = MultiBoxEntry::parse(",2;0;0;k;0;0;0;0;0;0");
    ASSERT_TRUE(gap.has_value());
    EXPECT_EQ(gap->looks, (std::array<int, 3>{0, 2, 0}));
}

TEST(MultiBoxTag, WhatCannotBeReadIsRefusedWithItsCause) {
    // In order: one field, nine, eleven, a letter as display style, four looks, a blank key, a
    // number too large for a 32-bit int, a letter as look.
    for (const char* bad : {"no separator at all", "0;0;0;k;0;1;1;0;0", "0;0;0;k;0;1;1;0;0;0;0", "0;x;0;k;0;1;1;0;0;0",
                            "1,2,3,4;0;0;k;0;1;1;0;0;0", "0;0;0; ;0;1;1;0;0;0", "0;0;0;k;0;99999999999;1;0;0;0",
                            "a;0;0;k;0;1;1;0;0;0"}) {
        // Declared inside the loop so that a cause left by an earlier entry cannot satisfy the
        // check.
        std::string cause;
        EXPECT_FALSE(MultiBoxEntry::parse(bad, &cause).has_value()) << bad;
        EXPECT_FALSE(cause.empty()) << bad;
    }
}

TEST(MultiBoxTag, TheArgumentIsCutIntoItsEntries) {
    EXPECT_EQ(MultiBoxEntry::split("a;b|c;d||  |e"), (std::vector<std::string_view>{"a;b", "c;d", "e"}));
    EXPECT_TRUE(MultiBoxEntry::split("").empty());
}

} // namespace
