#include "mfc/mfc.h"

#include <algorithm>
#include <cstdlib>

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "frames/FrameHelper.h"

// ---------------------------------------------------------------------------------------------------------
// Frames

CKVXPFrameHelper* CKVXPUtilities::GetFrameHelper(CWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;

    // The library's frame and mini-frame classes answer here with the helper they embed or keep once they exist.

    if (pFrame->IsKindOf(RUNTIME_CLASS(CDialog)) || pFrame->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
    {
        if (pFrame == AfxGetMainWnd())
            m_bDialogApp = TRUE;
        return nullptr;
    }
    return nullptr;
}

void CKVXPUtilities::RedrawFrame(CKVXPFrameHelper* pFrameHelper, BOOL bForce, BOOL bEvenHidden, BOOL bFrameChanged)
{
    // The control bars' relayout option joins bForce once the docking framework exists.
    if (pFrameHelper == nullptr || !bForce)
        return;

    CWnd* pFrame = pFrameHelper->m_pFrame;
    HWND hFrame = AfxGetSafeHwnd(pFrame);
    if (hFrame == nullptr || !::IsWindow(hFrame))
        return;
    if (!bEvenHidden && !::IsWindowVisible(hFrame))
        return;

    // Only the library's own frame classes report their maximized state to the non-client layout.

    CRect rect;
    ::GetWindowRect(hFrame, &rect);
    const UINT nFlags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE;
    ::SendMessage(hFrame, WM_SETREDRAW, FALSE, 0);
    ::SetWindowPos(hFrame, nullptr, 0, 0, rect.Width() + 1, rect.Height() + 1, nFlags);
    ::SetWindowPos(hFrame, nullptr, 0, 0, rect.Width(), rect.Height(), nFlags);
    ::SendMessage(hFrame, WM_SETREDRAW, TRUE, 0);

    if (bFrameChanged)
        ::SetWindowPos(hFrame, nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_FRAMECHANGED);

    m_bFrameMaximizedOnRedraw = FALSE;
    ::RedrawWindow(hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKVXPUtilities::FitRectToWorkArea(CRect& rect, const CRect* pMargins)
{
    CPoint pt = rect.TopLeft();
    if (m_bMiniFrameDragging)
        ::GetCursorPos(&pt);

    CRect rectWork;
    GetMonitorRect(&rectWork, pt, TRUE);
    const CRect margins = pMargins != nullptr ? *pMargins : CRect(0, 0, 0, 0);

    if (rect.right <= rectWork.left + margins.left)
        rect.OffsetRect(rectWork.left + margins.left - rect.right, 0);
    if (rect.left >= rectWork.right - margins.right)
        rect.OffsetRect(rectWork.right - margins.right - rect.left, 0);
    if (rect.top >= rectWork.bottom - margins.bottom)
        rect.OffsetRect(0, rectWork.bottom - margins.bottom - rect.top);
    if (rect.bottom < rectWork.top + margins.top)
        rect.OffsetRect(0, rectWork.top + margins.top - rect.bottom);
}

CSize* CKVXPUtilities::GetWindowFrameSize(CSize* pOut, CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || !::IsWindow(hWnd))
    {
        *pOut = CSize(0, 0);
        return pOut;
    }
    // Library dialogs drawing their own caption and library MDI children adjust the style here once they exist.
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    return GetFrameSizeForStyle(pOut, dwStyle, GetWindowDpi(pWnd));
}

void CKVXPUtilities::ResizeByOnePixel(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    ::SetWindowPos(hWnd, nullptr, 0, 0, rect.Width() + 1, rect.Height(), nFlags);
    ::SetWindowPos(hWnd, nullptr, 0, 0, rect.Width(), rect.Height(), nFlags);
}

void CKVXPUtilities::SetClassDropShadow(HWND hWnd, BOOL bOn)
{
    const ULONG_PTR nStyle = ::GetClassLongPtrW(hWnd, GCL_STYLE);
    const ULONG_PTR nNew = bOn ? (nStyle | CS_DROPSHADOW) : (nStyle & ~static_cast<ULONG_PTR>(CS_DROPSHADOW));
    if (nNew != nStyle)
        ::SetClassLongPtrW(hWnd, GCL_STYLE, static_cast<LONG_PTR>(nNew));
}

CSize* CKVXPUtilities::GetFrameSizeForStyle(CSize* pOut, DWORD dwStyle, UINT nDpi)
{
    const BOOL bCaption = (dwStyle & WS_CAPTION) != 0;
    const BOOL bDialogFrame = bCaption || (dwStyle & (WS_BORDER | DS_MODALFRAME)) != 0;
    const BOOL bMinimized = (dwStyle & WS_MINIMIZE) != 0;
    CKVXPGlobalData* pGlobal = GetGlobalData();

    if (IsClassicFrameMetrics() || !pGlobal->m_bIsWin10OrLater || bMinimized)
    {
        if ((dwStyle & WS_THICKFRAME) == 0)
        {
            *pOut = bDialogFrame ? CSize(GetSystemMetricsForDpi(SM_CXDLGFRAME, nDpi),
                                         GetSystemMetricsForDpi(SM_CYDLGFRAME, nDpi))
                                 : CSize(0, 0);
            return pOut;
        }
        if (bMinimized || (dwStyle & WS_CHILD) != 0)
        {
            *pOut = CSize(GetSystemMetricsForDpi(SM_CXDLGFRAME, nDpi), GetSystemMetricsForDpi(SM_CYDLGFRAME, nDpi));
            return pOut;
        }
        CSize size(GetSystemMetricsForDpi(SM_CXFRAME, nDpi), GetSystemMetricsForDpi(SM_CYFRAME, nDpi));
        if (!bCaption)
            size -= CSize(GetSystemMetricsForDpi(SM_CXBORDER, nDpi), GetSystemMetricsForDpi(SM_CYBORDER, nDpi));
        if (size.cx != 0 && size.cy != 0)
        {
            const int nPadded = GetSystemMetricsForDpi(SM_CXPADDEDBORDER, nDpi);
            size += CSize(nPadded, nPadded);
        }
        *pOut = size;
        return pOut;
    }

    if ((dwStyle & WS_THICKFRAME) == 0)
    {
        CSize size(0, 0);
        if (bDialogFrame)
        {
            size = CSize(GetSystemMetricsForDpi(SM_CXDLGFRAME, nDpi), GetSystemMetricsForDpi(SM_CYDLGFRAME, nDpi));
            if (bCaption)
            {
                const int nPadded = GetSystemMetricsForDpi(SM_CXPADDEDBORDER, nDpi);
                size += CSize(nPadded, nPadded);
            }
        }
        *pOut = size;
        return pOut;
    }
    if ((dwStyle & WS_CHILD) != 0)
    {
        *pOut = CSize(GetSystemMetricsForDpi(SM_CXDLGFRAME, nDpi), GetSystemMetricsForDpi(SM_CYDLGFRAME, nDpi));
        return pOut;
    }
    CRect rect(0, 0, 0, 0);
    pGlobal->AdjustWindowRectExForDpi(&rect, dwStyle & ~(WS_HSCROLL | WS_VSCROLL), FALSE, 0, nDpi);
    *pOut = CSize(std::min(std::abs(rect.left), std::abs(rect.right)), std::min(std::abs(rect.top), std::abs(rect.bottom)));
    return pOut;
}

CSize* CKVXPUtilities::GetCaptionButtonSize(CSize* pOut, CWnd* pWnd, UINT nSysCmd)
{
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    if (pMetrics != nullptr && pMetrics->GetNonClientMetrics(&ncm))
        *pOut = CSize(ncm.iCaptionWidth, ncm.iCaptionHeight);
    else
        *pOut = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));

    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (GetGlobalData()->m_bIsVistaOrLater && hWnd != nullptr && ::IsWindow(hWnd))
    {
        TITLEBARINFOEX info{};
        info.cbSize = sizeof(info);
        ::SendMessage(hWnd, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
        const int nIndex = nSysCmd == SC_MINIMIZE ? 2 : nSysCmd == SC_MAXIMIZE ? 3 : 5;
        const CRect rectButton(info.rgrect[nIndex]);
        if (!rectButton.IsRectEmpty())
            *pOut = rectButton.Size();
    }
    // The caption-button bounds of desktop composition limit the size once the visual manager reports it.
    return pOut;
}

BOOL CKVXPUtilities::IsMultiFrameApp()
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr && pWorkspace->m_nMultiFrameCmd != 0;
}

