#pragma once
// A progress bar the user sets: a press on the track puts the knob there, dragging moves it, and
// each step the value passes fires a ChangeEvent at once. isDragging() tells whether the knob is
// held right now (a listener that only wants the final value waits for it to end). Over and down
// states pick the style's over and down drawables. Arrow keys step the value while the slider
// has the keyboard focus.

#include "platform/scene/InputListener.h"
#include "platform/ui/ProgressBar.h"

namespace platform::ui {

class Slider : public ProgressBar {
public:
    Slider(float min, float max, float stepSize, bool vertical, const SliderStyle& style);
    // A vertical slider takes the style named with skinkeys::VERTICAL_SUFFIX ("default-vertical").
    Slider(float min, float max, float stepSize, bool vertical, const Skin& skin,
           std::string_view styleName = skinkeys::DEFAULT_STYLE);
    ~Slider() override;

    const SliderStyle& getSliderStyle() const { return style_; }
    void setStyle(const SliderStyle& style);

    bool isDragging() const { return draggingPointer_ != -1; }
    bool isOver() const { return over_; }
    // The value for a point of the widget (x for horizontal, y for vertical), as a press there
    // would set it (before rounding).
    float valueAt(float position) const;

protected:
    Drawable* backgroundDrawable() const override;
    Drawable* knobDrawable() const override;
    Drawable* knobBeforeDrawable() const override;
    Drawable* knobAfterDrawable() const override;

private:
    class Input : public scene::InputListener {
    public:
        explicit Input(Slider& slider) : slider_(slider) {}
        bool touchDown(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchUp(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchDragged(scene::InputEvent& event, float x, float y, int pointer) override;
        void enter(scene::InputEvent& event, float x, float y, int pointer, scene::Actor* fromActor) override;
        void exit(scene::InputEvent& event, float x, float y, int pointer, scene::Actor* toActor) override;
        bool keyDown(scene::InputEvent& event, app::Key key) override;

    private:
        Slider& slider_;
    };

    void moveTo(float x, float y);

    SliderStyle style_;
    Input input_{*this};
    int draggingPointer_ = -1;
    bool over_ = false;
};

} // namespace platform::ui
