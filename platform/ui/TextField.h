#pragma once
// A one-line text entry. With the keyboard focus (taken by a press on it) it takes typed
// characters through the stage, shows a blinking cursor, and edits:
//   Left / Right (Control: by word, Shift: extending the selection), Home / End, Backspace /
//   Delete (the selection, else one character; Control: a word), Control+A (select all),
//   Enter (told to the listener as '\r'), Tab (focus to the next or, with Shift, the previous
//   text field of the stage). Held editing keys repeat.
// A press places the cursor, a drag selects, a double press selects a word, a triple press all.
// A typed character is taken only when it is printable, fits the maximum length (in characters;
// 0: no limit), can be drawn by the field's font (unless onlyFontChars is off) and passes the
// filter; setText and appendText apply the same rules. Every typed key is told to the listener
// afterwards, taken or not. A change made by the user fires a ChangeEvent; a listener that
// cancels it undoes the change. Key events go on bubbling to the field's ascendants.

#include "platform/gfx/Align.h"
#include "platform/scene/ClickListener.h"
#include "platform/scene/FocusListener.h"
#include "platform/scene/Widget.h"
#include "platform/ui/CachedText.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class Skin;

class TextField : public scene::Widget {
public:
    // Decides which typed characters the field takes.
    class Filter {
    public:
        virtual ~Filter() = default;
        virtual bool acceptChar(TextField& field, char32_t c) = 0;
    };
    // Told of every key typed into the field, after the field handled it.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void keyTyped(TextField& field, char32_t c) = 0;
    };

    TextField(std::string_view text, const TextFieldStyle& style);
    TextField(std::string_view text, const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);
    ~TextField() override;

    const TextFieldStyle& getStyle() const { return style_; }
    void setStyle(const TextFieldStyle& style);

    // --- text ------------------------------------------------------------------------------------
    // UTF-8.
    const std::string& getText() const { return text_; }
    // Replaces the text (characters the field would not take are left out); the cursor goes to
    // the end. Fires no change event.
    void setText(std::string_view text);
    // Inserts at the cursor, replacing the selection, by the same rules.
    void appendText(std::string_view text);
    // Characters (code points), not bytes.
    int getLength() const { return static_cast<int>(chars_.size()); }

    int getCursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    // A selection from `start` to `end` (characters); the cursor goes to `end`.
    void setSelection(int start, int end);
    void selectAll() { setSelection(0, getLength()); }
    void clearSelection() { hasSelection_ = false; }
    bool hasSelection() const { return hasSelection_ && selectionStart_ != cursor_; }
    int getSelectionStart() const { return selectionStart_; }
    std::string getSelection() const;

    // --- rules -----------------------------------------------------------------------------------
    void setMaxLength(int maxLength) { maxLength_ = maxLength < 0 ? 0 : maxLength; }
    int getMaxLength() const { return maxLength_; }
    void setOnlyFontChars(bool only) { onlyFontChars_ = only; }
    bool isOnlyFontChars() const { return onlyFontChars_; }
    // Borrowed; none: every character passes.
    void setFilter(Filter* filter) { filter_ = filter; }
    Filter* getFilter() const { return filter_; }
    void setListener(Listener* listener) { listener_ = listener; }
    Listener* getListener() const { return listener_; }
    // Whether a typed character would be taken (printable, length, font, filter).
    bool accepts(char32_t c);

    // The hint shown while the field is empty and unfocused.
    void setMessageText(std::string_view text) { messageText_ = text; }
    const std::string& getMessageText() const { return messageText_; }
    void setDisabled(bool disabled);
    bool isDisabled() const { return disabled_; }
    // Where the text sits when it is shorter than the field (left, center or right).
    void setAlignment(int align) { align_ = align; }
    void setFocusTraversal(bool traversal) { focusTraversal_ = traversal; }
    void setBlinkTime(float seconds) { blinkTime_ = seconds; }
    bool hasKeyboardFocus() const;
    // Whether the cursor is drawn this frame (focused, and on in its blink).
    bool isCursorShown() const;

    // --- editing, as the keys do it (also for scripted input) ------------------------------------
    // One key press while focused; true when the field used it.
    bool pressKey(app::Key key);
    void releaseKey(app::Key key);
    // One typed character while focused.
    bool typeChar(char32_t c);

    float getPrefWidth() const override;
    float getPrefHeight() const override;
    void layout() override;
    void act(float delta) override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

    // The character index nearest to x in the field's coordinates.
    int indexAt(float x) const;
    // The cursor's x in the field's coordinates (after layout).
    float cursorX() const;

private:
    class Input : public scene::ClickListener {
    public:
        explicit Input(TextField& field) : field_(field) {}
        bool touchDown(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchDragged(scene::InputEvent& event, float x, float y, int pointer) override;
        void touchUp(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void clicked(scene::InputEvent& event, float x, float y) override;
        bool keyDown(scene::InputEvent& event, app::Key key) override;
        bool keyUp(scene::InputEvent& event, app::Key key) override;
        bool keyTyped(scene::InputEvent& event, char32_t c) override;

    private:
        TextField& field_;
    };
    class Focus : public scene::FocusListener {
    public:
        explicit Focus(TextField& field) : field_(field) {}
        void keyboardFocusChanged(scene::FocusEvent& event, scene::Actor& actor, bool focused) override;

    private:
        TextField& field_;
    };

    // What a key does, without starting its repeat.
    bool applyKey(app::Key key);
    void notifyListener(char32_t c);
    // The rules without the printable test (setText keeps what it may).
    bool takes(char32_t c, int lengthAfterRemoval);
    void insert(std::u32string_view chars, bool byUser);
    void deleteSelection();
    void removeRange(int from, int to);
    // Ends a user edit: fires the change event and undoes when it is cancelled.
    void endEdit(const std::u32string& before, int cursorBefore);
    void textChanged();
    void moveCursor(bool forward, bool byWord);
    int wordStart(int from) const;
    int wordEnd(int from) const;
    void selectWordAt(int index);
    void focusNext(bool backwards);
    void resetBlink();
    void keepCursorVisible();
    void computeGlyphPositions();
    float innerLeft() const;
    float innerWidth() const;
    float textAlignOffset() const;
    void cancelRepeat() { repeatKey_ = app::Key::Unknown; }

    TextFieldStyle style_;
    std::u32string chars_;
    std::string text_;
    std::vector<std::size_t> byteOffsets_;
    std::vector<float> glyphPositions_;
    int cursor_ = 0;
    int selectionStart_ = 0;
    bool hasSelection_ = false;
    int maxLength_ = 0;
    bool onlyFontChars_ = true;
    Filter* filter_ = nullptr;
    Listener* listener_ = nullptr;
    std::string messageText_;
    bool disabled_ = false;
    int align_ = gfx::Align::left;
    bool focusTraversal_ = true;

    float textOffset_ = 0;
    float blinkTime_ = 0.32f;
    float blinkTimer_ = 0;
    bool cursorOn_ = true;
    bool shift_ = false, control_ = false;
    app::Key repeatKey_ = app::Key::Unknown;
    float repeatTimer_ = 0;
    bool dragSelecting_ = false;

    CachedText visible_;
    CachedText message_;
    Input input_{*this};
    Focus focus_{*this};
};

} // namespace platform::ui
