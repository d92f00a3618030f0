#pragma once
// Mapping records to JSON and back by field name, without reflection.
//
// Contents:
//  - the tag keys (`TYPE_KEY`, `VALUE_KEY`) and how qualified type names are written;
//  - `EnumConstant` / `EnumTraits<T>`: enumerations by constant name;
//  - `TypeName<T>`: the qualified names of plain types, for tagged values;
//  - `TypeRegistry<Base>` / `Polymorphic<Base>`: closed registries of the types a tag may name;
//  - `toValue`, `fromValue`, `readRecord`, `writeRecord`, `equalValues`: the mapping itself.
//
// A record describes its fields once, in declaration order, with a member template:
//
//     struct LevelQyr {
//         static constexpr std::string_view jsonName = "tessaria6.LevelQyr";   // optional
//         int rows = 0;
//         bool allowsPowers = true;
//         template <class V> void fields(V& v) {
//             v("rows", rows);
//             v("allowsPowers", allowsPowers);
//         }
//     };
//
// `v.tagged("first", first)` declares a field whose declared type is "any value": its plain
// value is written as a tagged value object `{class: int, value: 3}`.
//
// Reading starts from a record made by the no-argument constructor and sets the members
// present, in any order; a member that names no field is an error naming it. A nested record,
// too, starts from a new record of its type (not from the enclosing record's value), since it
// was written against one. Writing leaves out every field equal to that field of a new record
// (`writeWholeRecord` keeps the top level's).
// `fields` must visit the same fields in the same order on every record of a type.
//
// Type tags: a pointer to a Polymorphic base writes TYPE_KEY first unless the object is of the
// base type itself; a record in a slot of its own type carries no tag, and one read with a tag
// must name that type (its `jsonName`). A std::variant is always written tagged, naming the
// alternative it holds, whether declared with `v` or `v.tagged`.
//
// Field types: bool, integers, float, double, std::string, enumerations with EnumTraits,
// std::vector, std::map<std::string, T>, std::optional, std::variant of tagged types,
// std::unique_ptr / std::shared_ptr of a Polymorphic base, nested records, and any type with
// `toJson`/`fromJson` hooks found by
// argument-dependent lookup (`Value toJson(const T&)`, `void fromJson(const Value&, T&, const Context&)`).
//
// Every failure is a platform::Error naming the source and the path to the member.

#include "platform/core/Error.h"
#include "platform/core/json/Json.h"
#include "platform/core/json/Value.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform::json {

// The member that names an object's type, and the member that holds a tagged plain value.
// Qualified names are written with dots: "tessaria.boards.GoalCollect".
inline constexpr std::string_view TYPE_KEY = "class";
inline constexpr std::string_view VALUE_KEY = "value";

// ---- enumerations -------------------------------------------------------------------------

template <class T> struct EnumConstant {
    std::string_view name;
    T value;
};

// Specialise for each enumeration stored by name:
//   template <> struct EnumTraits<ScaleKind> {
//       static constexpr std::string_view typeName = "tessaria.boards.ScaleKind";
//       static std::span<const EnumConstant<ScaleKind>> constants();
//   };
// T may be a scoped enum or any copyable type with == (a pointer to a constant object, say).
template <class T> struct EnumTraits;

template <class T>
concept Enumeration = requires {
    { EnumTraits<T>::constants() };
    { EnumTraits<T>::typeName } -> std::convertible_to<std::string_view>;
};

template <Enumeration T> std::string_view enumName(const T& value) {
    for (const auto& c : EnumTraits<T>::constants())
        if (c.value == value) return c.name;
    return {};
}

// Writes a named constant by its name, so that a failed check or a log line says which one it
// was rather than its bytes. An enum's namespace takes it in with `using platform::json::operator<<;`,
// since a caller finds an operator only in the namespace of its operands.
template <Enumeration T>
    requires std::is_enum_v<T>
std::ostream& operator<<(std::ostream& out, T value) {
    return out << enumName(value);
}

template <Enumeration T> std::optional<T> enumByName(std::string_view name) {
    for (const auto& c : EnumTraits<T>::constants())
        if (c.name == name) return c.value;
    return std::nullopt;
}

// ---- qualified names of plain types (for tagged values) ------------------------------------

