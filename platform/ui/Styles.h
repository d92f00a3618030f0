#pragma once
// The looks of the widgets: plain values a skin names and a widget copies. They point at
// drawables and fonts owned elsewhere (the skin), which must outlive every widget using them.
// A missing drawable (nullptr) is simply not drawn; a missing colour falls back as each field says.
//
// Holds: LabelStyle, ButtonStyle, TextButtonStyle, ImageButtonStyle, CheckBoxStyle, ListStyle,
// ScrollPaneStyle, SelectBoxStyle, TextFieldStyle, ProgressBarStyle, SliderStyle, WindowStyle.

#include "platform/gfx/Color.h"

#include <optional>

namespace platform::gfx {
class BitmapFont;
}

namespace platform::ui {

class Drawable;

// A text: its font, colour (none: the label's own colour alone) and an optional background.
struct LabelStyle {
    gfx::BitmapFont* font = nullptr;
    std::optional<gfx::Color> fontColor;
    Drawable* background = nullptr;
};

// A clickable box. The background follows the state (disabled, pressed, over, checked, focused,
// up: see Button.h for the order); the content moves by the offsets of the state.
struct ButtonStyle {
    Drawable* up = nullptr;
    Drawable* down = nullptr;
    Drawable* over = nullptr;
    Drawable* focused = nullptr;
    Drawable* checked = nullptr;
    Drawable* checkedOver = nullptr;
    Drawable* checkedDown = nullptr;
    Drawable* checkedFocused = nullptr;
    Drawable* disabled = nullptr;
    float pressedOffsetX = 0, pressedOffsetY = 0;
    float unpressedOffsetX = 0, unpressedOffsetY = 0;
    float checkedOffsetX = 0, checkedOffsetY = 0;
};

// A button with a caption; a state's font colour falls back to fontColor, then to white.
struct TextButtonStyle : ButtonStyle {
    gfx::BitmapFont* font = nullptr;
    std::optional<gfx::Color> fontColor;
    std::optional<gfx::Color> downFontColor;
    std::optional<gfx::Color> overFontColor;
    std::optional<gfx::Color> focusedFontColor;
    std::optional<gfx::Color> checkedFontColor;
    std::optional<gfx::Color> checkedOverFontColor;
    std::optional<gfx::Color> disabledFontColor;
};

// A button with a picture per state; a state without one shows imageUp.
struct ImageButtonStyle : ButtonStyle {
    Drawable* imageUp = nullptr;
    Drawable* imageDown = nullptr;
    Drawable* imageOver = nullptr;
    Drawable* imageChecked = nullptr;
    Drawable* imageCheckedOver = nullptr;
    Drawable* imageCheckedDown = nullptr;
    Drawable* imageDisabled = nullptr;
};

// A text button whose box picture shows whether it is checked.
struct CheckBoxStyle : TextButtonStyle {
    Drawable* checkboxOn = nullptr;
    Drawable* checkboxOff = nullptr;
    Drawable* checkboxOnOver = nullptr;
    Drawable* checkboxOver = nullptr;
    Drawable* checkboxOnDisabled = nullptr;
    Drawable* checkboxOffDisabled = nullptr;
};

// Lines of text, one of them selected.
struct ListStyle {
    gfx::BitmapFont* font = nullptr;
    gfx::Color fontColorSelected = gfx::Color::WHITE;
    gfx::Color fontColorUnselected = gfx::Color::WHITE;
    // Behind the selected item; its padding spaces every item.
    Drawable* selection = nullptr;
    // Behind the item under the pointer, and the item being pressed.
    Drawable* over = nullptr;
    Drawable* down = nullptr;
    Drawable* background = nullptr;
};

struct ScrollPaneStyle {
    Drawable* background = nullptr;
    // Where the two bars meet.
    Drawable* corner = nullptr;
    Drawable* hScroll = nullptr;
    Drawable* hScrollKnob = nullptr;
    Drawable* vScroll = nullptr;
    Drawable* vScrollKnob = nullptr;
};

// The closed box shows the selection in font and fontColor; the open list uses the two styles.
struct SelectBoxStyle {
    gfx::BitmapFont* font = nullptr;
    gfx::Color fontColor = gfx::Color::WHITE;
    std::optional<gfx::Color> overFontColor;
    std::optional<gfx::Color> disabledFontColor;
    Drawable* background = nullptr;
    Drawable* backgroundOver = nullptr;
    Drawable* backgroundOpen = nullptr;
    Drawable* backgroundDisabled = nullptr;
    ScrollPaneStyle scrollStyle;
    ListStyle listStyle;
};

struct TextFieldStyle {
    gfx::BitmapFont* font = nullptr;
    gfx::Color fontColor = gfx::Color::WHITE;
    std::optional<gfx::Color> focusedFontColor;
    std::optional<gfx::Color> disabledFontColor;
    Drawable* background = nullptr;
    Drawable* focusedBackground = nullptr;
    Drawable* disabledBackground = nullptr;
    // Stretched to the line height; its minimum width is the cursor's width (1 when 0).
    Drawable* cursor = nullptr;
    Drawable* selection = nullptr;
    // The hint shown while the field is empty; font falls back to font, colour to fontColor at
    // half alpha.
    gfx::BitmapFont* messageFont = nullptr;
    std::optional<gfx::Color> messageFontColor;
};

// A bar with a knob; knobBefore fills up to the knob, knobAfter from it.
struct ProgressBarStyle {
    Drawable* background = nullptr;
    Drawable* disabledBackground = nullptr;
    Drawable* knob = nullptr;
    Drawable* disabledKnob = nullptr;
    Drawable* knobBefore = nullptr;
    Drawable* knobAfter = nullptr;
    Drawable* disabledKnobBefore = nullptr;
    Drawable* disabledKnobAfter = nullptr;
};

struct SliderStyle : ProgressBarStyle {
    Drawable* backgroundOver = nullptr;
    Drawable* backgroundDown = nullptr;
    Drawable* knobOver = nullptr;
    Drawable* knobDown = nullptr;
    Drawable* knobBeforeOver = nullptr;
    Drawable* knobBeforeDown = nullptr;
    Drawable* knobAfterOver = nullptr;
    Drawable* knobAfterDown = nullptr;
};

// A panel with a title; a modal window draws stageBackground over the whole stage below it.
struct WindowStyle {
    Drawable* background = nullptr;
    gfx::BitmapFont* titleFont = nullptr;
    gfx::Color titleFontColor = gfx::Color::WHITE;
    Drawable* stageBackground = nullptr;
};

} // namespace platform::ui
