/*
 * Plays named visual effects with widgets drawn from one pool per effect. An effect is first
 * registered with a prototype; act then obtains a widget, places it, gives it its action and puts
 * it in a layer, and a closing step in the same action sequence returns it to its pool. Callers
 * may also obtain and free widgets themselves. Ids, names and positions in the name table are the
 * same numbers, which the conversions between them rely on.
 */
#include "series/views/SFX.h"

#include "framework/widgets/SuperWidget.h"
#include "platform/core/Log.h"
#include "series/views/ViewContext.h"

#include <algorithm>
#include <typeinfo>

namespace tessaria::views {

using zoltra::widgets::SuperWidget;

namespace {

const platform::Logger sfxLog{"SFX"};

// The position is the id: entry 4, HEXAGON_CANCEL, is the name of the id with value 4. A new
// effect must go into the same place here as in the ID enum, with ID_COUNT raised, or every name
// after it shifts to the wrong effect.
constexpr std::array<std::string_view, SFX::ID_COUNT> NAMES{
        "HEXAGON_BASE",
        "HEXAGON_INCHAIN_UNDER_PARTICLES",
        "HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH",
        "HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH_PLACED",
        "HEXAGON_CANCEL",
        "HEXAGON_FLY_TO_BOARD",
        "HEXAGON_FLY_TO_BOARD_TRAIL",
        "HEXAGON_COMBINED",
        "HEXAGON_COMBINED_2",
        "TARGET_SYMBOL_SMOKE",
        "TARGET_SYMBOL_SMOKE_2",
        "TRIGGER_ARROW_DOWN",
        "TRIGGER_ARROW_UP",
        "TRIGGER_ACTIVATED",
        "ARROW_UP_PILLAR",
        "ARROW_DOWN_PILLAR",
        "BOMB_EXPLOSION",
        "BOMB_EXPLOSION_REMNANT",
        "BLOCK_BREAK",
        "COVER_SMOKE_1",
        "COVER_SMOKE_2",
        "COVER_SMOKE_3",
        "CROSS_SMOKE",
        "COVER_OUT",
        "CIRCLE_HIGHLIGHT",
        "TRIGGER_GOLD",
        "TRIGGER_COINS_DROP",
        "TRIGGER_COINS_TRAIL",
        "TILE_EXPLOSION",
        "TRIGGER_STAR",
        "TRIGGER_KEY",
        "TRIGGER_DOOR",
        "TRIGGER_FLOWER",
        "MORPHOLOGY_ROTATION",
        "MORPHOLOGY_AXIS",
        "TRIGGER_SKULL",
        "LAVA_SPLASH",
        "FALLING_TILE",
        "FALLING_TILE_INVERTED",
        "FALLING_TILE_LANDED",
        "BROKEN_SCALE",
        "TINY_EXPLOSION",
        "ROCK_FALL",
        "SKULL_LANDING",
        "RIVAL_ATTACK",
        "COLLECTION_LOOP",
        "CLICK_REJECT",
        "BLADE_ACTIVATED",
        "BLADE_CLICKED",
        "BLADE",
        "PRESCIENCE_ACTIVATED",
        "POTION_FALL",
        "POTION_LAND",
        "POTION_ACTIVATED",
        "POTION_GOT",
        "DESTROY_SINGLE",
        "SLAYER",
        "BERSERK",
        "BERSERK_ANIM",
        "SCALE_STORM",
        "SILENCE_ACTIVATED",
        "SILENCE_DEACTIVATED",
        "ATTACK_INVISIBLE",
        "ATTACK_NON_PLAYABLE",
        "ATTACK_COMBINED_SCALE",
        "CARD_HOVER",
        "CARD_CLICKED",
        "CARD_COUNT_UPDATED",
        "PLAYCHAIN_CLICK",
        "ARROWSELECTOR_TRAIL",
        "ZAP",
        "ZAP_BEGIN_1",
        "ZAP_BEGIN_2",
        "ZAP_EXPLOSION",
        "DOOR_OUT",
        "FPU_FIREBALL",
        "FPU_CAT",
        "FPU_JAGOS_TRAIL",
        "FPU_JAGOS_UPDATE",
        "FPU_CAT_SLASH",
        "FPU_CAT_REFILL",
        "FPU_FLOATER_TARGET_SET",
        "LUCKY_GOLDEN_BIG_BAG",
        "LUCKY_GOLDEN_SET",
        "TRIGGER_LUCKY_GOLDEN",
        "PLAYCHAIN_DARK",
        "PLAYCHAIN_STONE",
        "BATTLE_DEBRIS_1",
        "BATTLE_DEBRIS_2",
        "BATTLE_DEBRIS_3",
        "BATTLE_DEBRIS_4",
        "BATTLE_DEBRIS_5",
        "BATTLE_DEBRIS_6",
        "BATTLE_DEBRIS_7",
        "BATTLE_DEBRIS_8",
        "BATTLE_DEBRIS_9",
        "BATTLE_DEBRIS_10",
        "BATTLE_DEBRIS_11",
        "BATTLE_DEBRIS_12",
        "BATTLE_DEBRIS_13",
        "BATTLE_DEBRIS_14",
        "BATTLE_DEBRIS_15"};

} // namespace

// ---- ids

const std::array<SFX::ID, SFX::ID_COUNT>& SFX::values() {
    // Built once, at the first call, by counting from 0 to ID_COUNT − 1, so the enum's values must
    // run without gaps.
    static const std::array<ID, ID_COUNT> all = [] {
        std::array<ID, ID_COUNT> ids{};
        for (int i = 0; i < ID_COUNT; ++i) ids[static_cast<std::size_t>(i)] = static_cast<ID>(i);
        return ids;
    }();
    return all;
}

// An id outside the table throws std::out_of_range.
std::string_view SFX::name(ID id) { return NAMES.at(static_cast<std::size_t>(id)); }

std::optional<SFX::ID> SFX::valueOf(std::string_view name) {
    // The match is exact, including case; an unknown name gives nullopt.
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<ID>(i);
    return std::nullopt;
}

// ---- registry

SFX::SFX(ViewContext& context) : context(context) { pool.reserve(ID_COUNT); }

SFX::~SFX() = default;

SuperWidgetPool* SFX::find(ID id) const {
    // A linear search in the order of registration. The pools are held by pointer, so one that was
    // found stays where it is when further effects are registered.
    for (const auto& [known, p] : pool)
        if (known == id) return p.get();
    return nullptr;
}

std::vector<SFX::ID> SFX::getRegistered() const {
    std::vector<ID> ids;
    ids.reserve(pool.size());
    for (const auto& entry : pool) ids.push_back(entry.first);
    return ids;
}

void SFX::registerEffect(ID id, SuperWidget& prototype) {
    // The first registration wins: a later prototype for the same id is ignored without a log
    // line.
    if (find(id) != nullptr) return;
    pool.emplace_back(id, std::make_unique<SuperWidgetPool>(prototype));
}

SuperWidget* SFX::obtain(ID id) {
    SuperWidgetPool* p = find(id);
    // Null means the effect is not registered. Nothing is logged here, so the caller has to check.
    // A widget taken this way must come back through free with the same id.
    return p != nullptr ? &p->obtain() : nullptr;
}

bool SFX::free(ID id, SuperWidget& widget) {
    SuperWidgetPool* p = find(id);
    if (p == nullptr) {
        sfxLog.error("the effect {} is not registered: its widget cannot go back", name(id));
        return false;
    }
    // The pool refuses a widget it does not count as out, for example one given back twice or
    // under another effect's id.
    if (!p->free(widget)) {
        sfxLog.error("a widget given back as the effect {} is not out of its pool", name(id));
        return false;
    }
    return true;
}

SuperWidget* SFX::act(ID id, const Place& place, const ActionFactory& action, platform::scene::Group& layer) {
    SuperWidget* widget = obtain(id);
    if (widget == nullptr) {
        sfxLog.error("the effect {} is not registered: nothing plays", name(id));
        return nullptr;
    }
    // Placing comes before the action is made, so the factory sees the actor where it will play
    // and can build moves relative to that.
    if (place) place(*widget);
    const platform::scene::Actions actions = context.actions();
    platform::scene::Actor& actor = widget->actor();
    // Stays empty when no factory is given or the factory returns nothing; the sequence then holds
    // only the return to the pool.
    platform::scene::ActionPtr own = action ? action(actions, actor) : platform::scene::ActionPtr();
    // Runs as the last step of the sequence and uses this registry, which must therefore outlive
    // every playing effect. An action that never ends, or clearing the actor's actions midway,
    // keeps the widget out of its pool.
    auto giveBack = actions.run([this, id, widget] { free(id, *widget); });
    if (own)
        actor.addAction(actions.sequence(std::move(own), std::move(giveBack)));
    else
        actor.addAction(actions.sequence(std::move(giveBack)));
    // The actor enters the layer last, already placed and with its actions set.
    layer.addActor(actor);
    // The pointer is good only until the sequence ends; after that the pool may hand the same
    // widget to another effect call, so it should not be kept.
    return widget;
}

} // namespace tessaria::views
