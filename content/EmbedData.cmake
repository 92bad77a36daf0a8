# Writes OUT, a C++ file holding each of INPUTS (NAME=PATH pairs joined by "|") as a string constant
# content::data::NAME, so that the executable finds its data wherever it runs.
set(code "// Generated from content/data by EmbedData.cmake; do not edit.\n#include <string_view>\n\nnamespace content::data {\n")
string(REPLACE "|" ";" pairs "${INPUTS}")
foreach(pair IN LISTS pairs)
    string(REGEX MATCH "^([A-Za-z0-9_]+)=(.*)$" _ "${pair}")
    set(name "${CMAKE_MATCH_1}")
    file(READ "${CMAKE_MATCH_2}" text)
    string(APPEND code "extern const std::string_view ${name};\nconst std::string_view ${name} = R\"snugrow_data(${text})snugrow_data\";\n")
endforeach()
string(APPEND code "}  // namespace content::data\n")
file(WRITE "${OUT}.tmp" "${code}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
