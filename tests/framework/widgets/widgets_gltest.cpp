// A stage file with every widget kind, built by the widget builder from the baked resources
// through the asset registry, with a partial bar, a shader fill, an overlay and typewriter text
// made in code, drawn by OpenGL; the screenshot is saved and checked pixel by pixel.
//
// The resources root of the test holds the baked fonts, skins, strings, particle effects and the
// ui and fx atlases (linked from <build dir>/resources), the stage file of tests/fixtures and an
// atlas of four animation frames that the test bakes with the atlas packer.

#include "TestPaths.h"
#include "framework/widgets/WidgetFixture.h"
#include "TestFolders.h"

#include "framework/app/assets/BasicAssets.h"
#include "framework/app/assets/custom/StringsTableLoader.h"
#include "framework/widgets/AssetNames.h"
#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetDependencies.h"
#include "framework/widgets/actors/FillHorizontalAction.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "framework/widgets/actors/Overlay.h"
#include "framework/widgets/actors/ShaderFill.h"
#include "framework/widgets/external/TypewriterLabel.h"
#include "platform/app/TestDriver.h"
#include "platform/core/json/Json.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/ShaderProgram.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/scene/Stage.h"
#include "tools/atlas/AtlasPacker.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace assets = zoltra::app::assets;
using namespace zoltra::widgets;
using platform::FileHandle;
using platform::gfx::Color;
using platform::gfx::Pixmap;

constexpr int WIDTH = 960;
constexpr int HEIGHT = 600;
const Color BACKDROP{0.08f, 0.1f, 0.2f, 1};
const Color FRAME_COLORS[4] = {Color::bytes(68, 177, 245), Color::bytes(233, 26, 37), Color::bytes(108, 215, 27),
                               Color::bytes(240, 129, 0)};
constexpr float BAR_FILL = 0.6f;
const char* const TYPED = "The [#ffd34d]gold[] road begins here.";

fs::path baked() { return fs::path(testpaths::bakedDir()); }
// Each case builds its resources folder in a scratch folder of its own: ctest runs them at once.
fs::path root() { return testfolders::outputFolder("widgets-gltest").path() / "resources"; }

// The test's resources root: the baked folders linked in, the animation atlas baked here.
void makeRoot() {
    ASSERT_TRUE(fs::exists(baked() / "fonts")) << "bake the resources first (the resources target)";
    fs::remove_all(root());
    fs::create_directories(root() / "images");
    fs::create_directories(root() / "stages");
    for (const char* folder : {"fonts", "skins", "strings", "particles"})
        fs::create_directory_symlink(baked() / folder, root() / folder);
    for (const char* atlas : {"ui", "fx"})
        fs::create_directory_symlink(baked() / "images" / atlas, root() / "images" / atlas);
    fs::copy_file(fs::path(testpaths::sourceDir()) / "tests/fixtures/widgets/showcase.json",
                  root() / "stages/showcase.json");

    std::vector<tools::atlas::PackImage> frames;
    for (int i = 0; i < 4; ++i) {
        tools::atlas::PackImage frame;
        frame.name = "frame";
        frame.index = i;
        frame.pixels = Pixmap(32, 32);
        frame.pixels.fill(Color::WHITE);
        frame.pixels.fillRectangle(3, 3, 26, 26, FRAME_COLORS[i]);
        frame.source = "widgets_gltest frame " + std::to_string(i);
        frames.push_back(std::move(frame));
    }
    const FileHandle folder(root() / "images/anim");
    folder.mkdirs();
    tools::atlas::writeAtlas(tools::atlas::pack(std::move(frames), "anim", {}), folder, "anim");
}

