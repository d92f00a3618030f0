#pragma once
// The base of the game's scenes: builds the scene's stages from its scene file on its first
// entry, draws them and feeds them input, finds widgets by name, resets the buttons' hover look
// when the scene is entered again, and gives every top-level button the default click sound.
//
// A scene's onInit begins with `setUpOnce()`: the first entry builds the stages and runs the
// scene's own `setup()`; later entries only reset the buttons. The scene file (with all its
// stages) is loaded before onInit runs.
//
// Lookups: `fw` gives none for a missing widget; `w` throws platform::Error naming the scene and
// the widget, as a scene cannot run without the widgets it drives.
//
// `noticeBox` is the box where the game tells what befell the scene from outside (a save that
// failed): a scene with a message box of its own gives that one, the others one on their
// message-box stage when their file lists it. It lies on top of everything the scene draws (the
// last stage, or the box's own stage when that is the only one), and a notice still open in it
// when the scene is left goes on to the next scene.

#include "framework/app/assets/IAssets.h"
#include "framework/app/newscenes/SuperScene.h"
#include "game/records/SceneQyr.h"
#include "game/scenes/SceneStages.h"
#include "platform/core/Error.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessaria6 {
class GameServices;
}

namespace tessaria6::scenes {

class MessageBoxExt;

class SuperSceneQyr : public zoltra::app::newscenes::SuperScene {
public:
    // What playSound takes to play nothing.
    static constexpr std::string_view NO_SOUND = "";

    // The stage file of the message box a scene without one of its own may list.
    static constexpr std::string_view MESSAGE_BOX_STAGE = "msgbox.json";

    explicit SuperSceneQyr(zoltra::app::JynApplicationListener& listener);
    ~SuperSceneQyr() override;

    // None when the scene has no message box. Throws platform::Error when its message-box stage
    // lacks a widget of the box.
    virtual MessageBoxExt* noticeBox();

    platform::scene::Actor* fw(std::size_t index, std::string_view name) const { return stages_.findActor(index, name); }
    platform::scene::Actor* fw(std::string_view name) const { return stages_.findActor(name); }
    template <class T> T* fw(std::string_view name) const { return dynamic_cast<T*>(fw(name)); }
    template <class T> T* fw(std::size_t index, std::string_view name) const { return dynamic_cast<T*>(fw(index, name)); }

    template <class T = platform::scene::Actor> T& w(std::string_view name) const { return required<T>(fw(name), name); }
    template <class T = platform::scene::Actor> T& w(std::size_t index, std::string_view name) const {
        return required<T>(fw(index, name), name);
    }
    // The widget of that name in the stage built from the stage file `stage`.
    template <class T = platform::scene::Actor> T& w(std::string_view stage, std::string_view name) const {
        platform::scene::Stage* found = stages_.find(stage);
        return required<T>(found ? found->getRoot().findActor(name) : nullptr, name);
    }

    void hideAll() { stages_.hideAll(); }
    // The identifier of a music file named below the music folder.
    std::string music(std::string_view name) const;
    // Plays a sound identifier, or nothing for NO_SOUND.
    void playSound(std::string_view sound);
    void resetStageFocus() { stages_.resetStageFocus(); }
    void setupDefaultStage(const SceneQyr& scene) { stages_.setupDefaultStage(scene); }
    void setupStage(std::string_view name) { stages_.setupStage(name); }

    void render(float delta) override;
    void drawAsItStands() override;
    void resize(int width, int height) override { stages_.resize(width, height); }
    void show() override { stages_.show(); }
    void hide() override;

    const SceneStages& getStages() const { return stages_; }
    platform::scene::Stage* getDefaultStage() const { return stages_.getDefaultStage(); }
    // The identifier of the scene's own file (known from its first entry on).
    const std::string& getSceneID() const { return sceneID_; }

protected:
    // The scene's start at every entry: the first builds the stages and runs setup().
    void setUpOnce();
    // The scene's own set-up, once per scene instance, after its stages exist.
    virtual void setup() {}

    GameServices& game() const;
    zoltra::app::assets::IAssets& assetManager_;

private:
    template <class T> T& required(platform::scene::Actor* actor, std::string_view name) const {
        T* found = dynamic_cast<T*>(actor);
        if (!found) throw platform::Error(sceneID_, "the scene needs its widget '" + std::string(name) + "'");
        return *found;
    }

    SceneStages stages_;
    std::string sceneID_;
    bool setUp_ = false;
    std::unique_ptr<MessageBoxExt> noticeBox_;
};

} // namespace tessaria6::scenes
