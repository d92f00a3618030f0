// The widgets drawn by OpenGL: a skin and an atlas this test bakes (night-blue panels with a
// gold rim, parchment fields) and a font baked from DejaVu, a window of every widget on a stage,
// scripted input (hover, press, typing, a click), a modal dialog; screenshots are saved under
// <build dir>/screenshots/ and checked at a few telling pixels.

#include "TestPaths.h"
#include "TestFolders.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/ChangeListener.h"
#include "platform/scene/Stage.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/SelectBox.h"
#include "platform/ui/Skin.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tools/atlas/AtlasPacker.h"
#include "tools/font/FontBaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::FileHandle;
using platform::gfx::Color;
using platform::gfx::Pixmap;
namespace gfx = platform::gfx;
namespace scene = platform::scene;
namespace ui = platform::ui;

// Draws a window of widgets through the real renderer and checks both widget state and screen
// pixels. The functions up to bakeFonts paint images in code and write an atlas and two fonts to a
// work folder; WidgetScene adds the skin text there, loads it and builds the window on a stage.
// The test then moves the pointer, types and clicks through a TestDriver, stepping frames in
// between so that the stage takes in the input before anything is read. The paintings and the
// pixel checks share the colours below, so a change here shifts both.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;
const Color NIGHT = Color::bytes(27, 35, 64);
const Color GOLD = Color::bytes(217, 164, 65);
const Color PARCHMENT = Color::bytes(241, 227, 194);
const Color BACKDROP_TOP = Color::bytes(44, 58, 98);
const Color BACKDROP_BOTTOM = Color::bytes(18, 23, 44);

FileHandle workFolder() { return testfolders::outputFolder("ui-gltest"); }
FileHandle screenshot(const std::string& name) {
    return FileHandle(std::string(testpaths::buildDir()) + "/screenshots/" + name);
}

// --- the art ------------------------------------------------------------------------------------

// Signed distance from a pixel centre to a rounded rectangle filling w x h (negative inside).
float roundedDistance(float px, float py, float w, float h, float r) {
    // Folds the point into one quadrant and measures it against the rectangle shrunk by r. In a 48
    // x 48 panel with radius 9 the pixel centre (0.5, 24.5) gives qx = 23.5 - 15 = 8.5 and qy =
    // -14.5.
    const float qx = std::fabs(px - w / 2) - (w / 2 - r), qy = std::fabs(py - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Where both parts are positive the root measures from the corner's circle centre; deep
    // inside, the min term supplies the negative depth. The pixel above gives 8.5 + 0 - 9 = -0.5,
    // half a pixel inside, while (0.5, 0.5) gives about 12 - 9 = 3, outside the round corner.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The callers fill this by position in braces, so the order of the fields matters: face colours,
// rim colour, rim width, radius, glow, glow width.
struct PanelLook {
    Color top, bottom;   // the face, lit from above
    Color rim;
    float rimWidth = 2;
    float radius = 6;
    // The clear default has no alpha, which makes panel() skip the glow altogether.
    Color glow = Color::CLEAR; // a soft light just inside the rim
    float glowWidth = 6;
};

// Builds each pixel from its distance to the outline: the distance sets the coverage, then the
// vertical gradient gives the face, the glow tints it, and the rim is laid over the outermost
// rimWidth pixels.
Pixmap panel(int w, int h, const PanelLook& look) {
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = roundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                            static_cast<float>(w), static_cast<float>(h), look.radius);
            // Softens the outline over one pixel: a distance of -0.5 or less covers fully, 0
            // covers half, and 0.5 or more leaves the pixel clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) {
                p.setColor(x, y, Color::CLEAR);
                continue;
            }
            const float depth = -d;
            // Row 0 is the top. Dividing by h - 1 makes the last row exactly the bottom colour and
            // needs a height of at least 2.
            Color face = look.top.lerp(look.bottom, static_cast<float>(y) / static_cast<float>(h - 1));
            if (look.glow.a > 0) {
                // Full at the rim's inner edge and gone glowWidth further in. For the window
                // panel, with a rim of 2 and a glow of 8, depth 6 gives g = 0.5; squared and times
                // 0.22 that is a tint of about 0.055.
                const float g = std::clamp(1 - (depth - look.rimWidth) / look.glowWidth, 0.0f, 1.0f);
                // The glow borrows the face's alpha, so it changes the colour of a translucent
                // panel without changing how much shows through.
                face = face.lerp(look.glow.withAlpha(face.a), g * g * look.glow.a);
            }
            // Blends rim into face over one pixel: for a rim of 2, depth 1.5 is all rim, 2 is half
            // and 2.5 is all face. With a rim width of 0 the face already begins at depth 0.5.
            const float toFace = std::clamp(depth - look.rimWidth + 0.5f, 0.0f, 1.0f);
            Color c = look.rim.lerp(face, toFace);
            // Only alpha carries the edge softness; the colour channels keep their full strength.
            c.a *= coverage;
            p.setColor(x, y, c);
        }
    return p;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // t is how far along the segment the nearest point lies. The clamp holds it between the ends,
    // which rounds them off. The two ends must differ, or this divides by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// A check box: a dark well with a gold rim, with a gold tick when on.
