#pragma once
// A clickable table: its background shows its state, its content (any cells) moves by the
// state's offset, and a click fires a ChangeEvent on it (a toggle button flips its checked state
// first, and fires only when it changed).
//
// State drawable, first that applies and is set in the style:
//   disabled; pressed: checkedDown (when checked), down; over: checkedOver (checked) or over
//   (not checked); checked: checkedFocused (with keyboard focus), checked, over (when over);
//   focused; up.
// Offsets: pressed while pressed, checked while checked, unpressed otherwise (none while disabled).
// A disabled button is drawn disabled and ignores clicks.

#include "platform/scene/ChangeListener.h"
#include "platform/scene/ClickListener.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Table.h"

#include <string_view>

namespace platform::ui {

class Skin;

class Button : public Table {
public:
    explicit Button(const ButtonStyle& style);
    explicit Button(const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);
    ~Button() override;

    // The style's button part (derived buttons keep their own style type).
    virtual const ButtonStyle& getButtonStyle() const { return style_; }
    void setStyle(const ButtonStyle& style);

    bool isChecked() const { return checked_; }
    // Fires a ChangeEvent when the state changes (and programmatic change events are on); a
    // listener that cancels it keeps the old state.
    void setChecked(bool checked);
    void toggle() { setChecked(!checked_); }
    // Whether a click flips the checked state (check boxes do); off by default.
    bool isToggle() const { return toggle_; }
    void setToggle(bool toggle) { toggle_ = toggle; }
    // Whether setChecked from code fires change events (on by default).
    void setProgrammaticChangeEvents(bool fire) { programmaticChangeEvents_ = fire; }

    bool isPressed() const { return click_.isPressed(); }
    bool isOver() const { return click_.isOver(); }
    bool isDisabled() const { return disabled_; }
    void setDisabled(bool disabled) { disabled_ = disabled; }
    bool hasKeyboardFocus() const;
    scene::ClickListener& getClickListener() { return click_; }

    // The background for the current state.
    Drawable* getStateDrawable() const;
    // The content offset for the current state.
    float getOffsetX() const;
    float getOffsetY() const;

    float getPrefWidth() const override;
    float getPrefHeight() const override;
    float getMinWidth() const override;
    float getMinHeight() const override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

protected:
    void drawChildren(gfx::SpriteBatch& batch, float parentAlpha) override;
    // A click the button accepts (not disabled).
    virtual void clicked();
    // Sets the checked state; fires a change event when `fireEvent`. False when cancelled.
    bool changeChecked(bool checked, bool fireEvent);

private:
    class Click : public scene::ClickListener {
    public:
        explicit Click(Button& button) : button_(button) {}
        void clicked(scene::InputEvent& event, float x, float y) override;

    private:
        Button& button_;
    };

    float largestMinWidth(float width) const;
    float largestMinHeight(float height) const;

    ButtonStyle style_;
    Click click_{*this};
    bool checked_ = false;
    bool toggle_ = false;
    bool disabled_ = false;
    bool programmaticChangeEvents_ = true;
};

} // namespace platform::ui
