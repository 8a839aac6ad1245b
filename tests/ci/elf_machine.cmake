# The ELF program is built for the given machine (e_machine, little-endian
# hex: b700 for AArch64, 3e00 for x86-64).
#   cmake -DPROGRAM=<file> -DMACHINE=<hex> -P elf_machine.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "${PROGRAM} is missing")
endif()
file(READ "${PROGRAM}" magic LIMIT 4 HEX)
file(READ "${PROGRAM}" machine OFFSET 18 LIMIT 2 HEX)
if(NOT magic STREQUAL "7f454c46" OR NOT machine STREQUAL "${MACHINE}")
  message(FATAL_ERROR "${PROGRAM} is no ELF program for machine ${MACHINE} (magic ${magic}, machine ${machine})")
endif()
message(STATUS "${PROGRAM}: ELF, machine ${machine}")
