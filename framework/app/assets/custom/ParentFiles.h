#pragma once
// Building a scene or stage record with its parents: the file is read, then every parent named
// in its `parents` list (a file in the same folder) is built the same way and merged in, in list
// order, so a parent arrives with its own parents already merged.
//
// A parent that names no file costs one log line. A parent name that is not a plain file name
// (a path separator, "..", empty) and parents that lead back to a file on the way (a cycle) make
// the file bad: platform::Error naming the files.

#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/LoadStages.h"
#include "platform/core/Log.h"
#include "platform/core/json/Record.h"

#include <string>
#include <string_view>
#include <vector>

namespace zoltra::app::assets::custom {

struct ParentFiles {
    // Throws platform::Error naming `file` when `name` is no plain file name.
    static void checkParentName(const platform::FileHandle& file, std::string_view name);
    // Throws platform::Error naming the files of the cycle when `file` is already on `chain`.
    static void checkNoCycle(const platform::FileHandle& file, const std::vector<platform::FileHandle>& chain);
    // The parent's file beside `file`; its name lower-cased, as resource file names are.
    static platform::FileHandle parentFile(const platform::FileHandle& file, std::string_view name);

    // Record: a JSON record with `getParents()` and `inherit(const Record&)`.
    template <class Record> static Record build(const platform::FileHandle& file, const platform::Logger& log) {
        const platform::LoadStageTimer timing(platform::LoadStage::SceneBuild);
        std::vector<platform::FileHandle> chain;
        return build<Record>(file, chain, log);
    }

private:
    template <class Record>
    static Record build(const platform::FileHandle& file, std::vector<platform::FileHandle>& chain,
                        const platform::Logger& log) {
        checkNoCycle(file, chain);
        Record record = platform::json::readRecord<Record>(file.readText(), file.pathString());
        chain.push_back(file);
        for (const std::string& name : record.getParents()) {
            checkParentName(file, name);
            const platform::FileHandle parent = parentFile(file, name);
            if (!parent.exists()) {
                log.info("parent '{}' of {} not found at {}", name, file.pathString(), parent.pathString());
                continue;
            }
            const Record merged = build<Record>(parent, chain, log);
            record.inherit(merged);
        }
        chain.pop_back();
        return record;
    }
};

} // namespace zoltra::app::assets::custom
