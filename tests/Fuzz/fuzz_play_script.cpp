// Play scripts: any text loads or is refused with one line naming the script line.
#include <cstdint>
#include <string>

#include "App/Script.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    app::Script script;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!script.LoadText(text, "fuzz.script", error)) {
        if (error.rfind("fuzz.script:", 0) != 0 || error.find('\n') != std::string::npos)
            fuzz::Broken("the refusal is not one line naming the script line", error);
    }
    return 0;
}
