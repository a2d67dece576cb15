/*
 * Plain data without logic; a default-constructed row has zero numbers, Sunny weather, no start
 * guide and empty texts.
 */
#pragma once
// One row of the level table.

#include <string>

namespace Data {

enum class LevelWeather { Sunny = 0, Rainy = 1, Evening = 2, Cloudy = 3 };

struct LevelDefine {
    std::string Name;
    int ID = 0;
    int ChapterID = 0;
    int LevelID = 0;
    LevelWeather Weather = LevelWeather::Sunny;
    std::string Desc;
    std::string Emo;
    std::string Pic;
    std::string Tips;
    bool StartGuide = false;
    std::string SelectDesc;
    int Difficulty = 0;
    std::string LevelBackColor;
};

}  // namespace Data
