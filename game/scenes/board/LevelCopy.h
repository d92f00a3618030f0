#pragma once
// A copy of a level record, for the level hub: it plays a record of its own, which the caller may
// change or drop once the hub has it (the board editor builds from the record it edits). The copy
// walks the record's own list of fields, so that a field added to the record is copied too; the
// goals become new goals with the same settings and nothing counted, as the level builder takes
// them from a record.

#include "game/levelfile/LevelQyr.h"

namespace tessaria6::scenes {

struct LevelCopy {
    static LevelQyr of(const LevelQyr& level);
};

} // namespace tessaria6::scenes
