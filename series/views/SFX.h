#pragma once
// The registry of a level's one-shot visual effects: particle bursts, glowing images and short
// frame animations shown over the board. Each effect id is bound once to a prototype widget of
// the board screen's stages; a caller asks for an effect by id, places it, gives it an action,
// and the registry takes the widget back into its pool when that action has ended. Every copy
// is a clone of the prototype kept in a pool (`SuperWidgetPool`), so effects cost no allocation
// once their pools are warm.
//
// Holds: SFX (the registry), SFX::ID (the 102 effect ids); the clones of each prototype are kept
// in a SuperWidgetPool.
//
//   sfx.act(SFX::ID::CIRCLE_HIGHLIGHT, [&](SuperWidget& w) { w.actor().setPosition(x, y); },
//           SFXActions::hold, layer);

#include "platform/scene/Actions.h"
#include "series/views/SuperWidgetPool.h"
#include "platform/scene/Group.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace zoltra::widgets {
class SuperWidget;
}

namespace tessaria::views {

class ViewContext;

class SFX {
public:
    enum class ID {
        HEXAGON_BASE,
        HEXAGON_INCHAIN_UNDER_PARTICLES,
        HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH,
        HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH_PLACED,
        HEXAGON_CANCEL,
        HEXAGON_FLY_TO_BOARD,
        HEXAGON_FLY_TO_BOARD_TRAIL,
        HEXAGON_COMBINED,
        HEXAGON_COMBINED_2,
        TARGET_SYMBOL_SMOKE,
        TARGET_SYMBOL_SMOKE_2,
        TRIGGER_ARROW_DOWN,
        TRIGGER_ARROW_UP,
        TRIGGER_ACTIVATED,
        ARROW_UP_PILLAR,
        ARROW_DOWN_PILLAR,
        BOMB_EXPLOSION,
        BOMB_EXPLOSION_REMNANT,
        BLOCK_BREAK,
        COVER_SMOKE_1,
        COVER_SMOKE_2,
        COVER_SMOKE_3,
        CROSS_SMOKE,
        COVER_OUT,
        CIRCLE_HIGHLIGHT,
        TRIGGER_GOLD,
        TRIGGER_COINS_DROP,
        TRIGGER_COINS_TRAIL,
        TILE_EXPLOSION,
        TRIGGER_STAR,
        TRIGGER_KEY,
        TRIGGER_DOOR,
        TRIGGER_FLOWER,
        MORPHOLOGY_ROTATION,
        MORPHOLOGY_AXIS,
        TRIGGER_SKULL,
        LAVA_SPLASH,
        FALLING_TILE,
        FALLING_TILE_INVERTED,
        FALLING_TILE_LANDED,
        BROKEN_SCALE,
        TINY_EXPLOSION,
        ROCK_FALL,
        SKULL_LANDING,
        RIVAL_ATTACK,
        COLLECTION_LOOP,
        CLICK_REJECT,
        BLADE_ACTIVATED,
        BLADE_CLICKED,
        BLADE,
        PRESCIENCE_ACTIVATED,
        POTION_FALL,
        POTION_LAND,
        POTION_ACTIVATED,
        POTION_GOT,
        DESTROY_SINGLE,
        SLAYER,
        BERSERK,
        BERSERK_ANIM,
        SCALE_STORM,
        SILENCE_ACTIVATED,
        SILENCE_DEACTIVATED,
        ATTACK_INVISIBLE,
        ATTACK_NON_PLAYABLE,
        ATTACK_COMBINED_SCALE,
        CARD_HOVER,
        CARD_CLICKED,
        CARD_COUNT_UPDATED,
        PLAYCHAIN_CLICK,
        ARROWSELECTOR_TRAIL,
        ZAP,
        ZAP_BEGIN_1,
        ZAP_BEGIN_2,
        ZAP_EXPLOSION,
        DOOR_OUT,
        FPU_FIREBALL,
        FPU_CAT,
        FPU_JAGOS_TRAIL,
        FPU_JAGOS_UPDATE,
        FPU_CAT_SLASH,
        FPU_CAT_REFILL,
        FPU_FLOATER_TARGET_SET,
        LUCKY_GOLDEN_BIG_BAG,
        LUCKY_GOLDEN_SET,
        TRIGGER_LUCKY_GOLDEN,
        PLAYCHAIN_DARK,
        PLAYCHAIN_STONE,
        BATTLE_DEBRIS_1,
        BATTLE_DEBRIS_2,
        BATTLE_DEBRIS_3,
        BATTLE_DEBRIS_4,
        BATTLE_DEBRIS_5,
        BATTLE_DEBRIS_6,
        BATTLE_DEBRIS_7,
        BATTLE_DEBRIS_8,
        BATTLE_DEBRIS_9,
        BATTLE_DEBRIS_10,
        BATTLE_DEBRIS_11,
        BATTLE_DEBRIS_12,
        BATTLE_DEBRIS_13,
        BATTLE_DEBRIS_14,
        BATTLE_DEBRIS_15
    };
    static constexpr int ID_COUNT = 102;
    // Every id, in order.
    static const std::array<ID, ID_COUNT>& values();
    static std::string_view name(ID id);
    // By name, so that a failed check or a log line says which effect it was.
    friend std::ostream& operator<<(std::ostream& out, ID id) { return out << name(id); }
    static std::optional<ID> valueOf(std::string_view name);

    // Sets position, size, colour and the like of a widget about to join its layer.
    using Place = std::function<void(zoltra::widgets::SuperWidget& widget)>;
    // The widget's action (a stock factory of SFXActions, or a decoration's own).
    using ActionFactory = std::function<platform::scene::ActionPtr(const platform::scene::Actions& actions,
                                                                   platform::scene::Actor& widget)>;

    explicit SFX(ViewContext& context);
    virtual ~SFX();
    SFX(const SFX&) = delete;
    SFX& operator=(const SFX&) = delete;

    // Binds the id to a pool of clones of the prototype; an id already bound keeps its first
    // prototype. (The name `register` is taken by the language.)
    virtual void registerEffect(ID id, zoltra::widgets::SuperWidget& prototype);
    // A widget of the id's pool, or none when the id is not registered. The caller owns it
    // until it gives it back with `free`.
    virtual zoltra::widgets::SuperWidget* obtain(ID id);
    // Gives a widget back to the id's pool; false (and a log line) for an id that is not
    // registered or a widget that is not out of that pool.
    virtual bool free(ID id, zoltra::widgets::SuperWidget& widget);
    // Plays a one-shot effect: a widget of the pool, placed, given the factory's action followed
    // by its own return to the pool, and added on top of the layer. None (and a log line) for an
    // id that is not registered.
    virtual zoltra::widgets::SuperWidget* act(ID id, const Place& place, const ActionFactory& action,
                                              platform::scene::Group& layer);
    virtual void dispose() {}

    bool isRegistered(ID id) const { return find(id) != nullptr; }
    // The ids in registration order.
    std::vector<ID> getRegistered() const;
    SuperWidgetPool* getPool(ID id) const { return find(id); }
    ViewContext& getContext() const { return context; }

private:
    SuperWidgetPool* find(ID id) const;

    ViewContext& context;
    // A small map in registration order: at most one pool per id, found by a linear search.
    std::vector<std::pair<ID, std::unique_ptr<SuperWidgetPool>>> pool;
};

} // namespace tessaria::views
