#include "docking/ControlBar.h"
#include "docking/BaseTabWnd.h"
#include "docking/BaseTabbedBar.h"

#include "core/GlobalData.h"
#include "core/Registry.h"
#include "core/Utilities.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/WindowRects.h"
#include "toolbars/LibraryResourceScope.h"

#include <algorithm>
#include <cstdlib>

BOOL CKVXPControlBar::m_bHandleMinSize = FALSE;
BOOL CKVXPControlBar::m_bDeleteMenuItems = FALSE;
LPCWSTR CKVXPControlBar::m_lpszControlBarsSection = L"KVXControlBars";

namespace
{
// Reserved at the leading edge of a docked bar with the gripper style.
constexpr DWORD kGripperStyle = 0x400000;
constexpr int kGripperSize = 7;

struct ContextMenuItem
{
    UINT nCommand;
    UINT nStringID;
    LPCWSTR lpszDefault;
};

// The library's texts; the defaults stand in when the resource module carries no such string.
constexpr ContextMenuItem kContextMenuItems[] = {
    {CKVXPControlBar::kCmdFloating, 17039, L"&Floating"},
    {CKVXPControlBar::kCmdDocking, 17040, L"&Docking"},
    {CKVXPControlBar::kCmdTabbedDocument, 17088, L"&Tabbed Document"},
    {CKVXPControlBar::kCmdAutoHide, 17041, L"&Auto Hide"},
    {CKVXPControlBar::kCmdHide, 17042, L"&Hide"},
};
} // namespace

IMPLEMENT_DYNCREATE(CKVXPControlBar, CKVXPBaseControlBar)

BEGIN_MESSAGE_MAP(CKVXPControlBar, CKVXPBaseControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCDESTROY()
    ON_WM_CONTEXTMENU()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKVXPControlBar::CKVXPControlBar()
    : m_bRowChanged(FALSE), m_bFirstInGroup(TRUE), m_bLastInGroup(TRUE), m_bActiveInGroup(TRUE), m_nCount(0),
      m_pData(nullptr), m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2), m_cyBottomBorder(2),
      m_cxDefaultGap(0), m_nSpacing(2), m_nMRUWidth(32767), m_rectVirtual(0, 0, 0, 0), m_rectDragStart(0, 0, 0, 0),
      m_bCaptured(FALSE), m_nID(0), m_ptClientHotSpot(0, 0), m_bDerivedFlag(FALSE), m_bDblClick(FALSE),
      m_bDragging(FALSE), m_pMiniFrameRTC(RUNTIME_CLASS(CKVXPMiniFrameWnd)), m_hwndMiniFrameToBeClosed(nullptr),
      m_bExclusiveRow(FALSE), m_bPinState(FALSE), m_bIsMaximized(FALSE), m_sizeMin(1, 1),
      m_rectSavedDockedRect(0, 0, 0, 0), m_bRecentFloatingState(FALSE), m_bMiniFrameTookPress(FALSE)
{
}

CKVXPControlBar::~CKVXPControlBar()
{
    std::free(m_pData);
}

BOOL CKVXPControlBar::CreateBar(LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
    DWORD dwBarFlags, CCreateContext* pContext)
{
    return CreateBarEx(0, lpszClassName, dwStyle, rect, pParentWnd, nID, dwBarFlags, pContext);
}

BOOL CKVXPControlBar::CreateBarEx(DWORD dwStyleEx, LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID, DWORD dwBarFlags, CCreateContext* pContext)
{
    CString strClass;
    if (lpszClassName != nullptr)
        strClass = lpszClassName;
    else
        GetGlobalData()->RegisterWindowClass(&strClass, L"KVXPControlBar");

    m_nID = nID;
    if (!CreateBaseBarEx(dwStyleEx, strClass, nullptr, dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd,
            nID, dwBarFlags, pContext))
        return FALSE;

    CRect rectScreen(rect);
    if (pParentWnd != nullptr && pParentWnd->GetSafeHwnd() != nullptr)
        pParentWnd->ClientToScreen(rectScreen);
    if (m_recentDockInfo.m_recentFloatingInfo.m_rectDockedRect.IsRectEmpty())
        m_recentDockInfo.m_recentFloatingInfo.m_rectDockedRect = rectScreen;
    if (m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect.IsRectEmpty())
        m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect = rectScreen;
    if (!rectScreen.IsRectEmpty())
        m_recentDockInfo.m_rectRecentFloatingRect = rectScreen;

    SetOwner(pParentWnd);
    UpdateVirtualRect();

    if (CanFloat() && m_dwBarFlags != 0)
        m_dragFrameImpl.Init(this);
    return TRUE;
}

BOOL CKVXPControlBar::IsTabbed() const
{
    // A tab window counts only while a tabbed pane holds it.
    const HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    CWnd* pParent = hParent != nullptr ? CWnd::FromHandlePermanent(hParent) : nullptr;
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabWnd)))
        return FALSE;
    const HWND hHolder = ::GetParent(hParent);
    CWnd* pHolder = hHolder != nullptr ? CWnd::FromHandlePermanent(hHolder) : nullptr;
    return pHolder != nullptr && pHolder->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabbedBar));
}

BOOL CKVXPControlBar::CanDockOnDockBar(CKVXPBaseControlBar* pDockBar) const
{
    return pDockBar != nullptr && (pDockBar->GetCurrentAlignment() & m_dwEnabledAlignment) != 0;
}

// MDI tabbed documents come with the library's MDI frame.
BOOL CKVXPControlBar::CanBeTabbedDocument() const
{
    return FALSE;
}

