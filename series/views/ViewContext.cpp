/*
 * Builds the resources that the board views of a context share, mostly on demand. Both
 * `makeShader` overloads compile a fresh program for the caller to own, while `shader` keeps one
 * result per name and hands out a borrowed pointer. The empty highlight is likewise made once and
 * then reused.
 */
#include "series/views/ViewContext.h"

#include "framework/app/assets/ResourceLayout.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "series/views/MorphologyHighlight.h"

namespace tessaria::views {

namespace {
// Idle views kept for reuse: a large board, its surrogates, the coat and the chain strips.
constexpr std::size_t VIEW_POOL_SIZE = 4096;
} // namespace

// The pool's factory captures `this`, so the context must stay at one address; its copy operations
// are deleted.
ViewContext::ViewContext(boards::BoardContext& board, platform::scene::ActionPools& actionPools,
                         platform::Random& display, Options options)
    : board_(board),
      actionPools_(actionPools),
      display_(display),
      options_(options),
      viewPool_(VIEW_POOL_SIZE, [this] { return std::make_unique<HexagonView>(*this); }) {}

// Defined here because destroying `emptyHighlight_` needs the complete MorphologyHighlight, which
// the header only declares.
ViewContext::~ViewContext() = default;

platform::gfx::ShaderProgram ViewContext::makeShader(const platform::FileHandle& vertex,
                                                     const platform::FileHandle& fragment, std::string name) const {
    return makeShader(vertex.readText(), fragment.readText(), std::move(name));
}

platform::gfx::ShaderProgram ViewContext::makeShader(std::string vertexSource, std::string fragmentSource,
                                                     std::string name) const {
    if (options_.detachedShaders) return platform::gfx::ShaderProgram::detached(std::move(name));
    // `name` is copied, not moved, since the log line below still reads it.
    platform::gfx::ShaderProgram program(std::move(vertexSource), std::move(fragmentSource), name);
    if (!program.log().empty()) platform::Logger("ViewContext").info("shader {}: {}", name, program.log());
    return program;
}

platform::gfx::ShaderProgram* ViewContext::shader(std::string_view name) {
    // A name that failed earlier matches too and returns null, so its files are not tried again,
    // even after `setShaderFolder`.
    for (auto& [known, program] : shaders_)
        if (known == name) return program.get();
    const std::string file(name);
    std::unique_ptr<platform::gfx::ShaderProgram> program;
    try {
        namespace layout = zoltra::app::assets;
        const platform::FileHandle vertex(shaderFolder_.path() / (file + std::string(layout::SHADER_VERTEX_FOLDER.extension)));
        const platform::FileHandle fragment(shaderFolder_.path() /
                                            (file + std::string(layout::SHADER_FRAGMENT_FOLDER.extension)));
        // Detached mode is tested before `makeShader`, whose file overload would read both files
        // first.
        program = std::make_unique<platform::gfx::ShaderProgram>(
            options_.detachedShaders ? platform::gfx::ShaderProgram::detached(file) : makeShader(vertex, fragment, file));
        // The overlays set every value they have; a program may leave some unused.
        program->setPedantic(false);
    } catch (const platform::Error& e) {
        platform::Logger("ViewContext").error("the overlay shader {} is not drawn: {}", file, e.what());
    }
    // Stored even when null, which keeps the error to one log entry. Growth of the vector moves
    // only the owning pointers, so programs already handed out stay valid.
    shaders_.emplace_back(file, std::move(program));
    return shaders_.back().second.get();
}

} // namespace tessaria::views

namespace tessaria::views {

MorphologyHighlight& ViewContext::emptyMorphologyHighlight() {
    if (!emptyHighlight_) emptyHighlight_ = MorphologyHighlight::createEmpty(*this);
    return *emptyHighlight_;
}

} // namespace tessaria::views
