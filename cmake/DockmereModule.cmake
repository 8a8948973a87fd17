# Every folder of a layer is its own small library (dockmere_<layer>_<folder>),
# and each layer is an interface target that links its folders. A folder links
# only the layers below it and the sibling folders it names, so an upward
# include compiles but fails to link. Sources are globbed so adding a file
# needs no edit here.
#
# Component and record types register themselves from static initialisers in
# the file that defines them. A static library member that nothing references
# would be dropped by the linker and its types would silently go missing, so
# executables take every one of our libraries they depend on whole
# (dockmere_link_whole).

# Precompiled headers: the heaviest headers most files include, measured by
# compile time (nlohmann/json alone costs over two seconds a file), built once
# for the libraries and once for the tests and reused by every target.
# ccache handles them with the sloppiness pch_defines,time_macros.
set(DOCKMERE_PCH_HEADERS <nlohmann/json.hpp> <filesystem> <functional> <memory> <optional> <string>
    <string_view> <vector> <glm/glm.hpp>)

# dockmere_pch_target(<name> [LIBS target...]): an empty library that builds
# the precompiled header other targets reuse.
function(dockmere_pch_target name)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  set(src ${PROJECT_BINARY_DIR}/generated/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Builds the precompiled header its users reuse.\n")
  endif()
  add_library(${name} STATIC ${src})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_precompile_headers(${name} PRIVATE ${DOCKMERE_PCH_HEADERS} ${P_HEADERS})
endfunction()

function(dockmere_use_pch target pch)
  if(DOCKMERE_PCH AND TARGET ${pch})
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# dockmere_module(<layer> <folder> [DEPS target...])
function(dockmere_module layer folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  set(target dockmere_${layer}_${folder})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${layer}/${folder}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    dockmere_use_pch(${target} dockmere_pch)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL PROPERTY DOCKMERE_DEPS_${target} ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY DOCKMERE_${layer}_MODULES ${target})
  dockmere_module_tests(${layer} ${folder} ${target})
endfunction()

# The closure of our own libraries under the given targets, in link order.
function(dockmere_collect_modules out)
  set(seen "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    if(NOT item MATCHES "^dockmere_" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_property(deps GLOBAL PROPERTY DOCKMERE_DEPS_${item})
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Links every static library of ours that target depends on (through roots) whole.
function(dockmere_link_whole target)
  dockmere_collect_modules(mods ${ARGN})
  set(files "")
  foreach(m ${mods})
    if(TARGET ${m})
      get_target_property(type ${m} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND files "$<TARGET_FILE:${m}>")
      endif()
    endif()
  endforeach()
  if(files)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  endif()
endfunction()

# The tests of tests/<layer>/<folder>/ become one executable test_<layer>_<folder>.
function(dockmere_module_tests layer folder target)
  if(NOT DOCKMERE_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${layer}/${folder}/*.cpp)
  if(NOT tsrcs)
    return()
  endif()
  set(t test_${layer}_${folder})
  add_executable(${t} ${tsrcs})
  target_link_libraries(${t} PRIVATE ${target} dockmere_test_support GTest::gtest GTest::gmock)
  target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR})
  dockmere_use_pch(${t} dockmere_test_pch)
  dockmere_link_whole(${t} ${target})
  dockmere_discover_tests(${t})
endfunction()

# Every test runs in one environment: no sound card, no display, the shipped
# content. dockmere_discover_tests(<target> [ENV var=value...]) adds to it.
set(DOCKMERE_TEST_ENVIRONMENT
    "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;DOCKMERE_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
function(dockmere_discover_tests target)
  cmake_parse_arguments(T "" "" "ENV" ${ARGN})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # The discovery script splits a list given as PROPERTIES and keeps only its
  # first entry, so the environment is set by a file ctest reads after the
  # discovered tests, on every test the discovery listed.
  set(env ${DOCKMERE_TEST_ENVIRONMENT} ${T_ENV})
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${file} "foreach(t IN LISTS ${target}_TESTS)\n"
                     "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"${env}\")\n"
                     "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# dockmere_game_executable(<target> SOURCES file... [LIBS target...]): an
# executable over the whole game (the app, the whole-game tests, the content
# test, the benchmarks). Every layer is linked whole, so the types each
# registers are there; LIBS are linked as usual.
function(dockmere_game_executable target)
  cmake_parse_arguments(E "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${E_SOURCES})
  target_link_libraries(${target} PRIVATE dockmere_game ${E_LIBS})
  if("GTest::gtest" IN_LIST E_LIBS)
    dockmere_use_pch(${target} dockmere_test_pch)
  else()
    dockmere_use_pch(${target} dockmere_pch)
  endif()
  dockmere_link_whole(${target} dockmere_game)
endfunction()

# dockmere_layer(<layer>): the interface target dockmere_<layer> over its folders.
function(dockmere_layer layer)
  get_property(mods GLOBAL PROPERTY DOCKMERE_${layer}_MODULES)
  add_library(dockmere_${layer} INTERFACE)
  target_link_libraries(dockmere_${layer} INTERFACE ${mods})
  set_property(GLOBAL PROPERTY DOCKMERE_DEPS_dockmere_${layer} ${mods})
endfunction()
