// The scene controller: switches under fades, through the loader when a scene file is not loaded,
// the quit scene pushed and popped, and what it does with requests it cannot follow at once.

#include "framework/app/AppFixture.h"
#include "framework/app/newscenes/SuperSceneTransition.h"

#include <gtest/gtest.h>

using namespace apptest;
using Strings = std::vector<std::string>;

namespace {

const std::string IN(newscenes::SceneController::transitionInTag);
const std::string OUT(newscenes::SceneController::transitionOutTag);

struct Scenes : ::testing::Test {
    HeadlessRun run;
    newscenes::SceneController& scenes = run.controller();

    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d", "quit", "menu"}) {
            run.write(std::string("scenes/") + name + ".json", "{}");
            run.registerScene(name);
        }
        for (const char* name : {"a", "b", "quit", "menu"}) run.loadScene(name);
        scenes.setQuitScene(run.sceneID("quit"));
    }
    // Frames until a plain scene is on top again.
    int settle(int maxFrames = 600) {
        int frames = 0;
        while (scenes.isSwitching() && frames < maxFrames) {
            run.frame();
            ++frames;
        }
        return frames;
    }
    std::string top() const { return run.stack().empty() ? "" : run.stack().back(); }
};

} // namespace

TEST_F(Scenes, FirstSwitchPushesTheSceneAndItsFadeIn) {
    scenes.gotoScene(run.sceneID("a"), std::string("hello"));
    EXPECT_EQ(run.stack(), (Strings{"a.json", IN}));
    // onInit on the push, onRun when the fade-in is shown, show when it becomes current.
    EXPECT_EQ(run.log, (Strings{"a onInit hello", "a onRun"}));
    EXPECT_EQ(settle(), 12);
    EXPECT_EQ(run.stack(), (Strings{"a.json"}));
    EXPECT_EQ(run.log.back(), "a show");
}

TEST_F(Scenes, SwitchBetweenLoadedScenesFadesOutThenIn) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    run.log.clear();
    scenes.gotoScene(run.sceneID("b"));
    EXPECT_EQ(run.stack(), (Strings{"b.json", IN, "a.json", OUT}));
    auto* a = dynamic_cast<RecordingScene*>(scenes.findContext(run.sceneID("a"))->getInstance());
    const int rendersBefore = a->renders;
    for (int i = 0; i < 11; ++i) run.frame();
    EXPECT_EQ(top(), OUT);
    EXPECT_EQ(a->renders, rendersBefore + 11); // the old scene is still drawn under its fade-out
    run.frame();
    EXPECT_EQ(run.stack(), (Strings{"b.json", IN}));
    EXPECT_EQ(settle(), 12);
    EXPECT_EQ(run.stack(), (Strings{"b.json"}));
    EXPECT_EQ(run.log, (Strings{"b onInit", "a hide", "b onRun", "b show"}));
}

// A scene that takes long to set itself up (a board building its level) makes the frame that
// follows as long: that time is not taken off its fade-in, which still dims the next frames.
TEST_F(Scenes, TheSceneComingInFadesInAfterItsOwnLongSetUp) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    auto* b = dynamic_cast<RecordingScene*>(scenes.findContext(run.sceneID("b"))->getInstance());
    if (b == nullptr) {
        scenes.gotoScene(run.sceneID("b"));
        settle();
        b = dynamic_cast<RecordingScene*>(scenes.findContext(run.sceneID("b"))->getInstance());
        scenes.gotoScene(run.sceneID("a"));
        settle();
    }
    ASSERT_NE(b, nullptr);
    b->setUpSeconds = 0.25f;
    scenes.gotoScene(run.sceneID("b"));
    while (top() == OUT) run.frame();
    ASSERT_EQ(top(), IN);
    // The frame in which b set itself up, as long as that took.
    run.frame(0.25f + 1.0f / 60);
    ASSERT_EQ(top(), IN);
    const auto* fade = dynamic_cast<newscenes::SuperSceneTransition*>(scenes.getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->getFadeLevel(), newscenes::ISuperSceneTransition::FadeInLimit - 2.0f / 60);
    EXPECT_GE(settle(), 8);
}

TEST_F(Scenes, ALargeFrameEndsAFadeAtOnce) {
    scenes.gotoScene(run.sceneID("a"));
    run.frame(0.2f);
    EXPECT_EQ(run.stack(), (Strings{"a.json"}));
}

TEST_F(Scenes, ASceneWhoseFileIsNotLoadedComesThroughTheLoader) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    run.log.clear();
    scenes.gotoScene(run.sceneID("c"), std::string("argument"));
    EXPECT_EQ(run.stack(), (Strings{"loader.json", IN, "a.json", OUT}));
    EXPECT_EQ(run.log, (Strings{"a hide"})); // c waits for its file
    int frames = 0;
    while (top() != "c.json" && frames++ < 600) run.frame();
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "c onInit argument"), 1);
    EXPECT_GT(run.loader->uis, 0);
    EXPECT_TRUE(run.assets->isLoaded(run.sceneID("c"), AssetTypeCustom::SCENE));
    settle();
    EXPECT_EQ(run.stack(), (Strings{"c.json"}));
}

