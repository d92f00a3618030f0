#pragma once
// The board scene: plays the level the scene arguments name (set by the scene graph before it
// switches here) through the level hub, over the chapter's backdrop with the goal panel above
// the board. One scene type is registered for every chapter's board context, the pit's and the
// fixed board's; each context builds its hub on its first entry and attaches the hub to the new
// record on every later entry.
//
// Every frame after the hub's step the scene looks at the board's outcome, the loss first: a board
// that is lost and won in the same frame is lost. The outcome is taken once per build.
//
// The scene only reads level records; a level that cannot be played (its file missing or broken,
// a record the builder refuses) is shown in the message box with its name and the cause, and the
// scene plays nothing; the box's OK leads back to the main menu.
//
// The fixed board (no context of its own: chapters 0 and 15 to 20) builds its level afresh, new
// hub and all, whenever the level to play belongs to another chapter than the one it was built for.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/board/BoardHub.h"
#include "platform/core/json/Record.h"
#include "platform/scene/Actions.h"
#include "series/boards/BoardContext.h"
#include "series/views/ViewContext.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zoltra::widgets {
class SuperLabel;
}

namespace platform::ui {
class Image;
class NinePatchDrawable;
class TextureRegionDrawable;
} // namespace platform::ui

namespace tessaria6::scenes {

class MessageBoxExt;
class BoardSession;
namespace ui {
class BoardUI;
}

class SceneBoard : public SuperSceneQyr {
public:
    // The stage files of the board screen, in drawing order.
    static constexpr std::string_view SCREEN_STAGE = "board-screen.json";
    static constexpr std::string_view BOARD_STAGE = "board.json";
    static constexpr std::string_view HUD_STAGE = "board-hud.json";
    static constexpr std::string_view BACKDROP_NAME = "imgBoardBackdrop";
    static constexpr std::string_view FLIGHT_TRAIL_NAME = "sfxHEXAGON_FLY_TO_BOARD_TRAIL";
    // The goal panel's frame behind the goals.
    // It starts near the screen's left edge: the group size's caption needs the room left of the
    // first goal, and the goals can move no further right (six of them reach the limit below).
    static constexpr float PANEL_X = 20, PANEL_Y = 975, PANEL_WIDTH = 1240, PANEL_HEIGHT = 112;
    // The frame fits the level's goals, this far past the last one, never narrower than the
    // minimum nor past the right edge's limit (the power gauges stand beyond it).
    static constexpr float PANEL_MARGIN = 30, PANEL_MIN_WIDTH = 600, PANEL_MAX_RIGHT = 1730;
    // The group size's caption stands this far into the frame from its left end, in letters as
    // tall as the goals' counts, on the two lines of its text ("Groups" over "of 3") left of the
    // first goal.
    static constexpr float GROUP_SIZE_INSET = 12, GROUP_SIZE_WIDTH = 166;
    // Between the group size and a puzzle's line in the goal panel's frame.
    static constexpr float PUZZLE_LINE_GAP = 28;
    // The frame's width for goals laid out that far right of the goal view.
    static float goalPanelWidth(float goalsRight);
    // The message keys of a level that cannot be played; the text takes the level and the cause.
    static constexpr std::string_view KEY_UNPLAYABLE_TITLE = "board.unplayable.title";
    static constexpr std::string_view KEY_UNPLAYABLE_TEXT = "board.unplayable.text";

    enum class Outcome { PLAYING, WON, LOST };

    explicit SceneBoard(zoltra::app::JynApplicationListener& listener);
    ~SceneBoard() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    void render(float delta) override;
    // Focus lost and regained: the level's clock stops and goes on.
    void pause() override {
        if (hub_) hub_->pause();
    }
    void resume() override {
        if (hub_) hub_->resume();
    }
    void dispose() override {}

