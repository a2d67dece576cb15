/*
 * Turns a number into a label by indexing a table whose order must stay that of the RomanNum enum.
 */
#include "Scripts/UI/Level/RomanNum.h"

#include <array>

namespace UI {

std::string RomanNumName(int n) {
    static constexpr std::array<const char*, 12> names = {
        "None", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "Max"};
    if (n >= 0 && n < static_cast<int>(names.size())) return names[n];
    return std::to_string(n);
}

}  // namespace UI