Pixmap checkBox(bool on, bool over) {
    const int s = 26;
    // The hover state changes nothing but the rim colour.
    PanelLook look{Color::bytes(16, 21, 43), Color::bytes(30, 38, 70), over ? Color::bytes(255, 211, 77) : GOLD, 2, 5};
    Pixmap p = panel(s, s, look);
    if (!on) return p;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The tick is two strokes meeting at (11, 18.5), its lowest point since y runs down.
            // Taking the smaller distance joins them without a seam or a darker overlap.
            const float d = std::min(segmentDistance(px, py, 6.5f, 13.5f, 11, 18.5f), segmentDistance(px, py, 11, 18.5f, 19.5f, 7.5f));
            // The stroke is solid up to 1.2 from its line, half strength at 1.7 and gone at 2.2,
            // so it is about 3.4 pixels thick.
            const float a = std::clamp(2.2f - d, 0.0f, 1.0f);
            if (a > 0) p.setColor(x, y, p.getColor(x, y).lerp(Color::bytes(255, 211, 77), a));
        }
    return p;
}

// A round gold knob with a highlight at its top left.
Pixmap knob(bool over) {
    const int s = 24;
    Pixmap p(s, s);
    const Color base = over ? Color::bytes(255, 211, 77) : GOLD;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Measures from the centre of the 24-pixel square to the centre of the pixel, hence
            // the half.
            const float dx = static_cast<float>(x) + 0.5f - 12, dy = static_cast<float>(y) + 0.5f - 12;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opaque up to radius 10 and clear from 11, which leaves a pixel of margin inside the
            // image for the soft edge.
            const float a = std::clamp(11.0f - r, 0.0f, 1.0f);
            // Moves the highlight's centre 4 pixels left and 4 up from the knob's centre; it fades
            // out over 7 pixels.
            const float hx = dx + 4, hy = dy + 4;
            const float light = std::clamp(1 - std::sqrt(hx * hx + hy * hy) / 7, 0.0f, 1.0f);
            // Darkens the outer three pixels, from radius 8 to 11, to give the knob a rounded
            // edge.
            Color c = base.lerp(Color::bytes(120, 80, 20), std::clamp((r - 8) / 3, 0.0f, 1.0f));
            c = c.lerp(Color::WHITE, light * 0.6f);
            // Set after the blends, so the round shape decides the final alpha.
            c.a = a;
            p.setColor(x, y, c);
        }
    return p;
}

// A select box's face: a parchment field whose right end (a fixed column of the nine-patch)
// holds a downward arrow.
Pixmap selectFace(bool over) {
    const int w = 46, h = 26;
    Pixmap p = panel(w, h, {over ? Color::bytes(250, 240, 214) : PARCHMENT, Color::bytes(228, 211, 172),
                            over ? GOLD : Color::bytes(139, 107, 58), 2, 5});
    // The arrow's centre is (31, 13) and it spans 6 pixels to either side. That keeps it inside
    // the right 30 columns, which start at x = 16 and do not stretch.
    const float cx = static_cast<float>(w) - 15, cy = static_cast<float>(h) / 2;
    const Color arrow = Color::bytes(110, 78, 30);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Counts how many of 16 sample points, in a 4 by 4 grid within the pixel, fall inside
            // the triangle. A pixel with 8 of them inside gets half the arrow's colour, which
            // smooths the slanted sides.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4 - cx;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4 - cy;
                    // A triangle 12 wide, 7 high, pointing down.
                    if (py >= -3.5f && py <= 3.5f && std::fabs(px) <= 6 * (3.5f - py) / 7) ++inside;
                }
            if (inside > 0) p.setColor(x, y, p.getColor(x, y).lerp(arrow, static_cast<float>(inside) / 16));
        }
    // A faint upright line at x = 18 parts the arrow from the text. It too lies in the fixed
    // columns and so keeps its distance from the arrow, and it stops 5 pixels short of the top and
    // bottom.
    for (int y = 5; y < h - 5; ++y) p.setColor(w - 28, y, p.getColor(w - 28, y).lerp(arrow, 0.35f));
    return p;
}

