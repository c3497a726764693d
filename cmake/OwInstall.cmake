# The NAS package layout of `cmake --install`, below /var/packages/Ostwatch/target unless a
# prefix is given:
#   lib/              the shared libraries (the platform stand-in included)
#   bin/              the tools, finding their libraries through RPATH $ORIGIN/../lib
#   include/          the headers of the linkable libraries, as the sources include them
#   lib/pkgconfig/    libcommonkit, libnetlink, libcamdrv, libcamprobe
#   device_pack/camera_support, @ostwatch/@OWCapInfo   empty folders the recorder fills
# The component "demo" adds the camera simulator's model file (tests/sim).
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/var/packages/Ostwatch/target" CACHE PATH "Install prefix" FORCE)
endif()
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")

function(ow_install_layout)
  set(libs owplatform commonkit netlink camdrv camevent camprobe)
  foreach(lib ${libs})
    if(TARGET ${lib})
      install(TARGETS ${lib} LIBRARY DESTINATION lib)
      set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
  endforeach()
  foreach(root platform utilcore libcommonkit libnetlink libcamdrv devicetool)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/${root}/ DESTINATION include FILES_MATCHING PATTERN "*.h")
  endforeach()
  install(DIRECTORY DESTINATION device_pack/camera_support)
  install(DIRECTORY DESTINATION @ostwatch/@OWCapInfo)

  # One .pc file per linkable library: its own -l, the ones it uses through Requires.
  set(pc_commonkit_requires "jsoncpp")
  set(pc_netlink_requires "libcommonkit")
  set(pc_camdrv_requires "libnetlink")
  set(pc_camprobe_requires "libcamdrv")
  set(pc_commonkit_extra "-lowplatform")
  foreach(lib commonkit netlink camdrv camprobe)
    set(pc_name lib${lib})
    set(pc_requires ${pc_${lib}_requires})
    set(pc_libs "-l${lib} ${pc_${lib}_extra}")
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pkgconfig/lib${lib}.pc CONTENT [=[
prefix=${pcfiledir}/../..
libdir=${prefix}/lib
includedir=${prefix}/include

Name: @pc_name@
Description: Ostwatch device pack library @pc_name@
Version: 1.0
Requires: @pc_requires@
Libs: -L${libdir} -Wl,-rpath,${libdir} @pc_libs@
Cflags: -I${includedir} -std=c++17 -D_FILE_OFFSET_BITS=64
]=] @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/lib${lib}.pc DESTINATION lib/pkgconfig)
  endforeach()
endfunction()
