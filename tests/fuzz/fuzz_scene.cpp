// Scene and stage files with their parents: the input, split at lines "--8<--", is scene.json,
// a.json, b.json and c.json in one folder, so that parents name each other (cycles included). Each
// is built as a scene record and as a stage record with its parents, as the loaders build them:
// refused with a platform::Error, or built; a built record's dependencies are listed (a stage's
// parse every widget description), and its written form reads back and writes the same.

#include "framework/app/assets/custom/ParentFiles.h"
#include "game/records/SceneQyr.h"
#include "game/records/StageQyr.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/json/Record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FileHandle;
using zoltra::app::assets::custom::ParentFiles;

namespace {

template <class Record> void build(const FileHandle& file, const platform::Logger& log) {
    Record record;
    try {
        record = ParentFiles::build<Record>(file, log);
    } catch (const platform::Error&) {
        return;
    }
    try {
        (void)record.getDependencies();
    } catch (const platform::Error&) {
    }
    const std::string written = platform::json::writeRecord(record);
    try {
        if (platform::json::writeRecord(platform::json::readRecord<Record>(written, "written.json")) != written)
            std::abort();
    } catch (const platform::Error&) {
        std::abort(); // what was built must be written so that it reads
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    static const FileHandle folder(fs::temp_directory_path() / ("tessaria-fuzz-scene-" + std::to_string(::getpid())));
    fs::remove_all(folder.path());
    folder.mkdirs();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string cut = "\n--8<--\n";
    const char* names[] = {"scene.json", "a.json", "b.json", "c.json"};
    std::size_t from = 0;
    for (const char* name : names) {
        const std::size_t at = input.find(cut, from);
        folder.child(name).writeText(input.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + cut.size();
    }
    static const platform::Logger log("fuzz");
    build<tessaria6::SceneQyr>(folder.child("scene.json"), log);
    build<tessaria6::StageQyr>(folder.child("scene.json"), log);
    return 0;
}
