#pragma once
// Everything a fired arrow can hit: it says whether the arrow's box touches it, takes the arrow,
// and says whether it can be hit now and by arrows aimed that way.

#include "game/battle/Arrow.h"

namespace tessaria6::scenes::ui {

class ArrowHitable {
public:
    virtual ~ArrowHitable() = default;
    // The arrow's box, lower-left corner and size, touches the target.
    virtual bool hit(float x, float y, float width, float height) = 0;
    // The arrow lands at (x, y).
    virtual void impacted(Arrow arrow, float x, float y) = 0;
    virtual bool isActive() const = 0;
    virtual bool isSensibleToArrowTargetting(ArrowTargetting targetting) const = 0;
    virtual void setActive(bool active) = 0;
};

} // namespace tessaria6::scenes::ui
