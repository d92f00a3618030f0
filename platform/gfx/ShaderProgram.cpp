/*
 * Builds a GL program from two sources, lists its active uniforms and sets them by name. Every
 * setter goes through prepare, which finds the entry, warns the listener and makes the program
 * current; the setter then records the value and, if there is a GL program, uploads it. A detached
 * program has handle_ 0 and makes no GL calls, so its setters only record, and uniformValue reads
 * the record back in both cases. Construction either yields a linked program or throws, and the
 * handle belongs to one object at a time.
 */
#include "platform/gfx/ShaderProgram.h"

#include "platform/core/Error.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

namespace platform::gfx {

namespace {

// Adds the version line when the first text after any white space is not already one. The npos
// test also keeps compare from being called with a position past the end, which would throw.
std::string withVersion(std::string source) {
    const auto firstCode = source.find_first_not_of(" \t\r\n");
    if (firstCode == std::string::npos || source.compare(firstCode, 8, "#version") != 0)
        source = "#version 330 core\n" + source;
    return source;
}

// The info log of a shader or a program, through the pair of queries that fits it.
template <class LengthQuery, class LogQuery> std::string infoLog(GLuint object, LengthQuery length, LogQuery read) {
    GLint size = 0;
    length(object, GL_INFO_LOG_LENGTH, &size);
    // At least one character is kept even when the driver reports a length of 0, so the string is
    // never empty before the read.
    std::string log(static_cast<std::size_t>(std::max(size, 1)), '\0');
    read(object, size, nullptr, log.data());
    // The length GL reports includes the terminating zero, so the text is cut at the first zero
    // and an empty log becomes an empty string.
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

std::string shaderLog(GLuint shader) {
    return infoLog(shader, [](GLuint o, GLenum p, GLint* v) { glGetShaderiv(o, p, v); },
                   [](GLuint o, GLsizei n, GLsizei* l, GLchar* t) { glGetShaderInfoLog(o, n, l, t); });
}

std::string programLog(GLuint program) {
    return infoLog(program, [](GLuint o, GLenum p, GLint* v) { glGetProgramiv(o, p, v); },
                   [](GLuint o, GLsizei n, GLsizei* l, GLchar* t) { glGetProgramInfoLog(o, n, l, t); });
}

// Appends to log and only ever clears ok, so one pair of variables can serve both shaders. The
// shader object is returned even when compiling failed, and the caller has to delete it.
GLuint compile(GLenum type, const std::string& source, std::string& log, bool& ok) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    const std::string messages = shaderLog(shader);
    // Messages are kept on success too, since drivers also put warnings here.
    if (!messages.empty()) log += (type == GL_VERTEX_SHADER ? "vertex shader:\n" : "fragment shader:\n") + messages;
    if (!status) ok = false;
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource, std::string name)
    : name_(std::move(name)) {
    bool ok = true;
    bool linkFailed = false;
    // Both shaders are compiled before ok is looked at, so one error can report the faults of
    // both.
    const GLuint vs = compile(GL_VERTEX_SHADER, withVersion(std::move(vertexSource)), log_, ok);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, withVersion(std::move(fragmentSource)), log_, ok);
    if (ok) {
        handle_ = glCreateProgram();
        glAttachShader(handle_, vs);
        glAttachShader(handle_, fs);
        // Fixed locations: every program fits the one vertex layout of the backend.
        glBindAttribLocation(handle_, 0, POSITION_ATTRIBUTE);
        // Attribute bindings take effect at the next link, so they must stay ahead of
        // glLinkProgram. Binding a name the shader does not use is allowed, which lets shape
        // shaders without texture coordinates share this code.
        glBindAttribLocation(handle_, 1, COLOR_ATTRIBUTE);
        glBindAttribLocation(handle_, 2, TEXCOORD_ATTRIBUTE);
        glLinkProgram(handle_);
        GLint status = 0;
        glGetProgramiv(handle_, GL_LINK_STATUS, &status);
        const std::string messages = programLog(handle_);
        if (!messages.empty()) log_ += "program:\n" + messages;
        // GL delays deleting a shader while it is attached; detaching lets the glDeleteShader
        // calls below free it at once.
        glDetachShader(handle_, vs);
        glDetachShader(handle_, fs);
        if (!status) {
            // Deleted by hand because the constructor is about to throw, and the destructor does
            // not run for an object whose constructor failed.
            glDeleteProgram(handle_);
            handle_ = 0;
            ok = false;
            linkFailed = true;
        }
    }
    // Runs on success and failure alike, ahead of the throw, so no shader object is left behind. A
    // linked program no longer needs them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    compiled_ = ok;
    // A program that does not build would draw nothing at all: that is the shader's fault, named
    // with what the driver said about it.
    if (!ok) throw Error(name_, (linkFailed ? "the shader program does not link:\n" : "the shader does not compile:\n") + log_);

