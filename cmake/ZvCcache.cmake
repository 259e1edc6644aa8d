# Use ccache when it is installed. Paths are made relative to the source tree so that
# several build folders of one checkout share cached objects.
find_program(ZV_CCACHE ccache)
if(ZV_CCACHE)
    set(_zv_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
                     CCACHE_SLOPPINESS=pch_defines,time_macros ${ZV_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${_zv_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_zv_launcher})
endif()
