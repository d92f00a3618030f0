#pragma once
// The pendants the hero can wear; a new profile wears none. The profile file stores the equipped
// pendant by constant name.

#include "framework/types/NamedConstant.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

class HeroEquipPendant : public zoltra::types::NamedConstant<HeroEquipPendant> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.HeroEquipPendant";
    static const HeroEquipPendant NONE, DEFENDER;

    constexpr HeroEquipPendant() = default; // NONE
    // The message key of its hint text.
    constexpr std::string_view getDescriptionKey() const { return row().descriptionKey; }

private:
    friend zoltra::types::NamedConstant<HeroEquipPendant>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
        std::string_view descriptionKey;
    };
    static constexpr std::array<Row, 2> ROWS{{
        {"NONE", "equip.pendant.none"},
        {"DEFENDER", "equip.pendant.defender"},
    }};
};

inline constexpr HeroEquipPendant HeroEquipPendant::NONE{0}, HeroEquipPendant::DEFENDER{1};

} // namespace tessaria6::scenes
