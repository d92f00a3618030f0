// The skin: what a skin file defines comes back by name, the same object every time; missing
// names fall back to one placeholder with a log line; bad files are refused naming the file.

#include "UiFixture.h"

#include "platform/core/Error.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Drawable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace uitest;
using platform::gfx::Color;

TEST(Skin, DefinesFontsColoursDrawablesAndStyles) {
    const auto skin = loadSkin("skin-defines");
    ASSERT_NE(skin->findFont("default"), nullptr);
    EXPECT_TRUE(skin->getFont("default").isDefaultFont());
    EXPECT_EQ(skin->getColor("gold"), *Color::fromHex("d9a441"));
    EXPECT_EQ(skin->getColor("ink"), Color(0.1f, 0.1f, 0.1f, 1));

    // An explicit split makes a nine-patch with the given content padding.
    auto* up = dynamic_cast<ui::NinePatchDrawable*>(skin->findDrawable("button-up"));
    // These null checks are ASSERTs, because the lines after them go through the pointer; a failed
    // cast must end the test and not crash it.
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->getLeftWidth(), 10);
    EXPECT_EQ(up->getRightWidth(), 10);
    EXPECT_EQ(up->getTopHeight(), 4);
    EXPECT_EQ(up->getBottomHeight(), 4);
    EXPECT_EQ(up->getMinWidth(), 24);
    // A region with splits in the atlas becomes a nine-patch on its own; one without, a region.
    EXPECT_NE(dynamic_cast<ui::NinePatchDrawable*>(skin->findDrawable("panel")), nullptr);
    // The cast tells the kind of drawable apart, which the plain Drawable returned by findDrawable
    // does not show.
    auto* knob = dynamic_cast<ui::TextureRegionDrawable*>(skin->findDrawable("knob"));
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(knob->getAtlasRegion(), nullptr);
    EXPECT_EQ(knob->getAtlasRegion()->name, "knob");
    EXPECT_EQ(knob->getMinWidth(), 16);
    // A tint keeps its base's metrics and colours it.
    auto* down = dynamic_cast<ui::TintedDrawable*>(skin->findDrawable("button-down"));
    ASSERT_NE(down, nullptr);
    // The tint refers to the very object found under "button-up" and not to a copy, so the left
    // width of 10 below is the base's.
    EXPECT_EQ(&down->getBase(), up);
    EXPECT_EQ(down->getTint(), skin->getColor("gold"));
    EXPECT_EQ(down->getLeftWidth(), 10);
    EXPECT_EQ(skin->findDrawable("cursor")->getMinWidth(), 2);

    // Styles point at the skin's own objects; a parent's fields carry over.
    const auto& button = skin->get<ui::TextButtonStyle>();
    EXPECT_EQ(button.up, up);
    EXPECT_EQ(button.down, down);
    EXPECT_EQ(button.font, skin->findFont("default"));
    EXPECT_EQ(button.pressedOffsetY, -3);
    EXPECT_EQ(button.downFontColor, skin->getColor("gold"));
    // A font colour the style does not set stays empty, so a button can tell a missing colour from
    // a chosen one.
    EXPECT_FALSE(button.checkedFontColor.has_value());
    const auto& gold = skin->get<ui::LabelStyle>("gold");
    EXPECT_EQ(gold.font, skin->findFont("default"));
    EXPECT_EQ(gold.fontColor, skin->getColor("gold"));
    const auto& select = skin->get<ui::SelectBoxStyle>();
    // The select box style holds whole list and scroll styles of its own, but the drawables in
    // them are still the skin's shared ones.
    EXPECT_EQ(select.listStyle.selection, skin->findDrawable("sel"));
    EXPECT_EQ(select.scrollStyle.vScrollKnob, knob);
}

TEST(Skin, TheSameNameGivesTheSameDrawableEveryTime) {
    const auto skin = loadSkin("skin-same");
    // Defined in the file, made from an atlas region on first use, and the placeholder.
    for (const char* name : {"button-up", "white", "knob", "no-such-picture", "placeholder"}) {
        // The first call may have to make the drawable, and the second must find what the first
        // made. Styles and callers compare and keep drawables by address, so a new object per call
        // would break them.
        ui::Drawable& first = skin->getDrawable(name);
        ui::Drawable& second = skin->getDrawable(name);
        EXPECT_EQ(&first, &second) << name;
    }
    EXPECT_EQ(skin->findDrawable("knob"), &skin->getDrawable("knob"));
    EXPECT_EQ(skin->get<ui::SliderStyle>().knob, skin->findDrawable("knob")) << "styles share the drawables";
    EXPECT_EQ(&skin->getDrawable("placeholder"), &skin->getPlaceholder());
}

