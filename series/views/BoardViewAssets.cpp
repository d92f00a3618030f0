/*
 * Looks up stage widgets by name, checks that each has the type its setting needs, and stores them
 * in the hexagon and target settings held by the ViewContext. Both fill functions wrap the
 * caller's finder in a Lookup, which turns a missing or mistyped widget into an error, so the code
 * that fills the settings needs no checks of its own. Texture regions are taken out of their
 * images, while labels, images and animations are kept as pointers to the stage's own widgets. An
 * error part of the way leaves the settings before it already changed.
 */
#include "series/views/BoardViewAssets.h"

#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/core/Error.h"
#include "platform/ui/Drawable.h"
#include "series/views/TargetView.h"
#include "series/views/ViewContext.h"
#include "series/views/ViewNames.h"

#include <array>
#include <string>

namespace tessaria::views {

using boards::ScaleKind;
using boards::Trigger;
using zoltra::widgets::SuperWidget;

namespace {

// The colours in the order the settings are filled.
constexpr std::array<ScaleKind, 7> COLOURS{ScaleKind::RED,    ScaleKind::BLUE, ScaleKind::GREEN, ScaleKind::MAGENTA,
                                           ScaleKind::ORANGE, ScaleKind::PINK, ScaleKind::ANY};
// The tokens drawn from the settings' trigger map; pickGlyph finds no glyph for a token without an
// entry there. The cover and flower goals have glyph fields of their own and are not listed. STAR
// and CHEST must stay in the list, because pickGlyph starts their particle decorations only after
// it has found their entry in that map.
constexpr std::array<Trigger, 20> GLYPH_TOKENS{
    Trigger::BLOCK,          Trigger::BOMB,           Trigger::CHEST,          Trigger::ARROW_UP,
    Trigger::ARROW_DOWN,     Trigger::ROCK_NON_GOAL,  Trigger::ROCK_GOAL,      Trigger::STAR,
    Trigger::KEY,            Trigger::SKULL_GOAL,     Trigger::POTION,         Trigger::ARM_ARROW_WOOD,
    Trigger::ARM_ARROW_IRON, Trigger::ARM_ARROW_SILVER, Trigger::ARM_ARROW_GOLD, Trigger::ARM_ARROW_ETHER,
    Trigger::ZAP,            Trigger::GRAYBLOCK,      Trigger::LOCKED_DOOR,    Trigger::ARROW_BOSS_QYR6};

// Typed access to the widgets for the length of one fill call. Each accessor either returns a
// usable result or throws with the stage file and the widget name.
class Lookup {
public:
    Lookup(const WidgetFinder& find, std::string_view file) : find(find), file(file) {}

