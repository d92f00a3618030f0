#include "game/scenes/board/LevelCopy.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessaria6::scenes {

namespace {

// The fields of a record, as the record lists them, by address.
struct FieldSlots {
    std::vector<void*> slots;
    template <class F> void operator()(std::string_view, F& field) { slots.push_back(&field); }
};

// Copies each field it is handed into the same field of the other record.
struct FieldCopies {
    const std::vector<void*>& slots;
    std::size_t next = 0;
    template <class F> void operator()(std::string_view, const F& field) {
        F& slot = *static_cast<F*>(slots[next++]);
        if constexpr (std::is_same_v<F, std::vector<std::unique_ptr<tessaria::boards::Goal>>>) {
            slot.clear();
            for (const auto& goal : field) slot.push_back(goal->cloneFrom(*goal));
        } else {
            slot = field;
        }
    }
};

} // namespace

LevelQyr LevelCopy::of(const LevelQyr& level) {
    LevelQyr copy;
    FieldSlots slots;
    copy.fields(slots);
    FieldCopies copies{slots.slots};
    // `fields` only hands the members out; nothing is written to the source.
    const_cast<LevelQyr&>(level).fields(copies);
    return copy;
}

} // namespace tessaria6::scenes
