// Fitting is computed, not searched: a shrink N shows ceil(width / N) columns and
// ceil(ceil(height / N) / 2) rows, so the smallest N that fits follows from the room.
#include "view.h"

#include "render.h"
#include "standin/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The sum is taken in 64 bits, so adding b - 1 to a large int cannot overflow; b must be positive.
int ceilDiv(long long a, long long b) {
    return int((a + b - 1) / b);
}

// An axis without a positive limit leaves the shrink alone. A 200 by 150 surface in 80 columns and
// 24 rows gives max(ceil(200 / 80), ceil(150 / 48)) = 4.
int fittingShrink(const standin::Surface &surface, TerminalSize room) {
    int shrink = 1;
    if (room.columns > 0)
        shrink = std::max(shrink, ceilDiv(surface.width, room.columns));
    if (room.rows > 0)
        shrink = std::max(shrink, ceilDiv(surface.height, 2LL * room.rows));
    return shrink;
}

} // namespace

bool isDumbTerminal() {
    const char *term = std::getenv("TERM");
    return !term || std::strcmp(term, "dumb") == 0;
}

bool wantsPlainView() {
    const char *noColour = std::getenv("NO_COLOR");
    return (noColour && *noColour) || isDumbTerminal();
}

std::string viewText(const standin::Surface &surface, const ViewChoice &choice, TerminalSize room) {
    if (surface.width <= 0 || surface.height <= 0)
        return "(window has no pixels)\n";
    const bool known = room.columns > 0 || room.rows > 0;
    // Two rows are the least, so that giving one to the sign still leaves one for the picture.
    if (known && (room.columns < 1 || room.rows < 2))
        return "(terminal too small for the view)\n";
    PictureFormat format;
    format.plain = choice.plain;
    // The computed shrink fits every positive limit, so only a chosen one can lead to a cut below.
    format.shrink = choice.shrink > 0 ? choice.shrink : fittingShrink(surface, room);
    const int columns = ceilDiv(surface.width, format.shrink);
    const int halfRows = ceilDiv(surface.height, format.shrink);
    const bool cutRight = room.columns > 0 && columns > room.columns;
    const bool cutBottom = room.rows > 0 && halfRows > 2 * room.rows;
    if (!cutRight && !cutBottom) {
        format.maxColumns = room.columns;
        format.maxRows = room.rows;
        return renderPicture(surface, format);
    }
    // One row goes to the sign.
    format.maxColumns = room.columns;
    // Losing this row can cut the bottom too: 200 by 96 pixels at shrink 2 in 80 by 24 overflows
    // only to the right, yet 23 rows show 92 pixels, so the sign reports 40 right and 4 bottom.
    format.maxRows = room.rows - 1;
    const int shownWidth = std::min(surface.width, format.maxColumns * format.shrink);
    const int shownHeight = std::min(surface.height, 2 * format.maxRows * format.shrink);
    std::string sign = "-- cut: " + std::to_string(surface.width - shownWidth) + " px right, " +
                       std::to_string(surface.height - shownHeight) +
                       " px bottom not shown (view fit) --";
    // A longer sign would wrap onto a row not counted for it.
    if (room.columns > 0 && int(sign.size()) > room.columns)
        sign.resize(std::size_t(room.columns));
    return renderPicture(surface, format) + sign + "\n";
}

std::string describeView(const ViewChoice &choice) {
    // The same test as in viewText, so "fit" is named exactly when the shrink is computed.
    return choice.shrink > 0 ? "1:" + std::to_string(choice.shrink) : "fit";
}
