// What any window costs: a GLFW window with the game's kind of OpenGL context (3.3 core) and
// nothing in it, cleared and shown for a second of frames, then its memory printed. bench/startup
// runs it beside the game to tell the game's own memory from the driver's and the window's.

#include "ProcessMemory.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

int main() {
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
    for (int frame = 0; frame < 60; ++frame) {
        glfwPollEvents();
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
    }
    const bench::ProcessMemory memory = bench::ProcessMemory::now();
    std::printf("window %dx%d\nrss-kb %ld\npeak-rss-kb %ld\n", width, height, memory.residentKb, memory.peakResidentKb);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
