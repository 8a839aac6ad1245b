# One face per library: the headers other targets may include, and nothing
# else. Each face header gets a one-line forwarder in a folder of its own in
# the build tree, which becomes the library's public include directory; the
# headers themselves stay beside their code, which includes its own private
# headers by their bare names.
#   quoval_library_face(quoval_console console console.h)
# lets users write #include "console/console.h" and no other console header.
function(quoval_library_face target folder)
  set(root "${CMAKE_BINARY_DIR}/faces/${target}")
  foreach(header IN LISTS ARGN)
    file(CONFIGURE OUTPUT "${root}/${folder}/${header}"
         CONTENT "#pragma once\n#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    # A header-only library has no code of its own that would need the bare names.
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${root}>)
  else()
    target_include_directories(${target}
      PUBLIC $<BUILD_INTERFACE:${root}>
      PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endfunction()
