# Helpers that make one library per source folder, so a new source file needs no CMake edit.

# Warnings for the project's own code (JUCE's headers come in as system headers).
add_library(zv_warnings INTERFACE)
target_compile_options(zv_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(ZV_WARNINGS_AS_ERRORS)
    target_compile_options(zv_warnings INTERFACE -Werror)
endif()

# zv_add_library(name folder [DEPS libs...] [RECURSE] [EXCLUDE files...])
# Collects folder/*.cpp (or every .cpp below folder with RECURSE). Sub-folders that are
# libraries of their own are not collected.
function(zv_add_library name folder)
    cmake_parse_arguments(ARG "RECURSE" "" "DEPS;EXCLUDE" ${ARGN})
    set(dir "${CMAKE_SOURCE_DIR}/${folder}")
    if(ARG_RECURSE)
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    else()
        file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    endif()
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM srcs "${dir}/${ex}")
    endforeach()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zv_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()
