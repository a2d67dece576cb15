// The level table: shape, defaults for missing members, and clear faults for bad tables.
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Scripts/Manager/DataManager.h"

using Manager::DataManager;

TEST(DataManager, ShippedTableHasThreeChaptersOfFourThreeThree) {
    engine::Log::SetEcho(false);
    DataManager::ResetForTests();
    DataManager& data = DataManager::Instance();
    EXPECT_TRUE(engine::Log::Contains("DataManager > DataManager()"));
    ASSERT_TRUE(data.Load());
    ASSERT_EQ(data.Levels.size(), 3u);
    EXPECT_EQ(data.Levels[0].size(), 4u);
    EXPECT_EQ(data.Levels[1].size(), 3u);
    EXPECT_EQ(data.Levels[2].size(), 3u);
    EXPECT_TRUE(data.Levels[0][1].StartGuide);
    auto first = data.Levels;
    ASSERT_TRUE(data.Load());  // loading again gives the same table
    EXPECT_EQ(data.Levels.size(), first.size());
    EXPECT_EQ(data.Levels[2][3].Name, first[2][3].Name);
}

TEST(DataManager, MissingMembersKeepNewRowValuesAndCountsFollowEntries) {
    auto t = DataManager::Parse(R"({"0": {"1": {"Name": "a", "Extra": 5},
                                          "2": {"LevelID": 9, "Weather": "Evening"},
                                          "3": {}}})");
    ASSERT_EQ(t[0].size(), 3u);  // three entries, whatever LevelID says
    EXPECT_EQ(t[0][1].Name, "a");
    EXPECT_EQ(t[0][1].Desc, "");
    EXPECT_EQ(t[0][1].Weather, Data::LevelWeather::Sunny);
    EXPECT_FALSE(t[0][1].StartGuide);
    EXPECT_EQ(t[0][2].Weather, Data::LevelWeather::Evening);
    EXPECT_EQ(t[0][2].LevelID, 9);
}

TEST(DataManager, BadTablesNameTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "top level must be an object"},
        {"{}", "no chapters"},
        {R"({"1": {"1": {}}})", "chapters must be numbered 0, 1, 2"},
        {R"({"0": {"1": {}}, "2": {"1": {}}})", "expected 1"},
        {R"({"0": {"2": {}}})", "levels must be numbered 1, 2, 3"},
        {R"({"x": {"1": {}}})", "\"x\" is not a number"},
        {R"({"0": {}})", "expected an object of levels"},
        {R"({"0": {"1": {"Difficulty": "3"}}})", "Difficulty: expected a whole number"},
        // A weather number outside the four loads (the start window keeps its label); one
        // beyond 32 bits is refused, never wrapped.
        {R"({"0": {"1": {"Weather": 4294967297}}})", "4294967297 is not a 32-bit whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            DataManager::Parse(c.text);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
    }
}

// The reader used to stop the boot on rows the table's own rules allow.
TEST(DataManager, RowsTheTableAllowsLoad) {
    auto t = DataManager::Parse(R"({"0": {
        "1": {"Weather": 4, "Difficulty": 1.0, "StartGuide": 1},
        "2": {"Weather": -1, "StartGuide": 0, "ID": 2147483647, "LevelID": -2147483648}}})");
    // A weather number outside the four names is kept; the start window shows no word.
    EXPECT_EQ(static_cast<int>(t[0][1].Weather), 4);
    EXPECT_EQ(static_cast<int>(t[0][2].Weather), -1);
    EXPECT_EQ(t[0][1].Difficulty, 1);
    EXPECT_TRUE(t[0][1].StartGuide);
    EXPECT_FALSE(t[0][2].StartGuide);
    EXPECT_EQ(t[0][2].ID, 2147483647);
    EXPECT_EQ(t[0][2].LevelID, -2147483648);
}

// 32-bit fields used to take wrapped values (4294967297 read as 1, -2147483649 as
// 2147483647); now such a row is one error naming the field.
TEST(DataManager, NumbersBeyondTheirFieldAreErrorsNeverWrapped) {
    struct Case {
        const char* row;
        const char* fault;
    } cases[] = {
        {R"({"Weather": 4294967297})", "Weather: 4294967297 is not a 32-bit whole number"},
        {R"({"ID": 4294967298})", "ID: 4294967298 is not a 32-bit whole number"},
        {R"({"ChapterID": 4294967296})", "ChapterID: 4294967296 is not a 32-bit"},
        {R"({"LevelID": -2147483649})", "LevelID: -2147483649 is not a 32-bit"},
        {R"({"Difficulty": 1.5})", "Difficulty: 1.5 is not a 32-bit whole number"},
        {R"({"Difficulty": 1e400})", "not valid JSON"},
        {R"({"StartGuide": 2})", "StartGuide: expected true or false, not 2"},
        {R"({"Weather": "Snowy"})", "unknown weather \"Snowy\""},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            DataManager::Parse(std::string(R"({"0": {"1": )") + c.row + "}}");
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.row << " -> " << error;
    }
    // Chapter and level keys beyond an int are refused the same way.
    std::string error;
    try {
        DataManager::Parse(R"({"4294967296": {"1": {}}})");
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("\"4294967296\" is not a number"), std::string::npos) << error;
}