int CKVXPControlBar::GetAvailableExpandSize() const
{
    if (m_hWnd == nullptr)
        return 0;
    const CRect rectWnd = WindowRectOf(this);
    const int nDelta = IsHorizontalBar() ? m_rectVirtual.Width() - rectWnd.Width()
                                         : m_rectVirtual.Height() - rectWnd.Height();
    return nDelta > 0 ? nDelta : 0;
}

int CKVXPControlBar::GetAvailableShrinkSize() const
{
    if (m_hWnd == nullptr)
        return 0;
    const CRect rectWnd = WindowRectOf(this);
    CSize sizeMin;
    GetMinimumSize(sizeMin);
    return IsHorizontalBar() ? rectWnd.Width() - sizeMin.cx : rectWnd.Height() - sizeMin.cy;
}

void CKVXPControlBar::CopyDockStateFrom(CKVXPControlBar* pOther)
{
    if (pOther == nullptr)
        return;
    CopyStateFrom(pOther);
    m_bFirstInGroup = pOther->m_bFirstInGroup;
    m_bLastInGroup = pOther->m_bLastInGroup;
    m_bActiveInGroup = pOther->m_bActiveInGroup;
    pOther->GetMinimumSize(m_sizeMin);
    m_recentDockInfo = pOther->m_recentDockInfo;
    m_rectSavedDockedRect = pOther->m_rectSavedDockedRect;
    m_bRecentFloatingState = pOther->m_bRecentFloatingState;
}

void CKVXPControlBar::GetBarName(CString& strName) const
{
    if (m_hWnd != nullptr)
        GetWindowText(strName);
}

CRect CKVXPControlBar::GetRecentDockedRectScreen() const
{
    CRect rect = m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect;
    CWnd* pRelative = m_recentDockInfo.m_pRecentDockBar;
    if (pRelative == nullptr)
        pRelative = m_pParentDockBar;
    if (pRelative == nullptr)
        pRelative = m_pDockSite;
    if (pRelative != nullptr && pRelative->GetSafeHwnd() != nullptr)
        pRelative->ClientToScreen(rect);
    return rect;
}

// ---- virtual rectangle and borders ----

void CKVXPControlBar::UpdateVirtualRect()
{
    if (m_hWnd == nullptr)
        return;
    CRect rect = WindowRectOf(this);
    const CSize size = ComputeStretchSize(FALSE, IsHorizontalBar());
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(rect);
    m_rectVirtual = rect;
}

void CKVXPControlBar::SetVirtualRectSize(int cx, int cy)
{
    if (m_hWnd == nullptr)
        return;
    CRect rect = WindowRectOf(this);
    rect.right = rect.left + cx;
    rect.bottom = rect.top + cy;
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(rect);
    m_rectVirtual = rect;
}

void CKVXPControlBar::GetVirtualRect(CRect& rect) const
{
    rect = m_rectVirtual;
    CWnd* pParent = m_hWnd != nullptr ? GetParent() : nullptr;
    if (pParent != nullptr)
        pParent->ClientToScreen(rect);
}

void CKVXPControlBar::OffsetVirtualRect(int dx, int dy)
{
    CWnd* pParent = m_hWnd != nullptr ? GetParent() : nullptr;
    if (IsHorizontalBar() && pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        dx = -dx;
    m_rectVirtual.OffsetRect(dx, dy);
}

HDWP CKVXPControlBar::MoveByAlignment(DWORD dwAlignment, int nDelta, HDWP hdwp)
{
    if (m_hWnd == nullptr)
        return hdwp;
    CPoint ptOffset(0, 0);
    switch (dwAlignment & KVXP_CBRS_ALIGN_ANY)
    {
    case 0x1000:
    case 0x4000:
        ptOffset.x = nDelta;
        break;
    case 0x2000:
    case 0x8000:
        ptOffset.y = nDelta;
        break;
    default:
        return hdwp;
    }
    CRect rect = WindowRectOf(this);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(rect);
    rect.OffsetRect(ptOffset);
    m_rectVirtual.OffsetRect(ptOffset);
    return SetWindowPosDeferred(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
        hdwp);
}

BOOL CKVXPControlBar::IsLeftOf(CRect rect, BOOL bScreen) const
{
    if (m_pParentDockBar == nullptr || m_hWnd == nullptr)
        return TRUE;
    CRect rectBar = WindowRectOf(this);
    if (!bScreen)
        m_pParentDockBar->ScreenToClient(rectBar);
    if (m_pParentDockBar->IsHorizontalBar())
        return rect.left < rectBar.left;
    return rect.top < rectBar.top;
}

void CKVXPControlBar::UpdateRecentDockedRect()
{
    if (m_hWnd == nullptr)
        return;
    CWnd* pRelative = m_pParentDockBar;
    if (pRelative == nullptr)
        pRelative = m_pDockSite;
    if (pRelative == nullptr || pRelative->GetSafeHwnd() == nullptr)
        return;
    CRect rect = WindowRectOf(this);
    pRelative->ScreenToClient(rect);
    m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect = rect;
}

void CKVXPControlBar::AdjustRectForBorders(CRect& rect, BOOL bHorz) const
{
    const DWORD dwStyle = m_dwBarStyle;
    if (!IsFloating() && !IsTabbed())
    {
        if ((dwStyle & 0x0100) != 0)
            rect.left++;
        if ((dwStyle & 0x0200) != 0)
            rect.top++;
        if ((dwStyle & 0x0400) != 0)
            rect.right--;
        if ((dwStyle & 0x0800) != 0)
            rect.bottom--;
    }
    if (bHorz)
    {
        rect.left += m_cxLeftBorder;
        rect.right -= m_cxRightBorder;
        rect.top += m_cyTopBorder;
        rect.bottom -= m_cyBottomBorder;
    }
    else
    {
        rect.left += m_cyTopBorder;
        rect.right -= m_cyBottomBorder;
        rect.top += m_cxLeftBorder;
        rect.bottom -= m_cxRightBorder;
    }
    if ((dwStyle & kGripperStyle) != 0 && (dwStyle & KVXP_CBRS_FLOATING) == 0)
    {
        if (!bHorz)
            rect.top += kGripperSize;
        else if (m_hWnd != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            rect.right -= kGripperSize;
        else
            rect.left += kGripperSize;
    }
}

BOOL CKVXPControlBar::AllocElements(int nCount, int nSize)
{
    if (nCount < 0 || nSize < 0)
        return FALSE;
    void* pData = nullptr;
    if (nCount > 0)
    {
        pData = std::calloc(static_cast<size_t>(nCount), static_cast<size_t>(nSize));
        if (pData == nullptr)
            return FALSE;
    }
    std::free(m_pData);
    m_pData = pData;
    m_nCount = nCount;
    return TRUE;
}

void CKVXPControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom, int nSpacing)
{
    m_cxLeftBorder = cxLeft;
    m_cxRightBorder = cxRight;
    m_cyTopBorder = cyTop;
    m_cyBottomBorder = cyBottom;
    m_cxDefaultGap = nSpacing;
}

void CKVXPControlBar::SetBorders(LPCRECT lpRect, int nSpacing)
{
    if (lpRect != nullptr)
        SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, nSpacing);
}