Pixmap filled(int w, int h, const Color& c) {
    Pixmap p(w, h);
    p.fill(c);
    return p;
}

Pixmap gradient(int w, int h, const Color& top, const Color& bottom) {
    Pixmap p(w, h);
    // Filled a row at a time because the colour changes just with y. As in panel(), the height
    // must be at least 2.
    for (int y = 0; y < h; ++y) p.fillRectangle(0, y, w, 1, top.lerp(bottom, static_cast<float>(y) / static_cast<float>(h - 1)));
    return p;
}

// Collects the painted images under the region names that the skin text refers to, then packs them
// and writes the atlas to the folder.
void bakeAtlas(const FileHandle& folder) {
    std::vector<tools::atlas::PackImage> images;
    // A split makes the image a nine-patch with fixed borders in the order left, right, top,
    // bottom; leaving it out makes a plain region. The images are moved in, so they are not
    // copied.
    const auto add = [&](std::string name, Pixmap pixels, std::optional<std::array<int, 4>> split = std::nullopt) {
        tools::atlas::PackImage image;
        image.name = std::move(name);
        image.pixels = std::move(pixels);
        image.split = split;
        // Reads image.name, since the name parameter has already been moved from.
        image.source = "ui_gltest " + image.name;
        images.push_back(std::move(image));
    };
    const Color nightGlass = NIGHT.withAlpha(0.92f);
    add("white", filled(4, 4, Color::WHITE));
    add("backdrop", gradient(4, 128, BACKDROP_TOP, BACKDROP_BOTTOM));
    // The 14-pixel borders hold the corner radius of 9 and the rim and glow, which together reach
    // 10 deep. What stretches is flat, so neither the corners nor the glow get distorted.
    add("panel", panel(48, 48, {nightGlass, nightGlass, GOLD, 2, 9, GOLD.withAlpha(0.22f), 8}), std::array{14, 14, 14, 14});
    // Buttons differ by light: brighter when over, darker and lit from below when pressed.
    add("button-up", panel(32, 32, {Color::bytes(66, 84, 140), Color::bytes(38, 49, 88), GOLD, 2, 7}), std::array{9, 9, 9, 9});
    add("button-over", panel(32, 32, {Color::bytes(92, 114, 180), Color::bytes(54, 68, 120), Color::bytes(255, 211, 77), 2, 7}),
        std::array{9, 9, 9, 9});
    add("button-down", panel(32, 32, {Color::bytes(24, 31, 58), Color::bytes(44, 57, 100), GOLD, 2, 7}), std::array{9, 9, 9, 9});
    add("button-disabled", panel(32, 32, {Color::bytes(62, 66, 80), Color::bytes(46, 49, 60), Color::bytes(110, 104, 92), 2, 7}),
        std::array{9, 9, 9, 9});
    add("field", panel(24, 24, {PARCHMENT, Color::bytes(228, 211, 172), Color::bytes(139, 107, 58), 2, 5}), std::array{7, 7, 7, 7});
    add("field-focused", panel(24, 24, {Color::bytes(250, 240, 214), PARCHMENT, GOLD, 2, 5}), std::array{7, 7, 7, 7});
    add("menu", panel(32, 32, {Color::bytes(30, 39, 71), NIGHT, GOLD, 2, 6}), std::array{9, 9, 9, 9});
    // The right border of 30 holds the arrow and its line. Of the 46 columns 7 + 30 are fixed, and
    // the 9 between them stretch to the width of the box.
    add("select", selectFace(false), std::array{7, 30, 7, 7});
    add("select-over", selectFace(true), std::array{7, 30, 7, 7});
    add("well", panel(24, 24, {Color::bytes(14, 18, 38), Color::bytes(20, 26, 50), Color::bytes(60, 72, 120), 1, 5}),
        std::array{7, 7, 7, 7});
    // A rim width of 0 leaves just the face; the rim colour is still needed to fill its place in
    // the list.
    add("selection", panel(14, 14, {GOLD, Color::bytes(196, 142, 48), GOLD, 0, 4}), std::array{5, 5, 5, 5});
    add("list-over", panel(14, 14, {Color(1, 1, 1, 0.14f), Color(1, 1, 1, 0.08f), Color(1, 1, 1, 0.14f), 0, 4}),
        std::array{5, 5, 5, 5});
    add("check-off", checkBox(false, false));
    add("check-over", checkBox(false, true));
    add("check-on", checkBox(true, false));
    // A radius of 6 on a height of 12 gives half-round ends, and the side borders of 7 keep them
    // from stretching.
    add("track", panel(32, 12, {Color::bytes(10, 13, 28), Color::bytes(26, 32, 60), Color::bytes(60, 72, 120), 1, 6}),
        std::array{7, 7, 5, 5});
    add("track-fill", panel(32, 12, {Color::bytes(255, 211, 77), Color::bytes(196, 142, 48), Color::bytes(150, 104, 30), 1, 6}),
        std::array{7, 7, 5, 5});
    add("scroll-track", panel(12, 32, {Color::bytes(10, 13, 28), Color::bytes(18, 23, 44), Color::bytes(48, 58, 100), 1, 6}),
        std::array{5, 5, 7, 7});
    add("scroll-knob", panel(12, 32, {Color::bytes(230, 180, 80), GOLD, Color::bytes(150, 104, 30), 1, 6}), std::array{5, 5, 7, 7});
    add("knob", knob(false));
    add("knob-over", knob(true));
    // The folder has to exist before the atlas is written, and this runs before the fonts and the
    // skin are put there.
    folder.mkdirs();
    // The list of images is moved into the packer and is spent afterwards. The name "ui" must
    // agree with the atlas file that the skin text names.
    tools::atlas::writeAtlas(tools::atlas::pack(std::move(images), "ui", {}), folder, "ui");
}

