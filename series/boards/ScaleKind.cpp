/*
 * Gives each scale colour its name and display colour by indexing two tables with the constant's
 * ordinal. The name table also serves the JSON enum traits, so lookups there and `name()` cannot
 * disagree.
 */
#include "series/boards/ScaleKind.h"

namespace tessaria::boards {
namespace {

using Constant = platform::json::EnumConstant<ScaleKind>;

// Row position must equal the ordinal from the header: `RED` has ordinal 3 and so stands fourth.
// Swapping two rows still compiles but exchanges their names.
constexpr std::array<Constant, ScaleKind::SIZE> SCALE_KIND_CONSTANTS{{
    {"NONE", ScaleKind::NONE},
    {"ANY", ScaleKind::ANY},
    {"BLUE", ScaleKind::BLUE},
    {"RED", ScaleKind::RED},
    {"GREEN", ScaleKind::GREEN},
    {"PINK", ScaleKind::PINK},
    {"ORANGE", ScaleKind::ORANGE},
    {"MAGENTA", ScaleKind::MAGENTA},
}};

// Same order as the names, two colours to a line; ordinal 6, `ORANGE`, reads 240, 129, 0.
constexpr std::array<Color, ScaleKind::SIZE> COLORS{
    Color::fromBytes(255, 255, 255, 255), Color::fromBytes(127, 127, 127, 255),
    Color::fromBytes(68, 177, 245, 255),  Color::fromBytes(233, 26, 37, 255),
    Color::fromBytes(108, 215, 27, 255),  Color::fromBytes(210, 33, 120, 255),
    Color::fromBytes(240, 129, 0, 255),   Color::fromBytes(127, 52, 166, 255),
};

} // namespace

std::string_view ScaleKind::name() const { return SCALE_KIND_CONSTANTS[ordinal()].name; }

Color ScaleKind::getColor() const { return COLORS[ordinal()]; }

std::optional<ScaleKind> ScaleKind::valueOf(std::string_view name) {
    return platform::json::enumByName<ScaleKind>(name);
}

// The draw indexes `VALUES` directly, so it has to lie in 0 to 7.
ScaleKind ScaleKind::randomScaleKind(platform::Random& random) { return VALUES[random.nextInt(SIZE)]; }

} // namespace tessaria::boards

std::span<const platform::json::EnumConstant<tessaria::boards::ScaleKind>>
platform::json::EnumTraits<tessaria::boards::ScaleKind>::constants() {
    return tessaria::boards::SCALE_KIND_CONSTANTS;
}