// ---- sizing along the row ----

int CKVXPControlBar::ResizeByDelta(int nDelta, HDWP /*hdwp*/)
{
    if (m_hWnd == nullptr)
        return 0;
    const int nExpand = GetAvailableExpandSize();
    const int nShrink = GetAvailableShrinkSize();
    if (nDelta > 0)
        nDelta = nExpand == 0 ? 0 : std::min(nDelta, nExpand);
    else if (nDelta < 0)
        nDelta = std::max(nDelta, -nShrink);

    CRect rect = WindowRectOf(this);
    if (IsHorizontalBar())
        rect.right += nDelta;
    else
        rect.bottom += nDelta;
    OnBeforeChangeSize(rect);
    if (nDelta != 0)
    {
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
            pParent->ScreenToClient(rect);
        MoveWindowDeferred(rect, TRUE, nullptr);
        OnAfterChangeSize(nDelta);
    }
    return nDelta;
}

void CKVXPControlBar::ResizeToRect(CSize& sizeChange, const CRect& rectScreen, BOOL bKeep, HDWP /*hdwp*/)
{
    sizeChange = CSize(0, 0);
    CWnd* pParent = m_hWnd != nullptr ? GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    const CRect rectWnd = WindowRectOf(this);
    CRect rect(rectScreen);
    if (!bKeep)
    {
        CSize sizeMin;
        GetMinimumSize(sizeMin);
        if (rect.Width() < sizeMin.cx)
        {
            if (rect.left == rectWnd.left || rect.right != rectWnd.right)
                rect.right = rectWnd.left + sizeMin.cx;
            else
                rect.left = rectWnd.right - sizeMin.cx;
        }
        if (rect.Height() < sizeMin.cy)
        {
            if (rect.top == rectWnd.top || rect.bottom != rectWnd.bottom)
                rect.bottom = rectWnd.top + sizeMin.cy;
            else
                rect.top = rectWnd.bottom - sizeMin.cy;
        }
    }
    sizeChange = CSize(rect.Width() - rectWnd.Width(), rect.Height() - rectWnd.Height());
    pParent->ScreenToClient(rect);
    MoveWindowDeferred(rect, TRUE, nullptr);
}

void CKVXPControlBar::CalcSizeChange(CSize& sizeChange, const CRect& rect) const
{
    CSize sizeMin;
    GetMinimumSize(sizeMin);
    const CRect rectWnd = WindowRectOf(this);
    sizeChange.cx = std::max(static_cast<int>(rect.Width()), static_cast<int>(sizeMin.cx)) - rectWnd.Width();
    sizeChange.cy = std::max(static_cast<int>(rect.Height()), static_cast<int>(sizeMin.cy)) - rectWnd.Height();
}

void CKVXPControlBar::AdjustSizeImmediate(BOOL bRelayout)
{
    if (m_hWnd == nullptr)
        return;
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CReBar)))
        return;
    const CSize size = ComputeStretchSize(FALSE, IsHorizontalBar());
    const CRect rectWnd = WindowRectOf(this);
    if (rectWnd.Size() != size)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pParentDockBar != nullptr)
    {
        UpdateVirtualRect();
        if (bRelayout)
        {
            if (m_pDockBarRow != nullptr)
                m_pDockBarRow->RepositionBars(this);
            RecalcDockSiteLayout();
        }
    }
}

void CKVXPControlBar::OnLayoutRTLChanged(BOOL /*bRightToLeft*/)
{
    if (m_hWnd != nullptr && IsHorizontalBar() && m_pParentDockBar != nullptr)
        SetWindowPos(nullptr, m_rectVirtual.left, m_rectVirtual.top, m_rectVirtual.Width(), m_rectVirtual.Height(),
            SWP_NOZORDER);
}

// ---- docking ----

BOOL CKVXPControlBar::BeforeDock(CKVXPBaseControlBar** /*ppDockBar*/, LPCRECT /*lpRect*/, int /*nMethod*/)
{
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr)
        m_bPinState = pMiniFrame->GetPinState();
    return TRUE;
}

