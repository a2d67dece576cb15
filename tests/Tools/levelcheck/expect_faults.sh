#!/usr/bin/env bash
# The level checker must fail on each broken fixture with the fault it was made for.
# usage: expect_faults.sh LEVELCHECK FIXTURES_DIR
set -u
check=$1 dir=$2
status=0
expect() {  # SCENE|"" ASSETS TEXT
    local scene=$1 assets=$2 text=$3 out code
    out=$("$check" --assets "$assets" ${scene:+"$scene"} 2>&1)
    code=$?
    if [[ $code -ne 1 ]]; then
        echo "${scene:-the level table}: exit $code, expected 1"
        status=1
    elif ! grep -qF -- "$text" <<< "$out"; then
        echo "${scene:-the level table}: no fault line with: $text"
        echo "$out"
        status=1
    fi
}
B=$dir/Broken
expect Broken_StickWithoutPath "$B" "object 'Paths/Rope0' field 'controlPoints': needs two control points"
expect Broken_StickWithoutPath "$B" "object 'Clothes/Shirt0' field 'path': does not start hanging on a line"
expect Broken_EndOverGround "$B" "object 'Paths/Rope0' field 'controlPoints': last end (3.00, -1.30): Clothes/Shirt0 pushed off it comes to rest"
expect Broken_NoLight "$B" "object 'Clothes/Shirt0' field 'checkPoints': at most 0 check points are lit"
expect Broken_HighLineOutOfReach "$B" "object 'Paths/Rope1' field 'controlPoints': no piece can get onto this line"
expect Broken_ChengInTheShade "$B" "object 'ELVES/Cheng' field 'curSunSave': no sun lights the ground"
expect Broken_LedgeWithoutJumper "$B" "object 'Clothes/Shirt0' field 'position': it is reached only from a ledge"
expect Broken_LightOnlyAtTheEnd "$B" "object 'Clothes/Shirt0' field 'position': pushed right at full stick it is in the light only"
expect Broken_HemInTheMud "$B" "object 'Clothes/Towel0' field 'position': pushed right at full stick it is in the light only"
expect Broken_FastArchIntoTheMud "$B" "object 'Clothes/Shirt0' field 'position': on Paths/Rope1, pushed right at full stick it is in the light only"
expect Broken_UnderTheHud "$B" "object 'Clothes/Shirt0' field 'position': lies under the HUD's 'HUD/Joystick'"
expect Broken_BadReference "$B" "Broken_BadReference.json: object 'Clothes/Shirt0' field 'path': no object at path \"Paths/NoSuchRope\""
expect Broken_Parts "$B" "Broken_Parts: has no LevelBegin: no story hands over to the level"
expect Broken_Parts "$B" "Broken_Parts: has 2 of SunManager, where a level has one"
expect Broken_Parts "$B" "object 'HUD/PauseButton' field 'onClick[0]': calls UILevelMain.Pausee, which UILevelMain does not have"
expect Broken_Thresholds "$B" "object 'Clothes/Shirt0' field 'checkPointsThreshold': 40 lit points asked of its 16: the piece can never dry"
expect Broken_Thresholds "$B" "object 'Clothes/Sock1' field 'checkPointsThreshold': 0: the piece counts as in the sun with no point lit"
G="object 'GuideCanvas/Guide' field"
expect Broken_TutorialSteps "$B" "$G 'buttonGuides[0].trigger': \"Posses\" is no event the game sends (LevelStart, Possess, SunGain, Cheng)"
expect Broken_TutorialSteps "$B" "$G 'buttonGuides[1].trigger': \"Cheng\" is sent only when the sun-carrying elf"
expect Broken_TutorialSteps "$B" "$G 'buttonGuides[2].mother[0]': 5 names no child of 'HUD/PossessButton'"
expect Broken_TutorialSteps "$B" "$G 'dialogueDataFiles[2]': Guide/Broken_LeadsNowhere row 2: goes to id 9"
expect "" "$dir/BrokenTable" "Level_0_2: $G 'buttonGuides[0].trigger': \"LevelStart\" is sent only in levels whose row"
expect "" "$dir/BrokenTable" "row 1-4 (\"没有场景\") has no scene Level_1_4"
expect "" "$dir/BrokenTable" "Level_2_3: has no row in the level table"
[[ $status -eq 0 ]] && echo "levelcheck: every broken fixture fails as it should"
exit $status
