# JUCE from Debian, compiled once into the static library zv_juce that the program, every
# test binary and the benchmarks link. Also the imported system libraries the engine uses.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZV_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg libcurl)
pkg_check_modules(ZV_GUI_LIBS REQUIRED IMPORTED_TARGET alsa jack freetype2 fontconfig x11 libpng libjpeg zlib)
pkg_check_modules(ZV_FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
pkg_check_modules(ZV_RUBBERBAND REQUIRED IMPORTED_TARGET rubberband)
pkg_check_modules(ZV_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
find_package(AbletonLink CONFIG REQUIRED PATHS /usr/share/cmake/AbletonLinkConfig)
find_package(Threads REQUIRED)

add_library(ZV::fftw3f ALIAS PkgConfig::ZV_FFTW3F)
add_library(ZV::rubberband ALIAS PkgConfig::ZV_RUBBERBAND)
add_library(ZV::sqlite3 ALIAS PkgConfig::ZV_SQLITE)
add_library(zv_link INTERFACE)
target_link_libraries(zv_link INTERFACE Ableton::Link)
add_library(ZV::link ALIAS zv_link)

set(ZV_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors juce_audio_utils
    juce_dsp juce_opengl juce_cryptography)

add_library(zv_juce STATIC)
set(_zv_juce_defs
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_WEB_BROWSER=0
    JUCE_ALSA=1
    JUCE_JACK=1
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_USE_MP3AUDIOFORMAT=1
    JUCE_PLUGINHOST_VST3=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_APPLICATION_NAME_STRING="Zorventa"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")
foreach(m IN LISTS ZV_JUCE_MODULES)
    list(APPEND _zv_juce_defs JUCE_MODULE_AVAILABLE_${m}=1)
endforeach()
target_compile_definitions(zv_juce PUBLIC ${_zv_juce_defs}
    $<$<CONFIG:Debug>:JUCE_DEBUG=1 DEBUG=1 _DEBUG=1>
    $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1 _NDEBUG=1>)
foreach(m IN LISTS ZV_JUCE_MODULES)
    target_link_libraries(zv_juce PRIVATE juce::${m})
endforeach()
target_include_directories(zv_juce SYSTEM PUBLIC "${JUCE_MODULES_DIR}")
target_link_libraries(zv_juce PUBLIC PkgConfig::ZV_CODECS PkgConfig::ZV_GUI_LIBS Threads::Threads ${CMAKE_DL_LIBS} rt GL)
target_compile_options(zv_juce PRIVATE -w)
# The program's ports on a JACK server are "Zorventa:in_1", "Zorventa:out_1", ...
target_compile_definitions(zv_juce PRIVATE JUCE_JACK_CLIENT_NAME="Zorventa")
set_target_properties(zv_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
