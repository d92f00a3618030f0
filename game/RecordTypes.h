#pragma once
// The data kinds bound to the game's records: levels, scenes, stages, strings tables and string
// lists. The game's asset registry reads its files as these; the tools and tests that read the
// data as the game does take the same binding.

namespace zoltra::app::assets {
class CustomAssetClasses;
}

namespace tessaria6 {

zoltra::app::assets::CustomAssetClasses recordTypes();

} // namespace tessaria6
