#pragma once
// The fixed texts of the skin file format (see Skin.h) and the names code and skin files agree
// on. Skin files use exactly these keys.

#include <string_view>

namespace platform::ui::skinkeys {

// The drawable (and atlas region) every missing name falls back to; the skin hands out one and
// the same object for it.
inline constexpr std::string_view PLACEHOLDER = "placeholder";
// The style every widget takes when it is given a skin without a style name.
inline constexpr std::string_view DEFAULT_STYLE = "default";
// Added to a style name for the vertical progress bars and sliders.
inline constexpr std::string_view VERTICAL_SUFFIX = "-vertical";

// Top-level sections.
inline constexpr std::string_view ATLAS = "atlas";
inline constexpr std::string_view FONTS = "fonts";
inline constexpr std::string_view COLORS = "colors";
inline constexpr std::string_view DRAWABLES = "drawables";
inline constexpr std::string_view STYLES = "styles";

// Font entries.
inline constexpr std::string_view FONT_FILE = "file";
inline constexpr std::string_view FONT_BUILTIN = "builtin";
inline constexpr std::string_view FONT_SCALE = "scale";
inline constexpr std::string_view FONT_MARKUP = "markup";
// A font of the application's resources, by its resource name; the skin's loader supplies it.
inline constexpr std::string_view FONT_RESOURCE = "resource";

// Drawable entries.
inline constexpr std::string_view DRAWABLE_REGION = "region";
inline constexpr std::string_view DRAWABLE_SPLIT = "split";
inline constexpr std::string_view DRAWABLE_PAD = "pad";
inline constexpr std::string_view DRAWABLE_TINT = "tint";
inline constexpr std::string_view DRAWABLE_COLOR = "color";
inline constexpr std::string_view DRAWABLE_MIN_WIDTH = "minWidth";
inline constexpr std::string_view DRAWABLE_MIN_HEIGHT = "minHeight";

// Style entries: a style may start as a copy of an earlier style of its kind.
inline constexpr std::string_view STYLE_PARENT = "parent";

// Style kinds, the sections of "styles".
inline constexpr std::string_view LABEL = "label";
inline constexpr std::string_view BUTTON = "button";
inline constexpr std::string_view TEXT_BUTTON = "textButton";
inline constexpr std::string_view IMAGE_BUTTON = "imageButton";
inline constexpr std::string_view CHECK_BOX = "checkBox";
inline constexpr std::string_view LIST = "list";
inline constexpr std::string_view SCROLL_PANE = "scrollPane";
inline constexpr std::string_view SELECT_BOX = "selectBox";
inline constexpr std::string_view TEXT_FIELD = "textField";
inline constexpr std::string_view PROGRESS_BAR = "progressBar";
inline constexpr std::string_view SLIDER = "slider";
inline constexpr std::string_view WINDOW = "window";

} // namespace platform::ui::skinkeys
