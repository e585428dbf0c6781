// Routines over GDI+ that the GDI+ graphics manager shares: the counted process-wide start-up, texture
// brushes with an opacity, rounded-rectangle paths, bitmaps from HBITMAP and HICON handles, fonts and
// typographic string formats. Every object returned is a GDI+ wrapper that the caller deletes.
#pragma once
#include "mfc/mfc.h"

#include <gdiplus.h>

class CKVXPGdiPlusStartup
{
public:
    CKVXPGdiPlusStartup();
    ~CKVXPGdiPlusStartup() {}
    CKVXPGdiPlusStartup(const CKVXPGdiPlusStartup&) = delete;
    CKVXPGdiPlusStartup& operator=(const CKVXPGdiPlusStartup&) = delete;

    // TRUE at once while GDI+ is started; otherwise starts it and counts the start.
    BOOL Startup(BOOL bSuppressBackgroundThread);
    void Shutdown();

    ULONG_PTR GetToken() const { return m_token; }
    // 1 while GDI+ runs, 0 otherwise.
    static int AFXAPI GetStartupCount();

    Gdiplus::GdiplusStartupInput m_input;
    Gdiplus::GdiplusStartupOutput m_output{};
    ULONG_PTR m_token = 0;
    ULONG_PTR m_hookToken = 0;
};

// The opacity is clamped to 0..1; below 1 it scales the image's alpha through a colour matrix.
Gdiplus::TextureBrush* AFXAPI CreateTextureBrushWithOpacity(Gdiplus::Image* pImage, Gdiplus::WrapMode wrapMode, float fOpacity);
// Image attributes whose colour matrix scales alpha by the opacity; the caller deletes them.
Gdiplus::ImageAttributes* AFXAPI CreateOpacityImageAttributes(float fOpacity);
// Four arcs in a box of at most twice the radii; NULL for a degenerate rectangle or a radius <= 0.
Gdiplus::GraphicsPath* AFXAPI CreateRoundedRectanglePath(const Gdiplus::RectF& rect, float fRadiusX, float fRadiusY);
void AFXAPI NormalizeRectF(Gdiplus::RectF& rect);
// 32-bit bitmaps keep their alpha (premultiplied) unless bIgnoreAlpha; rows come the right way up.
Gdiplus::Bitmap* AFXAPI CreateGdiPlusBitmapFromHBITMAP(HBITMAP hBitmap, BOOL bIgnoreAlpha);
Gdiplus::Bitmap* AFXAPI CreateGdiPlusBitmapFromHICON(HICON hIcon, BOOL bAlpha);
// A copy of the generic typographic format with exactly these flags.
Gdiplus::StringFormat* AFXAPI CreateTypographicStringFormat(INT nFlags, LANGID language);
// A family GDI+ does not find is replaced by the generic sans-serif family.
Gdiplus::Font* AFXAPI GdiPlusCreateFont(LPCWSTR lpszFamily, float fEmSize, INT nStyle, Gdiplus::Unit unit);
