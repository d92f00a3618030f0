/*
 * Writes a combination as a JSON object holding its length and reads it back strictly. Keys, type
 * tag and minimum length are checked before the output is touched, so a refused object leaves the
 * caller's combination as it was.
 */
#include "series/boards/Combination.h"

namespace tessaria::boards {

using platform::json::Context;
using platform::json::Value;

Value toJson(const Combination& combination) {
    Value out = Value::object();
    out.set("length", Value(combination.length));
    return out;
}

void fromJson(const Value& json, Combination& out, const Context& ctx) {
    if (!json.isObject()) ctx.fail(json, "expected a combination object");
    const Value* length = nullptr;
    for (const auto& [key, value] : json.asObject()) {
        if (key == "length") length = &value;
        else if (key != platform::json::TYPE_KEY) ctx.fail(value, "unknown key '" + key + "' in a combination");
        else if (!value.isString() || value.asString() != Combination::jsonName)
            ctx.fail(value, "type '" + (value.isString() ? value.asString() : platform::json::write(value)) +
                                "' does not fit a combination");
    }
    // This relies on `fail` not returning, since the pointer is dereferenced just below.
    if (!length) ctx.fail(json, "combination without 'length'");
    int value = 0;
    platform::json::fromValue(*length, value, ctx.child("length"));
    // With a minimum of 2, `{length: 2}` is accepted and `{length: 1}` is refused.
    if (value < Combination::MIN_LENGTH)
        ctx.child("length").fail(*length, "a combination needs a length of at least " +
                                              std::to_string(Combination::MIN_LENGTH));
    out.length = value;
}

} // namespace tessaria::boards
