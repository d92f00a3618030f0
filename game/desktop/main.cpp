// The desktop launcher. The game reads no command line.
#include "game/desktop/DesktopLauncher.h"

int main() { return tessaria6::desktop::DesktopLauncher::main(); }
