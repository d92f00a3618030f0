#pragma once
// A window that asks something: a content table above a button table. Each button (or key)
// carries a result object; pressing it calls result() with it and hides the dialog, unless
// result() called cancel(). show() puts the dialog on a stage (borrowed, unless it is there
// already), centres it, fades it in and gives it the keyboard and scroll focus; hide() fades it
// out and then takes it off its parent (an owned dialog is destroyed then). A modal dialog keeps
// the keyboard focus among its own actors while it is shown.
//
//   Dialog& d = stage.addActor(std::make_unique<Dialog>("Delete?", skin));
//   d.text("Delete this profile?").button("Yes", true).button("No", false).key(Key::Escape, false);
//   d.setResultListener([&](const std::any& r) { if (std::any_cast<bool>(r)) erase(); });
//   d.show(stage);

#include "platform/scene/ChangeListener.h"
#include "platform/scene/FocusListener.h"
#include "platform/scene/InputListener.h"
#include "platform/ui/Window.h"

#include <any>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ui {

class Button;

class Dialog : public Window {
public:
    static constexpr float FADE_SECONDS = 0.4f;

    Dialog(std::string_view title, const WindowStyle& style);
    // With a skin, text() and button() use its default label and text button styles.
    Dialog(std::string_view title, const Skin& skin, std::string_view windowStyle = skinkeys::DEFAULT_STYLE);
    ~Dialog() override;

    Table& getContentTable() const { return *content_; }
    Table& getButtonTable() const { return *buttons_; }

    // A label in the content table.
    Dialog& text(std::string_view text);
    Dialog& text(std::string_view text, const LabelStyle& style);
    // A text button in the button table carrying `result`.
    Dialog& button(std::string_view text, std::any result = {});
    Dialog& button(std::string_view text, std::any result, const TextButtonStyle& style);
    Dialog& button(std::unique_ptr<Button> button, std::any result = {});
    // Any actor of the button table that fires change events carries `result`.
    void setObject(scene::Actor& actor, std::any result);
    // A key that answers with `result` while the dialog has the keyboard focus (or a descendant).
    Dialog& key(app::Key key, std::any result);

    // Called with the result of the button or key; the dialog then hides unless cancel() was
    // called meanwhile. The default calls the result listener.
    virtual void result(const std::any& object);
    void setResultListener(std::function<void(const std::any&)> listener) { resultListener_ = std::move(listener); }
    // Keeps the dialog open after the current result.
    void cancel() { cancelHide_ = true; }

    void show(scene::Stage& stage);
    // With an action of the caller's instead of the fade in (none: it just appears).
    void show(scene::Stage& stage, scene::ActionPtr action);
    void hide();
    void hide(scene::ActionPtr action);

private:
    class Buttons : public scene::ChangeListener {
    public:
        explicit Buttons(Dialog& dialog) : dialog_(dialog) {}
        void changed(scene::ChangeEvent& event, scene::Actor& actor) override;

    private:
        Dialog& dialog_;
    };
    class Keys : public scene::InputListener {
    public:
        explicit Keys(Dialog& dialog) : dialog_(dialog) {}
        bool keyDown(scene::InputEvent& event, app::Key key) override;

    private:
        Dialog& dialog_;
    };
    class Focus : public scene::FocusListener {
    public:
        explicit Focus(Dialog& dialog) : dialog_(dialog) {}
        void keyboardFocusChanged(scene::FocusEvent& event, scene::Actor& actor, bool focused) override;

    private:
        Dialog& dialog_;
    };

    void answer(const std::any& object);
    void build();

    Table* content_ = nullptr;
    Table* buttons_ = nullptr;
    std::vector<std::pair<scene::Actor*, std::any>> values_;
    std::vector<std::pair<app::Key, std::any>> keys_;
    std::function<void(const std::any&)> resultListener_;
    bool cancelHide_ = false;
    bool hiding_ = false;
    Buttons buttonListener_{*this};
    Keys keyListener_{*this};
    Focus focusListener_{*this};
};

} // namespace platform::ui
