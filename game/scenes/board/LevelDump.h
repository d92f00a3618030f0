#pragma once
// The campaign tables regenerated from the level files, for the people who place stars, keys,
// doors and lucky golden bags: the text is laid out as the rows of the tables in Level.h, Star.h,
// Key.h and LockedDoor.h, so that a changed level can be carried over by copying lines.
//
// Only regular levels are read ("<chapter>-<sublevel>.json" with a sublevel up to the last regular
// one); files are taken in the folder's order (sorted by name). The dump reads the level files and
// never writes, creates or moves one: a file that cannot be read is named on the error stream and
// left out. A level is a battle against enemies when one of its tags sets an enemy column,
// whatever its kind field says.

#include "platform/core/Files.h"

#include <ostream>
#include <string>

namespace tessaria6::scenes {

struct LevelDump {
    // The separator between chapter and sublevel in a level file's name.
    static constexpr std::string_view NAME_SEPARATOR = "-";

    // The dump of every level file of `folder`; `errors` hears of the files left out.
    static std::string dump(const platform::FileHandle& folder, std::ostream& errors);
};

} // namespace tessaria6::scenes
