// verdantile-icon: the program's icon, a glider on a small board in the plug-in's default
// styles (the board in "toolbar", its frame in toolbar's border colour, the cells in
// "menu.title"), written as SVG or as a square PNG of a given size from the one description
// below, so the sizes cannot drift apart. Each PNG pixel takes the colour of the shape under
// its centre, which keeps the cells' edges sharp at every size.
//   verdantile-icon svg FILE | verdantile-icon png SIZE FILE
#include "hostkit/theme.h"

#include <png.h>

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
    // Made before the setjmp, so a longjmp from libpng skips no destructor.
    const std::vector<Square> all = shapes();
    std::vector<png_byte> row(std::size_t(size) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && setjmp(png_jmpbuf(png)) == 0;
    if (ok) {
        png_init_io(png, out);
        png_set_IHDR(png, info, png_uint_32(size), png_uint_32(size), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double ux = (x + 0.5) * UNITS / size, uy = (y + 0.5) * UNITS / size;
                std::uint32_t colour = 0;
                for (const Square &s : all)
                    if (ux >= s.x && ux < s.x + s.side && uy >= s.y && uy < s.y + s.side)
                        colour = s.colour;
                png_byte *pixel = &row[std::size_t(x) * 3];
                pixel[0] = png_byte(colour >> 16);
                pixel[1] = png_byte(colour >> 8);
                pixel[2] = png_byte(colour);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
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