void bakeFonts(const FileHandle& folder) {
    // Read from the system's font folder, so the machine that runs the test needs the DejaVu fonts
    // installed there.
    const FileHandle faces("/usr/share/fonts/truetype/dejavu");
    tools::font::BakeOptions text;
    text.size = 20;
    tools::font::writeFont(tools::font::bake(faces.child("DejaVuSans.ttf"), "text", text), folder, "text");
    tools::font::BakeOptions bold;
    bold.size = 22;
    // The names "text" and "bold" must match the font files in the skin text, as must the regions
    // in bakeAtlas.
    tools::font::writeFont(tools::font::bake(faces.child("DejaVuSans-Bold.ttf"), "bold", bold), folder, "bold");
}

// Drawables name atlas regions, and styles name drawables, fonts and colours, so renaming one
// means following it through the levels. Pads run left, right, top, bottom: the select box's 36 on
// the right keeps its text clear of the arrow and the line. Eight-digit colours end in their
// alpha. The plain-colour drawables all tint the small white region.
constexpr const char* SKIN = R"({
  atlas: ui.atlas,
  fonts: { text: text.fnt, bold: bold.fnt },
  colors: { white: ffffff, gold: d9a441, reward: ffd34d, ink: "1c1a17", mist: "9aa3bd", parchment: f1e3c2 },
  drawables: {
    panel: { region: panel, pad: [22, 22, 16, 20] },
    button-up: { region: button-up, pad: [18, 18, 9, 11] },
    button-over: { region: button-over, pad: [18, 18, 9, 11] },
    button-down: { region: button-down, pad: [18, 18, 9, 11] },
    button-disabled: { region: button-disabled, pad: [18, 18, 9, 11] },
    field: { region: field, pad: [10, 10, 7, 7] },
    field-focused: { region: field-focused, pad: [10, 10, 7, 7] },
    select: { region: select, pad: [10, 36, 7, 7] },
    select-over: { region: select-over, pad: [10, 36, 7, 7] },
    well: { region: well, pad: [6, 6, 6, 6] },
    menu: { region: menu, pad: [6, 6, 6, 6] },
    selection: { region: selection, pad: [10, 10, 4, 4] },
    list-over: { region: list-over, pad: [10, 10, 4, 4] },
    text-selection: { tint: white, color: "d9a44170" },
    cursor: { tint: white, color: ink, minWidth: 2 },
    dim: { tint: white, color: "070a16b0" },
  },
  styles: {
    label: { default: { font: text, fontColor: white }, caption: { font: text, fontColor: mist },
             title: { font: bold, fontColor: gold } },
    textButton: { default: { up: button-up, over: button-over, down: button-down, checked: button-down,
                             disabled: button-disabled, font: bold, fontColor: white, overFontColor: reward,
                             downFontColor: gold, checkedFontColor: gold, disabledFontColor: mist, pressedOffsetY: -3,
                             checkedOffsetY: -2 } },
    checkBox: { default: { checkboxOn: check-on, checkboxOff: check-off, checkboxOver: check-over, font: text,
                           fontColor: white } },
    list: { default: { font: text, fontColorSelected: ink, fontColorUnselected: white, selection: selection,
                       over: list-over } },
    scrollPane: { default: { background: well, vScroll: scroll-track, vScrollKnob: scroll-knob },
                  dropdown: { background: menu, vScroll: scroll-track, vScrollKnob: scroll-knob } },
    selectBox: { default: { font: text, fontColor: ink, background: select, backgroundOver: select-over,
                            backgroundOpen: select-over, scrollStyle: dropdown, listStyle: default } },
    textField: { default: { font: text, fontColor: ink, background: field, focusedBackground: field-focused,
                            cursor: cursor, selection: text-selection, messageFontColor: "1c1a1780" } },
    progressBar: { default: { background: track, knobBefore: track-fill } },
    slider: { default: { background: track, knobBefore: track-fill, knob: knob, knobOver: knob-over } },
    window: { default: { background: panel, titleFont: bold, titleFontColor: gold, stageBackground: dim } },
  },
})";

