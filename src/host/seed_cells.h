#pragma once

#include "life/board.h"

// Lays out the pattern an InitSpec names ("none", "random(num/den)", "file(name)") on an
// x_num by y_num board; pattern files are looked up beside rcPath. Returns false only when the
// pattern file could not be opened (or was refused), the one case that wants no repaint.
bool seedCells(Board board, int x_num, int y_num, const char *initSpec, const char *rcPath);