template <class T> struct TypeName;
template <> struct TypeName<int> { static constexpr std::string_view value = "int"; };
template <> struct TypeName<std::int64_t> { static constexpr std::string_view value = "long"; };
template <> struct TypeName<float> { static constexpr std::string_view value = "float"; };
template <> struct TypeName<double> { static constexpr std::string_view value = "double"; };
template <> struct TypeName<bool> { static constexpr std::string_view value = "boolean"; };
template <> struct TypeName<std::string> { static constexpr std::string_view value = "string"; };
template <Enumeration T> struct TypeName<T> { static constexpr std::string_view value = EnumTraits<T>::typeName; };

// ---- reading context -----------------------------------------------------------------------

// Where a value being read sits, for error messages: the source and the member path.
class Context {
public:
    explicit Context(std::string_view source) : source_(source) {}
    Context child(std::string_view key) const {
        Context c(*this);
        c.path_ = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
        return c;
    }
    Context index(std::size_t i) const {
        Context c(*this);
        c.path_ = path_ + "[" + std::to_string(i) + "]";
        return c;
    }
    [[noreturn]] void fail(const Value& at, std::string_view cause) const {
        std::string where;
        if (at.position().line > 0)
            where = "line " + std::to_string(at.position().line) + ", column " +
                    std::to_string(at.position().column) + ": ";
        std::string member = path_.empty() ? std::string() : " (at " + path_ + ")";
        throw Error(std::string(source_), where + std::string(cause) + member);
    }
    const std::string& source() const { return source_; }
    const std::string& path() const { return path_; }

private:
    std::string source_;
    std::string path_;
};

// ---- polymorphic types ---------------------------------------------------------------------

// Any visitor works with `fields`; this probe only lets the concept below be checked.
struct FieldProbe {
    template <class F> void operator()(std::string_view, F&) {}
    template <class F> void tagged(std::string_view, F&) {}
};

template <class T>
concept Record = requires(T& t, FieldProbe& probe) { t.fields(probe); };