// --- the scene ----------------------------------------------------------------------------------

class Clicks : public scene::ChangeListener {
public:
    // Adds one for each change event, so the test can tell a single click from none or two.
    void changed(scene::ChangeEvent&, scene::Actor&) override { ++count; }
    int count = 0;
};

// Owns the skin, batch, stage and dialog, and hands the test plain pointers to the widgets it
// checks. The driver runs it as an application, so the pointers are null until create() has been
// called.
class WidgetScene : public platform::app::ApplicationListener {
public:
    void create(platform::app::Application& app) override {
        const FileHandle folder = workFolder();
        bakeAtlas(folder);
        bakeFonts(folder);
        // Written beside the atlas and fonts, which it names without a path, and after they are
        // baked, so that they are there when the next line loads it.
        folder.child("ui.skin").writeText(SKIN);
        skin = ui::Skin::load(folder.child("ui.skin"));
        backend = &app.graphics().renderBackend();
        batch = std::make_unique<gfx::SpriteBatch>(*backend);
        auto viewport = std::make_unique<gfx::ScreenViewport>();
        viewport->update(app.graphics().getWidth(), app.graphics().getHeight(), true);
        stage = std::make_unique<scene::Stage>(std::move(viewport), *batch);
        // Hands input straight to the stage, which is how the driver's clicks and typing reach the
        // widgets.
        app.input().setInputProcessor(stage.get());
        build();
    }

