/*
 * Keeps a stage's widgets as JSON texts under their names and works out from them which files the
 * stage needs. Reading checks only that each description is a text; its content is parsed when the
 * dependencies are gathered, so a malformed one surfaces there. Inherited widgets join the same
 * list, so files of a parent's widgets are found only if the parent was merged before.
 */
#include "game/records/StageQyr.h"

#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/widgets/WidgetDependencies.h"
#include "platform/core/json/Json.h"

namespace tessaria6 {

using zoltra::app::assets::AssetTypeEngine;
using zoltra::app::assets::IAssetType;
using zoltra::app::assets::custom::Dependencies;

namespace {

// The widgets name files by their path below the resources root; a dependency is named below
// its kind's directory.
std::vector<std::string> belowDirectory(const std::vector<std::string>& paths, const IAssetType& kind) {
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        const std::string_view directory = kind.getDefaultDirectory();
        // With a directory of "fonts/", "fonts/a.fnt" becomes "a.fnt"; a path outside the
        // directory is kept whole.
        names.push_back(path.starts_with(directory) ? path.substr(directory.size()) : path);
    }
    return names;
}

} // namespace

const std::string* StageWidgets::find(std::string_view name) const {
    for (const auto& [key, text] : entries)
        if (key == name) return &text;
    return nullptr;
}

platform::json::Value toJson(const StageWidgets& widgets) {
    platform::json::Object members;
    // Each description is written as a JSON text, not as a nested object, because `fromJson`
    // accepts nothing else.
    for (const auto& [name, text] : widgets.entries) members.emplace_back(name, platform::json::Value(text));
    return platform::json::Value(std::move(members));
}

void fromJson(const platform::json::Value& json, StageWidgets& out, const platform::json::Context& ctx) {
    if (!json.isObject()) ctx.fail(json, "the widgets must be an object of widget names");
    // Filled aside and moved over at the end, so an exception midway leaves `out` untouched.
    StageWidgets read;
    for (const auto& [name, text] : json.asObject()) {
        if (!text.isString()) ctx.child(name).fail(text, "a widget description must be a JSON text");
        read.entries.emplace_back(name, text.asString());
    }
    out = std::move(read);
}

std::unique_ptr<platform::gfx::Viewport> StageQyr::ViewportDefinition::create() const {
    return type.create(static_cast<float>(width), static_cast<float>(height));
}

Dependencies StageQyr::getDependencies() const {
    zoltra::widgets::WidgetDependencies found;
    for (const auto& [name, text] : widgets.entries) {
        try {
            found.add(platform::json::parse(text, "widget " + name));
        } catch (const platform::Error& e) {
            // Puts the widget's name before the cause; one bad widget ends the whole gathering.
            throw platform::Error("", "widget " + name + ": " + e.cause());
        }
    }
    Dependencies map;
    // A kind without files gets no entry.
    if (!found.atlases.empty())
        map.push_back({&AssetTypeEngine::TEXTURE_ATLAS, belowDirectory(found.atlases, AssetTypeEngine::TEXTURE_ATLAS)});
    if (!found.fonts.empty())
        map.push_back({&AssetTypeEngine::BITMAP_FONT, belowDirectory(found.fonts, AssetTypeEngine::BITMAP_FONT)});
    if (!found.effects.empty())
        map.push_back({&AssetTypeEngine::PARTICLE, belowDirectory(found.effects, AssetTypeEngine::PARTICLE)});
    return map;
}

void StageQyr::inherit(const zoltra::app::assets::custom::Stage& parent) {
    if (const auto* stage = dynamic_cast<const StageQyr*>(&parent)) inheritWidgets(stage->widgets);
}

void StageQyr::inheritWidgets(const StageWidgets& parent) {
    // The stage's own widget wins whole over a parent's of the same name; among several parents,
    // the one merged first wins.
    for (const auto& entry : parent.entries)
        if (!widgets.find(entry.first)) widgets.entries.push_back(entry);
}

} // namespace tessaria6
