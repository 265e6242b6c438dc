# The browser build's libraries: static archives built by scripts/web-setup.sh, linked by full path (a bare
# -lSDL2_mixer would make emcc reach for a port it downloads). Same target names as the desktop build.
set(ORCHARD_WEB_PREFIX "" CACHE PATH "Libraries of the browser build (printed by scripts/web-setup.sh)")
if(NOT EXISTS "${ORCHARD_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "ORCHARD_WEB_PREFIX '${ORCHARD_WEB_PREFIX}' holds no libraries: run scripts/web-setup.sh")
endif()
set(web_prefix "${ORCHARD_WEB_PREFIX}")

# What libc++ 13 lacks of C++20, in every file; exceptions on (emscripten turns them off by default).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/WebCompat.h")
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_link_options(-fexceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${web_prefix}/include/SDL2 ${web_prefix}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
    ${web_prefix}/lib/libSDL2_ttf.a ${web_prefix}/lib/libfreetype.a ${web_prefix}/lib/libSDL2_image.a
    ${web_prefix}/lib/libSDL2_mixer.a ${web_prefix}/lib/libSDL2.a)

add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d INTERFACE ${web_prefix}/include)
target_link_libraries(box2d::box2d INTERFACE ${web_prefix}/lib/libbox2d.a)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_prefix}/include)

# Debian's cpp-httplib header (its client is never started in a page); copied so /usr/include stays out.
file(COPY /usr/include/httplib.h DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)
target_include_directories(PkgConfig::HTTPLIB INTERFACE ${CMAKE_BINARY_DIR}/web-include)

# One thread: no -pthread, so the page needs no cross-origin isolation.
add_library(Threads::Threads INTERFACE IMPORTED)
