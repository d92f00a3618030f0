// Text fields: typing through the stage, filters, listeners, length limits, characters the font
// cannot draw, cursor and selection editing, change events, focus.

#include "UiFixture.h"

#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace uitest;
using platform::app::Key;
using ui::TextField;

// Puts one focused text field on a stage and drives it as a user would, with typed characters,
// keys, presses and frames of time. The field is made from the base fixture's stage and skin,
// which exist before this struct's own members, and the constructor then clicks it to give it the
// keyboard. Key events go to the stage, which passes them to whatever has the focus. A test may
// therefore type at once, and one that takes the focus away sees the field stay unchanged.
struct FieldFixture : UiFixture {
    TextField& field = stage.addActor(std::make_unique<TextField>("", *skin));
    FieldFixture() {
        field.setBounds(100, 100, 300, 40);
        clickOn(field); // takes the keyboard focus
    }
    // Sends the press without a release, so the key stays down while frames pass. Pair it with
    // letGo, or the key goes on acting on later input.
    void hold(Key key) { stage.keyDown(key); }
    void letGo(Key key) { stage.keyUp(key); }
    void withShift(Key key) {
        hold(Key::ShiftLeft);
        tap(key);
        letGo(Key::ShiftLeft);
    }
    void withControl(Key key) {
        hold(Key::ControlLeft);
        tap(key);
        letGo(Key::ControlLeft);
    }
};

// Takes letters and digits only, as a name entry does.
class LettersAndDigits : public TextField::Filter {
public:
    bool acceptChar(TextField&, char32_t c) override {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    }
};

class Recorder : public TextField::Listener {
public:
    // Copies the text at the moment of the call, which shows whether the field had already taken
    // the character. The two lists grow together, so texts[i] belongs to typed[i].
    void keyTyped(TextField& field, char32_t c) override {
        typed.push_back(c);
        texts.push_back(field.getText());
    }
    std::u32string typed;
    std::vector<std::string> texts;
};

TEST(TextField, APressGivesItTheKeyboardAndTypedCharactersGoIn) {
    FieldFixture f;
    EXPECT_EQ(f.stage.getKeyboardFocus(), &f.field);
    EXPECT_TRUE(f.field.hasKeyboardFocus());
    f.type(U"Ada 7");
    EXPECT_EQ(f.field.getText(), "Ada 7");
    EXPECT_EQ(f.field.getCursorPosition(), 5);
    f.stage.setKeyboardFocus(nullptr);
    f.type(U"x");
    EXPECT_EQ(f.field.getText(), "Ada 7") << "without the focus nothing goes in";
}

TEST(TextField, FilterLengthAndFontDecideWhatIsTaken) {
    FieldFixture f;
    LettersAndDigits filter;
    f.field.setFilter(&filter);
    f.field.setMaxLength(6);
    // Space and hyphen refused by the filter, é by the font (the built-in font is ASCII only).
    f.type(U"Jo -é_n1234567");
    // J, o and n pass the filter, then 1, 2 and 3 fill the six places; the digits after them are
    // dropped. Refused characters use up no room.
    EXPECT_EQ(f.field.getText(), "Jon123");
    EXPECT_EQ(f.field.getLength(), 6);
    EXPECT_FALSE(f.field.accepts(U'a')) << "full";
    f.field.setFilter(nullptr);
    // Zero lifts the limit, so the full field takes characters again.
    f.field.setMaxLength(0);
    f.type(U"\u00e9\u4e16!");
    EXPECT_EQ(f.field.getText(), "Jon123!");
    f.field.setOnlyFontChars(false);
    f.type(U"\u00e9");
    EXPECT_EQ(f.field.getText(), "Jon123!\u00e9") << "UTF-8 inside";
    // Length counts characters, not bytes: the last one takes two bytes in UTF-8 but adds one.
    EXPECT_EQ(f.field.getLength(), 8);
    // setText keeps the same rules.
    f.field.setOnlyFontChars(true);
    f.field.setMaxLength(4);
    // The character the font lacks goes before the limit of 4 is applied; cutting first would have
    // left just three letters.
    f.field.setText("Z\u00e9bra");
    EXPECT_EQ(f.field.getText(), "Zbra");
    EXPECT_EQ(f.field.getCursorPosition(), 4);
}

