/*
 * Checks how recorded times are ordered, with -1 standing for no time, and how a record passes
 * through JSON, where members equal to a new record's are left out and bad input is refused.
 */
#include "framework/app/users/TimeRecord.h"
#include "platform/core/json/Json.h"

#include <gtest/gtest.h>

using platform::json::Context;
using zoltra::app::users::TimeRecord;

namespace {

TEST(TimeRecord, AnyRecordedTimeBeatsTheAbsenceOfATime) {
    const TimeRecord ninety("p", 90);
    const TimeRecord none("p", -1);
    EXPECT_TRUE(ninety.lowerThan(TimeRecord::NONE));
    EXPECT_TRUE(ninety.lowerThan(none));
    // Compared as plain numbers -1 would be below 90, so a missing time needs its own case to lose
    // against any recorded one.
    EXPECT_FALSE(none.lowerThan(ninety));
    EXPECT_TRUE(TimeRecord("p", 89).lowerThan(ninety));
    EXPECT_FALSE(ninety.lowerThan(ninety));
    EXPECT_TRUE(ninety.lowerOrEqualTo(ninety));
    EXPECT_FALSE(TimeRecord("p", 91).lowerOrEqualTo(ninety));
    EXPECT_EQ(TimeRecord::NONE.value, -1);
    EXPECT_FALSE(TimeRecord::NONE.isRecorded());
}

TEST(TimeRecord, IsStoredTaggedWithTheMembersThatDifferFromANewRecord) {
    const auto text = [](const TimeRecord& r) { return platform::json::write(toJson(r)); };
    EXPECT_EQ(text(TimeRecord()), "{class:zoltra.app.users.TimeRecord}");
    EXPECT_EQ(text(TimeRecord("Eve", 93)), "{class:zoltra.app.users.TimeRecord,owner:Eve,value:93}");

    for (const TimeRecord& r : {TimeRecord(), TimeRecord("Eve", 93), TimeRecord::NONE}) {
        // Starts with values unlike those of any record in the list: reading a text that holds the
        // tag alone must reset owner and value, not keep "x" and 5.
        TimeRecord back("x", 5);
        fromJson(toJson(r), back, Context("test"));
        EXPECT_EQ(back, r);
    }
}

TEST(TimeRecord, RefusesAWrongTagOrAnUnknownMember) {
    for (const char* text : {"{class: other.Type, value: 3}", "{value: 3, when: today}", "{value: soon}", "[]"}) {
        TimeRecord r;
        EXPECT_THROW(fromJson(platform::json::parse(text, "test"), r, Context("test")), platform::Error) << text;
    }
    // The tag may be absent; only a wrong one is refused.
    TimeRecord untagged;
    fromJson(platform::json::parse("{owner: Bo, value: 12}", "test"), untagged, Context("test"));
    EXPECT_EQ(untagged, TimeRecord("Bo", 12));
}

} // namespace
