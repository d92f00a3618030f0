// What any window costs: a GLFW window with the game's kind of OpenGL context (3.3 core) and
// nothing in it, cleared and shown for a second of frames, then its memory printed. bench/startup
// runs it beside the game to tell the game's own memory from the driver's and the window's.
// With `--draw` it also draws what any 2D program draws, one blended textured quad through a
// shader of its own: with a software renderer, compiling and running shaders brings in code and
// scratch memory of the driver's that a window that only clears never touches.

#include "ProcessMemory.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* VERTEX = R"(#version 330 core
in vec2 a_position;
in vec2 a_texCoords;
out vec2 v_texCoords;
void main() {
    v_texCoords = a_texCoords;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* FRAGMENT = R"(#version 330 core
in vec2 v_texCoords;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() { fragColor = texture(u_texture, v_texCoords) * vec4(1.0, 1.0, 1.0, 0.8); }
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A quad over half the window, textured with a 256 x 256 pattern, drawn blended each frame.
void prepareQuad() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, VERTEX));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, FRAGMENT));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoords");
    glLinkProgram(program);
    glUseProgram(program);
    const float vertices[] = {-0.5f, -0.5f, 0, 0, 0.5f, -0.5f, 1, 0, 0.5f, 0.5f, 1, 1,
                              -0.5f, -0.5f, 0, 0, 0.5f, 0.5f,  1, 1, -0.5f, 0.5f, 0, 1};
    GLuint vao = 0, vbo = 0, texture = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    static unsigned char pixels[256 * 256 * 4];
    for (int i = 0; i < 256 * 256; ++i) {
        pixels[i * 4] = static_cast<unsigned char>(i % 256);
        pixels[i * 4 + 1] = static_cast<unsigned char>(i / 256);
        pixels[i * 4 + 2] = 128;
        pixels[i * 4 + 3] = 255;
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

int main(int argc, char** argv) {
    const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
    if (!glfwInit()) {
        std::fprintf(stderr, "bare window: no display\n");
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    // The size the game opens at on this screen, which the script passes on.
    int width = 1280, height = 800;
    if (const char* size = std::getenv("BARE_WINDOW_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    GLFWwindow* window = glfwCreateWindow(width, height, "bare window", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "bare window: no OpenGL 3.3 core context\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    if (draw) prepareQuad();
    for (int frame = 0; frame < 60; ++frame) {
        glfwPollEvents();
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (draw) glDrawArrays(GL_TRIANGLES, 0, 6);
        glfwSwapBuffers(window);
    }
    const bench::ProcessMemory memory = bench::ProcessMemory::now();
    std::printf("window %dx%d\nrss-kb %ld\npeak-rss-kb %ld\n", width, height, memory.residentKb, memory.peakResidentKb);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
