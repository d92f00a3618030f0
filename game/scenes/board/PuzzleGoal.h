#pragma once
// What wins a cover or a clear level, said in a line inside the goal panel's frame: those levels
// have no goal for the panel to show, and once the level's tip is closed nothing else on screen
// tells the player what the board wants. Every other level leaves the line hidden.

#include "series/boards/VictoryCondition.h"

#include <string_view>

namespace platform::scene {
class Group;
}

namespace zoltra::widgets {
class SuperLabel;
}

namespace tessaria6 {
class MessageBase;
}

namespace tessaria6::scenes {

struct PuzzleGoal {
    // The board stage's label the line is written into.
    static constexpr std::string_view LABEL_NAME = "lblPuzzleGoal";
    static constexpr std::string_view KEY_COVER = "hud.goal.cover";
    static constexpr std::string_view KEY_CLEAR = "hud.goal.clear";

    // The message key of the line for a level won that way; empty for a level won by its goals.
    static std::string_view keyOf(tessaria::boards::VictoryCondition victory);
    // Writes the line into the stage's label and shows it, or hides it; a stage without the label
    // shows nothing. The label shown, or null.
    static zoltra::widgets::SuperLabel* show(platform::scene::Group& boardStage, tessaria::boards::VictoryCondition victory,
                                             const MessageBase& messages);
};

} // namespace tessaria6::scenes
