#pragma once
// A headless board screen for view tests: the widget world (a recording sprite batch over no
// GL), a board context, the action pools and the view context, and drawing assets where every
// texture is a detached page of its own, named after its role, so that a recorded quad tells
// which asset it drew.

#include "framework/widgets/WidgetFixture.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Action.h"
#include "platform/ui/Drawable.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/views/HexagonView.h"
#include "series/views/ViewContext.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace viewstest {

using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::views::HexagonView;
using tessaria::views::ViewContext;

// The colours the cell textures come in, in the order the board scene fills them.
inline const std::vector<ScaleKind> COLOURS{ScaleKind::RED,    ScaleKind::BLUE, ScaleKind::GREEN, ScaleKind::MAGENTA,
                                            ScaleKind::ORANGE, ScaleKind::PINK, ScaleKind::ANY};

struct ViewsWorld {
    widgettest::World widgets;
    platform::Random gameRandom{11};
    platform::Random displayRandom{12};
    tessaria::boards::BoardContext board{gameRandom};
    platform::scene::ActionPools actionPools;
    ViewContext context;
    std::deque<platform::gfx::Texture> pages;
    std::vector<std::unique_ptr<zoltra::widgets::SuperWidget>> widgetsKept;
    platform::gfx::TextureRegion dot;

    // Shader programs are detached unless a display draws them.
    explicit ViewsWorld(bool detachedShaders = true)
        : context(board, actionPools, displayRandom, ViewContext::Options{detachedShaders}) {}

    // A detached page of a cell texture's size, named `name`.
    platform::gfx::TextureRegion region(const std::string& name, int width = 132, int height = 114) {
        pages.push_back(platform::gfx::Texture::detached(width, height, name));
        return platform::gfx::TextureRegion(pages.back());
    }
    zoltra::widgets::SuperImage& image(const std::string& name, int width = 100, int height = 100) {
        auto image = std::make_unique<zoltra::widgets::SuperImage>(widgets.ctx());
        image->setDrawableRef(std::make_shared<platform::ui::TextureRegionDrawable>(region(name, width, height)));
        image->setSize(static_cast<float>(width), static_cast<float>(height));
        image->setName(name);
        auto& ref = *image;
        widgetsKept.push_back(std::move(image));
        return ref;
    }
    zoltra::widgets::SuperParticles& particles(const std::string& name) {
        auto widget = std::make_unique<zoltra::widgets::SuperParticles>(widgets.ctx());
        widget->setName(name);
        auto& ref = *widget;
        widgetsKept.push_back(std::move(widget));
        return ref;
    }
    // A particle widget with a one-emitter effect whose tint starts at `tint` (hex).
    zoltra::widgets::SuperParticles& burst(const std::string& name, const std::string& tint = "ffffff") {
        if (!dot.hasTexture()) dot = region("dot", 8, 8);
        const std::string text = "{ emitters: [ { name: glints, images: [dot], maxParticles: 4, duration: 0.1, burst: 2, "
                                 "life: 0.3, tint: \"" + tint + "\" } ] }";
        auto effect = platform::fx::ParticleEffect::load(
            text, name, [this](std::string_view) { return &dot; }, displayRandom);
        auto widget = std::make_unique<zoltra::widgets::SuperParticles>(widgets.ctx(), std::move(effect));
        widget->setName(name);
        auto& ref = *widget;
        widgetsKept.push_back(std::move(widget));
        return ref;
    }
    // The first emitter's first tint stop of a particle widget.
    static platform::gfx::Color tintOf(zoltra::widgets::SuperParticlesBase& particles) {
        const auto& colors = particles.getEffect().getEmitters().front().getTint().getColors();
        return platform::gfx::Color{colors[0], colors[1], colors[2], 1};
    }
    zoltra::widgets::SuperLabel& label(const std::string& name) {
        auto widget = std::make_unique<zoltra::widgets::SuperLabel>(widgets.ctx());
        widget->setName(name);
        auto& ref = *widget;
        widgetsKept.push_back(std::move(widget));
        return ref;
    }

