#pragma once
// The level table, read from "Data/Data/LevelDefine" each time the boot scene starts.

#include <map>
#include <string>

#include "Scripts/Data/LevelDefine.h"
#include "Scripts/Utils/Singleton.h"

namespace Manager {

using LevelTable = std::map<int, std::map<int, Data::LevelDefine>>;

class DataManager : public Singleton<DataManager> {
public:
    DataManager();

    /// Chapter number -> level number -> row. Empty until Load.
    LevelTable Levels;

    void Init() {}
    /// Reads the table, replacing Levels. On a missing or invalid table, Levels is left
    /// as it was, one error line names the file and the fault, and false is returned.
    bool Load();
    /// The reason the last Load failed, empty after a good load.
    const std::string& LoadError() const { return loadError_; }

    /// Parses table text; throws std::runtime_error naming the fault.
    static LevelTable Parse(const std::string& text);

private:
    std::string DataPath;
    std::string loadError_;
};

}  // namespace Manager
