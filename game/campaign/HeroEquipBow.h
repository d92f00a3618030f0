#pragma once
// The bows the hero can hold; a new profile holds the standard bow. The profile file stores the
// equipped bow by constant name.

#include "framework/types/NamedConstant.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

class HeroEquipBow : public zoltra::types::NamedConstant<HeroEquipBow> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.HeroEquipBow";
    static const HeroEquipBow NONE, STANDARD, ELVEN, LEGENDARY;

    constexpr HeroEquipBow() = default; // NONE
    // The message key of its hint text.
    constexpr std::string_view getDescriptionKey() const { return row().descriptionKey; }

private:
    friend zoltra::types::NamedConstant<HeroEquipBow>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
        std::string_view descriptionKey;
    };
    static constexpr std::array<Row, 4> ROWS{{
        {"NONE", "equip.bow.none"},
        {"STANDARD", "equip.bow.standard"},
        {"ELVEN", "equip.bow.elven"},
        {"LEGENDARY", "equip.bow.legendary"},
    }};
};

inline constexpr HeroEquipBow HeroEquipBow::NONE{0}, HeroEquipBow::STANDARD{1}, HeroEquipBow::ELVEN{2},
                              HeroEquipBow::LEGENDARY{3};

} // namespace tessaria6::scenes
