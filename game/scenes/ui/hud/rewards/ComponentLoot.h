#pragma once
// The loot windows: one won card (its face, count and description) over a dimmed screen, with a
// title that drops in and rises away, two sparkling effects and an OK button that appears once
// the card has grown in. ComponentLoot stands on the board screen's interface and holds the
// board's clicks while it shows; ComponentLootDetached is the same window on any stage.
//
// Nothing in the game opens either yet; they are complete for the reward that will.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/scenes/ui/hud/Component.h"
#include "platform/scene/Stage.h"
#include "series/powers/Card.h"
#include "series/powers/headless/CardType.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::app {
class GameHub;
}
namespace tessaria6 {
class MessageBase;
}

namespace tessaria6::scenes {

// The coins of the two gold cards.
struct Loot {
    static constexpr int GOLD_100_AMOUNT = 400;
    static constexpr int GOLD_500_AMOUNT = 1000;
};

namespace ui {

class LootCardHost;

// What both windows share: the actors, the cards and the show.
class LootWindow {
public:
    using Callback = std::function<void()>;
    using Message = std::function<std::string(std::string_view)>;
    static constexpr float SHOWN_ALPHA = 0.65f;
    static constexpr float OK_AFTER = 2.8f, CARD_AFTER = 2.1f, CARD_GROWS = 0.5f;
    static constexpr float TITLE_FADES = 1.5f, TITLE_DROPS = 0.7f, TITLE_RESTS = 0.5f, TITLE_RISES = 0.2f;

    // Throws platform::Error naming `file` when an actor is missing.
    LootWindow(platform::scene::Stage& stage, std::string_view file, Message message, zoltra::actors::Overlay& overlay,
               bool placeCount);
    ~LootWindow();

    void show(tessaria::powers::CardType kind, int count, const std::vector<Callback>& callbacks);
    void hide();
    void hideAllImages();

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperLabel& getTitle() const { return *lblTitle; }
    zoltra::widgets::SuperLabel& getDescription() const { return *lblDescription; }
    zoltra::widgets::SuperTextButton& getOK() const { return *btnOK; }
    zoltra::actors::Overlay& getOverlay() const { return overlay; }
    tessaria::powers::Card& card(tessaria::powers::CardType kind) const { return *slots.at(kind); }
    // The description the window gives the kind.
    std::string descriptionOf(tessaria::powers::CardType kind) const;

private:
    void layOut(tessaria::powers::Card& card, tessaria::powers::CardType kind, float width);
    void animate(tessaria::powers::Card& card);

    platform::scene::Stage& stage;
    Message message;
    zoltra::actors::Overlay& overlay;
    bool placeCount;
    std::unique_ptr<LootCardHost> cardHost;
    zoltra::widgets::SuperGroup* group = nullptr;
    zoltra::widgets::SuperLabel* lblTitle = nullptr;
    zoltra::widgets::SuperLabel* lblDescription = nullptr;
    zoltra::widgets::SuperParticles* partLoot = nullptr;
    zoltra::widgets::SuperParticles* partLoot2 = nullptr;
    zoltra::widgets::SuperTextButton* btnOK = nullptr;
    std::map<tessaria::powers::CardType, std::unique_ptr<tessaria::powers::Card>> slots;
};

class ComponentLoot : public Component {
public:
    using Callback = LootWindow::Callback;
    explicit ComponentLoot(BoardUI& ui);

    using Component::show;
    // `callbacks[0]`, when set, runs on the OK button.
    void show(tessaria::powers::CardType kind, int count, const std::vector<Callback>& callbacks);
    void hide() override;
    void hideAllImages() { window.hideAllImages(); }
    LootWindow& getWindow() { return window; }

    // The kinds won once, shown without a count.
    static bool isUniqueCard(tessaria::powers::CardType kind);
    // The number the kind's description names (0 for most).
    static int getCardDescriptionExpansion(tessaria::powers::CardType kind);
    // How a released arrow is aimed, in words; a fixed text for any other kind.
    static std::string getArrowTargetExpansion(tessaria::powers::CardType kind, const LootWindow::Message& message);

private:
    LootWindow window;
};

class ComponentLootDetached {
public:
    using Callback = LootWindow::Callback;
    // `headless`: the stage draws without OpenGL (tests).
    ComponentLootDetached(zoltra::app::GameHub& gameHub, platform::scene::Stage& stage, std::string_view file,
                          const MessageBase& messages, bool headless = false);

    void show(tessaria::powers::CardType kind, int count, const std::vector<Callback>& callbacks);
    void hide() { window.hide(); }
    LootWindow& getWindow() { return window; }

private:
    static zoltra::actors::Overlay& overlayOn(platform::scene::Stage& stage, bool headless);

    zoltra::app::GameHub& gameHub;
    LootWindow window;
};

} // namespace ui
} // namespace tessaria6::scenes