TEST(Skin, AMissingNameGivesThePlaceholderAndALogLine) {
    const auto skin = loadSkin("skin-missing");
    // Both lookups run while stderr is captured. The capture has to be ended before the log can be
    // searched.
    testing::internal::CaptureStderr();
    ui::Drawable& missing = skin->getDrawable("no-such-picture");
    ui::Drawable& again = skin->getDrawable("no-such-picture");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(skin->isPlaceholder(missing));
    EXPECT_EQ(&missing, &again);
    // Missing names share one placeholder, so the address tells that a picture is missing but not
    // which; the name is in the log.
    EXPECT_EQ(&missing, &skin->getDrawable("another-missing-picture"));
    EXPECT_THAT(log, ::testing::HasSubstr("no-such-picture")) << log;
    EXPECT_THAT(log, ::testing::HasSubstr("ui.skin")) << "the line names the skin: " << log;
    // The two ways to look up differ: getDrawable answers with the placeholder, findDrawable with
    // null, which lets code test for a name.
    EXPECT_EQ(skin->findDrawable("no-such-picture"), nullptr) << "find never falls back";
    EXPECT_FALSE(skin->isPlaceholder(skin->getDrawable("knob")));

    // Without a placeholder region in the atlas the skin makes its own, an atlas region too.
    const auto* placeholder = dynamic_cast<ui::TextureRegionDrawable*>(&missing);
    // The placeholder's region is read below, so the pointer must be valid first.
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(placeholder->getAtlasRegion(), nullptr);
    EXPECT_EQ(placeholder->getAtlasRegion()->name, "placeholder");
    // Regions fall back the same way as drawables, to a region of their own.
    EXPECT_EQ(&skin->getRegion("no-such-region"), &skin->getPlaceholderRegion());
    EXPECT_EQ(&skin->getRegion("knob"), skin->findRegion("knob"));
}

TEST(Skin, AnAtlasPlaceholderRegionIsThePlaceholder) {
    const FileHandle folder = workFolder("skin-atlas-placeholder");
    // Adds a 12 by 12 region named placeholder to the shared test atlas. The width tells it apart
    // at the end, where a missing drawable comes out 12 wide.
    folder.child("ui.atlas").writeText(std::string(ATLAS) + "region placeholder -1 220 0 12 12 0 0 12 12\n");
    // An atlas is all this skin names: fonts, colours, drawables and styles may be left out.
    folder.child("ui.skin").writeText("{ atlas: ui.atlas }");
    ui::SkinOptions options;
    options.detached = true;
    const auto skin = ui::Skin::load(folder.child("ui.skin"), options);
    EXPECT_EQ(&skin->getPlaceholderRegion(), skin->findRegion("placeholder"));
    EXPECT_EQ(skin->getDrawable("missing").getMinWidth(), 12);
}

TEST(Skin, AMissingStyleIsAnErrorNamingKindAndName) {
    const auto skin = loadSkin("skin-style");
    try {
        skin->get<ui::WindowStyle>("dialog");
        // Reached when get returns normally, so a skin that quietly hands out some other style
        // fails the test.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_THAT(std::string(e.file()), ::testing::HasSubstr("ui.skin"));
        EXPECT_THAT(e.cause(), ::testing::HasSubstr("window")) << e.cause();
        EXPECT_THAT(e.cause(), ::testing::HasSubstr("dialog")) << e.cause();
    }
    // find answers null for the same name that makes get throw.
    EXPECT_EQ(skin->find<ui::WindowStyle>("dialog"), nullptr);
    EXPECT_TRUE(skin->has<ui::WindowStyle>("default"));
}

TEST(Skin, CodeAddsToASkinButNeverReplacesADrawable) {
    ui::Skin skin(ui::SkinOptions{nullptr, true, {}});
    skin.addColor("red", Color::RED);
    // The reference is kept, because the label style further down stores the font's address; the
    // font must not move while the skin lives.
    auto& font = skin.addFont("pixel", platform::gfx::BitmapFont::createDefault(true));
    ui::Drawable& d = skin.addDrawable("blank", std::make_unique<ui::BaseDrawable>());
    EXPECT_EQ(d.getName(), "blank");
    // A second drawable under a taken name is refused with an error, and the first stays in place.
    // Pointers handed out earlier therefore remain good.
    EXPECT_THROW(skin.addDrawable("blank", std::make_unique<ui::BaseDrawable>()), platform::Error);
    EXPECT_EQ(&skin.getDrawable("blank"), &d);
    skin.add("plain", ui::LabelStyle{&font, Color::RED, nullptr});
    EXPECT_EQ(skin.get<ui::LabelStyle>("plain").font, &font);
    // No atlas at all: the placeholder is still there, and still the same.
    EXPECT_EQ(&skin.getDrawable("anything"), &skin.getDrawable("something else"));
}

