# One command-line program of the pack:
#
#   ow_add_tool(<name> FOLDER <folder> [SOURCES <file>...] [LIBS <library>...])
#
# The program's code is every *.cpp of <folder> (relative to the checkout) and the SOURCES; all
# of it but <folder>/main.cpp becomes the static archive <name>_core, which test programs link
# to call the tool's entry function in-process. The program <name> is main.cpp over that
# archive, installed to bin/. LIBS are what the tool uses (the pack's libraries, their static
# archives or other targets).
function(ow_add_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;LIBS")
  set(root ${CMAKE_SOURCE_DIR}/${arg_FOLDER})
  file(GLOB srcs CONFIGURE_DEPENDS ${root}/*.cpp)
  list(REMOVE_ITEM srcs ${root}/main.cpp)
  list(APPEND srcs ${arg_SOURCES})
  ow_unity_sources(srcs ${name}_core ${srcs})
  add_library(${name}_core STATIC ${srcs})
  target_include_directories(${name}_core PUBLIC ${root} ${CMAKE_SOURCE_DIR})
  target_compile_options(${name}_core PRIVATE ${OW_WARNINGS})
  target_link_libraries(${name}_core PUBLIC ${arg_LIBS} ow_front owplatform)
  add_executable(${name} ${root}/main.cpp)
  target_compile_options(${name} PRIVATE ${OW_WARNINGS})
  target_link_libraries(${name} PRIVATE ${name}_core)
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()
