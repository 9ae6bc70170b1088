# Writes the dynamic list of the symbols a module leaves undefined, for the
# program to export: cmake -DMODULE=so -DNM=nm -DOUTPUT=list -P module_imports.cmake
execute_process(COMMAND "${NM}" -D --undefined-only "${MODULE}" OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not list the symbols ${MODULE} takes from the program")
endif()
string(REGEX MATCHALL "U [^ \n@]+" entries "${undefined}")
set(list "{\n")
foreach(entry IN LISTS entries)
  string(SUBSTRING "${entry}" 2 -1 symbol)
  string(APPEND list "  ${symbol};\n")
endforeach()
string(APPEND list "};\n")
file(WRITE "${OUTPUT}.new" "${list}")
# Rewritten only when it changes, so that the program is not linked again for nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
