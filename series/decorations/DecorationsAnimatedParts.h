#pragma once
// What the sources of the animated decorations share, and nothing outside them includes: the
// names they use, and the small steps several decorations take alike.

#include "framework/widgets/SuperAnimationBase.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/scene/Actions.h"
#include "series/boards/Hexagon.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/views/HexagonView.h"
#include "series/views/SFX.h"
#include "series/views/SFXActions.h"

namespace tessaria::decorations::parts {

using boards::Hexagon;
using boards::Trigger;
using platform::gfx::Color;
using platform::gfx::Vector2;
using platform::scene::Actions;
using platform::scene::ActionPtr;
using platform::scene::Actor;
using platform::scene::Group;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using views::HexagonView;
using views::SFX;
using views::SFXActions;
using zoltra::widgets::SuperParticles;
using zoltra::widgets::SuperWidget;
using ID = SFX::ID;

// A pooled copy of a cell's content and place, kept while the cell is empty in the model; give
// it back with `Hexagon::free`.
inline Hexagon* saveContent(boards::HexagonPool& pool, const Hexagon& hexagon) {
    Hexagon* saved = Hexagon::createHexagon(pool);
    saved->copy(hexagon);
    saved->setRow(hexagon.getRow());
    saved->setCol(hexagon.getCol());
    return saved;
}

// A frame animation back on its first frame; nothing for a widget of another kind.
inline void restartAnimation(SuperWidget& widget) {
    if (auto* animation = dynamic_cast<zoltra::widgets::SuperAnimationBase*>(&widget)) animation->reset();
}

// The two animations of a breaking scale at a cell, in the scale's colour: a small explosion
// that hides after 0.2 s, and the broken scale.
void breakScale(const DecorationsAnimated& toolkit, SFX* sfx, Group& layer, Vector2 botLeft, Vector2 scale,
                Color colour);

} // namespace tessaria::decorations::parts
