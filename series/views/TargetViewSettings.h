#pragma once
// The goal panel's base widgets and bar regions (TargetView::Settings), filled by the board
// scene from named widgets of its stages, and the pools of clones of those bases
// (TargetView::WidgetPool, one per base).

#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/gfx/TextureRegion.h"
#include "series/boards/ScaleKind.h"
#include "series/views/SuperWidgetPool.h"

#include <map>
#include <memory>
#include <vector>

namespace tessaria::views {

// The bases are borrowed from the stage that holds them; it outlives the panel.
struct TargetViewSettings {
    zoltra::widgets::SuperLabel* baseForLabelDescription = nullptr;
    zoltra::widgets::SuperLabel* baseForLabelValue = nullptr;
    zoltra::widgets::SuperAnimation* baseForCheckmarkAnimation = nullptr;
    zoltra::widgets::SuperParticles* baseForCheckmarkParticles = nullptr;
    // RED, BLUE, GREEN, MAGENTA, ORANGE, PINK.
    std::map<boards::ScaleKind, zoltra::widgets::SuperImage*> baseForGoalCapture;
    // The six colours and ANY.
    std::map<boards::ScaleKind, zoltra::widgets::SuperImage*> baseForGoalCollect;
    zoltra::widgets::SuperImage* baseForGoalCover = nullptr;
    zoltra::widgets::SuperImage* baseForGoalFlower = nullptr;
    zoltra::widgets::SuperImage* baseForGoalSkull = nullptr;
    zoltra::widgets::SuperImage* baseForGoalRock = nullptr;
    zoltra::widgets::SuperImage* baseForGoalShadow = nullptr;
    zoltra::widgets::SuperImage* baseForGoalColoredMinion = nullptr;
    zoltra::widgets::SuperImage* baseForGoalEnemies = nullptr;
    platform::gfx::TextureRegion shaderFillBackgroundTextureRegion;
    // Cover, rock, skull, shadow, enemies and coloured-minion goals.
    platform::gfx::TextureRegion shaderForegroundGoalCoverTextureRegion;
    platform::gfx::TextureRegion shaderForegroundGoalFlowerTextureRegion;
    // Collect and capture goals by colour (the six colours and ANY).
    std::map<boards::ScaleKind, platform::gfx::TextureRegion> shaderFillForegroundTextureRegion;
    // When true, a PLAY notification is not shown.
    bool ignorePlayCompleted = false;
};

// A pool of clones of one base widget, without an upper bound. A freed widget leaves its group,
// and an effect or animation is set back to its beginning.
class TargetViewWidgetPool : public SuperWidgetPool {
public:
    using SuperWidgetPool::SuperWidgetPool;
    const zoltra::widgets::SuperWidget& getBase() const { return getBaseActor(); }

protected:
    void restore(zoltra::widgets::SuperWidget& widget) override;
};

// The pools by base (TargetView::pools).
struct TargetViewPools {
    std::map<const zoltra::widgets::SuperWidget*, std::unique_ptr<TargetViewWidgetPool>> pools;
    // The pool of a base, or none.
    TargetViewWidgetPool* find(const zoltra::widgets::SuperWidget* base) const {
        const auto it = pools.find(base);
        return it == pools.end() ? nullptr : it->second.get();
    }
};

} // namespace tessaria::views
