# Warnings, sanitizers and the one-folder-one-library helper shared by every target.

add_library(snugrow_options INTERFACE)
target_compile_options(snugrow_options INTERFACE -Wall -Wextra -Wpedantic)
if(SNUGROW_WERROR)
    target_compile_options(snugrow_options INTERFACE -Werror)
endif()
if(SNUGROW_SANITIZE)
    target_compile_options(snugrow_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
    target_link_options(snugrow_options INTERFACE -fsanitize=address,undefined)
endif()
if(SNUGROW_FUZZ)
    # Coverage for libFuzzer in every library; only the fuzz programs link its driver. Clang 14
    # cannot emit the function-type check beside coverage in coroutines ("a difference across
    # sections"), so that one check is left out.
    target_compile_options(snugrow_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                     -fno-sanitize=function -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
    target_link_options(snugrow_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(snugrow_options INTERFACE ${PROJECT_SOURCE_DIR})

# Headers nearly every source of the libraries includes, built once per library instead of once
# per source: the standard ones and glm. Only outside headers: one of ours here would put its
# names in front of every source, where a file's own names may clash with them.
set(SNUGROW_LIBRARY_PCH <algorithm> <array> <cmath> <cstdint> <functional> <memory> <string> <string_view>
    <utility> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# snugrow_layer(NAME DIR): a static library of every .cpp below DIR.
function(snugrow_layer name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        # A layer with no code yet still gives its library, so the others can link it.
        set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${placeholder} "// ${name} has no sources yet\n")
        set(sources ${placeholder})
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC snugrow_options)
    target_precompile_headers(${name} PRIVATE ${SNUGROW_LIBRARY_PCH})
endfunction()
