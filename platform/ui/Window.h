#pragma once
// A panel with a title bar: a table whose top padding holds the title (centred, in the style's
// title font and colour) above the background's own top padding. A press brings it to the
// front; a movable window follows a drag of its title bar, kept within the stage when it is a
// child of the stage's root. A modal window takes every touch of the stage that reaches it (it
// lies on top, so nothing below it can be clicked) and draws the style's stage background over
// everything below it.

#include "platform/scene/InputListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Table.h"

#include <string_view>

namespace platform::ui {

class Window : public Table {
public:
    // The gap between the title and the content.
    static constexpr float TITLE_GAP = 6;

    Window(std::string_view title, const WindowStyle& style);
    Window(std::string_view title, const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);
    ~Window() override;

    const WindowStyle& getStyle() const { return style_; }
    void setStyle(const WindowStyle& style);

    Label& getTitleLabel() const { return *titleLabel_; }
    Table& getTitleTable() const { return *titleTable_; }
    void setTitle(std::string_view title);

    bool isModal() const { return modal_; }
    void setModal(bool modal) { modal_ = modal; }
    bool isMovable() const { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    void setKeepWithinStage(bool keep) { keepWithinStage_ = keep; }
    bool isDragging() const { return dragging_; }
    // Moves the window inside the stage when it is a child of the stage's root.
    void keepWithinStage();

    float getPrefWidth() const override;
    void layout() override;
    scene::Actor* hit(float x, float y, bool touchable) override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

protected:
    void drawChildren(gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    class Input : public scene::InputListener {
    public:
        explicit Input(Window& window) : window_(window) {}
        bool touchDown(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchUp(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchDragged(scene::InputEvent& event, float x, float y, int pointer) override;
        bool mouseMoved(scene::InputEvent& event, float x, float y) override;
        bool scrolled(scene::InputEvent& event, float x, float y, float amountX, float amountY) override;
        bool keyDown(scene::InputEvent& event, app::Key key) override;
        bool keyUp(scene::InputEvent& event, app::Key key) override;
        bool keyTyped(scene::InputEvent& event, char32_t c) override;

    private:
        Window& window_;
    };

    // Brings the window to the front before the pressed actor reacts, so that what the press
    // opens (a drop-down list) lands above it.
    class ToFront : public scene::InputListener {
    public:
        explicit ToFront(Window& window) : window_(window) {}
        bool touchDown(scene::InputEvent& event, float x, float y, int pointer, int button) override;

    private:
        Window& window_;
    };

    void applyTitlePadding();
    bool inTitleBar(float x, float y) const;

    WindowStyle style_;
    Table* titleTable_ = nullptr;
    Label* titleLabel_ = nullptr;
    Input input_{*this};
    ToFront toFront_{*this};
    bool modal_ = false;
    bool movable_ = true;
    bool keepWithinStage_ = true;
    bool dragging_ = false;
    float dragX_ = 0, dragY_ = 0;
};

} // namespace platform::ui
