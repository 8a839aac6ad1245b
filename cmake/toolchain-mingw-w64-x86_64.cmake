# Cross-builds quoval.exe for 64-bit Windows on Linux with MinGW-w64
# (Debian package g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUOVAL_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model: GoogleTest needs std::mutex, which GCC 12's win32
# model lacks. The calculator itself starts no thread.
set(CMAKE_C_COMPILER ${QUOVAL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUOVAL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUOVAL_MINGW_PREFIX}-windres)

# Release at -O2 rather than CMake's -O3 for GCC: quoval.exe as it has always
# been built. A cache default, so that the command line may still choose.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build")

# Headers and libraries from the MinGW sysroot only, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${QUOVAL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The test programs run under wine where it is installed (ctest --preset
# windows); the build itself never needs it.
find_program(QUOVAL_WINE wine)
if(QUOVAL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUOVAL_WINE})
endif()
