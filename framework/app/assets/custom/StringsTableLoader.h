#pragma once
// The asset manager's loader of strings tables, making the table type bound to the kind.

#include "framework/app/assets/custom/StringFiles.h"

namespace zoltra::app::assets::custom {

// Strings tables take no loading parameters.
struct StringsTableParameter : platform::assets::LoaderParameters {};

template <class Record>
using StringsTableLoader = StringFileLoader<Record, StringsTableParameter, &StringFiles::loadStringsTable>;

} // namespace zoltra::app::assets::custom
