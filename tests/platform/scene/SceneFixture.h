#pragma once
// A headless stage for scene-graph tests: a recording render backend under a sprite batch, a
// screen viewport of 800 x 600 (one unit per pixel, stage y up, screen y down), the run's action
// pools, and small actors that draw a region and record what happens to them.

#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureRegion.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Group.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Stage.h"

#include <memory>
#include <string>
#include <vector>

namespace scenetest {

using namespace platform::scene;
namespace gfx = platform::gfx;

inline constexpr float FRAME = 1.0f / 60.0f;

// Draws one region over its bounds with its scale, rotation and colour.
class Box : public Actor {
public:
    explicit Box(const gfx::TextureRegion* region = nullptr, float w = 10, float h = 10) : region_(region) {
        setSize(w, h);
    }
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override {
        if (region_ == nullptr) return;
        const gfx::Color c = getColor();
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        batch.draw(*region_, getX(), getY(), getOriginX(), getOriginY(), getWidth(), getHeight(), getScaleX(),
                   getScaleY(), getRotation());
    }

private:
    const gfx::TextureRegion* region_;
};

// Records the events it sees as "<actor name>:<phase>:<type>".
class Recorder : public InputListener {
public:
    explicit Recorder(std::vector<std::string>& log, bool handleTouchDown = false)
        : log_(log), handleTouchDown_(handleTouchDown) {}
    bool handle(Event& event) override {
        auto* input = dynamic_cast<InputEvent*>(&event);
        if (input != nullptr) {
            const Actor* a = event.getListenerActor();
            log_.push_back((a != nullptr ? a->getName() : std::string("?")) + (event.isCapture() ? ":capture:" : ":bubble:") +
                           typeName(input->getType()));
        }
        return InputListener::handle(event);
    }
    bool touchDown(InputEvent&, float, float, int, int) override { return handleTouchDown_; }

    static const char* typeName(InputEvent::Type type) {
        switch (type) {
        case InputEvent::Type::touchDown: return "touchDown";
        case InputEvent::Type::touchUp: return "touchUp";
        case InputEvent::Type::touchDragged: return "touchDragged";
        case InputEvent::Type::mouseMoved: return "mouseMoved";
        case InputEvent::Type::enter: return "enter";
        case InputEvent::Type::exit: return "exit";
        case InputEvent::Type::scrolled: return "scrolled";
        case InputEvent::Type::keyDown: return "keyDown";
        case InputEvent::Type::keyUp: return "keyUp";
        case InputEvent::Type::keyTyped: return "keyTyped";
        }
        return "?";
    }

private:
    std::vector<std::string>& log_;
    bool handleTouchDown_;
};

struct SceneFixture {
    static constexpr int SCREEN_WIDTH = 800;
    static constexpr int SCREEN_HEIGHT = 600;

    gfx::RecordingRenderBackend backend;
    gfx::SpriteBatch batch{backend, 1000};
    gfx::Texture page = gfx::Texture::detached(64, 64, "scene-test-page");
    gfx::TextureRegion region{page, 0, 0, 16, 16};
    ActionPools pools;
    Stage stage{makeViewport(), batch, pools};
    Actions a{pools};

    static std::unique_ptr<gfx::Viewport> makeViewport() {
        auto viewport = std::make_unique<gfx::ScreenViewport>();
        viewport->update(SCREEN_WIDTH, SCREEN_HEIGHT, true);
        return viewport;
    }

    // Screen pixel (y down) of a stage point (y up).
    static int sx(float stageX) { return static_cast<int>(stageX); }
    static int sy(float stageY) { return SCREEN_HEIGHT - static_cast<int>(stageY); }

    template <class T = Box> T& add(Group& parent, const std::string& name, float x, float y, float w = 10, float h = 10) {
        T& actor = parent.addActor(std::make_unique<T>(&region, w, h));
        actor.setName(name);
        actor.setPosition(x, y);
        return actor;
    }
    Group& addGroup(Group& parent, const std::string& name, float x, float y, float w = 0, float h = 0) {
        Group& g = parent.addActor(std::make_unique<Group>());
        g.setName(name);
        g.setBounds(x, y, w, h);
        return g;
    }

    void frames(int n, float delta = FRAME) {
        for (int i = 0; i < n; ++i) stage.act(delta);
    }
    // Clicks at a stage point: down and up on pointer 0 with the left button.
    bool click(float x, float y) {
        const bool down = stage.touchDown(sx(x), sy(y), 0, 0);
        stage.touchUp(sx(x), sy(y), 0, 0);
        return down;
    }
};

} // namespace scenetest
