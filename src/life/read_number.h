#pragma once

#include "life/byte_source.h"

// Like scanf's "%d": leading white space, an optional sign, at least one digit; false (with
// only the white space and sign consumed) when there is no digit. A number beyond the int range
// is clamped to it, and *clamped (when given) says so. Hand-written rather than the scanf family
// so that no text, however long or out of range, meets undefined behaviour.
bool readInt(ByteSource &source, int &value, bool *clamped = nullptr);

// A number on the current line, after blanks or tabs only: no line end before it, and false
// (rather than clamped) beyond the int range.
bool readCoordinate(ByteSource &source, int &value);
