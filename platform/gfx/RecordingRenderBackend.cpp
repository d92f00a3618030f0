/*
 * Copies the vertices of each draw into one growing array per vertex type and keeps a Draw entry
 * that refers to its slice by start and count. Indices are stored instead of pointers because the
 * arrays may move as they grow. Tests read the entries back directly or as quads, and reset starts
 * over.
 */
#include "platform/gfx/RecordingRenderBackend.h"

#include <algorithm>

namespace platform::gfx {

void RecordingRenderBackend::setViewport(int x, int y, int width, int height) {
    viewports_.push_back({x, y, width, height});
}

void RecordingRenderBackend::clear(const Color& color) { clears_.push_back(color); }

void RecordingRenderBackend::drawSprites(const SpriteDraw& draw) {
    // The empty test comes first, so a draw without vertices is not reported to a probe either.
    if (draw.vertices.empty() || probed(draw)) return;
    Draw d;
    d.kind = Draw::Kind::Sprites;
    d.texture = draw.texture;
    d.shader = draw.shader;
    d.blend = draw.blend;
    d.projection = draw.projection;
    // Taken before the append, so it is the index of this draw's first vertex: after a draw of 8
    // vertices the next one starts at 8.
    d.firstVertex = spriteVertices_.size();
    d.vertexCount = draw.vertices.size();
    // The span only views the caller's vertices, so they are copied to outlive the call.
    spriteVertices_.insert(spriteVertices_.end(), draw.vertices.begin(), draw.vertices.end());
    draws_.push_back(d);
    countDrawCall();
}

void RecordingRenderBackend::drawShapes(const ShapeDraw& draw) {
    // Shapes have no texture to name, so under a probe they are simply dropped.
    if (draw.vertices.empty() || isProbing()) return;
    Draw d;
    d.kind = Draw::Kind::Shapes;
    d.primitive = draw.primitive;
    d.blend = draw.blend;
    d.projection = draw.projection;
    d.firstVertex = shapeVertices_.size();
    d.vertexCount = draw.vertices.size();
    shapeVertices_.insert(shapeVertices_.end(), draw.vertices.begin(), draw.vertices.end());
    draws_.push_back(d);
    countDrawCall();
}

void RecordingRenderBackend::reset() {
    draws_.clear();
    spriteVertices_.clear();
    shapeVertices_.clear();
    viewports_.clear();
    clears_.clear();
}

// Takes the extremes of all four corners, so a rotated or mirrored quad also gets a rectangle of
// non-negative size.
Rectangle RecordingRenderBackend::Quad::bounds() const {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<RecordingRenderBackend::Quad> RecordingRenderBackend::quads() const {
    std::vector<Quad> out;
    for (const Draw& d : draws_) {
        if (d.kind != Draw::Kind::Sprites) continue;
        // Steps through whole quads only; 10 vertices would give 2 and leave the last 2 out. Each
        // quad points into spriteVertices_, so the result must be used before the next sprite draw
        // or reset.
        for (std::size_t v = d.firstVertex; v + 4 <= d.firstVertex + d.vertexCount; v += 4)
            out.push_back({d.texture, &spriteVertices_[v]});
    }
    return out;
}

} // namespace platform::gfx
