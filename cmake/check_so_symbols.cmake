# Checks that a module shared object exports only Linkage and ImportTable.
#   cmake -DNM=<nm> -DSO=<file> -P <this>
execute_process(COMMAND ${NM} -D --defined-only ${SO} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${SO}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [A-Za-z] [^\n]+" symbols "${dump}")
set(names)
foreach(line IN LISTS symbols)
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${line}")
  # Symbols the toolchain adds to every object are not the module's.
  if(NOT name MATCHES "^(_init|_fini|_edata|_end|__bss_start|__odr_asan[.].*|__(asan|ubsan|sanitizer|lsan)_.*)$")
    list(APPEND names ${name})
  endif()
endforeach()
list(SORT names)
if(NOT names STREQUAL "ImportTable;Linkage")
  message(FATAL_ERROR "${SO} exports '${names}', not exactly ImportTable and Linkage")
endif()
