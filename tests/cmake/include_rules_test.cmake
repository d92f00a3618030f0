# The include rules' check (cmake/IncludeRules.cmake) on trees written here, one a case.
#   cmake -DRULES=<cmake/IncludeRules.cmake> -DLAYERS=<cmake/Layers.cmake> -DWORK=<scratch folder>
#         -P include_rules_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${RULES})
include(${LAYERS})

set(mismatches "")
# check(<case> [FILES <file> <text>...] ARGS <arguments of tessaria_include_faults>... [FAULTS <fault>...])
# The faults found in the case's tree, written afresh from FILES ("|" in a text stands for a line
# break) or, without FILES, as the case before left it.
function(check case)
  cmake_parse_arguments(ARG "" "" "FILES;ARGS;FAULTS" ${ARGN})
  if(ARG_FILES)
    file(REMOVE_RECURSE ${WORK}/${case})
  endif()
  while(ARG_FILES)
    list(POP_FRONT ARG_FILES name text)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE ${WORK}/${case}/${name} "${text}\n")
  endwhile()
  tessaria_include_faults(faults ROOT ${WORK}/${case} ${ARG_ARGS})
  if(NOT "${faults}" STREQUAL "${ARG_FAULTS}")
    string(REPLACE ";" "\n    " faults "${faults}")
    string(REPLACE ";" "\n    " wanted "${ARG_FAULTS}")
    set(mismatches "${mismatches}\n${case}:\n  found:\n    ${faults}\n  wanted:\n    ${wanted}" PARENT_SCOPE)
  endif()
endfunction()

set(rules HEADLESS game/User.h game/battle/ game/story/
          DISPLAY platform/gfx/ platform/ui/ game/scenes/ <epoxy/ <GLFW/)
set(gl platform/gfx/Texture.h "#pragma once")

# A headless file may include a header of a display library that reaches no display header, and
# an include in a comment is none; with no device headers named, a system header is never one.
check(allowed ARGS ${rules} FILES ${gl}
  game/User.h "#pragma once|#include \"framework/app/users/BaseUser.h\"|// #include \"platform/gfx/Texture.h\""
  game/battle/Arrow.cpp "#include \"game/User.h\"|#include <vector>"
  framework/app/users/BaseUser.h "#pragma once|#include \"platform/core/Error.h\""
  platform/core/Error.h "#pragma once")
check(allowed ARGS HEADLESS game/battle/ DISPLAY platform/gfx/)

# The include is named by its line, the header by the folder that makes it a display one.
check(direct ARGS ${rules} FILES ${gl}
  game/story/StoryScript.h "#pragma once||#include \"platform/core/Error.h\"|  #  include \"platform/gfx/Texture.h\""
  platform/core/Error.h "#pragma once"
  FAULTS "game/story/StoryScript.h:4: includes platform/gfx/Texture.h, a header of the display side (platform/gfx/)")

# A header outside the display folders that reaches one is told with the way it goes; a headless
# file that reaches the display side through another headless file is left to that one.
check(through ARGS ${rules} FILES
  game/battle/BattleSystem.h "#pragma once|#include \"game/battle/Arrow.h\""
  game/battle/Arrow.h "#pragma once|#include <string>|#include \"series/boards/Board.h\""
  series/boards/Board.h "#pragma once|#include \"framework/widgets/Gizmo.h\""
  framework/widgets/Gizmo.h "#pragma once|#include \"platform/ui/Label.h\""
  platform/ui/Label.h "#pragma once"
  FAULTS "game/battle/Arrow.h:3: includes series/boards/Board.h, which reaches the display side: series/boards/Board.h -> framework/widgets/Gizmo.h -> platform/ui/Label.h")

# Device headers, included by the headless file itself or by a header it includes; a file of the
# scenes; a header beside the including file, named without its folder.
check(devices ARGS ${rules} FILES
  game/battle/Bow.cpp "#include <epoxy/gl.h>|#include \"game/scenes/SceneBoard.h\""
  game/User.h "#pragma once|#include \"Window.h\""
  game/Window.h "#pragma once|#include <GLFW/glfw3.h>"
  game/scenes/SceneBoard.h "#pragma once"
  FAULTS "game/User.h:2: includes game/Window.h, which reaches the display side: game/Window.h -> <GLFW/glfw3.h>"
         "game/battle/Bow.cpp:1: includes <epoxy/gl.h>, a header of the display side"
         "game/battle/Bow.cpp:2: includes game/scenes/SceneBoard.h, a header of the display side (game/scenes/)")

