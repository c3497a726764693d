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

  ow_unity_sources(srcs ${name}_obj ${srcs})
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
    ow_unity_sources(srcs ${rname} ${srcs})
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
  set(ow_test_sources ${srcs})
  string(REPLACE "/" "_" tname "test_${dir}")
  ow_unity_sources(srcs ${tname} WRAP ${srcs})
  add_executable(${tname} ${srcs})
  target_compile_options(${tname} PRIVATE ${OW_WARNINGS})
  if(OW_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A test file's fixture in its anonymous namespace, included into a unity group: GCC warns as
    # if it stood in a header that several units include, which a test file never is.
    target_compile_options(${tname} PRIVATE -Wno-subobject-linkage)
  endif()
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
  ow_add_gtest(${tname} SOURCES ${ow_test_sources})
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

# Unity builds (OW_UNITY, off by default): the sources of one folder are compiled in groups of
# up to OW_UNITY_BATCH files, each group as one unit that includes its files. A group never spans
# two folders, and a folder that holds several makers' files (OW_UNITY_MIXED_FOLDERS) is compiled
# a file a unit, so a group never mixes two makers; each file still compiles on its own in a
# build without OW_UNITY. File-local names (anonymous namespaces, static functions) must not
# repeat within a folder. The group files include their sources by paths relative to themselves, so a
# compiler cache keyed on relative paths still serves a clone in another folder. A source with
# properties of its own (definitions, options, no precompiled header) is compiled alone.
#
#   ow_unity_sources(<out-var> <target> <source>...)
option(OW_UNITY "Compile the sources of each folder in groups (unity build)" OFF)
set(OW_UNITY_BATCH 8 CACHE STRING "Sources of one folder per unity group")
# Folders whose files belong to several makers, one file or two each: compiled a file a unit.
set(OW_UNITY_MIXED_FOLDERS
  libcamdrv/deviceapi/camapi libcamdrv/deviceapi/ioapi libcamdrv/deviceapi/speakerapi
  devicedet/vendor devicedet/makers
  tests/libcamdrv/deviceapi/ioapi tests/libcamdrv/deviceapi/speakerapi
  tests/devicedet/vendor tests/devicedet/makers)
#
# With WRAP (test programs): only the *_test.cpp files are grouped, and each is included inside a
# namespace of its own, after the headers it includes, so that the file-local helpers of
# several test files never meet. A test file that defines something of an outer namespace (a
# specialisation of a template of the code under test, a member of a class declared in a header)
# opts out with a line "// unity: alone".
function(ow_unity_sources out target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "WRAP" "" "")
  if(NOT OW_UNITY)
    set(${out} ${arg_UNPARSED_ARGUMENTS} PARENT_SCOPE)
    return()
  endif()
  set(result "")
  set(keys "")
  foreach(src ${arg_UNPARSED_ARGUMENTS})
    set(alone OFF)
    if(NOT src MATCHES "\\.cpp$")
      set(alone ON)
    elseif(arg_WRAP AND NOT src MATCHES "_test\\.cpp$")
      set(alone ON)
    elseif(arg_WRAP)
      file(STRINGS ${src} optout REGEX "^// unity: alone")
      if(optout)
        set(alone ON)
      endif()
    else()
      foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS SKIP_PRECOMPILE_HEADERS
                   SKIP_UNITY_BUILD_INCLUSION INCLUDE_DIRECTORIES)
        get_source_file_property(value ${src} ${prop})
        if(value)
          set(alone ON)
        endif()
      endforeach()
    endif()
    if(alone)
      list(APPEND result ${src})
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH reldir ${CMAKE_SOURCE_DIR} ${dir})
    if(reldir IN_LIST OW_UNITY_MIXED_FOLDERS)
      list(APPEND result ${src})
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT DEFINED ow_unity_dir_${key})
      set(ow_unity_dir_${key} ${dir})
      list(APPEND keys ${key})
    endif()
    list(APPEND ow_unity_srcs_${key} ${src})
  endforeach()
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  foreach(key ${keys})
    file(RELATIVE_PATH reldir ${CMAKE_SOURCE_DIR} ${ow_unity_dir_${key}})
    string(MAKE_C_IDENTIFIER "${reldir}" stem)
    if(stem STREQUAL "")
      set(stem top)
    endif()
    list(SORT ow_unity_srcs_${key})
    set(n 0)
    set(group 0)
    set(content "")
    foreach(src ${ow_unity_srcs_${key}})
      file(RELATIVE_PATH rel ${unity_dir} ${src})
      if(arg_WRAP)
        # The file's own includes first, at file level (a header next to the file by its path).
        get_filename_component(srcdir ${src} DIRECTORY)
        file(STRINGS ${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line ${includes})
          set(local "")
          if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(local ${CMAKE_MATCH_1})
          endif()
          if(local AND EXISTS ${srcdir}/${local})
            file(RELATIVE_PATH hrel ${unity_dir} ${srcdir}/${local})
            string(APPEND content "#include \"${hrel}\"\n")
          else()
            string(STRIP "${line}" line)
            string(APPEND content "${line}\n")
          endif()
        endforeach()
        string(APPEND content "namespace ow_unity_file_${n} {\n#include \"${rel}\"\n}\n")
      else()
        string(APPEND content "#include \"${rel}\"\n")
      endif()
      math(EXPR n "${n} + 1")
      if(n EQUAL OW_UNITY_BATCH)
        file(CONFIGURE OUTPUT ${unity_dir}/${stem}_${group}.cpp
             CONTENT "// Unity group of ${reldir}/ (generated).\n${content}" @ONLY)
        list(APPEND result ${unity_dir}/${stem}_${group}.cpp)
        math(EXPR group "${group} + 1")
        set(n 0)
        set(content "")
      endif()
    endforeach()
    if(n GREATER 0)
      file(CONFIGURE OUTPUT ${unity_dir}/${stem}_${group}.cpp
           CONTENT "// Unity group of ${reldir}/ (generated).\n${content}" @ONLY)
      list(APPEND result ${unity_dir}/${stem}_${group}.cpp)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The CTest tests of a GoogleTest program. Its cases run in a few processes, shards of
# GoogleTest's own sharding of about OW_TEST_CASES_PER_SHARD cases each (counted from the
# sources' TEST lines), instead of a process per case: starting a large sanitized or emulated
# program costs more than most cases. Each shard writes its result per case to
# <build>/gtest-results/<program>.<shard>.xml, which scripts/gtest-summary.py counts and lists;
# the shard's output names every failed case. OW_TEST_PER_CASE=ON gives one CTest test per case
# (each in its own process), for a developer hunting a case that depends on another.
#
#   ow_add_gtest(<target> SOURCES <test source>... [TIMEOUT <seconds per shard>])
option(OW_TEST_PER_CASE "One CTest test (and process) per GoogleTest case" OFF)
set(OW_TEST_CASES_PER_SHARD 30 CACHE STRING "GoogleTest cases per CTest test")
function(ow_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "SOURCES")
  if(OW_TEST_PER_CASE)
    set(env "")
    if(CMAKE_CROSSCOMPILING)
      set(env OW_TEST_EMULATED=1)
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 ENVIRONMENT "${env}")
    return()
  endif()
  set(timeout 900)
  if(arg_TIMEOUT)
    set(timeout ${arg_TIMEOUT})
  endif()
  set(cases 0)
  foreach(src ${arg_SOURCES})
    file(STRINGS ${src} found REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    list(LENGTH found n)
    math(EXPR cases "${cases} + ${n}")
  endforeach()
  math(EXPR shards "(${cases} + ${OW_TEST_CASES_PER_SHARD} - 1) / ${OW_TEST_CASES_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${target}.${i}
             COMMAND ${target} --gtest_output=xml:${CMAKE_BINARY_DIR}/gtest-results/${target}.${i}.xml)
    set(env "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
    if(CMAKE_CROSSCOMPILING)
      # Tests that the emulator cannot run (a fork beside running threads) skip on it.
      list(APPEND env OW_TEST_EMULATED=1)
    endif()
    set_tests_properties(${target}.${i} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${env}")
  endforeach()
endfunction()