BOOL CKVXPControlBar::DockIntoBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (!BeforeDock(&pDockBar, lpRect, nMethod))
        return FALSE;
    if (!DockToDockBar(pDockBar, lpRect, nMethod))
        return FALSE;
    AfterDock(pDockBar, lpRect, nMethod);
    return TRUE;
}

BOOL CKVXPControlBar::DockIntoRow(CKVXPBaseControlBar* pDockBar)
{
    return DockIntoBar(pDockBar, nullptr, 1);
}

BOOL CKVXPControlBar::DockToDockBar(CKVXPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (nMethod == 2)
    {
        pDockBar = m_recentDockInfo.m_pRecentDockBar;
        if (pDockBar == nullptr)
        {
            CKVXPDockManager* pManager = GetDockManagerOfSite();
            if (pManager != nullptr)
                pManager->DockBarToSite(this);
            return TRUE;
        }
    }
    if (pDockBar == nullptr || pDockBar->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return FALSE;
    if (!CanDockOnDockBar(pDockBar) || !pDockBar->CanAttachTo(this))
        return FALSE;
    if (!pDockBar->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)))
        return FALSE;
    CKVXPDockBar* pTarget = static_cast<CKVXPDockBar*>(pDockBar);

    const CRect rectWnd = WindowRectOf(this);
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    const BOOL bGoOnDragging = pMiniFrame != nullptr ? pMiniFrame->IsCaptured() : TRUE;

    pTarget->SendMessageW(WM_SETREDRAW, FALSE, 0);
    MoveToDockBar(pTarget, nMethod);
    switch (nMethod)
    {
    case 1:
        pTarget->DockControlBar(this, 1, rectWnd);
        if (bGoOnDragging)
            DragFromCurrentPos();
        break;
    case 2:
    case 4:
        pTarget->DockControlBar(this, static_cast<DWORD>(nMethod), lpRect);
        break;
    default:
        break;
    }
    pTarget->SendMessageW(WM_SETREDRAW, TRUE, 0);
    pTarget->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

void CKVXPControlBar::MoveToDockBar(CKVXPBaseControlBar* pDockBar, int nMethod)
{
    if (pDockBar == nullptr)
        return;
    if (pDockBar->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)))
        m_pParentDockBar = static_cast<CKVXPDockBar*>(pDockBar);
    AttachToDockSite(pDockBar, nMethod);
    m_dwBarStyle = (m_dwBarStyle & ~KVXP_CBRS_FLOATING) | KVXP_CBRS_BORDER_ANY;
    SetBarStyle(pDockBar->GetCurrentAlignment());
}

void CKVXPControlBar::AttachToDockSite(CWnd* pNewParent, int nMethod)
{
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    CWnd* pOldParent = GetParent();
    AfterParentChange(pNewParent, 0);

    if (pMiniFrame != nullptr)
    {
        const BOOL bKeep = nMethod == 1 && m_hwndMiniFrameToBeClosed == nullptr;
        pMiniFrame->RemoveControlBar(this, FALSE, bKeep);
        if (nMethod == 1)
        {
            if (m_hwndMiniFrameToBeClosed == nullptr)
                m_hwndMiniFrameToBeClosed = pMiniFrame->GetSafeHwnd();
            pMiniFrame->SendMessageW(WM_LBUTTONUP, 0, 0);
        }
    }
    if (pNewParent != nullptr && pNewParent->GetSafeHwnd() != nullptr)
        SetParent(pNewParent);
    RemoveFromDockSite(pOldParent);
}

void CKVXPControlBar::AfterParentChange(CWnd* /*pNewParent*/, UINT /*nFlags*/)
{
    if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
}

void CKVXPControlBar::RemoveFromDockSite(CWnd* /*pOldParent*/)
{
    UpdateVirtualRect();
    CWnd* pParent = m_hWnd != nullptr ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CKVXPDockBar)))
    {
        m_pParentDockBar = nullptr;
        m_pDockBarRow = nullptr;
    }
}

void CKVXPControlBar::UndockBar(BOOL bDelay)
{
    if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
    if (!bDelay)
        RecalcDockSiteLayout();
}

void CKVXPControlBar::UpdateDockingLayout()
{
    if (m_pDockBarRow != nullptr)
    {
        UpdateVirtualRect();
        return;
    }
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr)
        pMiniFrame->OnFrameSized();
}

void CKVXPControlBar::SaveDockPosition()
{
    m_recentDockInfo.m_pRecentDockBar = m_pParentDockBar;
    m_recentDockInfo.m_pRecentDockBarRow = m_pDockBarRow;
    if (m_pParentDockBar != nullptr)
        m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
    UpdateRecentDockedRect();
}

// A saved row index is never trusted beyond the rows the dock bar has: the dock bar appends at most one row then.
void CKVXPControlBar::RestoreDockPosition(CKVXPDockManager* pDockManager)
{
    if (m_bRecentFloatingState)
    {
        ShowBar(m_bRecentVisibleState, TRUE, FALSE);
        return;
    }
    if (pDockManager == nullptr)
        return;
    CKVXPDockBar* pDockBar = pDockManager->FindDockBar(m_recentDockInfo.m_dwRecentAlignmentToFrame, TRUE);
    if (pDockBar == nullptr)
        return;

    const int nRows = static_cast<int>(pDockBar->GetDockBarRows().GetCount());
    if (m_recentDockInfo.m_nRecentRowIndex < 0)
        m_recentDockInfo.m_nRecentRowIndex = 0;
    if (m_recentDockInfo.m_nRecentRowIndex > nRows)
        m_recentDockInfo.m_nRecentRowIndex = nRows;

    pDockManager->DockBarToSite(this, pDockBar->GetDockBarID(), m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect);
    if (m_pParentDockBar != nullptr)
    {
        m_pParentDockBar->ShowControlBar(this, m_bRecentVisibleState, TRUE, FALSE);
        if (m_pDockBarRow != nullptr)
            m_pDockBarRow->ExpandStretchedBars();
    }
}

