// The library-wide set of small glyphs (arrows, check marks, caption marks, pins, chevrons) drawn in buttons,
// menus, scroll bars, captions and panes, in colour schemes that suit their background. Static only.
#pragma once
#include "mfc/mfc.h"

class CKVXPImageStrip;

class CKVXPStdImages
{
public:
    CKVXPStdImages() = delete;

    static BOOL AFXAPI Load();
    static CSize AFXAPI GetImageSize();
    // nScheme 0-4 and 6 name their own strips, any other value scheme 5; size (0, 0) draws at the strip's size.
    static BOOL AFXAPI Draw(CDC* pDC, int nId, CPoint pt, int nScheme = 0, CSize size = CSize(0, 0));
    static BOOL AFXAPI DrawCentered(CDC* pDC, int nId, const CRect& rect, int nScheme = 0,
                                    CSize size = CSize(0, 0));
    // clr -1 restores the scheme's default colour.
    static void AFXAPI SetSchemeColor(int nScheme, COLORREF clr);
    static int AFXAPI GetSchemeForBackground(COLORREF clr, BOOL bBackground = FALSE);
    static void AFXAPI CleanUp(BOOL bShutDown = FALSE);

    static int AFXAPI GetDefaultScheme();
    static void AFXAPI SetDefaultScheme(int nScheme);
};
