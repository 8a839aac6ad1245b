# The guide as one self-contained HTML file, built from the committed
# Markdown, style sheet and pictures with the host's cmark-gfm only, so that
# every configuration has it, the cross and web builds included:
#   target quoval_guide_html -> ${QUOVAL_GUIDE_HTML}
# Without cmark-gfm the target stays, and fails with a message when built;
# QUOVAL_GUIDE_HTML_REQUIRED (the package presets) makes it an error at once.
option(QUOVAL_GUIDE_HTML_REQUIRED "Fail at configure time when cmark-gfm is missing" OFF)

find_program(QUOVAL_CMARK_GFM cmark-gfm NO_CMAKE_FIND_ROOT_PATH)
set(QUOVAL_GUIDE_HTML ${PROJECT_BINARY_DIR}/docs/Bedienungsanleitung.html
    CACHE INTERNAL "The guide as one HTML file")

set(_guide_sources
  ${PROJECT_SOURCE_DIR}/docs/Bedienungsanleitung.md
  ${PROJECT_SOURCE_DIR}/docs/html/anleitung.css
  ${PROJECT_SOURCE_DIR}/cmake/guide_html.cmake)
file(GLOB _guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/bilder/*.svg)

if(QUOVAL_CMARK_GFM)
  add_custom_command(
    OUTPUT ${QUOVAL_GUIDE_HTML}
    COMMAND ${CMAKE_COMMAND}
            -DCMARK=${QUOVAL_CMARK_GFM}
            -DMARKDOWN=${PROJECT_SOURCE_DIR}/docs/Bedienungsanleitung.md
            -DSTYLE=${PROJECT_SOURCE_DIR}/docs/html/anleitung.css
            -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${QUOVAL_GUIDE_HTML}
            -P ${PROJECT_SOURCE_DIR}/cmake/guide_html.cmake
    DEPENDS ${_guide_sources} ${_guide_pictures}
    COMMENT "HTML guide: docs/Bedienungsanleitung.html"
    VERBATIM)
  add_custom_target(quoval_guide_html ALL DEPENDS ${QUOVAL_GUIDE_HTML})
elseif(QUOVAL_GUIDE_HTML_REQUIRED)
  message(FATAL_ERROR "cmark-gfm is needed for the HTML guide (Debian package cmark-gfm)")
else()
  message(STATUS "cmark-gfm not found: the HTML guide is not built (Debian package cmark-gfm)")
  add_custom_target(quoval_guide_html
    COMMAND ${CMAKE_COMMAND} -E echo "The HTML guide needs cmark-gfm (Debian package cmark-gfm)."
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
