#pragma once
// A headless user interface for widget tests: a recording render backend under a sprite batch, a
// screen viewport of 800 x 600 (stage y up, screen y down), a skin read from a small skin file
// and a hand-written atlas with detached pages (sizes only, no images), and input helpers that go
// through the stage as the window's events do.

#include "TestFolders.h"
#include "platform/core/Files.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/ChangeListener.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Skin.h"

#include <functional>
#include <memory>
#include <string>

namespace uitest {

namespace gfx = platform::gfx;
namespace scene = platform::scene;
namespace ui = platform::ui;
using platform::FileHandle;

inline constexpr float FRAME = 1.0f / 60.0f;

inline FileHandle workFolder(const std::string& name) { return testfolders::outputFolder("ui-test/" + name); }

// Regions: name, x, y, width, height, optional split (left right top bottom).
inline constexpr const char* ATLAS = R"(atlas 1
page ui-1.png 256 256 linear linear
region white -1 0 0 4 4 0 0 4 4
region panel -1 8 0 32 32 0 0 32 32
split 8 8 8 8
region button -1 48 0 24 24 0 0 24 24
region check-on -1 80 0 16 16 0 0 16 16
region check-off -1 100 0 16 16 0 0 16 16
region sel -1 120 0 8 8 0 0 8 8
split 2 2 2 2
region track -1 130 0 8 32 0 0 8 32
region knob -1 140 0 16 16 0 0 16 16
region field -1 160 0 16 16 0 0 16 16
split 4 4 4 4
region bar -1 180 0 32 8 0 0 32 8
split 3 3 3 3
)";

inline constexpr const char* SKIN = R"({
  atlas: ui.atlas,
  fonts: { default: { builtin: true } },
  colors: { white: ffffff, gold: d9a441, night: "1b2340e6", ink: [0.1, 0.1, 0.1] },
  drawables: {
    button-up: { region: button, split: [6, 6, 6, 6], pad: [10, 10, 4, 4] },
    button-down: { tint: button-up, color: gold },
    dim: { tint: white, color: "00000080" },
    cursor: { tint: white, color: gold, minWidth: 2 },
  },
  styles: {
    label: { default: { font: default, fontColor: white }, gold: { parent: default, fontColor: gold } },
    textButton: { default: { up: button-up, down: button-down, font: default, fontColor: white,
                             downFontColor: gold, overFontColor: ink, pressedOffsetX: 1, pressedOffsetY: -3 } },
    checkBox: { default: { checkboxOn: check-on, checkboxOff: check-off, font: default, fontColor: white } },
    list: { default: { font: default, selection: sel, fontColorSelected: ink, fontColorUnselected: white } },
    scrollPane: { default: { vScroll: track, vScrollKnob: knob, hScroll: bar, hScrollKnob: knob } },
    selectBox: { default: { font: default, background: field, scrollStyle: default, listStyle: default } },
    textField: { default: { font: default, background: field, cursor: cursor, selection: sel } },
    progressBar: { default: { background: bar, knob: knob } },
    slider: { default: { background: bar, knob: knob } },
    window: { default: { background: panel, titleFont: default, titleFontColor: gold, stageBackground: dim } },
  },
})";

// Writes the skin and atlas files into a folder of their own and reads them back.
inline std::unique_ptr<ui::Skin> loadSkin(const std::string& folderName = "skin", const char* skinText = SKIN) {
    const FileHandle folder = workFolder(folderName);
    folder.child("ui.atlas").writeText(ATLAS);
    folder.child("ui.skin").writeText(skinText);
    ui::SkinOptions options;
    options.detached = true;
    return ui::Skin::load(folder.child("ui.skin"), options);
}

// Counts the change events fired on an actor.
class ChangeCounter : public scene::ChangeListener {
public:
    explicit ChangeCounter(std::function<void(scene::ChangeEvent&)> onChange = {}) : onChange_(std::move(onChange)) {}
    void changed(scene::ChangeEvent& event, scene::Actor&) override {
        ++count;
        if (onChange_) onChange_(event);
    }
    int count = 0;

private:
    std::function<void(scene::ChangeEvent&)> onChange_;
};

struct UiFixture {
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

    gfx::RecordingRenderBackend backend;
    gfx::SpriteBatch batch{backend, 2000};
    scene::Stage stage{makeViewport(), batch};
    std::unique_ptr<ui::Skin> skin = loadSkin();

    static std::unique_ptr<gfx::Viewport> makeViewport() {
        auto viewport = std::make_unique<gfx::ScreenViewport>();
        viewport->update(WIDTH, HEIGHT, true);
        return viewport;
    }

    static int sx(float x) { return static_cast<int>(x); }
    static int sy(float y) { return HEIGHT - static_cast<int>(y); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) stage.act(FRAME);
    }
    void draw() {
        backend.reset();
        stage.getViewport().apply(batch);
        stage.draw();
    }
    // Pointer helpers at stage coordinates (the mouse moves there first, as a real one does).
    void move(float x, float y) { stage.mouseMoved(sx(x), sy(y)); }
    bool press(float x, float y) {
        move(x, y);
        stage.act(FRAME);
        return stage.touchDown(sx(x), sy(y), 0, 0);
    }
    void drag(float x, float y) { stage.touchDragged(sx(x), sy(y), 0); }
    void release(float x, float y) { stage.touchUp(sx(x), sy(y), 0, 0); }
    void click(float x, float y) {
        press(x, y);
        release(x, y);
    }
    // The centre of an actor in stage coordinates.
    static gfx::Vector2 centre(const scene::Actor& a) {
        return a.localToStageCoordinates({a.getWidth() / 2, a.getHeight() / 2});
    }
    void clickOn(const scene::Actor& a) {
        const gfx::Vector2 c = centre(a);
        click(c.x, c.y);
    }
    void type(std::u32string_view text) {
        for (char32_t c : text) stage.keyTyped(c);
    }
    void tap(platform::app::Key key) {
        stage.keyDown(key);
        stage.keyUp(key);
    }
};

} // namespace uitest
