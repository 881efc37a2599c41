# The browser build (emscripten): the same engine, game and scene as the desktop's, with the browser
# platform of src/platform/web/ in place of the window, libcurl and the machine's network.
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
set_target_properties(cuisine-quiz-web PROPERTIES OUTPUT_NAME cuisine-quiz SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_include_directories(cuisine-quiz-web PRIVATE src)
target_include_directories(cuisine-quiz-web SYSTEM PRIVATE ${CQ_WEB_HOST_HEADERS})
target_compile_definitions(cuisine-quiz-web PRIVATE CQ_SOURCE_ASSETS="/assets")
target_link_libraries(cuisine-quiz-web PRIVATE cq_web_sdl ${CQ_WEB_DIGEST_PREFIX}/lib/libmd.a)
target_include_directories(cuisine-quiz-web SYSTEM PRIVATE ${CQ_WEB_DIGEST_PREFIX}/include)
# clang 14 does not know every warning option the desktop build names.
target_compile_options(cuisine-quiz-web PRIVATE -fexceptions -Wno-unknown-warning-option)

# The assets are packed beside the program (cuisine-quiz.data), loaded before main.
set(CQ_WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE CQ_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
# $ in a link option is mangled by CMake: the JavaScript helpers SDL's audio needs go in a response file.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
target_link_options(cuisine-quiz-web PRIVATE
  "@${CMAKE_BINARY_DIR}/web-link.rsp"
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sMODULARIZE=0 -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','stringToUTF8','lengthBytesUTF8','FS','IDBFS']"
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets --exclude-file "*.md"
  --post-js ${CMAKE_SOURCE_DIR}/src/platform/web/access.js)
set_property(TARGET cuisine-quiz-web APPEND PROPERTY LINK_DEPENDS ${CQ_ASSET_FILES}
             ${CMAKE_SOURCE_DIR}/src/platform/web/access.js)

# The page and the site's settings beside the program.
foreach(page_file src/platform/web/index.html assets/settings.json)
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
add_custom_target(cuisine-quiz-web-page ALL DEPENDS ${CQ_WEB_PAGE_FILES})
