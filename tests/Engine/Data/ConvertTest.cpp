// The conversion layer every reader uses: whole text only, finite, in range; nothing thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Engine/Data/Convert.h"
#include "Engine/Data/JsonRead.h"

using namespace engine;

TEST(Convert, TextToIntegerTakesOnlyWholeNumbersInRange) {
    // An empty value in the table means the text must be refused.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},           {"-12", -12},
        {"+7", 7},          {"2147483647", 2147483647},
        {"2147483648", {}}, {"-2147483649", {}},
        {"4294967297", {}}, {"10x", {}},
        {"5abc", {}},       {"60.5", {}},
        {"1e3", {}},        {" 5", {}},
        {"5 ", {}},         {"", {}},
        {"-", {}},          {"++1", {}},
        {"0x10", {}},       {"nan", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt<int>(c.text), c.value) << c.text;
    // The optional bounds refuse a number that would fit the type: 5 lies above 4.
    EXPECT_EQ(ParseInt<int>("5", 1, 4), std::nullopt);
    EXPECT_EQ(ParseInt<unsigned long long>("-1"), std::nullopt);
    // This is 2^64 - 1, the largest value of a 64-bit unsigned type; the next number up must be
    // refused, not wrapped to 0.
    EXPECT_EQ(ParseInt<unsigned long long>("18446744073709551615"), ~0ULL);
    EXPECT_EQ(ParseInt<unsigned long long>("18446744073709551616"), std::nullopt);
}

TEST(Convert, TextToNumberIsFiniteAndWhole) {
    // Too small and too large are treated differently: 1e-400 is below what a double can hold and
    // reads as 0, while 1e400 would be infinite and is refused.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},     {"-2e3", -2000}, {"+.5", 0.5},  {"7", 7},    {"1e-400", 0},
        {"1e400", {}},    {"-1e400", {}},  {"nan", {}},   {"inf", {}}, {"-inf", {}},
        {"infinity", {}}, {"5abc", {}},    {"0x1p3", {}}, {"", {}},    {"1,5", {}},
        {"1e", {}},       {". ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
    EXPECT_EQ(ParseNumber("11", 0, 10), std::nullopt);
    // Floats: tiny values are 0, values beyond float's range are refused (no overflowing cast).
    EXPECT_EQ(ParseFloat("1e-50"), 0.f);
    // A double holds 1e39 easily, but the largest float is about 3.4e38.
    EXPECT_EQ(ParseFloat("1e39"), std::nullopt);
    EXPECT_EQ(ParseFloat("1e300"), std::nullopt);
    EXPECT_EQ(ParseFloat("0.5", -1, 1), 0.5f);
}

TEST(Convert, ProblemsReadAsTheEndOfOneLine) {
    // The kind of text is judged before the range: 60.5 lies between 1 and 1000, yet it is
    // reported as not whole.
    EXPECT_EQ(IntProblem("60.5", 1, 1000), "\"60.5\" is not a whole number");
    EXPECT_EQ(IntProblem("0", 1, 1000), "\"0\" is out of range (from 1 to 1000)");
    EXPECT_EQ(NumberProblem("nan", 0, 1e6), "\"nan\" is not a number");
}

TEST(JsonRead, IntegersConvertOnlyWhenTheyFit) {
    using nlohmann::json;
    // This is 2^32 + 1, which would turn into 1 if it were simply cut down to 32 bits.
    EXPECT_EQ(JsonInt<int>(json::parse("4294967297")), std::nullopt);
    EXPECT_EQ(JsonInt<int>(json::parse("-2147483649")), std::nullopt);
    EXPECT_EQ(JsonInt<int>(json::parse("-2147483648")), -2147483648);
    // A number written with a decimal point still converts when its value is whole; 3.5 is
    // refused, not rounded.
    EXPECT_EQ(JsonInt<int>(json::parse("3.0")), 3);
    EXPECT_EQ(JsonInt<int>(json::parse("3.5")), std::nullopt);
    EXPECT_EQ(JsonInt<int>(json::parse("1e300")), std::nullopt);
    EXPECT_EQ(JsonInt<int>(json::parse("\"3\"")), std::nullopt);
    EXPECT_EQ(JsonInt<unsigned>(json::parse("-1")), std::nullopt);
    // This is 2^63, one above the largest long long. The parser can still hold it as unsigned, so
    // the refusal has to come from the conversion.
    EXPECT_EQ(JsonInt<long long>(json::parse("9223372036854775808")), std::nullopt);
    EXPECT_EQ(JsonInt<long long>(json::parse("9.3e18")), std::nullopt);
    EXPECT_EQ(JsonFloat(json::parse("1e39")), std::nullopt);
    // JSON text has no way to write NaN, so the value is built directly.
    EXPECT_EQ(JsonFloat(json(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
    EXPECT_EQ(JsonFloat(json::parse("2.5")), 2.5f);
}

TEST(JsonRead, ParsingOnlyEverThrowsDataError) {
    const std::string deep(5000, '[');
    // Numbers too large for a double, an object left open, half of a surrogate pair and a cut-off
    // literal fail in different ways inside the parser, yet callers need to catch just one type.
    const char* bad[] = {"1e400", "[-1e400]", "{\"a\": 1e999}", "{", "\"\\ud800\"", "nul"};
    for (const char* text : bad) EXPECT_THROW(ParseJson(text, "f.json"), DataError) << text;
    EXPECT_THROW(ParseJson(deep, "f.json"), DataError);
    EXPECT_THROW(ParseOrderedJson("[1e400]", "f.json"), DataError);
    // Brackets inside strings do not count as nesting.
    EXPECT_NO_THROW(ParseJson("[\"" + deep + "\"]", "f.json"));
    try {
        ParseJson("[1e400]", "f.json");
    } catch (const DataError& e) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the message begins with the file name and this text.
        EXPECT_EQ(std::string(e.what()).rfind("f.json: not valid JSON (", 0), 0u) << e.what();
    }
}
