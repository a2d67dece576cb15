/*
 * Loads the level table from a JSON text asset and checks it strictly before anyone can see it.
 * Load fetches the text and hands it to Parse, which walks chapters and then levels, checks the
 * numbering and fills one LevelDefine per row through the typed helpers. A fault at any depth is
 * thrown with the place where it was found, and Load turns it into loadError_, a log line and a
 * false result.
 */
#include "Scripts/Manager/DataManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonRead.h"
#include "Engine/Data/Resources.h"

namespace Manager {
namespace {

using ordered = nlohmann::ordered_json;

// Being noreturn, it can end a function that has a result, as in ReadWeather, without a return
// after it.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

int KeyNumber(const std::string& key, const std::string& where) {
    auto n = engine::ParseInt<int>(key, 0);
    // Each number has one accepted spelling: "0" and "12" pass, while "+1" and "01" are refused.
    // Otherwise two different keys could stand for the same chapter or level.
    if (!n || key[0] == '+' || (key.size() > 1 && key[0] == '0'))
        Bad(where, "\"" + key + "\" is not a number");
    return *n;
}

// A 32-bit integer; a whole float ("1.0") counts, anything out of range is refused.
int WholeNumber(const ordered& v, const std::string& at) {
    // The type is tested first, so text in a number field gets a different message from a fraction
    // or a number that is too large.
    if (!v.is_number()) Bad(at, "expected a whole number, not " + v.dump());
    auto n = engine::JsonInt<int>(v);
    if (!n) Bad(at, v.dump() + " is not a 32-bit whole number");
    return *n;
}

// The member's own type picks the branch at compile time: text, flag or, for the rest, a whole
// number. It has to be "if constexpr", because each branch assigns a value that would not suit the
// other types.
template <class T>
void Member(const ordered& row, const char* name, T& out, const std::string& where) {
    auto it = row.find(name);
    if (it == row.end() || it->is_null()) return;  // missing: keep the new-row value
    const std::string at = where + " " + name;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) Bad(at, "expected text");
        out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        // A typed-record reader takes 0 and 1 for a flag as well.
        if (it->is_boolean()) {
            out = it->template get<bool>();
        } else if (auto n = engine::JsonInt<int>(*it); n && (*n == 0 || *n == 1)) {
            // A 1 gives true and a 0 false; a 2 fails the test above and ends in the error.
            out = *n == 1;
        } else {
            Bad(at, "expected true or false, not " + it->dump());
        }
    } else {
        out = WholeNumber(*it, at);
    }
}

Data::LevelWeather ReadWeather(const ordered& v, const std::string& at) {
    // The position in this list becomes the enum value, "Evening" giving 2, so the order must
    // match Data::LevelWeather. The comparison is exact: "rainy" is refused.
    static const char* names[] = {"Sunny", "Rainy", "Evening", "Cloudy"};
    // A number outside the four named ones loads as it is: the level start window then
    // leaves its weather label unchanged.
    if (v.is_number()) return static_cast<Data::LevelWeather>(WholeNumber(v, at));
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
    // The ordered type keeps the keys in file order, which the numbering checks below rely on. The
    // plain json type sorts keys as text, so "10" would come before "2" and a good table would be
    // refused.
    ordered doc;
    try {
        doc = engine::ParseOrderedJson(text, "table");
    } catch (const engine::DataError& e) {
        // Callers get one exception type for syntax faults and content faults alike.
        throw std::runtime_error(e.what());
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
        // Levels start again at 1 in each chapter, so a chapter's size is also its last level
        // number.
        int expectLevel = 1;
        for (auto& [lkey, row] : chapter.items()) {
            const std::string where = cwhere + " level \"" + lkey + "\"";
            int l = KeyNumber(lkey, where);
            if (l != expectLevel)
                Bad(where, "levels must be numbered 1, 2, 3, ... in order (expected " +
                               std::to_string(expectLevel) + ")");
            ++expectLevel;
            if (!row.is_object()) Bad(where, "expected a row object");
            // A new row each time, so a field left out gets its default and not the previous row's
            // value.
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
        // Thrown so that a missing asset takes the same reporting path as a bad one.
        if (!asset) throw std::runtime_error("missing");
        // Parse builds a separate table, and the assignment happens after it has succeeded; a
        // throw therefore cannot leave Levels half filled.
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
