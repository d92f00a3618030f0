#pragma once
// The conversions between stage-file text and widget values. The builder uses them to read
// members (and the writer to write them back); together they are the catalogue of the stage
// file's value forms:
//
//   number       decimal text; empty reads as the default number text
//   scale        a number, raised to at least 0.01 (NaN passes)
//   alignment    a label alignment's bit set (SuperLabelAlign)
//   image        "atlas/region": a drawable pair; a region the atlas lacks gives the default
//                image name with the skin's placeholder
//   frames       "atlas/region": every region of that name, in index order
//   effect       an effect name: a copy of the registry's effect
//
// Failures are platform::Error without a file (the builder names the file and the widget): text
// that is not a number, an image name without a separator, an atlas or effect that is not
// loaded (the force-load forms load it instead), a frames name with a region index or without
// regions.

#include "framework/types/Bool.h"
#include "framework/widgets/SuperLabelAlign.h"
#include "framework/widgets/properties/PropertyValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace zoltra::widgets {
class WidgetContext;
}

namespace zoltra::widgets::properties {

struct PropertyConverters {
    static std::string string2string(std::string text) { return text; }
    static float string2float(std::string_view text);
    // A missing number gives "null".
    static std::string float2string(std::optional<float> number);
    // The font's name as stage files write it.
    static std::string font2string(const WidgetContext& context, const platform::gfx::BitmapFont* font);
    // The registry's font when it is loaded, else the built-in font.
    static platform::gfx::BitmapFont* string2font(WidgetContext& context, std::string_view name);
    static platform::gfx::Color color2color(const platform::gfx::Color& color) { return color; }
    static const SuperLabelAlign& int2align(int value) { return SuperLabelAlign::valueOf(value); }
    static int align2int(const SuperLabelAlign& align) { return align.getValue(); }
    static float string2scale(std::string_view text);
    static std::string scale2string(std::optional<float> number) { return float2string(number); }
    static const types::Bool& boolean2bool(bool value) { return types::Bool::convert(value); }
    static bool bool2boolean(const types::Bool& value) { return value.value(); }
    static std::string drawablePair2string(const DrawablePair& pair) { return pair.first; }
    static DrawablePair string2drawablePair(const WidgetContext& context, std::string_view name);
    static std::string framesPair2string(const FramesPair& pair) { return pair.first; }
    static FramesPair string2framesPair(const WidgetContext& context, std::string_view name);
    static FramesPair string2framesPairForceLoad(const WidgetContext& context, std::string_view name);
    static std::string particlesPair2string(const ParticlesPair& pair) { return pair.first; }
    static ParticlesPair string2particlesPair(const WidgetContext& context, std::string_view name);
    static ParticlesPair string2particlesPairForceLoad(const WidgetContext& context, std::string_view name);
    static platform::fx::PlayMode playMode2playMode(platform::fx::PlayMode mode) { return mode; }

    // A decimal float with blanks around it allowed; throws platform::Error naming the text.
    static float parseFloat(std::string_view text);

private:
    static FramesPair framesOf(const WidgetContext& context, std::string_view name, bool forceLoad);
    static ParticlesPair effectOf(const WidgetContext& context, std::string_view name, bool forceLoad);
};

} // namespace zoltra::widgets::properties
