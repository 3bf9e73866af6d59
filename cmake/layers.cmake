# The layers: each library target sees only its own folder and the folders it may use. Its
# include root is a folder of links to exactly those, so an #include that goes up or sideways
# does not build. Where links cannot be made (Windows without developer mode), the root of the
# tree is used instead, and tools/check-layers still finds such includes.

set(VORLIX_LAYER_VIEWS ${PROJECT_BINARY_DIR}/layers)

# vorlix_sees(target folder...): target may include headers from these top-level folders.
function(vorlix_sees target)
  set(view ${VORLIX_LAYER_VIEWS}/${target})
  file(MAKE_DIRECTORY ${view})
  set(linked TRUE)
  foreach(folder ${ARGN})
    if(NOT EXISTS ${view}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} RESULT failed SYMBOLIC)
      if(failed)
        set(linked FALSE)
      endif()
    endif()
  endforeach()
  if(linked)
    target_include_directories(${target} PRIVATE ${view})
  else()
    message(STATUS "${target}: no links for the layer view, including from the whole tree")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# vorlix_library(name FOLDERS folder... [LINK lib...] SOURCES source...)
function(vorlix_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LINK;SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vorlix_sees(${name} ${ARG_FOLDERS})
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
endfunction()
