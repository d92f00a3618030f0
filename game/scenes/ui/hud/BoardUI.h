#pragma once
// The board screen's interface: one component per kind, built in a fixed order over the named
// actors of the level's stages, handed out by kind, and the five navigation callbacks that its
// buttons fire. Every restart of the level builds fresh components over the same actors.
//
// The callbacks are read when a button fires, never when it is made: one set after a restart
// reaches the buttons made before it.
//
// Kinds that belong to the cards and the battles are registered by those parts of the game; a
// kind not built yet is simply absent.

#include "game/scenes/ui/hud/Component.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaria6::scenes {
class TimeTracker;
}

namespace tessaria6::scenes::ui {

class HudHost;

class BoardUI {
public:
    // The ordinals are fixed: the power gauges and the battles switch on them. Each kind has its
    // row in the registry (BoardUI.cpp): its name, how it is built and whether a refresh reaches it.
    enum class ComponentType {
        MESSAGE_BOX,
        MESSAGE_EXCEPTION,
        HERO_POWER_DECK,
        TOP_BAR,
        FLOOD_COUNTER,
        CONTROL_BUTTONS,
        START_LEVEL,
        WELL_DONE,
        CONGRATULATIONS,
        VICTORY,
        TUTORIAL_BOX,
        HEXAGON_TUTORIAL_BOX,
        FREE_BOX,
        INFO_BOX,
        MULTI_BOX,
        HERO_AVATAR,
        FIRED_ARROW,
        PLAYCHAIN_DESIGNER,
        BOARD_ARROW_OVERFLOW,
        ANNOUNCE_MISSION,
        ENEMY_FLOATER,
        FPU_ZAP,
        FPU_BLADE,
        FPU_PRESCIENCE,
        FPU_TIME_WARP,
        FPU_MYSTIC,
        GRAVITY_SWITCH,
        FIRED_ARROW_BOSS_QYR6,
        ENEMY_ACTION_COUNTER,
        FLOOD_MINION_COUNTER,
        HERO_AVATAR_QYR6,
        PIT_COUNTER,
        KIND_COUNT, // not a kind: the number of kinds
    };
    static constexpr int COMPONENT_TYPE_COUNT = static_cast<int>(ComponentType::KIND_COUNT);
    static std::string_view name(ComponentType type);

    using Callback = std::function<void()>;
    static void EMPTY_RUNNABLE() {}

    explicit BoardUI(HudHost& host);
    BoardUI(const BoardUI&) = delete;
    BoardUI& operator=(const BoardUI&) = delete;
    ~BoardUI();

    // Drops every component and builds them all again, in registration order.
    void restart();

    bool has(ComponentType type) const;
    // The component of a registered kind (a kind not registered is a caller error).
    Component& getComponent(ComponentType type) const;
    template <class T> T& get(ComponentType type) const { return static_cast<T&>(getComponent(type)); }
    // The registered kinds, in registration order.
    std::vector<ComponentType> getTypes() const;

    void hide();
    void playSound(std::string_view name);
    // The numbers of the bar and the counters, after any change of what they show: every built
    // component whose row says it is refreshed, once.
    void refreshTopBar();
    // How many refreshes reached the component of that kind since it was built.
    int getRefreshes(ComponentType type) const;
    void updateTime(const TimeTracker& tracker);
    void topBarShowStarHere() {}

    void setOnExit(Callback callback) { onExit = std::move(callback); }
    void setOnReset(Callback callback) { onReset = std::move(callback); }
    void setOnLevelSelect(Callback callback) { onLevelSelect = std::move(callback); }
    void setOnSkipLevel(Callback callback) { onSkipLevel = std::move(callback); }
    void setOnMissions(Callback callback) { onMissions = std::move(callback); }

    HudHost& getHost() const { return boardHub; }

private:
    struct Registration;
    struct Entry {
        ComponentType type;
        std::unique_ptr<Component> component;
        const Registration* registration;
        int refreshes = 0;
    };
    // The registry: one row per kind, in ordinal order.
    static std::span<const Registration> registry();

    // A callback that runs whatever the field holds when it fires.
    Callback later(Callback BoardUI::*field);

    HudHost& boardHub;
    Callback onExit = EMPTY_RUNNABLE;
    Callback onReset = EMPTY_RUNNABLE;
    Callback onLevelSelect = EMPTY_RUNNABLE;
    Callback onSkipLevel = EMPTY_RUNNABLE;
    Callback onMissions = EMPTY_RUNNABLE;
    std::vector<Entry> components;
};

} // namespace tessaria6::scenes::ui
