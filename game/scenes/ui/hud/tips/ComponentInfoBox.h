#pragma once
// The level's note: one text near the top of the board at the start of play, on the board stage,
// until the player closes it. The close button takes the touch, so the cell under it is not
// played by the same click.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"

#include <string>
#include <vector>

namespace tessaria6::scenes::ui {

class ComponentInfoBox : public Component {
public:
    static constexpr float Y = 875, Y_RAISED = 940;

    explicit ComponentInfoBox(BoardUI& ui);

    // The level's note: the info tag's message key; a blank one means none.
    void setMessages(const std::vector<std::string>& keys);
    const std::vector<std::string>& getMessages() const { return messages; }

    void show() override;
    void hide() override;

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperLabel& getLabel() const { return *lblInfoBox; }
    zoltra::widgets::SuperImageButton& getClose() const { return *btnInfoBoxClose; }

private:
    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblInfoBox;
    zoltra::widgets::SuperImage* imgInfoBox;
    zoltra::widgets::SuperImageButton* btnInfoBoxClose;
    std::vector<std::string> messages;
};

} // namespace tessaria6::scenes::ui