// ---- floating ----

CKVXPMiniFrameWnd* CKVXPControlBar::CreateMiniFrame(CRect rect)
{
    if (m_pMiniFrameRTC == nullptr)
        return nullptr;
    CObject* pObject = m_pMiniFrameRTC->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CKVXPMiniFrameWnd)))
    {
        delete pObject;
        return nullptr;
    }
    CKVXPMiniFrameWnd* pMiniFrame = static_cast<CKVXPMiniFrameWnd*>(pObject);
    pMiniFrame->SetDockManager(GetDockManagerOfSite());

    CWnd* pOwner = GetDockSiteFrame();
    if (pOwner == nullptr)
        pOwner = GetTopLevelParentFrame(this, FALSE);
    if (pOwner == nullptr || !pMiniFrame->Create(nullptr, WS_POPUP, rect, pOwner))
    {
        if (pMiniFrame->GetSafeHwnd() == nullptr)
            delete pMiniFrame;
        return nullptr;
    }
    return pMiniFrame;
}

BOOL CKVXPControlBar::FloatBar(CRect rectFloat, int nMethod, BOOL bShow)
{
    if (m_hWnd == nullptr)
        return FALSE;
    if ((!IsDocked() && !IsTabbed()) || !CanFloat() || (GetStyle() & WS_CHILD) == 0)
        return TRUE;

    CFrameWnd* pSite = GetDockSiteFrame();
    CRect rectOld = WindowRectOf(this);
    if (pSite != nullptr)
        pSite->ScreenToClient(rectOld);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CPoint ptGrab = m_ptClientHotSpot;
    ClientToScreen(&ptGrab);

    if (!BeforeFloat(rectFloat, nMethod))
        return TRUE;

    const CRect rectMargins(16, 16, 16, 16);
    GetUtilities()->FitRectToWorkArea(rectFloat, &rectMargins);

    CKVXPMiniFrameWnd* pMiniFrame = CreateMiniFrame(rectFloat);
    if (pMiniFrame == nullptr)
        return FALSE;

    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (nMethod != 1 && pManager != nullptr && !CKVXPDockManager::m_bRestoringDockState)
        SaveDockPosition();

    pMiniFrame->SetRecentFloatingRect(m_recentDockInfo.m_rectRecentFloatingRect);
    AfterParentChange(pMiniFrame, 0);

    if (nMethod == 1)
    {
        CPoint ptClient = ptCursor;
        ScreenToClient(&ptClient);
        SendMessageW(WM_LBUTTONUP, 0xFFFF, MAKELPARAM(ptClient.x, ptClient.y));
    }

    CWnd* pOldParent = m_pParentDockBar != nullptr ? static_cast<CWnd*>(m_pParentDockBar) : GetParent();
    SetParent(pMiniFrame);
    RemoveFromDockSite(pOldParent);
    m_pParentDockBar = nullptr;
    m_pDockBarRow = nullptr;

    pMiniFrame->AddControlBar(this);
    pMiniFrame->OnFrameSized();
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);

    if (nMethod == 1 && (GetDragMode() & KVXP_DT_IMMEDIATE) != 0)
    {
        pMiniFrame->EnterDragMode(nullptr);
        pMiniFrame->SetCaptured(TRUE);
    }

    AfterFloat();
    m_dwBarStyle |= KVXP_CBRS_FLOATING;
    UpdateDockingLayout();
    if (bShow)
        pMiniFrame->AdjustLayout();

    if (nMethod == 1)
    {
        CRect rectFrame = WindowRectOf(pMiniFrame);
        CPoint ptHot = ptGrab;
        if (ptHot.x < rectFrame.left || ptHot.x > rectFrame.right)
            ptHot.x = rectFrame.CenterPoint().x;
        if (ptHot.y < rectFrame.top || ptHot.y > rectFrame.bottom)
            ptHot.y = rectFrame.top + pMiniFrame->GetCaptionHeight() / 2;
        rectFrame.OffsetRect(ptCursor - ptHot);
        pMiniFrame->SetWindowPos(nullptr, rectFrame.left, rectFrame.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pMiniFrame->SetDragStartPoint(ptCursor);
    }

    if (bShow)
    {
        ShowWindow(SW_SHOWNA);
        pMiniFrame->ShowWindow(SW_SHOWNA);
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        {
            pSite->RedrawWindow(rectOld, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN |
                RDW_NOERASE | RDW_NOINTERNALPAINT);
        }
        if (TakesFocusWhenFloated())
            pMiniFrame->SetFocus();
    }
    // The row the bar left gives its room back to the view.
    if (pManager != nullptr)
        pManager->RecalcLayout(TRUE);
    return TRUE;
}

void CKVXPControlBar::AfterFloat()
{
    SetBarStyle(0x2000);
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr)
    {
        pMiniFrame->SetPinState(m_bPinState);
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    if (m_bHandleMinSize)
        SetWindowRgn(nullptr, TRUE);
}

void CKVXPControlBar::CloseBar()
{
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr && IsFloating() && pMiniFrame->CanClose())
        pMiniFrame->CloseFrame();
}

// ---- dragging ----

