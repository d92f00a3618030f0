// Building widgets from widget JSON, cloning them, and refusing bad widget objects.

#include "framework/widgets/WidgetFixture.h"

#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/SuperType.h"
#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetDependencies.h"
#include "platform/core/json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace widgettest;
using namespace zoltra::widgets;
using platform::gfx::Color;

// A stage file's widget, from a world with a "ui" atlas, a numbered "fx" sequence and an effect.
struct Built : World {
    // The two button pictures are 40 x 30 and 60 x 20, so neither is the larger one in both
    // directions and the auto-size test can tell a maximum per axis from the size of one picture.
    // The effect has no emitters, which is enough for tests that look at its name, scale and
    // position.
    Built() {
        atlas("ui", {{"button-up", -1, 0, 0, 40, 30}, {"button-down", -1, 40, 0, 60, 20}, {"logo", -1, 0, 32, 64, 32}});
        atlas("fx", {{"spark", 0, 0, 0, 8, 8}, {"spark", 1, 8, 0, 8, 8}, {"spark", 2, 16, 0, 8, 8}});
        auto sparkle = std::make_shared<platform::fx::ParticleEffect>();
        assets.put(assets.getID("sparkle.json", AssetTypeEngine::PARTICLE), AssetTypeEngine::PARTICLE, sparkle);
    }
    // Passes the file and widget name that an error has to mention, so the tests for bad widgets
    // can look for "stages/menu.json" and "widget menu" in it.
    std::unique_ptr<SuperWidget> build(std::string_view text, std::string widget = "menu") {
        return SuperWidgetBuilder::build(text, ctx(), {"stages/menu.json", std::move(widget)});
    }
};

// One object of each kind the tests need, two groups deep. The order of members matters in two
// places: class comes first in each object, and frames comes before offsets. The offsets string
// lists the x values of the frames, then a bar, then their y values, with one number per frame on
// each side.
constexpr const char* NESTED = R"json({
  class: zoltra.widgets.SuperGroup, name: panel, x: 100, y: 50, width: 300, height: 200,
  children: [
    { class: zoltra.widgets.SuperLabel, name: title, x: 10, y: 20, text: Hello, color: [1, 0.5, 0, 1], align: 10,
      fontScale: 2, font: builtin },
    { class: zoltra.widgets.SuperImage, name: logo, x: 30, y: 40, image: "ui/logo", flipX: true, scale: 0.5 },
    { class: zoltra.widgets.SuperGroup, name: inner, x: 5, y: 6, children: [
        { class: zoltra.widgets.SuperTextButton, name: play, text: Play, inactiveImage: "ui/button-up",
          activeImage: "ui/button-down", fontColor: [0.2, 0.3, 0.4, 1] },
        { class: zoltra.widgets.SuperAnimation, name: sparks, frames: "fx/spark", offsets: "(0,1,2|3,4,5)",
          frameDuration: 0.1, playMode: LOOP },
        { class: zoltra.widgets.SuperParticles, name: glow, x: 7, y: 8, effect: sparkle, scale: 2 },
        { class: zoltra.widgets.SuperImageButton, name: close, inactiveImage: "ui/button-up", clickOffsetY: -2 } ] } ]
})json";

