#pragma once
// The game's loader scene, shown between the fades while the next scene's files load: a bar
// that fills with the registry's progress (never moving back), a label announcing the loading
// that drops in with a bounce, and from the second loading of the run on the game's logo, cut
// into 40 vertical strips that twinkle in and out and settle at full opacity when the loading is
// all but done.
//
// Its stage file names, in its default stage: the bar image `imgLoaderFill` (the bar
// `partialLoaderFill` is made over it), the logo `imgLogo` and the label `lblLoading`.

#include "framework/app/newscenes/SuperSceneLoader.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/scenes/SceneStages.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

class SceneLoader : public zoltra::app::newscenes::SuperSceneLoader {
public:
    static constexpr std::string_view FILL_NAME = "partialLoaderFill";
    static constexpr std::string_view FILL_IMAGE_NAME = "imgLoaderFill";
    static constexpr std::string_view LOGO_NAME = "imgLogo";
    static constexpr std::string_view LABEL_NAME = "lblLoading";
    static constexpr int LOGO_PIECES = 40;
    // Past this progress the strips stop twinkling.
    static constexpr float SETTLED_PROGRESS = 0.98f;

    SceneLoader(zoltra::app::JynApplicationListener& listener, zoltra::app::assets::IAssets& assets);

    void onInit(const std::any& argument) override;
    void onRun() override;
    void render(float delta) override;
    void renderUI() override;
    void resize(int width, int height) override { stages_.resize(width, height); }
    void show() override { stages_.show(); }
    void resetStageFocus() { stages_.resetStageFocus(); }
    void setupDefaultStage(const SceneQyr& scene) { stages_.setupDefaultStage(scene); }
    void setupStage(std::string_view name) { stages_.setupStage(name); }

    // Whether the loadings of this run show the logo (from the second on).
    bool showsLogo() const { return showLogo_; }
    const std::vector<platform::ui::Image*>& getLogoPieces() const { return logoPieces_; }
    const zoltra::actors::ImagePartial* getFill() const { return partialLoaderFill_; }

private:
    void setup();
    void setupFill(platform::scene::Stage& stage);
    void cutLogo(platform::scene::Stage& stage);
    void twinkle(platform::ui::Image& piece, platform::scene::Stage& stage);
    void dropLabel(platform::scene::Stage& stage);

    SceneStages stages_;
    zoltra::actors::ImagePartial* partialLoaderFill_ = nullptr;
    zoltra::widgets::SuperImage* imgLogo_ = nullptr;
    zoltra::widgets::SuperLabel* lblLoading_ = nullptr;
    std::vector<std::unique_ptr<platform::ui::TextureRegionDrawable>> pieces_;
    std::vector<platform::ui::Image*> logoPieces_;
    bool cut_ = false;
    bool showLogo_ = false;
    platform::Logger log_{"SceneLoader"};
};

} // namespace tessaria6::scenes
