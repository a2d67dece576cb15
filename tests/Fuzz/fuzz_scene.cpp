// Scene and template files: any text either builds a tree or fails with a DataError, and a
// tree that was read writes back to a document that reads to the same tree again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "FuzzProbe.h"
#include "FuzzSupport.h"

// The names stand in the enum's order, so a mood added or moved in FuzzProbe.h needs the same
// change here.
ENGINE_ENUM_NAMES(fuzz::Mood, "Calm", "Happy", "Sleepy");

namespace fuzz {
// Ties each name in a scene file to a member of the probe. A field added to FuzzProbe must be
// listed here too, or the fuzzer will not reach its conversion. Tap and Set give the two events
// methods to name.
ENGINE_REFLECT(FuzzProbe) {
    type.Field("flag", &FuzzProbe::flag)
        .Field("count", &FuzzProbe::count)
        .Field("small", &FuzzProbe::small)
        .Field("big", &FuzzProbe::big)
        .Field("speed", &FuzzProbe::speed)
        .Field("precise", &FuzzProbe::precise)
        .Field("text", &FuzzProbe::text)
        .Field("mood", &FuzzProbe::mood)
        .Field("v2", &FuzzProbe::v2)
        .Field("v3", &FuzzProbe::v3)
        .Field("v4", &FuzzProbe::v4)
        .Field("tint", &FuzzProbe::tint)
        .Field("area", &FuzzProbe::area)
        .Field("numbers", &FuzzProbe::numbers)
        .Field("points", &FuzzProbe::points)
        .Field("other", &FuzzProbe::other)
        .Field("place", &FuzzProbe::place)
        .Field("onTap", &FuzzProbe::onTap)
        .Field("onValue", &FuzzProbe::onValue)
        .Method("Tap", &FuzzProbe::Tap)
        .Method("Set", &FuzzProbe::Set);
}
}  // namespace fuzz

namespace {

using engine::json;

// Borrows the objects as plain pointers; the caller's list keeps owning them and must outlive the
// call.
json Write(const std::vector<std::unique_ptr<engine::GameObject>>& roots) {
    std::vector<const engine::GameObject*> list;
    for (const auto& r : roots) list.push_back(r.get());
    return engine::WriteDocument(list, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Static, so that it outlives this function and serves the objects read for each later input.
    static engine::Runtime runtime;
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    json once;
    try {
        json doc = engine::ParseDataFile(text, "fuzz.json");
        // The tree is a temporary that lives until Write() returns, so it is gone before the
        // second read starts.
        once = Write(engine::ReadObjectTree(doc, "fuzz.json"));
    } catch (const engine::DataError& e) {
        // Refused with its one line: fine. FUZZ_VERBOSE=1 shows why (to check seeds).
        if (std::getenv("FUZZ_VERBOSE")) std::fprintf(stderr, "%s\n", e.what());
        // A refusal is a valid result. Only DataError is caught, so another exception type escapes
        // and ends the run as a failure.
        return 0;
    }
    try {
        // Compares the first written document with the second, not with the input, which may spell
        // the same tree in another way. What the writer produces must stay the same when read and
        // written again.
        json twice = Write(engine::ReadObjectTree(once, "written.json"));
        if (once != twice)
            fuzz::Broken("scene written twice differs", once.dump() + "\n" + twice.dump());
    } catch (const engine::DataError& e) {
        // The same error that is fine for raw input is a failure here, because the engine wrote
        // this document itself.
        fuzz::Broken(std::string("a written scene does not read back: ") + e.what(), once.dump());
    }
    return 0;
}