class Showcase : public platform::app::ApplicationListener {
public:
    void create(platform::app::Application& app) override {
        assets::CustomAssetClasses classes;
        classes.setAssetClass(assets::AssetTypeCustom::STRINGSTABLE,
                              assets::CustomAssetClass::of<assets::custom::StringsTableLoader, widgettest::Table,
                                                           assets::custom::StringsTable>());
        registry =
            assets::BasicAssetsBuilder::createWithExternalResolver(root(), std::move(classes), {nullptr, &random});
        registry->request(registry->getID("default.json", assets::AssetTypeEngine::SKIN),
                          assets::AssetTypeEngine::SKIN);
        registry->request(registry->getID("stage-texts.txt", assets::AssetTypeCustom::STRINGSTABLE),
                          assets::AssetTypeCustom::STRINGSTABLE);
        const std::string stageFile = (root() / "stages/showcase.json").string();
        const platform::json::Value stageJson = platform::json::parse(FileHandle(stageFile).readText(), stageFile);
        // What the stage loader does: every asset the widgets name, loaded before they are built.
        WidgetDependencies needed;
        for (const auto& [name, text] : stageJson.find("widgets")->asObject())
            needed.add(platform::json::parse(text.asString(), stageFile));
        for (const std::string& path : needed.fonts)
            registry->request(registry->getGlobalPrefix() + path, assets::AssetTypeEngine::BITMAP_FONT);
        for (const std::string& path : needed.atlases)
            registry->request(registry->getGlobalPrefix() + path, assets::AssetTypeEngine::TEXTURE_ATLAS);
        for (const std::string& path : needed.effects)
            registry->request(registry->getGlobalPrefix() + path, assets::AssetTypeEngine::PARTICLE);
        registry->finishUpdate();
        skin = &registry->get<platform::ui::Skin>(registry->getID("default.json", assets::AssetTypeEngine::SKIN),
                                                  assets::AssetTypeEngine::SKIN);
        context = std::make_unique<WidgetContext>(*registry, *skin, clock, random);

        backend = &app.graphics().renderBackend();
        batch = std::make_unique<platform::gfx::SpriteBatch>(*backend);
        stage = std::make_unique<platform::scene::Stage>(std::make_unique<platform::gfx::FitViewport>(WIDTH, HEIGHT),
                                                         *batch);
        stage->getViewport().update(app.graphics().getWidth(), app.graphics().getHeight(), true);
        for (const auto& [name, text] : stageJson.find("widgets")->asObject()) {
            std::unique_ptr<SuperWidget> widget =
                SuperWidgetBuilder::build(text.asString(), *context, {stageFile, name});
            widget->actor().setName(name);
            stage->addActor(SuperWidget::toActor(std::move(widget)));
        }
        addCodeMadeActors();
    }

    // The baked effects are short bursts: they are set off a few frames before the screenshot.
    void burst() {
        for (const char* name : {"partSparkle", "partDust"}) {
            auto* particles = stage->getRoot().findActor<SuperParticles>(name);
            particles->reset();
            particles->start();
        }
    }

    void addCodeMadeActors() {
        platform::scene::Group& root = stage->getRoot();
        // The bar's fill shows its left 60 %.
        auto& fill = *root.findActor<SuperImage>("imgBarFill");
        auto& bar = root.addActorAfter(fill, std::make_unique<zoltra::actors::ImagePartial>(fill));
        bar.setName("partialBar");
        bar.setFlipY(true);
        bar.setHorizontalFillFactor(BAR_FILL);
        fill.remove();

        // The gauge grows from the bar image's own width to 400 over half a second.
        auto& gauge = *root.findActor<SuperImage>("imgGauge");
        gaugeRegion = dynamic_cast<platform::ui::TextureRegionDrawable&>(*gauge.getDrawableRef()).getRegion();
        program = std::make_unique<platform::gfx::ShaderProgram>(zoltra::actors::ShaderFill::VERT,
                                                                 zoltra::actors::ShaderFill::FRAG, "shader fill");
        ASSERT_TRUE(program->isCompiled()) << program->log();
        auto& shaderFill = root.addActor(std::make_unique<zoltra::actors::ShaderFill>(*program, gaugeRegion, 8));
        shaderFill.setPosition(gauge.getX(), gauge.getY());
        shaderFill.addAction(zoltra::actors::WidthAction::widthTo(stage->actions(), 400, 0.5f));

        // A dimmed corner, and the typed story line over the panel's foot.
        root.addActor(std::make_unique<zoltra::actors::Overlay>(200, 60, Color{0, 0, 0, 0.5f})).setPosition(740, 20);
        auto story = platform::gfx::BitmapFont::load(FileHandle(root_path("fonts/story.fnt")));
        auto& typed = root.addActor(std::make_unique<zoltra::external::TypewriterLabel>(std::move(story), clock));
        typed.setBounds(40, 250, 420, 40);
        typed.setText(TYPED, "widgets_gltest");
    }
    static std::string root_path(const char* below) { return (root() / below).string(); }

