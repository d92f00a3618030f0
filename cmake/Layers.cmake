# The two sides of the include rules (cmake/IncludeRules.cmake), shared by the configure and the
# rules' own tests.
# The headless sources: the profile's and the headless libraries' but framework/types', whose
# animations hold texture regions.
set(TESSARIA_HEADLESS
    platform/core/ platform/assets/ series/boards/ series/decorations/headless/ series/generators/
    series/controllers/ series/powers/headless/ game/profile/ game/battle/ game/levels/ game/story/
    game/campaign/ game/levelfile/ game/turk/)
# The display side: the libraries that open a window, draw or play sound, the widgets, the board's
# views, actions, animated decorations and powers, the scenes and the HUD, and the device headers.
# The headless folders inside these folders are headless (the deeper holds).
set(TESSARIA_DISPLAY
    platform/gfx/ platform/app/ platform/scene/ platform/ui/ platform/fx/ platform/audio/
    framework/app/scenes/ framework/app/newscenes/ framework/widgets/ series/views/ series/actions/
    series/decorations/ series/powers/ game/scenes/ <epoxy/ <GLFW/ <AL/)
# Folders that stand side by side, neither including the other: the profile stores the battles'
# kinds from the campaign's tables, below both.
set(TESSARIA_APART game/profile/ game/battle/)
