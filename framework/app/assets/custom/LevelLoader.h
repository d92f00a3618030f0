#pragma once
// The asset manager's loader of level files: the file read as a level record, on the frame
// thread. A level has no dependencies.

#include "framework/app/assets/custom/Level.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/json/Record.h"

#include <type_traits>

namespace zoltra::app::assets::custom {

// Level files take no loading parameters.
struct LevelParameter : platform::assets::LoaderParameters {};

template <class Record> class LevelLoader final : public platform::assets::SynchronousAssetLoader<Record, LevelParameter> {
    static_assert(std::is_base_of_v<Level, Record>, "a level record implements Level");

public:
    using platform::assets::SynchronousAssetLoader<Record, LevelParameter>::SynchronousAssetLoader;

    std::unique_ptr<Record> load(const platform::assets::AssetManager&, const std::string&,
                                 const platform::FileHandle& file, const LevelParameter*) override {
        return std::make_unique<Record>(platform::json::readRecord<Record>(file.readText(), file.pathString()));
    }
};

} // namespace zoltra::app::assets::custom
