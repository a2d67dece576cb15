#pragma once
// The tutorial dialogue script format: rows cut at line feeds only, cells at commas only
// (no quoting), and only rows whose first cell is "#", "&" or "END" take part.
//
//   cell:  0     1   2        3          4                 5        6       7  8
//   "#"    #,    id, speaker, character, line,             next id, effect, -, animations
//   "&"    &,    id, -,       -,         option label,     goes to, effect
//   "END"  END,  id, -,       -,         -,                -,       effect
//
// A faulty row is a `DialogueScript::Fault` when the player reaches it; `Check` lists every
// fault of a whole script at once, for the level data checks.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace DialogueScript {

inline constexpr const char* kLine = "#";
inline constexpr const char* kOption = "&";
inline constexpr const char* kEnd = "END";
/// Cells a row of each kind needs at least.
inline constexpr size_t kLineCells = 9;
inline constexpr size_t kOptionCells = 7;
inline constexpr size_t kEndCells = 7;

/// A row the script player cannot follow; `row` counts from 1, as an editor shows it.
class Fault : public std::runtime_error {
public:
    Fault(size_t row, const std::string& what) : std::runtime_error(what), row(row) {}
    size_t row;
};

/// The rows of a script: cut at every line feed, nothing else (a carriage return before a
/// line feed stays at the end of the row).
std::vector<std::string> SplitRows(const std::string& text);
/// The cells of a row: cut at every comma; empty cells count.
std::vector<std::string> SplitCells(const std::string& row);
/// True for "#", "&" and "END".
bool IsMarker(const std::string& cell);
/// Throws unless the row of kind `cells[0]` has enough cells.
void RequireCells(const std::vector<std::string>& cells, size_t row);
/// The decimal integer in `cells[index]` (spaces around it allowed); `what` names the cell
/// in the fault.
int ParseInt(const std::vector<std::string>& cells, size_t index, size_t row, const char* what);
/// True for the two dialogue characters, "Feng" and "Cheng".
bool IsCharacter(const std::string& key);

/// Every fault of `text`, one message each ("row 4: ..."): the faults the player would
/// meet, plus rows that lead nowhere and effects `knownEffect` does not accept.
std::vector<std::string> Check(const std::string& text,
                               const std::function<bool(const std::string&)>& knownEffect);

}  // namespace DialogueScript
