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

namespace {
constexpr std::array<std::string_view, BoardUI::COMPONENT_TYPE_COUNT> NAMES{
    "MESSAGE_BOX",      "MESSAGE_EXCEPTION",     "HERO_POWER_DECK",      "TOP_BAR",
    "FLOOD_COUNTER",    "CONTROL_BUTTONS",       "START_LEVEL",          "WELL_DONE",
    "CONGRATULATIONS",  "VICTORY",               "TUTORIAL_BOX",         "HEXAGON_TUTORIAL_BOX",
    "FREE_BOX",         "INFO_BOX",              "MULTI_BOX",            "HERO_AVATAR",
    "FIRED_ARROW",      "PLAYCHAIN_DESIGNER",    "BOARD_ARROW_OVERFLOW", "ANNOUNCE_MISSION",
    "ENEMY_FLOATER",    "FPU_ZAP",               "FPU_BLADE",            "FPU_PRESCIENCE",
    "FPU_TIME_WARP",    "FPU_MYSTIC",            "GRAVITY_SWITCH",       "FIRED_ARROW_BOSS_QYR6",
    "ENEMY_ACTION_COUNTER", "FLOOD_MINION_COUNTER", "HERO_AVATAR_QYR6",  "PIT_COUNTER",
};
} // namespace

std::string_view BoardUI::name(ComponentType type) { return NAMES.at(static_cast<std::size_t>(type)); }

BoardUI::BoardUI(HudHost& host) : boardHub(host) { restart(); }

BoardUI::~BoardUI() = default;

BoardUI::Callback BoardUI::later(Callback BoardUI::*field) {
    return [this, field] {
        if (const Callback& callback = this->*field) callback();
    };
}

void BoardUI::add(ComponentType type, std::unique_ptr<Component> component) {
    components.emplace_back(type, std::move(component));
}

void BoardUI::restart() {
    components.clear();
    using T = ComponentType;
    add(T::MESSAGE_BOX,
        std::make_unique<ComponentMsgBox>(*this, std::make_unique<MessageBoxExt>(boardHub.getStageUI(),
                                                                                 boardHub.getMessages(),
                                                                                 boardHub.isHeadless())));
    platform::scene::Actor* referenceBar = boardHub.getStage().getRoot().findActor(hud::IMG_GOAL_REFERENCE_BAR);
    if (referenceBar == nullptr)
        throw platform::Error(std::string(boardHub.getStageFile()),
                              "the interface needs an actor named " + std::string(hud::IMG_GOAL_REFERENCE_BAR));
    add(T::MESSAGE_EXCEPTION, std::make_unique<ComponentException>(*this, *referenceBar));
    add(T::TOP_BAR, std::make_unique<ComponentTopBar>(*this, later(&BoardUI::onExit)));
    add(T::FLOOD_COUNTER, std::make_unique<ComponentFloodCounter>(*this));
    add(T::CONTROL_BUTTONS,
        std::make_unique<ComponentControlButtons>(*this, later(&BoardUI::onReset), later(&BoardUI::onLevelSelect),
                                                  later(&BoardUI::onSkipLevel), later(&BoardUI::onMissions)));
    add(T::START_LEVEL, std::make_unique<ComponentStartLevel>(*this));
    add(T::WELL_DONE, std::make_unique<ComponentWellDone>(*this));
    add(T::CONGRATULATIONS, std::make_unique<ComponentCongratulations>(*this));
    add(T::VICTORY, std::make_unique<ComponentVictoryWindow>(*this));
    add(T::TUTORIAL_BOX, std::make_unique<ComponentTutorialBox>(*this));
    add(T::HEXAGON_TUTORIAL_BOX, std::make_unique<ComponentHexagonTutorialBox>(*this));
    add(T::FREE_BOX, std::make_unique<ComponentFreeBox>(*this));
    add(T::INFO_BOX, std::make_unique<ComponentInfoBox>(*this));
    add(T::MULTI_BOX, std::make_unique<ComponentMultiBox>(*this));
    // The boss battle's hero portrait is built, hidden, on every level; nothing shows it in play.
    add(T::HERO_AVATAR, ComponentBattleAvatar::create(static_cast<int>(T::HERO_AVATAR), *this));
    add(T::FIRED_ARROW, std::make_unique<ComponentFiredArrow>(*this));
    add(T::PLAYCHAIN_DESIGNER, std::make_unique<ComponentPlayChainDesigner>(*this));
    add(T::BOARD_ARROW_OVERFLOW, std::make_unique<ComponentBoardArrowOverflow>(*this));
    add(T::ANNOUNCE_MISSION, std::make_unique<ComponentAnnounceMission>(*this, later(&BoardUI::onMissions)));
    add(T::ENEMY_FLOATER, std::make_unique<ComponentEnemyFloater>(*this));
    for (T power : {T::FPU_ZAP, T::FPU_BLADE, T::FPU_PRESCIENCE, T::FPU_TIME_WARP, T::FPU_MYSTIC})
        add(power, ComponentFillablePowerUp::create(*this, power));
    add(T::GRAVITY_SWITCH, std::make_unique<ComponentGravitySwitch>(*this));
    add(T::FIRED_ARROW_BOSS_QYR6, std::make_unique<ComponentFiredArrowBossQyr6>(*this));
    add(T::ENEMY_ACTION_COUNTER, std::make_unique<ComponentEnemyActionCounter>(*this));
    add(T::FLOOD_MINION_COUNTER, std::make_unique<ComponentFloodMinionCounter>(*this));
    add(T::HERO_AVATAR_QYR6, ComponentHeroAvatarQyr6::create(*this));
    add(T::PIT_COUNTER, std::make_unique<ComponentPitCounter>(*this));
    get<ComponentException>(T::MESSAGE_EXCEPTION).attach([this, reset = later(&BoardUI::onReset)] {
        hide();
        reset();
    });
    refreshTopBar();
}

bool BoardUI::has(ComponentType type) const {
    for (const auto& [kind, component] : components)
        if (kind == type) return true;
    return false;
}

Component& BoardUI::getComponent(ComponentType type) const {
    for (const auto& [kind, component] : components)
        if (kind == type) return *component;
    assert(false && "the interface has no component of that kind");
    throw platform::Error("", "the interface has no component " + std::string(name(type)));
}

std::vector<BoardUI::ComponentType> BoardUI::getTypes() const {
    std::vector<ComponentType> types;
    for (const auto& entry : components) types.push_back(entry.first);
    return types;
}

void BoardUI::hide() {
    for (auto& entry : components) entry.second->hide();
}

void BoardUI::playSound(std::string_view name) { boardHub.playSound(name); }

void BoardUI::refreshTopBar() {
    if (has(ComponentType::TOP_BAR)) get<ComponentTopBar>(ComponentType::TOP_BAR).refresh();
    if (has(ComponentType::FLOOD_COUNTER)) get<ComponentFloodCounter>(ComponentType::FLOOD_COUNTER).refresh();
    if (has(ComponentType::FLOOD_MINION_COUNTER))
        get<ComponentFloodMinionCounter>(ComponentType::FLOOD_MINION_COUNTER).refresh();
    if (has(ComponentType::ENEMY_ACTION_COUNTER))
        get<ComponentEnemyActionCounter>(ComponentType::ENEMY_ACTION_COUNTER).refresh();
}

void BoardUI::updateTime(const TimeTracker& tracker) {
    get<ComponentTopBar>(ComponentType::TOP_BAR).updateTime(tracker);
}

} // namespace tessaria6::scenes::ui
