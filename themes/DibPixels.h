// Pixels of 32-bit DIBs, 0xAARRGGBB: the COLORREF with red and blue exchanged.
#pragma once

#include "mfc/mfc.h"

inline DWORD PixelFromColor(COLORREF clr)
{
    return (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

inline COLORREF ColorFromPixel(DWORD dwPixel)
{
    return RGB((dwPixel >> 16) & 0xFF, (dwPixel >> 8) & 0xFF, dwPixel & 0xFF);
}

inline DWORD OpaquePixel(COLORREF clr)
{
    return PixelFromColor(clr) | 0xFF000000;
}