# A headless folder inside a display one is headless, and a display folder inside a headless one
# is of the display side: the deeper holds.
check(nested ARGS HEADLESS series/powers/headless/ game/ DISPLAY series/powers/ game/scenes/ FILES
  series/powers/headless/CardType.h "#pragma once"
  series/powers/Card.h "#pragma once"
  game/User.h "#pragma once|#include \"series/powers/headless/CardType.h\""
  game/Deck.h "#pragma once|#include \"series/powers/Card.h\""
  game/Score.h "#pragma once|#include \"game/scenes/Board.h\""
  game/scenes/Board.h "#pragma once"
  FAULTS "game/Deck.h:2: includes series/powers/Card.h, a header of the display side (series/powers/)"
         "game/Score.h:2: includes game/scenes/Board.h, a header of the display side (game/scenes/)")

# The tree's own two sides: a headless model that reaches the board's views, a widget or an animated
# decoration is told; the headless decorations and card kinds are not.
set(layers HEADLESS ${TESSARIA_HEADLESS} DISPLAY ${TESSARIA_DISPLAY})
check(layers ARGS ${layers} FILES
  game/battle/Column.h "#pragma once|#include \"series/views/CellView.h\"|#include \"series/powers/headless/CardType.h\""
  game/levels/Level.cpp "#include \"framework/widgets/SuperLabel.h\"|#include \"series/decorations/headless/Locks.h\""
  series/controllers/MainVM.cpp "#include \"series/decorations/DecorationsAnimated.h\""
  series/views/CellView.h "#pragma once"
  series/powers/headless/CardType.h "#pragma once"
  framework/widgets/SuperLabel.h "#pragma once"
  series/decorations/headless/Locks.h "#pragma once"
  series/decorations/DecorationsAnimated.h "#pragma once"
  FAULTS "series/controllers/MainVM.cpp:1: includes series/decorations/DecorationsAnimated.h, a header of the display side (series/decorations/)"
         "game/battle/Column.h:2: includes series/views/CellView.h, a header of the display side (series/views/)"
         "game/levels/Level.cpp:1: includes framework/widgets/SuperLabel.h, a header of the display side (framework/widgets/)")

# Libraries by folder: a cycle through two of them, told once with an include for each step; a
# subfolder of a recursive module that another module holds is that one's.
set(modules MODULES a=lib/a b=lib/b deep=lib/c/deep c=lib/c/** d=lib/d)
check(cycles ARGS ${modules} FILES
  lib/a/A.h "#pragma once|#include \"lib/b/B.h\""
  lib/b/B.cpp "#include \"lib/c/C.h\"|#include \"lib/a/A.h\""
  lib/c/C.h "#pragma once|#include \"lib/c/own/Own.h\""
  lib/c/own/Own.h "#pragma once|#include \"lib/d/D.h\""
  lib/c/deep/Deep.h "#pragma once|#include \"lib/a/A.h\""
  lib/d/D.h "#pragma once"
  FAULTS "library cycle a -> b -> a: lib/a/A.h:2 includes lib/b/B.h, lib/b/B.cpp:2 includes lib/a/A.h")

# Folders that stand apart: an include either way is told, one below both is allowed; the tree's
# own pair is the profile and the battles.
check(apart ARGS APART game/profile/ game/battle/ FILES
  game/profile/User.h "#pragma once|#include \"game/campaign/Power.h\"|#include \"game/battle/Powers.h\""
  game/battle/Powers.h "#pragma once|#include \"game/campaign/Power.h\""
  game/battle/Boss.cpp "#include \"game/profile/User.h\""
  game/campaign/Power.h "#pragma once"
  FAULTS "game/profile/User.h:3: includes game/battle/Powers.h, but game/profile/ stands apart from game/battle/"
         "game/battle/Boss.cpp:1: includes game/profile/User.h, but game/battle/ stands apart from game/profile/")
check(apart_layers ARGS APART ${TESSARIA_APART} FILES
  game/profile/User.cpp "#include \"game/battle/FPUSystem.h\""
  game/battle/FPUSystem.h "#pragma once"
  FAULTS "game/profile/User.cpp:1: includes game/battle/FPUSystem.h, but game/profile/ stands apart from game/battle/")

if(mismatches)
  message(FATAL_ERROR "The include rules' faults differ:${mismatches}")
endif()
