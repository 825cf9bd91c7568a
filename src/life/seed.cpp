// Seeding from an InitSpec: name or name(parameter). Every outcome starts from an all-dead
// board. Numbers are read by hand rather than with the scanf family so that any text, however
// long or out of range, is read without undefined behaviour: a number too large for an int is
// clamped to the int range.
//
// Pattern files are read in binary mode through a fixed buffer, so memory stays bounded for
// files of any size or shape, and "\r\n" is folded into one line end here so that Windows and
// Linux read a file the same way (a lone '\r' is an ordinary character, as in text mode).

#include "life/seed.h"

#include "life/format_bounded.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t SPEC_BYTES = 80;
constexpr std::size_t PATH_BYTES = 260;

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// Stops growing once past the int range, which is all clampToInt needs to know.
void addDigit(std::int64_t &value, int digit) {
    if (value <= std::int64_t(INT_MAX) + 1)
        value = value * 10 + digit;
}

int clampToInt(std::int64_t magnitude, bool negative) {
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Like "%d" over a text: blanks, an optional sign, at least one digit.
bool readInt(const char *&p, int &value) {
    while (isBlank(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!isDigit(*p))
        return false;
    std::int64_t magnitude = 0;
    while (isDigit(*p))
        addDigit(magnitude, *p++ - '0');
    value = clampToInt(magnitude, negative);
    return true;
}

// Like "%d/%d": the '/' must follow the first number's digits; the rest of the text is ignored.
bool readFraction(const char *text, int &num, int &den) {
    const char *p = text;
    if (!readInt(p, num) || *p != '/')
        return false;
    ++p;
    return readInt(p, den);
}

// Name and parameter as "%[^()](%[^()])" splits them; returns the number of fields found.
int splitInitSpec(const char *initSpec, char *name, char *parameter) {
    std::size_t n = std::strcspn(initSpec, "()");
    if (n == 0)
        return 0;
    std::memcpy(name, initSpec, n);
    name[n] = '\0';
    if (initSpec[n] != '(')
        return 1;
    const char *rest = initSpec + n + 1;
    std::size_t m = std::strcspn(rest, "()");
    if (m == 0)
        return 1;
    std::memcpy(parameter, rest, m);
    parameter[m] = '\0';
    return 2;
}

void seedRandom(Board board, int x_num, int y_num, const char *parameter) {
    int num = 0;
    int den = 0;
    if (!readFraction(parameter, num, den) || den < 1) {
        num = 10;
        den = 1000;
    }
    const std::size_t cells = boardBytes(x_num, y_num);
    for (std::size_t i = 0; i < cells; ++i) {
        int v = std::rand();
        if (v % den + 1 <= num)
            board[i] = CELL_ALIVE;
    }
}

// A ".." component would lead out of the plug-in's folder; either separator splits components.
// Windows drops trailing dots and blanks from a component, so "..." and ".. " are refused too:
// any component of only dots and blanks with two dots or more.
bool parentComponent(const char *p, std::size_t n) {
    std::size_t dots = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == '.')
            ++dots;
        else if (p[i] != ' ')
            return false;
    }
    return dots >= 2;
}

bool leavesFolder(const char *name) {
    const char *p = name;
    while (true) {
        std::size_t n = std::strcspn(p, "\\/");
        if (parentComponent(p, n))
            return true;
        if (p[n] == '\0')
            return false;
        p += n + 1;
    }
}

std::size_t directoryLength(const char *path) {
    std::size_t length = 0;
    for (std::size_t i = 0; path[i]; ++i)
        if (path[i] == '\\' || path[i] == '/')
            length = i + 1;
    return length ? length : std::strlen(path);
}

// A byte source over a fixed buffer with one byte of look-ahead.
struct PatternReader {
    std::FILE *file;
    unsigned char buffer[4096];
    std::size_t length;
    std::size_t position;
};

int peekByte(PatternReader &in) {
    if (in.position == in.length) {
        in.length = std::fread(in.buffer, 1, sizeof in.buffer, in.file);
        in.position = 0;
        if (in.length == 0)
            return EOF;
    }
    return in.buffer[in.position];
}

int nextByte(PatternReader &in) {
    int c = peekByte(in);
    if (c != EOF)
        ++in.position;
    return c;
}

void skipBlanks(PatternReader &in) {
    while (isBlank(peekByte(in)))
        nextByte(in);
}

// Like fscanf's "%d": leading white space, an optional sign, at least one digit.
bool readFileInt(PatternReader &in, int &value) {
    skipBlanks(in);
    bool negative = peekByte(in) == '-';
    if (peekByte(in) == '-' || peekByte(in) == '+')
        nextByte(in);
    if (!isDigit(peekByte(in)))
        return false;
    std::int64_t magnitude = 0;
    while (isDigit(peekByte(in)))
        addDigit(magnitude, nextByte(in) - '0');
    value = clampToInt(magnitude, negative);
    return true;
}

void placeCells(PatternReader &in, Board board, int x_num, int y_num, int pw, int ph) {
    // 64 bits: declared sizes may be anything an int holds, negative included.
    const std::int64_t top = std::int64_t(y_num / 2) - ph / 2;
    const std::int64_t left = std::int64_t(x_num / 2) - pw / 2;
    int row = 0;
    int column = 0;
    for (int c = nextByte(in); c != EOF; c = nextByte(in)) {
        if (c == '\r' && peekByte(in) == '\n')
            c = nextByte(in);
        if (c == '\n') {
            column = 0;
            if (row < y_num - 1)
                ++row;
            continue;
        }
        if (c == CELL_ALIVE) {
            std::int64_t r = top + row;
            std::int64_t col = left + column;
            if (r >= 0 && r < y_num && col >= 0 && col < x_num)
                board[static_cast<std::size_t>(r) * x_num + static_cast<std::size_t>(col)] =
                    CELL_ALIVE;
        }
        if (column < x_num - 1)
            ++column;
    }
}

// False when the file cannot be opened (or read at all, as a folder on Linux).
bool seedFile(Board board, int x_num, int y_num, const char *name, const char *settingsPath) {
    if (leavesFolder(name))
        return false;
    char path[PATH_BYTES];
    std::size_t folder = directoryLength(settingsPath);
    if (folder > PATH_BYTES)
        folder = PATH_BYTES;
    formatBounded(path, sizeof path, "%.*s%s", static_cast<int>(folder), settingsPath, name);

    PatternReader in;
    in.file = std::fopen(path, "rb");
    if (!in.file)
        return false;
    in.length = in.position = 0;
    peekByte(in);
    if (std::ferror(in.file)) {
        std::fclose(in.file);
        return false;
    }
    int pw = 0;
    int ph = 0;
    if (readFileInt(in, pw) && readFileInt(in, ph) && pw <= x_num && ph <= y_num) {
        skipBlanks(in);
        placeCells(in, board, x_num, y_num, pw, ph);
    }
    std::fclose(in.file);
    return true;
}

} // namespace

bool seedCells(Board board, int x_num, int y_num, const char *initSpec, const char *settingsPath) {
    char text[SPEC_BYTES];
    formatBounded(text, sizeof text, "%s", initSpec);
    char name[SPEC_BYTES];
    char parameter[SPEC_BYTES];
    int fields = splitInitSpec(text, name, parameter);

    std::memset(board, CELL_DEAD, boardBytes(x_num, y_num));
    if (fields == 2 && std::strcmp(name, "random") == 0)
        seedRandom(board, x_num, y_num, parameter);
    else if (fields == 2 && std::strcmp(name, "file") == 0)
        return seedFile(board, x_num, y_num, parameter, settingsPath);
    return true;
}
