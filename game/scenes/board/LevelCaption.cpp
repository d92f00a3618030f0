/*
 * Chooses the caption of a level by its place, from the most particular case to the plain chapter
 * and level. A platform error on the way is logged and the level's scene name stands in, so the
 * caller gets a caption in that case too.
 */
#include "game/scenes/board/LevelCaption.h"

#include "game/SceneNames.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace tessaria6::scenes {

namespace {
const platform::Logger levelCaptionLog{"LevelCaption"};
}

std::string LevelCaption::of(const MessageBase& messages, int chapter, int sublevel) {
    try {
        if (chapter == LATE_CHAPTER && sublevel == BOSS_SUBLEVEL)
            return platform::CheckedFormat::of(messages.get(KEY_FINAL_BOSS), chapter);
        if (chapter == LATE_CHAPTER)
            return platform::CheckedFormat::of(messages.get(KEY_LATE), messages.get(KEY_LATE_CHAPTER), sublevel);
        // Stands before the boss test, so that a pit level at `BOSS_SUBLEVEL` keeps the pit's
        // caption.
        if (chapter == SceneNames::PIT_CHAPTER) return messages.get(KEY_PIT);
        if (sublevel == BOSS_SUBLEVEL) return platform::CheckedFormat::of(messages.get(KEY_BOSS), chapter);
        return platform::CheckedFormat::of(messages.get(KEY_LEVEL), chapter, sublevel);
    } catch (const platform::Error& e) {
        levelCaptionLog.error("{}", e.what());
        return SceneNames::level(chapter, sublevel);
    }
}

} // namespace tessaria6::scenes
