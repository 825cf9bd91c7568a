// Copied with BitBlt from the window's own device context into a 32-bit top-down DIB, so the
// colours are the ones the window shows, whatever the screen's depth.
#include "snapshot.h"

ClientPixels readClientPixels(HWND window) {
    ClientPixels result;
    RECT client;
    if (!window || !GetClientRect(window, &client))
        return result;
    UpdateWindow(window); // a pending paint comes in before the copy
    GdiFlush();
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return result;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memoryDc && bitmap && bits) {
        HGDIOBJ old = SelectObject(memoryDc, bitmap);
        if (BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY)) {
            GdiFlush();
            const std::uint32_t *pixels = static_cast<const std::uint32_t *>(bits);
            result.width = width;
            result.height = height;
            result.pixels.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
            for (std::uint32_t &pixel : result.pixels)
                pixel &= 0xFFFFFF; // DIB order is 0x00RRGGBB already
        }
        SelectObject(memoryDc, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memoryDc)
        DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return result;
}
