// The preference store: any file in place of prefs.json loads (good entries kept, the rest
// dropped with a line, a damaged file treated as corrupt), and what a load kept saves and
// loads back to the same file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Data/Preferences.h"
#include "FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

fs::path g_folder;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "elves-fuzz-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    g_folder = pattern;
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::error_code ec;
    for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.tmp"})
        fs::remove(g_folder / name, ec);
    {
        std::ofstream out(g_folder / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Load what is there, and write it out as this build writes it.
    const std::string marker = "\x01 fuzz";
    {
        engine::Preferences first(g_folder);
        first.SetInt(marker, 1);
        first.DeleteKey(marker);
        if (!first.Save()) fuzz::Broken("cannot save", "");
    }
    const std::string saved = ReadAll(g_folder / "prefs.json");
    {
        engine::Preferences second(g_folder);
        second.SetInt(marker, 1);
        second.DeleteKey(marker);
        if (!second.Save()) fuzz::Broken("cannot save again", "");
    }
    const std::string again = ReadAll(g_folder / "prefs.json");
    if (saved != again) fuzz::Broken("store saved twice differs", saved + "\n" + again);
    return 0;
}
