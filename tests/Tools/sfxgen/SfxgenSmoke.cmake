# Runs the audio generator twice into fresh folders, checks the clips with its own --check
# and requires both runs to be byte-identical (the build depends on deterministic output).
# Usage: cmake -DSFXGEN=path/to/sfxgen -DWORK_DIR=scratch/dir -P SfxgenSmoke.cmake
if(NOT SFXGEN OR NOT WORK_DIR)
    message(FATAL_ERROR "SfxgenSmoke: pass -DSFXGEN=<tool> and -DWORK_DIR=<scratch dir>")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
foreach(run a b)
    execute_process(COMMAND ${SFXGEN} ${WORK_DIR}/${run} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "SfxgenSmoke: generating into ${WORK_DIR}/${run} failed (${rc})")
    endif()
endforeach()

execute_process(COMMAND ${SFXGEN} --check ${WORK_DIR}/a RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "SfxgenSmoke: the generated clips fail the check")
endif()

execute_process(COMMAND ${SFXGEN} --list OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" clips "${listing}")
list(LENGTH clips count)
if(NOT rc EQUAL 0 OR count EQUAL 0)
    message(FATAL_ERROR "SfxgenSmoke: --list printed no clips")
endif()
foreach(clip ${clips})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/a/${clip} ${WORK_DIR}/b/${clip}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        message(FATAL_ERROR "SfxgenSmoke: ${clip} differs between two runs")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "SfxgenSmoke: ${count} clips generated, checked and reproducible")
