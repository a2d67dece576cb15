// The command line: any words (one per input line) parse to options whose values are in
// range, or give one line saying why not.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "App/Options.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> args;
    for (std::string word; std::getline(in, word);) args.push_back(word);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        if (error.empty()) fuzz::Broken("refused without a reason", "");
        return 0;
    }
    const app::Options& o = *options;
    if (o.fps < 1 || o.fps > 1000 || o.width < 16 || o.height < 16 || o.width > 8192 ||
        o.height > 8192 || o.shotEvery < 1 || (o.frames && *o.frames < 0) ||
        (o.seconds && !(*o.seconds >= 0 && *o.seconds <= 1e6)))
        fuzz::Broken("a value out of range was taken", "");
    // The run length the program computes from them must fit.
    if (o.seconds && *o.seconds * o.fps > 9e18) fuzz::Broken("run length overflows", "");
    return 0;
}
