/*
 * Cuts script text into rows and cells, reads integers out of them, and checks a whole script
 * without playing it. Check uses the same splitting, cell count and number parsing as the other
 * functions here; those throw Fault at the first problem in a row, which Check catches and turns
 * into a message before moving to the next row. Targets are compared with the known ids after the
 * last row, because a row may lead to one further down.
 */
#include "Scripts/GuideSystem/DialogueScript.h"

#include <charconv>
#include <set>

namespace DialogueScript {

std::vector<std::string> SplitRows(const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0;
    for (;;) {
        // A final line feed yields one more, empty row: "a\n" gives "a" and "". Empty text gives
        // one empty row, so the result always has an element.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            rows.push_back(text.substr(start));
            return rows;
        }
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> SplitCells(const std::string& row) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        // Even an empty row gives one empty cell, which is why callers may read cells[0] without a
        // size check.
        size_t end = row.find(',', start);
        if (end == std::string::npos) {
            cells.push_back(row.substr(start));
            return cells;
        }
        cells.push_back(row.substr(start, end - start));
        start = end + 1;
    }
}

bool IsMarker(const std::string& cell) {
    return cell == kLine || cell == kOption || cell == kEnd;
}

bool IsCharacter(const std::string& key) {
    return key == "Feng" || key == "Cheng";
}

void RequireCells(const std::vector<std::string>& cells, size_t row) {
    // Whatever is neither "#" nor "&" is held to the END count, so callers test IsMarker first.
    size_t need = cells[0] == kLine ? kLineCells : cells[0] == kOption ? kOptionCells : kEndCells;
    if (cells.size() < need)
        throw Fault(row, "a \"" + cells[0] + "\" row needs " + std::to_string(need) +
                             " cells, this one has " + std::to_string(cells.size()));
}

int ParseInt(const std::vector<std::string>& cells, size_t index, size_t row, const char* what) {
    if (index >= cells.size()) throw Fault(row, std::string(what) + " is missing");
    const std::string& cell = cells[index];
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t b = 0, e = cell.size();
    while (b < e && blank(cell[b])) ++b;
    while (e > b && blank(cell[e - 1])) --e;
    const char* first = cell.data() + b;
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over here.
    if (b < e && cell[b] == '+') ++first;  // a sign is fine, as in "+3" or "-1"
    int value = 0;
    auto [end, error] = std::from_chars(first, cell.data() + e, value);
    // Parsing must stop exactly at the end of the trimmed cell: "12a" stops early and fails, as do
    // a blank cell and a number too large for int.
    if (b == e || error != std::errc() || end != cell.data() + e)
        throw Fault(row, std::string(what) + " '" + cell + "' is not a decimal integer");
    return value;
}

std::vector<std::string> Check(const std::string& text,
                               const std::function<bool(const std::string&)>& knownEffect) {
    std::vector<std::string> faults;
    auto fault = [&](size_t row, const std::string& what) {
        faults.push_back("row " + std::to_string(row) + ": " + what);
    };
    if (text.find('\r') != std::string::npos)
        fault(1, "carriage returns found; scripts end their rows with bare line feeds");

    struct Jump {
        size_t row;
        int to;
    };
    std::vector<std::string> rows = SplitRows(text);
    std::set<int> ids;        // ids a row can be reached by
    std::vector<Jump> jumps;  // next ids and option targets
    bool hasEnd = false, previousWasOption = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t row = i + 1;
        std::vector<std::string> cells = SplitCells(rows[i]);
        bool option = cells[0] == kOption;
        if (!IsMarker(cells[0])) {
            // A row without a marker splits an option group, so the next option row counts as a
            // first one and its id becomes reachable.
            previousWasOption = false;
            continue;
        }
        try {
            // The first fault in a row skips its remaining checks. A row that fails here or on its
            // id adds no id, so a jump to it is reported as well unless another row has that id.
            RequireCells(cells, row);
            int id = ParseInt(cells, 1, row, "id");
            // Only the first row of an option group is reached by its id.
            if (!(option && previousWasOption)) ids.insert(id);
            if (cells[0] == kLine) {
                if (!IsCharacter(cells[3]))
                    throw Fault(
                        row, "character key '" + cells[3] + "' is neither \"Feng\" nor \"Cheng\"");
                jumps.push_back({row, ParseInt(cells, 5, row, "next id")});
            } else if (option) {
                jumps.push_back({row, ParseInt(cells, 5, row, "option target id")});
                if (i + 1 == rows.size())
                    throw Fault(row, "the option group ends the script; a row must follow it");
            } else {
                hasEnd = true;
            }
            // Cell 6 exists because RequireCells has passed. With no knownEffect function, effects
            // go unchecked.
            if (!cells[6].empty() && knownEffect && !knownEffect(cells[6]))
                throw Fault(row, "effect '" + cells[6] + "' is no operation of the guide");
        } catch (const Fault& f) {
            fault(f.row, f.what());
        }
        // Also runs after a caught fault, so a broken option row still counts as part of its
        // group.
        previousWasOption = option;
    }
    if (!ids.count(0)) fault(1, "no row has the starting id 0");
    if (!hasEnd) fault(rows.size(), "no \"END\" row: the guide would never close");
    for (const Jump& j : jumps)
        if (!ids.count(j.to))
            fault(j.row, "goes to id " + std::to_string(j.to) + ", which no row has");
    return faults;
}

}  // namespace DialogueScript
