// Rectangles and visibility of windows that the docking code asks about, whether or not they exist yet.
#pragma once

#include "mfc/mfc.h"

inline BOOL IsWndVisible(const CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The window's rectangle in screen coordinates; empty without a window.
inline CRect WindowRectOf(const CWnd* pWnd)
{
    CRect rect;
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr)
        ::GetWindowRect(hWnd, &rect);
    return rect;
}

// Screen coordinates to the site's client coordinates; unchanged without a site window.
inline void ScreenToSite(CWnd* pSite, CRect& rect)
{
    HWND hSite = AfxGetSafeHwnd(pSite);
    if (hSite != nullptr)
        ::MapWindowPoints(nullptr, hSite, reinterpret_cast<LPPOINT>(&rect), 2);
}