    // The hub of the level in play; none while no level could be built.
    BoardHub* getBoardHub() const { return hub_.get(); }
    Outcome getOutcome() const { return outcome_; }
    // The cause shown for the last level that could not be played, empty when it could.
    const std::string& getProblem() const { return problem_; }
    // The board screen's interface; none while no level could be built.
    ui::BoardUI* getInterface() const { return ui_.get(); }
    // The box a level that cannot be played is shown in, and the notices; none before the first.
    const MessageBoxExt* getMessageBox() const { return messageBox_.get(); }
    // The scene's own box, on the stage over the interface: a notice stands above its tips, its
    // dialogs and its victory window.
    MessageBoxExt* noticeBox() override { return messageBox(); }
    // A sound of the board, its effects or its interface by name ("coin"): the scenes' sound
    // player takes asset identifiers, made here and nowhere else.
    void playBoardSound(std::string_view name, float pitch = 1);
    // The level the scene plays: "board3-7".
    std::string levelName() const;
    // The level as the map and the victory window name it to the player: "3-7".
    std::string shownLevelName() const;
    // The session of the level in play: its outcome, the profile update and the way on; none
    // while no level could be built.
    BoardSession* getSession() const;

protected:
    void setup() override;
    // The board editor's level: the hub in edition mode built on the record (made on the first
    // call, rebuilt on later ones) with the interface over it; no session and no music of its own.
    // Throws platform::Error naming `source` for a record it cannot show.
    BoardHub& editLevel(const LevelQyr& level, std::string source, levels::LevelPlace place);

private:
    // What the interface reads of the level in play.
    struct Interface;
    // The session's view of the level, the game and the interface (SceneBoardSession.cpp).
    struct SessionHost;

    void startLevel();
    // The hub built for the record, or the one in place attached to it.
    void buildHub(const LevelQyr& level, std::string source, levels::LevelPlace place, bool edition);
    // The stars, keys and doors of the profile the level starts from (the active one, which the
    // working copy is filled from with every build): a build leaves them off the board.
    levels::Collected ownedTokens() const;
    // The interface over the level just built, or over none.
    void startInterface();
    void showInterfaceStage(bool shown);
    void fitGoalPanel();
    // The caption of the group size the level conquers, in the goal panel's frame; none on a
    // stage without it.
    zoltra::widgets::SuperLabel* groupSizeCaption() const;
    void showGroupSize();
    // The level's music over the scene's own (LevelMusic), or silence.
    void startMusic();
    // The root of the chapter's stage of creatures, none when the scene has none.
    platform::scene::Group* ambientStage(int chapter) const;
    void showProblem(std::string cause);
    // The scene's message box, made on first use; none without the message box stage.
    MessageBoxExt* messageBox();
    // The session of a level just built (again); its clock once play runs; the outcome handed on.
    void startSession();
    void stepSession();
    void showVictory();
    void showLost();

    platform::scene::ActionPools actionPools_;
    std::unique_ptr<tessaria::boards::BoardContext> boardContext_;
    std::unique_ptr<tessaria::views::ViewContext> views_;
    std::unique_ptr<platform::ui::NinePatchDrawable> panelDrawable_;
    std::unique_ptr<platform::ui::Image> panel_;
    std::unique_ptr<BoardHub> hub_;
    std::unique_ptr<Interface> interface_;
    std::unique_ptr<ui::BoardUI> ui_;
    std::unique_ptr<MessageBoxExt> messageBox_;
    std::unique_ptr<SessionHost> session_;
    Outcome outcome_ = Outcome::PLAYING;
    int outcomeBuild_ = 0;
    // The chapter the hub was built for.
    int builtChapter_ = -1;
    std::string problem_;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes

template <> struct platform::json::EnumTraits<tessaria6::scenes::SceneBoard::Outcome> {
    static constexpr std::string_view typeName = "tessaria6.scenes.SceneBoard.Outcome";
    static std::span<const EnumConstant<tessaria6::scenes::SceneBoard::Outcome>> constants() {
        using E = tessaria6::scenes::SceneBoard::Outcome;
        static constexpr std::array<EnumConstant<E>, 3> table{{
            {"PLAYING", E::PLAYING},
            {"WON", E::WON},
            {"LOST", E::LOST},
        }};
        return table;
    }
};

