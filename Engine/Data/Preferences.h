#pragma once
// The key-value preference store: integers by string key, kept in one JSON file in a data
// folder. Every save is atomic and durable and keeps the previous good file as a backup, so a
// crash at any moment leaves either the old or the new complete set of values on disk.
//
// Files in the data folder:
//   prefs.json      the current values: {"version": 1, "values": {"key": 1, ...}}
//   prefs.json.bak  the previous good prefs.json, read when prefs.json is damaged
//   prefs.json.tmp, prefs.json.bak.tmp  transient; a crash may leave them, the next save
//                   replaces them

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The per-user folder the game keeps its data in when the program is given no --data-dir
/// (SDL's preference path for "ElvesStudio"/"ElvesInTheSun"; SDL creates it). Returns an empty
/// path, after one log line, when the platform has none.
std::filesystem::path DefaultDataFolder();

/// One preference store bound to one data folder. Main thread only.
class Preferences {
public:
    /// Loads the store from `folder`, creating the folder if needed. A missing, unreadable or
    /// damaged prefs.json falls back to the backup, else to no values, with one log line.
    /// An empty folder gives a memory-only store whose Save always fails.
    explicit Preferences(std::filesystem::path folder);
    /// Saves first when values changed since the last successful save (an orderly shutdown
    /// keeps them; only a killed process loses unsaved values). Never throws: a failed save
    /// is one log line.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The stored value, or `defaultValue` when the key is absent.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Sets the value in memory; nothing reaches the disk before Save. Keys are exact (a
    /// leading blank counts) and may hold any UTF-8; a key that is not valid UTF-8 is refused
    /// with a log line.
    void SetInt(std::string_view key, int value);
    /// True when the key has a value.
    bool HasKey(std::string_view key) const;
    /// Removes the key's value (in memory, until Save).
    void DeleteKey(std::string_view key);
    /// Writes every value to disk atomically and durably. On failure writes one log line,
    /// returns false and leaves the saved files as they were.
    bool Save();

    /// The data folder (empty for a memory-only store).
    const std::filesystem::path& Folder() const { return folder_; }
    /// The main file, prefs.json in the data folder.
    std::filesystem::path FilePath() const;
    /// The backup of the previous good main file, prefs.json.bak in the data folder.
    std::filesystem::path BackupPath() const;

private:
    void Load();
    bool SaveOrExplain(std::string& error);
    void KeepBackup();

    std::filesystem::path folder_;
    std::map<std::string, int, std::less<>> values_;
    bool unsaved_ = false;
};

/// The game's preference service: a static facade over the one store the program opens at
/// start. Main thread only. Before Open (or after Close) values live in memory only and Save
/// fails with a log line.
class PlayerPrefs {
public:
    /// Makes `folder` the data folder: saves the unsaved values of the previous store to its
    /// own folder, then loads the store of `folder`. Returns false when the folder cannot be
    /// created (the store then works in memory and Save fails).
    static bool Open(const std::filesystem::path& folder);
    /// Saves unsaved values and returns to a memory-only store.
    static void Close();

    /// See Preferences::GetInt.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// See Preferences::SetInt. Nothing reaches the disk before Save.
    static void SetInt(std::string_view key, int value);
    /// See Preferences::HasKey.
    static bool HasKey(std::string_view key);
    /// See Preferences::DeleteKey.
    static void DeleteKey(std::string_view key);
    /// See Preferences::Save.
    static bool Save();

    /// The store behind the facade, valid until the next Open or Close.
    static Preferences& Store();
};

}  // namespace engine
