/*
 * Places the level folder inside the build's resources folder unless a build overrides getLevels.
 */
#include "framework/app/BuildConfig.h"

#include "framework/app/assets/ResourceLayout.h"

namespace zoltra::app {

platform::FileHandle BuildConfig::getLevels() const { return getResources().child(assets::LEVEL_FOLDER.folder); }

} // namespace zoltra::app
