#pragma once
// The rings the hero can wear; a new profile wears none. The profile file stores the equipped
// ring by constant name.

#include "framework/types/NamedConstant.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

class HeroEquipRing : public zoltra::types::NamedConstant<HeroEquipRing> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.HeroEquipRing";
    static const HeroEquipRing NONE, MYSTICAL;

    constexpr HeroEquipRing() = default; // NONE
    // The message key of its hint text.
    constexpr std::string_view getDescriptionKey() const { return row().descriptionKey; }

private:
    friend zoltra::types::NamedConstant<HeroEquipRing>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
        std::string_view descriptionKey;
    };
    static constexpr std::array<Row, 2> ROWS{{
        {"NONE", "equip.ring.none"},
        {"MYSTICAL", "equip.ring.mystical"},
    }};
};

inline constexpr HeroEquipRing HeroEquipRing::NONE{0}, HeroEquipRing::MYSTICAL{1};

} // namespace tessaria6::scenes
