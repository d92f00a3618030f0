/*
 * Turns the rows of the registration table into pools of the effect registry. For each row it
 * builds the widget's name, asks the finder of the row's stage for it, checks its class and hands
 * it to `SFX::registerEffect`.
 */
#include "series/views/SFXRegistrations.h"

#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/core/Error.h"
#include "series/views/ViewNames.h"

#include <typeinfo>

namespace tessaria::views {

std::string effectWidgetName(SFX::ID id) { return std::string(names::SFX_PREFIX).append(SFX::name(id)); }

namespace {

// Compares the exact dynamic type, so a class derived from the expected widget is refused too.
bool isOfKind(zoltra::widgets::SuperWidget& widget, EffectKind kind) {
    switch (kind) {
    case EffectKind::IMAGE: return typeid(widget) == typeid(zoltra::widgets::SuperImage);
    case EffectKind::PARTICLES: return typeid(widget) == typeid(zoltra::widgets::SuperParticles);
    case EffectKind::ANIMATION: return typeid(widget) == typeid(zoltra::widgets::SuperAnimation);
    }
    // Reached only by a value without a case above; such a row then fails the kind check.
    return false;
}

const char* kindName(EffectKind kind) {
    switch (kind) {
    case EffectKind::IMAGE: return "an image";
    case EffectKind::PARTICLES: return "a particle effect";
    case EffectKind::ANIMATION: return "a frame animation";
    }
    return "";
}

} // namespace

void registerEffects(SFX& sfx, const WidgetFinder& board, std::string_view boardFile, const WidgetFinder& hud,
                     std::string_view hudFile) {
    for (const EffectRegistration& row : EFFECT_REGISTRATIONS) {
        const bool onBoard = row.stage == EffectStage::BOARD;
        const std::string name = effectWidgetName(row.id);
        zoltra::widgets::SuperWidget* widget = onBoard ? board(name) : hud(name);
        const std::string file(onBoard ? boardFile : hudFile);
        if (widget == nullptr) throw platform::Error(file, "no widget " + name + " for the effect " + std::string(SFX::name(row.id)));
        if (!isOfKind(*widget, row.kind))
            throw platform::Error(file, "the widget " + name + " must be " + kindName(row.kind));
        // Runs row by row, so when a later row throws, the effects before it stay registered.
        sfx.registerEffect(row.id, *widget);
    }
}

} // namespace tessaria::views
