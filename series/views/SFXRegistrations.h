/*
 * Holds the fixed list that ties each effect id to its prototype, and declares the function that
 * applies it. `registerEffects` walks the rows in order: the stage picks one of two finders, the
 * id gives the widget name to look up, the kind is checked against the widget found, and the
 * widget goes to `SFX::registerEffect`. This has to happen before effects are played, because
 * `SFX::obtain` and `SFX::act` give no widget for an id that is not registered yet.
 */
#pragma once
// Which effect ids a level registers, from which stage of the board screen and as which widget
// kind, in registration order: the level hub walks this table once per build. Every id has a row;
// the card hover glow sits with the other card effects. The prototype of a row is the widget named names::SFX_PREFIX + the id's
// name in that stage; a missing widget, or one of another kind, is a broken stage file.

#include "series/views/SFX.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace tessaria::views {

// Selects both the finder that is asked for the prototype and the file name used in an error. The
// registration code tests only for BOARD and sends anything else to the HUD finder, so a third
// stage would need its own branch there.
enum class EffectStage { BOARD, HUD };
// Each value stands for one exact widget class: SuperImage, SuperParticles or SuperAnimation. A
// new value needs a case in both `isOfKind` and `kindName` in the source file; without the first,
// every row that uses it is refused and registration throws.
enum class EffectKind { IMAGE, PARTICLES, ANIMATION };

// An aggregate filled by position, so the table's rows depend on the order of these fields. The
// three enums are distinct scoped types, so a row with two of its values swapped does not compile.
struct EffectRegistration {
    // Serves twice: as the key of the pool and, through `SFX::name`, as the source of the widget's
    // name. Renaming an effect therefore means renaming its widget in the stage file as well.
    SFX::ID id;
    // Says where the prototype is looked up, not where the effect is shown: the layer a clone
    // joins is chosen by the caller of `SFX::act`.
    EffectStage stage;
    // Used only for the check at registration; it is not passed on to the registry, which receives
    // just the id and the widget.
    EffectKind kind;
};

// A row's index is not its id's value: row 11, counted from zero, is TRIGGER_ARROW_UP, whose enum
// value is 12. Search by the `id` field instead. Too many rows do not compile, but too few do: the
// missing ones are zero-filled and read as HEXAGON_BASE, BOARD, IMAGE, a repeat of the first row
// that the registry ignores because an id keeps its first prototype. So the size, the rows and
// `SFX::ID_COUNT` must change together. Board and HUD rows are interleaved, so the stage cannot be
// told from the position.
inline constexpr std::array<EffectRegistration, 102> EFFECT_REGISTRATIONS{{
    {SFX::ID::HEXAGON_BASE, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH_PLACED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::HEXAGON_CANCEL, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::HEXAGON_FLY_TO_BOARD, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::HEXAGON_FLY_TO_BOARD_TRAIL, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::HEXAGON_COMBINED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::HEXAGON_COMBINED_2, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TARGET_SYMBOL_SMOKE, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::TARGET_SYMBOL_SMOKE_2, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::TRIGGER_ARROW_UP, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TRIGGER_ARROW_DOWN, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TRIGGER_ACTIVATED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::ARROW_UP_PILLAR, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::ARROW_DOWN_PILLAR, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BOMB_EXPLOSION, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BOMB_EXPLOSION_REMNANT, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BLOCK_BREAK, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::COVER_SMOKE_1, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::COVER_SMOKE_2, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::COVER_SMOKE_3, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::CROSS_SMOKE, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::COVER_OUT, EffectStage::BOARD, EffectKind::ANIMATION},
    {SFX::ID::CIRCLE_HIGHLIGHT, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TRIGGER_GOLD, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TRIGGER_COINS_DROP, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::TRIGGER_COINS_TRAIL, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::TILE_EXPLOSION, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::TRIGGER_STAR, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TRIGGER_KEY, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TRIGGER_DOOR, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::TRIGGER_FLOWER, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::MORPHOLOGY_ROTATION, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::MORPHOLOGY_AXIS, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::TRIGGER_SKULL, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::LAVA_SPLASH, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::FALLING_TILE, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::FALLING_TILE_INVERTED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::FALLING_TILE_LANDED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BROKEN_SCALE, EffectStage::BOARD, EffectKind::ANIMATION},
    {SFX::ID::TINY_EXPLOSION, EffectStage::BOARD, EffectKind::ANIMATION},
    {SFX::ID::ROCK_FALL, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::SKULL_LANDING, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::RIVAL_ATTACK, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::COLLECTION_LOOP, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::CLICK_REJECT, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BLADE_ACTIVATED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BLADE_CLICKED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BLADE, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::PRESCIENCE_ACTIVATED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::POTION_FALL, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::POTION_LAND, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::POTION_ACTIVATED, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::POTION_GOT, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::DESTROY_SINGLE, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::SLAYER, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::BERSERK, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::BERSERK_ANIM, EffectStage::HUD, EffectKind::ANIMATION},
    {SFX::ID::SCALE_STORM, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::SILENCE_ACTIVATED, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::SILENCE_DEACTIVATED, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::ATTACK_INVISIBLE, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::ATTACK_NON_PLAYABLE, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::ATTACK_COMBINED_SCALE, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::CARD_HOVER, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::CARD_CLICKED, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::CARD_COUNT_UPDATED, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::PLAYCHAIN_CLICK, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::ARROWSELECTOR_TRAIL, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::ZAP, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::ZAP_BEGIN_1, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::ZAP_BEGIN_2, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::ZAP_EXPLOSION, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::DOOR_OUT, EffectStage::BOARD, EffectKind::ANIMATION},
    {SFX::ID::FPU_FIREBALL, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::FPU_CAT, EffectStage::HUD, EffectKind::IMAGE},
    {SFX::ID::FPU_CAT_SLASH, EffectStage::HUD, EffectKind::IMAGE},
    {SFX::ID::FPU_JAGOS_TRAIL, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::FPU_JAGOS_UPDATE, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::FPU_CAT_REFILL, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::FPU_FLOATER_TARGET_SET, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::LUCKY_GOLDEN_BIG_BAG, EffectStage::HUD, EffectKind::IMAGE},
    {SFX::ID::LUCKY_GOLDEN_SET, EffectStage::HUD, EffectKind::PARTICLES},
    {SFX::ID::TRIGGER_LUCKY_GOLDEN, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::PLAYCHAIN_DARK, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::PLAYCHAIN_STONE, EffectStage::BOARD, EffectKind::PARTICLES},
    {SFX::ID::BATTLE_DEBRIS_1, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_2, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_3, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_4, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_5, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_6, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_7, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_8, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_9, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_10, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_11, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_12, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_13, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_14, EffectStage::BOARD, EffectKind::IMAGE},
    {SFX::ID::BATTLE_DEBRIS_15, EffectStage::BOARD, EffectKind::IMAGE},
}};

// The widget name of an id's prototype.
std::string effectWidgetName(SFX::ID id);

// Registers every row of the table from the widgets the two finders give by name. A missing
// widget or one of the wrong kind throws platform::Error naming the stage file and the widget.
using WidgetFinder = std::function<zoltra::widgets::SuperWidget*(std::string_view name)>;
// A finder reports an unknown name by returning null. The name it receives views a string that
// lives only for that row, so a finder must copy it to keep it. The two file names serve only for
// error messages. A second call on the same registry looks up and checks the widgets again but
// leaves the existing pools as they are.
void registerEffects(SFX& sfx, const WidgetFinder& board, std::string_view boardFile, const WidgetFinder& hud,
                     std::string_view hudFile);

} // namespace tessaria::views
