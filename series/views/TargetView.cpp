/*
 * Shows the goals of a level as a row of groups, each with a bar, a count, a symbol and a
 * checkmark. `attach` builds the groups from pooled widgets, `resetGroups` slides them in, and
 * notifications from the target reach `updateActorForGoal`, which schedules the new count, bar
 * width and checkmark. The maps keyed by goal address are the shared state: they hold plain
 * pointers and are emptied together by `free`. The pools must exist before `attach`, since a part
 * whose pool is absent is left out.
 */
#include "series/views/TargetView.h"

#include "framework/widgets/actors/FillHorizontalAction.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Interpolation.h"
#include "series/boards/Goal.h"
#include "series/views/ViewContext.h"
#include "series/views/ViewNames.h"

#include <algorithm>
#include <typeinfo>

namespace tessaria::views {

using boards::Goal;
using boards::ScaleKind;
using platform::gfx::Align;
using platform::scene::Interpolation;
using zoltra::actors::ShaderFill;
using zoltra::widgets::SuperAnimation;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;
using zoltra::widgets::SuperWidget;

namespace {

constexpr float BROWN_R = 0.55f, BROWN_G = 0.35f, BROWN_B = 0.17f;

// Null goes in and out, and a widget of another type gives null too, so callers just skip that
// part. Such a widget still stands in `freeTable` and goes back to its pool with the rest.
template <class T> T* as(SuperWidget* widget) { return widget != nullptr ? dynamic_cast<T*>(widget) : nullptr; }

} // namespace

// ---- pools

void TargetViewWidgetPool::restore(SuperWidget& widget) {
    // Replaces the base version and does less: visibility, scale, colour and name stay as the last
    // user left them. The code that builds a group therefore sets visibility, position and text
    // anew on what it obtains.
    platform::scene::Actor& actor = widget.actor();
    actor.clearActions();
    actor.remove();
    if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticlesBase*>(&actor)) particles->reset();
    if (auto* animation = dynamic_cast<zoltra::widgets::SuperAnimationBase*>(&actor)) animation->reset();
}

// Pools are keyed by the prototype's address, so settings that name the same prototype share one
// pool. An existing pool is kept, which lets this run again while widgets are still lent out.
void TargetView::createPool(ViewContext& context, const SuperWidget& base) {
    auto& pools = context.targetPools().pools;
    if (!pools.contains(&base)) pools.emplace(&base, std::make_unique<WidgetPool>(base));
}

// Run this before a view attaches: `obtain` only looks pools up and gives null for a prototype
// that has none. Null prototypes in the settings are passed over.
void TargetView::createPools(ViewContext& context) {
    const Settings& s = context.targetSettings();
    const SuperWidget* singles[] = {s.baseForLabelDescription, s.baseForLabelValue, s.baseForCheckmarkAnimation,
                                    s.baseForCheckmarkParticles, s.baseForGoalCover, s.baseForGoalFlower,
                                    s.baseForGoalSkull, s.baseForGoalRock, s.baseForGoalShadow,
                                    s.baseForGoalColoredMinion, s.baseForGoalEnemies};
    for (const SuperWidget* base : singles)
        if (base != nullptr) createPool(context, *base);
    for (const auto* map : {&s.baseForGoalCapture, &s.baseForGoalCollect})
        for (const auto& [kind, image] : *map)
            if (image != nullptr) createPool(context, *image);
}

// ---- life

TargetView::TargetView(ViewContext& context)
    : context(context), shader(context.makeShader(ShaderFill::VERT, ShaderFill::FRAG, "goal panel bar")) {}

// The target is told to forget this view only if it still points here, as another view may have
// taken it over. The target and the context's pools are both used here, so they must still exist.
TargetView::~TargetView() {
    if (target != nullptr && target->getView() == this) target->setView(nullptr);
    free();
}

SuperWidget* TargetView::obtain(const SuperWidget* base) {
    WidgetPool* pool = context.targetPools().find(base);
    if (pool == nullptr) return nullptr;
    SuperWidget& widget = pool->obtain();
    // The lending pool is remembered per widget, so a widget can go back without its prototype
    // being known.
    freeTable[&widget] = pool;
    return &widget;
}

