# Runs the sprite generator twice into fresh folders with different thread counts, checks a
# sample of its files and a 9-slice meta, and requires both runs to be byte-identical (the
# build depends on deterministic output).
# Usage: cmake -DARTGEN=path/to/artgen -DOUT=scratch/dir [-DLEVELS=repo] -P ArtgenSmoke.cmake
# With LEVELS (the repository), the tips pictures drawn from its level scenes are checked too.
if(NOT ARTGEN OR NOT OUT)
    message(FATAL_ERROR "ArtgenSmoke: pass -DARTGEN=<tool> and -DOUT=<scratch dir>")
endif()

file(REMOVE_RECURSE ${OUT})
foreach(run a b)
    if(run STREQUAL "a")
        set(jobs 2)
    else()
        set(jobs 3)
    endif()
    set(levels_args)
    if(LEVELS)
        set(levels_args --levels ${LEVELS})
    endif()
    execute_process(COMMAND ${ARTGEN} --out ${OUT}/${run} --jobs ${jobs} ${levels_args}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "ArtgenSmoke: drawing into ${OUT}/${run} failed (${rc}): ${log} ${err}")
    endif()
    # Every mark of the tips table must find its object in the level it belongs to.
    if(err MATCHES "artgen: [^\n]*tips")
        message(FATAL_ERROR "ArtgenSmoke: the tips table does not fit the levels: ${err}")
    endif()
endforeach()

set(root ${OUT}/a/Resources)
set(expected
    Sprites/UI/panel.png Sprites/UI/panel.meta.json Sprites/UI/white.png
    Sprites/UI/menu_background.png Sprites/UI/logo.png
    Sprites/LevelSelect/ui_levelSelect_levelTag_energy_1.png
    Sprites/LevelSelect/chapter_button_2.png Sprites/Levels/level_0_1.png
    Sprites/Levels/level_2_3.png Sprites/Elves/Fei/head.png Sprites/Elves/Feng/full.png
    Sprites/Elves/Cheng/portrait_2.png Sprites/Elves/Cheng/head.meta.json
    Sprites/Elves/Cheng/rig.json Sprites/Skills/skill_sun.png Sprites/World/shirt_wet.png
    Sprites/World/shirt_dry.png Sprites/World/background_sky.png Sprites/FX/touch_ring.png
    Sprites/UI/icon_tips.png Sprites/UI/icon_sound.png)
if(LEVELS)
    list(APPEND expected Sprites/Tips/tips_0_1.png Sprites/Tips/tips_2_3.png)
endif()
foreach(f ${expected})
    if(NOT EXISTS ${root}/${f})
        message(FATAL_ERROR "ArtgenSmoke: ${f} was not written")
    endif()
    file(SIZE ${root}/${f} size)
    if(size LESS 20)
        message(FATAL_ERROR "ArtgenSmoke: ${f} is empty")
    endif()
endforeach()
file(READ ${root}/Sprites/UI/panel.meta.json meta)
if(NOT meta MATCHES "\"border\": \\[[1-9]")
    message(FATAL_ERROR "ArtgenSmoke: panel.meta.json has no 9-slice border: ${meta}")
endif()

file(GLOB_RECURSE files_a RELATIVE ${OUT}/a ${OUT}/a/*)
file(GLOB_RECURSE files_b RELATIVE ${OUT}/b ${OUT}/b/*)
if(NOT files_a STREQUAL files_b)
    message(FATAL_ERROR "ArtgenSmoke: the two runs wrote different sets of files")
endif()
foreach(f ${files_a})
    file(SHA256 ${OUT}/a/${f} ha)
    file(SHA256 ${OUT}/b/${f} hb)
    if(NOT ha STREQUAL hb)
        message(FATAL_ERROR "ArtgenSmoke: ${f} differs between two runs")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
