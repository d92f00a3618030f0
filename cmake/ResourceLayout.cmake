# The baked resources folder and its layout, read from the one header that names the folders,
# so the build writes exactly where the game looks.

# Cached so that the baking functions see them from whichever folder calls them.
set(TESSARIA_RESOURCES_DIR ${PROJECT_BINARY_DIR}/resources CACHE INTERNAL "The baked resources folder")
set(TESSARIA_RESOURCE_LAYOUT_HEADER ${PROJECT_SOURCE_DIR}/framework/app/assets/ResourceLayout.h
    CACHE INTERNAL "The header that names the resource folders")

# tessaria_resource_folder(<KIND> <folder variable> [<extension variable>])
# KIND is the header's constant name without _FOLDER (SOUND, TEXTURE_ATLAS, ...). The folder comes
# back without its trailing slash, the extension with its dot.
function(tessaria_resource_folder kind folder_var)
  file(STRINGS ${TESSARIA_RESOURCE_LAYOUT_HEADER} line REGEX "ResourceFolder ${kind}_FOLDER\\{")
  if(NOT line MATCHES "\\{\"([^\"]*)/\", \"([^\"]*)\"\\}")
    message(FATAL_ERROR "${TESSARIA_RESOURCE_LAYOUT_HEADER}: no folder for the asset kind ${kind}")
  endif()
  set(${folder_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
  if(ARGC GREATER 2)
    set(${ARGV2} ${CMAKE_MATCH_2} PARENT_SCOPE)
  endif()
endfunction()

# Everything baked into the resources folder hangs off this target.
if(NOT TARGET resources)
  add_custom_target(resources ALL)
endif()

# Every command that writes into the resources folder is noted here as well, so that a test can
# run the whole bake a second time into a scratch folder and compare the bytes.
set(TESSARIA_BAKE_COMMANDS_FILE ${PROJECT_BINARY_DIR}/bake-commands.txt CACHE INTERNAL
    "The bake commands, one a line, for the bake-twice test")

# tessaria_record_bake(<tool target> <arguments>...)
# Notes one bake command, in the order the commands must run (a command after those whose
# outputs it reads). Arguments are separated by tabs in the file, so none may hold a tab.
function(tessaria_record_bake tool)
  list(JOIN ARGN "\t" arguments)
  set_property(GLOBAL APPEND_STRING PROPERTY TESSARIA_BAKE_COMMANDS "run\t$<TARGET_FILE:${tool}>\t${arguments}\n")
endfunction()

# tessaria_write_bake_commands()
# Writes the noted commands at generation time: a header line, the two roots that a second bake
# moves elsewhere (the resources folder and the rendered art before packing), then the commands.
function(tessaria_write_bake_commands)
  get_property(commands GLOBAL PROPERTY TESSARIA_BAKE_COMMANDS)
  file(GENERATE OUTPUT ${TESSARIA_BAKE_COMMANDS_FILE} CONTENT
       "tessaria-bake-commands 1\nroot\t${TESSARIA_RESOURCES_DIR}\nroot\t${TESSARIA_ART_DIR}\n${commands}")
endfunction()

# tessaria_checked_copies(<checker> <KIND> <check kind> [DEPENDS <files or targets>...])
# KIND is the layout header's constant name without _FOLDER (PARTICLE, SKIN, SCENE, STAGE, ...):
# every resources/<folder>/*<extension> is read by `<checker> --kind <check kind>` as the game
# reads it and copied to <build>/resources/<folder>/, so that a broken data file stops the build
# with its name. A file of the folder may name another (scene and stage parents), so each copy
# depends on the whole folder; DEPENDS names what the check reads besides (atlases).
function(tessaria_checked_copies checker kind check)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  tessaria_resource_folder(${kind} folder extension)
  set(source_dir ${PROJECT_SOURCE_DIR}/resources/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*${extension})
  if(NOT sources)
    message(FATAL_ERROR "${source_dir}: no ${extension} files")
  endif()
  set(outputs)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    set(output ${TESSARIA_RESOURCES_DIR}/${folder}/${name})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${checker} --kind ${check} ${source} ${output}
      DEPENDS ${checker} ${sources} ${ARG_DEPENDS}
      COMMENT "Checking the ${folder} ${name}"
      VERBATIM)
    tessaria_record_bake(${checker} --kind ${check} ${source} ${output})
    list(APPEND outputs ${output})
  endforeach()
  string(TOLOWER ${kind} name)
  add_custom_target(checked_${name} DEPENDS ${outputs})
  add_dependencies(resources checked_${name})
endfunction()
