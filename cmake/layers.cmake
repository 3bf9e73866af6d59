# The layers: each library target sees only its own folder and the folders it may use. Its
# include root is a folder of links to exactly those, so an #include that goes up or sideways
# does not build. A portable target's view leaves out every win32/ folder, so that an include of
# Win32 glue does not build either. Where links cannot be made (Windows without developer mode),
# the root of the tree is used instead, and tools/check-layers still finds such includes.

set(VORLIX_LAYER_VIEWS ${PROJECT_BINARY_DIR}/layers)

# vorlix_sees(target [PORTABLE] folder...): target may include headers from these top-level
# folders; with PORTABLE, not from their win32/ folders.
function(vorlix_sees target)
  cmake_parse_arguments(ARG "PORTABLE" "" "" ${ARGN})
  set(view ${VORLIX_LAYER_VIEWS}/${target})
  file(MAKE_DIRECTORY ${view})
  set(linked TRUE)
  foreach(folder ${ARG_UNPARSED_ARGUMENTS})
    set(source ${PROJECT_SOURCE_DIR}/${folder})
    if(NOT ARG_PORTABLE)
      if(NOT EXISTS ${view}/${folder})
        file(CREATE_LINK ${source} ${view}/${folder} RESULT failed SYMBOLIC)
        if(failed)
          set(linked FALSE)
        endif()
      endif()
      continue()
    endif()
    # A folder of its own, holding a link to each entry of the layer but win32/; the listing is
    # taken again when an entry comes or goes.
    if(IS_SYMLINK ${view}/${folder})
      file(REMOVE ${view}/${folder})
    endif()
    file(MAKE_DIRECTORY ${view}/${folder})
    file(GLOB entries RELATIVE ${source} LIST_DIRECTORIES true CONFIGURE_DEPENDS ${source}/*)
    foreach(entry ${entries})
      if(entry STREQUAL "win32" OR EXISTS ${view}/${folder}/${entry})
        continue()
      endif()
      file(CREATE_LINK ${source}/${entry} ${view}/${folder}/${entry} RESULT failed SYMBOLIC)
      if(failed)
        set(linked FALSE)
      endif()
    endforeach()
  endforeach()
  if(linked)
    target_include_directories(${target} PRIVATE ${view})
  else()
    message(STATUS "${target}: no links for the layer view, including from the whole tree")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# vorlix_library(name [WIN32] FOLDERS folder... [LINK lib...] SOURCES source...): a layer's
# library; portable unless it is a WIN32 one.
function(vorlix_library name)
  cmake_parse_arguments(ARG "WIN32" "" "FOLDERS;LINK;SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_WIN32)
    vorlix_sees(${name} ${ARG_FOLDERS})
  else()
    vorlix_sees(${name} PORTABLE ${ARG_FOLDERS})
  endif()
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
endfunction()
