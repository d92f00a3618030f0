#pragma once
// One recorded level time of a player, and how the profile file stores it.

#include "platform/core/json/Record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zoltra::app::users {

class TimeRecord {
public:
    static constexpr std::string_view DEFAULT_OWNER = "player";
    static constexpr std::string_view NONE_OWNER = "none";
    // The name the type tag of a stored record carries.
    static constexpr std::string_view TYPE_NAME = "zoltra.app.users.TimeRecord";
    // The absence of a record: no time (value -1).
    static const TimeRecord NONE;

    std::string owner{DEFAULT_OWNER};
    // The time; -1 means no time.
    std::int64_t value = 0;

    TimeRecord() = default;
    TimeRecord(std::string owner, std::int64_t value) : owner(std::move(owner)), value(value) {}

    // A recorded time: anything but the absence of one.
    bool isRecorded() const { return value >= 0; }
    // Any recorded time beats the absence of a time, and the absence of a time beats no
    // recorded one.
    bool lowerThan(const TimeRecord& other) const {
        return other.value == -1 || (value != -1 && value < other.value);
    }
    bool lowerOrEqualTo(const TimeRecord& other) const {
        return other.value == -1 || (value != -1 && value <= other.value);
    }

    friend bool operator==(const TimeRecord&, const TimeRecord&) = default;
};

inline const TimeRecord TimeRecord::NONE{std::string(TimeRecord::NONE_OWNER), -1};

// Stored as an object that carries the type tag (the lists that hold records declare no element
// type) and the members that differ from a new record: `{class: zoltra.app.users.TimeRecord, value: 93}`.
// A stored record without the tag is read as well.
platform::json::Value toJson(const TimeRecord& record);
void fromJson(const platform::json::Value& json, TimeRecord& record, const platform::json::Context& ctx);

} // namespace zoltra::app::users
