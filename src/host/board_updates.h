#pragma once

// The engine over the module-wide board, each followed by a repaint request.
void stepGeneration();
void seedBoard(const char *initSpec);