void TargetView::giveBack(SuperWidget& widget) {
    const auto it = freeTable.find(&widget);
    // A widget that is not on loan is ignored, so giving one back a second time does nothing.
    if (it == freeTable.end()) return;
    WidgetPool* pool = it->second;
    freeTable.erase(it);
    pool->free(widget);
}

// The order matters. Pooled widgets leave their groups first, while those groups still exist; then
// the maps are emptied, and `clear` drops the groups with the bars the maps pointed at. Since
// returning a widget also clears its actions, no scheduled step of a label or checkmark outlives
// the goal it refers to.
void TargetView::free() {
    for (auto& [widget, pool] : freeTable) pool->free(*widget);
    freeTable.clear();
    goalGroup.clear();
    goalLabel.clear();
    goalSymbol.clear();
    goalCheckmark.clear();
    goalBackground.clear();
    firstBackground = nullptr;
    goalForeground.clear();
    clear();
}

void TargetView::dispose() {
    deactivate();
    free();
}

// Can be called again, with the same target or another: the old target lets go of this view and
// the old groups are freed before new ones are built. The goals must outlive the groups, because
// their addresses are the map keys and scheduled actions read them.
void TargetView::attach(boards::Target& t) {
    if (target != nullptr && target != &t && target->getView() == this) target->setView(nullptr);
    target = &t;
    t.setView(this);
    nextActorX = startX;
    nextActorY = startY;
    free();
    for (const auto& goal : t.getGoals()) {
        platform::scene::Group* group = createActorForGoal(*goal);
        // A goal without a group takes no place in the row: the next one that has a group gets the
        // position it would have had.
        if (group == nullptr) continue;
        group->setPosition(nextActorX, nextActorY);
        nextActorX += nextActorXOffset;
        goalGroup[goal.get()] = group;
    }
    // Stores the x positions of the fresh layout, before `resetGroups` moves the groups aside for
    // the entry.
    updateTargetCoordinates();
    active = true;
}

// ---- building the groups

ShaderFill& TargetView::createShaderFill(platform::scene::Group& group, const platform::gfx::TextureRegion& region) {
    // Background and foreground go to the same spot, so the foreground covers as much of the bar
    // as its width allows.
    ShaderFill& fill = group.addActor(std::make_unique<ShaderFill>(shader, region, 1));
    fill.setPosition(BAR_X, -27);
    return fill;
}

// Chooses the symbol and the bar texture by kind of goal. A scale kind that is not in a map gives
// a null prototype or an empty region, and `createActorForGoalGeneral` then leaves out just that
// part.
platform::scene::Group* TargetView::createActorForGoal(const Goal& goal) {
    const Settings& s = context.targetSettings();
    const auto image = [](const std::map<ScaleKind, SuperImage*>& map, ScaleKind kind) -> const SuperImage* {
        const auto it = map.find(kind);
        return it == map.end() ? nullptr : it->second;
    };
    const auto region = [](const std::map<ScaleKind, platform::gfx::TextureRegion>& map, ScaleKind kind) {
        const auto it = map.find(kind);
        return it == map.end() ? platform::gfx::TextureRegion() : it->second;
    };
    switch (goal.getKind()) {
    case Goal::Kind::COLLECT:
        return createActorForGoalGeneral(goal, image(s.baseForGoalCollect, goal.getScaleKind()),
                                         region(s.shaderFillForegroundTextureRegion, goal.getScaleKind()));
    case Goal::Kind::CAPTURE:
        return createActorForGoalGeneral(goal, image(s.baseForGoalCapture, goal.getScaleKind()),
                                         region(s.shaderFillForegroundTextureRegion, goal.getScaleKind()));
    case Goal::Kind::COVER:
        return createActorForGoalGeneral(goal, s.baseForGoalCover, s.shaderForegroundGoalCoverTextureRegion);
    case Goal::Kind::ROCK:
        return createActorForGoalGeneral(goal, s.baseForGoalRock, s.shaderForegroundGoalCoverTextureRegion);
    case Goal::Kind::SKULL:
        return createActorForGoalGeneral(goal, s.baseForGoalSkull, s.shaderForegroundGoalCoverTextureRegion);
    case Goal::Kind::SHADOW:
        return createActorForGoalGeneral(goal, s.baseForGoalShadow, s.shaderForegroundGoalCoverTextureRegion);
    case Goal::Kind::ENEMIES:
        return createActorForGoalGeneral(goal, s.baseForGoalEnemies, s.shaderForegroundGoalCoverTextureRegion);
    case Goal::Kind::COLORED_MINION:
        return createActorForGoalGeneral(goal, s.baseForGoalColoredMinion, s.shaderForegroundGoalCoverTextureRegion);
    case Goal::Kind::FLOWER:
        return createActorForGoalGeneral(goal, s.baseForGoalFlower, s.shaderForegroundGoalFlowerTextureRegion);
    case Goal::Kind::BOSS:
        return createActorForBoss(goal);
    // These two kinds get no group, so they show nothing in the row and later lookups must cope
    // with a null group.
    case Goal::Kind::CLEAR_BOARD:
    case Goal::Kind::COVER_BOARD:
        return nullptr;
    }
    return nullptr;
}