void CKVXPControlBar::BeginDrag(BOOL bKeepGrabPoint)
{
    if (m_hWnd == nullptr)
        return;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    UpdateVirtualRect();
    if (bKeepGrabPoint)
    {
        m_ptClientHotSpot = ptCursor;
        ScreenToClient(&m_ptClientHotSpot);
    }
    if (m_bCaptured || !IsDocked())
        return;
    SetCapture();
    m_dragFrameImpl.m_ptHot = ptCursor;
    m_bCaptured = TRUE;
    SetDragging(TRUE);
    m_rectDragStart = WindowRectOf(this);
}

void CKVXPControlBar::EndCapture(BOOL bDestroyLeftMiniFrame)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bCaptured = FALSE;
    SetDragging(FALSE);
    if (bDestroyLeftMiniFrame)
    {
        if (m_hwndMiniFrameToBeClosed != nullptr && ::IsWindow(m_hwndMiniFrameToBeClosed))
            ::DestroyWindow(m_hwndMiniFrameToBeClosed);
        m_hwndMiniFrameToBeClosed = nullptr;
    }
}

void CKVXPControlBar::StopDrag()
{
    m_bDblClick = TRUE;
    SaveDockPosition();
    if (m_bCaptured)
        EndCapture(TRUE);
}

void CKVXPControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bCaptured || !CanFloat())
    {
        Default();
        return;
    }
    (void)nFlags;
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    const DWORD dwDragMode = GetDragMode();
    if ((dwDragMode & KVXP_DT_IMMEDIATE) != 0 || pMiniFrame != nullptr)
    {
        SaveDockPosition();
        if (pMiniFrame != nullptr)
        {
            if (pMiniFrame->GetBarCount() == 1)
            {
                CPoint pt = point;
                MapWindowPoints(pMiniFrame, &pt, 1);
                pMiniFrame->SendMessageW(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
                m_bMiniFrameTookPress = TRUE;
                return;
            }
            BeginDrag(TRUE);
            m_bMiniFrameTookPress = FALSE;
            return;
        }
        BeginDrag(TRUE);
        m_bMiniFrameTookPress = FALSE;
        Default();
        return;
    }
    if ((dwDragMode & KVXP_DT_STANDARD) != 0)
        BeginDrag(TRUE);
    Default();
}

void CKVXPControlBar::OnMouseMove(UINT nFlags, CPoint /*point*/)
{
    if (!m_bCaptured)
    {
        Default();
        return;
    }
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if ((GetDragMode() & KVXP_DT_IMMEDIATE) != 0)
    {
        const int dx = ptCursor.x - m_dragFrameImpl.m_ptHot.x;
        const int dy = ptCursor.y - m_dragFrameImpl.m_ptHot.y;
        m_rectDragStart.OffsetRect(dx, dy);
        OffsetVirtualRect(dx, dy);
        if (m_pParentDockBar != nullptr)
        {
            const HWND hWndSelf = m_hWnd;
            m_pParentDockBar->MoveControlBar(this, nFlags, dx, dy);
            if (!::IsWindow(hWndSelf))
                return;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        m_dragFrameImpl.m_ptHot = ptCursor;
    }
    else
    {
        m_dragFrameImpl.MoveDragFrame(FALSE);
    }
}

void CKVXPControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bCaptured)
    {
        EndCapture(nFlags != 0xFFFF);
        if ((GetDragMode() & KVXP_DT_STANDARD) != 0 &&
            (m_dragFrameImpl.IsMoving() || m_dragFrameImpl.m_nInsertedTabID != -1))
        {
            const CRect rectDrag = m_dragFrameImpl.m_rectDrag;
            if (m_dragFrameImpl.IsMoving())
                m_dragFrameImpl.EndDrawDragFrame(TRUE);
            SaveDockPosition();
            BOOL bDocked = FALSE;
            CKVXPBaseControlBar* pTarget = EndDockingDrag(bDocked);
            if (!bDocked && !rectDrag.IsRectEmpty() && pTarget != this)
                FloatBar(rectDrag, 5, TRUE);
        }
        return;
    }

    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr && pMiniFrame->IsWindowVisible() && !m_bDblClick)
    {
        CPoint pt = point;
        MapWindowPoints(pMiniFrame, &pt, 1);
        pMiniFrame->SendMessageW(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
        return;
    }

    m_bDblClick = FALSE;
    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->RestoreRecordedPositions(FALSE, nullptr);
    Default();
}

void CKVXPControlBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    StopDrag();
    if (CanFloat())
    {
        FloatBar(m_recentDockInfo.m_rectRecentFloatingRect, 2, TRUE);
        Default();
    }
}

void CKVXPControlBar::OnCancelMode()
{
    CKVXPBaseControlBar::OnCancelMode();
    if (m_bCaptured)
    {
        if ((GetDragMode() & KVXP_DT_STANDARD) != 0)
            m_dragFrameImpl.EndDrawDragFrame(TRUE);
        EndCapture(TRUE);
    }
}

