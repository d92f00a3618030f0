/*
 * Backs a JSON value held in a variant whose active alternative is its type. The typed accessors
 * check that alternative first and throw through one shared helper, so a failed read names both
 * the wanted and the found type. Building goes through set and push, which turn a null into a
 * container before using the same accessors.
 */
#include "platform/core/json/Value.h"

#include "platform/core/Error.h"

#include <cmath>
#include <limits>

namespace platform::json {
namespace {

// 2^63: the doubles below it (and at or above its negative) convert to int64 exactly when whole.
constexpr double kInt64Bound = 9223372036854775808.0;

// NaN fails the first test because it never equals itself, and the infinities fail the range test.
// The upper bound is strict since 2^63 is one past the largest int64, and casting it would be
// undefined.
bool wholeInInt64(double d) { return std::trunc(d) == d && d >= -kInt64Bound && d < kInt64Bound; }

[[noreturn]] void mismatch(const char* expected, Value::Type found) {
    throw Error("", std::string("expected ") + expected + ", found " + Value::typeName(found));
}

} // namespace

Value::Value(double d) : data_(Number{d, 0, false}) {}

// Keeps the exact integer beside its double: 9007199254740993 has no double of its own, yet
// asInt64 still returns it.
Value Value::integerText(std::int64_t i, double d) {
    Value v;
    v.data_ = Number{d, i, true};
    return v;
}

bool Value::isInteger() const {
    const auto* n = std::get_if<Number>(&data_);
    return n && (n->integral || wholeInInt64(n->value));
}

bool Value::asBool() const {
    if (!isBool()) mismatch("a boolean", type());
    return std::get<bool>(data_);
}

double Value::asDouble() const {
    if (!isNumber()) mismatch("a number", type());
    return std::get<Number>(data_).value;
}

std::int64_t Value::asInt64() const {
    if (!isNumber()) mismatch("a whole number", type());
    const Number& n = std::get<Number>(data_);
    if (n.integral) return n.integer;
    // 2.5 and 1e19 both stop here, ahead of a cast that would truncate the one and be undefined
    // for the other.
    if (!wholeInInt64(n.value)) throw Error("", "expected a whole number within 64 bits");
    return static_cast<std::int64_t>(n.value);
}

int Value::asInt() const {
    // 3000000000 passes asInt64 and is refused by the range check below.
    const std::int64_t i = asInt64();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw Error("", "expected a whole number within 32 bits");
    return static_cast<int>(i);
}

const std::string& Value::asString() const {
    if (!isString()) mismatch("a string", type());
    return std::get<std::string>(data_);
}

const Array& Value::asArray() const {
    if (!isArray()) mismatch("an array", type());
    return std::get<Array>(data_);
}

Array& Value::asArray() {
    if (!isArray()) mismatch("an array", type());
    return std::get<Array>(data_);
}

const Object& Value::asObject() const {
    if (!isObject()) mismatch("an object", type());
    return std::get<Object>(data_);
}

Object& Value::asObject() {
    if (!isObject()) mismatch("an object", type());
    return std::get<Object>(data_);
}

// A linear scan, so the first of duplicate names wins; a non-object, null included, throws rather
// than giving nullptr. The pointer aims into the member vector, and a later set that appends may
// invalidate it.
const Value* Value::find(std::string_view key) const {
    for (const auto& [k, v] : asObject())
        if (k == key) return &v;
    return nullptr;
}

// as_const picks the const overload; without it this would call itself forever.
Value* Value::find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

Value& Value::set(std::string_view key, Value value) {
    // Must come before find, which throws on a null.
    if (isNull()) data_ = Object{};
    if (Value* existing = find(key)) return *existing = std::move(value);
    return asObject().emplace_back(std::string(key), std::move(value)).second;
}

Value& Value::push(Value value) {
    if (isNull()) data_ = Array{};
    return asArray().emplace_back(std::move(value));
}

std::size_t Value::size() const {
    if (const auto* a = std::get_if<Array>(&data_)) return a->size();
    if (const auto* o = std::get_if<Object>(&data_)) return o->size();
    return 0;
}

const char* Value::typeName(Type type) {
    switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Number: return "number";
    case Type::String: return "string";
    case Type::Array: return "array";
    case Type::Object: return "object";
    }
    return "?";
}

// Objects are vectors of pairs, so member order counts: {a:1, b:2} differs from {b:2, a:1}.
bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Value::Type::Null: return true;
    case Value::Type::Bool: return a.asBool() == b.asBool();
    case Value::Type::Number: {
        const auto& x = std::get<Value::Number>(a.data_);
        const auto& y = std::get<Value::Number>(b.data_);
        // Two exact integers compare beyond what a double holds; anything else as the doubles it is.
        return x.integral && y.integral ? x.integer == y.integer : x.value == y.value;
    }
    case Value::Type::String: return a.asString() == b.asString();
    case Value::Type::Array: return a.asArray() == b.asArray();
    case Value::Type::Object: return a.asObject() == b.asObject();
    }
    return false;
}

} // namespace platform::json