template <class Base> class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<Base> (*create)();
        Value (*write)(const Base&);
        void (*read)(const Value&, Base&, const Context&);
        bool (*equal)(const Base&, const Base&);
    };

    // Registers a concrete type under its qualified name. Derived must be default-constructible
    // and describe its fields (its own and its bases') with `fields`.
    template <class Derived> TypeRegistry& add(std::string name);

    const Entry* byName(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const Entry* byType(const Base& object) const {
        const std::type_index t(typeid(object));
        for (const auto& e : entries_)
            if (e.type == t) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// Specialise for each base type stored through pointers:
//   template <> struct Polymorphic<Goal> { static const TypeRegistry<Goal>& registry(); };
// A base with an entry for itself may be read without a tag.
template <class Base> struct Polymorphic;

template <class T>
concept PolymorphicBase = requires {
    { Polymorphic<T>::registry() } -> std::convertible_to<const TypeRegistry<T>&>;
};

// ---- the mapping ---------------------------------------------------------------------------

template <class T> Value toValue(const T& value);
template <class T> void fromValue(const Value& json, T& out, const Context& ctx);
template <class T> bool equalValues(const T& a, const T& b);

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVariant : std::false_type {};
template <class... T> struct IsVariant<std::variant<T...>> : std::true_type {};
template <class T> struct IsPointer : std::false_type {};
template <class T> struct IsPointer<std::unique_ptr<T>> : std::true_type { using Base = T; };
template <class T> struct IsPointer<std::shared_ptr<T>> : std::true_type { using Base = T; };

template <class T>
concept Hooked = requires(const T& t, T& out, const Value& v, const Context& c) {
    { toJson(t) } -> std::same_as<Value>;
    fromJson(v, out, c);
};

// ---- walking two records of one type side by side

struct FieldAddresses {
    std::vector<const void*> list;
    template <class F> void operator()(std::string_view, const F& field) { list.push_back(&field); }
    template <class F> void tagged(std::string_view, const F& field) { list.push_back(&field); }
};

template <class Fn> struct PairedFields {
    const std::vector<const void*>& other;
    Fn& fn;
    std::size_t next = 0;
    template <class F> void operator()(std::string_view key, const F& field) {
        fn(key, field, counterpart<F>(), std::false_type{});
    }
    template <class F> void tagged(std::string_view key, const F& field) {
        fn(key, field, counterpart<F>(), std::true_type{});
    }
    template <class F> const F& counterpart() { return *static_cast<const F*>(other[next++]); }
};

// Calls fn(key, field of a, same field of b, isTagged) for every field, isTagged being a
// std::bool_constant. Neither record is changed: `fields` only hands its members to the visitor.
template <class T, class Fn> void forFieldPairs(const T& a, const T& b, Fn fn) {
    FieldAddresses addresses;
    const_cast<T&>(b).fields(addresses);
    PairedFields<Fn> paired{addresses.list, fn};
    const_cast<T&>(a).fields(paired);
}

// ---- tagged values

template <class F> Value taggedToValue(const F& field) {
    if constexpr (IsVariant<F>::value) {
        return std::visit([](const auto& alternative) { return taggedToValue(alternative); }, field);
    } else {
        Object tagged;
        tagged.emplace_back(std::string(TYPE_KEY), Value(TypeName<F>::value));
        tagged.emplace_back(std::string(VALUE_KEY), toValue(field));
        return Value(std::move(tagged));
    }
}

struct TaggedParts {
    const Value& tag;
    const Value& value;
};

inline TaggedParts taggedParts(const Value& json, const Context& ctx) {
    if (!json.isObject()) ctx.fail(json, "expected a tagged value object");
    const Value* tag = json.find(TYPE_KEY);
    const Value* value = json.find(VALUE_KEY);
    if (!tag || !tag->isString()) ctx.fail(json, "tagged value without its type");
    if (!value) ctx.fail(json, "tagged value without its value");
    for (const auto& [k, v] : json.asObject())
        if (k != TYPE_KEY && k != VALUE_KEY) ctx.fail(v, "unknown key '" + k + "' in a tagged value");
    return {*tag, *value};
}

template <class V, std::size_t I = 0>
bool variantAlternative(std::string_view tag, const Value& value, V& out, const Context& ctx) {
    if constexpr (I < std::variant_size_v<V>) {
        using A = std::variant_alternative_t<I, V>;
        if (TypeName<A>::value == tag) {
            A a{};
            fromValue(value, a, ctx);
            out = std::move(a);
            return true;
        }
        return variantAlternative<V, I + 1>(tag, value, out, ctx);
    } else {
        return false;
    }
}

template <class F> void taggedFromValue(const Value& json, F& out, const Context& ctx) {
    const auto [tag, value] = taggedParts(json, ctx);
    const std::string& name = tag.asString();
    if constexpr (IsVariant<F>::value) {
        if (!variantAlternative(name, value, out, ctx)) ctx.fail(tag, "type '" + name + "' does not fit here");
    } else {
        if (name != TypeName<F>::value)
            ctx.fail(tag, "type '" + name + "' does not fit a " + std::string(TypeName<F>::value));
        fromValue(value, out, ctx);
    }
}

// ---- records

// Finds one field by name and reads it.
struct FieldReader {
    std::string_view key;
    const Value& json;
    const Context& ctx;
    bool found = false;

    template <class F> void operator()(std::string_view name, F& field) {
        if (found || name != key) return;
        found = true;
        fromValue(json, field, ctx.child(key));
    }
    template <class F> void tagged(std::string_view name, F& field) {
        if (found || name != key) return;
        found = true;
        taggedFromValue(json, field, ctx.child(key));
    }
};

template <class T> std::string_view recordName() {
    if constexpr (requires { T::jsonName; }) return T::jsonName;
    else return "record";
}

// The members of a record that differ from a new record's; with `whole`, every member but an
// empty polymorphic slot that is empty in a new record too (it reads back as the new record's).
template <class T> Value recordToValue(const T& record, bool whole = false) {
    static const T defaults{};
    Object members;
    forFieldPairs(record, defaults, [&](std::string_view key, const auto& field, const auto& initial, auto tagged) {
        if (!whole && equalValues(field, initial)) return;
        if constexpr (IsPointer<std::decay_t<decltype(field)>>::value)
            if (!field && !initial) return;
        if constexpr (decltype(tagged)::value) members.emplace_back(std::string(key), taggedToValue(field));
        else members.emplace_back(std::string(key), toValue(field));
    });
    return Value(std::move(members));
}

// Sets the members present; a type tag has been checked by whoever chose the type.
template <class T> void recordFromValue(const Value& json, T& out, const Context& ctx) {
    if (!json.isObject()) ctx.fail(json, "expected an object for " + std::string(recordName<T>()));
    for (const auto& [key, value] : json.asObject()) {
        if (key == TYPE_KEY) continue;
        FieldReader r{key, value, ctx};
        out.fields(r);
        if (!r.found) ctx.fail(value, "unknown key '" + key + "' in " + std::string(recordName<T>()));
    }
}

// A record in a slot of its own type may carry a tag, which must then name that type.
template <class T> void checkOwnTag(const Value& json, const Context& ctx) {
    const Value* tag = json.isObject() ? json.find(TYPE_KEY) : nullptr;
    if (!tag) return;
    if constexpr (requires { T::jsonName; })
        if (tag->isString() && tag->asString() == T::jsonName) return;
    ctx.fail(*tag, "type '" + (tag->isString() ? tag->asString() : write(*tag)) + "' does not fit a " +
                       std::string(recordName<T>()));
}

template <class T> bool recordEquals(const T& a, const T& b) {
    bool equal = true;
    forFieldPairs(a, b, [&](std::string_view, const auto& x, const auto& y, auto) {
        equal = equal && equalValues(x, y);
    });
    return equal;
}

// ---- polymorphic pointers

template <class Base> const typename TypeRegistry<Base>::Entry& entryFor(const Base& object) {
    const auto* e = Polymorphic<Base>::registry().byType(object);
    if (!e) throw Error("", std::string("no JSON type registered for ") + typeid(object).name());
    return *e;
}

template <class P> Value pointerToValue(const P& p) {
    using Base = typename IsPointer<P>::Base;
    // An empty slot has no form the reader would take back.
    if (!p) throw Error("", std::string("no object in a slot for a ") + typeid(Base).name());
    const auto& e = entryFor<Base>(*p);
    Value out = e.write(*p);
    // An object of the slot's own type needs no tag; any other carries it first, so that a
    // reader sees the type before its members.
    if (e.type != std::type_index(typeid(Base))) {
        Object& members = out.asObject();
        members.insert(members.begin(), Member{std::string(TYPE_KEY), Value(e.name)});
    }
    return out;
}

template <class P> void pointerFromValue(const Value& json, P& out, const Context& ctx) {
    using Base = typename IsPointer<P>::Base;
    // A polymorphic slot always holds an object: null would reach its readers as nothing to use.
    if (!json.isObject()) ctx.fail(json, json.isNull() ? "expected an object, not null" : "expected an object");
    const auto& registry = Polymorphic<Base>::registry();
    const typename TypeRegistry<Base>::Entry* e = nullptr;
    if (const Value* tag = json.find(TYPE_KEY)) {
        if (!tag->isString()) ctx.fail(*tag, "type tag is not a name");
        e = registry.byName(tag->asString());
        if (!e) ctx.fail(*tag, "unknown type '" + tag->asString() + "'");
    } else {
        for (const auto& entry : registry.entries())
            if (entry.type == std::type_index(typeid(Base))) e = &entry;
        if (!e) ctx.fail(json, "object without its type tag");
    }
    auto made = e->create();
    e->read(json, *made, ctx);
    out = P(std::move(made));
}

// ---- numbers

template <class I> void integerFromValue(const Value& json, I& out, const Context& ctx) {
    if (!json.isNumber() || std::trunc(json.asDouble()) != json.asDouble()) ctx.fail(json, "expected a whole number");
    if (!json.isInteger()) ctx.fail(json, "number out of range");
    const std::int64_t v = json.asInt64();
    if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
        ctx.fail(json, "number out of range");
    out = static_cast<I>(v);
}

template <class I> Value integerToValue(I value) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t))
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw Error("", "number " + std::to_string(value) + " is beyond the range of JSON integers");
    return Value(static_cast<std::int64_t>(value));
}

