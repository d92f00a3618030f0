#pragma once
// The four closing scenes.
//
// SceneEnding, the results page, reached when a won level has no next one: the title blinks and
// rises, confetti falls, and 4.1 s in the player's lifetime statistics and the button appear.
// Leaving decides from the profile: royal mode already open leads on (saved at the mode
// selection); levels still to complete lead to the levels-left page (saved at the world map);
// every level completed opens royal mode and leads to its announcement (saved at the mode
// selection). The profiles are saved before the switch.
//
// SceneEnding2, the royal-mode announcement; SceneEnding3, the levels-left page: both show this
// visit's profile and lead on to the final story. SceneEnding4, the closing page after the final
// story: back to the main menu, nothing saved.
//
// Every button leaves once.

#include "game/scenes/SuperSceneQyr.h"
#include "platform/core/Log.h"

#include <string>
#include <string_view>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class SceneEnding : public SuperSceneQyr {
public:
    static constexpr std::string_view MUSIC_NAME = "final";
    // Seconds until the statistics show.
    static constexpr float STATS_AT = 4.1f;

    // What leaving the results page does to a profile and where it leads.
    struct Leave {
        std::string savedWhere;
        std::string next;
        bool royalOpened = false;
    };
    static Leave leaveFor(const User& user);
    // Applies leaveFor to the profile (royal mode, saved place).
    static Leave applyLeave(User& user);

    // The achievements shown: got, of all, the percentage (truncated) and its rating's key.
    struct Achievements {
        int achieved = 0;
        int total = 0;
        int percent = 0;
        std::string_view ratingKey;
    };
    static Achievements achievementsOf(const User& user);
    static std::string_view ratingKey(int percent);
    // The number of campaign levels, of stars, keys and locked doors the statistics count.
    static int levelCount();

    explicit SceneEnding(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    void showStats();
    void gotoNextScene();

    bool statsShown() const { return statsShown_; }

private:
    void setup() override;
    std::string format(std::string_view key, const std::vector<int>& values) const;

    bool statsShown_ = false;
    bool left = false;
    platform::Logger log_{"SceneEnding"};
};

// The three pages after the results: a button that leaves once per visit.
class SceneEndingPage : public SuperSceneQyr {
public:
    explicit SceneEndingPage(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}
    void onInit(const std::any&) override { setUpOnce(); }
    virtual void gotoNextScene() = 0;

protected:
    // The visit starts: the button may leave again.
    void arrive() { left = false; }
    // True the first time in a visit.
    bool leaveOnce() {
        if (left) return false;
        left = true;
        return true;
    }
    // Wires the page's button to gotoNextScene.
    void wireNext();

private:
    bool left = false;
};

class SceneEnding2 : public SceneEndingPage {
public:
    explicit SceneEnding2(zoltra::app::JynApplicationListener& listener) : SceneEndingPage(listener) {}
    void onRun() override;
    void gotoNextScene() override;

private:
    void setup() override { wireNext(); }
};

class SceneEnding3 : public SceneEndingPage {
public:
    explicit SceneEnding3(zoltra::app::JynApplicationListener& listener) : SceneEndingPage(listener) {}
    void onRun() override;
    void gotoNextScene() override;
    std::string infoText() const;

private:
    void setup() override { wireNext(); }
    platform::Logger log_{"SceneEnding3"};
};

class SceneEnding4 : public SceneEndingPage {
public:
    explicit SceneEnding4(zoltra::app::JynApplicationListener& listener) : SceneEndingPage(listener) {}
    void onRun() override;
    void gotoNextScene() override;

private:
    void setup() override;
};

} // namespace tessaria6::scenes
