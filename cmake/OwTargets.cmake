# One library of the pack per source tree:
#
#   ow_add_library(<name> <dir> FOLDERS <folder>... [DEPS <library>...] [CARRIES <archive>...]
#                  [PCH <header>...])
#
# Only the listed folders of <dir> are compiled ("." is <dir> itself, without its subfolders;
# any other folder with everything below it), so a stray file elsewhere in the tree, a build
# folder or a scratch copy is never picked up; new files in a listed folder are picked up without
# editing this list. DEPS are the pack's libraries that <name> uses; CARRIES the static archives
# linked into it, hidden (utilcore).
#
# The sources are compiled once into an object library <name>_obj; from those objects come the
# shared library lib<name>.so (what the recorder loads) and the static archive <name>_static
# (what the test programs link: only the libraries they use, and hidden functions stay
# reachable). <name>_headers carries the include folders alone.
function(ow_add_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS;DEPS;CARRIES;PCH")
  set(root ${CMAKE_SOURCE_DIR}/${dir})
  set(srcs "")
  foreach(folder ${arg_FOLDERS})
    if(folder STREQUAL ".")
      file(GLOB found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.c)
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/${folder}/*.cpp ${root}/${folder}/*.c)
    endif()
    list(APPEND srcs ${found})
  endforeach()
  ow_warn_unlisted(${root} "${srcs}")
  if(NOT srcs)
    return()
  endif()

  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE ${root} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_headers INTERFACE ow_front owplatform ow_thirdparty)
  foreach(dep ${arg_DEPS})
    target_link_libraries(${name}_headers INTERFACE ${dep}_headers)
  endforeach()
  foreach(archive ${arg_CARRIES})
    target_include_directories(${name}_headers INTERFACE
                               $<TARGET_PROPERTY:${archive},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()

  add_library(${name}_obj OBJECT ${srcs})
  target_link_libraries(${name}_obj PUBLIC ${name}_headers)
  target_compile_options(${name}_obj PRIVATE ${OW_WARNINGS})
  set_target_properties(${name}_obj PROPERTIES
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(${name}_obj PRIVATE OW_BUILDING_LIBRARY)
  if(arg_PCH)
    ow_precompile(${name}_obj ${arg_PCH})
  endif()

  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PUBLIC ${name}_headers)
  foreach(dep ${arg_DEPS})
    target_link_libraries(${name} PUBLIC ${dep})
  endforeach()
  target_link_libraries(${name} PRIVATE ${arg_CARRIES})
  set_target_properties(${name} PROPERTIES LINK_FLAGS "-Wl,--no-undefined")

  add_library(${name}_static STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name}_static PUBLIC ${name}_headers)
  foreach(dep ${arg_DEPS})
    target_link_libraries(${name}_static PUBLIC ${dep}_static)
  endforeach()
  target_link_libraries(${name}_static PUBLIC ${arg_CARRIES})
endfunction()

# A source file below <root> that no listed folder holds is not built: say so at configure time.
function(ow_warn_unlisted root listed)
  file(GLOB_RECURSE all ${root}/*.cpp ${root}/*.c)
  foreach(f ${all})
    if(NOT f IN_LIST listed)
      message(WARNING "${f} is in no source folder of its library (cmake/OwTargets.cmake)")
    endif()
  endforeach()
endfunction()

# Precompiled headers, when OW_PCH is on. Headers are named as in an #include line (resolved
# through the include path), so the generated header is the same in every checkout and a
# compiler cache keyed on relative paths serves a clone in another folder.
function(ow_precompile target)
  if(NOT OW_PCH)
    return()
  endif()
  set(headers "")
  foreach(h ${ARGN})
    if(h MATCHES "^<")
      list(APPEND headers ${h})
    else()
      list(APPEND headers "\"${h}\"")
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Shared test code of a folder's programs (tests/<...>/rig): a static library; its folder is on the
# include path of every program that links it.
function(ow_add_test_rig dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  string(REPLACE "/" "_" rname "owtestrig_${dir}")
  if(srcs)
    add_library(${rname} STATIC ${srcs})
    target_compile_options(${rname} PRIVATE ${OW_WARNINGS})
    set(scope PUBLIC)
  else()
    add_library(${rname} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${rname} ${scope} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  ow_test_libs(libs ${dir})
  target_link_libraries(${rname} ${scope} owtestkit ${libs})
  foreach(other ${OW_TEST_RIGS})
    string(REGEX REPLACE "^owtestrig_" "" odir ${other})
    string(REGEX REPLACE "_rig$" "" oparent ${odir})
    string(REPLACE "/" "_" me ${dir})
    if(me MATCHES "^${oparent}_")
      target_link_libraries(${rname} ${scope} ${other})
    endif()
  endforeach()
  set(OW_TEST_RIGS ${OW_TEST_RIGS} ${rname} PARENT_SCOPE)
endfunction()

# The libraries a test folder links: the first folder below tests/ names the source tree under
# test, and OW_TEST_LIBS_<tree> (tests/CMakeLists.txt) the library built from it; the library's
# own dependencies come with it. A tree without an entry links the test kit alone.
function(ow_test_libs out dir)
  string(REGEX REPLACE "/.*" "" tree ${dir})
  set(${out} ${OW_TEST_LIBS_${tree}} PARENT_SCOPE)
endfunction()

# One test program per folder below tests/ that holds *.cpp files (tests/support is the kit;
# drivers: one folder, hence one program, per maker, tests/libcamdrv/deviceapi/camapi/<maker>/).
# The program links the kit, the rigs of its folder and the folders above, and the static
# archives of the library its folder tests (with what that library uses), so internal functions
# are reachable; each GoogleTest case becomes its own CTest test.
function(ow_add_test_dir dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  add_executable(${tname} ${srcs})
  target_compile_options(${tname} PRIVATE ${OW_WARNINGS})
  set(rigs "")
  string(REPLACE "/" "_" me ${dir})
  foreach(rig ${OW_TEST_RIGS})
    string(REGEX REPLACE "^owtestrig_" "" rdir ${rig})
    string(REGEX REPLACE "_?rig$" "" rparent ${rdir})
    if(rparent STREQUAL "" OR me STREQUAL rparent OR me MATCHES "^${rparent}_")
      list(APPEND rigs ${rig})
    endif()
  endforeach()
  ow_test_libs(libs ${dir})
  target_link_libraries(${tname} PRIVATE ${rigs} owtestkit ${libs} GTest::gtest GTest::gmock GTest::gtest_main)
  string(REGEX REPLACE "/.*" "" tree ${dir})
  if(OW_PCH AND TARGET owtestpch_${tree})
    target_precompile_headers(${tname} REUSE_FROM owtestpch_${tree})
  elseif(OW_PCH)
    target_precompile_headers(${tname} REUSE_FROM owtestpch)
  endif()
  gtest_discover_tests(${tname} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()

# The precompiled header that the test programs of a tree share: compiled once in <name>, an
# object library of one stub source with a test program's flags (position-independent as an
# executable: GCC takes a precompiled header only with the same -fPIE/-fPIC setting), and
# reused by each program. LIBS give the include folders.
function(ow_add_test_pch name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;HEADERS")
  if(NOT OW_PCH)
    return()
  endif()
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_stub.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// The precompiled header's own unit.\n")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${stub})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE ${OW_WARNINGS} ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  target_link_libraries(${name} PRIVATE owtestkit ${arg_LIBS} GTest::gtest GTest::gmock)
  ow_precompile(${name} ${arg_HEADERS})
endfunction()
