/*
 * Puts an instant switch to full opacity before a repeated pair of fades, so the first fade starts
 * from alpha 1 whatever the actor had.
 */
#include "series/actions/MetaAction.h"

namespace tessaria::actions {

platform::scene::Pooled<platform::scene::SequenceAction> MetaAction::blink(const platform::scene::Actions& actions,
                                                                           float duration, int count) {
    // A duration of 1 with count 3 gives six fades of 0.5 seconds.
    const float half = duration / 2;
    return actions.sequence(actions.alpha(1, 0),
                            actions.repeat(count, platform::scene::ActionPtr(actions.sequence(
                                                      actions.alpha(0, half), actions.alpha(1, half)))));
}

} // namespace tessaria::actions
