# add_gauge_module(<name> SOURCES <files...> [ART <art files...>] [RC <file.rc>])
#
# Builds one gauge module: a DLL on Windows, a shared object elsewhere, that
# exports only Linkage and ImportTable.  ART names the module's bitmap
# description; the generator built from it draws the bitmaps into
# ${CMAKE_BINARY_DIR}/art/<name>/<id>.bmp, where the .rc file finds them.

find_program(HOST_CXX NAMES g++ c++ REQUIRED)

function(add_gauge_art name)
  set(art_sources ${ARGN})
  # Headers beside the art files may hold shared drawing code.
  set(art_headers)
  foreach(source IN LISTS art_sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND art_headers ${headers})
  endforeach()
  file(GLOB shared_art_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/*.h)
  list(APPEND art_headers ${shared_art_headers})
  set(out_dir ${CMAKE_BINARY_DIR}/art/${name})
  set(tool ${CMAKE_BINARY_DIR}/art-tools/${name}_art)
  set(stamp ${out_dir}/drawn.stamp)
  add_custom_command(
    OUTPUT ${tool}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/art-tools
    COMMAND ${HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}
            ${CMAKE_SOURCE_DIR}/art/canvas.cpp ${CMAKE_SOURCE_DIR}/art/font.cpp
            ${CMAKE_SOURCE_DIR}/art/generator_main.cpp ${art_sources} -o ${tool}
    DEPENDS ${CMAKE_SOURCE_DIR}/art/canvas.cpp ${CMAKE_SOURCE_DIR}/art/font.cpp
            ${CMAKE_SOURCE_DIR}/art/canvas.h ${CMAKE_SOURCE_DIR}/art/generator_main.cpp ${art_sources}
            ${art_headers}
    COMMENT "Building the ${name} bitmap generator")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${tool} ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${tool}
    COMMENT "Drawing the ${name} bitmaps")
  add_custom_target(${name}_art DEPENDS ${stamp})
endfunction()

function(add_gauge_module name)
  cmake_parse_arguments(ARG "" "RC" "SOURCES;ART" ${ARGN})
  set(sources ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/host/gauge_support.cpp)
  if(WIN32)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/host/dll_main.cpp)
    if(ARG_RC)
      list(APPEND sources ${ARG_RC})
    endif()
  endif()
  add_library(${name} SHARED ${sources})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                        LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/module_exports.map)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(WIN32)
    target_link_libraries(${name} PRIVATE user32)
  else()
    # -fno-gnu-unique keeps the object unloadable, so every test starts
    # from a freshly loaded module.
    target_compile_options(${name} PRIVATE -fno-gnu-unique)
    target_link_libraries(${name} PRIVATE platform_wsprintf)
    target_link_options(${name} PRIVATE -Wl,--no-undefined
                        -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/module_exports.map)
  endif()
  if(WIN32)
    # The DLL ships without debug sections; they stay beside it in
    # <name>.dll.debug, which the DLL names for a debugger.  Done on the built
    # DLL itself, so the tests load what build.sh ships.
    find_program(GAUGE_OBJCOPY NAMES x86_64-w64-mingw32-objcopy REQUIRED)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${GAUGE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> $<TARGET_FILE:${name}>.debug
      COMMAND ${GAUGE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${name}>.debug $<TARGET_FILE:${name}>
      VERBATIM)
    find_program(GAUGE_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
    add_test(NAME ${name}_dll_tables
             COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${GAUGE_OBJDUMP} -DDLL=$<TARGET_FILE:${name}>
                     -P ${CMAKE_SOURCE_DIR}/cmake/check_dll_tables.cmake)
  else()
    add_test(NAME ${name}_exports
             COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DSO=$<TARGET_FILE:${name}>
                     -P ${CMAKE_SOURCE_DIR}/cmake/check_so_symbols.cmake)
  endif()
  gauge_test_time_limits()
  if(ARG_ART)
    add_gauge_art(${name} ${ARG_ART})
    add_dependencies(${name} ${name}_art)
    if(WIN32 AND ARG_RC)
      set_source_files_properties(${ARG_RC} PROPERTIES
        OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/art/${name}/drawn.stamp)
      target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/art/${name})
    endif()
  endif()
endfunction()

# add_gauge_test(<name> SOURCES <files...> [MODULES <modules...>] [LIBRARIES <libs...>])
#
# A GoogleTest program that drives modules through the stand-in host.  It
# runs in every flavour; on Windows under Wine.
function(add_gauge_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;MODULES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE gauge_test_support panel_host GTest::gtest GTest::gtest_main
                        ${ARG_LIBRARIES})
  target_compile_definitions(${name} PRIVATE
    GAUGE_ART_DIR="${CMAKE_BINARY_DIR}/art" GAUGE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GAUGE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(ARG_MODULES)
    add_dependencies(${name} ${ARG_MODULES})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  gauge_test_time_limits()
endfunction()
