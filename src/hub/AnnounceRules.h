#pragma once
// The award tables of the announcement board: splitting an award text into titles and rows, and
// the places of its columns and rows inside an activity block.

#include <string>
#include <string_view>
#include <vector>

namespace vek {

inline constexpr double kAnnounceRowHeight = 30.0;
inline constexpr double kAnnounceLeft = 30.0;
inline constexpr double kAnnounceByteWidth = 7.7;

// The pieces of `text` between the separator; empty pieces are kept, an empty text is one
// empty piece.
std::vector<std::string> strCur(std::string_view text, char separator);

struct AwardTable {
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;  // each cut to the number of titles
};

// Titles before the first ";" split by "|"; rows after it split by newlines, cells by "&".
// A text without ";" serves whole as both.
AwardTable strSeparate(std::string_view text);

// Column widths in bytes: the longest cell of each column over the rows (titles do not count);
// a width below 10 counts as 13.
std::vector<size_t> awardColumnWidths(const AwardTable& table);

// The x of each column: the first at 30, each next 30 plus 7.7 per byte of the previous
// column's width right of the previous one.
std::vector<double> awardColumnX(const std::vector<size_t>& widths);

// The award part of a block, from its bottom: where each row and the title row stand.
struct AwardLayout {
    struct Line {
        double y = 0.0;
        std::vector<std::string> cells;  // the cells before a "0" that ends the line
    };
    std::vector<Line> rows;  // rows[i] is row i + 1 of the table
    Line titles;
    double height = 0.0;     // the height reached above the title row
};
AwardLayout layoutAward(const AwardTable& table);

}  // namespace vek
