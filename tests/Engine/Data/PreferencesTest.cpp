/*
 * Checks an integer key/value store kept in a JSON file: values must come back after a reopen, and
 * damaged files, failed saves and a writer killed in mid-save must not cost what was saved before.
 * Typically a test changes a Preferences in a folder under a temporary root, saves it, and opens a
 * second store on the same folder to see what reached the disk. The log is part of the result, so
 * it is cleared right before the step whose lines are counted. The PlayerPrefs tests share one
 * process-wide store, which the fixture closes after each test.
 */
#include "Engine/Data/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Does not create folders: the parent must exist already, or nothing is written.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

int CountLines(LogLevel level) {
    int n = 0;
    for (const LogLine& line : Log::Lines()) n += line.level == level ? 1 : 0;
    return n;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "elves-prefs-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in the buffer it is given, so it needs the
        // mutable string, and root_ can only be taken from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Log::Clear();
    }
    void TearDown() override {
        // The store outlives a single test, and a later one may rely on no folder being open, as
        // PlayerPrefsWithoutOpenKeepsValuesInMemoryOnly does.
        PlayerPrefs::Close();
        std::error_code ec;
        // Entries cannot be removed from a folder without write permission, so the owner's rights
        // come back first. The error code keeps cleanup from throwing.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    // A fresh data folder that does not exist yet.
    fs::path Folder(const std::string& name) const { return root_ / name; }

    // Saves two generations, so the main file holds the second and the backup the first.
    void SaveTwoGenerations(const fs::path& folder) {
        // The generations differ in both values, so a test can tell which file was loaded: 1 and
        // 10 come from the backup, 2 and 20 from the main file. An ASSERT here leaves only this
        // helper, not the calling test.
        Preferences prefs(folder);
        prefs.SetInt("gen", 1);
        prefs.SetInt(" Ambient", 10);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("gen", 2);
        prefs.SetInt(" Ambient", 20);
        ASSERT_TRUE(prefs.Save());
    }

    fs::path root_;
};

// The keys cover what a text format could alter: a leading space, non-ASCII letters, an empty key,
// quotes, control characters and a NUL inside. That last one needs its length of 10 spelled out,
// as a plain literal would end at the NUL.
TEST_F(PreferencesTest, SavedValuesComeBackExactlyUnderExactKeys) {
    const std::vector<std::pair<std::string, int>> entries = {
        {" Ambient", 0},
        {"Ambient", 1},
        {"音量 ✓", 42},
        {"", 7},
        {"quote\" backslash\\ newline\n tab\t", -5},
        {std::string("nul\0inside", 10), 3},
        {"MusicVolume", INT_MAX},
        {"SoundVolume", INT_MIN},
    };
    const fs::path folder = Folder("data");
    {
        Preferences prefs(folder);
        for (const auto& [key, value] : entries) prefs.SetInt(key, value);
        prefs.SetInt("Doomed", 9);
        prefs.DeleteKey("Doomed");
        prefs.SetInt("Music", 5);
        prefs.SetInt("Music", 6);  // the last set wins
        ASSERT_TRUE(prefs.Save());
    }
    // Opening the new folder logged a line of its own; the reopen must log nothing.
    Log::Clear();
    Preferences reopened(folder);
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        // 12345 is none of the stored values, so a lost key cannot pass by returning the default.
        EXPECT_EQ(reopened.GetInt(key, 12345), value) << key;
    }
    EXPECT_EQ(reopened.GetInt("Music"), 6);
    EXPECT_FALSE(reopened.HasKey("Doomed"));
    EXPECT_FALSE(reopened.HasKey("ambient"));
    EXPECT_FALSE(reopened.HasKey("Ambient "));
    EXPECT_EQ(reopened.GetInt("Missing", -8), -8);

    // The file is the documented format, readable by tools.
    const auto doc = nlohmann::json::parse(ReadAll(reopened.FilePath()));
    EXPECT_EQ(doc.at("version"), 1);
    EXPECT_EQ(doc.at("values").at(" Ambient"), 0);
    EXPECT_EQ(doc.at("values").size(), entries.size() + 1);
}

TEST_F(PreferencesTest, DeletedKeyStaysDeletedAfterSave) {
    const fs::path folder = Folder("data");
    {
        Preferences prefs(folder);
        prefs.SetInt("UnLockedChapter", 2);
        prefs.SetInt("UnLockedLevel", 3);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("UnLockedLevel");
        prefs.DeleteKey("NeverSet");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("UnLockedChapter"), 2);
    EXPECT_FALSE(reopened.HasKey("UnLockedLevel"));
    EXPECT_EQ(reopened.GetInt("UnLockedLevel", 1), 1);
}

