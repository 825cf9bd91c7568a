// Cursor and erase controls follow xterm: writing the last column leaves the cursor there with a
// wrap pending, taken by the next character; a line feed on the last row scrolls.
#include "screen_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Turns the bytes a terminal would receive into a grid of cells that tests can read. feed takes
// them one at a time: a finished escape sequence goes to control, which moves the cursor or
// erases, and a finished character goes to put. An unfinished sequence or character waits in a
// member between calls. Printing and erasing both write through setCell, which notes damage to the
// watched row, while lineFeed notes scrolls itself.
int firstNumber(const std::string &parameters, int fallback) {
    if (parameters.empty() || parameters[0] < '0' || parameters[0] > '9')
        return fallback;
    // atoi stops at the first non-digit, so "12;5" gives 12.
    return std::atoi(parameters.c_str());
}

int utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

ScreenModel::ScreenModel(int columns, int rows)
    : columns_(columns),
      cells_(std::size_t(rows), std::vector<std::string>(std::size_t(columns), " ")) {}

void ScreenModel::resize(int columns, int rows) {
    columns_ = columns;
    // Only rows added here get the new width, so the loop below also cuts or pads the rows kept.
    // Rows are dropped from the bottom.
    cells_.resize(std::size_t(rows), std::vector<std::string>(std::size_t(columns), " "));
    for (auto &line : cells_)
        line.resize(std::size_t(columns), " ");
    // Keeps the cursor inside the grid, since setCell indexes without a bounds check.
    row_ = std::min(row_, rows - 1);
    column_ = std::min(column_, columns - 1);
    wrapPending_ = false;
}

void ScreenModel::feed(const std::string &bytes) {
    for (char c : bytes) {
        // Plain char may be signed, which would make UTF-8 bytes negative and let them pass as
        // control characters below.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (!escape_.empty()) {
            escape_ += c;
            if (escape_.size() == 2 && c != '[') {
                escape_.clear(); // a two-byte escape: nothing the shell relies on
            } else if (escape_.size() > 2 && byte >= 0x40 && byte <= 0x7E) {
                // Strips the two leading bytes and the final one: "\x1b[12;5H" passes "12;5" with
                // 'H'.
                control(c, escape_.substr(2, escape_.size() - 3));
                escape_.clear();
            }
            continue;
        }
        if (!glyph_.empty()) {
            glyph_ += c;
            if (int(glyph_.size()) == utf8Length(static_cast<unsigned char>(glyph_[0]))) {
                put(glyph_);
                glyph_.clear();
            }
            continue;
        }
        switch (c) {
        case '\x1b': escape_ = "\x1b"; continue;
        case '\r':
            column_ = 0;
            wrapPending_ = false;
            continue;
        case '\n': lineFeed(); continue;
        case '\b':
            column_ = std::max(0, column_ - 1);
            wrapPending_ = false;
            continue;
        default: break;
        }
        if (byte < 0x20)
            continue;
        if (byte >= 0x80) {
            glyph_ = c;
            continue;
        }
        put(std::string(1, c));
    }
}

void ScreenModel::put(const std::string &glyph) {
    // The wrap is taken only now, so filling the last cell of the last row does not scroll by
    // itself.
    if (wrapPending_) {
        column_ = 0;
        lineFeed();
    }
    setCell(row_, column_, glyph);
    if (column_ == columns_ - 1)
        wrapPending_ = true;
    else
        ++column_;
}

void ScreenModel::lineFeed() {
    wrapPending_ = false;
    if (row_ + 1 < rows()) {
        ++row_;
        return;
    }
    // A scroll counts whichever row is watched, even a blank one, as every row's text moves up.
    if (watched_ >= 0)
        disturbed_ = true;
    cells_.erase(cells_.begin());
    cells_.emplace_back(std::size_t(columns_), " ");
}

void ScreenModel::control(char final, const std::string &parameters) {
    if (!parameters.empty() && parameters[0] == '?')
        return; // private modes, such as showing the cursor
    // A missing or zero count acts as 1.
    const int n = std::max(1, firstNumber(parameters, 1));
    const int lastRow = rows() - 1, lastColumn = columns_ - 1;
    switch (final) {
    case 'A': row_ = std::max(0, row_ - n); break;
    case 'B': row_ = std::min(lastRow, row_ + n); break;
    case 'C': column_ = std::min(lastColumn, column_ + n); break;
    case 'D': column_ = std::max(0, column_ - n); break;
    case 'E': row_ = std::min(lastRow, row_ + n), column_ = 0; break;
    case 'F': row_ = std::max(0, row_ - n), column_ = 0; break;
    case 'G': column_ = std::min(lastColumn, n - 1); break;
    // Positions are 1-based and either may be left out: "5;10" goes to row 4, column 9, and ";5"
    // to row 0, column 4.
    case 'H': {
        std::size_t semicolon = parameters.find(';');
        int column = semicolon == std::string::npos
                         ? 1
                         : std::max(1, firstNumber(parameters.substr(semicolon + 1), 1));
        row_ = std::min(lastRow, std::max(1, firstNumber(parameters, 1)) - 1);
        column_ = std::min(lastColumn, column - 1);
        break;
    }
    // Erase modes default to 0, so they cannot use n, which is at least 1.
    case 'J': eraseInDisplay(firstNumber(parameters, 0)); break;
    case 'K': eraseInLine(firstNumber(parameters, 0)); break;
    default: break; // colours and the rest change no text
    }
    wrapPending_ = false;
}

// Mode 0 erases from the cursor to the end, 1 from the start through the cursor, and others the
// whole line. The cursor stays put.
void ScreenModel::eraseInLine(int mode) {
    const int from = mode == 0 ? column_ : 0;
    const int to = mode == 1 ? column_ + 1 : columns_;
    for (int x = from; x < to; ++x)
        setCell(row_, x, " ");
}

// The cursor's row is erased in part by eraseInLine, then the whole rows below it (mode 0), above
// it (mode 1) or everywhere.
void ScreenModel::eraseInDisplay(int mode) {
    const int savedRow = row_;
    eraseInLine(mode == 0 ? 0 : mode == 1 ? 1 : 2);
    const int from = mode == 0 ? row_ + 1 : 0;
    const int to = mode == 1 ? row_ : rows();
    for (int y = from; y < to; ++y)
        for (int x = 0; x < columns_; ++x)
            setCell(y, x, " ");
    row_ = savedRow;
}

void ScreenModel::setCell(int row, int column, const std::string &glyph) {
    std::string &cell = cells_[std::size_t(row)][std::size_t(column)];
    // Filling a blank cell is no disturbance, so text may still be added to the watched row.
    if (row == watched_ && cell != " " && cell != glyph)
        disturbed_ = true;
    cell = glyph;
}

void ScreenModel::watchRow(int index) {
    watched_ = index;
    disturbed_ = false;
}

std::string ScreenModel::row(int index) const {
    std::string text;
    for (const std::string &glyph : cells_[std::size_t(index)])
        text += glyph;
    // On a blank row find_last_not_of returns npos, and adding 1 wraps to 0, giving an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string ScreenModel::text() const {
    std::string all;
    for (int y = 0; y < rows(); ++y)
        all += row(y) + "\n";
    return all;
}
