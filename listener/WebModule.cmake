# quelm-listener.wasm: the listener core as a standalone WebAssembly module
# for the web page's AudioWorklet, built with emscripten when it is found
# (Debian's emscripten package) into bin/web/ beside the page's files.
# Each source is compiled on its own so that an edit rebuilds one object.
find_program(QUELM_EMCC emcc)
if(NOT QUELM_EMCC OR QUELM_FUZZ)
    return()
endif()

set(QUELM_WEB_DIR ${CMAKE_BINARY_DIR}/bin/web)
set(QUELM_WEB_OBJECTS_DIR ${CMAKE_CURRENT_BINARY_DIR}/wasm)
# Debian's emscripten finds its node modules only there when it optimises.
set(QUELM_EMCC_RUN ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${QUELM_EMCC})
file(GLOB QUELM_WEB_HEADERS CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h)
file(GLOB QUELM_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)

set(QUELM_WEB_OBJECTS)
foreach(source IN LISTS QUELM_WEB_SOURCES)
    get_filename_component(name ${source} NAME_WE)
    set(object ${QUELM_WEB_OBJECTS_DIR}/${name}.o)
    add_custom_command(OUTPUT ${object}
        COMMAND ${QUELM_EMCC_RUN} -O2 -std=c++20
                -I${CMAKE_CURRENT_SOURCE_DIR}/src -I${CMAKE_CURRENT_SOURCE_DIR}/include
                -isystem ${QUELM_STB_INCLUDE_DIR} -c ${source} -o ${object}
        DEPENDS ${source} ${QUELM_WEB_HEADERS}
        COMMENT "emcc ${name}.cpp"
        VERBATIM)
    list(APPEND QUELM_WEB_OBJECTS ${object})
endforeach()
set(stb_object ${QUELM_WEB_OBJECTS_DIR}/StbVorbis.o)
add_custom_command(OUTPUT ${stb_object}
    COMMAND ${QUELM_EMCC_RUN} -O2 -w -x c -isystem ${QUELM_STB_INCLUDE_DIR}
            -c ${CMAKE_CURRENT_SOURCE_DIR}/src/StbVorbis.c -o ${stb_object}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/StbVorbis.c
    COMMENT "emcc StbVorbis.c"
    VERBATIM)
list(APPEND QUELM_WEB_OBJECTS ${stb_object})

# What the page calls: the C interface (less the file calls: a browser
# hands the piece over as bytes) and the allocator to pass bytes in.
set(QUELM_WEB_EXPORTS
    quelm_listener_version quelm_result_text
    quelm_player_open_memory quelm_player_close quelm_player_error
    quelm_player_piece_json quelm_player_mix_count quelm_player_mix_name
    quelm_player_element_count quelm_player_element_name
    quelm_player_element_depth quelm_player_element_is_group
    quelm_player_song_info quelm_player_select_mix quelm_player_select_seed
    quelm_player_version_json quelm_player_set_element quelm_player_set_level
    quelm_player_changes quelm_player_element_on quelm_player_set_rate
    quelm_player_rate quelm_player_length quelm_player_seek
    quelm_player_position quelm_player_decode_ahead quelm_player_render
    malloc free)
list(TRANSFORM QUELM_WEB_EXPORTS PREPEND _)
list(JOIN QUELM_WEB_EXPORTS "," QUELM_WEB_EXPORT_LIST)

set(QUELM_WEB_MODULE ${QUELM_WEB_DIR}/quelm-listener.wasm)
add_custom_command(OUTPUT ${QUELM_WEB_MODULE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELM_WEB_DIR}
    COMMAND ${QUELM_EMCC_RUN} -O2 ${QUELM_WEB_OBJECTS} -sSTANDALONE_WASM --no-entry
            -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=${QUELM_WEB_EXPORT_LIST}
            -o ${QUELM_WEB_MODULE}
    DEPENDS ${QUELM_WEB_OBJECTS}
    COMMENT "Linking the listener core's WebAssembly module"
    VERBATIM)
add_custom_target(QuelmListenerWasm ALL DEPENDS ${QUELM_WEB_MODULE})

# The page's own files join the module, so that bin/web/ is the folder
# quelmtool export-web copies from.
foreach(name index.html player.js worklet.js)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/../web/${name} ${QUELM_WEB_DIR}/${name} COPYONLY)
endforeach()
install(DIRECTORY ${QUELM_WEB_DIR}/ DESTINATION share/quelmvantrelpro/web)