// One bad skin file: the name serves as folder name and test name, so it must be unique in the
// table. The cause need only be part of the message, which leaves the rest of the wording free to
// change.
struct BadSkin {
    const char* name;
    std::string text;
    const char* cause; // a part of the error's cause
};

// An empty fixture that does no more than carry the BadSkin parameter to the test below.
class BadSkinFiles : public testing::TestWithParam<BadSkin> {};

TEST_P(BadSkinFiles, AreRefusedNamingTheFile) {
    const BadSkin& bad = GetParam();
    // A folder per case keeps the files of one case out of another's way.
    const FileHandle folder = workFolder(std::string("bad-") + bad.name);
    // The atlas is written for each case, whether its skin names it or not, so a refusal comes
    // from the skin's text and not from an absent atlas.
    folder.child("ui.atlas").writeText(ATLAS);
    const FileHandle file = folder.child("ui.skin");
    file.writeText(bad.text);
    try {
        ui::Skin::load(file, ui::SkinOptions{nullptr, true, {}});
        FAIL() << "loaded " << bad.text;
    } catch (const platform::Error& e) {
        // The error keeps the file and the cause apart. The file must be the skin's full path as
        // the handle gives it, even when the mistake concerns an atlas or a font it names.
        EXPECT_EQ(e.file(), file.pathString()) << e.what();
        EXPECT_THAT(std::string(e.cause()), ::testing::HasSubstr(bad.cause)) << e.what();
    }
}

// Each row has one mistake in an otherwise plain skin. In "split" the knob is 16 wide and the left
// and right parts ask for 9 + 9 = 18; in "cycle" a tints b, which tints a; in "parent" the style b
// names a, which is defined after it. A new rule for skin files gets a new row.
INSTANTIATE_TEST_SUITE_P(
    Skin, BadSkinFiles,
    testing::Values(BadSkin{"not-json", "{ styles: { label: ", "line"},
                    BadSkin{"not-object", "[1, 2]", "must be an object"},
                    BadSkin{"section", "{ atlas: ui.atlas, colours: {} }", "unknown section 'colours'"},
                    BadSkin{"outside", "{ atlas: \"../other/ui.atlas\" }", "must not leave"},
                    BadSkin{"absolute", "{ atlas: \"/etc/ui.atlas\" }", "beside the skin"},
                    BadSkin{"colour", "{ colors: { red: reddish } }", "'reddish'"},
                    BadSkin{"component", "{ colors: { red: [2, 0, 0] } }", "from 0 to 1"},
                    BadSkin{"region", "{ atlas: ui.atlas, drawables: { b: { region: nothing } } }", "'nothing'"},
                    BadSkin{"no-atlas", "{ drawables: { b: { region: button } } }", "no atlas"},
                    BadSkin{"split", "{ atlas: ui.atlas, drawables: { b: { region: knob, split: [9, 9, 0, 0] } } }",
                            "drawable 'b'"},
                    BadSkin{"cycle", "{ atlas: ui.atlas, drawables: { a: { tint: b, color: ffffff }, b: { tint: a, color: ffffff } } }",
                            "through itself"},
                    BadSkin{"field", "{ fonts: { f: { builtin: true } }, styles: { label: { default: { font: f, colour: ffffff } } } }",
                            "unknown field 'colour'"},
                    BadSkin{"kind", "{ styles: { lable: {} } }", "unknown style kind 'lable'"},
                    BadSkin{"font", "{ styles: { label: { default: { font: nothing } } } }", "no font 'nothing'"},
                    BadSkin{"drawable", "{ atlas: ui.atlas, styles: { button: { default: { up: nothing } } } }",
                            "'nothing'"},
                    BadSkin{"parent", "{ styles: { label: { b: { parent: a }, a: {} } } }", "must come before"},
                    BadSkin{"nested", "{ styles: { selectBox: { default: { listStyle: missing } } } }", "no list style"},
                    BadSkin{"font-file", "{ fonts: { f: missing.fnt } }", "missing.fnt"}),
    [](const testing::TestParamInfo<BadSkin>& info) {
        // GoogleTest allows letters, digits and underscores in a test name, so "not-json" becomes
        // "not_json". Two names that differ just in '-' and '_' would clash.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == '-') c = '_';
        return n;
    });

TEST(Skin, AMissingSkinFileIsAnErrorNamingIt) {
    // The folder is made but the file is not written, so the load fails on reading and not on the
    // content.
    const FileHandle file = workFolder("skin-absent").child("nothing.skin");
    try {
        ui::Skin::load(file, ui::SkinOptions{nullptr, true, {}});
        // Without this a load that succeeds would let the test pass with nothing checked.
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), file.pathString());
    }
}

} // namespace