    void resize(int width, int height) override { stage->getViewport().update(width, height, true); }
    void render(float delta) override {
        clock.tick(delta);
        backend->clear(Color::BLACK);
        stage->act(delta);
        stage->getViewport().apply(*batch);
        stage->draw();
    }
    void dispose() override {
        stage.reset();
        context.reset();
        program.reset();
        batch.reset();
        registry.reset();
    }

    platform::Random random{2025};
    FrameClock clock;
    std::unique_ptr<assets::BasicAssets> registry;
    platform::ui::Skin* skin = nullptr;
    std::unique_ptr<WidgetContext> context;
    platform::gfx::RenderBackend* backend = nullptr;
    std::unique_ptr<platform::gfx::SpriteBatch> batch;
    std::unique_ptr<platform::scene::Stage> stage;
    std::unique_ptr<platform::gfx::ShaderProgram> program;
    platform::gfx::TextureRegion gaugeRegion;
};

Color at(const Pixmap& shot, float worldX, float worldY) {
    return shot.getColor(static_cast<int>(worldX), HEIGHT - 1 - static_cast<int>(worldY));
}

float distance(const Color& a, const Color& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

bool near(const Color& a, const Color& b, float tolerance = 4.0f / 255.0f) { return distance(a, b) <= tolerance; }

// Pixels of the rectangle (world units) for which `test` holds.
template <class Test> int count(const Pixmap& shot, float x, float y, float w, float h, Test test) {
    int n = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px)
            if (test(at(shot, static_cast<float>(px), static_cast<float>(py)))) ++n;
    return n;
}

float luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(WidgetsGl, AStageFileWithEveryKindDrawn) {
    makeRoot();
    if (HasFatalFailure()) return;
    platform::app::WindowConfig config;
    config.title = "widgets gl test";
    config.windowedWidth = WIDTH;
    config.windowedHeight = HEIGHT;
    config.vsync = false;
    Showcase scene;
    platform::app::TestDriver driver(scene, config);
    driver.step(72);
    scene.burst();
    driver.step(8);
    const Pixmap shot =
        driver.screenshot(FileHandle(std::string(testpaths::buildDir()) + "/screenshots/widgets_showcase.png"));
    ASSERT_EQ(shot.width(), WIDTH);
    ASSERT_EQ(shot.height(), HEIGHT);
    platform::scene::Group& root = scene.stage->getRoot();

    // The backdrop image, tinted by its colour member.
    EXPECT_TRUE(near(at(shot, 5, 5), BACKDROP));
    EXPECT_TRUE(near(at(shot, 955, 595), BACKDROP));

    // Nested groups: the marker at panel (40, 300) + row (20, 30) + its own (290, 22).
    EXPECT_TRUE(near(at(shot, 40 + 20 + 290 + 20, 300 + 30 + 22 + 20), Color::GREEN));
    auto* marker = root.findActor<SuperImage>("imgMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->localToStageCoordinates({0, 0}).x, 350);

    // The title, "$quit.title" from the stage texts, in gold on the panel.
    const Color gold{1, 0.83f, 0.3f, 1};
    EXPECT_GT(count(shot, 60, 480, 380, 60, [&](const Color& c) { return distance(c, gold) < 0.12f; }), 40);

    // 81 frames of 1/60 s at 0.25 s a frame: the loop shows frame 1 (its second pass).
    auto* anim = root.findActor<SuperAnimation>("animSpin");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getFrameCount(), 4);
    EXPECT_TRUE(near(at(shot, 560 + 48, 400 + 48), FRAME_COLORS[1]));
    EXPECT_TRUE(near(at(shot, 560 + 4, 400 + 48), Color::WHITE)) << "the frame's rim, drawn three times its size";

    // The sparkle's glints fly wide (its scale doubles their speed) around its place; the dust,
    // flipped, billows downwards from its own.
    EXPECT_GT(count(shot, 680, 330, 280, 270, [](const Color& c) { return !near(c, BACKDROP, 30.0f / 255.0f); }), 150);
    EXPECT_GT(count(shot, 700, 240, 200, 120, [](const Color& c) { return !near(c, BACKDROP, 10.0f / 255.0f); }), 100);

    // The partial bar: its fill up to 60 % of the bar, the back beyond.
    const Color filled = at(shot, 500 + 400 * BAR_FILL * 0.5f, 200);
    const Color empty = at(shot, 500 + 400 * (BAR_FILL + 1) * 0.5f, 200);
    EXPECT_GT(distance(filled, empty), 0.1f) << "fill and back look alike";
    EXPECT_TRUE(near(at(shot, 500 + 400 * BAR_FILL - 8, 200), filled, 0.1f));
    EXPECT_TRUE(near(at(shot, 500 + 400 * BAR_FILL + 8, 200), empty, 0.1f));

    // The shader fill has grown to 400 and brightens towards its leading edge.
    auto* gauge = root.findActor<SuperImage>("imgGauge");
    ASSERT_NE(gauge, nullptr);
    const float gaugeY = 100 + static_cast<float>(scene.gaugeRegion.regionHeight()) / 2;
    EXPECT_FALSE(near(at(shot, 700, gaugeY), BACKDROP, 20.0f / 255.0f));
    EXPECT_GT(luminance(at(shot, 860, gaugeY)), luminance(at(shot, 520, gaugeY)) + 0.05f);
    EXPECT_TRUE(near(at(shot, 912, gaugeY), BACKDROP)) << "nothing past the grown width";

    // The overlay halves what lies under it.
    const Color dimmed{BACKDROP.r * 0.5f, BACKDROP.g * 0.5f, BACKDROP.b * 0.5f, 1};
    EXPECT_TRUE(near(at(shot, 935, 25), dimmed));

    // The whole story line is typed by now, its tagged word in gold.
    const Color storyGold = Color::bytes(0xff, 0xd3, 0x4d);
    EXPECT_GT(count(shot, 40, 200, 420, 60, [&](const Color& c) { return distance(c, storyGold) < 0.1f; }), 10);

    // The buttons draw their pictures from the ui atlas.
    EXPECT_FALSE(near(at(shot, 40 + 20 + 90, 300 + 30 + 20), Color::BLACK, 0.05f));
    EXPECT_FALSE(near(at(shot, 40 + 20 + 232, 300 + 30 + 42), Color::BLACK, 0.05f));
}

} // namespace

