#pragma once
// The asset manager's loader of string lists, making the list type bound to the kind.

#include "framework/app/assets/custom/StringFiles.h"

namespace zoltra::app::assets::custom {

// String lists take no loading parameters.
struct StringListParameter : platform::assets::LoaderParameters {};

template <class Record>
using StringListLoader = StringFileLoader<Record, StringListParameter, &StringFiles::loadStringList>;

} // namespace zoltra::app::assets::custom
