# The browser build (the `web` preset, Debian's emscripten): included by the top CMakeLists.txt
# before it looks for its libraries, so that Cairo, nlohmann_json and GoogleTest are the wasm
# ones and never the host's.

# The Cairo stack for wasm, built once per machine and cached (scripts/web_deps.sh), unless
# MORVANE_WEB_DEPS_DIR names one already built.
set(MORVANE_WEB_DEPS_DIR "" CACHE PATH "A Cairo stack for wasm built elsewhere (empty: scripts/web_deps.sh)")
if(MORVANE_WEB_DEPS_DIR)
  set(MORVANE_WEB_DEPS ${MORVANE_WEB_DEPS_DIR})
else()
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web_deps.sh
                  OUTPUT_VARIABLE MORVANE_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE web_deps_result)
  if(NOT web_deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/web_deps.sh failed: the Cairo stack for wasm could not be built")
  endif()
  string(REGEX REPLACE ".*\n" "" MORVANE_WEB_DEPS "${MORVANE_WEB_DEPS}")
endif()
message(STATUS "Cairo stack for wasm: ${MORVANE_WEB_DEPS}")
# pkg-config sees only the wasm libraries: with the host's folders in its path, the host's Cairo
# would be taken without a word.
set(ENV{PKG_CONFIG_LIBDIR} "${MORVANE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${MORVANE_WEB_DEPS}")

# nlohmann_json is headers only: a folder holding just its headers, never the whole of the host's
# /usr/include. The package's own config then finds its target made and stops.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web-include)
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json)

# Exceptions as wasm exceptions: the art loader's error path catches the JSON parser's.
add_compile_options(-fwasm-exceptions)
# What the browser build's standard library lacks (std::from_chars for doubles).
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/std_compat.h")
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

set(MORVANE_BUILD_DESKTOP OFF CACHE BOOL "" FORCE)
set(MORVANE_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# GoogleTest from Debian's sources, built for wasm.
if(MORVANE_BUILD_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Programs run under Node (tests, the driver) see the real file system and the environment, and
# start as executables (the scenario scripts call the driver by its path): after the link, each
# program linked with these options gets a Node first line and the executable bit.
set(MORVANE_WEB_NODE_LINK
  -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
  --pre-js ${CMAKE_SOURCE_DIR}/platform/web/node_env.js)
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES> && bash ${CMAKE_SOURCE_DIR}/platform/web/node_executable.sh <TARGET> <LINK_FLAGS>")
# Every program but the page runs under Node: set once all folders are read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _morvane_web_programs ${CMAKE_SOURCE_DIR})
function(_morvane_web_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(program ${targets})
    get_target_property(type ${program} TYPE)
    if(type STREQUAL "EXECUTABLE" AND NOT program STREQUAL "morvane-web")
      target_link_options(${program} PRIVATE ${MORVANE_WEB_NODE_LINK})
      set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/node_env.js)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _morvane_web_programs(${sub})
  endforeach()
endfunction()
