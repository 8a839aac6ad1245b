# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Every program linked statically, as the packaged quoval is: the tests run
# under qemu-user without loading ARM shared libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs (and GoogleTest's discovery of their cases at build time) run
# under Debian's qemu-user when it is there.
find_program(QUOVAL_QEMU_AARCH64 qemu-aarch64)
if(QUOVAL_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUOVAL_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
