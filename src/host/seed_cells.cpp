// Seeding from an InitSpec: every outcome starts from an all-dead board. The engine splits the
// text, fills at random and reads patterns from a byte source; which file is read, and whether
// it may be read at all, is decided here beside the settings path.

#include "host/seed_cells.h"

#include "host/pattern_path.h"
#include "host/regular_file.h"
#include "life/byte_source.h"
#include "life/initial_pattern.h"
#include "life/pattern_reader.h"
#include "life/random_fill.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int drawRand() {
    return std::rand();
}

// False when the file cannot be opened, is not a regular file, or cannot be read at all.
bool seedFromFile(Board board, int x_num, int y_num, const char *name, const char *rcPath) {
    char path[PATH_SIZE];
    if (!patternPath(rcPath, name, path))
        return false;
    std::FILE *file = openRegularFile(path);
    if (!file)
        return false;
    ByteSource source;
    openFileSource(source, file);
    peekByte(source);
    if (std::ferror(file)) {
        std::fclose(file);
        return false;
    }
    readPattern(source, board, x_num, y_num);
    std::fclose(file);
    return true;
}

} // namespace

bool seedCells(Board board, int x_num, int y_num, const char *initSpec, const char *rcPath) {
    InitSpecFields fields;
    splitInitSpec(initSpec, fields);
    std::memset(board, CELL_DEAD, boardBytes(x_num, y_num));
    if (fields.count == 2 && std::strcmp(fields.name, "random") == 0)
        fillRandom(board, x_num, y_num, fields.parameter, RandomGenerator{drawRand, RAND_MAX});
    else if (fields.count == 2 && std::strcmp(fields.name, "file") == 0)
        return seedFromFile(board, x_num, y_num, fields.parameter, rcPath);
    return true;
}
