# Brings the shared generator tree up to date: configures it on first use, then builds it,
# which reruns a generator only when it changed. One build at a time per tree, so two
# presets building at once wait for each other instead of racing.
# usage: cmake -DSOURCE=Tools/generators -DBINARY=build/tools -DGENERATOR=Ninja
#              [-DCOMPILER=c++] [-DJOBS=2] [-DUNITY=ON] -P BuildShared.cmake
if(NOT SOURCE OR NOT BINARY OR NOT GENERATOR)
    message(FATAL_ERROR "BuildShared: pass -DSOURCE, -DBINARY and -DGENERATOR")
endif()
if(NOT UNITY)
    set(UNITY OFF)
endif()
if(NOT JOBS)
    set(JOBS 2)
endif()
file(MAKE_DIRECTORY ${BINARY})
file(LOCK ${BINARY}/build.lock GUARD PROCESS TIMEOUT 1800 RESULT_VARIABLE locked)
if(NOT locked EQUAL 0)
    message(FATAL_ERROR "BuildShared: cannot lock ${BINARY}/build.lock: ${locked}")
endif()
if(NOT EXISTS ${BINARY}/CMakeCache.txt)
    set(compiler)
    if(COMPILER)
        set(compiler -DCMAKE_CXX_COMPILER=${COMPILER})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
                            -DCMAKE_BUILD_TYPE=Release -DELVES_UNITY=${UNITY} ${compiler}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        file(REMOVE ${BINARY}/CMakeCache.txt)
        message(FATAL_ERROR "BuildShared: configuring ${BINARY} failed")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --parallel ${JOBS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "BuildShared: building the generators in ${BINARY} failed")
endif()
