#pragma once
// Copies between records by their field lists (`fields`-style visitors): each field of the source
// goes to the destination's field of the same name and type. The copies of the profile and the
// statistics tracker go through here, so that a field added to a list is carried by every copy.

#include <cassert>
#include <cstddef>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tessaria6::profile {

namespace detail {

struct FieldSlots {
    struct Slot {
        std::string_view name;
        std::type_index type;
        void* address;
    };
    std::vector<Slot> slots;
    template <class F> void operator()(std::string_view name, F& field) { slots.push_back({name, typeid(F), &field}); }
    template <class F> void tagged(std::string_view name, F& field) { (*this)(name, field); }
};

template <class Skip> struct FieldAssign {
    const FieldSlots& to;
    Skip skip;
    std::size_t offered = 0;
    std::size_t copied = 0;
    template <class F> void operator()(std::string_view name, F& field) {
        if (skip(name)) return;
        ++offered;
        for (const FieldSlots::Slot& slot : to.slots)
            if (slot.name == name) {
                assert(slot.type == typeid(F) && "a field of one name holds one type in every list");
                *static_cast<F*>(slot.address) = field;
                ++copied;
                return;
            }
    }
    template <class F> void tagged(std::string_view name, F& field) { (*this)(name, field); }
};

} // namespace detail

// How many fields a copy offered (those not skipped), how many the destination holds, and how many
// went across.
struct FieldsCopied {
    std::size_t offered = 0;
    std::size_t held = 0;
    std::size_t copied = 0;
};

// Copies every field that `visitFrom` hands out, but those `skip` names, to the field of that name
// that `visitTo` hands out; a field the destination lacks is left.
template <class VisitFrom, class VisitTo, class Skip>
FieldsCopied copyFields(VisitFrom visitFrom, VisitTo visitTo, Skip skip) {
    detail::FieldSlots to;
    visitTo(to);
    detail::FieldAssign<Skip> assign{to, skip};
    visitFrom(assign);
    return {assign.offered, to.slots.size(), assign.copied};
}

} // namespace tessaria6::profile
