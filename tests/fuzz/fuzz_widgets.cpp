// Widget descriptions of the stage files: any text is refused with a platform::Error naming the
// file, logged and dropped, or built into a widget in a headless world (an atlas "ui" of plain,
// numbered and nine-patch regions, a font, an effect and a strings table). A built widget is
// written, built again, and must write the same; it is cloned, sized, refreshed from the assets,
// acted for five frames and drawn through the recording batch.

#include "framework/widgets/SuperWidget.h"
#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetFixture.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/json/Json.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ParticleEffectData.h"
#include "platform/scene/Actor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using zoltra::widgets::SuperWidget;
using zoltra::widgets::SuperWidgetBuilder;

namespace {

struct FuzzWorld : widgettest::World {
    FuzzWorld() {
        platform::gfx::TextureAtlas& ui = atlas("ui", {{"logo", -1, 0, 0, 64, 32},
                                                       {"hud-close", -1, 64, 0, 24, 24},
                                                       {"coin", 0, 0, 40, 8, 8},
                                                       {"coin", 1, 8, 40, 10, 10},
                                                       {"panel", -1, 100, 100, 40, 40},
                                                       {"placeholder", -1, 200, 200, 8, 8}});
        assets.put(assets.getID("title.fnt", widgettest::AssetTypeEngine::BITMAP_FONT),
                   widgettest::AssetTypeEngine::BITMAP_FONT, widgettest::plainFont("title.fnt"));
        const auto data = platform::fx::ParticleEffectData::parse(
            "{emitters: [{name: a, images: [logo, coin], maxParticles: 20, continuous: true, duration: 1, emission: 30}]}",
            "sparks.json");
        assets.put(assets.getID("sparks.json", widgettest::AssetTypeEngine::PARTICLE),
                   widgettest::AssetTypeEngine::PARTICLE,
                   std::make_shared<platform::fx::ParticleEffect>(data, platform::fx::ParticleEffect::atlasLookup(ui),
                                                                  random, "sparks.json"));
        widgettest::Table& table = strings("stage.properties");
        table.put("title", "Tessaria");
        table.put("hello", "Hello [RED]there[]");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    static FuzzWorld* world = new FuzzWorld();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SuperWidgetBuilder::Source source{"stages/fuzz.json", "widget"};
    std::unique_ptr<SuperWidget> widget;
    try {
        widget = SuperWidgetBuilder::build(text, world->ctx(), source);
    } catch (const platform::Error& e) {
        if (e.file() != source.file) std::abort();
        return 0;
    }
    if (!widget) std::abort();
    const platform::json::Value written = SuperWidgetBuilder::toJson(*widget);
    std::unique_ptr<SuperWidget> again;
    try {
        again = SuperWidgetBuilder::buildObject(written, world->ctx(), {"written.json", "widget"});
    } catch (const platform::Error&) {
        std::abort(); // what was built must be written so that it builds
    }
    if (const platform::json::Value rewritten = SuperWidgetBuilder::toJson(*again); !(rewritten == written)) {
        std::fprintf(stderr, "written:   %s\nrewritten: %s\n", platform::json::write(written).c_str(),
                     platform::json::write(rewritten).c_str());
        std::abort();
    }

    std::unique_ptr<SuperWidget> clone = widget->superClone();
    clone->onAutoSize();
    widget->onAssetsRefreshed(world->assets);
    world->batch.begin();
    for (SuperWidget* w : {widget.get(), clone.get()}) {
        for (int frame = 0; frame < 5; ++frame) w->actor().act(1.0f / 60.0f);
        w->actor().draw(world->batch, 1.0f);
    }
    world->batch.end();
    return 0;
}