    // Reads the list of uniforms once, so later lookups by name need no query to the driver.
    // Uniforms the linker found unused are not active and do not appear in it.
    GLint count = 0;
    glGetProgramiv(handle_, GL_ACTIVE_UNIFORMS, &count);
    char buffer[256];
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(handle_, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        std::string uniformName(buffer, static_cast<std::size_t>(length));
        // Arrays are reported as "name[0]"; they are set by their plain name.
        if (const auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        Uniform u;
        u.location = glGetUniformLocation(handle_, uniformName.c_str());
        u.name = std::move(uniformName);
        uniforms_.push_back(std::move(u));
    }
}

ShaderProgram ShaderProgram::fromFiles(const FileHandle& vertexFile, const FileHandle& fragmentFile) {
    // Both files are checked before either is read, so the error names the one that is absent.
    for (const FileHandle* f : {&vertexFile, &fragmentFile})
        if (!f->exists()) throw Error(f->pathString(), "shader source not found");
    return ShaderProgram(vertexFile.readText(), fragmentFile.readText(),
                         vertexFile.pathString() + " + " + fragmentFile.name());
}

// Makes a program without touching GL, usable where there is no context. It starts with no
// uniforms; prepare adds an entry the first time each name is set.
ShaderProgram ShaderProgram::detached(std::string name) {
    ShaderProgram p;
    p.compiled_ = true;
    p.detached_ = true;
    p.name_ = std::move(name);
    return p;
}

// The source's handle becomes 0, so its destructor deletes nothing and the GL program has one
// owner. The listener moves along and is cleared in the source.
ShaderProgram::ShaderProgram(ShaderProgram&& o) noexcept
    : handle_(std::exchange(o.handle_, 0)), compiled_(o.compiled_), detached_(o.detached_), pedantic_(o.pedantic_),
      log_(std::move(o.log_)), name_(std::move(o.name_)), uniforms_(std::move(o.uniforms_)),
      listener_(std::exchange(o.listener_, nullptr)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    if (this != &o) {
        // The program held so far is deleted before its handle is overwritten. The self-assignment
        // test keeps this from deleting the program that is being moved.
        if (handle_) glDeleteProgram(handle_);
        handle_ = std::exchange(o.handle_, 0);
        compiled_ = o.compiled_;
        detached_ = o.detached_;
        pedantic_ = o.pedantic_;
        log_ = std::move(o.log_);
        name_ = std::move(o.name_);
        uniforms_ = std::move(o.uniforms_);
        listener_ = std::exchange(o.listener_, nullptr);
    }
    return *this;
}

ShaderProgram::~ShaderProgram() {
    // The handle is 0 for detached and moved-from objects, which therefore go away without a GL
    // call.
    if (handle_) glDeleteProgram(handle_);
}

ShaderProgram::Uniform* ShaderProgram::find(std::string_view name) {
    for (auto& u : uniforms_)
        if (u.name == name) return &u;
    return nullptr;
}

const ShaderProgram::Uniform* ShaderProgram::find(std::string_view name) const {
    for (const auto& u : uniforms_)
        if (u.name == name) return &u;
    return nullptr;
}

// A detached program accepts any name, so it answers yes even for one that has not been set yet.
bool ShaderProgram::hasUniform(std::string_view name) const { return detached_ || find(name) != nullptr; }

// The -1 for an unknown name is also GL's own value for "no such uniform", and glUniform calls
// ignore it.
int ShaderProgram::uniformLocation(std::string_view name) const {
    const Uniform* u = find(name);
    return u ? u->location : -1;
}

// An unknown name has three outcomes: a detached program adds it, a pedantic one throws, and
// otherwise null tells the setter to do nothing. The pointer leads into uniforms_ and may dangle
// once another name is added, so setters use it at once and do not keep it.
ShaderProgram::Uniform* ShaderProgram::prepare(std::string_view name) {
    Uniform* u = find(name);
    if (!u) {
        if (detached_) {
            uniforms_.push_back({std::string(name), -1, {}});
            u = &uniforms_.back();
        } else if (pedantic_) {
            throw Error(name_, "the shader program has no uniform named '" + std::string(name) + "'");
        } else {
            return nullptr;
        }
    }
    // The listener is called before the record or the GL value changes, so it can still act with
    // the old value in force. It is not called for a name that is ignored or refused.
    if (listener_) listener_->beforeUniformChange(*this);
    // glUniform calls write to the program in use, so this one must be current first. It stays
    // current after the setter returns.
    if (handle_) glUseProgram(handle_);
    return u;
}

void ShaderProgram::setUniformf(std::string_view name, float x) {
    if (Uniform* u = prepare(name)) {
        // The record always has four floats, and the components a setter does not take are stored
        // as 0.
        u->value = {x, 0, 0, 0};
        if (handle_) glUniform1f(u->location, x);
    }
}

void ShaderProgram::setUniformf(std::string_view name, float x, float y) {
    if (Uniform* u = prepare(name)) {
        u->value = {x, y, 0, 0};
        if (handle_) glUniform2f(u->location, x, y);
    }
}

void ShaderProgram::setUniformf(std::string_view name, float x, float y, float z) {
    if (Uniform* u = prepare(name)) {
        u->value = {x, y, z, 0};
        if (handle_) glUniform3f(u->location, x, y, z);
    }
}

void ShaderProgram::setUniformf(std::string_view name, float x, float y, float z, float w) {
    if (Uniform* u = prepare(name)) {
        u->value = {x, y, z, w};
        if (handle_) glUniform4f(u->location, x, y, z, w);
    }
}

void ShaderProgram::setUniformi(std::string_view name, int value) {
    if (Uniform* u = prepare(name)) {
        // Recorded as a float, which is exact for whole numbers up to 16777216; GL receives the
        // integer itself.
        u->value = {static_cast<float>(value), 0, 0, 0};
        if (handle_) glUniform1i(u->location, value);
    }
}

void ShaderProgram::setUniformMatrix(std::string_view name, const Affine2& m) {
    if (Uniform* u = prepare(name)) {
        // The record keeps the four linear terms only. The translation, m02 and m12, goes to GL
        // but cannot be read back through uniformValue.
        u->value = {m.m00, m.m01, m.m10, m.m11};
        if (handle_) {
            // Column-major mat4 of the affine transform, z passed through.
            const float values[16] = {m.m00, m.m10, 0, 0, m.m01, m.m11, 0, 0, 0, 0, 1, 0, m.m02, m.m12, 0, 1};
            // GL_FALSE because the array is already column by column: a translation of (5, 7) sits
            // in elements 12 and 13, the start of the fourth column.
            glUniformMatrix4fv(u->location, 1, GL_FALSE, values);
        }
    }
}

// An unknown name gives four zeros, which looks the same as a uniform set to 0; hasUniform tells
// them apart for a program that is not detached.
std::array<float, 4> ShaderProgram::uniformValue(std::string_view name) const {
    const Uniform* u = find(name);
    return u ? u->value : std::array<float, 4>{};
}

void ShaderProgram::bind() const {
    if (handle_) glUseProgram(handle_);
}

// The position is extended with z = 0 and w = 1; the 1 is what makes the matrix's translation
// column count. The source opens with its version line, so withVersion leaves it as it is.
const char* ShaderProgram::defaultSpriteVertexSource() {
    return R"(#version 330 core
in vec2 a_position;
in vec4 a_color;
in vec2 a_texCoord0;
uniform mat4 u_projTrans;
out vec4 v_color;
out vec2 v_texCoords;
void main() {
    v_color = a_color;
    v_texCoords = a_texCoord0;
    gl_Position = u_projTrans * vec4(a_position, 0.0, 1.0);
}
)";
}

// The texel is multiplied by the vertex colour, so white leaves the texture unchanged and a lower
// alpha fades it. A sampler that has not been set reads texture unit 0, as GL starts uniforms at
// 0.
const char* ShaderProgram::defaultSpriteFragmentSource() {
    return R"(#version 330 core
in vec4 v_color;
in vec2 v_texCoords;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = v_color * texture(u_texture, v_texCoords);
}
)";
}

// Uses the same attribute and matrix names as the sprite shader, so the fixed locations and the
// projection setter work for both; it just has no texture coordinates.
const char* ShaderProgram::defaultShapeVertexSource() {
    return R"(#version 330 core
in vec2 a_position;
in vec4 a_color;
uniform mat4 u_projTrans;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_projTrans * vec4(a_position, 0.0, 1.0);
}
)";
}

// The output is the vertex colour, interpolated between the corners of a triangle or the ends of a
// line.
const char* ShaderProgram::defaultShapeFragmentSource() {
    return R"(#version 330 core
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
)";
}

} // namespace platform::gfx
