# Runs artgen into a scratch folder and checks that a sample of its files is there.
# Called by ctest with -DARTGEN=<tool> -DOUT=<scratch dir>.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ARTGEN} --out ${OUT} --jobs 2 RESULT_VARIABLE rc OUTPUT_VARIABLE log
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "artgen failed (${rc}): ${log} ${err}")
endif()
set(expected
    Sprites/UI/panel.png Sprites/UI/panel.meta.json Sprites/UI/white.png
    Sprites/UI/menu_background.png Sprites/UI/logo.png
    Sprites/LevelSelect/ui_levelSelect_levelTag_energy_1.png
    Sprites/LevelSelect/chapter_button_2.png Sprites/Levels/level_0_1.png
    Sprites/Levels/level_2_3.png Sprites/Elves/Fei/head.png Sprites/Elves/Feng/full.png
    Sprites/Elves/Cheng/portrait_2.png Sprites/Elves/Cheng/head.meta.json
    Sprites/Skills/skill_sun.png Sprites/World/shirt_wet.png Sprites/World/shirt_dry.png
    Sprites/World/background_sky.png Sprites/FX/touch_ring.png)
foreach(f ${expected})
    if(NOT EXISTS ${OUT}/Resources/${f})
        message(FATAL_ERROR "artgen did not write ${f}")
    endif()
    file(SIZE ${OUT}/Resources/${f} size)
    if(size LESS 20)
        message(FATAL_ERROR "artgen wrote an empty ${f}")
    endif()
endforeach()
file(READ ${OUT}/Resources/Sprites/UI/panel.meta.json meta)
if(NOT meta MATCHES "\"border\": \\[[1-9]")
    message(FATAL_ERROR "panel.meta.json has no 9-slice border: ${meta}")
endif()
file(REMOVE_RECURSE ${OUT})
