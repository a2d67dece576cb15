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
