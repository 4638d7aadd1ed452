# Installs the build into a fresh prefix and checks that it can run there:
# the files in place, every library of the programs resolved from the
# prefix, the demo naming its installed audio, the desktop entry naming the
# installed program, and the file types readable by the desktop's tools.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P InstallLayoutTest.cmake

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
    fail("cmake --install failed:\n" "${log}")
endif()

set(share "${PREFIX}/share/quelmvantrelpro")
foreach(file
        bin/QuelmVantrelPro bin/vantrelupdate
        lib/libKAuxQT.so lib/libQuelmOLib.so lib/libKWdgKit.so lib/libKVantrelProQT.so
        lib/libKVUiPro.so lib/libKVUi.so
        share/quelmvantrelpro/QuelmDream.eus
        share/quelmvantrelpro/doc/quelm.css
        share/quelmvantrelpro/doc/FR/HTML/index.html
        share/quelmvantrelpro/doc/EN/HTML/etape_7___exportez_votre_fichi.htm
        share/quelmvantrelpro/demo/Demo.qlprj
        share/applications/quelmvantrelpro.desktop
        share/icons/hicolor/16x16/apps/quelmvantrelpro.png
        share/icons/hicolor/64x64/apps/quelmvantrelpro.png
        share/mime/packages/quelmvantrelpro.xml)
    if(NOT EXISTS "${PREFIX}/${file}")
        fail("not installed: " "${file}")
    endif()
endforeach()

# Every library resolves, and ours come from the prefix, not the build.
execute_process(COMMAND ldd "${PREFIX}/bin/QuelmVantrelPro" OUTPUT_VARIABLE linked)
if(NOT linked MATCHES "libKVUi\\.so")
    fail("the installed program links none of our libraries?\n" "${linked}")
endif()
file(GLOB programs "${PREFIX}/bin/*")
file(GLOB libraries "${PREFIX}/lib/*.so")
foreach(binary IN LISTS programs libraries)
    execute_process(COMMAND ldd "${binary}" OUTPUT_VARIABLE linked RESULT_VARIABLE failed)
    if(failed OR linked MATCHES "not found")
        fail("unresolved libraries in " "${binary}:\n" "${linked}")
    endif()
    foreach(ours KAuxQT QuelmOLib KWdgKit KVantrelProQT KVUiPro KVUi)
        if(linked MATCHES "lib${ours}\\.so =>" AND
           NOT linked MATCHES "lib${ours}\\.so => ${PREFIX}/(bin/\\.\\./)?lib/lib${ours}\\.so")
            fail("${binary}" " does not take lib${ours} from the prefix:\n" "${linked}")
        endif()
    endforeach()
endforeach()

# The search paths, built and installed, hold no empty entry: the loader
# would read it as the folder the program is started from.
find_program(READELF readelf)
if(READELF)
    file(GLOB built LIST_DIRECTORIES false "${BUILD_DIR}/bin/*" "${BUILD_DIR}/tests/*")
    foreach(binary IN LISTS built programs libraries)
        execute_process(COMMAND ${READELF} -d "${binary}"
            RESULT_VARIABLE failed OUTPUT_VARIABLE dynamic ERROR_QUIET)
        if(NOT failed AND dynamic MATCHES "\\(R(UN)?PATH\\)[^[]*\\[([^]\n]*)\\]")
            set(path "${CMAKE_MATCH_2}")
            if(path STREQUAL "" OR path MATCHES "^:|::|:$")
                fail("empty entry in the search path of " "${binary}: " "${path}")
            endif()
        endif()
    endforeach()
endif()

# The installed demo names its installed audio files, which are there.
file(READ "${share}/demo/Demo.qlprj" project)
string(REGEX MATCHALL "<FILE>[^<]*</FILE>" audio "${project}")
list(LENGTH audio count)
if(count EQUAL 0)
    fail("the installed demo names no audio file")
endif()
foreach(entry IN LISTS audio)
    string(REGEX REPLACE "</?FILE>" "" path "${entry}")
    cmake_path(GET path PARENT_PATH folder)
    if(NOT folder STREQUAL "${share}/demo" OR NOT EXISTS "${path}")
        fail("the installed demo names " "${path}")
    endif()
endforeach()

file(READ "${PREFIX}/share/applications/quelmvantrelpro.desktop" entry)
if(NOT entry MATCHES "\nExec=\"${PREFIX}/bin/QuelmVantrelPro\" %f\n")
    fail("the desktop entry does not start the installed program:\n" "${entry}")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} "${PREFIX}/share/applications/quelmvantrelpro.desktop"
        RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(failed OR log MATCHES "error")
        fail("desktop-file-validate:\n" "${log}")
    endif()
endif()
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
    execute_process(COMMAND ${UPDATE_MIME} "${PREFIX}/share/mime"
        RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    file(READ "${PREFIX}/share/mime/globs" globs)
    if(failed OR NOT globs MATCHES "application/x-quelm-project:\\*\\.qlprj"
       OR NOT globs MATCHES "application/x-quelm:\\*\\.quelm")
        fail("update-mime-database:\n" "${log}")
    endif()
endif()
message(STATUS "Installed and checked in ${PREFIX}")
