#pragma once
// Where actors stand on their stage, as boxes a layout check compares: two that must not meet,
// a caption that must stay inside its frame. Stages of one scene share the 1920 x 1200 viewport,
// so boxes of different stages compare as they are.

#include "platform/gfx/BitmapFont.h"
#include "platform/scene/Actor.h"
#include "platform/scene/Group.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace smoke::layout {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool intersects(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    bool contains(const Box& inner) const {
        return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
    }
    // The box shrunk by `dx` on the left and right and `dy` at the top and bottom.
    Box inset(float dx, float dy) const { return {left + dx, bottom + dy, right - dx, top - dy}; }
    // Nothing shows: no width or no height.
    bool empty() const { return right <= left || top <= bottom; }
    // The smallest box holding both; an empty one gives way to the other.
    Box unite(const Box& other) const {
        if (other.empty()) return *this;
        if (empty()) return other;
        return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                std::max(top, other.top)};
    }
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
        return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
    }
};

inline Box box(float x, float y, float width, float height) { return {x, y, x + width, y + height}; }

// The actor's own rectangle on its stage, scale and rotation of its parents included.
inline Box stageBox(const platform::scene::Actor& actor) {
    const auto a = actor.localToStageCoordinates({0, 0});
    const auto b = actor.localToStageCoordinates({actor.getWidth(), actor.getHeight()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What the actor shows on its stage: the union of the boxes of its visible leaves (actors that are
// no group, or groups with nothing visible in them), an empty box when none of it is visible. A
// group's own size is the room it was given, not what it draws.
inline Box shownBox(const platform::scene::Actor& actor) {
    if (!actor.isVisible()) return {};
    const auto* group = dynamic_cast<const platform::scene::Group*>(&actor);
    Box shown;
    if (group != nullptr)
        for (const platform::scene::Actor* child : group->getChildren()) shown = shown.unite(shownBox(*child));
    if (shown.empty() && (group == nullptr || group->getChildren().empty())) return stageBox(actor);
    return shown;
}

// One thing of a screen that a layout check keeps clear of the others, by name.
struct Item {
    std::string what;
    Box box;
};

// Every two items whose boxes meet, one line naming both and their boxes; an item that shows
// nothing meets nothing.
inline std::vector<std::string> meetings(const std::vector<Item>& items) {
    std::vector<std::string> met;
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            if (a.box.empty() || b.box.empty() || !a.box.intersects(b.box)) continue;
            std::ostringstream line;
            line << a.what << " " << a.box << " meets " << b.what << " " << b.box;
            met.push_back(line.str());
        }
    return met;
}

// The ink of a label's text on its stage: the union of its glyphs' quads as laid out for drawing
// (an empty box at the label's text origin when it has no glyph).
inline Box textBox(platform::ui::Label& label) {
    const auto& glyphs = label.getGlyphLayout();
    const float x0 = label.getTextX(), y0 = label.getTextY();
    Box ink{x0, y0, x0, y0};
    bool first = true;
    for (const auto& g : glyphs.glyphs()) {
        const Box quad = box(x0 + g.x, y0 + g.y, g.width, g.height);
        if (quad.right <= quad.left || quad.top <= quad.bottom) continue;
        ink = first ? quad
                    : Box{std::min(ink.left, quad.left), std::min(ink.bottom, quad.bottom),
                          std::max(ink.right, quad.right), std::max(ink.top, quad.top)};
        first = false;
    }
    const auto a = label.localToStageCoordinates({ink.left, ink.bottom});
    const auto b = label.localToStageCoordinates({ink.right, ink.top});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The words on each line of a label's text as laid out for drawing, top line first: a glyph's
// line is told by the middle of its quad, a space by a gap of more than a quarter of the line
// height between two glyphs of one line.
inline std::vector<int> wordsPerLine(platform::ui::Label& label) {
    const auto& glyphs = label.getGlyphLayout();
    const float lineHeight = label.getFont()->getLineHeight() * label.getFontScaleY();
    std::map<int, std::vector<Box>> lines;
    for (const auto& g : glyphs.glyphs()) {
        if (g.width <= 0 || g.height <= 0) continue;
        const int line = static_cast<int>(std::floor(-(g.y + g.height / 2) / lineHeight));
        lines[line].push_back(box(g.x, g.y, g.width, g.height));
    }
    std::vector<int> words;
    for (auto& [line, quads] : lines) {
        std::sort(quads.begin(), quads.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
        int count = 1;
        for (std::size_t i = 1; i < quads.size(); ++i)
            if (quads[i].left - quads[i - 1].right > lineHeight / 4) ++count;
        words.push_back(count);
    }
    return words;
}

} // namespace smoke::layout
