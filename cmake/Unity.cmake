# Unity build: each target's sources compiled in batches of ELVES_UNITY_BATCH files, so the
# big shared headers (JSON, the reflection builder, the standard library) are parsed once per
# batch instead of once per file. ./test's presets (release, asan, fuzz) and the generators'
# tree turn it on; the debug preset keeps one object per file for quick edit-compile turns
# and is the build that catches a source missing an include (see README, Building).
option(ELVES_UNITY "Compile each target's sources in batches (unity build)" OFF)
set(ELVES_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
if(ELVES_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ELVES_UNITY_BATCH})
    # GCC takes every batched source for a header and warns about file-local types held by
    # a class; the one-object-per-file debug build still checks that.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-subobject-linkage)
    endif()
endif()