// Each part is optional and is entered in its map only when it was made, so an absent part reads
// as null later. The order of adding is the stacking order: bar, fill, count, checkmark, symbol.
platform::scene::Group* TargetView::createActorForGoalGeneral(const Goal& goal, const SuperImage* symbolBase,
                                                              const platform::gfx::TextureRegion& fill) {
    const Settings& s = context.targetSettings();
    platform::scene::Group& group = addActor(std::make_unique<platform::scene::Group>());
    if (s.shaderFillBackgroundTextureRegion.hasTexture()) {
        goalBackground[&goal] = &createShaderFill(group, s.shaderFillBackgroundTextureRegion);
        if (firstBackground == nullptr) firstBackground = goalBackground[&goal];
    }
    if (fill.hasTexture()) {
        ShaderFill& foreground = createShaderFill(group, fill);
        // The fill starts empty; it gets a width only when `updateActorForGoal` runs.
        foreground.setWidth(0);
        goalForeground[&goal] = &foreground;
    }
    if (auto* label = as<SuperLabel>(obtain(s.baseForLabelValue))) {
        group.addActor(*label);
        label->setPosition(-50, -24);
        label->setText(goal.getFormatedProgress());
        label->setAlignment(Align::right);
        label->setVisible(true);
        goalLabel[&goal] = label;
    }
    if (auto* checkmark = as<SuperAnimation>(obtain(s.baseForCheckmarkAnimation))) {
        group.addActor(*checkmark);
        checkmark->setPosition(110, -9);
        checkmark->setFrameDuration(checkMarkAnimationFPS);
        checkmark->setPlayMode(platform::fx::PlayMode::NORMAL);
        // Hidden until the goal is reached. Visibility also tells `updateActorForGoal` whether the
        // checkmark has already been shown.
        checkmark->setVisible(false);
        goalCheckmark[&goal] = checkmark;
    }
    if (auto* symbol = as<SuperImage>(obtain(symbolBase))) {
        group.addActor(*symbol);
        symbol->setPosition(-126, -35);
        symbol->setVisible(true);
        goalSymbol[&goal] = symbol;
    }
    return &group;
}

// A boss goal is a lone label: no bar, checkmark or symbol is entered in the maps, so the code
// that updates and animates goals has to accept null for them.
platform::scene::Group* TargetView::createActorForBoss(const Goal& goal) {
    platform::scene::Group& group = addActor(std::make_unique<platform::scene::Group>());
    if (auto* label = as<SuperLabel>(obtain(context.targetSettings().baseForLabelValue))) {
        group.addActor(*label);
        label->setText(context.message(names::MESSAGE_BOSS_GOAL));
        label->setAlignment(Align::center);
        label->setVisible(true);
        goalLabel[&goal] = label;
    }
    return &group;
}

