#pragma once
// What the board views of one level (or one run of tests) share, where a level restart cannot
// leave stale pointers: the pool of cell views, the cell models' pool (the board context's), the
// cell views' drawing assets, the cells whose under trail shows, the chain and goal panel
// settings with the goal panel's widget pools, the board click switch, the display's random
// source, the action pools for views that are not on a stage yet, the pointer, and the sound and
// message services of the level hub.
//
// The context must outlive every view made with it. Nothing here is class-level: several games
// can draw side by side (tests, the automatic player with a display).

#include "platform/core/Pool.h"
#include "platform/gfx/ShaderProgram.h"
#include "platform/scene/Actions.h"
#include "series/boards/BoardContext.h"
#include "series/views/HexagonView.h"
#include "series/views/PlayChainViewStandardSettings.h"
#include "series/views/TargetViewSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Random;
}
namespace platform::app {
class Input;
}

namespace tessaria::views {

class MorphologyHighlight;

class ViewContext {
public:
    using SoundPlayer = std::function<void(std::string_view name)>;
    using Messages = std::function<std::string(std::string_view key)>;

    struct Options {
        // No OpenGL: shader programs are detached (they keep their uniforms and draw as the
        // recording backend records them).
        bool detachedShaders = false;
    };

    ViewContext(boards::BoardContext& board, platform::scene::ActionPools& actionPools, platform::Random& display,
                Options options);
    ViewContext(boards::BoardContext& board, platform::scene::ActionPools& actionPools, platform::Random& display)
        : ViewContext(board, actionPools, display, Options{}) {}
    ~ViewContext();
    ViewContext(const ViewContext&) = delete;
    ViewContext& operator=(const ViewContext&) = delete;

    boards::BoardContext& getBoardContext() { return board_; }
    boards::HexagonPool& getCellPool() { return board_.getCellPool(); }
    platform::Pool<HexagonView>& getViewPool() { return viewPool_; }
    platform::scene::Actions actions() const { return platform::scene::Actions(actionPools_); }
    platform::scene::ActionPools& getActionPools() { return actionPools_; }
    // The display's source (stains, particle orders); never the game's.
    platform::Random& getRandom() { return display_; }

    HexagonView::Settings& hexagonSettings() { return hexagonSettings_; }
    // The views whose under trail shows, in the order the trails were set.
    std::vector<HexagonView*>& inChainStack() { return inChainStack_; }
    void clearInChainStack() { inChainStack_.clear(); }
    PlayChainViewStandardSettings& playChainSettings() { return playChainSettings_; }
    TargetViewSettings& targetSettings() { return targetSettings_; }
    TargetViewPools& targetPools() { return targetPools_; }

    // While false, clicks on cells are swallowed without being recorded (battles and HUD
    // animations switch it off).
    bool isClickAllowed() const { return clickAllowed_; }
    void setClickAllowed(bool allowed) { clickAllowed_ = allowed; }

    // The polled keyboard and pointer; none in tests that need no pointer.
    const platform::app::Input* getInput() const { return input_; }
    void setInput(const platform::app::Input* input) { input_ = input; }

    // Sounds by name, through the level hub; silent until one is installed.
    void playSound(std::string_view name) const { soundPlayer_(name); }
    void setSoundPlayer(SoundPlayer player) { soundPlayer_ = player ? std::move(player) : SoundPlayer(silence); }
    // Texts of the game's message table; the key itself until one is installed.
    std::string message(std::string_view key) const { return messages_(key); }
    void setMessages(Messages messages) { messages_ = messages ? std::move(messages) : Messages(keyAsText); }

    // A program from two shader files below the resources (detached without GL). A file that is
    // missing throws platform::Error naming it.
    platform::gfx::ShaderProgram makeShader(const platform::FileHandle& vertex, const platform::FileHandle& fragment,
                                            std::string name) const;
    platform::gfx::ShaderProgram makeShader(std::string vertexSource, std::string fragmentSource,
                                            std::string name) const;
    bool hasDetachedShaders() const { return options_.detachedShaders; }
    // The folder of the shader files (the baked resources' shader folder).
    const platform::FileHandle& getShaderFolder() const { return shaderFolder_; }
    void setShaderFolder(platform::FileHandle folder) { shaderFolder_ = std::move(folder); }
    // The program of a shader pair of that folder (<name>.vert, <name>.frag), made on first use
    // and kept, strict uniform checking off, for the context's life. None when its files are
    // missing or do not compile: that is logged once, naming the file and the cause, and the
    // overlays draw their plain outline instead.
    platform::gfx::ShaderProgram* shader(std::string_view name);

    // The placement preview that draws nothing (MorphologyHighlight::EMPTY), made on first use.
    MorphologyHighlight& emptyMorphologyHighlight();

private:
    static void silence(std::string_view) {}
    static std::string keyAsText(std::string_view key) { return std::string(key); }

    boards::BoardContext& board_;
    platform::scene::ActionPools& actionPools_;
    platform::Random& display_;
    Options options_;
    HexagonView::Settings hexagonSettings_;
    PlayChainViewStandardSettings playChainSettings_;
    TargetViewSettings targetSettings_;
    TargetViewPools targetPools_;
    std::vector<HexagonView*> inChainStack_;
    bool clickAllowed_ = true;
    const platform::app::Input* input_ = nullptr;
    SoundPlayer soundPlayer_ = silence;
    Messages messages_ = keyAsText;
    platform::FileHandle shaderFolder_;
    std::vector<std::pair<std::string, std::unique_ptr<platform::gfx::ShaderProgram>>> shaders_;
    // Declared last: the views go before the settings and pools they point into.
    platform::Pool<HexagonView> viewPool_;
    std::unique_ptr<MorphologyHighlight> emptyHighlight_;
};

} // namespace tessaria::views
