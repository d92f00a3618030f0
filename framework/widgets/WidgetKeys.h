#pragma once
// The fixed texts of the widget JSON format that stage layout files, the widget builder, the
// asset refresher and the stage loader agree on. Stage files use exactly these texts.
//
// Contents:
//   - the class and children keys of a widget object, and the qualified names of the kinds
//   - the property names (the member names of a widget object), per kind
//   - asset names: separator, frame-index mark, reserved font name, empty and default images
//   - the offsets text of frame animations
//   - the special strings: their mark and their strings table
//   - defaults of the converters and the widgets' initial texts
//
// A widget object, as a stage file's widget entry holds it (relaxed JSON):
//   { class: zoltra.widgets.SuperGroup, x: 40, y: 600, children: [
//       { class: zoltra.widgets.SuperLabel, name: title, text: "$menu.title", font: title-48,
//         color: [1, 0.85, 0.3, 1], align: 1 },
//       { class: zoltra.widgets.SuperImage, image: "ui/logo", scale: 0.5 } ] }
//
// Asset names from stage files name files below the resources root only: a name with a ".."
// component, a leading '/' or a backslash is refused as a bad file.

#include "framework/app/assets/ResourceLayout.h"

#include <array>
#include <string_view>

namespace zoltra::widgets::keys {

// --- the widget object -----------------------------------------------------------------------
// The first member: the kind's qualified name, with dots.
inline constexpr std::string_view CLASS = "class";
// A group's children: an array of widget objects.
inline constexpr std::string_view CHILDREN = "children";

inline constexpr std::string_view LABEL_CLASS = "zoltra.widgets.SuperLabel";
inline constexpr std::string_view IMAGE_CLASS = "zoltra.widgets.SuperImage";
inline constexpr std::string_view ANIMATION_CLASS = "zoltra.widgets.SuperAnimation";
inline constexpr std::string_view PARTICLES_CLASS = "zoltra.widgets.SuperParticles";
inline constexpr std::string_view IMAGE_BUTTON_CLASS = "zoltra.widgets.SuperImageButton";
inline constexpr std::string_view TEXT_BUTTON_CLASS = "zoltra.widgets.SuperTextButton";
inline constexpr std::string_view GROUP_CLASS = "zoltra.widgets.SuperGroup";

// --- property names ---------------------------------------------------------------------------
// Shared by every kind that has the property.
inline constexpr std::string_view NAME = "name";
inline constexpr std::string_view X = "x";
inline constexpr std::string_view Y = "y";
inline constexpr std::string_view WIDTH = "width";
inline constexpr std::string_view HEIGHT = "height";
inline constexpr std::string_view VISIBLE = "visible";
inline constexpr std::string_view COLOR = "color";
inline constexpr std::string_view SCALE = "scale";
inline constexpr std::string_view ROTATION = "rotation";
inline constexpr std::string_view FLIP_X = "flipX";
inline constexpr std::string_view FLIP_Y = "flipY";
inline constexpr std::string_view NINE_PATCH = "ninePatch";
inline constexpr std::string_view TEXT = "text";
inline constexpr std::string_view FONT = "font";
// Labels.
inline constexpr std::string_view ALIGNMENT = "align";
inline constexpr std::string_view FONT_SCALE = "fontScale";
// Images.
inline constexpr std::string_view IMAGE = "image";
// Buttons: the picture of each state, the pressed offsets, the caption colours.
inline constexpr std::string_view INACTIVE_IMAGE = "inactiveImage";
inline constexpr std::string_view ACTIVE_IMAGE = "activeImage";
inline constexpr std::string_view OVER_IMAGE = "overImage";
inline constexpr std::string_view CLICK_OFFSET_X = "clickOffsetX";
inline constexpr std::string_view CLICK_OFFSET_Y = "clickOffsetY";
inline constexpr std::string_view FONT_COLOR = "fontColor";
inline constexpr std::string_view ACTIVE_FONT_COLOR = "activeFontColor";
inline constexpr std::string_view OVER_FONT_COLOR = "overFontColor";
// Frame animations (frames before offsets: offsets are read for the frames set so far).
inline constexpr std::string_view FRAMES = "frames";
inline constexpr std::string_view OFFSETS = "offsets";
inline constexpr std::string_view FRAME_DURATION = "frameDuration";
inline constexpr std::string_view PLAY_MODE = "playMode";
// Particle widgets.
inline constexpr std::string_view EFFECT = "effect";

// Members that name assets, for the stage loader's dependency scan: fonts, atlases (through
// image names) and particle effects.
inline constexpr std::array<std::string_view, 1> FONT_MEMBERS{FONT};
inline constexpr std::array<std::string_view, 5> IMAGE_MEMBERS{IMAGE, INACTIVE_IMAGE, ACTIVE_IMAGE, OVER_IMAGE, FRAMES};
inline constexpr std::array<std::string_view, 1> EFFECT_MEMBERS{EFFECT};

// --- asset names --------------------------------------------------------------------------------
// "atlas/region": atlas A is the file A inside folder A of the image folder. The converters split
// an image name at its last separator, the asset refresher too.
inline constexpr char IMAGE_SEPARATOR = app::assets::IMAGE_SEPARATOR;
// "atlas/region#2": region 2 of the numbered regions named "region".
inline constexpr char FRAME_INDEX_MARK = app::assets::REGION_INDEX_MARK;
// The font member naming the platform's built-in font (no file).
inline constexpr std::string_view DEFAULT_FONT = "builtin";
// The image name a state or widget carries while it shows no atlas image (the skin's
// placeholder), and the effect name of a particle widget without an effect.
inline constexpr std::string_view EMPTY_IMAGE_NAME = "none";
inline constexpr std::string_view EMPTY_PARTICLES_NAME = EMPTY_IMAGE_NAME;
// The image name of a new image widget and of an image that could not be found.
inline constexpr std::string_view DEFAULT_IMAGE_NAME = app::assets::DEFAULT_IMAGE_NAME;
// The skin's drawable (and region) that stands in for a missing image.
inline constexpr std::string_view PLACEHOLDER_DRAWABLE_NAME = app::assets::PLACEHOLDER_DRAWABLE_NAME;

// --- offsets of frame animations ---------------------------------------------------------------
// "(x0,x1,x2|y0,y1,y2)": one value per frame in each list; a widget without frames writes "(|)".
inline constexpr char OFFSETS_OPEN = '(';
inline constexpr char OFFSETS_CLOSE = ')';
inline constexpr char OFFSETS_MIDDLE = '|';
inline constexpr char OFFSETS_VALUE_SEPARATOR = ',';
inline constexpr std::string_view OFFSETS_EMPTY_LIST = "";

// --- special strings ------------------------------------------------------------------------------
// A text member "$key" shows the text of `key` in the strings table below (as it stands when the
// table is not loaded or lacks the key).
inline constexpr char SPECIAL_STRING_MARK = '$';
// The strings table of stage texts: strings/stage-texts.txt.
inline constexpr std::string_view SPECIAL_STRINGS_TABLE = "stage-texts";

// --- defaults ---------------------------------------------------------------------------------------
// What an empty number member reads as, and an empty scale member.
inline constexpr std::string_view DEFAULT_NUMBER_TEXT = "0";
inline constexpr std::string_view DEFAULT_SCALE_TEXT = "1";
// Scales below this floor are raised to it.
inline constexpr float MIN_SCALE = 0.01f;
// The initial texts of a new label and of a new text button.
inline constexpr std::string_view LABEL_INITIAL_TEXT = "Label";
inline constexpr std::string_view TEXT_BUTTON_INITIAL_TEXT = "Button";
// The display names of the button kinds in SuperType.
inline constexpr std::string_view IMAGE_BUTTON_DISPLAY_NAME = "IMAGE_BUTTON";
inline constexpr std::string_view TEXT_BUTTON_DISPLAY_NAME = "TEXT_BUTTON";

} // namespace zoltra::widgets::keys