// Frames until the scene's file is loaded; false when it never is.
bool loadedWithin(HeadlessRun& run, const std::string& name, int frames) {
    for (int i = 0; i < frames && !run.assets->isLoaded(run.sceneID(name), AssetTypeCustom::SCENE); ++i) run.frame();
    return run.assets->isLoaded(run.sceneID(name), AssetTypeCustom::SCENE);
}

TEST_F(Scenes, APreparedSceneLoadsWhileTheRunningOneGoesOnAndComesWithoutTheLoader) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    scenes.prepareScene(run.sceneID("c"));
    EXPECT_TRUE(scenes.isPreparing(run.sceneID("c")));
    ASSERT_TRUE(loadedWithin(run, "c", 600));
    EXPECT_EQ(run.stack(), (Strings{"a.json"}));
    run.frame();
    EXPECT_FALSE(scenes.isPreparing(run.sceneID("c")));
    scenes.gotoScene(run.sceneID("c"));
    EXPECT_EQ(run.stack(), (Strings{"c.json", IN, "a.json", OUT}));
    settle();
    EXPECT_EQ(run.loader->uis, 0);
}

TEST_F(Scenes, APreparationWaitsForTheLoadingScreenToGo) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    scenes.gotoScene(run.sceneID("c"));
    scenes.prepareScene(run.sceneID("d"));
    const auto loaderStands = [&] {
        const Strings stack = run.stack();
        return std::find(stack.begin(), stack.end(), "loader.json") != stack.end();
    };
    for (int frames = 0; loaderStands(); ++frames) {
        ASSERT_LT(frames, 600) << "the loader never went";
        // The loading screen ends with its own scene's file, not with the one prepared after it.
        ASSERT_FALSE(run.assets->isLoaded(run.sceneID("d"), AssetTypeCustom::SCENE)) << "at frame " << frames;
        run.frame();
    }
    EXPECT_TRUE(loadedWithin(run, "d", 600));
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "c onInit"), 1);
}

TEST_F(Scenes, ASwitchBeforeThePreparedSceneHasLoadedShowsTheLoaderForTheRest) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    scenes.prepareScene(run.sceneID("c"));
    scenes.gotoScene(run.sceneID("c"), std::string("early"));
    EXPECT_EQ(run.stack(), (Strings{"loader.json", IN, "a.json", OUT}));
    settle();
    EXPECT_EQ(run.stack(), (Strings{"c.json"}));
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "c onInit early"), 1);
    run.frame();
    EXPECT_FALSE(scenes.isPreparing(run.sceneID("c")));
}

TEST_F(Scenes, PreparingALoadedOrUnregisteredSceneDoesNothing) {
    for (const char* name : {"b", "nowhere"}) {
        scenes.prepareScene(run.sceneID(name));
        EXPECT_FALSE(scenes.isPreparing(run.sceneID(name))) << name;
    }
}

TEST_F(Scenes, ReenteringTheRunningSceneInitialisesItAgain) {
    scenes.gotoScene(run.sceneID("a"), std::string("one"));
    settle();
    scenes.gotoScene(run.sceneID("a"), std::string("two"));
    EXPECT_EQ(run.stack(), (Strings{"a.json", IN, "a.json", OUT}));
    settle();
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "a onInit two"), 1);
    EXPECT_EQ(run.stack(), (Strings{"a.json"}));
}

TEST_F(Scenes, ASwitchAskedForDuringAFadeWaitsForIt) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    scenes.gotoScene(run.sceneID("b"));
    run.frame();
    // A scene's own timer asks for another switch while the fade-out is on top.
    scenes.gotoScene(run.sceneID("menu"));
    EXPECT_EQ(run.stack(), (Strings{"b.json", IN, "a.json", OUT}));
    settle();
    EXPECT_EQ(run.stack(), (Strings{"menu.json"}));
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "b onInit"), 1);
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "menu onInit"), 1);
}

TEST_F(Scenes, AnUnregisteredIdentifierLeadsToTheMainMenuOrStaysPut) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    scenes.gotoScene(run.sceneID("nowhere"));
    EXPECT_EQ(run.stack(), (Strings{"a.json"})); // no main menu named yet
    scenes.setMainMenuScene(run.sceneID("menu"));
    scenes.gotoScene(run.sceneID("nowhere"));
    settle();
    EXPECT_EQ(run.stack(), (Strings{"menu.json"}));
}

TEST_F(Scenes, TheQuitSceneCoversTheRunningSceneOnceAndGoesAgain) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    run.log.clear();
    scenes.callQuitScene();
    scenes.callQuitScene(); // a second close request while it is shown
    EXPECT_EQ(run.stack(), (Strings{"a.json", "quit.json"}));
    EXPECT_EQ(run.log, (Strings{"quit onInit", "quit show", "a hide"}));
    run.log.clear();
    scenes.endQuit();
    EXPECT_EQ(run.stack(), (Strings{"a.json"}));
    EXPECT_EQ(run.log, (Strings{"a show", "quit hide"})); // neither onInit nor onRun again
}

