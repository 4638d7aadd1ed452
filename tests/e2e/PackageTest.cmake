# Builds the Debian package from what is built already and checks it: its
# control data (name, version, architecture, the dependencies found from the
# shared libraries) and its contents (programs, libraries, shared files,
# desktop entry, icons, file types, help, demo), installed under /usr with
# nothing that names the build folder.
#   cmake -DBUILD_DIR=<build> -DOUT=<scratch folder> -DVERSION=<x.y.z> -P PackageTest.cmake

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

foreach(tool cpack dpkg-deb dpkg-shlibdeps dpkg)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        fail("${tool} is missing: scripts/install-deps installs it (dpkg-dev)")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${found_cpack} --config "${BUILD_DIR}/CPackConfig.cmake" -G DEB -B "${OUT}"
    RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB packages "${OUT}/*.deb")
list(LENGTH packages count)
if(failed OR NOT count EQUAL 1)
    fail("cpack made no package:\n" "${log}")
endif()
set(deb ${packages})

execute_process(COMMAND ${found_dpkg} --print-architecture
    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
cmake_path(GET deb FILENAME name)
if(NOT name STREQUAL "quelmvantrelpro_${VERSION}_${architecture}.deb")
    fail("unexpected package file name " "${name}")
endif()

function(field key expected)
    execute_process(COMMAND ${found_dpkg-deb} --field "${deb}" ${key}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT value MATCHES "${expected}")
        fail("control field " "${key}" ": '" "${value}" "' does not match '" "${expected}" "'")
    endif()
endfunction()
field(Package "^quelmvantrelpro$")
field(Version "^${VERSION}$")
field(Architecture "^${architecture}$")
field(Section "^sound$")
field(Maintainer ".+ <.+@.+>")
field(Description "^authoring tool for interactive multitrack music\n .+")
# From dpkg-shlibdeps: one package for each kind of library the programs load
# (none of our own libraries, which the package carries).
foreach(dependency libc6 libstdc\\+\\+6 libqt6core6 libqt6widgets6 libqt6network6 libqt6xml6
        libsodium23 libsdl2-2\\.0-0 libsndfile1 libvorbisenc2 libmpg123-0 libglib2\\.0-0
        qt6-qpa-plugins)
    field(Depends "(^|, )${dependency}( \\(|,|$)")
endforeach()
execute_process(COMMAND ${found_dpkg-deb} --field "${deb}" Depends OUTPUT_VARIABLE depends)
if(depends MATCHES "libK|QuelmOLib")
    fail("the package depends on its own libraries: " "${depends}")
endif()

# Contents: owner root, programs executable, everything under /usr.
execute_process(COMMAND ${found_dpkg-deb} --contents "${deb}" OUTPUT_VARIABLE contents)
foreach(entry
        "-rwxr-xr-x root/root +[0-9]+ [^ ]+ [^ ]+ \\./usr/bin/QuelmVantrelPro"
        "-rwxr-xr-x root/root +[0-9]+ [^ ]+ [^ ]+ \\./usr/bin/vantrelupdate"
        "\\./usr/lib/libKAuxQT\\.so" "\\./usr/lib/libQuelmOLib\\.so" "\\./usr/lib/libKWdgKit\\.so"
        "\\./usr/lib/libKVantrelProQT\\.so" "\\./usr/lib/libKVUiPro\\.so" "\\./usr/lib/libKVUi\\.so"
        "\\./usr/share/quelmvantrelpro/QuelmDream\\.eus"
        "\\./usr/share/quelmvantrelpro/doc/FR/HTML/index\\.html"
        "\\./usr/share/quelmvantrelpro/doc/EN/HTML/index\\.html"
        "\\./usr/share/quelmvantrelpro/demo/Demo\\.qlprj"
        "\\./usr/share/applications/quelmvantrelpro\\.desktop"
        "\\./usr/share/icons/hicolor/16x16/apps/quelmvantrelpro\\.png"
        "\\./usr/share/icons/hicolor/64x64/apps/quelmvantrelpro\\.png"
        "\\./usr/share/mime/packages/quelmvantrelpro\\.xml")
    if(NOT contents MATCHES "${entry}\n")
        fail("not in the package: " "${entry}" "\n" "${contents}")
    endif()
endforeach()
string(REGEX MATCHALL "\n[^\n]* \\./[^\n]*" lines "\n${contents}")
foreach(line IN LISTS lines)
    if(NOT line MATCHES " root/root " OR NOT line MATCHES " \\./usr/")
        fail("a file outside /usr or not owned by root:" "${line}")
    endif()
endforeach()

# Unpacked: the demo, the desktop entry and the programs name /usr, never the build.
set(root "${OUT}/root")
execute_process(COMMAND ${found_dpkg-deb} -x "${deb}" "${root}" RESULT_VARIABLE failed)
if(failed)
    fail("dpkg-deb -x failed")
endif()
file(READ "${root}/usr/share/applications/quelmvantrelpro.desktop" entry)
if(NOT entry MATCHES "\nExec=\"/usr/bin/QuelmVantrelPro\" %f\n")
    fail("the desktop entry does not start /usr/bin/QuelmVantrelPro:\n" "${entry}")
endif()
file(READ "${root}/usr/share/quelmvantrelpro/demo/Demo.qlprj" project)
string(REGEX MATCHALL "<FILE>[^<]*</FILE>" audio "${project}")
if(NOT audio)
    fail("the packaged demo names no audio file")
endif()
foreach(item IN LISTS audio)
    string(REGEX REPLACE "</?FILE>" "" path "${item}")
    cmake_path(GET path PARENT_PATH folder)
    cmake_path(GET path FILENAME file)
    if(NOT folder STREQUAL "/usr/share/quelmvantrelpro/demo" OR
       NOT EXISTS "${root}/usr/share/quelmvantrelpro/demo/${file}")
        fail("the packaged demo names " "${path}")
    endif()
endforeach()
foreach(program QuelmVantrelPro vantrelupdate)
    execute_process(COMMAND readelf -d "${root}/usr/bin/${program}" OUTPUT_VARIABLE dynamic)
    if(dynamic MATCHES "${BUILD_DIR}")
        fail("${program}" " names the build folder:\n" "${dynamic}")
    endif()
endforeach()
# The updater runs from the main program's work folder in the temporary
# directory, with nothing of the program's folder beside it: it must need
# none of our libraries, and search no folder relative to itself.
execute_process(COMMAND readelf -d "${root}/usr/bin/vantrelupdate" OUTPUT_VARIABLE dynamic)
if(dynamic MATCHES "\\[lib(K[A-Za-z]+|QuelmOLib)\\.so" OR dynamic MATCHES "R(UN)?PATH")
    fail("the updater needs a library beside itself:\n" "${dynamic}")
endif()
message(STATUS "Packaged and checked: ${deb}")
