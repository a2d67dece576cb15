// Skeleton files: any text gives skeleton data or one DataError, never anything else.
#include <cstdint>
#include <string>

#include "Engine/Anim/SkeletonData.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/DataError.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::Runtime runtime;
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    try {
        engine::ReadSkeletonData(std::string(reinterpret_cast<const char*>(data), size),
                                 "fuzz.json");
    } catch (const engine::DataError&) {
    }
    return 0;
}