TEST_F(PreferencesTest, UnsavedValuesStayOffDiskUntilSaveOrOrderlyClose) {
    const fs::path folder = Folder("data");
    {
        Preferences writer(folder);
        writer.SetInt("Music", 0);
        // The reader is declared after the writer and so is destroyed before it; the writer's save
        // on closing comes last.
        Preferences reader(folder);
        EXPECT_FALSE(reader.HasKey("Music"));  // nothing written before Save
    }
    Preferences reopened(folder);  // closing the writer saved what it had not saved
    EXPECT_EQ(reopened.GetInt("Music", 1), 0);
}

TEST_F(PreferencesTest, DamagedMainFileFallsBackToBackup) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& main)> damage;
    };
    // The main file becomes unusable in a different way each time, for instance cut short, of the
    // wrong shape, or not a regular file. The backup stays whole, so one set of checks fits all
    // cases.
    const std::vector<Case> cases = {
        {"truncated",
         [](const fs::path& main) {
             const std::string text = ReadAll(main);
             WriteAll(main, text.substr(0, text.size() / 2));
         }},
        {"empty", [](const fs::path& main) { WriteAll(main, ""); }},
        {"binary", [](const fs::path& main) { WriteAll(main, std::string("\0\xff\xfe{", 4)); }},
        {"array", [](const fs::path& main) { WriteAll(main, "[1, 2]"); }},
        {"no version", [](const fs::path& main) { WriteAll(main, R"({"values": {"gen": 9}})"); }},
        {"values not object",
         [](const fs::path& main) { WriteAll(main, R"({"version": 1, "values": [9]})"); }},
        {"invalid UTF-8",
         [](const fs::path& main) {
             WriteAll(main, "{\"version\": 1, \"values\": {\"\xc3\": 1}}");
         }},
        {"missing", [](const fs::path& main) { fs::remove(main); }},
        // A number beyond a double aborted every start until the file was deleted by hand.
        {"number beyond double",
         [](const fs::path& main) {
             WriteAll(main, R"({"version": 1, "values": {"gen": 1e400}})");
         }},
        {"version beyond double",
         [](const fs::path& main) { WriteAll(main, R"({"version": -1e999, "values": {}})"); }},
        {"version wrapped to 1",
         [](const fs::path& main) {
             // This is 2^64 + 1: reduced to 64 bits it would read as 1, the valid version.
             WriteAll(main, R"({"version": 18446744073709551617, "values": {}})");
         }},
        {"nested 100000 deep",
         [](const fs::path& main) { WriteAll(main, std::string(100000, '[')); }},
        {"unreadable (a pipe)",
         [](const fs::path& main) {
             // mkfifo fails if the name exists, so the regular file has to go first. Opening a
             // pipe for reading can block until a writer appears, so the load must not simply open
             // it and wait.
             fs::remove(main);
             ASSERT_EQ(::mkfifo(main.c_str(), 0644), 0);
         }},
        {"unreadable (a folder)",
         [](const fs::path& main) {
             fs::remove(main);
             fs::create_directory(main);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Folder(std::string("data-") + c.name);
        SaveTwoGenerations(folder);
        const fs::path main = folder / "prefs.json";
        const fs::path backup = folder / "prefs.json.bak";
        c.damage(main);

        Log::Clear();
        Preferences prefs(folder);
        EXPECT_EQ(prefs.GetInt("gen"), 1);
        EXPECT_EQ(prefs.GetInt(" Ambient"), 10);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(Log::Contains(main.string()));
        EXPECT_TRUE(Log::Contains("loaded the backup " + backup.string()));

        // The damaged file must not replace the good backup on the next save.
        const std::string backupBefore = ReadAll(backup);
        prefs.SetInt("gen", 3);
        const bool saved = prefs.Save();
        EXPECT_EQ(ReadAll(backup), backupBefore);
        // A folder is the one obstacle here that the save cannot replace; the pipe and the broken
        // files give way to a new main file.
        if (fs::is_directory(main)) {
            EXPECT_FALSE(saved);  // cannot replace a folder; reported, nothing lost
            continue;
        }
        ASSERT_TRUE(saved);
        Log::Clear();
        Preferences after(folder);
        EXPECT_EQ(after.GetInt("gen"), 3);
        EXPECT_TRUE(Log::Lines().empty());
    }
}

TEST_F(PreferencesTest, BothFilesDamagedGiveDefaultsWithOneLine) {
    // A backup with a number beyond a double used to abort every start.
    const char* backups[] = {"not json", R"({"version": 1, "values": {"gen": 1e400}})"};
    for (const char* damagedBackup : backups) {
        SCOPED_TRACE(damagedBackup);
        // The code of the first character keeps the folders apart: 'n' gives data110 and '{' gives
        // data123, so each backup text needs its own first character.
        const fs::path folder = Folder(std::string("data") + std::to_string(damagedBackup[0]));
        SaveTwoGenerations(folder);
        WriteAll(folder / "prefs.json", "{\"version\": 1, \"values\": {\"gen\": ");
        WriteAll(folder / "prefs.json.bak", damagedBackup);

        Log::Clear();
        Preferences prefs(folder);
        EXPECT_FALSE(prefs.HasKey("gen"));
        EXPECT_EQ(prefs.GetInt(" Ambient", 80), 80);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(Log::Contains((folder / "prefs.json").string()));
        EXPECT_TRUE(Log::Contains((folder / "prefs.json.bak").string()));
        EXPECT_TRUE(Log::Contains("using defaults"));

        prefs.SetInt("gen", 4);
        ASSERT_TRUE(prefs.Save());
        Preferences after(folder);
        EXPECT_EQ(after.GetInt("gen"), 4);
    }
}

TEST_F(PreferencesTest, FirstRunStartsWithDefaultsAndSaysSo) {
    // The constructor creates the folder itself. SetUp cleared the log, so the one line is the
    // constructor's, and it is at Info level because a first run is not a fault.
    Preferences prefs(Folder("new"));
    EXPECT_TRUE(fs::is_directory(Folder("new")));
    EXPECT_FALSE(prefs.HasKey("UnLockedChapter"));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(Log::Contains("no saved preferences"));
}

TEST_F(PreferencesTest, BadEntryIsDroppedAndTheOthersKept) {
    // Values that are valid JSON but no int. Two miss the range by one: 2147483648 is INT_MAX + 1
    // and -2147483649 is INT_MIN - 1. 18446744073709551615 is the largest unsigned 64-bit number,
    // which would turn into -1 if cut to an int. 3.0 is refused although it is whole, because it
    // is written as a float.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"text", "\"7\""},
        {"fraction", "2.5"},
        {"whole float", "3.0"},
        {"above int", "2147483648"},
        {"below int", "-2147483649"},
        {"huge", "18446744073709551615"},
        {"exponent", "1e40"},
        {"bool", "true"},
        {"null", "null"},
        {"list", "[1]"},
        {"object", "{\"v\": 1}"},
    };
    const fs::path folder = Folder("data");
    fs::create_directories(folder);
    std::string text = R"({"version": 1, "values": {"Music": 1, "max": 2147483647, )"
                       R"("min": -2147483648, " Ambient": 0)";
    for (const auto& [key, value] : bad) text += ", \"" + key + "\": " + value;
    text += "}}";
    const fs::path main = folder / "prefs.json";
    WriteAll(main, text);

    Preferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("Music"), 1);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt(" Ambient", 1), 0);
    EXPECT_EQ(Log::Lines().size(), bad.size());
    for (const auto& [key, value] : bad) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(prefs.HasKey(key));
        EXPECT_EQ(prefs.GetInt(key, -1), -1);
        int lines = 0;
        for (const LogLine& line : Log::Lines()) {
            // The key is searched with its quotes, so that a word such as list or text elsewhere
            // in a line does not count.
            if (line.text.find("\"" + key + "\"") != std::string::npos) {
                ++lines;
                EXPECT_EQ(line.level, LogLevel::Warning);
                EXPECT_NE(line.text.find(main.string()), std::string::npos) << line.text;
            }
        }
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(PreferencesTest, NewerFormatVersionKeepsItsIntegers) {
    const fs::path folder = Folder("data");
    fs::create_directories(folder);
    // A higher version is not treated as damage: the integer is kept, the unknown "extra" is
    // passed over and the log mentions the version once.
    WriteAll(folder / "prefs.json", R"({"version": 2, "values": {"Music": 0}, "extra": [1]})");
    Preferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("Music", 1), 0);
    EXPECT_EQ(Log::Count("format version 2"), 1);
}

