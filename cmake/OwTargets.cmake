# One library of the pack per source tree. The sources (recursively, new files are picked up
# without editing this list) are compiled once into an object library <name>_obj; the shared
# library lib<name>.so is linked from those objects, and the tests link the objects directly so
# that they can reach internal (hidden) functions as well.
set(OW_OBJECT_LIBS "" CACHE INTERNAL "")

function(ow_add_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  if(NOT srcs)
    return()
  endif()
  add_library(${name}_obj OBJECT ${srcs})
  target_include_directories(${name}_obj PUBLIC ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR})
  target_compile_options(${name}_obj PRIVATE ${OW_WARNINGS})
  set_target_properties(${name}_obj PROPERTIES
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(${name}_obj PRIVATE OW_BUILDING_LIBRARY)
  target_link_libraries(${name}_obj PUBLIC ow_front owplatform ow_thirdparty)
  foreach(dep ${OW_OBJECT_LIBS})
    target_link_libraries(${name}_obj PUBLIC ${dep})
  endforeach()

  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PUBLIC ow_front owplatform ow_thirdparty)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR})
  foreach(dep ${OW_OBJECT_LIBS})
    string(REGEX REPLACE "_obj$" "" shared ${dep})
    target_link_libraries(${name} PUBLIC ${shared})
  endforeach()
  set_target_properties(${name} PROPERTIES LINK_FLAGS "-Wl,--no-undefined")

  set(OW_OBJECT_LIBS ${OW_OBJECT_LIBS} ${name}_obj CACHE INTERNAL "")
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
  target_link_libraries(${rname} ${scope} owtestkit ${OW_OBJECT_LIBS})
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

# One test program per folder below tests/ that holds *.cpp files (tests/support is the kit).
# The program links the kit, the rigs of its folder and the folders above, and the objects of
# every library, so internal functions are reachable; each GoogleTest case becomes its own
# CTest test.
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
  target_link_libraries(${tname} PRIVATE ${rigs} owtestkit ${OW_OBJECT_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${tname} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()
