// The data checker: the hand-written data files of the start-up (scene, stage and level files,
// strings tables and string lists, the story script among them) read as the game reads them, then copied into the resources
// folder, so that a broken file stops the build with the file and the cause.
//
//     data-check --kind scene|stage|level|strings|list|shader SOURCE OUTPUT
//
// Scene and stage files are built with their parents (which must lie beside them, without a
// cycle); the widgets of a stage file must be widget descriptions naming files below the
// resources folder. A shader source is only checked to be a GLSL text with a main function: it is
// compiled where it runs, with a display.

#include "framework/app/assets/custom/ParentFiles.h"
#include "framework/app/assets/custom/StringFiles.h"
#include "game/GameServices.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/records/SceneQyr.h"
#include "game/records/StageQyr.h"
#include "game/strings/StringListQyr.h"
#include "game/scenes/story/StoryCast.h"
#include "game/strings/StringsTableQyr.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <iostream>
#include <string>

namespace {

using platform::Error;
using platform::FileHandle;
using zoltra::app::assets::custom::ParentFiles;

void check(const std::string& kind, const FileHandle& source) {
    const platform::Logger log{"data-check"};
    if (kind == "scene") {
        ParentFiles::build<tessaria6::SceneQyr>(source, log);
    } else if (kind == "stage") {
        const auto stage = ParentFiles::build<tessaria6::StageQyr>(source, log);
        if (!stage.getViewport()) throw Error(source.pathString(), "a stage file needs its viewport");
        try {
            stage.getDependencies();
        } catch (const Error& e) {
            throw Error(source.pathString(), e.what());
        }
    } else if (kind == "level") {
        tessaria6::LevelQyr::read(source);
    } else if (kind == "strings" && source.nameWithoutExtension() == tessaria6::GameServices::STORY_SCRIPT) {
        // The story script shares the strings folder; it is read as the story player reads it.
        tessaria6::StringListQyr list;
        zoltra::app::assets::custom::StringFiles::loadStringList(source, list);
        const auto script = tessaria6::scenes::StoryScript::parse(list.asLine(), source.name(),
                                                                  tessaria6::scenes::StoryCast::names());
        // The player skips a broken or missing story and goes on, and ignores a line that belongs
        // to no scene; a shipped script has none of them.
        if (const auto fault = script.shippingFault(source.name(), tessaria6::SceneNames::STORIES))
            throw Error(source.pathString(), *fault);
    } else if (kind == "strings") {
        tessaria6::StringsTableQyr table;
        zoltra::app::assets::custom::StringFiles::loadStringsTable(source, table);
    } else if (kind == "list") {
        tessaria6::StringListQyr list;
        zoltra::app::assets::custom::StringFiles::loadStringList(source, list);
    } else if (kind == "shader") {
        const std::string text = source.readText();
        if (text.find("void main") == std::string::npos) throw Error(source.pathString(), "a shader source needs a main function");
    } else {
        throw Error("", "unknown kind '" + kind + "' (scene, stage, level, strings, list, shader)");
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 5 || std::string(argv[1]) != "--kind")
            throw Error("", "usage: data-check --kind scene|stage|level|strings|list|shader SOURCE OUTPUT");
        const FileHandle source(argv[3]);
        const FileHandle output(argv[4]);
        check(argv[2], source);
        output.parent().mkdirs();
        output.writeText(source.readText());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "data-check: " << e.what() << '\n';
        return 1;
    }
}