// ---- notifications

void TargetView::update(boards::Target::Operation operation, const boards::Hexagon*) {
    switch (operation) {
    case boards::Target::Operation::HEXAGON_CONQUERED:
    case boards::Target::Operation::COPY:
        updateActors();
        break;
    case boards::Target::Operation::PLAY:
        // Only plays can be muted by the settings; a conquered cell or a copy refreshes the panel
        // either way.
        if (!context.targetSettings().ignorePlayCompleted) updateActors();
        break;
    }
}

void TargetView::updateActors() {
    if (!active || target == nullptr) return;
    const auto& goals = target->getGoals();
    // Goes from last to first: each newly reached goal brings its group to the front, so when
    // several are reached at once the earliest goal ends up on top.
    for (auto it = goals.rbegin(); it != goals.rend(); ++it) updateActorForGoal(**it, updateDelay);
}

// The width is passed in, not read from the bar, because during the entry the bar is still narrow
// and the caller wants the final place. With a width of 410 the label's x is the bar's x plus 129:
// -48 + (410 - 56) / 2. Without a bar only the alignment changes.
void TargetView::centerLabelOnBackground(SuperLabel& label, const ShaderFill* background, float backgroundWidth) {
    label.setAlignment(Align::center);
    if (background != nullptr) label.setX(background->getX() - 48 + (backgroundWidth - 56) / 2);
}

// Schedules the visible effects of a goal's progress instead of applying them at once. A new call
// clears the pending label and fill actions first, so in a burst of notifications the last one
// wins. A goal without a label is skipped altogether, bar and checkmark included.
void TargetView::updateActorForGoal(const Goal& goal, float delay) {
    SuperLabel* label = getLabel(&goal);
    if (label == nullptr) return;
    const platform::scene::Actions a = context.actions();
    const float progress = goal.getProgress();
    ShaderFill* background = getBackground(&goal);
    // A notification that comes while the entry still fades the label in would leave it half
    // transparent: it ends the fade first.
    if (label->hasActions()) {
        label->setVisible(true);
        label->setAlpha(1);
    }
    label->clearActions();
    // A boss goal has no bar: its label keeps its place.
    label->addAction(a.sequence(a.delay(delay), a.run([this, label, goalPtr = &goal] {
        // The text is read when the action runs, so it shows the count of that moment; the bar
        // below uses the progress taken at the call.
        label->setText(goalPtr->getFormatedProgress());
        ShaderFill* back = getBackground(goalPtr);
        centerLabelOnBackground(*label, back, back != nullptr ? back->getWidth() : 0);
    })));
    if (goal.getKind() == Goal::Kind::BOSS) return;
    if (ShaderFill* foreground = getForeground(&goal); foreground != nullptr && background != nullptr) {
        // Drops a fill still waiting or running, or two width actions would pull at the same bar.
        // At progress 0.5 and a bar 410 wide the fill goes to 205.
        foreground->clearActions();
        // The bar's width is read when the fill starts: the entry may still be widening it.
        foreground->addAction(a.sequence(a.delay(delay + 0.15f), a.run([this, foreground, background, progress] {
            const platform::scene::Actions actions = context.actions();
            foreground->addAction(zoltra::actors::WidthAction::widthTo(actions, progress * background->getWidth(), 0.2f));
        })));
    }
    SuperAnimation* checkmark = getCheckmark(&goal);
    if (checkmark == nullptr) return;
    if (!goal.reached()) {
        checkmark->setVisible(false);
        return;
    }
    // Shown, or on its way (a burst of notifications within the delay): one checkmark only.
    if (checkmark->isVisible() || checkmark->hasActions()) return;
    // The checkmark is placed by the end of the bar, so a goal without a background gets none.
    if (background != nullptr) showCheckmark(goal, *checkmark, *background, delay);
}

