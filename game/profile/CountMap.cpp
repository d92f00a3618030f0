/*
 * Writes a count map as a JSON object of decimal strings and reads it back, checking each member.
 */
#include "game/profile/CountMap.h"

#include <charconv>

namespace tessaria6 {

using platform::json::Context;
using platform::json::Value;

Value toJson(const CountMap& counts) {
    Value out = Value::object();
    for (const auto& [name, count] : counts) out.set(name, Value(std::to_string(count)));
    return out;
}

void fromJson(const Value& json, CountMap& counts, const Context& ctx) {
    if (!json.isObject()) ctx.fail(json, "expected an object of counts");
    // Gathered apart and moved over at the end, so no name of the old map lingers.
    CountMap read;
    for (const auto& [name, member] : json.asObject()) {
        const Context at = ctx.child(name);
        if (!member.isString()) at.fail(member, "a count is written as decimal text");
        const std::string& text = member.asString();
        int count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        // from_chars alone would accept "-5" and stop quietly at the x of "12x". "99999999999" is
        // all digits but overflows int, which `error` reports.
        const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        if (!digitsOnly || error != std::errc() || end != text.data() + text.size())
            at.fail(member, "'" + text + "' is not a count (a whole number of 0 or more in decimal digits)");
        read.set(name, count);
    }
    counts = std::move(read);
}

} // namespace tessaria6
