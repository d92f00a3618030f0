#pragma once
// The framework's marker of a level file's record; the game's record says what a level holds.

namespace zoltra::app::assets::custom {

class Level {
public:
    virtual ~Level() = default;
};

} // namespace zoltra::app::assets::custom