// Finds the children by name and kind from the outer group, also those inside the inner one. The
// null checks are ASSERTs because the lines after them use the pointer.
TEST(SuperWidgetBuilder, BuildsANestedGroupWithEveryKind) {
    Built world;
    std::unique_ptr<SuperWidget> widget = world.build(NESTED);
    auto& panel = dynamic_cast<SuperGroup&>(*widget);
    EXPECT_EQ(panel.getName(), "panel");
    EXPECT_EQ(panel.getX(), 100);
    EXPECT_EQ(panel.getWidth(), 300);
    ASSERT_EQ(panel.getChildCount(), 3);

    auto* title = panel.findActor<SuperLabel>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTextAsString(), "Hello");
    EXPECT_EQ(title->getColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(title->getLabelAlign(), 10);
    EXPECT_EQ(title->getFontScaleX(), 2);
    // The font name "builtin" stands for the context's own font, so no font has to be registered
    // in this world.
    EXPECT_EQ(title->getFont(), &world.ctx().defaultBitmapFont());
    // A child keeps the place its own object gave it, relative to the group.
    EXPECT_EQ(title->getX(), 10);
    EXPECT_EQ(title->getY(), 20);

    auto* logo = panel.findActor<SuperImage>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getImageName(), "ui/logo");
    EXPECT_TRUE(logo->getFlipX());
    EXPECT_EQ(logo->getScaleX(), 0.5f);
    // The width of the region, not of the widget: the scale of 0.5 does not change it.
    EXPECT_EQ(logo->getDrawableRef()->getMinWidth(), 64);

    auto* play = panel.findActor<SuperTextButton>("play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTextAsString(), "Play");
    EXPECT_EQ(play->getInactiveImageName(), "ui/button-up");
    EXPECT_EQ(play->getFontColor(), (Color{0.2f, 0.3f, 0.4f, 1}));
    play->onAutoSize();
    EXPECT_EQ(play->getWidth(), 60); // the largest background, 60 x 20 and 40 x 30, at least 50 high
    EXPECT_EQ(play->getHeight(), 50);

    auto* sparks = panel.findActor<SuperAnimation>("sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->getFrameCount(), 3);
    // The y values are 3, 4 and 5, so the frame with index 2 has 5.
    EXPECT_EQ(sparks->getOffsetYAtIndex(2), 5);
    EXPECT_FLOAT_EQ(sparks->getFrameDuration(), 0.1f);
    EXPECT_EQ(sparks->getPlayMode(), platform::fx::PlayMode::LOOP);

    auto* glow = panel.findActor<SuperParticles>("glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getEffectName(), "sparkle");
    EXPECT_EQ(glow->getScaleFactor(), 2);
    // The effect is moved along with its widget, whose x is 7. The scale of 2 does not multiply
    // the position.
    EXPECT_EQ(glow->getEffect().getX(), 7);

    auto* close = panel.findActor<SuperImageButton>("close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getClickOffsetY(), -2);
    close->onAutoSize();
    EXPECT_EQ(close->getWidth(), 40); // its inactive picture alone, no floor
    EXPECT_EQ(close->getHeight(), 30);
}

TEST(SuperWidgetBuilder, AClonedGroupIsEmptyAndAClonedWidgetHasNoName) {
    Built world;
    std::unique_ptr<SuperWidget> widget = world.build(NESTED);
    auto& panel = dynamic_cast<SuperGroup&>(*widget);

    // superClone hands back the base type, hence the cast. Position and size are taken over, while
    // the name and the children are not.
    std::unique_ptr<SuperWidget> groupCopy = panel.superClone();
    auto& copy = dynamic_cast<SuperGroup&>(*groupCopy);
    EXPECT_EQ(copy.getChildCount(), 0);
    EXPECT_EQ(copy.getName(), "");
    EXPECT_EQ(copy.getX(), 100);
    EXPECT_EQ(copy.getHeight(), 200);

    auto& title = *panel.findActor<SuperLabel>("title");
    // superCloneKind gives the copy in its own type, so no cast is needed. The copy belongs to the
    // caller and is in no group.
    std::unique_ptr<SuperLabel> titleCopy = title.superCloneKind();
    EXPECT_EQ(titleCopy->getName(), "");
    EXPECT_EQ(titleCopy->getTextAsString(), "Hello");
    // Fonts are shared: original and copy point to the same one.
    EXPECT_EQ(titleCopy->getFont(), title.getFont());
    EXPECT_EQ(titleCopy->getColor(), title.getColor());
    EXPECT_EQ(titleCopy->getLabelAlign(), 10);
    EXPECT_EQ(titleCopy->getFontScaleX(), 2);

    auto& logo = *panel.findActor<SuperImage>("logo");
    std::unique_ptr<SuperImage> logoCopy = logo.superCloneKind();
    // The copy shares the drawable with the original, as the equal references show.
    EXPECT_EQ(logoCopy->getDrawableRef(), logo.getDrawableRef());
    EXPECT_EQ(logoCopy->getImageName(), "ui/logo");

    auto& sparks = *panel.findActor<SuperAnimation>("sparks");
    std::unique_ptr<SuperAnimation> sparksCopy = sparks.superCloneKind();
    EXPECT_EQ(sparksCopy->getFrameCount(), 3);
    // The x offsets are 0, 1 and 2, so index 1 has 1. A copy that took over the frames without
    // their offsets would fail here.
    EXPECT_EQ(sparksCopy->getOffsetXAtIndex(1), 1);
    EXPECT_EQ(sparksCopy->getImageName(), "fx/spark");

    auto& glow = *panel.findActor<SuperParticles>("glow");
    std::unique_ptr<SuperParticles> glowCopy = glow.superCloneKind();
    EXPECT_EQ(glowCopy->getScaleFactor(), 2);
    EXPECT_EQ(glowCopy->getEffectName(), "sparkle");
    EXPECT_EQ(glowCopy->getEffect().getX(), 7);

    // Every clone is a new widget of its kind with the shared gizmo of the release build.
    EXPECT_EQ(&glowCopy->getGizmo(), &glow.getGizmo());
    // Kinds are compared by address, so there is one SuperType object per kind. A type that is no
    // widget gets NONE instead of an error.
    EXPECT_EQ(&SuperType::getType(typeid(SuperParticles)), &SuperType::PARTICLE);
    EXPECT_EQ(&SuperType::getType(typeid(int)), &SuperType::NONE);
}

TEST(SuperWidgetBuilder, TextButtonCopiesOwnTheirColours) {
    Built world;
    // Gives a colour to one state only, so the test can also see what a copy makes of a state
    // without one.
    auto original = world.build(R"json({class: zoltra.widgets.SuperTextButton, fontColor: [1, 0, 0, 1]})json");
    auto& button = dynamic_cast<SuperTextButton&>(*original);
    std::unique_ptr<SuperTextButton> copy = button.superCloneKind();
    // Changes the copy and then reads both buttons. If they shared the colour, the original would
    // turn blue too.
    copy->setFontColor(Color{0, 0, 1, 1});
    EXPECT_EQ(button.getFontColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(copy->getFontColor(), (Color{0, 0, 1, 1}));
    // A state without a colour reads as white, and a copy takes that white.
    EXPECT_EQ(copy->getFontColorOver(), Color::WHITE);
}

TEST(SuperWidgetBuilder, ABadWidgetGivesNoWidgetAndAnErrorNamingFileAndWidget) {
    const struct {
        const char* json;
        // Matched as a substring, so the wording around it may change without breaking the table.
        const char* cause; // a part of the message
        // A text that is no widget object: deserialize throws it too, instead of giving none.
        bool whole = false;
    } cases[] = {
        {R"json({name: x, class: zoltra.widgets.SuperLabel})json", "first member", true},
        {R"json({class: zoltra.widgets.SuperSlider})json", "names no widget kind"},
        {R"json({class: zoltra.widgets.SuperLabel, speed: 3})json", "no property \"speed\""},
        {R"json({class: zoltra.widgets.SuperLabel, children: []})json", "has no children"},
        {R"json({class: zoltra.widgets.SuperLabel, x: ten})json", "member x"},
        {R"json({class: zoltra.widgets.SuperLabel, color: 3})json", "member color"},
        {R"json({class: zoltra.widgets.SuperLabel, font: "../../etc/font"})json", "leaves its folder"},
        {R"json({class: zoltra.widgets.SuperImage, image: "/abs/logo"})json", "image"},
        {R"json({class: zoltra.widgets.SuperImage, image: "ui\\sub/logo"})json", "backslash"},
        {R"json({class: zoltra.widgets.SuperImage, image: logo})json", "not of the form"},
        {R"json({class: zoltra.widgets.SuperImage, image: "shop/coin"})json", "not loaded"},
        {R"json({class: zoltra.widgets.SuperImage, image: "fx/spark#-1"})json", "negative"},
        {R"json({class: zoltra.widgets.SuperImage, image: "fx/spark#two"})json", "whole number"},
        {R"json({class: zoltra.widgets.SuperAnimation, frames: "fx/spark", offsets: "(0,1|3,4)"})json", "3 frames"},
        {R"json({class: zoltra.widgets.SuperAnimation, offsets: "(0,1,2|3,4,5)", frames: "fx/spark"})json",
         "frames must come"},
        {R"json({class: zoltra.widgets.SuperAnimation, frames: "fx/spark", offsets: "0,1,2|3,4,5"})json",
         "not of the form"},
        {R"json({class: zoltra.widgets.SuperAnimation, frames: "fx/missing"})json", "no region"},
        {R"json({class: zoltra.widgets.SuperAnimation, frameDuration: 0})json", "above 0"},
        {R"json({class: zoltra.widgets.SuperParticles, effect: smoke})json", "not loaded"},
        {R"json({class: zoltra.widgets.SuperGroup, children: [{class: zoltra.widgets.SuperLabel},
            {class: zoltra.widgets.SuperImage, image: "ui/nothing", speed: 1}]})json",
         "menu/children[1]"},
        {R"json({class: zoltra.widgets.SuperGroup, children: [{class: zoltra.widgets.SuperGroup, children: [{x: 1}]}]})json",
         "first member"},
        {R"json([1, 2])json", "begins with its class", true},
        {R"json({})json", "begins with its class", true},
        {R"json({class: zoltra.widgets.SuperLabel, )json", "line 1, column 36", true},
        {"{class: zoltra.widgets.SuperLabel,\n x: 10 y: 3}", "line 2, column 8", true},
    };
    for (const auto& c : cases) {
        // A new world per row, so a build that failed halfway cannot influence the next one.
        Built world;
        try {
            world.build(c.json);
            // Reached when build returns, which means a bad widget was accepted. An exception of
            // another type than platform::Error is not caught here and fails the test as well.
            ADD_FAILURE() << "built " << c.json;
        } catch (const platform::Error& e) {
            // The error carries the file as a field of its own; the widget name and the cause are
            // looked for in the message.
            EXPECT_EQ(e.file(), "stages/menu.json") << c.json;
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("widget menu")) << e.what();
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.cause)) << e.what();
        }
        // build throws for each row, but deserialize answers null for a widget object with a bad
        // member and throws where the outermost text is no widget object. A nested child without a
        // class counts as a bad member, which is why its row does not set whole.
        if (!c.whole) {
            EXPECT_EQ(SuperWidgetBuilder::deserialize(c.json, world.ctx(), {"stages/menu.json", "menu"}), nullptr)
                << c.json;
            continue;
        }
        try {
            SuperWidgetBuilder::deserialize(c.json, world.ctx(), {"stages/menu.json", "menu"});
            ADD_FAILURE() << "deserialize kept quiet about " << c.json;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), "stages/menu.json") << c.json;
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("widget menu")) << e.what();
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.cause)) << e.what();
        }
    }
}

