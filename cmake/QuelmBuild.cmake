# Build-wide settings: output folders, compiler cache, warnings, sanitizers,
# and the helpers every library folder uses.

# Programs, shared libraries and the external resource file all land in one
# folder, so the program finds its libraries ($ORIGIN) and "QuelmDream.eus".
set(QUELM_OUTPUT_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${QUELM_OUTPUT_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${QUELM_OUTPUT_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# Installed, the programs (bin/) find the shared libraries in ../lib too.
set(CMAKE_BUILD_RPATH "\$ORIGIN")
set(CMAKE_INSTALL_RPATH "\$ORIGIN" "\$ORIGIN/../lib")

# A target that lands in the output folder is built with its installed
# search path, which finds its neighbours there as well. Built otherwise,
# an installed target gets a build path padded with empty entries, for
# CMake to rewrite it in place at install time, and the loader reads an
# empty entry as the folder a program is started from. Targets elsewhere
# (the tests) keep their build path.
function(quelm_build_with_install_rpath dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            get_target_property(output ${target} RUNTIME_OUTPUT_DIRECTORY)
        elseif(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
            get_target_property(output ${target} LIBRARY_OUTPUT_DIRECTORY)
        else()
            continue()
        endif()
        if(output STREQUAL QUELM_OUTPUT_DIR)
            set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        quelm_build_with_install_rpath(${subdir})
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
    CALL quelm_build_with_install_rpath ${CMAKE_SOURCE_DIR})

find_program(QUELM_CCACHE ccache)
if(QUELM_CCACHE)
    # Precompiled headers and ccache get along only with this sloppiness.
    # Paths below the source folder are hashed relative to it, so a fresh
    # clone elsewhere (or a second work tree) reuses what is cached.
    set(QUELM_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
        ${QUELM_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${QUELM_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QUELM_LAUNCHER})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(QUELM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The sanitizer lane looks for faults, not speed: without optimisation
    # it compiles fastest and its stack traces are faithful, and line tables
    # are all the reports need. These come after the build type's -O2 -g and
    # win.
    add_compile_options(-O0 -g1)
endif()

# Shared libraries refuse undefined symbols, so a missing link shows at build time.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--no-undefined>)

if(QUELM_FUZZ)
    return()
endif()

# One precompiled header serves every Qt target: a small object library owns
# it and the others reuse it. Its flags must match theirs, hence -fPIC for
# programs too.
add_compile_options(-fPIC)
# SDL2's flags define _REENTRANT for every target that links the engine.
add_compile_definitions(_REENTRANT)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/QuelmPch.cpp CONTENT "// owner of the shared precompiled header\n")
add_library(QuelmPch OBJECT ${CMAKE_BINARY_DIR}/QuelmPch.cpp)
target_link_libraries(QuelmPch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(QuelmPch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QtPrecompiled.h)

# quelm_qt_target(<target>): the usual settings of a target built on Qt.
function(quelm_qt_target target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON)
    target_precompile_headers(${target} REUSE_FROM QuelmPch)
endfunction()
