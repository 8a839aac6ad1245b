# Turns the Markdown guide into one self-contained HTML file: cmark-gfm
# renders the text, this script gives the headings the anchors the table of
# contents links to, puts each SVG picture inline and the style sheet in the
# head, so that the file loads nothing and reads offline.
#   cmake -DCMARK=... -DMARKDOWN=... -DSTYLE=... -DVERSION=... -DOUTPUT=... -P guide_html.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required CMARK MARKDOWN STYLE VERSION OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "guide_html.cmake: ${required} is not set")
  endif()
endforeach()
get_filename_component(guide_dir "${MARKDOWN}" DIRECTORY)

execute_process(COMMAND "${CMARK}" --version OUTPUT_VARIABLE cmark_version RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CMARK} --version failed (${status})")
endif()
string(REGEX MATCH "^[^ \n]+ [^ \n]+" cmark_version "${cmark_version}")

execute_process(
  COMMAND "${CMARK}" --to html --extension table --validate-utf8 "${MARKDOWN}"
  OUTPUT_VARIABLE body RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CMARK} failed (${status}) on ${MARKDOWN}")
endif()
# The markers for the guide check are of no use to a reader.
string(REPLACE "<!-- raw HTML omitted -->\n" "" body "${body}")
string(REPLACE "<!-- raw HTML omitted -->" "" body "${body}")

# Anchors as the table of contents spells them: lower case, punctuation
# dropped, blanks as hyphens; a repeated anchor gets -1, -2, ...
set(seen_anchors)
string(REGEX MATCHALL "<h[1-6]>[^\n]*</h[1-6]>" headings "${body}")
foreach(heading IN LISTS headings)
  string(REGEX REPLACE "^<h([1-6])>.*$" "\\1" level "${heading}")
  string(REGEX REPLACE "^<h[1-6]>(.*)</h[1-6]>$" "\\1" text "${heading}")
  string(REGEX REPLACE "<[^>]*>" "" anchor "${text}")
  string(TOLOWER "${anchor}" anchor)
  foreach(entity "&amp;" "&lt;" "&gt;" "&quot;")
    string(REPLACE "${entity}" "" anchor "${anchor}")
  endforeach()
  foreach(mark . , : "(" ")" / ! ? "'" "`" + = * "#" @ "$" % ^ "{" "}" "[" "]" | ~ "\\" "\""
               "–" "—" "„" "“" "”")
    string(REPLACE "${mark}" "" anchor "${anchor}")
  endforeach()
  string(REPLACE " " "-" anchor "${anchor}")
  set(unique "${anchor}")
  set(count 0)
  while(unique IN_LIST seen_anchors)
    math(EXPR count "${count} + 1")
    set(unique "${anchor}-${count}")
  endwhile()
  list(APPEND seen_anchors "${unique}")
  string(REPLACE "${heading}" "<h${level} id=\"${unique}\">${text}</h${level}>" body "${body}")
endforeach()

# Each picture inline, its ids made its own so that two pictures do not share one.
string(REGEX MATCHALL "<p><img src=\"[^\"]*\\.svg\" alt=\"[^\"]*\" /></p>" images "${body}")
foreach(image IN LISTS images)
  string(REGEX REPLACE "^<p><img src=\"([^\"]*)\".*$" "\\1" source "${image}")
  string(REGEX REPLACE "^.* alt=\"([^\"]*)\".*$" "\\1" alt "${image}")
  if(NOT EXISTS "${guide_dir}/${source}")
    message(FATAL_ERROR "${MARKDOWN}: the picture ${source} is missing")
  endif()
  file(READ "${guide_dir}/${source}" svg)
  string(REGEX REPLACE "<\\?xml[^>]*>\n?" "" svg "${svg}")
  get_filename_component(prefix "${source}" NAME_WE)
  string(REGEX MATCHALL "id=\"[^\"]*\"" ids "${svg}")
  foreach(id IN LISTS ids)
    string(REGEX REPLACE "^id=\"(.*)\"$" "\\1" id "${id}")
    string(REPLACE "id=\"${id}\"" "id=\"${prefix}-${id}\"" svg "${svg}")
    string(REPLACE "url(#${id})" "url(#${prefix}-${id})" svg "${svg}")
  endforeach()
  string(REPLACE "<svg " "<svg role=\"img\" aria-label=\"${alt}\" " svg "${svg}")
  string(STRIP "${svg}" svg)
  string(REPLACE "${image}" "<figure>\n${svg}\n<figcaption>${alt}</figcaption>\n</figure>"
         body "${body}")
endforeach()
if(body MATCHES "<img ")
  message(FATAL_ERROR "${MARKDOWN}: a picture that cannot be put inline (only .svg files can)")
endif()

# A block wider than the page scrolls; the keyboard must reach it too.
string(REPLACE "<pre>" "<pre tabindex=\"0\">" body "${body}")

# The version stands in the built copy only, under the title.
string(REGEX REPLACE "(</h1>\n)"
       "\\1<p class=\"version\">Version ${VERSION}. Erzeugt aus Bedienungsanleitung.md mit ${cmark_version}.</p>\n"
       body "${body}")
string(REGEX MATCH "<h1[^>]*>[^<]*</h1>" title "${body}")
string(REGEX REPLACE "<[^>]*>" "" title "${title}")

file(READ "${STYLE}" style)
string(STRIP "${style}" style)
file(WRITE "${OUTPUT}.new" "<!DOCTYPE html>
<html lang=\"de\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<meta name=\"generator\" content=\"${cmark_version}\">
<title>${title} (Version ${VERSION})</title>
<style>
${style}
</style>
</head>
<body>
<main>
${body}</main>
</body>
</html>
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
