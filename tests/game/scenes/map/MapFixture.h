#pragma once
// The world map and the gallery over their baked stage files (<build>/resources/stages/worldmap.json
// and achievements.json) and the baked message table, without a window: a host that records what
// the scenes ask of the game (saves, scene switches, sounds, boxes) and holds the keys held.

#include "../ui/hud/HudFixture.h"
#include "framework/widgets/WidgetKeys.h"
#include "game/scenes/map/MapHost.h"

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace maptest {

struct FakeMapHost final : tessaria6::scenes::map::MapHost {
    platform::scene::Stage& stage;
    tessaria6::User player;
    bool hasPlayer = true;
    tessaria6::MessageBase messages;
    tessaria6::SceneArguments arguments;
    std::filesystem::path resources;
    std::set<platform::app::Key> held;
    bool cheats = false;
    int saves = 0;
    std::vector<std::string> switches, sounds, music, boxes;
    std::vector<std::string> savedWhereAtSave;

    explicit FakeMapHost(platform::scene::Stage& stage) : stage(stage) { player.setName("Anna"); }

    platform::scene::Stage& getStage() override { return stage; }
    platform::scene::Actor* findWidget(std::string_view name) override { return stage.getRoot().findActor(name); }
    tessaria6::User* getPlayer() override { return hasPlayer ? &player : nullptr; }
    void saveAll() override {
        ++saves;
        savedWhereAtSave.push_back(player.getSavedWhere());
    }
    void gotoScene(std::string_view name) override { switches.emplace_back(name); }
    void playSound(std::string_view name) override { sounds.emplace_back(name); }
    void playMusic(std::string_view name) override { music.emplace_back(name); }
    const tessaria6::MessageBase& getMessages() const override { return messages; }
    tessaria6::SceneArguments& getArguments() override { return arguments; }
    platform::FileHandle getLevelFile(int world, int level) const override {
        return platform::FileHandle(resources / "levels" / (std::to_string(world) + "-" + std::to_string(level) + ".json"));
    }
    bool isKeyPressed(platform::app::Key key) const override { return held.contains(key); }
    bool hasCheats() const override { return cheats; }
    void showMessage(std::string_view title, std::string_view text) override {
        boxes.push_back(std::string(title) + " | " + std::string(text));
    }
};

// A scratch resources folder of the test's own, gone at the end.
struct ScratchFolder {
    std::filesystem::path root;
    explicit ScratchFolder(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("tessaria-map-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "levels");
    }
    ~ScratchFolder() { std::filesystem::remove_all(root); }
    void write(const std::string& relative, const std::string& text) const {
        platform::FileHandle(root / relative).writeText(text);
    }
};

// A scene's stage built from its baked stage file, with the game's texts.
struct SceneStage {
    widgettest::World world;
    viewstest::BoardStage assets{world, true};
    platform::scene::Stage stage{std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch};
    tessaria6::StringsTableQyr texts;
    FakeMapHost host{stage};

    explicit SceneStage(const std::string& stageName) {
        stage.getViewport().update(1920, 1200, true);
        // The stage files' own texts, as the game loads them before any scene.
        widgettest::Table& stageTexts = world.strings(zoltra::app::assets::fileName(
            zoltra::widgets::keys::SPECIAL_STRINGS_TABLE, zoltra::app::assets::STRINGSTABLE_FOLDER));
        std::istringstream lines(platform::FileHandle(viewstest::BoardStage::baked() / "strings" / "stage-texts.txt").readText());
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            stageTexts.put(line.substr(0, eq), line.substr(eq + 1));
        }
        hudtest::addStageWidgets(stage, world, stageName);
        hudtest::loadMessages(texts);
        host.messages.init(&texts, "messages");
    }
    // Runs the stage's actions for `seconds`, in frames of a sixtieth of a second.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) stage.act(1.0f / 60);
    }
    platform::gfx::Vector2 screenOf(const platform::scene::Actor& actor) const {
        const auto centre = actor.localToStageCoordinates({actor.getWidth() * 0.5f, actor.getHeight() * 0.5f});
        return stage.stageToScreenCoordinates(centre);
    }
    // A press and a release in the middle of an actor, through the stage's input.
    void touch(const platform::scene::Actor& actor) {
        const auto screen = screenOf(actor);
        stage.touchDown(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
        stage.touchUp(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
    }
    void pointAt(const platform::scene::Actor& actor) {
        const auto screen = screenOf(actor);
        stage.mouseMoved(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The stage tells what the pointer entered and left when it next acts.
        stage.act(0);
    }
};

} // namespace maptest