namespace {

// The registry's default skin beside a stage that names the skin's fonts by their resource names.
class SkinFonts : public platform::app::ApplicationListener {
public:
    void create(platform::app::Application&) override {
        registry = assets::BasicAssetsBuilder::createWithExternalResolver(root(), {}, {nullptr, &random});
        registry->request(skinID(), assets::AssetTypeEngine::SKIN);
        // What a stage naming "body" asks for.
        registry->request(fontID("body"), assets::AssetTypeEngine::BITMAP_FONT);
        registry->finishUpdate();
        skin = &registry->get<platform::ui::Skin>(skinID(), assets::AssetTypeEngine::SKIN);
        context = std::make_unique<WidgetContext>(*registry, *skin, clock, random);
    }
    void render(float) override {}
    void dispose() override {
        context.reset();
        registry.reset();
    }

    std::string skinID() const { return registry->getID("default.json", assets::AssetTypeEngine::SKIN); }
    std::string fontID(const std::string& name) const {
        return registry->getID(name + ".fnt", assets::AssetTypeEngine::BITMAP_FONT);
    }

    platform::Random random{3};
    FrameClock clock;
    std::unique_ptr<assets::BasicAssets> registry;
    platform::ui::Skin* skin = nullptr;
    std::unique_ptr<WidgetContext> context;
};

// The GL filters of a texture as the driver holds them.
std::pair<int, int> glFilters(const platform::gfx::Texture& texture) {
    GLint minFilter = 0, magFilter = 0;
    glBindTexture(GL_TEXTURE_2D, texture.glHandle());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return {minFilter, magFilter};
}

} // namespace

