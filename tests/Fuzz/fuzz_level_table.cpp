// The level table: any text gives a table that keeps the game's invariants (chapters 0..n-1,
// levels 1..m, each in file order) or one error naming the fault.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "Scripts/Manager/DataManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    Manager::LevelTable table;
    try {
        table = Manager::DataManager::Parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    int chapter = 0;
    for (const auto& [c, levels] : table) {
        if (c != chapter++ || levels.empty()) fuzz::Broken("chapters out of order", "");
        int level = 1;
        for (const auto& entry : levels)
            if (entry.first != level++) fuzz::Broken("levels out of order", "");
    }
    return 0;
}
