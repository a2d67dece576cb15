# The game for the browser. Included by the top-level CMakeLists under Emscripten; the
# libraries come from Tools/web/build's cache (static, found through CMAKE_PREFIX_PATH).
# The asset roots become folders of the packed file system; the generated art and sound
# (the shared generator tree) and the level pictures (a desktop release build's own) come
# from the desktop, whose generators cannot run in the browser.
set(ELVES_WEB_GENERATED_DIR "" CACHE PATH "The generator tree's assets to pack")
set(ELVES_WEB_BUILD_ASSETS_DIR "" CACHE PATH "The desktop build's own drawn assets to pack")
set(ELVES_WEB_FONT "" CACHE FILEPATH "The (subset) built-in font to pack")
set(ELVES_ASSET_DIR "/assets")
set(ELVES_GENERATED_ASSET_DIR "/generated")
set(ELVES_BUILD_ASSET_DIR "/built")

# Static-only installs export only <lib>::<lib>-static.
foreach(lib SDL2_ttf SDL2_image)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
endforeach()

# The game's component registrars are static objects: wasm-ld keeps whole archives too.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# This compiler finds the coroutine traits under std::experimental (include/coroutine) and
# warns on every use that LLVM 15 will not; the desktop compilers never take that path.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Box2D was built with these settings (64-bit user data): every user must see the same.
add_compile_definitions(B2_USER_SETTINGS)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/box2d)

# The game's error handling throws and catches: the browser build keeps exceptions on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(Engine)
add_subdirectory(Scripts)
add_subdirectory(App)

# The static FreeType under SDL2_ttf reads compressed fonts through zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(elves PRIVATE ZLIB::ZLIB)
set_target_properties(elves PROPERTIES SUFFIX ".js")
target_link_options(elves PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=128MB
    -sEXPORTED_RUNTIME_METHODS=ccall
    # SDL's audio needs these JS helpers, which this Emscripten does not include by default.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/Tools/web/sdl2-js-functions.txt
    -lidbfs.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Assets@/assets"
    "SHELL:--preload-file ${ELVES_WEB_GENERATED_DIR}@/generated"
    "SHELL:--preload-file ${ELVES_WEB_BUILD_ASSETS_DIR}@/built"
    "SHELL:--preload-file ${ELVES_WEB_FONT}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