TEST(WidgetsGl, TheDefaultSkinsFontsAreTheRegistrysFontsUnderTheirResourceNames) {
    makeRoot();
    if (HasFatalFailure()) return;
    platform::app::WindowConfig config;
    config.title = "skin fonts gl test";
    config.windowedWidth = 320;
    config.windowedHeight = 200;
    config.vsync = false;
    config.focusOnShow = false;
    SkinFonts scene;
    platform::app::TestDriver driver(scene, config);
    driver.step(1);

    // One load per font: the skin's fonts are the registry's, held as the skin's dependencies.
    for (const char* name : {"body", "heading", "small"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scene.registry->isLoaded(scene.fontID(name), assets::AssetTypeEngine::BITMAP_FONT));
        const auto& loaded =
            scene.registry->get<platform::gfx::BitmapFont>(scene.fontID(name), assets::AssetTypeEngine::BITMAP_FONT);
        EXPECT_EQ(scene.skin->findFont(name), &loaded);
        EXPECT_EQ(AssetNames::fontName(*scene.registry, loaded), name);
        // Fonts are drawn scaled: their pages are filtered linearly.
        for (const auto& page : loaded.pages())
            EXPECT_EQ(glFilters(*page.texture()), (std::pair<int, int>{GL_LINEAR, GL_LINEAR}));
    }
    EXPECT_EQ(scene.registry->getReferenceCount(scene.fontID("body")), 2) << "the stage's request and the skin's";

    // A label of the default style keeps its font through a refresh, and writes it back by name.
    SuperLabel label(*scene.context);
    platform::gfx::BitmapFont* font = label.getFont();
    ASSERT_EQ(font, scene.skin->findFont("body"));
    label.onAssetsRefreshed(*scene.registry);
    EXPECT_EQ(label.getFont(), font);
    const platform::json::Value written = SuperWidgetBuilder::toJson(label);
    ASSERT_NE(written.find("font"), nullptr);
    EXPECT_EQ(written.find("font")->asString(), "body");
    std::unique_ptr<SuperWidget> back =
        SuperWidgetBuilder::build(platform::json::write(written), *scene.context, {"skin fonts", "label"});
    EXPECT_EQ(dynamic_cast<SuperLabel&>(*back).getFont(), font);
}

TEST(WidgetsGl, TheDefaultSkinBorrowsTheRegistrysAtlasWhenItsCopyIsTheSameBake) {
    makeRoot();
    if (HasFatalFailure()) return;
    platform::app::WindowConfig config;
    config.title = "skin atlas gl test";
    config.windowedWidth = 320;
    config.windowedHeight = 200;
    config.vsync = false;
    config.focusOnShow = false;
    {
        SkinFonts scene;
        platform::app::TestDriver driver(scene, config);
        driver.step(1);
        // The ui atlas of the resources, loaded once as the skin's dependency: the skin's regions
        // are cut from its pages.
        const std::string atlasID = AssetNames::atlasId(*scene.registry, "ui");
        ASSERT_TRUE(scene.registry->isLoaded(atlasID, assets::AssetTypeEngine::TEXTURE_ATLAS));
        auto& shared = scene.registry->get<platform::gfx::TextureAtlas>(atlasID, assets::AssetTypeEngine::TEXTURE_ATLAS);
        EXPECT_EQ(scene.skin->getAtlas(), &shared);
        EXPECT_EQ(scene.registry->getReferenceCount(atlasID), 1) << "the skin's";
    }

    // A skin whose atlas differs from the game's by one pixel of one page keeps its own.
    fs::remove(root() / "skins");
    fs::copy(baked() / "skins", root() / "skins");
    const platform::gfx::TextureAtlasData data =
        platform::gfx::TextureAtlasData::parse(FileHandle(root() / "skins" / "ui.atlas"));
    const FileHandle page = data.pages.back().imageFile;
    Pixmap pixels = Pixmap::load(page);
    pixels.setPixel(0, 0, pixels.getPixel(0, 0) ^ 0xff00ff00u);
    pixels.writePng(page);
    SkinFonts scene;
    platform::app::TestDriver driver(scene, config);
    driver.step(1);
    const std::string atlasID = AssetNames::atlasId(*scene.registry, "ui");
    EXPECT_FALSE(scene.registry->isLoaded(atlasID, assets::AssetTypeEngine::TEXTURE_ATLAS));
    ASSERT_NE(scene.skin->getAtlas(), nullptr);
    EXPECT_EQ(scene.skin->getAtlas()->textures().size(), data.pages.size());
    EXPECT_NE(scene.skin->findRegion("checkbox-on"), nullptr);
}
