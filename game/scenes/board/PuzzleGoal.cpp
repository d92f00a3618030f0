/*
 * Picks the message for a board's victory condition and writes it into a named label, or hides
 * that label when the condition has no message.
 */
#include "game/scenes/board/PuzzleGoal.h"

#include "framework/widgets/SuperLabel.h"
#include "game/strings/MessageBase.h"
#include "platform/scene/Group.h"

namespace tessaria6::scenes {

std::string_view PuzzleGoal::keyOf(tessaria::boards::VictoryCondition victory) {
    switch (victory) {
    case tessaria::boards::VictoryCondition::COVER: return KEY_COVER;
    case tessaria::boards::VictoryCondition::CLEAR: return KEY_CLEAR;
    case tessaria::boards::VictoryCondition::STANDARD: break;
    }
    return {};
}

zoltra::widgets::SuperLabel* PuzzleGoal::show(platform::scene::Group& boardStage, tessaria::boards::VictoryCondition victory,
                                               const MessageBase& messages) {
    // The cast gives null for a missing actor as well as for one of another type.
    auto* label = dynamic_cast<zoltra::widgets::SuperLabel*>(boardStage.findActor(LABEL_NAME));
    if (label == nullptr) return nullptr;
    const std::string_view key = keyOf(victory);
    // Set before the early return, so that a line left from an earlier level disappears on a
    // standard one.
    label->setVisible(!key.empty());
    if (key.empty()) return nullptr;
    label->setText(messages.get(key));
    // Over the frame, which the board stage draws after its own widgets.
    label->toFront();
    return label;
}

} // namespace tessaria6::scenes
