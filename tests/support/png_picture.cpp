// libpng's simplified reader turns a file into 8-bit RGB, which is packed into 0x00RRGGBB words;
// a file it cannot read gives an empty picture.
#include "png_picture.h"

#include <png.h>

Picture readPicture(const std::string &path) {
    // Zeroed because libpng needs every field but the version clear before the first read call.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return Picture{};
    image.format = PNG_FORMAT_RGB;
    // The size can be computed only now: the header read set width and height, and the format sets
    // three bytes a pixel.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return Picture{};
    }
    // The zero row stride above packs the rows without padding, so the triplets below run straight
    // on from one row into the next.
    Picture picture{int(image.width), int(image.height), {}};
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back(std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 |
                                 rgb[i + 2]);
    return picture;
}

std::set<Cell> liveCells(const Picture &board, const Picture &empty, int columns, int rows) {
    constexpr int padding = 4, cell = 4;
    std::set<Cell> live;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The middle of the cell, clear of its edges: row 2, column 3 gives x = 4 + 12 + 2 =
            // 18 and y = 4 + 8 + 2 = 14. at() checks no bounds, so both pictures must reach the
            // last cell asked for.
            int x = padding + column * cell + cell / 2, y = padding + row * cell + cell / 2;
            if (board.at(x, y) != empty.at(x, y))
                live.insert({row, column});
        }
    }
    return live;
}