TEST_F(PreferencesTest, SaveToUnwritableFolderFailsCleanly) {
    struct Case {
        const char* name;
        // Prepares `folder` (already holding a saved store) so that saving fails.
        std::function<void(const fs::path& folder)> block;
        bool needsNonRoot = false;
    };
    const std::vector<Case> cases = {
        {"temp name taken by a folder",
         [](const fs::path& folder) { fs::create_directory(folder / "prefs.json.tmp"); }},
        {"read-only folder",
         [](const fs::path& folder) {
             // This replaces the folder's permissions rather than adding to them, so the write bit
             // is gone while the files inside can still be read.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         true},
        {"folder removed", [](const fs::path& folder) { fs::remove_all(folder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes through permissions
        const fs::path folder = Folder(std::string("data-") + c.name);
        SaveTwoGenerations(folder);
        const std::string mainBefore = ReadAll(folder / "prefs.json");
        const std::string backupBefore = ReadAll(folder / "prefs.json.bak");
        {
            // Opened before the obstacle is set up, so that loading succeeds and only the save
            // fails. The store also closes inside this block, with the obstacle still in place, so
            // a save on closing cannot alter the files compared below.
            Preferences prefs(folder);
            c.block(folder);
            prefs.SetInt("gen", 3);
            Log::Clear();
            EXPECT_FALSE(prefs.Save());
            ASSERT_EQ(Log::Lines().size(), 1u);
            EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
            EXPECT_TRUE(Log::Contains("could not save " + (folder / "prefs.json").string()));
        }
        std::error_code ec;
        // Write permission returns only after the store is gone; without it TearDown could not
        // delete the files in this folder, as it restores root_ alone.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        if (!fs::exists(folder)) continue;
        EXPECT_EQ(ReadAll(folder / "prefs.json"), mainBefore);
        EXPECT_EQ(ReadAll(folder / "prefs.json.bak"), backupBefore);
        EXPECT_FALSE(fs::exists(folder / "prefs.json.bak.tmp"));
    }
}

TEST_F(PreferencesTest, DataFolderThatCannotExistFailsCleanly) {
    // A regular file stands where a parent folder is needed, so creating the folder fails for
    // every user, root included.
    WriteAll(root_ / "file", "x");
    Preferences prefs(root_ / "file" / "data");
    EXPECT_EQ(CountLines(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("cannot create the data folder"));
    prefs.SetInt("Music", 1);
    EXPECT_EQ(prefs.GetInt("Music"), 1);  // still usable in memory
    Log::Clear();
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(PreferencesTest, InvalidUtf8KeyIsRefused) {
    Preferences prefs(Folder("data"));
    // A byte that never occurs in UTF-8, a sequence cut short, an overlong form of '/', and the
    // surrogate U+D800. JSON text must be UTF-8, so such keys are turned away when set.
    const std::vector<std::string> keys = {"\xff", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80"};
    for (const std::string& key : keys) prefs.SetInt(key, 1);
    for (const std::string& key : keys) EXPECT_FALSE(prefs.HasKey(key));
    EXPECT_EQ(Log::Count("not valid UTF-8"), static_cast<int>(keys.size()));
    EXPECT_TRUE(prefs.Save());
}

// ---- Crash safety ------------------------------------------------------------------------

const std::vector<std::string> kExtraKeys = {"k0", "k1", "k2", "k3", "k4"};

// Derives every value from gen, so that a mix of two saves is recognisable. Generation 3 gives "
// Ambient" 21, "音量" -3, k0 to k4 30 to 34 and "odd" 3; generation 4 gives 28, -4, 40 to 44 and no
// "odd", which tests removal too. IsOneGeneration repeats these formulas and must change with
// them.
void WriteGeneration(Preferences& prefs, int gen) {
    prefs.SetInt("gen", gen);
    prefs.SetInt(" Ambient", gen * 7);
    prefs.SetInt("音量", -gen);
    for (size_t i = 0; i < kExtraKeys.size(); ++i) prefs.SetInt(kExtraKeys[i], gen * 10 + int(i));
    if (gen % 2 == 1) {
        prefs.SetInt("odd", gen);
    } else {
        prefs.DeleteKey("odd");
    }
}

// Every key must belong to the same generation (0 = nothing saved yet).
::testing::AssertionResult IsOneGeneration(const Preferences& prefs, int gen) {
    // An empty value means the key must be absent. The first comparison settles presence, so
    // *value is read only when both sides have one.
    auto expect = [&](const std::string& key, std::optional<int> value) {
        const bool has = prefs.HasKey(key);
        if (has != value.has_value() || (has && prefs.GetInt(key) != *value)) {
            return ::testing::AssertionFailure()
                   << "key \"" << key
                   << "\" = " << (has ? std::to_string(prefs.GetInt(key)) : "absent")
                   << " in generation " << gen;
        }
        return ::testing::AssertionSuccess();
    };
    // Generation 0 expects absent keys, not zeros.
    auto at = [&](int value) { return gen == 0 ? std::nullopt : std::optional<int>(value); };
    if (auto r = expect(" Ambient", at(gen * 7)); !r) return r;
    if (auto r = expect("音量", at(-gen)); !r) return r;
    for (size_t i = 0; i < kExtraKeys.size(); ++i) {
        if (auto r = expect(kExtraKeys[i], at(gen * 10 + int(i))); !r) return r;
    }
    return expect("odd", gen % 2 == 1 ? std::optional<int>(gen) : std::nullopt);
}

// Runs in the forked child. It continues from the generation on disk, so numbers keep rising from
// round to round and the parent can spot a lost save. The loop is bounded in case the kill never
// comes, and _exit skips the exit handlers inherited from the parent.
[[noreturn]] void SaveUntilKilled(const fs::path& folder) {
    Preferences prefs(folder);
    int gen = prefs.GetInt("gen", 0);
    for (int i = 0; i < 100000; ++i) {
        WriteGeneration(prefs, ++gen);
        prefs.Save();
    }
    ::_exit(0);
}

TEST_F(PreferencesTest, WriterKilledAnywhereLeavesOneCompleteGeneration) {
    const fs::path folder = Folder("data");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 15000);

    const auto start = std::chrono::steady_clock::now();
    int lastGen = 0;
    for (int round = 0; round < 80; ++round) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(2)) break;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from this call; otherwise it would go on running the test as a
        // second parent.
        if (child == 0) SaveUntilKilled(folder);
        // 0 to 15 ms, so the kill may land before the first save, within one or between two.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it has stopped writing before the folder is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        Log::Clear();
        Preferences prefs(folder);
        const int gen = prefs.GetInt("gen", 0);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(IsOneGeneration(prefs, gen));
        // Equal is allowed: the child may die before it completes a new save.
        ASSERT_GE(gen, lastGen) << "a completed save was lost";
        // The main file is always whole, so no fallback is ever needed.
        EXPECT_EQ(CountLines(LogLevel::Warning) + CountLines(LogLevel::Error), 0)
            << Log::Lines().front().text;
        lastGen = gen;
    }
    EXPECT_GT(lastGen, 0) << "the writer never completed a save";
}

// ---- PlayerPrefs ---------------------------------------------------------------------------

TEST_F(PreferencesTest, PlayerPrefsWithoutOpenKeepsValuesInMemoryOnly) {
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 1);
    PlayerPrefs::SetInt("Music", 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("Music"));
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    Log::Clear();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(Log::Contains("no data folder"));
}

// Open switches the one shared store: what is pending is saved to the old folder, then only the
// new folder's values are visible. The test goes a, b, a, b, a and leaves both a set and a delete
// unsaved before a switch.
TEST_F(PreferencesTest, PlayerPrefsFollowsTheOpenedFolder) {
    const fs::path a = Folder("a");
    const fs::path b = Folder("b");
    ASSERT_TRUE(PlayerPrefs::Open(a));
    PlayerPrefs::SetInt(" Ambient", 0);
    ASSERT_TRUE(PlayerPrefs::Save());

    ASSERT_TRUE(PlayerPrefs::Open(b));
    EXPECT_FALSE(PlayerPrefs::HasKey(" Ambient"));
    PlayerPrefs::SetInt("UnLockedLevel", 4);  // saved to b when a is opened again

    ASSERT_TRUE(PlayerPrefs::Open(a));
    EXPECT_EQ(PlayerPrefs::GetInt(" Ambient", 1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("UnLockedLevel"));
    PlayerPrefs::DeleteKey(" Ambient");
    EXPECT_FALSE(PlayerPrefs::HasKey(" Ambient"));

    ASSERT_TRUE(PlayerPrefs::Open(b));
    EXPECT_EQ(PlayerPrefs::GetInt("UnLockedLevel"), 4);
    EXPECT_EQ(PlayerPrefs::Store().Folder(), b);

    ASSERT_TRUE(PlayerPrefs::Open(a));
    EXPECT_FALSE(PlayerPrefs::HasKey(" Ambient"));  // the delete was saved on switching
}

TEST_F(PreferencesTest, PlayerPrefsOpenReportsAFolderThatCannotExist) {
    WriteAll(root_ / "file", "x");
    EXPECT_FALSE(PlayerPrefs::Open(root_ / "file" / "data"));
    EXPECT_FALSE(PlayerPrefs::Open(fs::path()));
    PlayerPrefs::SetInt("Music", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
}

#ifdef __linux__
TEST_F(PreferencesTest, DefaultDataFolderIsThePerUserFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    const fs::path folder = DefaultDataFolder();
    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folder, root_ / "ElvesStudio" / "ElvesInTheSun");
    EXPECT_TRUE(fs::is_directory(folder));
}
#endif

}  // namespace
}  // namespace engine
