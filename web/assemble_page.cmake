# Builds the one self-contained page: the template with the terminal widget's
# styles and script, the program's script (its WebAssembly inlined) and the
# HTML guide (as a JavaScript string) put in place of its markers.
# cmake -DTEMPLATE=... -DXTERM_CSS=... -DXTERM_JS=... -DPROGRAM_JS=... -DGUIDE_HTML=...
#       -DOUTPUT=... -P assemble_page.cmake

cmake_minimum_required(VERSION 3.25)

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

# The guide as a string literal: backslashes, quotes and line ends escaped,
# and "</" written "<\/" so that no "</script" ends the page's script.
file(READ "${GUIDE_HTML}" guide)
string(REPLACE "\\" "\\\\" guide "${guide}")
string(REPLACE "\"" "\\\"" guide "${guide}")
string(REPLACE "\r" "" guide "${guide}")
string(REPLACE "\n" "\\n" guide "${guide}")
string(REPLACE "</" "<\\/" guide "${guide}")
string(REPLACE "/*@GUIDE_HTML@*/" "\"${guide}\"" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