// Plays the checkmark once for a goal just reached. Counted from the call, it appears at delay +
// 0.15 s, the burst starts at + 0.65, the slide to its place ends at + 0.75, the sound follows at
// + 1.05 and the particles go back to their pool at + 4.55. The caller makes sure no earlier run
// is still going.
void TargetView::showCheckmark(const Goal& goal, SuperAnimation& checkmark, const ShaderFill& background,
                               float delay) {
    const platform::scene::Actions a = context.actions();
    auto* particles = as<SuperParticles>(obtain(context.targetSettings().baseForCheckmarkParticles));
    toFront();
    if (particles != nullptr) {
        // The particles are added to the panel itself, not to the goal's group, which is why the
        // burst adds the group's position to the checkmark's.
        addActor(*particles);
        particles->setVisible(false);
    }
    platform::scene::Group* group = getBaseActor(&goal);
    checkmark.setPosition(background.getX() + background.getWidth() - 25, background.getY() - 16);
    checkmark.reset();
    // The animation holds its last frame, so the finished checkmark stays on show afterwards.
    checkmark.setStayInLastFrame(true);
    if (group != nullptr) group->toFront();
    checkmark.toFront();
    checkmark.clearActions();
    checkmark.setVisible(false);
    auto burst = a.run([group, particles, check = &checkmark] {
        if (particles == nullptr || group == nullptr) return;
        // This runs before the slide of 100 to the right, so an x offset of 130 puts the burst 30
        // beyond the checkmark's resting place.
        particles->setPosition(group->getX() + check->getX() + 130, group->getY() + check->getY() + 30);
        particles->toFront();
        particles->reset();
        particles->start();
        particles->setVisible(true);
    });
    auto sound = a.run([this] { context.playSound(names::SOUND_GOAL_REACHED); });
    auto home = a.run([this, particles] {
        // If `free` cuts the sequence short, this step never runs, but the particles are still in
        // `freeTable` and are returned from there.
        if (particles != nullptr) giveBack(*particles);
    });
    // Placed again when it shows: the entry may still be widening the bar it ends.
    auto place = a.run([check = &checkmark, back = &background] {
        // Starts 100 left of the resting place, and the later slide makes up for it. On a bar 410
        // wide the checkmark appears 285 from the bar's x and comes to rest at 385.
        check->setPosition(back->getX() + back->getWidth() - 25 - 100, back->getY() - 16);
    });
    checkmark.addAction(a.sequence(a.hide(), a.moveBy(-100, 0), a.delay(delay + 0.15f), std::move(place), a.show(),
                                   a.delay(0.5f),
                                   std::move(burst), a.moveBy(100, 0, 0.1f), a.delay(0.3f), std::move(sound),
                                   a.delay(3.5f), std::move(home)));
}

// ---- entry animation and highlights

float TargetView::groupSpacing(int goals) {
    // The result is both the width of a bar and, with 90 added for the gap, the step between
    // groups. Three goals give 410 and so a step of 500; two would give 660 and are held at 500;
    // five give 210. The guard keeps a count of zero from dividing.
    return goals > 0 ? std::min(1500.0f / static_cast<float>(goals) - 90, 500.0f) : 500.0f;
}

// Gives the x where the last checkmark ends once the entry is over. The spacing comes from the
// number of goals, the number of steps from the groups, just as `resetGroups` lays them out. Three
// of each give a last group at startX + 1000, and the bar's offset, its width of 410 and the
// checkmark's reach are added to that.
float TargetView::layoutRight(int groups, int goals) {
    if (groups <= 0) return 0;
    const float spacing = groupSpacing(goals);
    return startX + static_cast<float>(groups - 1) * (spacing + 90) + BAR_X + spacing + CHECK_REACH;
}

float TargetView::layoutRight() const {
    if (target == nullptr) return 0;
    int groups = 0;
    // Goals without a group widen no part of the row but still count in the spacing.
    for (const auto& goal : target->getGoals()) groups += getBaseActor(goal.get()) != nullptr;
    return layoutRight(groups, static_cast<int>(target->getGoals().size()));
}

