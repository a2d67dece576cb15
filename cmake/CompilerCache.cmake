# The compiler cache, set up for precompiled headers: ccache cannot see __TIME__ or a
# #define through a precompiled header, nor tell a header that was just written, so it is
# told to ignore them (our code uses neither). Without this every object that uses a
# precompiled header is "uncacheable". Paths below CCACHE_BASEDIR (./test sets it to the
# checkout) are hashed relative, so another checkout or build folder hits the same entries;
# for that no absolute path may be a compiler definition (see Engine/Data/BuildPaths.h).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
endif()
