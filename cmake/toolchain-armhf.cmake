# Cross build for the target: 32-bit ARM, hard-float ABI, with Debian's cross compiler and the
# armhf multiarch libraries (scripts/install.d/armhf.sh installs both). Test programs run under
# qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# The armhf root for qemu is the host's own multiarch tree: libc6:armhf puts the loader at
# /lib/ld-linux-armhf.so.3 and every armhf library in /usr/lib/arm-linux-gnueabihf, so the loader
# and the C library come from one package version. (The cross toolchain's copy in
# /usr/arm-linux-gnueabihf is only for linking; as the qemu root it would pair its loader with
# the multiarch C library.) "-L /" also overrides a QEMU_LD_PREFIX from the environment.
set(OW_ARMHF_ROOT /)
find_program(OW_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${OW_QEMU_ARM} -L ${OW_ARMHF_ROOT})

# pkg-config reads the armhf .pc files only. /opt/ow-armhf holds the libwebsockets development
# files, which cannot be installed for two architectures at once.
set(ENV{PKG_CONFIG_LIBDIR}
    "/opt/ow-armhf/lib/pkgconfig:/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
