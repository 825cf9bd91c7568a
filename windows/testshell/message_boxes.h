// Message boxes shown on the shell's thread are read (caption and text, printed to standard
// error as "caption: text") and closed at once, so a refused start cannot hang a run.
#pragma once

bool installMessageBoxReader();
void removeMessageBoxReader();

int messageBoxesShown();
