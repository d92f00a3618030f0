#pragma once
// The JSON document model: an ordered tree of values as read from a file or about to be written.
// Objects keep their members in file order; numbers keep whether they were written as integers.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::json {

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>;

// Where a value began in its text, for error messages (1-based; 0 when built in code).
struct Position {
    int line = 0;
    int column = 0;
};

class Value {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(Number{static_cast<double>(i), i, true}) {}
    Value(std::int64_t i) : data_(Number{static_cast<double>(i), i, true}) {}
    Value(double d);
    Value(float f) : Value(static_cast<double>(f)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    static Value array() { return Value(Array{}); }
    static Value object() { return Value(Object{}); }

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    // A number written without fraction or exponent that fits 64 bits, or a double that is whole
    // and within the 64-bit range: exactly the numbers asInt64 accepts.
    bool isInteger() const;

    // Typed access; each throws platform::Error (no file, cause names the expected type) on a mismatch.
    bool asBool() const;
    double asDouble() const;
    std::int64_t asInt64() const;
    // Checked against the 32-bit range.
    int asInt() const;
    const std::string& asString() const;
    const Array& asArray() const;
    Array& asArray();
    const Object& asObject() const;
    Object& asObject();

    // Object members: the first member of that name, or null.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Replaces the member of that name or appends one; makes a null value an object. Returns the
    // member's value.
    Value& set(std::string_view key, Value value);
    // Appends to an array; makes a null value an array. Returns the new element.
    Value& push(Value value);
    // Elements of an array or members of an object; 0 for any other value.
    std::size_t size() const;

    Position position() const { return position_; }
    void setPosition(Position p) { position_ = p; }

    static const char* typeName(Type type);

    // Structural equality; positions and integer-ness of equal numbers do not count.
    friend bool operator==(const Value& a, const Value& b);

private:
    struct Number {
        double value = 0;
        std::int64_t integer = 0;
        bool integral = false;
    };
    std::variant<std::monostate, bool, Number, std::string, Array, Object> data_;
    Position position_;

    friend class Reader;
    static Value integerText(std::int64_t i, double d);
};

} // namespace platform::json
