/*
 * Turns an award text into a table and works out where its cells stand in an activity block.
 * strSeparate cuts the text with strCur; from the table, awardColumnWidths and then awardColumnX
 * give the columns, while layoutAward gives the heights of the lines. The functions share no
 * state, so each result depends on its arguments alone.
 */
#include "hub/AnnounceRules.h"

#include <algorithm>

namespace vek {

// The rest after the last separator is added too, so n separators give n + 1 pieces: "a||b" gives
// "a", "" and "b".
std::vector<std::string> strCur(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

AwardTable strSeparate(std::string_view text) {
    // Only the first ";" splits, later ones stay in the rows. "Rank|Gift;1&Sword" gives the titles
    // "Rank" and "Gift" and one row of "1" and "Sword".
    const size_t split = text.find(';');
    const std::string_view titles = split == std::string_view::npos ? text : text.substr(0, split);
    const std::string_view rows = split == std::string_view::npos ? text : text.substr(split + 1);
    AwardTable table;
    table.titles = strCur(titles, '|');
    for (const std::string& line : strCur(rows, '\n')) {
        std::vector<std::string> cells = strCur(line, '&');
        // Only longer rows are cut; a shorter row keeps its length, so code that walks the columns
        // must check each row's own size.
        if (cells.size() > table.titles.size()) cells.resize(table.titles.size());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

std::vector<size_t> awardColumnWidths(const AwardTable& table) {
    std::vector<size_t> widths(table.titles.size(), 0);
    for (const auto& row : table.rows) {
        for (size_t c = 0; c < row.size() && c < widths.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    for (size_t& w : widths) {
        // Widths 0 to 9 become 13, while 10, 11 and 12 stay as they are.
        if (w < 10) w = 13;
    }
    return widths;
}

std::vector<double> awardColumnX(const std::vector<size_t>& widths) {
    std::vector<double> xs;
    double x = kAnnounceLeft;
    for (size_t c = 0; c < widths.size(); ++c) {
        xs.push_back(x);
        // Widths {13, 20} give x 30 for the first column and 30 + 30 + 7.7 × 13 = 160.1 for the
        // second.
        x += kAnnounceLeft + kAnnounceByteWidth * static_cast<double>(widths[c]);
    }
    return xs;
}

namespace {
// The cells of a line up to a "0", and whether the "0" ended it.
AwardLayout::Line lineOf(const std::vector<std::string>& cells, double y, bool& ended) {
    AwardLayout::Line line;
    line.y = y;
    ended = false;
    for (const std::string& cell : cells) {
        if (cell == "0") {
            ended = true;
            break;
        }
        line.cells.push_back(cell);
    }
    return line;
}
}  // namespace

AwardLayout layoutAward(const AwardTable& table) {
    AwardLayout layout;
    double height = 0.0;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        bool ended = false;
        // Two rows without a "0" stand at y 30 and 60; the titles then stand at 90 and the height
        // ends at 120.
        layout.rows.push_back(lineOf(table.rows[i], kAnnounceLeft + kAnnounceRowHeight * static_cast<double>(i), ended));
        if (!ended) height += kAnnounceRowHeight;
    }
    height += kAnnounceRowHeight;
    bool ended = false;
    layout.titles = lineOf(table.titles, height, ended);
    if (!ended) height += kAnnounceRowHeight;
    layout.height = height;
    return layout;
}

}  // namespace vek