void CKVXPControlBar::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE)
        OnCancelMode();
    CKVXPBaseControlBar::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CKVXPControlBar::TrackDockingMove(int nSensitivity, CKVXPBaseControlBar*& pDockBar)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    const CRect rectWnd = WindowRectOf(this);
    CRect rectVirtual;
    GetVirtualRect(rectVirtual);

    pDockBar = FindDockTargetAtPoint(pt, nSensitivity, FALSE, RUNTIME_CLASS(CKVXPDockBar));

    if (m_pParentDockBar != nullptr)
    {
        const CRect rectDock = WindowRectOf(m_pParentDockBar);
        CRect rectCommon;
        if (!rectCommon.IntersectRect(rectVirtual, rectDock))
            return TRUE;
        const BOOL bHorz = m_pParentDockBar->IsHorizontalBar();
        const int nLimit = 2 * nSensitivity;
        const BOOL bOut = bHorz ? (rectDock.left - rectVirtual.left > nLimit || rectVirtual.right - rectDock.right > nLimit)
                                : (rectDock.top - rectVirtual.top > nLimit || rectVirtual.bottom - rectDock.bottom > nLimit);
        return bOut && !rectDock.PtInRect(pt);
    }

    if (pDockBar != nullptr && CanDockOnDockBar(pDockBar))
    {
        const CRect rectDock = WindowRectOf(pDockBar);
        if (rectDock.PtInRect(pt))
            return TRUE;
        const double dWidth = rectWnd.Width() != 0 ? rectWnd.Width() : 1;
        const double dHeight = rectWnd.Height() != 0 ? rectWnd.Height() : 1;
        double d = 0;
        double t = nSensitivity;
        if (pt.x < rectDock.left)
        {
            d = rectDock.left - pt.x;
            t = nSensitivity * ((rectWnd.right - pt.x) * 100.0 / dWidth) * 0.01;
        }
        else if (pt.x > rectDock.right)
        {
            d = pt.x - rectDock.right;
            t = nSensitivity * ((pt.x - rectWnd.left) * 100.0 / dWidth) * 0.01;
        }
        else if (pt.y < rectDock.top)
        {
            d = rectDock.top - pt.y;
            t = nSensitivity * ((rectWnd.bottom - pt.y) * 100.0 / dHeight) * 0.01;
        }
        else if (pt.y > rectDock.bottom)
        {
            d = pt.y - rectDock.bottom;
            t = nSensitivity * ((pt.y - rectWnd.top) * 100.0 / dHeight) * 0.01;
        }
        return d <= t;
    }
    return FALSE;
}

// ---- context menu ----

void CKVXPControlBar::RemoveMenuItem(CMenu& menu, UINT nCommand)
{
    if (m_bDeleteMenuItems)
        menu.DeleteMenu(nCommand, MF_BYCOMMAND);
    else
        menu.EnableMenuItem(nCommand, MF_BYCOMMAND | MF_GRAYED);
}

BOOL CKVXPControlBar::LoadBarString(UINT nID, CString& str)
{
    str.Empty();
    CKVXPLibraryResourceScope scope;
    if (str.LoadString(nID) && !str.IsEmpty())
        return TRUE;
    for (const ContextMenuItem& item : kContextMenuItems)
    {
        if (item.nStringID == nID)
        {
            str = item.lpszDefault;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CKVXPControlBar::BuildDockingContextMenu(CMenu& menu)
{
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (const ContextMenuItem& item : kContextMenuItems)
    {
        CString strText;
        LoadBarString(item.nStringID, strText);
        menu.AppendMenu(MF_STRING, item.nCommand, strText);
    }

    const BOOL bInMiniFrame = GetParentMiniFrame() != nullptr;
    if (!CanFloat())
        RemoveMenuItem(menu, kCmdFloating);
    if (!CanAutoHide() || bInMiniFrame)
        RemoveMenuItem(menu, kCmdAutoHide);
    if (IsAutoHideMode())
    {
        RemoveMenuItem(menu, kCmdFloating);
        RemoveMenuItem(menu, kCmdDocking);
        menu.CheckMenuItem(kCmdAutoHide, MF_BYCOMMAND | MF_CHECKED);
        RemoveMenuItem(menu, kCmdHide);
    }
    if (!CanBeTabbedDocument())
        RemoveMenuItem(menu, kCmdTabbedDocument);
    if (IsTabbedDocument())
    {
        RemoveMenuItem(menu, kCmdFloating);
        RemoveMenuItem(menu, kCmdDocking);
        menu.CheckMenuItem(kCmdTabbedDocument, MF_BYCOMMAND | MF_CHECKED);
    }

    if (IsFloating())
        menu.CheckMenuItem(kCmdFloating, MF_BYCOMMAND | MF_CHECKED);
    else if (!IsAutoHideMode() && !IsTabbedDocument())
        menu.CheckMenuItem(kCmdDocking, MF_BYCOMMAND | MF_CHECKED);
    if ((m_dwEnabledAlignment & KVXP_CBRS_ALIGN_ANY) == 0)
        RemoveMenuItem(menu, kCmdDocking);
    if (!CanClose())
        RemoveMenuItem(menu, kCmdHide);
    return TRUE;
}

// The library has no context menu manager yet: the menu is tracked directly and answers the chosen command.
BOOL CKVXPControlBar::ShowDockingContextMenu(int x, int y)
{
    if (m_hWnd == nullptr)
        return FALSE;
    if ((m_dwEnabledAlignment & KVXP_CBRS_ALIGN_ANY) == 0 && !CanFloat() &&
        (!CanAutoHide() || GetParentMiniFrame() != nullptr))
        return FALSE;

    CMenu menu;
    if (!BuildDockingContextMenu(menu))
        return FALSE;
    if (!BeforeShowContextMenu(menu))
    {
        menu.DestroyMenu();
        return FALSE;
    }

    const HWND hWndSelf = m_hWnd;
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(menu.GetSafeHmenu(),
        TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, hWndSelf, nullptr));
    if (!::IsWindow(hWndSelf))
    {
        menu.DestroyMenu();
        return TRUE;
    }
    if (nCommand != 0 && AllowContextMenuCommand(nCommand))
    {
        switch (nCommand)
        {
        case kCmdTabbedDocument:
            ConvertToTabbedDocument(TRUE);
            break;
        case kCmdHide:
            CloseBar();
            break;
        case kCmdAutoHide:
            ToggleAutoHide();
            break;
        case kCmdDocking:
            if (IsFloating())
            {
                CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
                if (pMiniFrame != nullptr)
                    pMiniFrame->DockToRecentPosition();
            }
            break;
        case kCmdFloating:
            FloatBar(m_recentDockInfo.m_rectRecentFloatingRect, 0, TRUE);
            break;
        default:
            break;
        }
    }
    menu.DestroyMenu();
    return TRUE;
}

void CKVXPControlBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (ShowDockingContextMenu(point.x, point.y))
        return;
    CWnd* pFrame = GetDockSiteFrame();
    if (pFrame == nullptr)
        pFrame = GetTopLevelFrame();
    if (pFrame != nullptr)
        ShowBarContextMenu(pFrame, point.x, point.y);
}

// ---- registry ----

// Answers FALSE when the key cannot be created or a value cannot be written.
BOOL CKVXPControlBar::SaveBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildBarKey(m_lpszControlBarsSection, L"KVXPControlBar", lpszProfileName, nIndex, uiID);
    BOOL bWritten = FALSE;
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = OpenBarKey(provider, strKey, FALSE);
        if (pRegistry == nullptr)
            return FALSE;

        const BOOL bFloating = IsFloating();
        CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        const int nMaximized = pMiniFrame != nullptr ? pMiniFrame->IsMaximized() : 0;
        if (!bFloating)
        {
            UpdateRecentDockedRect();
            if (m_pParentDockBar != nullptr)
            {
                m_recentDockInfo.m_dwRecentAlignmentToFrame = m_pParentDockBar->GetCurrentAlignment();
                m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
            }
        }
        else if (pMiniFrame != nullptr)
        {
            pMiniFrame->GetWindowRect(m_recentDockInfo.m_rectRecentFloatingRect);
        }

        bWritten = pRegistry->WriteInt(L"ID", static_cast<int>(m_nID)) &&
            pRegistry->WriteRect(L"RectRecentFloat", m_recentDockInfo.m_rectRecentFloatingRect) &&
            pRegistry->WriteRect(L"RectRecentDocked", m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect) &&
            pRegistry->WriteDWord(L"RecentFrameAlignment", m_recentDockInfo.m_dwRecentAlignmentToFrame) &&
            pRegistry->WriteInt(L"RecentRowIndex", m_recentDockInfo.m_nRecentRowIndex) &&
            pRegistry->WriteInt(L"IsFloating", bFloating) && pRegistry->WriteInt(L"MRUWidth", m_nMRUWidth) &&
            pRegistry->WriteInt(L"PinState", m_bPinState) && pRegistry->WriteInt(L"IsMaximized", nMaximized);
    }
    const BOOL bBase = CKVXPBaseControlBar::SaveBarState(lpszProfileName, nIndex, uiID);
    return bWritten && bBase;
}