    // Every cell asset, as the board scene would give them: the textures are named
    // "empty", "adjacent", "closed", "border", "taken-<colour>", "cross-<colour>",
    // "minion-<colour>", "restricted-<colour>"; the glyphs "token-<name>", "cover", "flower",
    // "stain-<n>".
    void fillCellSettings(int stains = 7) {
        HexagonView::Settings& s = context.hexagonSettings();
        s.empty = region("empty");
        s.adjacentHexagon = region("adjacent");
        s.nonPlayableHexagon = region("closed");
        s.whiteBorder = region("border");
        for (ScaleKind kind : COLOURS) {
            const std::string colour(kind.name());
            s.takenHexagon[kind] = region("taken-" + colour);
            s.crossHexagon[kind] = region("cross-" + colour);
            s.coloredMinionHexagon[kind] = region("minion-" + colour);
            s.restrictedHexagon[kind] = region("restricted-" + colour);
        }
        s.coverGlyph = tessaria::views::HexagonViewGlyph::create(&image("cover", 132, 114));
        s.flowerGlyph = tessaria::views::HexagonViewGlyph::create(&image("flower", 80, 80));
        for (Trigger token : GLYPH_TOKENS())
            s.trigger[token] = tessaria::views::HexagonViewGlyph::create(&image("token-" + std::string(token.name()), 90, 90));
        s.triggerUnder[Trigger::STAR] =
            std::make_unique<tessaria::views::HexagonViewGlyphParticles>(&particles("under-star"));
        s.triggerOver[Trigger::CHEST] =
            std::make_unique<tessaria::views::HexagonViewGlyphParticles>(&particles("over-chest"));
        for (int i = 1; i <= stains; ++i)
            s.stains.push_back(tessaria::views::HexagonViewGlyph::create(&image("stain-" + std::to_string(i), 132, 114)));
        s.movableParticles.takeCloneOf(particles("movable"));
        zoltra::widgets::SuperLabel& counter = label("counter");
        counter.setColor(platform::gfx::Color::WHITE);
        s.autoCounterLabel = &counter;
    }

    static const std::vector<Trigger>& GLYPH_TOKENS() {
        static const std::vector<Trigger> tokens{
            Trigger::BLOCK,          Trigger::BOMB,           Trigger::CHEST,          Trigger::ARROW_UP,
            Trigger::ARROW_DOWN,     Trigger::ROCK_NON_GOAL,  Trigger::ROCK_GOAL,      Trigger::STAR,
            Trigger::KEY,            Trigger::SKULL_GOAL,     Trigger::POTION,         Trigger::ARM_ARROW_WOOD,
            Trigger::ARM_ARROW_IRON, Trigger::ARM_ARROW_SILVER, Trigger::ARM_ARROW_GOLD, Trigger::ARM_ARROW_ETHER,
            Trigger::ZAP,            Trigger::GRAYBLOCK,      Trigger::LOCKED_DOOR,    Trigger::ARROW_BOSS_QYR6};
        return tokens;
    }

    // The names of the textures drawn since the last call, in order (the batch is flushed).
    std::vector<std::string> drawn() {
        auto& batch = widgets.batch;
        if (batch.isDrawing()) batch.flush();
        std::vector<std::string> names;
        for (const auto& quad : widgets.backend.quads()) names.push_back(quad.texture->name());
        widgets.backend.reset();
        return names;
    }
    // Draws an actor in a batch of its own, and tells the textures.
    std::vector<std::string> draw(platform::scene::Actor& actor, float parentAlpha = 1) {
        widgets.backend.reset();
        widgets.batch.begin();
        actor.draw(widgets.batch, parentAlpha);
        widgets.batch.end();
        return drawn();
    }
};

} // namespace viewstest
