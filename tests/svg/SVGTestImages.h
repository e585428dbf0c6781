// Loading SVG images from markup and reading the pixels of the bitmaps they render.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGImage.h"

#include <cstring>

inline BOOL LoadSvgText(CKVXPSVGImage& image, const char* pszText)
{
    return image.LoadFromBuffer(reinterpret_cast<const BYTE*>(pszText), static_cast<UINT>(strlen(pszText)));
}

// The pixel at (x, y) from the top of a 32-bit DIB section, as blue, green, red, alpha.
inline const BYTE* GetDibPixel(HBITMAP hBitmap, int x, int y)
{
    DIBSECTION ds{};
    ::GetObject(hBitmap, sizeof(ds), &ds);
    const int nRow = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
    return static_cast<const BYTE*>(ds.dsBm.bmBits) + nRow * ds.dsBm.bmWidthBytes + x * 4;
}
