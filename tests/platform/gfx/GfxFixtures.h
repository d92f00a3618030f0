#pragma once
// Fixtures for the drawing tests: small generated images packed by the atlas packer, a font
// baked by the font baker, and pixel helpers for screenshots.

#include "TestPaths.h"
#include "TestFolders.h"
#include "platform/app/Application.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Pixmap.h"
#include "tools/atlas/AtlasPacker.h"
#include "tools/font/FontBaker.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace gfxtest {

using platform::FileHandle;
using platform::gfx::Color;
using platform::gfx::Pixmap;

inline FileHandle outputFolder(const std::string& name) { return testfolders::outputFolder(name); }

// A listener that draws nothing, for tests that need a GL context only.
struct BlankListener : platform::app::ApplicationListener {
    void create(platform::app::Application&) override {}
    void render(float) override {}
};

// A small window that does not take the focus.
inline platform::app::WindowConfig smallWindow(std::string title) {
    platform::app::WindowConfig c;
    c.title = std::move(title);
    c.windowedWidth = 320;
    c.windowedHeight = 200;
    c.vsync = false;
    c.focusOnShow = false;
    return c;
}

inline FileHandle screenshotFile(const std::string& name) {
    FileHandle dir(std::filesystem::path(testpaths::buildDir()) / "screenshots");
    dir.mkdirs();
    return dir.child(name);
}

inline const Color QUAD_TOP_LEFT = Color::bytes(230, 30, 40);
inline const Color QUAD_TOP_RIGHT = Color::bytes(40, 200, 60);
inline const Color QUAD_BOTTOM_LEFT = Color::bytes(50, 80, 230);
inline const Color QUAD_BOTTOM_RIGHT = Color::bytes(250, 220, 40);
inline const Color PANEL_RIM = Color::rgb888(0xd9a441);
inline const Color PANEL_FACE = Color::rgb888(0x1b2340);

// A 64 x 64 image of four coloured quadrants: which way up it is drawn shows at a glance.
inline Pixmap quadrants() {
    Pixmap p(64, 64);
    p.fillRectangle(0, 0, 32, 32, QUAD_TOP_LEFT);
    p.fillRectangle(32, 0, 32, 32, QUAD_TOP_RIGHT);
    p.fillRectangle(0, 32, 32, 32, QUAD_BOTTOM_LEFT);
    p.fillRectangle(32, 32, 32, 32, QUAD_BOTTOM_RIGHT);
    return p;
}

// A 48 x 48 panel: a 12 pixel rim around a face.
inline Pixmap panel() {
    Pixmap p(48, 48);
    p.fill(PANEL_RIM);
    p.fillRectangle(12, 12, 24, 24, PANEL_FACE);
    return p;
}

inline Pixmap solid(int w, int h, const Color& c) {
    Pixmap p(w, h);
    p.fill(c);
    return p;
}

// Packs the test images into <folder>/sprites.atlas; returns the atlas file.
inline FileHandle bakeTestAtlas(const FileHandle& folder) {
    std::vector<tools::atlas::PackImage> images;
    images.push_back({"quad", -1, quadrants(), std::nullopt, "quad"});
    images.push_back({"panel", -1, panel(), std::array<int, 4>{12, 12, 12, 12}, "panel"});
    images.push_back({"white", -1, solid(8, 8, Color::WHITE), std::nullopt, "white"});
    images.push_back({"spark", 1, solid(16, 16, Color::CYAN), std::nullopt, "spark_1"});
    images.push_back({"spark", 0, solid(16, 16, Color::MAGENTA), std::nullopt, "spark_0"});
    tools::atlas::PackOptions options;
    options.padding = 4;
    const auto result = tools::atlas::pack(std::move(images), "sprites", options);
    tools::atlas::writeAtlas(result, folder, "sprites");
    return folder.child("sprites.atlas");
}

inline FileHandle bakeTestFont(const FileHandle& folder, int size = 24) {
    tools::font::BakeOptions options;
    options.size = size;
    const auto result =
        tools::font::bake(FileHandle("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), "sans", options);
    tools::font::writeFont(result, folder, "sans");
    return folder.child("sans.fnt");
}

inline float distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * 255.0f;
}

// The screenshot's pixel under a world point of a one-unit-per-pixel view (y up).
inline Color at(const Pixmap& shot, float worldX, float worldY) {
    return shot.getColor(static_cast<int>(worldX), shot.height() - 1 - static_cast<int>(worldY));
}

// The bounding box, in world units (y up), of the pixels in a world rectangle that differ from
// the background; width 0 when there are none.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};
inline Box inkBox(const Pixmap& shot, float x0, float y0, float x1, float y1, const Color& background) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int wy = static_cast<int>(y0); wy < static_cast<int>(y1); ++wy)
        for (int wx = static_cast<int>(x0); wx < static_cast<int>(x1); ++wx)
            if (distance(at(shot, static_cast<float>(wx), static_cast<float>(wy)), background) > 40) {
                box.left = std::min(box.left, static_cast<float>(wx));
                box.right = std::max(box.right, static_cast<float>(wx + 1));
                box.bottom = std::min(box.bottom, static_cast<float>(wy));
                box.top = std::max(box.top, static_cast<float>(wy + 1));
            }
    if (box.right < box.left) return {};
    return box;
}

// How many pixels of the box (y up) pass the test.
template <class Test> int pixelsIn(const Pixmap& shot, float x, float y, float w, float h, Test test) {
    int count = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px)
            if (px >= 0 && px < shot.width() && py >= 0 && py < shot.height() &&
                test(shot.getColor(px, shot.height() - 1 - py)))
                ++count;
    return count;
}

// How many pixels of the box differ from the colour behind it.
inline int inkIn(const Pixmap& shot, float x, float y, float w, float h, const Color& behind) {
    return pixelsIn(shot, x, y, w, h, [&](const Color& c) {
        return std::abs(c.r - behind.r) + std::abs(c.g - behind.g) + std::abs(c.b - behind.b) > 0.08f;
    });
}

} // namespace gfxtest
