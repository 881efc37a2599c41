# The browser build (emscripten): the same engine, game and scene as the desktop's, with the browser
# platform of src/platform/web/ in place of the window, libcurl and the machine's network, and the
# browser's main and host of src/app/web/.
# Configured by the "web" preset; the SDL2 family comes as static libraries from CQ_WEB_LIBS
# (tools/web/build_sdl_libs.sh builds them). The site lands in ${CMAKE_BINARY_DIR}/site.
if(NOT CQ_WEB_LIBS)
  message(FATAL_ERROR "CQ_WEB_LIBS must name the folder of the SDL2 family built for the web "
                      "(tools/web/build_sdl_libs.sh prints it)")
endif()

# The header-only libraries come from the machine's Debian packages, seen through a folder of their own
# (the machine's /usr/include would bring its C library's headers in).
set(CQ_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir nlohmann rapidjson)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (nlohmann-json3-dev, rapidjson-dev)")
  endif()
  file(MAKE_DIRECTORY ${CQ_WEB_HOST_HEADERS})
  file(CREATE_LINK /usr/include/${dir} ${CQ_WEB_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

# The digests come from libmd, built from Debian's source for the web (tools/web/build_digest_lib.sh).
if(NOT CQ_WEB_DIGEST_PREFIX)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/web/build_digest_lib.sh
                  OUTPUT_VARIABLE CQ_WEB_DIGEST_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

add_library(cq_web_sdl INTERFACE)
target_include_directories(cq_web_sdl INTERFACE ${CQ_WEB_LIBS}/include/SDL2 ${CQ_WEB_LIBS}/include)
foreach(lib SDL2_mixer SDL2_image webp SDL2_ttf freetype SDL2)
  target_link_libraries(cq_web_sdl INTERFACE ${CQ_WEB_LIBS}/lib/lib${lib}.a)
endforeach()

# Pieces of the desktop build that the browser does without: threads and libcurl, the machine's network
# interfaces, a window of its own.
set(CQ_DESKTOP_ONLY
  ".*/platform/curl_web_backend\\.cpp$" ".*/platform/network_poller\\.cpp$"
  ".*/platform/window_platform\\.cpp$" ".*/app/desktop_host\\.cpp$"
  ".*/app/main\\.cpp$" ".*/engine/digest_openssl\\.cpp$"
  ".*/platform/notification_bus\\.cpp$" ".*/platform/desktop_notifications\\.cpp$" ".*/app/notifier_main\\.cpp$")
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/web.cmake is the emscripten build's")
endif()

file(GLOB_RECURSE CQ_WEB_SOURCES CONFIGURE_DEPENDS
  src/engine/*.cpp src/records/*.cpp src/quiz/*.cpp src/rewards/*.cpp src/notifications/*.cpp
  src/services/*.cpp src/presentation/*.cpp src/platform/*.cpp src/app/*.cpp)
foreach(pattern ${CQ_DESKTOP_ONLY})
  list(FILTER CQ_WEB_SOURCES EXCLUDE REGEX "${pattern}")
endforeach()

add_executable(cuisine-quiz-web ${CQ_WEB_SOURCES})
# The program lands in program/; tools/web/site_files.mjs puts it in the site under names of its content.
set(CQ_WEB_PROGRAM ${CMAKE_BINARY_DIR}/program)
set_target_properties(cuisine-quiz-web PROPERTIES OUTPUT_NAME cuisine-quiz SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CQ_WEB_PROGRAM})
target_include_directories(cuisine-quiz-web PRIVATE src)
target_include_directories(cuisine-quiz-web SYSTEM PRIVATE ${CQ_WEB_HOST_HEADERS})
target_compile_definitions(cuisine-quiz-web PRIVATE CQ_SOURCE_ASSETS="/assets")
target_link_libraries(cuisine-quiz-web PRIVATE cq_web_sdl ${CQ_WEB_DIGEST_PREFIX}/lib/libmd.a)
target_include_directories(cuisine-quiz-web SYSTEM PRIVATE ${CQ_WEB_DIGEST_PREFIX}/include)
# clang 14 does not know every warning option the desktop build names. (At -Os the program is 41 KB smaller
# after brotli, but its start to the first frame takes a quarter longer at CPU x6: it stays at -O3.)
target_compile_options(cuisine-quiz-web PRIVATE -fwasm-exceptions -Wno-unknown-warning-option)

# The assets are packed beside the program (cuisine-quiz.data), loaded before main; all but the sounds (none
# plays before the first tap) and the dish, ingredient and cook pictures (none is on the start screen), which
# the page fetches after the first frame (the picture packages that
# tools/web/site_files.mjs makes, CQ_WEB_FIRST_CUISINE's first), the oblique fonts (no text of the game is
# slanted, and SDL_ttf slants the upright ones for a markup's <i>) and the game's icons, which only the desktop's
# window and notifications show (the site has its own).
set(CQ_WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
set(CQ_WEB_FIRST_CUISINE basic)
file(GLOB_RECURSE CQ_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(CQ_WEB_LATER_EXCLUDES)
foreach(pattern Sprites/Dishes Sprites/Dishes/* Sprites/Ingredients Sprites/Ingredients/* Sprites/Cooks
                Sprites/Cooks/* Sounds Sounds/* fonts/*Oblique.ttf icon icon/*)
  list(APPEND CQ_WEB_LATER_EXCLUDES "SHELL:--exclude-file */${pattern}")
endforeach()
# $ in a link option is mangled by CMake: the JavaScript helpers SDL's audio needs go in a response file.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
# The WebGL context enables no extension by itself: SDL's renderer draws with WebGL 1's own calls, and asking
# for each extension the runtime knows took about 150 ms of the 2.9 s a profile saw to the first frame at CPU x6.
target_link_options(cuisine-quiz-web PRIVATE
  "@${CMAKE_BINARY_DIR}/web-link.rsp" -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sMODULARIZE=0 -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','stringToUTF8','lengthBytesUTF8','FS','IDBFS']"
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets --exclude-file "*.md" ${CQ_WEB_LATER_EXCLUDES}
  --post-js ${CMAKE_SOURCE_DIR}/src/platform/web/access.js)
set_property(TARGET cuisine-quiz-web APPEND PROPERTY LINK_DEPENDS ${CQ_ASSET_FILES}
             ${CMAKE_SOURCE_DIR}/src/platform/web/access.js)

# The site's settings beside the program; the home-screen app's manifest, its icons and the page's script
# for the installed app. (The page itself is written by tools/web/site_files.mjs below.)
file(GLOB CQ_WEB_ICONS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/icons/*.png)
foreach(page_file assets/settings.json src/platform/web/manifest.webmanifest src/platform/web/web_app.js
                  ${CQ_WEB_ICONS})
  get_filename_component(page_name ${page_file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/${page_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${page_file} ${CMAKE_BINARY_DIR}/site/${page_name}
    DEPENDS ${CMAKE_SOURCE_DIR}/${page_file})
  list(APPEND CQ_WEB_PAGE_FILES ${CMAKE_BINARY_DIR}/site/${page_name})
endforeach()

# The licences of what the site ships: the fonts and pictures among the assets, the SDL2 family and libmd
# compiled in, and emscripten's runtime (its C and C++ libraries).
set(CQ_WEB_LICENCES
  "The DejaVu fonts|${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE"
  "The emoji pictures|${CMAKE_SOURCE_DIR}/assets/Sprites/LICENSE"
  "SDL2|${CQ_WEB_LIBS}/share/licenses/sdl2/copyright"
  "FreeType|${CQ_WEB_LIBS}/share/licenses/freetype/copyright"
  "libwebp|${CQ_WEB_LIBS}/share/licenses/webp/copyright"
  "SDL2_ttf|${CQ_WEB_LIBS}/share/licenses/sdl2_ttf/copyright"
  "SDL2_image|${CQ_WEB_LIBS}/share/licenses/sdl2_image/copyright"
  "SDL2_mixer|${CQ_WEB_LIBS}/share/licenses/sdl2_mixer/copyright"
  "libmd|${CQ_WEB_DIGEST_PREFIX}/COPYING"
  "Emscripten's runtime|/usr/share/doc/emscripten/copyright")
set(CQ_WEB_LICENCE_FILES)
foreach(part ${CQ_WEB_LICENCES})
  string(REGEX REPLACE "^[^|]*[|]" "" file "${part}")
  list(APPEND CQ_WEB_LICENCE_FILES ${file})
endforeach()
string(REPLACE ";" "^^" CQ_WEB_LICENCE_PARTS "${CQ_WEB_LICENCES}")  # one argument on the command line
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/LICENSES.txt
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR}/site/LICENSES.txt "-DPARTS=${CQ_WEB_LICENCE_PARTS}"
          -P ${CMAKE_SOURCE_DIR}/cmake/web_licences.cmake
  DEPENDS ${CQ_WEB_LICENCE_FILES} ${CMAKE_SOURCE_DIR}/cmake/web_licences.cmake VERBATIM)
list(APPEND CQ_WEB_PAGE_FILES ${CMAKE_BINARY_DIR}/site/LICENSES.txt)

# The site: content-named program files, the later pictures' package, the page, precompressed copies and
# site-files.json (the list of the site's files and their names).
find_program(CQ_NODE node REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/site-files.json ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND ${CQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/site_files.mjs ${CQ_WEB_PROGRAM}
          ${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${CMAKE_SOURCE_DIR}/assets ${CQ_WEB_FIRST_CUISINE}
          ${CMAKE_BINARY_DIR}/site
  DEPENDS cuisine-quiz-web ${CQ_WEB_PROGRAM}/cuisine-quiz.js ${CMAKE_SOURCE_DIR}/src/platform/web/index.html
          ${CMAKE_SOURCE_DIR}/tools/web/site_files.mjs ${CQ_ASSET_FILES} ${CQ_WEB_PAGE_FILES}
  VERBATIM)
add_custom_target(cuisine-quiz-web-page ALL DEPENDS ${CMAKE_BINARY_DIR}/site/site-files.json)

# The site's worker, written last from what the site then holds (every file above and the program's).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR}/site -DSOURCE=${CMAKE_SOURCE_DIR}/src/platform/web/service_worker.js
          -DOUT=${CMAKE_BINARY_DIR}/site/sw.js -P ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  DEPENDS cuisine-quiz-web ${CQ_WEB_PAGE_FILES} ${CMAKE_BINARY_DIR}/site/site-files.json
          ${CMAKE_SOURCE_DIR}/src/platform/web/service_worker.js ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake VERBATIM)
add_custom_target(cuisine-quiz-web-worker ALL DEPENDS ${CMAKE_BINARY_DIR}/site/sw.js)
