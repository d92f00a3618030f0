#pragma once
// The viewport kinds a stage file names (by constant name) in its viewport record, each making
// its viewport for a world of width x height design units, with a camera of its own.
//
//   DEFAULT, STRETCH  the world stretched to fill the window, aspect ratio not kept
//   FIT               scaled uniformly to fit inside the window, bars on the short side
//   FILL              scaled uniformly to cover the window, the long side cropped
//   SCREEN            one world unit per window pixel; the sizes are not used
//   EXTEND            at least width x height, grown in one direction to fill the window

#include "framework/types/NamedConstant.h"
#include "platform/gfx/Viewport.h"

#include <array>
#include <memory>
#include <string_view>

namespace zoltra::app::scenes {

class ViewportType : public zoltra::types::NamedConstant<ViewportType> {
public:
    static constexpr std::string_view TYPE_NAME = "zoltra.app.scenes.ViewportType";

    static const ViewportType DEFAULT;
    static const ViewportType STRETCH;
    static const ViewportType FIT;
    static const ViewportType FILL;
    static const ViewportType SCREEN;
    static const ViewportType EXTEND;

    // The design resolution: the world size of a stage file that gives none.
    static constexpr int defaultWidth = 1920;
    static constexpr int defaultHeight = 1200;

    constexpr ViewportType() = default;

    std::unique_ptr<platform::gfx::Viewport> create(float width, float height) const;

private:
    friend class zoltra::types::NamedConstant<ViewportType>;
    explicit constexpr ViewportType(std::uint8_t ordinal) : NamedConstant(ordinal) {}

    struct Row {
        std::string_view name;
    };
    static constexpr std::array<Row, 6> ROWS{{{"DEFAULT"}, {"STRETCH"}, {"FIT"}, {"FILL"}, {"SCREEN"}, {"EXTEND"}}};
};

inline constexpr ViewportType ViewportType::DEFAULT{0};
inline constexpr ViewportType ViewportType::STRETCH{1};
inline constexpr ViewportType ViewportType::FIT{2};
inline constexpr ViewportType ViewportType::FILL{3};
inline constexpr ViewportType ViewportType::SCREEN{4};
inline constexpr ViewportType ViewportType::EXTEND{5};

} // namespace zoltra::app::scenes
