# cmake -DIN=page.raw -DOUT=page.1 -P ManPageLayout.cmake
#
# Lays out a man page that help2man made from a tool's --help in the
# sections man pages have:
#   - the help's "Exit status:" list, which help2man keeps as a part of
#     OPTIONS, becomes the section EXIT STATUS;
#   - the examples ("$ command" lines, which help2man sets in a constant
#     font but fills like text) become literal lines that are never wrapped
#     or joined, their hyphens hyphens a shell reads.
file(READ "${IN}" page)
string(REPLACE ".SS \"Exit status:\"\n" ".SH \"EXIT STATUS\"\n" page "${page}")

string(FIND "${page}" ".SH EXAMPLES\n" start)
if(start GREATER_EQUAL 0)
  string(SUBSTRING "${page}" 0 ${start} before)
  string(SUBSTRING "${page}" ${start} -1 rest)
  string(LENGTH ".SH EXAMPLES\n" headingLength)
  string(SUBSTRING "${rest}" ${headingLength} -1 rest)
  string(FIND "${rest}" "\n.SH " end)
  if(end LESS 0)
    set(examples "${rest}")
    set(after "")
  else()
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${rest}" 0 ${end} examples)
    string(SUBSTRING "${rest}" ${end} -1 after)
  endif()
  string(REGEX REPLACE "(^|\n)\\.(IP|br)\n" "\\1" examples "${examples}")
  string(REPLACE "-" "\\-" examples "${examples}")
  set(page "${before}.SH EXAMPLES\n.RS\n.nf\n${examples}.fi\n.RE\n${after}")
endif()
file(WRITE "${OUT}" "${page}")
