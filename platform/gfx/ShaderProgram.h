#pragma once
// A GLSL program (vertex + fragment) for the sprite batch or the shape renderer, with its
// compile and link log and uniforms set by name.
//
// Sources are GLSL 3.30 core. The sprite batch feeds these inputs:
//   in vec2 a_position; in vec4 a_color; in vec2 a_texCoord0;
//   uniform mat4 u_projTrans; uniform sampler2D u_texture;
// (the shape renderer feeds a_position and a_color only). A source without a #version line gets
// "#version 330 core" put in front of it.
//
// Uniform values are kept on the CPU as well, so a detached program (no GL, for headless tests)
// answers what was set. A program in use by a sprite batch tells the batch before a uniform
// changes, so quads already submitted are drawn with the values they were submitted under.

#include "platform/core/Files.h"
#include "platform/gfx/Affine2.h"
#include "platform/gfx/Color.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

class ShaderProgram;

// Told before a uniform of a program changes (the sprite batch flushes then).
class UniformListener {
public:
    virtual ~UniformListener() = default;
    virtual void beforeUniformChange(const ShaderProgram& program) = 0;
};

class ShaderProgram {
public:
    static constexpr const char* POSITION_ATTRIBUTE = "a_position";
    static constexpr const char* COLOR_ATTRIBUTE = "a_color";
    static constexpr const char* TEXCOORD_ATTRIBUTE = "a_texCoord0";
    static constexpr const char* PROJTRANS_UNIFORM = "u_projTrans";
    static constexpr const char* TEXTURE_UNIFORM = "u_texture";

    // Compiles and links (needs a current OpenGL context). A source that does not compile or a
    // program that does not link throws platform::Error naming the program, with the driver's
    // log; log() keeps the driver's warnings of a program that built.
    ShaderProgram(std::string vertexSource, std::string fragmentSource, std::string name = {});
    // Reads both sources; a missing file throws platform::Error naming it.
    static ShaderProgram fromFiles(const FileHandle& vertexFile, const FileHandle& fragmentFile);
    // A program with no GL object: always "compiled", accepts any uniform name and only
    // remembers values.
    static ShaderProgram detached(std::string name = {});

    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool isCompiled() const { return compiled_; }
    // The compiler and linker messages (may be non-empty for a program that compiled).
    const std::string& log() const { return log_; }
    const std::string& name() const { return name_; }
    unsigned glHandle() const { return handle_; }
    bool isDetached() const { return detached_; }

    // Pedantic (the default): setting a uniform the program does not declare throws
    // platform::Error. Not pedantic: such a call is ignored.
    void setPedantic(bool pedantic) { pedantic_ = pedantic; }
    bool isPedantic() const { return pedantic_; }
    bool hasUniform(std::string_view name) const;
    // The GL location of a uniform, -1 when the program has none (backends use it).
    int uniformLocation(std::string_view name) const;

    void setUniformf(std::string_view name, float x);
    void setUniformf(std::string_view name, float x, float y);
    void setUniformf(std::string_view name, float x, float y, float z);
    void setUniformf(std::string_view name, float x, float y, float z, float w);
    void setUniformf(std::string_view name, const Color& c) { setUniformf(name, c.r, c.g, c.b, c.a); }
    void setUniformi(std::string_view name, int value);
    // Uploaded as a mat4 (z passes through).
    void setUniformMatrix(std::string_view name, const Affine2& matrix);

    // The last value set under that name ({0,0,0,0} if never set); up to four components.
    std::array<float, 4> uniformValue(std::string_view name) const;

    // The sprite batch registers itself while the program is its current shader.
    void setUniformListener(UniformListener* listener) { listener_ = listener; }
    UniformListener* uniformListener() const { return listener_; }

    // Binds the program (backends call this; user code never needs to).
    void bind() const;

    // The default sprite and shape programs.
    static const char* defaultSpriteVertexSource();
    static const char* defaultSpriteFragmentSource();
    static const char* defaultShapeVertexSource();
    static const char* defaultShapeFragmentSource();

private:
    struct Uniform {
        std::string name;
        int location = -1;
        std::array<float, 4> value{};
    };
    ShaderProgram() = default;
    Uniform* find(std::string_view name);
    const Uniform* find(std::string_view name) const;
    // The uniform to write, or nullptr when the call is to be ignored.
    Uniform* prepare(std::string_view name);

    unsigned handle_ = 0;
    bool compiled_ = false;
    bool detached_ = false;
    bool pedantic_ = true;
    std::string log_;
    std::string name_;
    std::vector<Uniform> uniforms_;
    UniformListener* listener_ = nullptr;
};

} // namespace platform::gfx
