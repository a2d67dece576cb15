#pragma once
// Roman numerals for the level buttons' chapter and level labels.

#include <string>

namespace UI {

enum class RomanNum { None = 0, I, II, III, IV, V, VI, VII, VIII, IX, X, Max };

/// The name of `n` as a RomanNum ("IV", "Max" for 11, "None" for 0); a number with no
/// name is written in decimal (12 -> "12", -1 -> "-1").
std::string RomanNumName(int n);

}  // namespace UI
