/*
 * Shows the first usable message in a box centred across the board stage and takes it away on the
 * close button. setMessages has to come before show, which does nothing with an empty list; hide
 * keeps the messages, so the note can be shown again.
 */
#include "game/scenes/ui/hud/tips/ComponentInfoBox.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"

#include <algorithm>
#include <cctype>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

namespace {
bool blank(const std::string& text) {
    // Empty text counts as blank too. The unsigned char matters because isspace is undefined for
    // negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

ComponentInfoBox::ComponentInfoBox(BoardUI& ui) : Component(ui), stage(&host().getStage()) {
    group = &findOn<SuperGroup>(stage->getRoot(), host().getStageFile(), hud::GROUP_INFO_BOX);
    lblInfoBox = &findOn<SuperLabel>(*group, host().getStageFile(), hud::LBL_INFO_BOX);
    imgInfoBox = &findOn<SuperImage>(*group, host().getStageFile(), hud::IMG_INFO_BOX);
    btnInfoBoxClose = &findOn<SuperImageButton>(*group, host().getStageFile(), hud::BTN_INFO_BOX_CLOSE);
    lblInfoBox->setTouchable(Touchable::disabled);
    imgInfoBox->setTouchable(Touchable::enabled);
    group->setVisible(false);
}

void ComponentInfoBox::setMessages(const std::vector<std::string>& keys) {
    messages.clear();
    for (const std::string& key : keys)
        if (!blank(key)) messages.push_back(key);
}

void ComponentInfoBox::show() {
    if (messages.empty()) return;
    // Further messages in the list are kept but not shown.
    lblInfoBox->setText(host().message(messages.front()));
    lblInfoBox->setWrap(true);
    lblInfoBox->setVisible(true);
    imgInfoBox->setVisible(true);
    btnInfoBoxClose->setVisible(true);
    HudTouchListener::attach(*btnInfoBoxClose, [this] { hide(); });
    const float x = (stage->getViewport().worldWidth() - group->getWidth()) / 2;
    // The condition covers both calls: either one raises the box. In a world 1920 wide, a group
    // 800 wide gets x = 560.
    group->setPosition(x, host().hasMorphology() || host().inSpecialClickMode() ? Y_RAISED : Y);
    group->toFront();
    group->setVisible(true);
    displayed = true;
}

void ComponentInfoBox::hide() {
    group->setVisible(false);
    displayed = false;
}

} // namespace tessaria6::scenes::ui
