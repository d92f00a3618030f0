/*
 * Converts a time record to and from JSON, leaving out members that equal a new record's. Reading
 * starts from those same defaults, so an omitted member comes back unchanged.
 */
#include "framework/app/users/TimeRecord.h"

namespace zoltra::app::users {

using platform::json::Context;
using platform::json::TYPE_KEY;
using platform::json::Value;

namespace {
constexpr std::string_view OWNER_KEY = "owner";
constexpr std::string_view VALUE_KEY = "value";
} // namespace

Value toJson(const TimeRecord& record) {
    // The reference for defaults: NONE differs in both members and stores owner "none" and value
    // -1, while a time of 0 is omitted.
    const TimeRecord fresh;
    Value out = Value::object();
    out.set(TYPE_KEY, Value(TimeRecord::TYPE_NAME));
    if (record.owner != fresh.owner) out.set(OWNER_KEY, Value(record.owner));
    if (record.value != fresh.value) out.set(VALUE_KEY, Value(record.value));
    return out;
}

void fromJson(const Value& json, TimeRecord& record, const Context& ctx) {
    if (!json.isObject()) ctx.fail(json, "expected a time record");
    // Filled apart from the target, so absent members take defaults, not the target's old values:
    // a lone value of 93 gets owner "player".
    TimeRecord read;
    for (const auto& [key, member] : json.asObject()) {
        const Context at = ctx.child(key);
        if (key == TYPE_KEY) {
            if (!member.isString() || member.asString() != TimeRecord::TYPE_NAME)
                at.fail(member, "a time record must be tagged " + std::string(TimeRecord::TYPE_NAME));
        } else if (key == OWNER_KEY) {
            platform::json::fromValue(member, read.owner, at);
        } else if (key == VALUE_KEY) {
            platform::json::fromValue(member, read.value, at);
        } else {
            at.fail(member, "unknown key '" + key + "' in a time record");
        }
    }
    record = std::move(read);
}

} // namespace zoltra::app::users