    SuperWidget& widget(const std::string& name) const {
        SuperWidget* w = find(name);
        if (w == nullptr) throw platform::Error(file, "the board screen needs a widget named " + name);
        return *w;
    }
    // The kind is text for the message and carries its own article, as in "must be a label".
    template <class T> T& as(const std::string& name, const char* kind) const {
        auto* typed = dynamic_cast<T*>(&widget(name));
        if (typed == nullptr) throw platform::Error(file, "the widget " + name + " must be " + kind);
        return *typed;
    }
    zoltra::widgets::SuperImage& image(const std::string& name) const {
        return as<zoltra::widgets::SuperImage>(name, "an image");
    }
    platform::gfx::TextureRegion region(const std::string& name) const {
        // An image that shows nothing ends in the same error as one with another kind of drawable,
        // since casting a null pointer gives null.
        const auto* drawable =
            dynamic_cast<const platform::ui::TextureRegionDrawable*>(image(name).getDrawableRef().get());
        if (drawable == nullptr) throw platform::Error(file, "the image " + name + " must show one texture region");
        return drawable->getRegion();
    }
    std::unique_ptr<HexagonViewGlyph> glyph(const std::string& name) const {
        // create gives back nothing for a widget kind it cannot draw, which is reported here
        // instead of leaving an empty glyph for the drawing code.
        auto made = HexagonViewGlyph::create(&widget(name));
        if (!made) throw platform::Error(file, "the widget " + name + " is no image, animation or particle effect");
        return made;
    }
    zoltra::widgets::SuperParticles& particles(const std::string& name) const {
        return as<zoltra::widgets::SuperParticles>(name, "a particle effect");
    }

private:
    // Held by reference, so a Lookup must not outlive the finder it was made with; the file name
    // is copied.
    const WidgetFinder& find;
    std::string file;
};

// Joins a name prefix and the name of a colour or token, or a number, into the full widget name.
std::string named(std::string_view prefix, std::string_view suffix) { return std::string(prefix).append(suffix); }

} // namespace

void fillHexagonSettings(ViewContext& context, const WidgetFinder& find, std::string_view stageFile) {
    const Lookup w(find, stageFile);
    HexagonView::Settings& s = context.hexagonSettings();
    s.empty = w.region(std::string(names::CELL_EMPTY));
    s.adjacentHexagon = w.region(std::string(names::CELL_ADJACENT));
    s.nonPlayableHexagon = w.region(std::string(names::CELL_CLOSED));
    s.whiteBorder = w.region(std::string(names::CELL_BORDER));
    s.coverGlyph = w.glyph(std::string(names::CELL_COVER));
    s.flowerGlyph = w.glyph(std::string(names::CELL_FLOWER));
    // The colour maps are emptied first, so that no region of an earlier fill stays behind.
    s.takenHexagon.clear();
    s.crossHexagon.clear();
    s.coloredMinionHexagon.clear();
    s.restrictedHexagon.clear();
    // Every colour, ANY included, needs its own widget in all four sets; the first one missing
    // ends the fill.
    for (ScaleKind kind : COLOURS) {
        s.takenHexagon[kind] = w.region(named(names::CELL_TAKEN, kind.name()));
        s.crossHexagon[kind] = w.region(named(names::CELL_CROSS, kind.name()));
        s.coloredMinionHexagon[kind] = w.region(named(names::CELL_MINION, kind.name()));
        s.restrictedHexagon[kind] = w.region(named(names::CELL_RESTRICTED, kind.name()));
    }
    for (Trigger token : GLYPH_TOKENS) s.trigger[token] = w.glyph(named(names::TOKEN, token.name()));
    // Only a prototype is stored here: a view that shows a star clones it on first use, so each
    // view runs its own effect. The chest's effect below works the same way, but is drawn over the
    // glyph.
    s.triggerUnder[Trigger::STAR] =
        std::make_unique<HexagonViewGlyphParticles>(&w.particles(std::string(names::TOKEN_UNDER_STAR)));
    s.triggerOver[Trigger::CHEST] =
        std::make_unique<HexagonViewGlyphParticles>(&w.particles(std::string(names::TOKEN_OVER_CHEST)));
    // The settings keep a clone of the stage's widget, and each view that switches the effect on
    // clones it once more.
    s.movableParticles.takeCloneOf(w.particles(std::string(names::MOVABLE_PARTICLES)));
    // Widget names count from 1 and the list from 0: pushed into an empty list, the widget with
    // suffix 1 becomes stain 0, the one the random setStain never picks.
    for (int i = 1; i <= names::STAIN_COUNT; ++i) s.stains.push_back(w.glyph(named(names::STAIN, std::to_string(i))));
    auto& counter = w.as<zoltra::widgets::SuperLabel>(std::string(names::AUTO_COUNTER_LABEL), "a label");
    // drawAutoCounter copies this label's colour to the font, so the colour set here is the one
    // the counters are drawn with.
    counter.setColor(platform::gfx::Color::WHITE);
    s.autoCounterLabel = &counter;
}

void fillTargetSettings(ViewContext& context, const WidgetFinder& find, std::string_view stageFile) {
    const Lookup w(find, stageFile);
    TargetViewSettings& s = context.targetSettings();
    // These bases stay the stage's own widgets; the settings hold plain pointers to them.
    s.baseForLabelDescription = &w.as<zoltra::widgets::SuperLabel>(std::string(names::GOAL_LABEL_DESCRIPTION), "a label");
    s.baseForLabelValue = &w.as<zoltra::widgets::SuperLabel>(std::string(names::GOAL_LABEL_VALUE), "a label");
    s.baseForCheckmarkAnimation =
        &w.as<zoltra::widgets::SuperAnimation>(std::string(names::GOAL_CHECKMARK), "a frame animation");
    s.baseForCheckmarkParticles = &w.particles(std::string(names::GOAL_CHECKMARK_PARTICLES));
    s.baseForGoalCapture.clear();
    s.baseForGoalCollect.clear();
    s.shaderFillForegroundTextureRegion.clear();
    for (ScaleKind kind : COLOURS) {
        // ANY gets no capture image, so the stage need not have one and the capture map has no
        // entry for it. The collect images and bar regions do include it.
        if (kind != ScaleKind::ANY) s.baseForGoalCapture[kind] = &w.image(named(names::GOAL_CAPTURE, kind.name()));
        s.baseForGoalCollect[kind] = &w.image(named(names::GOAL_COLLECT, kind.name()));
        s.shaderFillForegroundTextureRegion[kind] = w.region(named(names::GOAL_BAR, kind.name()));
    }
    s.baseForGoalCover = &w.image(std::string(names::GOAL_COVER));
    s.baseForGoalFlower = &w.image(std::string(names::GOAL_FLOWER));
    s.baseForGoalSkull = &w.image(std::string(names::GOAL_SKULL));
    s.baseForGoalRock = &w.image(std::string(names::GOAL_ROCK));
    s.baseForGoalShadow = &w.image(std::string(names::GOAL_SHADOW));
    s.baseForGoalColoredMinion = &w.image(std::string(names::GOAL_COLORED_MINION));
    s.baseForGoalEnemies = &w.image(std::string(names::GOAL_ENEMIES));
    s.shaderFillBackgroundTextureRegion = w.region(std::string(names::GOAL_BAR_BACKGROUND));
    s.shaderForegroundGoalCoverTextureRegion = w.region(std::string(names::GOAL_BAR_COVER));
    s.shaderForegroundGoalFlowerTextureRegion = w.region(std::string(names::GOAL_BAR_FLOWER));
    s.ignorePlayCompleted = false;
    // Comes last, so the pools are made from complete settings; a widget that fails its lookup
    // throws before any pool is made.
    TargetView::createPools(context);
}

} // namespace tessaria::views
