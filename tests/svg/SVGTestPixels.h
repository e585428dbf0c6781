// Pixel access to the bitmaps SVG images render, for the SVG tests.
#pragma once
#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include <algorithm>

// The bytes of the pixel at (x, y) counted from the top, blue first, of a 24- or 32-bit DIB section,
// and its bits per pixel.
inline const BYTE* GetSvgTestPixel(HBITMAP hBitmap, int x, int y, int* pnBitsPerPixel = nullptr)
{
    DIBSECTION ds{};
    ::GetObject(hBitmap, sizeof(ds), &ds);
    if (pnBitsPerPixel != nullptr)
        *pnBitsPerPixel = ds.dsBm.bmBitsPixel;
    const int nRow = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
    return static_cast<const BYTE*>(ds.dsBm.bmBits) + nRow * ds.dsBm.bmWidthBytes + x * (ds.dsBm.bmBitsPixel / 8);
}

// No colour channel of a premultiplied 32-bit bitmap exceeds its alpha.
inline void ExpectSvgPremultiplied(HBITMAP hBitmap, int cx, int cy)
{
    for (int y = 0; y < cy; y++)
    {
        for (int x = 0; x < cx; x++)
        {
            const BYTE* pPixel = GetSvgTestPixel(hBitmap, x, y);
            EXPECT_LE(std::max({pPixel[0], pPixel[1], pPixel[2]}), pPixel[3]) << x << "," << y;
        }
    }
}
