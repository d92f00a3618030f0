#pragma once
// A clickable hero-power button with a price, and the blade power built on it: the button shows
// while its power may be used (a disabled image stands in otherwise), sparkles while the pointer
// is over it and bursts when pressed. The running game builds its powers from the power-up
// gauges instead; these two stay ready for a power panel of buttons.

#include "framework/widgets/SuperParticles.h"
#include "platform/scene/Actor.h"
#include "platform/scene/InputListener.h"
#include "series/boards/Board.h"
#include "series/boards/PlayChain.h"
#include "series/powers/BanditBladeSFX.h"

#include <functional>
#include <string_view>

namespace tessaria::powers {

class HeroPower {
public:
    using Supplier = std::function<bool()>;
    using Callback = std::function<void()>;

    // The button's one listener of this kind: one left by an earlier power on it goes first.
    class HeroPowerListener : public platform::scene::InputListener {
    public:
        explicit HeroPowerListener(HeroPower& power) : power(power) {}
        void enter(platform::scene::InputEvent& event, float x, float y, int pointer, platform::scene::Actor* from) override;
        void exit(platform::scene::InputEvent& event, float x, float y, int pointer, platform::scene::Actor* to) override;
        bool touchDown(platform::scene::InputEvent& event, float x, float y, int pointer, int button) override;

    private:
        HeroPower& power;
    };

    HeroPower(platform::scene::Actor& button, platform::scene::Actor& disabledImage,
              zoltra::widgets::SuperParticlesBase& onHoverParticles, zoltra::widgets::SuperParticlesBase& onClickParticles,
              int cost, Supplier isActive, Callback onClick);
    virtual ~HeroPower() = default;
    HeroPower(const HeroPower&) = delete;
    HeroPower& operator=(const HeroPower&) = delete;

    virtual void attach(boards::Board& board) { this->board = &board; }
    virtual void attach(boards::PlayChain& playChain) { this->playChain = &playChain; }
    virtual void restoreCost() { currentCost = originalCost; }
    virtual void setCost(int cost) { currentCost = cost; }
    // Shows the button while the power may be used, the disabled image otherwise.
    virtual void update();

    int getCost() const { return currentCost; }
    int getOriginalCost() const { return originalCost; }

protected:
    platform::scene::Actor& button;
    Supplier isActive;
    Callback onClick;
    platform::scene::Actor& disabledImage;
    zoltra::widgets::SuperParticlesBase& onHoverParticles;
    zoltra::widgets::SuperParticlesBase& onClickParticles;
    int originalCost;
    int currentCost;
    boards::Board* board = nullptr;
    boards::PlayChain* playChain = nullptr;
};

// The blade power's button: the blade at the pointer while it waits for its cell, with the
// blade sound when it comes out.
class HeroPowerBanditBlade : public HeroPower, public BanditBladeSFX {
public:
    using Sound = std::function<void(std::string_view)>;
    static constexpr std::string_view SOUND = "blade";

    HeroPowerBanditBlade(platform::scene::Actor& button, platform::scene::Actor& disabledImage,
                         zoltra::widgets::SuperParticlesBase& onHoverParticles,
                         zoltra::widgets::SuperParticlesBase& onClickParticles, int cost, Supplier isActive,
                         Callback onClick, Sound sound);

    using BanditBladeSFX::attach;
    using HeroPower::attach;
    void activateSFX() override;
    void update() override;

private:
    Sound sound;
};

} // namespace tessaria::powers
