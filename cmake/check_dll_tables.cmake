# Checks a module DLL's tables: it exports exactly Linkage and ImportTable,
# imports only system DLLs and carries no debug sections.
#   cmake -DOBJDUMP=<objdump> -DDLL=<file> -P <this>
execute_process(COMMAND ${OBJDUMP} -p -h ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${DLL}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" name "${line}")
  string(TOUPPER "${name}" name)
  if(NOT name MATCHES "^(KERNEL32|USER32|MSVCRT)\\.DLL$")
    message(FATAL_ERROR "${DLL} imports ${name}")
  endif()
endforeach()

string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\] [^\n]+\n)*)" table "${dump}")
string(REGEX MATCHALL "\\] [A-Za-z_0-9]+" exports "${CMAKE_MATCH_1}")
string(REPLACE "] " "" exports "${exports}")
if(NOT exports STREQUAL "ImportTable;Linkage")
  message(FATAL_ERROR "${DLL} exports '${exports}', not exactly ImportTable and Linkage")
endif()
string(REGEX MATCHALL "\n +[0-9]+ \\.debug_[a-z_]+" debug_sections "${dump}")
if(debug_sections)
  string(REGEX REPLACE "\n +[0-9]+ " "" debug_sections "${debug_sections}")
  message(FATAL_ERROR "${DLL} carries debug sections: ${debug_sections}")
endif()
message(STATUS "${DLL}: exports ${exports}; imports system DLLs only; no debug sections")
