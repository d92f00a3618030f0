#pragma once
// The record of a stage layout file: the viewport that scales the stage to the window, the
// parent stage files whose widgets it inherits, and its widgets by name, each a JSON text holding
// one widget's description (the widget JSON format of framework/widgets/WidgetKeys.h).
//
//   { viewport: { type: FIT, width: 1920, height: 1200 }, parents: [panel.json],
//     widgets: { imgLogo: "{ class: zoltra.widgets.SuperImage, image: ui/logo, x: 660, y: 700 }" } }
//
// Widget order is the order in which they are added to the stage: later widgets draw on top.

#include "framework/app/assets/custom/Stage.h"
#include "framework/app/scenes/ViewportType.h"
#include "platform/core/json/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaria6 {

// Widget name to widget description, in file order.
struct StageWidgets {
    std::vector<std::pair<std::string, std::string>> entries;

    const std::string* find(std::string_view name) const;
    bool operator==(const StageWidgets&) const = default;
};

// Each description must be a JSON text.
platform::json::Value toJson(const StageWidgets& widgets);
void fromJson(const platform::json::Value& json, StageWidgets& out, const platform::json::Context& ctx);

class StageQyr : public zoltra::app::assets::custom::Stage {
public:
    static constexpr std::string_view jsonName = "tessaria6.StageQyr";

    struct ViewportDefinition {
        static constexpr std::string_view jsonName = "tessaria6.StageQyr.ViewportDefinition";
        zoltra::app::scenes::ViewportType type = zoltra::app::scenes::ViewportType::DEFAULT;
        int width = zoltra::app::scenes::ViewportType::defaultWidth;
        int height = zoltra::app::scenes::ViewportType::defaultHeight;

        std::unique_ptr<platform::gfx::Viewport> create() const;

        template <class V> void fields(V& v) {
            v("type", type);
            v("width", width);
            v("height", height);
        }
    };

    const std::optional<ViewportDefinition>& getViewport() const { return viewport; }
    const std::vector<std::string>& getParents() const override { return parents; }
    const StageWidgets& getWidgets() const { return widgets; }
    // The atlases, fonts and particle effects the widgets name (the builder's members, read from
    // the parsed descriptions: captions are never searched), each once, in the order first named.
    // Throws platform::Error naming the widget when a description is not a widget description.
    zoltra::app::assets::custom::Dependencies getDependencies() const override;
    // Appends the parent's widgets of names this stage lacks; its own keep their text and place.
    void inherit(const zoltra::app::assets::custom::Stage& parent) override;
    void inheritWidgets(const StageWidgets& parent);

    template <class V> void fields(V& v) {
        v("viewport", viewport);
        v("parents", parents);
        v("widgets", widgets);
    }

private:
    std::optional<ViewportDefinition> viewport;
    std::vector<std::string> parents;
    StageWidgets widgets;
};

} // namespace tessaria6