TEST(TextField, TheListenerHearsEveryKeyEnterAsCarriageReturn) {
    FieldFixture f;
    Recorder recorder;
    LettersAndDigits filter;
    f.field.setListener(&recorder);
    f.field.setFilter(&filter);
    f.type(U"ab ");
    f.tap(Key::Enter);
    f.type(U"\n");
    // The Enter key arrives as a carriage return, while a typed line feed is passed on as it is.
    // Neither gets past the filter, yet the listener hears both.
    EXPECT_EQ(recorder.typed, U"ab \r\n");
    ASSERT_EQ(recorder.texts.size(), 5u);
    EXPECT_EQ(recorder.texts[1], "ab") << "told after the field took it";
    EXPECT_EQ(recorder.texts[2], "ab") << "a refused space is told too";
}

TEST(TextField, CursorKeysMoveAndSelectBackspaceAndDeleteEdit) {
    FieldFixture f;
    f.type(U"hello brave world");
    f.tap(Key::Left);
    f.tap(Key::Left);
    EXPECT_EQ(f.field.getCursorPosition(), 15);
    // The cursor stands between r and l of "world". Backspace takes the r before it, and Delete
    // then takes the l after it.
    f.tap(Key::Backspace);
    EXPECT_EQ(f.field.getText(), "hello brave wold");
    f.tap(Key::Delete);
    EXPECT_EQ(f.field.getText(), "hello brave wod");
    f.tap(Key::Home);
    EXPECT_EQ(f.field.getCursorPosition(), 0);
    // The jump stops at the end of "hello", before the space, so the selection made next begins
    // with that space.
    f.withControl(Key::Right);
    EXPECT_EQ(f.field.getCursorPosition(), 5) << "a word at a time";
    f.hold(Key::ShiftLeft);
    f.tap(Key::End);
    f.letGo(Key::ShiftLeft);
    EXPECT_TRUE(f.field.hasSelection());
    EXPECT_EQ(f.field.getSelection(), " brave wod");
    f.type(U"! you");
    EXPECT_EQ(f.field.getText(), "hello! you") << "typing replaces the selection";
    f.withControl(Key::Backspace);
    EXPECT_EQ(f.field.getText(), "hello! ") << "the word before the cursor goes";
    f.withControl(Key::A);
    EXPECT_EQ(f.field.getSelection(), "hello! ");
    f.tap(Key::Backspace);
    EXPECT_EQ(f.field.getText(), "");
}

TEST(TextField, HeldKeysRepeatAfterADelay) {
    FieldFixture f;
    f.type(U"abcdefghij");
    f.hold(Key::Backspace);
    // The press itself deletes one character at once; the delay applies to the repeats.
    EXPECT_EQ(f.field.getLength(), 9);
    f.frames(12); // 0.2 s: still the delay
    EXPECT_EQ(f.field.getLength(), 9);
    f.frames(16); // 0.47 s in all: repeats at 0.4 s and 0.45 s
    EXPECT_EQ(f.field.getLength(), 7);
    f.letGo(Key::Backspace);
    f.frames(30);
    EXPECT_EQ(f.field.getLength(), 7);
}

