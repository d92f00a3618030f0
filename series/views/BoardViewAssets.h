#pragma once
// Filling the views' drawing settings from the named widgets of the board screen's stage (the
// names are in ViewNames.h): the cell textures and glyphs of every cell view, and the goal
// panel's bases and bar regions, after which the panel's pools are made. The widgets stay with
// their stage, which must outlive the views. A widget that is missing or of the wrong kind is a
// broken stage file: platform::Error names the file and the widget.

#include "series/views/SFXRegistrations.h"

#include <string_view>

namespace tessaria::views {

class ViewContext;

void fillHexagonSettings(ViewContext& context, const WidgetFinder& find, std::string_view stageFile);
void fillTargetSettings(ViewContext& context, const WidgetFinder& find, std::string_view stageFile);

} // namespace tessaria::views