// Parks the groups at the right and slides them in together, while bars widen and labels appear on
// their own timings. Call it when the first group rests in its place, because its current x is the
// anchor from which the others are laid out.
void TargetView::resetGroups(std::function<void()> onDone) {
    const int n = target != nullptr ? static_cast<int>(target->getGoals().size()) : 0;
    const float spacing = groupSpacing(n);
    deactivate();
    const platform::scene::Actions a = context.actions();
    int i = 0;
    float destination = 0;
    // Kept in a shared pointer because the action and the last line of this method both refer to
    // the one callback.
    auto done = std::make_shared<std::function<void()>>(std::move(onDone));
    if (target != nullptr) {
        for (const auto& goalPtr : target->getGoals()) {
            const Goal* goal = goalPtr.get();
            platform::scene::Group* group = getBaseActor(goal);
            if (group == nullptr) continue;
            // The first group returns to where it was, and each later one goes one step further:
            // with three goals, 0, 500 and 1000 from the first.
            destination = i == 0 ? group->getX() : destination + spacing + 90;
            const float y = group->getY();
            group->setX(2500);
            group->clearActions();
            group->addAction(a.sequence(a.delay(1.0f), a.moveTo(destination, y, 0.5f, Interpolation::circleOut)));
            // The groups move at the same time, so one of them can speak for all: its slide ends
            // at 1.5 s, and 0.1 s later the panel is activated and the callback runs. The bars may
            // still be widening by then.
            if (i == 0)
                group->addAction(a.sequence(a.delay(1.6f), a.run([this, done] {
                    activate();
                    if (*done) (*done)();
                })));
            ShaderFill* background = getBackground(goal);
            if (background != nullptr) {
                // The fade takes 1 s and the pause 0.5 s, so subtracting 1.5 makes the widening
                // end at exactly ENTRY_WIDENED, the moment the label waits for. ENTRY_WIDENED must
                // therefore stay above 1.5.
                background->setWidth(50);
                background->addAction(a.sequence(a.alpha(0), a.alpha(1, 1.0f), a.delay(0.5f),
                                                 zoltra::actors::WidthAction::widthTo(a, spacing, ENTRY_WIDENED - 1.5f)));
            }
            if (SuperLabel* label = getLabel(goal)) {
                label->clearActions();
                // Uses the final width, since the bar is only 50 wide at this point.
                centerLabelOnBackground(*label, background, spacing);
                // The count is centred on the bar's full width: it shows once the bar has widened.
                label->addAction(a.sequence(a.hide(), a.delay(ENTRY_WIDENED), a.alpha(0), a.show(), a.alpha(1, 0.2f)));
                if (goal->getKind() == Goal::Kind::BOSS) {
                    // A boss label has no bar to be centred on, so it gets a fixed place. Its
                    // second action runs beside the first and carries it from 148 to -148 between
                    // 2.5 s and 3.3 s.
                    label->setPosition(148, -29);
                    label->addAction(a.sequence(a.delay(2.5f), a.show(),
                                                a.moveBy(-296, 0, 0.8f, Interpolation::pow2Out)));
                }
            }
            ++i;
        }
    }
    // With no group there is no action to carry the callback, so it is called here, before the
    // method returns.
    if (i == 0 && *done) (*done)();
}