    void build() {
        ui::Image& backdrop = stage->addActor(std::make_unique<ui::Image>(*skin, "backdrop"));
        // Added first, so it is drawn behind the window, and stretched over the whole stage.
        backdrop.setFillParent(true);

        window = &stage->addActor(std::make_unique<ui::Window>("Interface widgets", *skin));
        ui::Window& w = *window;
        // Cells start from these defaults, so they are set before the first one is added.
        w.defaults().pad(7, 10, 7, 10).left();

        w.add("Player name", "caption").right();
        field = w.add(std::make_unique<ui::TextField>("", *skin)).width(430).getActor<ui::TextField>();
        field->setMessageText("Type a name");
        field->setMaxLength(15);
        w.row();

        w.add("Buttons", "caption").right();
        auto buttons = std::make_unique<ui::Table>();
        buttons->defaults().space(10);
        play = buttons->add(std::make_unique<ui::TextButton>("Play", *skin)).getActor<ui::TextButton>();
        hovered = buttons->add(std::make_unique<ui::TextButton>("Options", *skin)).getActor<ui::TextButton>();
        ui::TextButton& toggled = *buttons->add(std::make_unique<ui::TextButton>("Music", *skin)).getActor<ui::TextButton>();
        // Made a toggle and then checked in code, so that the screenshot shows the checked look
        // without a click.
        toggled.setToggle(true);
        toggled.setChecked(true);
        ui::TextButton& locked = *buttons->add(std::make_unique<ui::TextButton>("Locked", *skin)).getActor<ui::TextButton>();
        locked.setDisabled(true);
        w.add(std::move(buttons));
        w.row();

        w.add("Display", "caption").right();
        auto boxes = std::make_unique<ui::Table>();
        boxes->defaults().spaceRight(26);
        auto full = std::make_unique<ui::CheckBox>("Full screen", *skin);
        full->getLabelCell().padLeft(9);
        full->setChecked(true);
        boxes->add(std::move(full));
        auto windowed = std::make_unique<ui::CheckBox>("Windowed", *skin);
        windowed->getLabelCell().padLeft(9);
        boxes->add(std::move(windowed));
        w.add(std::move(boxes));
        w.row();

        w.add("Music volume", "caption").right();
        slider = w.add(std::make_unique<ui::Slider>(0, 100, 1, false, *skin)).width(430).getActor<ui::Slider>();
        slider->setValue(70);
        w.row();
        w.add("Loading", "caption").right();
        ui::ProgressBar& progress = *w.add(std::make_unique<ui::ProgressBar>(0, 1, 0.01f, false, *skin)).width(430).getActor<ui::ProgressBar>();
        progress.setValue(0.4f);
        w.row();

        w.add("Settling rule", "caption").right();
        select = w.add(std::make_unique<ui::SelectBox>(*skin)).width(430).getActor<ui::SelectBox>();
        select->setItems({"CLASSIC", "GRAVITY_DOWN", "GRAVITY_UP", "GRAVITY_GROUP_DOWN", "GRAVITY_GROUP_UP"});
        select->setSelected("GRAVITY_DOWN");
        w.row();

        w.add("Players", "caption").right().top().padTop(12);
        auto pane = std::make_unique<ui::ScrollPane>(*skin);
        list = &pane->setActor(std::make_unique<ui::List>(*skin));
        list->setItems({"Ada", "Brann", "Cleo", "Dorn", "Elsbeth", "Finn", "Gwen", "Hale", "Isolde", "Jory", "Kestrel", "Lune"});
        list->setSelected("Dorn");
        // Keeps the scroll bar visible however many frames pass before the screenshot.
        pane->setFadeScrollBars(false);
        pane->setSmoothScrolling(false);
        scroll = w.add(std::move(pane)).width(430).height(150).getActor<ui::ScrollPane>();
        w.row();

        // Added to Play alone; the button owns the listener and the pointer just reads its count.
        clicks = &play->addListener(std::make_unique<Clicks>());
        w.pack();
        // Rounded to whole pixels, so that the edges stay sharp and the points sampled later fall
        // where the art puts them.
        w.setPosition(std::round((WIDTH - w.getWidth()) / 2), std::round((HEIGHT - w.getHeight()) / 2));
        // How far the list can scroll follows from its laid-out size, so the layout must be done
        // before the scroll position is set.
        w.validate();
        // One and a half rows leave a row cut through at the top edge, which puts the pane's
        // clipping to work.
        scroll->setScrollY(list->getItemHeight() * 1.5f);
        // Brings the drawn position to the set one at once, so that the first frame already shows
        // the list scrolled.
        scroll->updateVisualScroll();
    }

    // Called by the test once the window has been checked. The scene keeps the dialog, which must
    // live as long as the stage shows it.
    void showDialog() {
        dialog = std::make_unique<ui::Dialog>("Delete player?", *skin);
        dialog->getContentTable().pad(10, 6, 16, 6);
        dialog->text("The profile of Ada and all her progress will be lost.");
        dialog->button("Delete", true).button("Keep", false);
        dialog->show(*stage);
    }

