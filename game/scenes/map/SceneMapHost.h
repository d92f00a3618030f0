#pragma once
// The MapHost of a running scene: its default stage, the hub's profiles, sounds, music and input,
// the game's texts, scene arguments and configuration, the scene graph and a message box on the
// scene's own message-box stage.

#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/map/MapHost.h"
#include "platform/core/Log.h"

#include <memory>

namespace tessaria6::scenes {

class SuperSceneQyr;

namespace map {

class SceneMapHost final : public MapHost {
public:
    // The stage file that holds the message box.
    static constexpr std::string_view MESSAGE_BOX_STAGE = "msgbox.json";

    explicit SceneMapHost(SuperSceneQyr& scene);
    ~SceneMapHost() override;

    platform::scene::Stage& getStage() override;
    platform::scene::Actor* findWidget(std::string_view name) override;
    User* getPlayer() override;
    void saveAll() override;
    void gotoScene(std::string_view name) override;
    void playSound(std::string_view name) override;
    void playMusic(std::string_view name) override;
    const MessageBase& getMessages() const override;
    SceneArguments& getArguments() override;
    platform::FileHandle getLevelFile(int world, int level) const override;
    bool isKeyPressed(platform::app::Key key) const override;
    bool hasCheats() const override;
    void showMessage(std::string_view title, std::string_view text) override;

    const MessageBoxExt* getMessageBox() const { return messageBox_.get(); }
    // The box on the scene's message-box stage, made at its first use; none without the stage.
    MessageBoxExt* messageBox();

private:
    SuperSceneQyr& scene_;
    std::unique_ptr<MessageBoxExt> messageBox_;
    platform::Logger log_{"SceneMapHost"};
};

} // namespace map
} // namespace tessaria6::scenes
