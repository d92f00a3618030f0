#pragma once
// The level hub's tools for the people who build and test levels: the board's developer keys
// (HotKeys.h lists them) and the replay of the lab's solution of the level. The hub makes them
// only in a run that allows cheats (the configuration's `hasCheats`); a shipped game has none,
// so no key, file or profile reaches any of this. Nothing here changes the rules of play.
//
// A key arrives while the board stage hands out its events: a restart or a replay asked for from
// a key waits for the hub's next frame.
//
// The replay plays the level from its start, its chain dealt from the colours of the lab's
// solution beside its level file ("3-7-sol.json"), and clicks the solution's cells one by one as
// the board waits for them, each once the board has waited REPLAY_DELAY.

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {
class FileHandle;
}
namespace platform::scene {
class Group;
}

namespace tessaria6::scenes {

class BoardHub;
class HotKeys;

class BoardDevTools {
public:
    static constexpr float REPLAY_DELAY = 0.25f;

    // None without cheats. The keys listen on `stage`, the board stage, while the tools live.
    static std::unique_ptr<BoardDevTools> create(bool allowsCheats, BoardHub& hub, platform::scene::Group& stage);
    BoardDevTools(BoardHub& hub, platform::scene::Group& stage);
    ~BoardDevTools();
    BoardDevTools(const BoardDevTools&) = delete;
    BoardDevTools& operator=(const BoardDevTools&) = delete;

    // The board editor turns them off on its board.
    HotKeys& getHotKeys() { return *keys_; }

    // The level from its start with the solution beside its level file, or with `solution`.
    // False (logged) without a solution that fits the level.
    bool runTurkSolution();
    bool runTurkSolution(const platform::FileHandle& solution);
    bool isReplaying() const { return replayNext_ + 1 < replay_.size(); }

    // Each frame, before the hub's step: what the keys asked for since the last one.
    void beginFrame();
    // Each frame, after the hub's step: the replay's next click, once the board waits for it.
    void endFrame(float delta);
    // The level was built again: a replay of the old build ends.
    void levelBuilt();

private:
    // What the keys do here, and their ear on the board stage.
    struct KeyActions;
    class Listener;

    // The level from its start, as a retry: through the session when there is one, so that its
    // play starts over too.
    void retry();
    void stopReplay();

    BoardHub& hub_;
    platform::scene::Group& stage_;
    std::unique_ptr<KeyActions> actions_;
    std::unique_ptr<HotKeys> keys_;
    std::unique_ptr<Listener> listener_;
    std::vector<int> replay_;
    std::size_t replayNext_ = 0;
    float replayWait_ = 0;
};

} // namespace tessaria6::scenes