    void resize(int width, int height) override { stage->getViewport().update(width, height, true); }
    void render(float delta) override {
        // Clears first, then lets the stage take in time and input, and sets the viewport on the
        // batch before drawing with it.
        backend->clear(BACKDROP_BOTTOM);
        stage->act(delta);
        stage->getViewport().apply(*batch);
        stage->draw();
    }
    void dispose() override {
        // Goes against the order of creation: the dialog is shown on the stage, the stage draws
        // with the batch, and the widgets were built from the skin. The plain pointers below must
        // not be used after this.
        dialog.reset();
        stage.reset();
        batch.reset();
        skin.reset();
    }

    std::unique_ptr<ui::Skin> skin;
    // Borrowed from the application's graphics, so dispose() leaves it alone.
    gfx::RenderBackend* backend = nullptr;
    std::unique_ptr<gfx::SpriteBatch> batch;
    std::unique_ptr<scene::Stage> stage;
    // This and the pointers that follow refer to actors and a listener owned within the stage's
    // tree.
    ui::Window* window = nullptr;
    ui::TextField* field = nullptr;
    ui::TextButton* play = nullptr;
    ui::TextButton* hovered = nullptr;
    ui::Slider* slider = nullptr;
    ui::SelectBox* select = nullptr;
    ui::ScrollPane* scroll = nullptr;
    ui::List* list = nullptr;
    Clicks* clicks = nullptr;
    std::unique_ptr<ui::Dialog> dialog;
};

// Window pixel (y down) of an actor's point.
struct Point {
    int x, y;
};
// Takes a point in the actor's own units, with y up from its bottom, and returns the nearest whole
// pixel of the window. An actor's top edge is therefore asked for with localY equal to its height.
Point screenOf(const scene::Actor& a, float localX, float localY) {
    const gfx::Vector2 s = a.localToScreenCoordinates({localX, localY});
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
}
Point centreOf(const scene::Actor& a) { return screenOf(a, a.getWidth() / 2, a.getHeight() / 2); }

