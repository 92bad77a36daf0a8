# Writes OUT, a C++ file holding each of INPUTS (NAME=PATH pairs joined by "|") as a string constant
# content::data::NAME, and the list content::data::Files() of them all by their paths below
# DATA_DIR, so that the executable finds its data wherever it runs.
set(code "// Generated from content/data by EmbedData.cmake; do not edit.\n#include \"content/ContentData.h\"\n\nnamespace content::data {\n")
set(table "")
string(REPLACE "|" ";" pairs "${INPUTS}")
foreach(pair IN LISTS pairs)
    string(REGEX MATCH "^([A-Za-z0-9_]+)=(.*)$" _ "${pair}")
    set(name "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    file(READ "${path}" text)
    file(RELATIVE_PATH relative "${DATA_DIR}" "${path}")
    string(APPEND code "extern const std::string_view ${name};\nconst std::string_view ${name} = R\"snugrow_data(${text})snugrow_data\";\n")
    string(APPEND table "        {\"${relative}\", ${name}},\n")
endforeach()
string(APPEND code "\nstd::span<const DataFile> Files() {\n    static const DataFile files[] = {\n${table}    };\n    return files;\n}\n")
string(APPEND code "}  // namespace content::data\n")
file(WRITE "${OUT}.tmp" "${code}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
