#pragma once
// The process entry point of the desktop game. The command line is never read.

namespace tessaria6::desktop {

struct DesktopLauncher {
    enum class BuildType { DEBUG, RELEASE };

    // Builds the shipped configuration and the application object, sets up the window and runs
    // the loop until the game ends; 0 then, 1 when the game could not start (the cause is
    // written to the error stream).
    static int main();
};

} // namespace tessaria6::desktop