TEST_F(Scenes, AQuitSceneWhoseFileIsNotLoadedEndsTheRun) {
    run.write("scenes/late.json", "{}");
    run.registerScene("late");
    scenes.setQuitScene(run.sceneID("late"));
    scenes.gotoScene(run.sceneID("a"));
    settle();
    scenes.callQuitScene();
    EXPECT_TRUE(run.exited);
    EXPECT_FALSE(run.hub->trappingQuit);
}

TEST_F(Scenes, RegisteringAnIdentifierAgainKeepsItsPlace) {
    const Strings before = scenes.getRegisteredIDs();
    run.registerScene("a");
    EXPECT_EQ(scenes.getRegisteredIDs(), before);
    // The loader's own context comes first.
    EXPECT_EQ(before.front(), run.sceneID("loader"));
}

TEST_F(Scenes, ASceneThatCannotBeMadeIsLoggedAndNothingSwitches) {
    scenes.addPrototype(run.sceneID("b"), "Broken", [](JynApplicationListener&) -> std::unique_ptr<newscenes::SuperScene> {
        throw platform::Error("", "no scene today");
    });
    scenes.gotoScene(run.sceneID("a"));
    settle();
    scenes.gotoScene(run.sceneID("b"));
    EXPECT_EQ(run.stack(), (Strings{"a.json"}));
}

TEST_F(Scenes, FadesTakeTheInputAwayAndEndOnTime) {
    scenes.gotoScene(run.sceneID("a"));
    settle();
    auto* a = dynamic_cast<RecordingScene*>(scenes.findContext(run.sceneID("a"))->getInstance());
    ASSERT_EQ(run.hub->getInputProcessor(), &a->input); // the running scene has the input
    scenes.gotoScene(run.sceneID("b"));
    auto* fadeOut = dynamic_cast<newscenes::SuperSceneTransitionOut*>(scenes.getRunningScene());
    ASSERT_NE(fadeOut, nullptr);
    EXPECT_EQ(run.hub->getInputProcessor(), nullptr);
    run.frame();
    EXPECT_NEAR(fadeOut->getFadeLevel(), 1.0f / 60, 1e-6);
    for (int i = 0; i < 11; ++i) run.frame();
    ASSERT_EQ(top(), IN);
    EXPECT_EQ(run.hub->getInputProcessor(), nullptr); // nor does the fade-in give it back early
    settle();
    auto* b = dynamic_cast<RecordingScene*>(scenes.findContext(run.sceneID("b"))->getInstance());
    EXPECT_EQ(run.hub->getInputProcessor(), &b->input);
}

// A close request cancelled while a fade is on top: the fade goes on from where it was, and the
// scene it leads into runs once.
TEST_F(Scenes, AQuitCancelledDuringAFadeLetsItGoOnWhereItWas) {
    struct Case {
        std::string name;
        bool firstSwitch; // the run's first switch: the scene and its fade-in alone
        int framesBefore; // into the switch before the close request
        std::string fadeOnTop;
    };
    const Case cases[] = {
        {"first switch, fade-in", true, 3, IN},
        {"fade-out", false, 3, OUT},
        {"fade-in after the fade-out", false, 15, IN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun fresh;
        newscenes::SceneController& controller = fresh.controller();
        for (const char* name : {"a", "b", "quit"}) {
            fresh.write(std::string("scenes/") + name + ".json", "{}");
            fresh.registerScene(name);
            fresh.loadScene(name);
        }
        controller.setQuitScene(fresh.sceneID("quit"));
        if (!c.firstSwitch) {
            controller.gotoScene(fresh.sceneID("a"));
            fresh.frame(0.2f);
            fresh.frame(0.2f);
            ASSERT_FALSE(controller.isSwitching());
        }
        fresh.log.clear();
        controller.gotoScene(fresh.sceneID("b"));
        for (int i = 0; i < c.framesBefore; ++i) fresh.frame();
        ASSERT_EQ(fresh.stack().back(), c.fadeOnTop);
        const auto* fade = dynamic_cast<newscenes::SuperSceneTransition*>(controller.getRunningScene());
        ASSERT_NE(fade, nullptr);
        const float level = fade->getFadeLevel();

        controller.callQuitScene();
        EXPECT_EQ(fresh.stack().back(), "quit.json");
        controller.endQuit();
        EXPECT_EQ(controller.getRunningScene(), fade);
        EXPECT_FLOAT_EQ(fade->getFadeLevel(), level);
        EXPECT_EQ(fresh.hub->getInputProcessor(), nullptr);

        int frames = 0;
        while (controller.isSwitching() && frames++ < 600) fresh.frame();
        EXPECT_EQ(fresh.stack(), (Strings{"b.json"}));
        EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), "b onRun"), 1);
        EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), "b onInit"), 1);
    }
}
