#include "Engine/Data/Preferences.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Data/JsonRead.h"
#include "Engine/Data/PersistentStorage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Values = std::map<std::string, int, std::less<>>;

constexpr int kFormatVersion = 1;
// Preference files are tiny; anything bigger is not ours and is not read into memory.
constexpr off_t kMaxFileBytes = 1 << 20;

const char* const kMainName = "prefs.json";
const char* const kBackupName = "prefs.json.bak";
const char* const kTempName = "prefs.json.tmp";
const char* const kBackupTempName = "prefs.json.bak.tmp";

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Keys are quoted the way the file writes them, so blanks and control characters show.
std::string Quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;  // truncated sequence
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// ---- Reading -------------------------------------------------------------------------------

enum class FileState { Ok, Missing, Unreadable, Corrupt };

struct FileRead {
    FileState state = FileState::Missing;
    std::string problem;  // "is missing", "is corrupt (...)": completes a sentence about the file
    std::string text;
    Values values;
    std::vector<std::string> notes;  // one log line each: dropped entries, newer format
};

FileRead Fail(FileState state, std::string problem) {
    FileRead read;
    read.state = state;
    read.problem = std::move(problem);
    return read;
}

FileRead ReadText(const fs::path& path) {
    // O_NONBLOCK: a pipe or device put in place of the file must not hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return Fail(FileState::Missing, "is missing");
        return Fail(FileState::Unreadable, "is unreadable (" + ErrnoText(error) + ")");
    }
    FileRead read;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        read = Fail(FileState::Unreadable, "is unreadable (not a regular file)");
    } else if (info.st_size > kMaxFileBytes) {
        read = Fail(FileState::Corrupt, "is corrupt (larger than 1 MiB)");
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                read = Fail(FileState::Unreadable, "is unreadable (" + ErrnoText(errno) + ")");
                break;
            }
            if (n == 0) {
                read.state = FileState::Ok;
                break;
            }
            read.text.append(buffer, static_cast<size_t>(n));
            if (read.text.size() > static_cast<size_t>(kMaxFileBytes)) {
                read = Fail(FileState::Corrupt, "is corrupt (larger than 1 MiB)");
                break;
            }
        }
    }
    ::close(fd);
    return read;
}

// Checks one entry's value; an empty answer means it is a usable int.
std::string EntryProblem(const json& value, int& out) {
    if (!value.is_number_integer()) return "is not an integer";
    const std::optional<int> n = JsonInt<int>(value);
    if (!n) return "is out of int range";
    out = *n;
    return {};
}

// Reads a store file. Bad entries are dropped one by one (each gets a note); only a file that
// is not a store at all counts as corrupt.
FileRead ReadStoreFile(const fs::path& path) {
    FileRead read = ReadText(path);
    if (read.state != FileState::Ok) return read;

    json doc;
    try {
        doc = ParseJson(read.text, "");
    } catch (const DataError& e) {
        // Any parse failure, a number beyond range ("1e400") included, makes the file corrupt.
        return Fail(FileState::Corrupt, std::string("is corrupt (") + e.what() + ")");
    }
    if (!doc.is_object()) return Fail(FileState::Corrupt, "is corrupt (not a JSON object)");
    const auto version = doc.find("version");
    const std::optional<int> versionNumber =
        version == doc.end() ? std::nullopt : JsonInt<int>(*version);
    if (!versionNumber || *versionNumber < 1)
        return Fail(FileState::Corrupt, "is corrupt (no format version)");
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object())
        return Fail(FileState::Corrupt, "is corrupt (no \"values\" object)");

    if (*versionNumber > kFormatVersion) {
        read.notes.push_back("Preferences: " + path.string() + " was written by format version " +
                             std::to_string(*versionNumber) + "; reading its integer values");
    }
    for (const auto& [key, value] : values->items()) {
        int n = 0;
        const std::string problem = EntryProblem(value, n);
        if (problem.empty()) {
            read.values.emplace(key, n);
        } else {
            read.notes.push_back("Preferences: " + path.string() + ": key " + Quoted(key) + " " +
                                 problem + "; using its default");
        }
    }
    return read;
}

// ---- Writing -------------------------------------------------------------------------------

std::string Serialize(const Values& values) {
    json doc = json::object();
    doc["version"] = kFormatVersion;
    json& entries = doc["values"] = json::object();
    for (const auto& [key, value] : values) entries[key] = value;
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Writes `text` to a new file at `path` and makes it durable before returning.
bool WriteDurably(const fs::path& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path.string() + " (" + ErrnoText(errno) + ")";
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot write " + path.string() + " (" + ErrnoText(errno) + ")";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot flush " + path.string() + " (" + ErrnoText(errno) + ")";
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot close " + path.string() + " (" + ErrnoText(errno) + ")";
        return false;
    }
    return true;
}

// Makes the renames inside `folder` durable.
bool SyncFolder(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the folder " + folder.string() + " (" + ErrnoText(errno) + ")";
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: folders cannot be synced here
    if (!ok) error = "cannot flush the folder " + folder.string() + " (" + ErrnoText(errno) + ")";
    ::close(fd);
    return ok;
}

void RemoveFile(const fs::path& path) {
    ::unlink(path.c_str());
}

}  // namespace

// ---- Default folder ------------------------------------------------------------------------