BOOL CKVXPUtilities::GetFrameViewBorderState(CWnd* /*pWnd*/, BOOL* /*pbActive*/)
{
    // Only a library frame under a visual manager that follows the window dark mode has a view border.
    return FALSE;
}

void CKVXPUtilities::RemoveSizingFromSystemMenu(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return;
    CWnd::ModifyStyle(hWnd, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0);

    HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
    if (hMenu == nullptr)
        return;
    for (UINT nCmd : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
        ::DeleteMenu(hMenu, nCmd, MF_BYCOMMAND);
    const UINT nState = ::GetMenuState(hMenu, 1, MF_BYPOSITION);
    if (nState != static_cast<UINT>(-1) && (nState & MF_SEPARATOR) != 0)
        ::DeleteMenu(hMenu, 1, MF_BYPOSITION);
}

BOOL CKVXPUtilities::ShowSystemMenu(CWnd* pCaption, int x, int y, BOOL /*bLibraryMenu*/)
{
    HWND hCaption = AfxGetSafeHwnd(pCaption);
    HWND hFrame = hCaption != nullptr ? ::GetParent(hCaption) : nullptr;
    if (hFrame == nullptr)
        return FALSE;
    HMENU hMenu = ::GetSystemMenu(hFrame, FALSE);
    if (hMenu == nullptr)
        return FALSE;

    ::SetMenuDefaultItem(hMenu, SC_CLOSE, FALSE);
    const UINT nSizing = ::IsZoomed(hFrame) ? MF_GRAYED : MF_ENABLED;
    const UINT nRestore = ::IsZoomed(hFrame) ? MF_ENABLED : MF_GRAYED;
    for (UINT nCmd : {SC_SIZE, SC_MOVE, SC_MAXIMIZE})
        ::EnableMenuItem(hMenu, nCmd, MF_BYCOMMAND | nSizing);
    ::EnableMenuItem(hMenu, SC_RESTORE, MF_BYCOMMAND | nRestore);

    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLong(hFrame, GWL_STYLE));
    if ((dwStyle & WS_THICKFRAME) == 0)
        ::EnableMenuItem(hMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    if ((dwStyle & WS_MAXIMIZEBOX) == 0)
    {
        ::DeleteMenu(hMenu, SC_RESTORE, MF_BYCOMMAND);
        ::DeleteMenu(hMenu, SC_MAXIMIZE, MF_BYCOMMAND);
    }
    if ((dwStyle & WS_MINIMIZEBOX) == 0)
        ::DeleteMenu(hMenu, SC_MINIMIZE, MF_BYCOMMAND);

    // bLibraryMenu shows the library's own popup menu through the context menu manager once it exists.
    const UINT nCmd = static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD, x, y, 0, hCaption, nullptr));
    if (nCmd != 0 && ::IsWindow(hFrame))
        ::SendMessage(hFrame, WM_SYSCOMMAND, nCmd, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Docking hit tests

BOOL CKVXPUtilities::CheckDockAlignment(CPoint pt, CKVXPBaseControlBar* /*pBar*/, int nSensitivity,
                                        CKVXPFrameHelper* /*pFrameHelper*/, BOOL bOuterEdge, DWORD& dwAlignment,
                                        DWORD dwEnabledAlignment, const CRect* pRect)
{
    // Until the docking framework exists there is no smart-docking marker or bar rectangle: pRect decides.
    if (pRect == nullptr)
        return FALSE;

    const CRect& r = *pRect;
    const int s = nSensitivity;
    const int nCaption = 0;
    const int nExtraCaption = 0;

    struct Zone
    {
        DWORD dwSide;
        CRect rect;
    };
    const Zone outer[] = {
        {CBRS_ALIGN_TOP, CRect(r.left - s, r.top - s, r.right + s, r.top)},
        {CBRS_ALIGN_LEFT, CRect(r.left - s, r.top - s, r.left, r.bottom + s)},
        {CBRS_ALIGN_BOTTOM, CRect(r.left - s, r.bottom, r.right + s, r.bottom + s)},
        {CBRS_ALIGN_RIGHT, CRect(r.right, r.top - s, r.right + s, r.bottom + s)},
    };
    const Zone inner[] = {
        {CBRS_ALIGN_TOP, CRect(r.left - s, r.top - s, r.right + s, r.top + nCaption + s)},
        {CBRS_ALIGN_LEFT, CRect(r.left - s, r.top - s, r.left + s, r.bottom + s)},
        {CBRS_ALIGN_BOTTOM, CRect(r.left - s, r.bottom - nExtraCaption - s, r.right + s, r.bottom + s)},
        {CBRS_ALIGN_RIGHT, CRect(r.right - s, r.top - s, r.right + s, r.bottom + s)},
    };
    for (const Zone& zone : bOuterEdge ? outer : inner)
    {
        if (zone.rect.PtInRect(pt) && (dwEnabledAlignment & zone.dwSide) != 0)
        {
            dwAlignment = zone.dwSide;
            return TRUE;
        }
    }
    return FALSE;
}

CRect& CKVXPUtilities::RotateRectSides(CRect& rect, int nAngle)
{
    const CRect old = rect;
    switch (nAngle)
    {
    case 90:
        rect.SetRect(old.bottom, old.left, old.top, old.right);
        break;
    case 180:
        rect.top = old.bottom;
        rect.bottom = old.top;
        break;
    case -90:
    case 270:
        rect.SetRect(old.top, old.right, old.bottom, old.left);
        break;
    default:
        break;
    }
    return rect;
}

void CKVXPUtilities::ReparentBars(CObList& bars, CWnd* pNewParent, BOOL bVisibleOnly)
{
    // Until the docking bars exist (sliders, deferred positioning) every window is moved at once.
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
    {
        CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, bars.GetNext(pos));
        HWND hWnd = AfxGetSafeHwnd(pWnd);
        if (hWnd == nullptr || !::IsWindow(hWnd))
            continue;
        if (bVisibleOnly && !::IsWindowVisible(hWnd))
            continue;

        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        ::ShowWindow(hWnd, SW_HIDE);
        pWnd->SetParent(pNewParent);
        ::SetWindowPos(hWnd, nullptr, -rect.Width(), -rect.Height(), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(hWnd, SW_SHOW);
    }
}