Color at(const Pixmap& shot, Point p) { return shot.getColor(p.x, p.y); }
// Weighs green most and blue least, as the eye does. The weights add up to 1, so white gives 1 and
// black 0.
float luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
// Compares the three colour channels one by one and ignores alpha. A tolerance of 0.08 is about 20
// steps of 255.
bool near(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Pixels of a rectangle of window pixels (y down) that pass a test.
template <class Test> int count(const Pixmap& shot, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    // The rectangle is cut to the image, so a corner outside it cannot read past the pixels. x1
    // and y1 themselves are not counted.
    for (int y = std::max(0, y0); y < std::min(shot.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width(), x1); ++x)
            if (test(shot.getColor(x, y))) ++n;
    return n;
}

TEST(UiGl, AWindowOfWidgetsTypedClickedAndADialog) {
    platform::app::WindowConfig config;
    config.title = "ui gl test";
    config.windowedWidth = WIDTH;
    config.windowedHeight = HEIGHT;
    config.vsync = false;
    WidgetScene scene;
    // Declared after the scene it drives, so it is destroyed first.
    platform::app::TestDriver driver(scene, config);
    // The scene is built while the driver runs, so the widget pointers may be used from here on;
    // the ASSERT stops the test before a null one is followed.
    driver.step(2);
    ASSERT_NE(scene.window, nullptr);

    // Typed into the field it was clicked into; the pointer rests on "Options".
    const Point fieldCentre = centreOf(*scene.field);
    driver.click(fieldCentre.x, fieldCentre.y);
    // A frame between the click and the typing lets the field take the keyboard first.
    driver.step();
    driver.type(U"Ada Lovelace");
    const Point over = centreOf(*scene.hovered);
    driver.moveTo(over.x, over.y);
    driver.step(3);
    EXPECT_EQ(scene.field->getText(), "Ada Lovelace");
    EXPECT_TRUE(scene.hovered->isOver());
    const Pixmap shot = driver.screenshot(screenshot("ui_widgets.png"));
    // The points below are window pixels, so a shot of another size would make them meaningless.
    ASSERT_EQ(shot.width(), WIDTH);

    // The panel: its gold rim at the left edge, night blue inside.
    const Point rim = screenOf(*scene.window, 1, scene.window->getHeight() / 2);
    // One pixel in from the left lies within the 2-pixel rim, and half the height keeps it away
    // from the round corners.
    EXPECT_TRUE(near(at(shot, rim), GOLD, 0.2f)) << at(shot, rim).toHex();
    const Point inside = screenOf(*scene.window, 40, 12);
    // The point is 12 pixels above the bottom edge, past the 10 of rim and glow but still in the
    // window's bottom padding of 20, where no widget covers the face. The face is slightly
    // see-through, hence the tolerance.
    EXPECT_TRUE(near(at(shot, inside), NIGHT, 0.08f)) << at(shot, inside).toHex();
    // The field: dark letters on parchment.
    const Point f0 = screenOf(*scene.field, 0, scene.field->getHeight());
    // f0 is the field's top left corner. The margins of 8 and 6 pixels leave out the brown rim, so
    // that the dark pixels counted come from the letters.
    const int ink = count(shot, f0.x + 8, f0.y + 6, f0.x + static_cast<int>(scene.field->getWidth()) - 8,
                          f0.y + static_cast<int>(scene.field->getHeight()) - 6,
                          [](const Color& c) { return luminance(c) < 0.3f; });
    EXPECT_GT(ink, 150) << "the typed name shows";
    // Hovered and plain buttons differ by light.
    const Color hoverFace = at(shot, screenOf(*scene.hovered, 6, scene.hovered->getHeight() / 2));
    // Six pixels in is past the 2-pixel rim and short of the 18-pixel padding, so both samples
    // show the button's face and no lettering. Both are taken at half height, as the face is a
    // gradient.
    const Color plainFace = at(shot, screenOf(*scene.play, 6, scene.play->getHeight() / 2));
    EXPECT_GT(luminance(hoverFace), luminance(plainFace) + 0.05f);
    // The list is clipped to its scroll pane: nothing of it shows below the pane's well.
    const Point below = screenOf(*scene.scroll, 0, 0);
    // Looks at a strip from 2 to 14 pixels below the pane. White list text and the gold selection,
    // at about 0.66, would both pass the 0.6 limit. The strip stops well above the window's own
    // gold rim, which would count too.
    const int leaked = count(shot, below.x, below.y + 2, below.x + static_cast<int>(scene.scroll->getWidth()), below.y + 14,
                             [](const Color& c) { return luminance(c) > 0.6f; });
    EXPECT_EQ(leaked, 0);

    // A press shows the down state; the release clicks the button once.
    const Point playCentre = centreOf(*scene.play);
    driver.moveTo(playCentre.x, playCentre.y);
    // The pointer gets a frame over the button before the press, and the press gets its own frames
    // before the state is read.
    driver.step();
    driver.press(playCentre.x, playCentre.y);
    driver.step(2);
    EXPECT_TRUE(scene.play->isPressed());
    driver.screenshot(screenshot("ui_pressed.png"));
    driver.release(playCentre.x, playCentre.y);
    driver.step(2);
    // Exactly one: the press by itself does not count, and neither does the earlier hovering over
    // the other button.
    EXPECT_EQ(scene.clicks->count, 1);

    // The select box opens its list over the window.
    const Point selectCentre = centreOf(*scene.select);
    driver.click(selectCentre.x, selectCentre.y);
    driver.step(2);
    EXPECT_TRUE(scene.select->isListShown());
    const Point item = centreOf(scene.select->getList());
    driver.moveTo(item.x, item.y);
    driver.step(2);
    driver.screenshot(screenshot("ui_select_open.png"));
    driver.click(item.x, item.y);
    driver.step(2);
    // Choosing an item closes the list again, so it is out of the way of the dialog checks.
    EXPECT_FALSE(scene.select->isListShown());

    // A modal dialog dims everything below it and takes the clicks.
    scene.showDialog();
    // Gives the dialog plenty of frames to appear in full before its dimming is measured.
    driver.step(40);
    const Pixmap dialogShot = driver.screenshot(screenshot("ui_dialog.png"));
    const Point corner{20, 20};
    // The corner lies outside the window, so both shots show the same backdrop there and the
    // difference comes from the dialog's dark stage background.
    EXPECT_LT(luminance(at(dialogShot, corner)), luminance(at(shot, corner)) * 0.7f) << "dimmed";
    // Clicks the spot where Play was clicked before; a count that stays at 1 shows that the click
    // did not reach the button.
    driver.click(playCentre.x, playCentre.y);
    driver.step(2);
    EXPECT_EQ(scene.clicks->count, 1) << "the dialog is modal";
}

} // namespace
