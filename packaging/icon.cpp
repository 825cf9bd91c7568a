// verdantile-icon: the program's icon, a glider on a small board in the plug-in's default
// styles (the board in "toolbar", its frame in toolbar's border colour, the cells in
// "menu.title"), written as SVG or as a square PNG of a given size from the one description
// below, so the sizes cannot drift apart; the PNGs go through the kit's encoder, as the shells'
// snapshots do. Each PNG pixel takes the colour of the shape under its centre, which keeps the
// cells' edges sharp at every size.
//   verdantile-icon svg FILE | verdantile-icon png SIZE FILE
#include "hostkit/png_encoder.h"
#include "hostkit/theme.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int UNITS = 48; // the drawing's side, in the SVG's units
constexpr int GRID = 5;   // cells a side: the glider and a border of dead cells
constexpr int CELL = 8;   // a cell's pitch
constexpr int INSET = 4;  // from the edge to the first cell
constexpr int GAP = 1;    // dead space around each live cell
constexpr int FRAME = 2;  // the board's frame
// The glider heading down and to the right, one row a string.
const char *const GLIDER[GRID] = {".....", "..#..", "...#.", ".###.", "....."};

std::uint32_t styleColour(const char *name, bool border) {
    for (const hostkit::ThemeColours &style : hostkit::THEME)
        if (std::strcmp(style.name, name) == 0)
            return border ? style.borderColor : style.color;
    return 0;
}

struct Square {
    double x, y, side;
    std::uint32_t colour;
};

// Back to front: the frame, the board inside it, the live cells.
std::vector<Square> shapes() {
    std::vector<Square> all;
    all.push_back({0, 0, UNITS, styleColour("toolbar", true)});
    all.push_back({FRAME, FRAME, UNITS - 2 * FRAME, styleColour("toolbar", false)});
    for (int row = 0; row < GRID; ++row)
        for (int column = 0; column < GRID; ++column)
            if (GLIDER[row][column] == '#')
                all.push_back({double(INSET + column * CELL + GAP),
                               double(INSET + row * CELL + GAP), double(CELL - 2 * GAP),
                               styleColour("menu.title", false)});
    return all;
}

std::string hex(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(colour & 0xFFFFFF));
    return text;
}

bool writeSvg(const char *path) {
    std::FILE *out = std::fopen(path, "w");
    if (!out)
        return false;
    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\">\n",
                 UNITS, UNITS, UNITS, UNITS);
    for (const Square &s : shapes())
        std::fprintf(out, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\"/>\n",
                     s.x, s.y, s.side, s.side, hex(s.colour).c_str());
    std::fputs("</svg>\n", out);
    return std::fclose(out) == 0;
}

bool writePng(int size, const char *path) {
    std::FILE *out = std::fopen(path, "wb");
    if (!out)
        return false;
    const std::vector<Square> all = shapes();
    hostkit::PngEncoder encoder{std::uint32_t(size), std::uint32_t(size)};
    bool ok = true;
    const auto put = [&](const std::vector<std::uint8_t> &bytes) {
        ok = ok &&
             (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    };
    put(encoder.begin());
    std::vector<std::uint32_t> row(static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double ux = (x + 0.5) * UNITS / size, uy = (y + 0.5) * UNITS / size;
            std::uint32_t colour = 0;
            for (const Square &s : all)
                if (ux >= s.x && ux < s.x + s.side && uy >= s.y && uy < s.y + s.side)
                    colour = s.colour;
            row[std::size_t(x)] = colour & 0xFFFFFF;
        }
        put(encoder.row(row.data()));
    }
    put(encoder.end());
    return std::fclose(out) == 0 && ok;
}

} // namespace

int main(int argc, char **argv) {
    bool ok = false;
    if (argc == 3 && std::strcmp(argv[1], "svg") == 0)
        ok = writeSvg(argv[2]);
    else if (argc == 4 && std::strcmp(argv[1], "png") == 0) {
        const int size = std::atoi(argv[2]);
        ok = size >= 16 && size <= 1024 && writePng(size, argv[3]);
    } else {
        std::fputs("usage: verdantile-icon svg FILE | verdantile-icon png SIZE FILE\n", stderr);
        return 2;
    }
    if (!ok)
        std::fprintf(stderr, "verdantile-icon: cannot write %s\n", argv[argc - 1]);
    return ok ? 0 : 1;
}
