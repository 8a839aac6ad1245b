# Builds the one self-contained page: the template with the terminal widget's
# styles and script and the program's script (its WebAssembly inlined) put in
# place of its markers.
# cmake -DTEMPLATE=... -DXTERM_CSS=... -DXTERM_JS=... -DPROGRAM_JS=... -DOUTPUT=... -P assemble_page.cmake

file(READ "${TEMPLATE}" page)
foreach(part IN ITEMS XTERM_CSS XTERM_JS PROGRAM_JS)
  file(READ "${${part}}" content)
  # An inline script ends at the first "</script" whatever the JavaScript
  # around it means; none of the parts may hold one.
  string(FIND "${content}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${${part}} holds \"</script\" and cannot be inlined")
  endif()
  # Source map references point at files the page does not carry.
  string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "\n" content "${content}")
  string(REPLACE "/*@${part}@*/" "${content}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
