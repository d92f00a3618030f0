/*
 * Builds the board interface's components from one static table and keeps them in the table's
 * order. `restart` walks the rows and calls each maker; later lookups scan the built entries by
 * kind, and a refresh goes through the function pointer of the entry's own row. The user's actions
 * travel the other way, through callbacks wrapped by `later`, which read the handler fields only
 * when fired. The constructor already builds everything, so the handlers can be assigned
 * afterwards.
 */
#include "game/scenes/ui/hud/BoardUI.h"

#include "game/scenes/ui/hud/level/ComponentAnnouncements.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"
#include "game/scenes/ui/hud/powers/ComponentPlayChainDesigner.h"

#include "game/scenes/ui/hud/battle/ComponentBattleAvatar.h"
#include "game/scenes/ui/hud/level/ComponentControlButtons.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"
#include "game/scenes/ui/hud/tips/ComponentInfoBox.h"
#include "game/scenes/ui/hud/battle/ComponentHeroAvatarQyr6.h"
#include "game/scenes/ui/hud/level/ComponentGravitySwitch.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "game/scenes/ui/hud/level/ComponentStartLevel.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/tips/ComponentTutorialBox.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/battle/ComponentFiredArrow.h"

#include <array>
#include <cassert>

namespace tessaria6::scenes::ui {

// One row per kind: its name, how the interface builds its component (none: the kind is never
// built here) and, for a component that shows the game's numbers, how a refresh reaches it.
struct BoardUI::Registration {
    using Make = std::unique_ptr<Component> (*)(BoardUI&);
    using Refresh = void (*)(Component&);
    // Must equal the row's index in the table, because `name` finds a row by position.
    ComponentType type;
    std::string_view name;
    // Null makes `restart` skip the row, so `has` is false for that kind and `getComponent`
    // throws.
    Make make = nullptr;
    Refresh refresh = nullptr;
};

namespace {

template <class C> std::unique_ptr<Component> made(BoardUI& ui) { return std::make_unique<C>(ui); }
// The cast is unchecked: a row's refresh must name the same class that its maker builds.
template <class C> void refreshed(Component& component) { static_cast<C&>(component).refresh(); }
// The kind is a template argument because a maker receives only the interface; each power thus
// gets its own plain function that fits the table.
template <BoardUI::ComponentType Power> std::unique_ptr<Component> power(BoardUI& ui) {
    return ComponentFillablePowerUp::create(ui, Power);
}

} // namespace

std::span<const BoardUI::Registration> BoardUI::registry() {
    using T = ComponentType;
    // Static storage matters: the entries keep pointers to these rows for as long as they live.
    static constexpr std::array<Registration, COMPONENT_TYPE_COUNT> ROWS{{
        {T::MESSAGE_BOX, "MESSAGE_BOX",
         [](BoardUI& ui) -> std::unique_ptr<Component> {
             HudHost& host = ui.boardHub;
             return std::make_unique<ComponentMsgBox>(
                 ui, std::make_unique<MessageBoxExt>(host.getStageUI(), host.getMessages(), host.isHeadless()));
         }},
        {T::MESSAGE_EXCEPTION, "MESSAGE_EXCEPTION",
         [](BoardUI& ui) -> std::unique_ptr<Component> {
             HudHost& host = ui.boardHub;
             // The component takes the bar by reference, so a missing actor has to be caught
             // before it is built. The error names the stage file and leaves through `restart`,
             // which means constructing the interface fails too.
             platform::scene::Actor* referenceBar = host.getStage().getRoot().findActor(hud::IMG_GOAL_REFERENCE_BAR);
             if (referenceBar == nullptr)
                 throw platform::Error(std::string(host.getStageFile()),
                                       "the interface needs an actor named " + std::string(hud::IMG_GOAL_REFERENCE_BAR));
             auto exception = std::make_unique<ComponentException>(ui, *referenceBar);
             // The components are hidden before the reset handler gets control, and they are
             // hidden even when no handler is set.
             exception->attach([&ui, reset = ui.later(&BoardUI::onReset)] {
                 ui.hide();
                 reset();
             });
             return exception;
         }},
        // The deck of hero powers is the cards' (powers/), never a component of its own.
        {T::HERO_POWER_DECK, "HERO_POWER_DECK"},
        {T::TOP_BAR, "TOP_BAR",
         [](BoardUI& ui) -> std::unique_ptr<Component> {
             return std::make_unique<ComponentTopBar>(ui, ui.later(&BoardUI::onExit));
         },
         &refreshed<ComponentTopBar>},
        {T::FLOOD_COUNTER, "FLOOD_COUNTER", &made<ComponentFloodCounter>, &refreshed<ComponentFloodCounter>},
        {T::CONTROL_BUTTONS, "CONTROL_BUTTONS",
         [](BoardUI& ui) -> std::unique_ptr<Component> {
             return std::make_unique<ComponentControlButtons>(ui, ui.later(&BoardUI::onReset),
                                                              ui.later(&BoardUI::onLevelSelect),
                                                              ui.later(&BoardUI::onSkipLevel), ui.later(&BoardUI::onMissions));
         }},
        {T::START_LEVEL, "START_LEVEL", &made<ComponentStartLevel>},
        {T::WELL_DONE, "WELL_DONE", &made<ComponentWellDone>},
        {T::CONGRATULATIONS, "CONGRATULATIONS", &made<ComponentCongratulations>},
        {T::VICTORY, "VICTORY", &made<ComponentVictoryWindow>},
        {T::TUTORIAL_BOX, "TUTORIAL_BOX", &made<ComponentTutorialBox>},
        {T::HEXAGON_TUTORIAL_BOX, "HEXAGON_TUTORIAL_BOX", &made<ComponentHexagonTutorialBox>},
        {T::FREE_BOX, "FREE_BOX", &made<ComponentFreeBox>},
        {T::INFO_BOX, "INFO_BOX", &made<ComponentInfoBox>},
        {T::MULTI_BOX, "MULTI_BOX", &made<ComponentMultiBox>},
        // The boss battle's hero portrait is built, hidden, on every level; nothing shows it in play.
        {T::HERO_AVATAR, "HERO_AVATAR",
         [](BoardUI& ui) -> std::unique_ptr<Component> {
             return ComponentBattleAvatar::create(static_cast<int>(T::HERO_AVATAR), ui);
         }},
        {T::FIRED_ARROW, "FIRED_ARROW", &made<ComponentFiredArrow>},
        {T::PLAYCHAIN_DESIGNER, "PLAYCHAIN_DESIGNER", &made<ComponentPlayChainDesigner>},
        {T::BOARD_ARROW_OVERFLOW, "BOARD_ARROW_OVERFLOW", &made<ComponentBoardArrowOverflow>},
        {T::ANNOUNCE_MISSION, "ANNOUNCE_MISSION",
         [](BoardUI& ui) -> std::unique_ptr<Component> {
             return std::make_unique<ComponentAnnounceMission>(ui, ui.later(&BoardUI::onMissions));
         }},
        {T::ENEMY_FLOATER, "ENEMY_FLOATER", &made<ComponentEnemyFloater>},
        {T::FPU_ZAP, "FPU_ZAP", &power<T::FPU_ZAP>},
        {T::FPU_BLADE, "FPU_BLADE", &power<T::FPU_BLADE>},
        {T::FPU_PRESCIENCE, "FPU_PRESCIENCE", &power<T::FPU_PRESCIENCE>},
        {T::FPU_TIME_WARP, "FPU_TIME_WARP", &power<T::FPU_TIME_WARP>},
        {T::FPU_MYSTIC, "FPU_MYSTIC", &power<T::FPU_MYSTIC>},
        {T::GRAVITY_SWITCH, "GRAVITY_SWITCH", &made<ComponentGravitySwitch>},
        {T::FIRED_ARROW_BOSS_QYR6, "FIRED_ARROW_BOSS_QYR6", &made<ComponentFiredArrowBossQyr6>},
        {T::ENEMY_ACTION_COUNTER, "ENEMY_ACTION_COUNTER", &made<ComponentEnemyActionCounter>,
         &refreshed<ComponentEnemyActionCounter>},
        {T::FLOOD_MINION_COUNTER, "FLOOD_MINION_COUNTER", &made<ComponentFloodMinionCounter>,
         &refreshed<ComponentFloodMinionCounter>},
        {T::HERO_AVATAR_QYR6, "HERO_AVATAR_QYR6",
         [](BoardUI& ui) -> std::unique_ptr<Component> { return ComponentHeroAvatarQyr6::create(ui); }},
        {T::PIT_COUNTER, "PIT_COUNTER", &made<ComponentPitCounter>},
    }};
    // A kind's row stands at its ordinal.
    static_assert([] {
        // Moving a row or inserting a kind in only one place stops the build. A row left out also
        // fails, since the array's tail is then filled with the zero kind at a non-zero index.
        for (std::size_t i = 0; i < ROWS.size(); ++i)
            if (static_cast<std::size_t>(ROWS[i].type) != i) return false;
        return true;
    }());
    return ROWS;
}

// The index is not checked, so the kind must be a real one. Kinds without a maker still have a
// name, for example HERO_POWER_DECK.
std::string_view BoardUI::name(ComponentType type) { return registry()[static_cast<std::size_t>(type)].name; }

BoardUI::BoardUI(HudHost& host) : boardHub(host) { restart(); }

BoardUI::~BoardUI() = default;

// Takes the field rather than its present value, so a handler assigned or replaced after the
// components are built is the one called, and an empty one does nothing. The result holds `this`,
// so it must not be called after the interface is gone.
BoardUI::Callback BoardUI::later(Callback BoardUI::*field) {
    return [this, field] {
        if (const Callback& callback = this->*field) callback();
    };
}

// Destroys the old components before making new ones, which leaves every reference from
// `getComponent` dangling. While the loop runs, a maker that looks up another component finds only
// those of earlier rows. The refresh comes last so that the counters show the game's numbers from
// the start.
void BoardUI::restart() {
    components.clear();
    for (const Registration& row : registry())
        if (row.make != nullptr) components.push_back({row.type, row.make(*this), &row});
    refreshTopBar();
}

bool BoardUI::has(ComponentType type) const {
    for (const Entry& entry : components)
        if (entry.type == type) return true;
    return false;
}

// Const protects only the list: the component returned can be changed. Ask `has` first when a kind
// may be absent.
Component& BoardUI::getComponent(ComponentType type) const {
    for (const Entry& entry : components)
        if (entry.type == type) return *entry.component;
    // Stops a debug build on the spot; with NDEBUG the assertion vanishes and the throw below
    // reports the kind instead.
    assert(false && "the interface has no component of that kind");
    throw platform::Error("", "the interface has no component " + std::string(name(type)));
}

// The kinds come in table order, without those that have no maker.
std::vector<BoardUI::ComponentType> BoardUI::getTypes() const {
    std::vector<ComponentType> types;
    for (const Entry& entry : components) types.push_back(entry.type);
    return types;
}

// The components stay in the list, so lookups and refreshes still reach them while hidden.
void BoardUI::hide() {
    for (Entry& entry : components) entry.component->hide();
}

void BoardUI::playSound(std::string_view name) { boardHub.playSound(name); }

// Reaches further than the top bar: the flood, enemy action and flood minion counters are
// refreshed in the same pass, because their rows carry a refresh too. The count kept per entry is
// what `getRefreshes` reports.
void BoardUI::refreshTopBar() {
    for (Entry& entry : components)
        if (entry.registration->refresh != nullptr) {
            entry.registration->refresh(*entry.component);
            ++entry.refreshes;
        }
}

// Zero means either that the kind was not built or that its row has no refresh. The count belongs
// to the entry, so `restart` discards it with the component.
int BoardUI::getRefreshes(ComponentType type) const {
    for (const Entry& entry : components)
        if (entry.type == type) return entry.refreshes;
    return 0;
}

// Relies on the TOP_BAR row building exactly a ComponentTopBar. The time goes straight to it,
// without a refresh and without raising the count.
void BoardUI::updateTime(const TimeTracker& tracker) {
    get<ComponentTopBar>(ComponentType::TOP_BAR).updateTime(tracker);
}

} // namespace tessaria6::scenes::ui
