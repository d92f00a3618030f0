#pragma once
// The card of one kind on the screen: its face with title, description and the count the player
// holds, a border while raised and a disabled veil that swallows presses. The card is built from
// the template group of the interface stage (or reuses an earlier build of the same name in its
// container), is raised and lowered by its deck, and tells its owner of the pointer.
//
// Coordinates are those of the card's container; −140 is the deck's resting height.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/scene/Group.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Stage.h"
#include "series/powers/headless/CardType.h"

#include <functional>
#include <string>
#include <string_view>

namespace tessaria::powers {

class PowerHost;

class Card {
public:
    using ActorCallback = std::function<void(platform::scene::Actor&)>;
    using Callback = std::function<void()>;

    static constexpr float RESTING_Y = -140;
    static constexpr float BOUNCE_Y = -100;

    explicit Card(CardType cardType) : cardType(cardType) {}
    virtual ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    // Builds the card into `container` from the template of `stage` (whose layout is `file`),
    // under the group name `name`; texts and count through `host`.
    virtual void createWidgets(PowerHost& host, platform::scene::Stage& stage, std::string_view file,
                               platform::scene::Group& container, std::string_view name);
    // The same on the host's interface stage.
    virtual void createWidgets(PowerHost& host, platform::scene::Group& container, std::string_view name);
    // The same, the group named after the kind's title key.
    virtual void createWidgets(PowerHost& host, platform::scene::Group& container);

    virtual void addGroupBottomMargin();
    virtual void disable();
    virtual void enable();
    virtual zoltra::widgets::SuperImage& getCardBorderWidget() const { return *border; }
    // The level's stock of the kind.
    virtual int getCardCount() const;
    virtual zoltra::widgets::SuperImage& getCardCountImageWidget() const { return *imgCardCount; }
    virtual zoltra::widgets::SuperLabel& getCardCountWidget() const { return *lblCardCount; }
    virtual zoltra::widgets::SuperLabel& getCardDescriptionWidget() const { return *description; }
    virtual zoltra::widgets::SuperLabel& getCardTitleWidget() const { return *title; }
    virtual CardType getCardType() const { return cardType; }
    virtual zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    virtual void hideGroup() { group->setVisible(false); }
    virtual bool isMaximized() const { return maximized; }
    virtual void keepPosition(float x, float y) {
        storedX = x;
        storedY = y;
    }
    // Raised to height `y`: the border and a hover glow show.
    virtual void maximize(float y);
    // Lowered to height `y`.
    virtual void minimize(float y);
    virtual void setCardCountWidget(zoltra::widgets::SuperLabel& label) { lblCardCount = &label; }
    virtual void setEventHandlers(Callback onEnter, Callback onExit, ActorCallback onMoved, ActorCallback onClicked);
    virtual void showCardCount(bool show);
    virtual void showGroup() { group->setVisible(true); }
    virtual void updateCardCount();
    // The new count with a little bounce of the card and sparkles over its badge.
    virtual void updateCardCountFancy();
    // The card was played: sparkles over it, the count refreshed, then `callback`.
    virtual void used(Callback callback);

    float getStoredX() const { return storedX; }
    float getStoredY() const { return storedY; }
    zoltra::widgets::SuperImage& getDisabledWidget() const { return *disabled; }
    zoltra::widgets::SuperWidget* getHoverEffect() const { return partHover; }
    // Gives the hover glow back to the effect registry.
    void freeHover();

private:
    class CardListener : public platform::scene::InputListener {
    public:
        explicit CardListener(Card& card) : card(card) {}
        void enter(platform::scene::InputEvent&, float, float, int, platform::scene::Actor* from) override;
        void exit(platform::scene::InputEvent&, float, float, int, platform::scene::Actor* to) override;
        bool mouseMoved(platform::scene::InputEvent& event, float x, float y) override;
        bool touchDown(platform::scene::InputEvent& event, float x, float y, int pointer, int button) override;

    private:
        Card& card;
    };

    void layout();
    platform::scene::Group& effectLayer() const;

    CardType cardType;
    Callback onEnter = [] {};
    Callback onExit = [] {};
    ActorCallback onMoved = [](platform::scene::Actor&) {};
    ActorCallback onClicked = [](platform::scene::Actor&) {};
    PowerHost* ui = nullptr;
    platform::scene::Stage* stage = nullptr;
    zoltra::widgets::SuperGroup* group = nullptr;
    zoltra::widgets::SuperLabel* title = nullptr;
    zoltra::widgets::SuperLabel* description = nullptr;
    zoltra::widgets::SuperLabel* lblCardCount = nullptr;
    zoltra::widgets::SuperImage* imgCardCount = nullptr;
    zoltra::widgets::SuperImage* border = nullptr;
    zoltra::widgets::SuperImage* disabled = nullptr;
    zoltra::widgets::SuperImage* face = nullptr;
    zoltra::widgets::SuperWidget* partHover = nullptr;
    float storedX = 0;
    float storedY = 0;
    bool maximized = false;
};

} // namespace tessaria::powers
