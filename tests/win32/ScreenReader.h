#pragma once
// Reads what the screen shows, through the screen's own drawing context.
#include "pixels/Surface.h"

#include <windows.h>

namespace wipora::testing {

inline Surface ReadScreen(const Rect& area)
{
    Surface pixels(area.w, area.h);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.w, -area.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.w, area.h, screen, area.x, area.y, SRCCOPY);
    GdiFlush();
    const auto* from = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) pixels.SetPixel(x, y, from[y * area.w + x] & 0x00FFFFFF);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Lets the windows of this thread paint; X needs a moment to show what was drawn.
inline void PumpFor(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    } while (GetTickCount() < until);
}

} // namespace wipora::testing