TEST(SuperWidgetBuilder, MissingRegionsFallBackToThePlaceholder) {
    Built world;
    // The atlas is loaded but lacks the region, so the image is built with the placeholder. An
    // atlas that is not loaded is refused, as the shop/coin row above shows, and so is an
    // animation whose frames are missing.
    auto image = world.build(R"json({class: zoltra.widgets.SuperImage, image: "ui/nothing"})json");
    auto& shown = dynamic_cast<SuperImage&>(*image);
    EXPECT_TRUE(world.skin.isPlaceholder(*shown.getDrawableRef()));
    // The name from the JSON is dropped, so the widget does not claim a picture it does not show.
    EXPECT_EQ(shown.getImageName(), "none");
    // An index past the end of a sequence takes its last region.
    auto last = world.build(R"json({class: zoltra.widgets.SuperImage, image: "fx/spark#7"})json");
    EXPECT_EQ(dynamic_cast<SuperImage&>(*last).getDrawableRef()->getMinWidth(), 8);
}

TEST(SuperWidgetBuilder, WritesWhatItReadsBack) {
    Built world;
    // Has to be in the table before the widget is written, because toJson looks for the text there
    // and writes the key in its place.
    world.strings("stage-texts.txt").put("menu.hello", "Hello");
    std::unique_ptr<SuperWidget> widget = world.build(NESTED);
    const platform::json::Value written = SuperWidgetBuilder::toJson(*widget);
    std::unique_ptr<SuperWidget> again = SuperWidgetBuilder::buildObject(written, world.ctx(), {"written", "panel"});
    // Compares two written forms and not the source text, since writing changes it: the title's
    // text becomes a key. What must hold is that a second round trip changes nothing more.
    EXPECT_EQ(SuperWidgetBuilder::toJson(*again), written);
    // A text that the special strings table holds is written as its key.
    const auto& title = written.find("children")->asArray()[0];
    EXPECT_EQ(title.find("text")->asString(), "$menu.hello");
    EXPECT_EQ(title.find("class")->asString(), "zoltra.widgets.SuperLabel");
    // A class tag replaces the kind's name in the writer's own output.
    SuperWidgetBuilder writer(SuperType::GROUP, "group");
    EXPECT_EQ(platform::json::parse(writer.serialize(*widget), "tagged").find("class")->asString(), "group");
    // At three places 0.12345 is 123.45 thousandths, and the nearest whole number is 123.
    EXPECT_FLOAT_EQ(SuperWidgetBuilder::round(0.12345f, 3), 0.123f);
    EXPECT_FLOAT_EQ(SuperWidgetBuilder::round(2.5f, 0), 3.0f);
    EXPECT_FLOAT_EQ(SuperWidgetBuilder::round(-2.5f, 0), -2.0f); // half up, not away from zero
}

TEST(WidgetDependencies, NamesEveryFontAtlasAndEffectOnce) {
    // Works on the parsed JSON alone, without a world or loaded assets, so it can tell what has to
    // be loaded before the widgets are built.
    const WidgetDependencies found = WidgetDependencies::of(platform::json::parse(NESTED, "nested"));
    EXPECT_TRUE(found.fonts.empty()); // only the built-in font
    // The "ui" atlas is named four times in the source and listed once. The comparison also fixes
    // the order, which is that of first use: the logo needs "ui" before the sparks need "fx". An
    // atlas name is doubled in its path, as folder and as file.
    EXPECT_EQ(found.atlases, (std::vector<std::string>{"images/ui/ui.atlas", "images/fx/fx.atlas"}));
    EXPECT_EQ(found.effects, (std::vector<std::string>{"particles/sparkle.json"}));
    // The text holds an escaped piece that looks like an image widget. Searching the raw text for
    // kind names would report an atlas "a" here, while walking the parsed values does not.
    const WidgetDependencies label = WidgetDependencies::of(platform::json::parse(
        R"json({class: zoltra.widgets.SuperLabel, text: "{\"class\": zoltra.widgets.SuperImage, image: a/b}", font: title})json",
        "label"));
    EXPECT_EQ(label.fonts, (std::vector<std::string>{"fonts/title.fnt"}));
    EXPECT_TRUE(label.atlases.empty()) << "a kind name inside a text is only text";
    // A path that leaves its folder is refused here too, just as it is when the widget is built.
    EXPECT_THROW(WidgetDependencies::of(
                     platform::json::parse(R"json({class: zoltra.widgets.SuperLabel, font: "../x"})json", "bad")),
                 platform::Error);
}

} // namespace
