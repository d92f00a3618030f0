#pragma once
// The hero powers' seams without a display, for tests and the level tools: five gauges that keep
// their fill, place and button state as the HUD's do, and the powers' effects, which complete on
// the owner's next `tick()` (as the animated ones do on a later frame, never inside the call) and
// count each call. The designer's outcome is the test's to give: `finishDesigner` or
// `closeDesignerByHand`.

#include "game/battle/FPUParts.h"
#include "series/decorations/headless/CompletionQueue.h"

#include <array>
#include <map>
#include <string>

namespace tessaria6::scenes {

class FPUGaugeHeadless final : public FPUGauge {
public:
    static constexpr float WIDTH = 150;

    void setAction(FPUCallback callback) override { action = std::move(callback); }
    void show(float x, float y, int level) override;
    void updateFill(int amount, bool feedback) override;
    int getFill() const override { return fill; }
    void enableButtons(bool enabled) override { buttonsEnabled = enabled; }
    float getWidth() const override { return WIDTH; }
    float getX() const override { return x; }
    float getY() const override { return y; }
    bool isShown() const override { return shown; }

    bool isChargedUp() const { return fill >= FPUSystem::MAX_FILL_FACTOR; }
    // The avatar's press: only a full gauge with its button awake fires, emptied first.
    bool press();

    FPUCallback action;
    float x = 0, y = 0;
    int level = 0;
    int fill = 0;
    bool shown = false;
    bool buttonsEnabled = false;
    // Times the full-charge feedback played.
    int chargedFeedbacks = 0;
};

class FPUHeadless final : public FPUEffects {
public:
    using FPU = FPUSystem::FPU;

    FPUGaugeHeadless& gauge(FPU power) { return gauges.at(static_cast<std::size_t>(power.ordinal())); }
    void tick() { queue.tick(); }
    bool isIdle() const { return queue.isIdle(); }
    int& count(const std::string& name) { return counts[name]; }
    int counted(const std::string& name) const {
        auto found = counts.find(name);
        return found != counts.end() ? found->second : 0;
    }

    // ---- the effects
    void prepareBlade(FPUCallback onCancel) override { cancelPress = std::move(onCancel); }
    void showBlade() override;
    bool isBladeShown() const override { return bladeShown; }
    void hideBlade() override;
    void zapImmune(int view, const std::string& text) override;
    void zapBegin(float gaugeX, float gaugeY) override;
    void zap(int view, FPUCallback arrived) override;
    void zapHit() override { ++count("zapHit"); }
    bool isDesignerDisplayed() const override { return designerShown; }
    void openDesigner(FPUCallback done, FPUCallback close) override;
    void loadDesignedChain() override { ++count("loadDesignedChain"); }
    void closeDesigner() override { designerShown = false; }
    void timeWarp(Counter counter, float fromX, float fromY, FPUCallback arrived) override;
    void refreshCounter(Counter counter) override { ++count("refresh" + counterName(counter)); }
    void mysticCat() override { ++count("mysticCat"); }
    void catSlash(int view, FPUCallback done) override;
    void catRefill(float toX, float toY) override;

    // The player's answers: the cancel button, the designer's done and close.
    void pressCancel();
    void finishDesigner();
    void closeDesignerByHand();

    static std::string counterName(Counter counter);

    std::array<FPUGaugeHeadless, 5> gauges;
    FPUCallback cancelPress;
    FPUCallback designerDone, designerClose;
    bool bladeShown = false;
    bool designerShown = false;
    std::string lastTalk;
    int lastView = -1;
    std::vector<std::pair<float, float>> refills;

private:
    tessaria::decorations::CompletionQueue queue;
    std::map<std::string, int> counts;
};

} // namespace tessaria6::scenes