fs::path DefaultDataFolder() {
    char* raw = SDL_GetPrefPath("ElvesStudio", "ElvesInTheSun");
    if (raw == nullptr) {
        Log::Error(std::string("Preferences: no per-user data folder (") + SDL_GetError() + ")");
        return {};
    }
    std::string text = raw;
    SDL_free(raw);
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return fs::path(text);
}

// ---- Preferences ---------------------------------------------------------------------------

Preferences::Preferences(fs::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) {
        Log::Error("Preferences: cannot create the data folder " + folder_.string() + " (" +
                   (ec ? ec.message() : std::string("not a folder")) + ")");
        return;
    }
    Load();
}

Preferences::~Preferences() {
    if (!unsaved_ || folder_.empty()) return;
    // A destructor must not throw: a save that fails in an unforeseen way (out of memory,
    // a filesystem error thrown by the library) is one log line, and the values stay
    // whatever the disk held before.
    try {
        Save();
    } catch (const std::exception& e) {
        try {
            Log::Error("Preferences: could not save " + FilePath().string() + ": " + e.what());
        } catch (...) {
        }
    } catch (...) {
    }
}

fs::path Preferences::FilePath() const {
    return folder_ / kMainName;
}
fs::path Preferences::BackupPath() const {
    return folder_ / kBackupName;
}

void Preferences::Load() {
    FileRead main = ReadStoreFile(FilePath());
    FileRead* used = &main;
    FileRead backup;
    if (main.state != FileState::Ok) {
        backup = ReadStoreFile(BackupPath());
        if (main.state == FileState::Missing && backup.state == FileState::Missing) {
            Log::Info("Preferences: no saved preferences in " + folder_.string() +
                      "; starting with defaults");
            return;
        }
        if (backup.state == FileState::Ok) {
            Log::Warning("Preferences: " + FilePath().string() + " " + main.problem +
                         "; loaded the backup " + BackupPath().string());
            used = &backup;
        } else {
            Log::Warning("Preferences: " + FilePath().string() + " " + main.problem +
                         " and the backup " + BackupPath().string() + " " + backup.problem +
                         "; using defaults");
            return;
        }
    }
    for (const std::string& note : used->notes) Log::Warning(note);
    values_ = std::move(used->values);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("Preferences: a key that is not valid UTF-8 was not stored");
        return;
    }
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second != value) {
        it->second = value;
    } else {
        return;
    }
    unsaved_ = true;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    unsaved_ = true;
}

bool Preferences::Save() {
    if (folder_.empty()) {
        Log::Error("Preferences: could not save: no data folder is open");
        return false;
    }
    std::string error;
    if (!SaveOrExplain(error)) {
        Log::Error("Preferences: could not save " + FilePath().string() + ": " + error);
        return false;
    }
    unsaved_ = false;
    FlushPersistentStorage();
    return true;
}

// The order matters: the new file is complete and on disk before it replaces the old one, and
// the old one becomes the backup before that, so every moment has a complete file in place.
bool Preferences::SaveOrExplain(std::string& error) {
    const fs::path temp = folder_ / kTempName;
    if (!WriteDurably(temp, Serialize(values_), error)) {
        RemoveFile(temp);
        return false;
    }
    KeepBackup();
    if (::rename(temp.c_str(), FilePath().c_str()) != 0) {
        error = "cannot replace it (" + ErrnoText(errno) + ")";
        RemoveFile(temp);
        return false;
    }
    return SyncFolder(folder_, error);
}

// Turns the current main file into the backup, atomically. A damaged main file never
// replaces the backup: after a fallback load the backup is the last good copy.
void Preferences::KeepBackup() {
    const FileRead main = ReadStoreFile(FilePath());
    if (main.state != FileState::Ok) return;
    const fs::path temp = folder_ / kBackupTempName;
    RemoveFile(temp);
    // A hard link shares the main file's data, which is already on disk; folders without hard
    // links get a durable copy instead.
    std::string error;
    if (::link(FilePath().c_str(), temp.c_str()) != 0 && !WriteDurably(temp, main.text, error)) {
        RemoveFile(temp);
        Log::Warning("Preferences: could not refresh the backup " + BackupPath().string() + ": " +
                     error);
        return;
    }
    if (::rename(temp.c_str(), BackupPath().c_str()) != 0) {
        Log::Warning("Preferences: could not refresh the backup " + BackupPath().string() + " (" +
                     ErrnoText(errno) + ")");
        RemoveFile(temp);
    }
}

// ---- PlayerPrefs ---------------------------------------------------------------------------

namespace {

std::unique_ptr<Preferences>& Slot() {
    // The store may log while saving at exit, so the log is set up first and torn down after.
    [[maybe_unused]] static const bool logReady = (Log::Lines(), true);
    static std::unique_ptr<Preferences> slot;
    return slot;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& folder) {
    std::unique_ptr<Preferences>& slot = Slot();
    slot.reset();  // saves what the previous store has not saved yet
    slot = std::make_unique<Preferences>(folder);
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

void PlayerPrefs::Close() {
    Slot().reset();
}

namespace {
// The data folder is opened for one runtime; closing saves what it left unsaved.
ENGINE_PROCESS_STATE(PlayerPrefs::Close);
}  // namespace

Preferences& PlayerPrefs::Store() {
    std::unique_ptr<Preferences>& slot = Slot();
    if (!slot) slot = std::make_unique<Preferences>(fs::path());
    return *slot;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
bool PlayerPrefs::Save() {
    return Store().Save();
}

}  // namespace engine
