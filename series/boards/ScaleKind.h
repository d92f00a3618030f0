#pragma once
// The colour of a scale. `NONE` is the kind of an empty cell or chain slot; `ANY` is the wildcard
// of goals. Constants compare by value and are stored in level files by name.

#include "platform/core/Random.h"
#include "platform/core/json/Record.h"
#include "series/boards/Color.h"
#include "series/boards/Constant.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tessaria::boards {

class ScaleKind : public Constant<ScaleKind> {
public:
    static const ScaleKind NONE;
    static const ScaleKind ANY;
    static const ScaleKind BLUE;
    static const ScaleKind RED;
    static const ScaleKind GREEN;
    static const ScaleKind PINK;
    static const ScaleKind ORANGE;
    static const ScaleKind MAGENTA;

    static constexpr int SIZE = 8;
    static const std::array<ScaleKind, SIZE> VALUES;

    std::string_view name() const;
    Color getColor() const;

    static std::optional<ScaleKind> valueOf(std::string_view name);
    // Any of the eight constants, `NONE` and `ANY` included; chains never deal from it.
    static ScaleKind randomScaleKind(platform::Random& random);

private:
    using Constant::Constant;
};

inline constexpr ScaleKind ScaleKind::NONE{0};
inline constexpr ScaleKind ScaleKind::ANY{1};
inline constexpr ScaleKind ScaleKind::BLUE{2};
inline constexpr ScaleKind ScaleKind::RED{3};
inline constexpr ScaleKind ScaleKind::GREEN{4};
inline constexpr ScaleKind ScaleKind::PINK{5};
inline constexpr ScaleKind ScaleKind::ORANGE{6};
inline constexpr ScaleKind ScaleKind::MAGENTA{7};
inline constexpr std::array<ScaleKind, ScaleKind::SIZE> ScaleKind::VALUES{
    NONE, ANY, BLUE, RED, GREEN, PINK, ORANGE, MAGENTA};

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::ScaleKind> {
    static constexpr std::string_view typeName = "tessaria.boards.ScaleKind";
    static std::span<const EnumConstant<tessaria::boards::ScaleKind>> constants();
};
