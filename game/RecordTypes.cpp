/*
 * Builds the table that pairs five asset types with their loaders and record classes. Two parallel
 * arrays are filled and handed over together, and the finished table is returned by value, so each
 * call makes a new one.
 */
#include "game/RecordTypes.h"

#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/custom/LevelLoader.h"
#include "framework/app/assets/custom/SceneLoader.h"
#include "framework/app/assets/custom/StageLoader.h"
#include "framework/app/assets/custom/StringListLoader.h"
#include "framework/app/assets/custom/StringsTableLoader.h"
#include "game/levelfile/LevelQyr.h"
#include "game/records/SceneQyr.h"
#include "game/records/StageQyr.h"
#include "game/strings/StringListQyr.h"
#include "game/strings/StringsTableQyr.h"

#include <array>

namespace tessaria6 {

zoltra::app::assets::CustomAssetClasses recordTypes() {
    using namespace zoltra::app::assets;
    using namespace zoltra::app::assets::custom;
    CustomAssetClasses classes;
    const std::array<const AssetTypeCustom*, 5> kinds{&AssetTypeCustom::LEVEL, &AssetTypeCustom::SCENE,
                                                      &AssetTypeCustom::STAGE, &AssetTypeCustom::STRINGSTABLE,
                                                      &AssetTypeCustom::STRINGLIST};
    // Position links the two arrays: entry 3 here, the strings table, belongs to entry 3 of the
    // kinds, STRINGSTABLE. A new kind needs its entry at the same place in both, and both sizes
    // raised from 5.
    const std::array<CustomAssetClass, 5> records{
        CustomAssetClass::of<LevelLoader, LevelQyr, Level>(),
        CustomAssetClass::of<SceneLoader, SceneQyr, Scene>(),
        CustomAssetClass::of<StageLoader, StageQyr, Stage>(),
        CustomAssetClass::of<StringsTableLoader, StringsTableQyr, StringsTable>(),
        CustomAssetClass::of<StringListLoader, StringListQyr, StringList>(),
    };
    classes.setAssetClasses(kinds, records);
    return classes;
}

} // namespace tessaria6