// The double of a float's shortest text, so that 0.1f is written as 0.1 and still reads back as
// 0.1f. A very few texts round differently through a double; those keep the float's exact value.
inline double floatToDouble(float f) {
    if (!std::isfinite(f)) return f;
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, f).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

template <class F> void floatFromValue(const Value& json, F& out, const Context& ctx) {
    if (!json.isNumber()) ctx.fail(json, "expected a number");
    const double d = json.asDouble();
    if (std::fabs(d) > std::numeric_limits<F>::max()) ctx.fail(json, "number out of range");
    out = static_cast<F>(d);
}

} // namespace detail

template <class T> Value toValue(const T& value) {
    using namespace detail;
    if constexpr (Hooked<T>) {
        return toJson(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_integral_v<T>) {
        return integerToValue(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(floatToDouble(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (Enumeration<T>) {
        const auto name = enumName(value);
        if (name.empty()) throw Error("", "enumeration value without a name in " + std::string(EnumTraits<T>::typeName));
        return Value(name);
    } else if constexpr (IsVector<T>::value) {
        Value out = Value::array();
        for (const auto& e : value) out.push(toValue(e));
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        Object out;
        for (const auto& [k, v] : value) out.emplace_back(k, toValue(v));
        return Value(std::move(out));
    } else if constexpr (IsOptional<T>::value) {
        return value ? toValue(*value) : Value();
    } else if constexpr (IsVariant<T>::value) {
        return taggedToValue(value);
    } else if constexpr (IsPointer<T>::value) {
        return pointerToValue(value);
    } else if constexpr (Record<T>) {
        return recordToValue(value);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON mapping");
    }
}

template <class T> void fromValue(const Value& json, T& out, const Context& ctx) {
    using namespace detail;
    if constexpr (Hooked<T>) {
        fromJson(json, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.isBool()) ctx.fail(json, "expected true or false");
        out = json.asBool();
    } else if constexpr (std::is_integral_v<T>) {
        integerFromValue(json, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        floatFromValue(json, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.isString()) ctx.fail(json, "expected a text");
        out = json.asString();
    } else if constexpr (Enumeration<T>) {
        if (!json.isString()) ctx.fail(json, "expected a constant name of " + std::string(EnumTraits<T>::typeName));
        auto v = enumByName<T>(json.asString());
        if (!v) ctx.fail(json, "'" + json.asString() + "' is no constant of " + std::string(EnumTraits<T>::typeName));
        out = *v;
    } else if constexpr (IsVector<T>::value) {
        if (!json.isArray()) ctx.fail(json, "expected an array");
        T list;
        list.reserve(json.size());
        std::size_t i = 0;
        for (const auto& e : json.asArray()) {
            typename T::value_type item{};
            fromValue(e, item, ctx.index(i++));
            list.push_back(std::move(item));
        }
        out = std::move(list);
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.isObject()) ctx.fail(json, "expected an object");
        T map;
        for (const auto& [k, v] : json.asObject()) {
            typename T::mapped_type item{};
            fromValue(v, item, ctx.child(k));
            map[k] = std::move(item);
        }
        out = std::move(map);
    } else if constexpr (IsOptional<T>::value) {
        if (json.isNull()) {
            out.reset();
        } else {
            typename T::value_type v{};
            fromValue(json, v, ctx);
            out = std::move(v);
        }
    } else if constexpr (IsVariant<T>::value) {
        taggedFromValue(json, out, ctx);
    } else if constexpr (IsPointer<T>::value) {
        pointerFromValue(json, out, ctx);
    } else if constexpr (Record<T>) {
        // A nested record starts from a new one, as it was written against a new one's values.
        checkOwnTag<T>(json, ctx);
        T fresh{};
        recordFromValue(json, fresh, ctx);
        out = std::move(fresh);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON mapping");
    }
}

template <class T> bool equalValues(const T& a, const T& b) {
    using namespace detail;
    if constexpr (IsVector<T>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!equalValues(a[i], b[i])) return false;
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia->first != ib->first || !equalValues(ia->second, ib->second)) return false;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (a.has_value() != b.has_value()) return false;
        return !a || equalValues(*a, *b);
    } else if constexpr (IsPointer<T>::value) {
        using Base = typename IsPointer<T>::Base;
        if (!a || !b) return !a && !b;
        if (std::type_index(typeid(*a)) != std::type_index(typeid(*b))) return false;
        return entryFor<Base>(*a).equal(*a, *b);
    } else if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else if constexpr (Hooked<T>) {
        return toJson(a) == toJson(b);
    } else if constexpr (Record<T>) {
        return recordEquals(a, b);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be compared");
    }
}

template <class Base>
template <class Derived>
TypeRegistry<Base>& TypeRegistry<Base>::add(std::string name) {
    entries_.push_back(Entry{
        std::move(name),
        std::type_index(typeid(Derived)),
        []() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); },
        [](const Base& b) { return detail::recordToValue(static_cast<const Derived&>(b)); },
        [](const Value& v, Base& b, const Context& c) { detail::recordFromValue(v, static_cast<Derived&>(b), c); },
        [](const Base& a, const Base& b) {
            return detail::recordEquals(static_cast<const Derived&>(a), static_cast<const Derived&>(b));
        },
    });
    return *this;
}

// Reads a whole text into a new T (members absent from the text keep a new record's values).
template <class T> T readRecord(std::string_view text, std::string_view source) {
    const Value json = parse(text, source);
    T out{};
    fromValue(json, out, Context(source));
    return out;
}

template <class T> std::string writeRecord(const T& record, WriteOptions options = {}) {
    return write(toValue(record), options);
}

// A record with every one of its own members, new-record values included, for a file whose
// readers should find each key without knowing the defaults. Nested records still leave theirs out.
template <class T> std::string writeWholeRecord(const T& record, WriteOptions options = {}) {
    return write(detail::recordToValue(record, true), options);
}

} // namespace platform::json