// Makes a goal's symbol swell to 1.9 and shrink back, with two smokes at its centre. A symbol that
// still has actions is left alone, so quick repeats neither pile up nor add smoke.
void TargetView::jumpHighlight(const Goal* goal, float delay, SFX& sfx, platform::scene::Group&) {
    SuperImage* symbol = getBaseScale(goal);
    platform::scene::Group* group = getBaseActor(goal);
    if (symbol == nullptr || group == nullptr || symbol->hasActions()) return;
    const platform::scene::Actions a = context.actions();
    // Scaling works around the origin, so without this the symbol would grow from a corner.
    symbol->setOrigin(Align::center);
    symbol->addAction(a.sequence(a.delay(delay), a.scaleTo(1.9f, 1.9f, 0.35f), a.scaleTo(1, 1, 0.1f)));
    const platform::gfx::Color color = getGoalColor(*goal);
    // The exact comparison works because `getGoalColor` returns the white constant for goals that
    // have no tint.
    const bool white = color.r == 1 && color.g == 1 && color.b == 1;
    for (const SFX::ID id : {SFX::ID::TARGET_SYMBOL_SMOKE, SFX::ID::TARGET_SYMBOL_SMOKE_2}) {
        SuperWidgetPool* pool = sfx.getPool(id);
        sfx.act(
            id,
            [&](SuperWidget& widget) {
                platform::scene::Actor& smoke = widget.actor();
                // These are coordinates inside the goal's group, which is handed to the effect
                // below, so the smoke follows the group.
                smoke.setPosition(symbol->getX() + symbol->getWidth() / 2, symbol->getY() + symbol->getHeight() / 2);
                smoke.setTouchable(platform::scene::Touchable::disabled);
                if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticlesBase*>(&smoke)) {
                    // Tinting white changes nothing: a pooled smoke would keep the last goal's
                    // colour, so it takes the prototype's colours back.
                    const auto* prototype =
                        pool != nullptr
                            ? dynamic_cast<const zoltra::widgets::SuperParticlesBase*>(&pool->getBaseActor().actor())
                            : nullptr;
                    // The copy has to come before the tint and the restart, or it would overwrite
                    // the former.
                    if (white && prototype != nullptr) particles->copy(*prototype);
                    particles->setColor(color);
                    particles->reset();
                    particles->start();
                }
            },
            [](const platform::scene::Actions& actions, platform::scene::Actor& smoke) -> platform::scene::ActionPtr {
                (void)smoke;
                return actions.sequence(actions.show(), actions.delay(5));
            },
            *group);
        if (auto* last = group->getChild(group->getChildCount() - 1)) last->toFront();
    }
}

// Collect and capture goals take the colour of their scale and four others share one brown. White
// for the rest means no tint, which `jumpHighlight` checks for.
platform::gfx::Color TargetView::getGoalColor(const Goal& goal) const {
    switch (goal.getKind()) {
    case Goal::Kind::COLLECT:
    case Goal::Kind::CAPTURE: {
        const boards::Color c = goal.getScaleKind().getColor();
        return platform::gfx::Color{c.r, c.g, c.b, c.a};
    }
    case Goal::Kind::COVER:
    case Goal::Kind::ROCK:
    case Goal::Kind::SKULL:
    case Goal::Kind::SHADOW:
        return platform::gfx::Color{BROWN_R, BROWN_G, BROWN_B, 1};
    default:
        return platform::gfx::Color::WHITE;
    }
}

// ---- queries

bool TargetView::isDoingAnimation() const {
    // The first goal laid out, not the one a map of addresses happens to put first.
    return firstBackground != nullptr && firstBackground->hasActions();
}

// A snapshot: moving a group later does not change the stored x until this runs again.
// `coordinates` is overwritten on each pass and ends with the last group's position.
void TargetView::updateTargetCoordinates() {
    targetCoordinates.clear();
    if (target == nullptr) return;
    for (const auto& goal : target->getGoals()) {
        platform::scene::Group* group = getBaseActor(goal.get());
        if (group == nullptr) continue;
        coordinates = {group->getX(), group->getY()};
        targetCoordinates[goal.get()] = group->getX();
    }
}

float TargetView::getGoalCoordinate(const Goal* goal) const {
    const auto it = targetCoordinates.find(goal);
    // -1 stands for a goal that had no group when the positions were stored.
    return it == targetCoordinates.end() ? -1 : it->second;
}

// Reads the group's position as it is now, so during the entry it follows the slide, unlike
// `getGoalCoordinate`. A goal without a group gives an empty result.
std::optional<std::pair<float, float>> TargetView::getTargetCoordinates(const Goal* goal) const {
    platform::scene::Group* group = getBaseActor(goal);
    if (group == nullptr) return std::nullopt;
    return std::make_pair(group->getX(), group->getY());
}

platform::scene::Group* TargetView::getBaseActor(const Goal* goal) const { return find(goalGroup, goal); }
SuperImage* TargetView::getBaseScale(const Goal* goal) const { return find(goalSymbol, goal); }

} // namespace tessaria::views
