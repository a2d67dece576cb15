#include "Scripts/Manager/DataManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"

namespace Manager {
namespace {

using ordered = nlohmann::ordered_json;

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

int KeyNumber(const std::string& key, const std::string& where) {
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(key, &used);
    } catch (...) {
        used = 0;
    }
    if (used != key.size() || key.empty() || (key.size() > 1 && key[0] == '0'))
        Bad(where, "\"" + key + "\" is not a number");
    return n;
}

template <class T>
void Member(const ordered& row, const char* name, T& out, const std::string& where) {
    auto it = row.find(name);
    if (it == row.end() || it->is_null()) return;  // missing: keep the new-row value
    const std::string at = where + " " + name;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) Bad(at, "expected text");
        out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) Bad(at, "expected true or false");
        out = it->template get<bool>();
    } else {
        if (!it->is_number_integer()) Bad(at, "expected a whole number");
        out = it->template get<int>();
    }
}

Data::LevelWeather ReadWeather(const ordered& v, const std::string& at) {
    static const char* names[] = {"Sunny", "Rainy", "Evening", "Cloudy"};
    if (v.is_number_integer()) {
        int n = v.get<int>();
        if (n < 0 || n > 3) Bad(at, "weather " + std::to_string(n) + " is not 0-3");
        return static_cast<Data::LevelWeather>(n);
    }
    if (v.is_string())
        for (int i = 0; i < 4; ++i)
            if (v.get<std::string>() == names[i]) return static_cast<Data::LevelWeather>(i);
    Bad(at, "unknown weather " + v.dump());
}

}  // namespace

DataManager::DataManager() : DataPath("Data/Data/") {
    engine::Log::Info("DataManager > DataManager()");
}

LevelTable DataManager::Parse(const std::string& text) {
    ordered doc;
    try {
        doc = ordered::parse(text);
    } catch (const ordered::parse_error& e) {
        Bad("table", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) Bad("table", "the top level must be an object of chapters");
    if (doc.empty()) Bad("table", "no chapters");
    LevelTable table;
    int expectChapter = 0;
    for (auto& [ckey, chapter] : doc.items()) {
        const std::string cwhere = "chapter \"" + ckey + "\"";
        int c = KeyNumber(ckey, cwhere);
        // Progression counts chapters in file order, so they must run 0, 1, 2, ...
        if (c != expectChapter)
            Bad(cwhere, "chapters must be numbered 0, 1, 2, ... in order (expected " +
                            std::to_string(expectChapter) + ")");
        ++expectChapter;
        if (!chapter.is_object() || chapter.empty()) Bad(cwhere, "expected an object of levels");
        int expectLevel = 1;
        for (auto& [lkey, row] : chapter.items()) {
            const std::string where = cwhere + " level \"" + lkey + "\"";
            int l = KeyNumber(lkey, where);
            if (l != expectLevel)
                Bad(where, "levels must be numbered 1, 2, 3, ... in order (expected " +
                               std::to_string(expectLevel) + ")");
            ++expectLevel;
            if (!row.is_object()) Bad(where, "expected a row object");
            Data::LevelDefine d;
            Member(row, "Name", d.Name, where);
            Member(row, "ID", d.ID, where);
            Member(row, "ChapterID", d.ChapterID, where);
            Member(row, "LevelID", d.LevelID, where);
            if (auto w = row.find("Weather"); w != row.end() && !w->is_null())
                d.Weather = ReadWeather(*w, where + " Weather");
            Member(row, "Desc", d.Desc, where);
            Member(row, "Emo", d.Emo, where);
            Member(row, "Pic", d.Pic, where);
            Member(row, "Tips", d.Tips, where);
            Member(row, "StartGuide", d.StartGuide, where);
            Member(row, "SelectDesc", d.SelectDesc, where);
            Member(row, "Difficulty", d.Difficulty, where);
            Member(row, "LevelBackColor", d.LevelBackColor, where);
            table[c][l] = std::move(d);
        }
    }
    return table;
}

bool DataManager::Load() {
    const std::string path = DataPath + "LevelDefine";
    auto asset = engine::Resources::LoadText(path);
    try {
        if (!asset) throw std::runtime_error("missing");
        Levels = Parse(asset->text);
        loadError_.clear();
        for (auto& [c, chapter] : Levels)
            for (auto& [l, row] : chapter)
                if (row.ChapterID != c || row.LevelID != l)
                    engine::Log::Warning("Level table " + path + ": chapter " + std::to_string(c) +
                                         " level " + std::to_string(l) + " says ChapterID " +
                                         std::to_string(row.ChapterID) + ", LevelID " +
                                         std::to_string(row.LevelID));
        return true;
    } catch (const std::exception& e) {
        loadError_ = "Level table " + path + ": " + e.what();
        engine::Log::Error(loadError_);
        return false;
    }
}

}  // namespace Manager
