# Writes the desktop entry at install time, naming the installed program by its absolute path:
# a desktop starts an entry whatever PATH holds then, and GLib drops an entry whose program it
# can't find. Run by the install script with TEMPLATE, PROGRAM (the program's installed path)
# and ENTRY (the file to write, under DESTDIR).

# Exec takes the path quoted where it holds a character that the desktop would read otherwise;
# inside the quotes ", `, $ and \ are escaped with \, and the file's own string escape doubles \.
set(exec "${PROGRAM}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" tryexec "${PROGRAM}")

file(READ "${TEMPLATE}" text)
string(REPLACE "@EXEC@" "${exec}" text "${text}")
string(REPLACE "@TRYEXEC@" "${tryexec}" text "${text}")
message(STATUS "Installing: ${ENTRY}")
file(WRITE "${ENTRY}" "${text}")