TEST(TextField, AUserChangeFiresAnEventThatCanUndoIt) {
    FieldFixture f;
    bool refuse = false;
    // The lambda holds refuse by reference, so the test can switch refusal on and off without
    // changing listeners. The counter goes up for a cancelled event too, which is how two refused
    // edits bring it from 2 to 4.
    ChangeCounter& changes = f.field.addListener(std::make_unique<ChangeCounter>([&](scene::ChangeEvent& e) {
        if (refuse) e.cancel();
    }));
    f.type(U"ab");
    EXPECT_EQ(changes.count, 2);
    refuse = true;
    f.type(U"c");
    f.tap(Key::Backspace);
    EXPECT_EQ(f.field.getText(), "ab");
    EXPECT_EQ(f.field.getCursorPosition(), 2);
    EXPECT_EQ(changes.count, 4);
    refuse = false;
    f.field.setText("code");
    EXPECT_EQ(changes.count, 4) << "setText is not a user change";
    f.tap(Key::Left); // moving changes nothing
    EXPECT_EQ(changes.count, 4);
}

TEST(TextField, PressesPlaceTheCursorAndDragsSelect) {
    FieldFixture f;
    f.field.setText("abcdefgh");
    // The layout has to be up to date before cursor positions are asked for.
    f.field.validate();
    const float y = UiFixture::centre(f.field).y;
    // The stage point of the boundary after the third character.
    f.field.setCursorPosition(3);
    // cursorX() is relative to the field, so the field's own x is added to get a stage point.
    const float third = f.field.getX() + f.field.cursorX();
    f.field.setCursorPosition(0);
    f.frames(30); // not a double press with the press that gave the focus
    // One unit past the boundary is still nearest to it, so the press lands on position 3 and not
    // on the next character.
    f.press(third + 1, y);
    EXPECT_EQ(f.field.getCursorPosition(), 3);
    f.drag(f.field.getX() + f.field.cursorX() + 300, y);
    f.release(f.field.getX() + 290, y);
    EXPECT_EQ(f.field.getSelection(), "defgh");
}

TEST(TextField, TabMovesTheFocusToTheNextField) {
    FieldFixture f;
    TextField& second = f.stage.addActor(std::make_unique<TextField>("second", *f.skin));
    second.setPosition(100, 200);
    f.tap(Key::Tab);
    EXPECT_EQ(f.stage.getKeyboardFocus(), &second);
    // Arriving by Tab also selects the whole text, so that typing would replace it.
    EXPECT_EQ(second.getSelection(), "second");
    f.tap(Key::Tab);
    EXPECT_EQ(f.stage.getKeyboardFocus(), &f.field) << "round again";
}

TEST(TextField, TheCursorBlinksOnlyWithTheFocus) {
    FieldFixture f;
    EXPECT_TRUE(f.field.isCursorShown());
    f.frames(20); // 0.33 s: past one blink
    EXPECT_FALSE(f.field.isCursorShown());
    f.type(U"a");
    EXPECT_TRUE(f.field.isCursorShown()) << "typing shows it again";
    f.stage.setKeyboardFocus(nullptr);
    EXPECT_FALSE(f.field.isCursorShown());
}

TEST(TextField, ALongTextScrollsToKeepTheCursorInside) {
    FieldFixture f;
    f.field.setWidth(80);
    f.type(U"a long line of text that cannot fit");
    f.field.validate();
    EXPECT_LE(f.field.cursorX(), f.field.getWidth());
    EXPECT_GE(f.field.cursorX(), 0);
    f.tap(Key::Home);
    // With the cursor at the start the text scrolls back completely, leaving just the background's
    // left inset before it.
    EXPECT_NEAR(f.field.cursorX(), f.field.getStyle().background->getLeftWidth(), 0.01f);
    f.draw();
    // Looks at the quads that were really drawn, so text that ran past the field's sides would be
    // caught even with a correct cursor. Half a unit allows for rounding.
    for (const auto& quad : f.backend.quads()) {
        EXPECT_GE(quad.bounds().x, f.field.getX() - 0.5f);
        EXPECT_LE(quad.bounds().x + quad.bounds().width, f.field.getRight() + 0.5f);
    }
}

} // namespace
