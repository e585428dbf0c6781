// A canvas for drawing tests: a 32-bit DIB section selected into a memory DC.
#pragma once
#include "mfc/mfc.h"

#include "themes/DrawHelper.h"

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 32-bit bottom-up DIB selected into a memory DC, filled with one colour.
class CDibCanvas
{
public:
    CDibCanvas(int cx, int cy, COLORREF clrFill = RGB(255, 255, 255)) : m_cx(cx), m_cy(cy)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), reinterpret_cast<LPVOID*>(&m_pBits));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_dc.FillSolidRect(0, 0, cx, cy, clrFill);
    }
    ~CDibCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
    }

    // The colour at (x, y) counted from the top, alpha dropped.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD px = m_pBits[(m_cy - 1 - y) * m_cx + x];
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }

    CDC m_dc;
    int m_cx;
    int m_cy;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hbmp = nullptr;
    HGDIOBJ m_hOld = nullptr;
};