// A negative row index from the registry is ignored: rows are counted from 0.
BOOL CKVXPControlBar::LoadBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildBarKey(m_lpszControlBarsSection, L"KVXPControlBar", lpszProfileName, nIndex, uiID);
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = OpenBarKey(provider, strKey, TRUE);
        if (pRegistry == nullptr)
            return FALSE;

        DWORD dwValue = 0;
        if (pRegistry->ReadDWord(L"ID", dwValue))
            m_nID = dwValue;
        CRect rect;
        if (pRegistry->ReadRect(L"RectRecentFloat", rect))
            m_recentDockInfo.m_rectRecentFloatingRect = rect;
        if (pRegistry->ReadRect(L"RectRecentDocked", rect))
        {
            m_rectSavedDockedRect = rect;
            m_recentDockInfo.m_recentDockedInfo.m_rectDockedRect = rect;
        }
        int nValue = 0;
        if (pRegistry->ReadInt(L"RecentFrameAlignment", nValue))
            m_recentDockInfo.m_dwRecentAlignmentToFrame = static_cast<DWORD>(nValue);
        if (pRegistry->ReadDWord(L"RecentRowIndex", dwValue) && static_cast<int>(dwValue) >= 0)
            m_recentDockInfo.m_nRecentRowIndex = static_cast<int>(dwValue);
        if (pRegistry->ReadDWord(L"IsFloating", dwValue))
            m_bRecentFloatingState = dwValue != 0;
        if (pRegistry->ReadDWord(L"MRUWidth", dwValue))
            m_nMRUWidth = static_cast<int>(dwValue);
        if (pRegistry->ReadDWord(L"PinState", dwValue))
            m_bPinState = dwValue != 0;
        if (pRegistry->ReadDWord(L"IsMaximized", dwValue))
            m_bIsMaximized = dwValue != 0;
    }
    return CKVXPBaseControlBar::LoadBarState(lpszProfileName, nIndex, uiID);
}

// ---- destruction and accessibility ----

// A bar destroyed while docked leaves its row and the dock manager, so that neither keeps a dangling pointer.
void CKVXPControlBar::OnDestroy()
{
    if (m_bCaptured)
        EndCapture(FALSE);
    if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
    m_pParentDockBar = nullptr;
    m_pDockBarRow = nullptr;
    RemoveFromDockManager(this, FALSE, FALSE, FALSE);
    CKVXPBaseControlBar::OnDestroy();
}

void CKVXPControlBar::OnNcDestroy()
{
    CKVXPMiniFrameWnd::RegisterFloatingBar(this, FALSE);
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != nullptr)
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    CKVXPBaseControlBar::OnNcDestroy();
}

HRESULT CKVXPControlBar::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF && m_hWnd != nullptr)
    {
        CString strName;
        GetWindowText(strName);
        *pszName = strName.AllocSysString();
        return S_OK;
    }
    return CKVXPBaseControlBar::AccGetName(varChild, pszName);
}
