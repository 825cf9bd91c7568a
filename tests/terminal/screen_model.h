// A small model of a VT100-style terminal screen: enough of it to read what the shell leaves
// on screen (text, cursor movement, erasing, scrolling), with colours and modes ignored.
#pragma once

#include <string>
#include <vector>

class ScreenModel {
  public:
    ScreenModel(int columns, int rows);

    // Output as the terminal receives it; escape sequences may be split across calls.
    void feed(const std::string &bytes);
    // Changes the size as a terminal does that cuts, not rewraps, its lines.
    void resize(int columns, int rows);

    // A row's text, UTF-8, trailing blanks removed.
    std::string row(int index) const;
    int rows() const { return int(cells_.size()); }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    // Every row, one a line.
    std::string text() const;

    // From now on, notes any character of this row that is erased or overwritten by another
    // (writing the same character again is no change), and any scroll, which moves it.
    void watchRow(int index);
    bool watchedRowDisturbed() const { return disturbed_; }

  private:
    void put(const std::string &glyph);
    void lineFeed();
    void control(char final, const std::string &parameters);
    void eraseInLine(int mode);
    void eraseInDisplay(int mode);

    int columns_;
    std::vector<std::vector<std::string>> cells_; // a glyph per cell, " " when blank
    int row_ = 0, column_ = 0;
    bool wrapPending_ = false; // the last column was just written
    std::string escape_;       // an escape sequence being read
    std::string glyph_;        // a UTF-8 character being read
    int watched_ = -1;
    bool disturbed_ = false;

    void setCell(int row, int column, const std::string &glyph);
};
