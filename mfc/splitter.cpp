#include "mfc/mfc.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

namespace
{
// Panes are drawn with the splitter's own sunken border, so they get none of their own.
constexpr DWORD kPaneStyle = AFX_WS_DEFAULT_VIEW & ~WS_BORDER;
constexpr int kMaxStaticPanes = 16;

// Sizes the panes of one direction in nSize pixels: each keeps its ideal size, the last takes the
// rest, and a pane that would be smaller than its minimum collapses to nothing.
void LayoutRowCol(int nCount, int nSize, int nGap, int* pnCur, int* pnIdeal, const int* pnMin)
{
    if (nSize < 0)
        nSize = 0;
    for (int i = 0; i < nCount - 1; ++i)
    {
        if (pnIdeal[i] < pnMin[i])
            pnIdeal[i] = 0;
        pnCur[i] = pnIdeal[i];
    }
    pnCur[nCount - 1] = INT_MAX;

    for (int i = 0; i < nCount; ++i)
    {
        if (nSize == 0)
        {
            pnCur[i] = 0;
            continue;
        }
        if (nSize < pnMin[i] && i != 0)
        {
            // No room for this one: the one before gets the space and the bar is not shown.
            pnCur[i] = 0;
            pnCur[i - 1] += nSize + nGap;
            nSize = 0;
            continue;
        }
        if (nSize < pnCur[i])
            pnCur[i] = nSize;
        nSize -= pnCur[i] + nGap;
        if (nSize < 0)
            nSize = 0;
    }
}

// Moves a pane or scroll bar within the deferred layout, unless it is already there. A child with
// a client edge (or a nested splitter) lays its edge over the splitter's border.
void DeferClientPos(AFX_SIZEPARENTPARAMS* pLayout, CWnd* pWnd, int x, int y, int cx, int cy, BOOL bScrollBar)
{
    if (pWnd == nullptr)
        return;
    CRect rect(x, y, x + cx, y + cy);
    if (!bScrollBar && ((pWnd->GetExStyle() & WS_EX_CLIENTEDGE) != 0 || pWnd->IsKindOf(RUNTIME_CLASS(CSplitterWnd))))
        rect.InflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    CRect rectOld;
    pWnd->GetWindowRect(&rectOld);
    ::MapWindowPoints(nullptr, ::GetParent(pWnd->m_hWnd), reinterpret_cast<LPPOINT>(&rectOld), 2);
    if (rect != rectOld)
        AfxRepositionWindow(pLayout, pWnd->m_hWnd, &rect);
}
}  // namespace

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd()
{
    // A 3-pixel bar between two 2-pixel sunken pane borders: the flat look of current Windows.
    m_cxSplitter = m_cySplitter = 3 + 2 + 2;
    m_cxBorderShare = m_cyBorderShare = 0;
    m_cxSplitterGap = m_cySplitterGap = 3 + 2 + 2;
    m_cxBorder = m_cyBorder = 2;
}

CSplitterWnd::~CSplitterWnd()
{
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
    DWORD dwStyle, UINT nID)
{
    // Dynamic splitting is between two panes at most each way.
    if (nMaxRows < 1 || nMaxRows > 2 || nMaxCols < 1 || nMaxCols > 2 || (nMaxRows == 1 && nMaxCols == 1))
        return FALSE;
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return FALSE;
    sizeMin.cx = std::max<LONG>(sizeMin.cx, 1);
    sizeMin.cy = std::max<LONG>(sizeMin.cy, 1);
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    m_nRows = m_nCols = 1;
    if (!CreateCommon(pParentWnd, sizeMin, dwStyle, nID))
        return FALSE;

    m_pDynamicViewClass = pContext->m_pNewViewClass;
    if (!CreateView(0, 0, m_pDynamicViewClass, sizeMin, pContext))
    {
        DestroyWindow();
        return FALSE;
    }
    m_pColInfo[0].nIdealSize = sizeMin.cx;
    m_pRowInfo[0].nIdealSize = sizeMin.cy;
    return TRUE;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (nRows < 1 || nRows > kMaxStaticPanes || nCols < 1 || nCols > kMaxStaticPanes || (nRows == 1 && nCols == 1))
        return FALSE;
    // A static splitter's panes never come and go.
    dwStyle &= ~SPLS_DYNAMIC_SPLIT;
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    return CreateCommon(pParentWnd, CSize(0, 0), dwStyle, nID);
}

BOOL CSplitterWnd::CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;

    delete[] m_pColInfo;
    delete[] m_pRowInfo;
    m_pColInfo = new CRowColInfo[m_nMaxCols];
    for (int col = 0; col < m_nMaxCols; ++col)
        m_pColInfo[col] = {sizeMin.cx, sizeMin.cx, -1};
    m_pRowInfo = new CRowColInfo[m_nMaxRows];
    for (int row = 0; row < m_nMaxRows; ++row)
        m_pRowInfo[row] = {sizeMin.cy, sizeMin.cy, -1};

    // The scroll bars are separate controls, not the window's own; the face-coloured background
    // shows only where no pane covers the client.
    const DWORD dwCreateStyle = (dwStyle & ~(WS_HSCROLL | WS_VSCROLL)) | WS_CHILD | WS_CLIPCHILDREN;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    if (!CreateEx(0, lpszClass, nullptr, dwCreateStyle, 0, 0, 0, 0, pParentWnd->m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    SetScrollStyle(dwStyle);
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (m_hWnd == nullptr || pViewClass == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return FALSE;
    if (GetDlgItem(IdFromRowCol(row, col)) != nullptr)
        return FALSE;  // the pane is there already

    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;

    // Without a context the new pane shows what the active pane shows.
    BOOL bSendInitialUpdate = FALSE;
    CCreateContext contextT;
    if (pContext == nullptr)
    {
        CWnd* pOldPane = GetActivePane();
        if (pOldPane != nullptr && pOldPane->IsKindOf(RUNTIME_CLASS(CView)))
        {
            auto pOldView = static_cast<CView*>(pOldPane);
            contextT.m_pLastView = pOldView;
            contextT.m_pCurrentDoc = pOldView->GetDocument();
            if (contextT.m_pCurrentDoc != nullptr)
                contextT.m_pNewDocTemplate = contextT.m_pCurrentDoc->GetDocTemplate();
        }
        contextT.m_pCurrentFrame = GetParentFrame();
        pContext = &contextT;
        bSendInitialUpdate = TRUE;
    }

    if (!pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return FALSE;
    auto pWnd = static_cast<CWnd*>(pViewClass->CreateObject());
    if (pWnd == nullptr)
        return FALSE;
    // A failed Create has already cleaned up as after a destroyed window.
    const CRect rect(CPoint(0, 0), sizeInit);
    if (!pWnd->Create(nullptr, nullptr, kPaneStyle, rect, this, static_cast<UINT>(IdFromRowCol(row, col)), pContext))
        return FALSE;
    if (bSendInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nMaxRows || m_pRowInfo == nullptr)
        return;
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nMaxRows || m_pRowInfo == nullptr || cyIdeal < 0 || cyMin < 0)
        return;
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nMaxCols || m_pColInfo == nullptr)
        return;
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nMaxCols || m_pColInfo == nullptr || cxIdeal < 0 || cxMin < 0)
        return;
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

DWORD CSplitterWnd::GetScrollStyle() const
{
    return (m_bHasHScroll ? WS_HSCROLL : 0) | (m_bHasVScroll ? WS_VSCROLL : 0);
}

void CSplitterWnd::SetScrollStyle(DWORD dwStyle)
{
    dwStyle &= WS_HSCROLL | WS_VSCROLL;
    m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
    if (m_hWnd == nullptr)
        return;

    // Bars are made when first needed and then only hidden, so the views keep their scroll state.
    for (int col = 0; col < m_nCols; ++col)
    {
        HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col);
        if (hWndBar == nullptr && m_bHasHScroll && CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + col))
            hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col);
        if (hWndBar != nullptr)
            ::ShowWindow(hWndBar, m_bHasHScroll ? SW_SHOW : SW_HIDE);
    }
    for (int row = 0; row < m_nRows; ++row)
    {
        HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row);
        if (hWndBar == nullptr && m_bHasVScroll && CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + row))
            hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row);
        if (hWndBar != nullptr)
            ::ShowWindow(hWndBar, m_bHasVScroll ? SW_SHOW : SW_HIDE);
    }

    HWND hWndBox = ::GetDlgItem(m_hWnd, AFX_IDW_SIZE_BOX);
    if (m_bHasHScroll && m_bHasVScroll)
    {
        if (hWndBox == nullptr && CreateScrollBarCtrl(SBS_SIZEBOX, AFX_IDW_SIZE_BOX))
            hWndBox = ::GetDlgItem(m_hWnd, AFX_IDW_SIZE_BOX);
        if (hWndBox != nullptr)
            ::ShowWindow(hWndBox, SW_SHOW);
    }
    else if (hWndBox != nullptr)
        ::DestroyWindow(hWndBox);
}

BOOL CSplitterWnd::CreateScrollBarCtrl(DWORD dwStyle, UINT nID)
{
    return ::CreateWindowEx(0, _T("SCROLLBAR"), nullptr, dwStyle | WS_VISIBLE | WS_CHILD, 0, 0, 1, 1, m_hWnd,
               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), AfxGetInstanceHandle(), nullptr) != nullptr;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (m_hWnd == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr && m_hWnd != nullptr && ::GetParent(hWnd) == m_hWnd)
    {
        const int nID = ::GetDlgCtrlID(hWnd);
        const int row = (nID - AFX_IDW_PANE_FIRST) / 16;
        const int col = (nID - AFX_IDW_PANE_FIRST) % 16;
        if (nID >= AFX_IDW_PANE_FIRST && nID <= AFX_IDW_PANE_LAST && row < m_nRows && col < m_nCols)
        {
            if (pRow != nullptr)
                *pRow = row;
            if (pCol != nullptr)
                *pCol = col;
            return TRUE;
        }
    }
    if (pRow != nullptr)
        *pRow = -1;
    if (pCol != nullptr)
        *pCol = -1;
    return FALSE;
}

void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(&rect);
    rect.DeflateRect(m_cxBorder, m_cyBorder);
    if (m_bHasVScroll)
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_bHasHScroll)
        rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
}

int CSplitterWnd::ColumnLeft(int col) const
{
    int x = m_cxBorder;
    for (int i = 0; i < col && i < m_nCols; ++i)
        x += std::max(m_pColInfo[i].nCurSize, 0) + m_cxSplitterGap;
    return x;
}

int CSplitterWnd::RowTop(int row) const
{
    int y = m_cyBorder;
    for (int i = 0; i < row && i < m_nRows; ++i)
        y += std::max(m_pRowInfo[i].nCurSize, 0) + m_cySplitterGap;
    return y;
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_pColInfo == nullptr || m_pRowInfo == nullptr)
        return;

    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.DeflateRect(m_cxBorder, m_cyBorder);
    CRect rectInside;
    GetInsideRect(rectInside);

    {
        int nCur[kMaxStaticPanes] = {}, nIdeal[kMaxStaticPanes] = {}, nMin[kMaxStaticPanes] = {};
        for (int col = 0; col < m_nCols; ++col)
        {
            nIdeal[col] = m_pColInfo[col].nIdealSize;
            nMin[col] = m_pColInfo[col].nMinSize;
        }
        LayoutRowCol(m_nCols, rectInside.Width(), m_cxSplitterGap, nCur, nIdeal, nMin);
        for (int col = 0; col < m_nCols; ++col)
        {
            m_pColInfo[col].nCurSize = nCur[col];
            m_pColInfo[col].nIdealSize = nIdeal[col];
        }
        for (int row = 0; row < m_nRows; ++row)
        {
            nIdeal[row] = m_pRowInfo[row].nIdealSize;
            nMin[row] = m_pRowInfo[row].nMinSize;
        }
        LayoutRowCol(m_nRows, rectInside.Height(), m_cySplitterGap, nCur, nIdeal, nMin);
        for (int row = 0; row < m_nRows; ++row)
        {
            m_pRowInfo[row].nCurSize = nCur[row];
            m_pRowInfo[row].nIdealSize = nIdeal[row];
        }
    }

    AFX_SIZEPARENTPARAMS layout = {};
    layout.hDWP = ::BeginDeferWindowPos((m_nMaxCols + 1) * (m_nMaxRows + 1) + 1);

    const int cxScroll = rectClient.right - rectInside.right;
    const int cyScroll = rectClient.bottom - rectInside.bottom;
    if (m_bHasHScroll && m_bHasVScroll)
    {
        CWnd* pBox = GetDlgItem(AFX_IDW_SIZE_BOX);
        if (pBox != nullptr)
        {
            pBox->EnableWindow(GetSizingParent() != nullptr);
            DeferClientPos(&layout, pBox, rectInside.right, rectInside.bottom, cxScroll, cyScroll, TRUE);
        }
    }
    if (m_bHasHScroll)
    {
        // The split box, while a column can still be added, sits left of the first bar.
        int x = rectClient.left;
        for (int col = 0; col < m_nCols; ++col)
        {
            int cx = m_pColInfo[col].nCurSize;
            if (col == 0 && m_nCols < m_nMaxCols)
            {
                x += m_cxSplitter;
                cx -= m_cxSplitter;
            }
            DeferClientPos(&layout, GetDlgItem(AFX_IDW_HSCROLL_FIRST + col), x, rectInside.bottom, std::max(cx, 0),
                cyScroll, TRUE);
            x += cx + m_cxSplitterGap;
        }
    }
    if (m_bHasVScroll)
    {
        int y = rectClient.top;
        for (int row = 0; row < m_nRows; ++row)
        {
            int cy = m_pRowInfo[row].nCurSize;
            if (row == 0 && m_nRows < m_nMaxRows)
            {
                y += m_cySplitter;
                cy -= m_cySplitter;
            }
            DeferClientPos(&layout, GetDlgItem(AFX_IDW_VSCROLL_FIRST + row), rectInside.right, y, cxScroll,
                std::max(cy, 0), TRUE);
            y += cy + m_cySplitterGap;
        }
    }

    int x = rectClient.left;
    for (int col = 0; col < m_nCols; ++col)
    {
        const int cx = m_pColInfo[col].nCurSize;
        int y = rectClient.top;
        for (int row = 0; row < m_nRows; ++row)
        {
            const int cy = m_pRowInfo[row].nCurSize;
            DeferClientPos(&layout, GetPane(row, col), x, y, cx, cy, FALSE);
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }

    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);

    DrawAllSplitBars(nullptr, rectInside.right, rectInside.bottom);
}

void CSplitterWnd::DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside)
{
    CRect rectClient;
    GetClientRect(&rectClient);

    // The bars run to the window's edge, past the borders.
    for (int col = 0; col < m_nCols - 1; ++col)
    {
        const int x = ColumnLeft(col) + std::max(m_pColInfo[col].nCurSize, 0) + m_cxBorderShare;
        if (x > cxInside)
            break;
        OnDrawSplitter(pDC, splitBar, CRect(x, rectClient.top, x + m_cxSplitter, rectClient.bottom));
    }
    for (int row = 0; row < m_nRows - 1; ++row)
    {
        const int y = RowTop(row) + std::max(m_pRowInfo[row].nCurSize, 0) + m_cyBorderShare;
        if (y > cyInside)
            break;
        OnDrawSplitter(pDC, splitBar, CRect(rectClient.left, y, rectClient.right, y + m_cySplitter));
    }

    // A sunken border round each pane; the last column and row take in the shared scroll bars.
    const int cxScroll = m_bHasVScroll ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyScroll = m_bHasHScroll ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    for (int col = 0; col < m_nCols; ++col)
    {
        const int x = ColumnLeft(col) - m_cxBorder;
        int cx = std::max(m_pColInfo[col].nCurSize, 0) + 2 * m_cxBorder;
        if (col == m_nCols - 1)
            cx += cxScroll;
        for (int row = 0; row < m_nRows; ++row)
        {
            const int y = RowTop(row) - m_cyBorder;
            int cy = std::max(m_pRowInfo[row].nCurSize, 0) + 2 * m_cyBorder;
            if (row == m_nRows - 1)
                cy += cyScroll;
            OnDrawSplitter(pDC, splitBorder, CRect(x, y, x + cx, y + cy));
        }
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rectArg)
{
    if (pDC == nullptr)
    {
        RedrawWindow(&rectArg, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }

    CRect rect = rectArg;
    switch (nType)
    {
    case splitBorder:
        // Sunken: the pane looks set into the splitter.
        pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DFACE));
        return;
    case splitBox:
        // Raised, like a button the user can grab.
        pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DDKSHADOW));
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW));
        rect.DeflateRect(1, 1);
        break;
    case splitBar:
    case splitIntersection:
        break;
    }
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
}

void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    // Drawn over the panes too, so not clipped by the children.
    HDC hDC = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hDC == nullptr)
        return;
    if ((GetStyle() & SPLS_INVERT_TRACKER) != 0)
        ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    else
    {
        HGDIOBJ hOldBrush = ::SelectObject(hDC, AfxGetSafeHandle(CDC::GetHalftoneBrush()));
        ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
        ::SelectObject(hDC, hOldBrush);
    }
    ::ReleaseDC(m_hWnd, hDC);
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.DeflateRect(m_cxBorder, m_cyBorder);
    CRect rectInside;
    GetInsideRect(rectInside);

    if (m_bHasVScroll && m_nRows < m_nMaxRows)
        OnDrawSplitter(&dc, splitBox,
            CRect(rectInside.right, rectClient.top, rectClient.right, rectClient.top + m_cySplitter));
    if (m_bHasHScroll && m_nCols < m_nMaxCols)
        OnDrawSplitter(&dc, splitBox,
            CRect(rectClient.left, rectInside.bottom, rectClient.left + m_cxSplitter, rectClient.bottom));
    DrawAllSplitBars(&dc, rectInside.right, rectInside.bottom);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
}

LRESULT CSplitterWnd::OnDisplayChange(WPARAM, LPARAM)
{
    // Scroll bar sizes may have changed with the display.
    if (!IsIconic() && IsWindowVisible())
        RecalcLayout();
    return Default();
}

void CSplitterWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The size box sizes the window that owns our corner, not the splitter.
    if ((nID & 0xFFF0) == SC_SIZE)
    {
        CWnd* pParent = GetSizingParent();
        if (pParent != nullptr)
        {
            pParent->SendMessage(WM_SYSCOMMAND, nID, lParam);
            return;
        }
    }
    CWnd::OnSysCommand(nID, lParam);
}

CWnd* CSplitterWnd::GetSizingParent()
{
    CRect rectClient;
    GetClientRect(&rectClient);

    CWnd* pParent = this;
    if ((pParent->GetStyle() & WS_THICKFRAME) == 0)
        pParent = GetParent();
    if (pParent == nullptr || (pParent->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZE)) != WS_THICKFRAME)
        return nullptr;
    CRect rect;
    pParent->GetClientRect(&rect);
    pParent->ClientToScreen(&rect);
    ScreenToClient(&rect);
    return rect.BottomRight() == rectClient.BottomRight() ? pParent : nullptr;
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    if (m_hWnd == nullptr || m_pColInfo == nullptr)
        return noHit;
    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.DeflateRect(m_cxBorder, m_cyBorder);
    CRect rectInside;
    GetInsideRect(rectInside);

    if (m_bHasVScroll && m_nRows < m_nMaxRows &&
        CRect(rectInside.right, rectClient.top, rectClient.right, rectClient.top + m_cySplitter).PtInRect(pt))
        return vSplitterBox;
    if (m_bHasHScroll && m_nCols < m_nMaxCols &&
        CRect(rectClient.left, rectInside.bottom, rectClient.left + m_cxSplitter, rectClient.bottom).PtInRect(pt))
        return hSplitterBox;

    // The pane borders beside a bar count as the bar.
    int col = 0;
    for (; col < m_nCols - 1; ++col)
    {
        const int x = ColumnLeft(col) + std::max(m_pColInfo[col].nCurSize, 0);
        if (pt.x >= x && pt.x < x + m_cxSplitterGap && pt.y >= rectClient.top && pt.y < rectClient.bottom)
            break;
    }
    int row = 0;
    for (; row < m_nRows - 1; ++row)
    {
        const int y = RowTop(row) + std::max(m_pRowInfo[row].nCurSize, 0);
        if (pt.y >= y && pt.y < y + m_cySplitterGap && pt.x >= rectClient.left && pt.x < rectClient.right)
            break;
    }

    if (col != m_nCols - 1)
        return row != m_nRows - 1 ? splitterIntersection1 + row * 15 + col : hSplitterBar1 + col;
    if (row != m_nRows - 1)
        return vSplitterBar1 + row;
    return noHit;
}

void CSplitterWnd::GetHitRect(int ht, CRect& rectHit)
{
    CRect rectInside;
    GetInsideRect(rectInside);
    // The tracker is the bar proper: the gap less the pane borders on each side.
    const int cxTracker = std::max(m_cxSplitterGap - 2 * m_cxBorder, 1);
    const int cyTracker = std::max(m_cySplitterGap - 2 * m_cyBorder, 1);
    m_ptTrackOffset = CPoint(0, 0);

    if (ht == vSplitterBox || (ht >= vSplitterBar1 && ht <= vSplitterBar15))
    {
        int y = rectInside.top;
        if (ht == vSplitterBox)
            m_rectLimit.top = rectInside.top;
        else
        {
            const int row = ht - vSplitterBar1;
            m_rectLimit.top = RowTop(row);
            y = RowTop(row) + std::max(m_pRowInfo[row].nCurSize, 0) + m_cyBorder;
        }
        m_rectLimit.bottom = rectInside.bottom - cyTracker;
        m_ptTrackOffset.y = -(cyTracker / 2);
        rectHit.SetRect(rectInside.left, y, rectInside.right, y + cyTracker);
    }
    else if (ht == hSplitterBox || (ht >= hSplitterBar1 && ht <= hSplitterBar15))
    {
        int x = rectInside.left;
        if (ht == hSplitterBox)
            m_rectLimit.left = rectInside.left;
        else
        {
            const int col = ht - hSplitterBar1;
            m_rectLimit.left = ColumnLeft(col);
            x = ColumnLeft(col) + std::max(m_pColInfo[col].nCurSize, 0) + m_cxBorder;
        }
        m_rectLimit.right = rectInside.right - cxTracker;
        m_ptTrackOffset.x = -(cxTracker / 2);
        rectHit.SetRect(x, rectInside.top, x + cxTracker, rectInside.bottom);
    }
    else
        rectHit.SetRectEmpty();
}

void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit || m_bTracking)
        return;

    GetInsideRect(m_rectLimit);
    if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
    {
        const int row = (ht - splitterIntersection1) / 15;
        const int col = (ht - splitterIntersection1) % 15;
        GetHitRect(row + vSplitterBar1, m_rectTracker);
        const int yTrackOffset = m_ptTrackOffset.y;
        GetHitRect(col + hSplitterBar1, m_rectTracker2);
        m_ptTrackOffset.y = yTrackOffset;
        m_bTracking2 = TRUE;
    }
    else if (ht == bothSplitterBox)
    {
        GetHitRect(vSplitterBox, m_rectTracker);
        const int yTrackOffset = m_ptTrackOffset.y;
        GetHitRect(hSplitterBox, m_rectTracker2);
        m_ptTrackOffset.y = yTrackOffset;
        m_bTracking2 = TRUE;
        // Start in the middle of the single pane, as the keyboard split does.
        m_rectTracker.OffsetRect(0, m_rectLimit.Height() / 2);
        m_rectTracker2.OffsetRect(m_rectLimit.Width() / 2, 0);
    }
    else
        GetHitRect(ht, m_rectTracker);

    // Let the active view keep what it needs before the focus goes.
    CWnd* pPane = GetActivePane();
    if (pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView)))
        static_cast<CView*>(pPane)->OnActivateFrame(WA_INACTIVE, GetParentFrame());

    SetCapture();
    SetFocus();
    // Nothing may paint over the tracker while it shows.
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_bTracking = TRUE;
    m_htTrack = ht;
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
    SetSplitCursor(ht);
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Cleared first: releasing the capture comes back here through WM_CAPTURECHANGED.
    m_bTracking = FALSE;
    const BOOL bTracking2 = m_bTracking2;
    m_bTracking2 = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    OnInvertTracker(m_rectTracker);
    if (bTracking2)
        OnInvertTracker(m_rectTracker2);

    CWnd* pOldActivePane = GetActivePane();
    // The trackers stand a pane border past where the pane before them is to end.
    const int yBar = m_rectTracker.top - m_cyBorder;
    const int xBar = (bTracking2 ? m_rectTracker2.left : m_rectTracker.left) - m_cxBorder;
    if (bAccept)
    {
        const int ht = m_htTrack;
        if (ht == vSplitterBox)
            SplitRow(yBar);
        else if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
        {
            TrackRowSize(yBar, ht - vSplitterBar1);
            RecalcLayout();
        }
        else if (ht == hSplitterBox)
            SplitColumn(xBar);
        else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
        {
            TrackColumnSize(xBar, ht - hSplitterBar1);
            RecalcLayout();
        }
        else if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
        {
            TrackRowSize(yBar, (ht - splitterIntersection1) / 15);
            TrackColumnSize(xBar, (ht - splitterIntersection1) % 15);
            RecalcLayout();
        }
        else if (ht == bothSplitterBox)
        {
            SplitRow(yBar);
            SplitColumn(xBar);
        }
    }
    m_htTrack = noHit;

    if (pOldActivePane != nullptr && pOldActivePane == GetActivePane())
        SetActivePane(-1, -1, pOldActivePane);
}

void CSplitterWnd::TrackRowSize(int y, int row)
{
    if (row < 0 || row >= m_nRows - 1)
        return;
    CRowColInfo& info = m_pRowInfo[row];
    info.nIdealSize = std::max(y - RowTop(row), 0);
    if (info.nIdealSize < info.nMinSize)
    {
        info.nIdealSize = 0;
        if ((GetStyle() & SPLS_DYNAMIC_SPLIT) != 0)
            DeleteRow(row);
    }
    else if (info.nCurSize + m_pRowInfo[row + 1].nCurSize < info.nIdealSize + m_pRowInfo[row + 1].nMinSize)
    {
        // No room left for the row below.
        if ((GetStyle() & SPLS_DYNAMIC_SPLIT) != 0)
            DeleteRow(row + 1);
    }
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    if (col < 0 || col >= m_nCols - 1)
        return;
    CRowColInfo& info = m_pColInfo[col];
    info.nIdealSize = std::max(x - ColumnLeft(col), 0);
    if (info.nIdealSize < info.nMinSize)
    {
        info.nIdealSize = 0;
        if ((GetStyle() & SPLS_DYNAMIC_SPLIT) != 0)
            DeleteColumn(col);
    }
    else if (info.nCurSize + m_pColInfo[col + 1].nCurSize < info.nIdealSize + m_pColInfo[col + 1].nMinSize)
    {
        if ((GetStyle() & SPLS_DYNAMIC_SPLIT) != 0)
            DeleteColumn(col + 1);
    }
}

void CSplitterWnd::SetSplitCursor(int ht)
{
    LPCTSTR lpszCursor = IDC_ARROW;
    if (ht == vSplitterBox || (ht >= vSplitterBar1 && ht <= vSplitterBar15))
        lpszCursor = IDC_SIZENS;
    else if (ht == hSplitterBox || (ht >= hSplitterBar1 && ht <= hSplitterBar15))
        lpszCursor = IDC_SIZEWE;
    else if (ht == bothSplitterBox || (ht >= splitterIntersection1 && ht <= splitterIntersection225))
        lpszCursor = IDC_SIZEALL;
    ::SetCursor(::LoadCursor(nullptr, lpszCursor));
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && AfxGetSafeHwnd(pWnd) == m_hWnd)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        SetSplitCursor(m_bTracking ? m_htTrack : HitTest(pt));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint pt)
{
    if (m_bTracking && ::GetCapture() != m_hWnd)
        StopTracking(FALSE);
    if (!m_bTracking)
    {
        SetSplitCursor(HitTest(pt));
        return;
    }

    pt.Offset(m_ptTrackOffset);
    pt.x = std::max(m_rectLimit.left, std::min(pt.x, m_rectLimit.right));
    pt.y = std::max(m_rectLimit.top, std::min(pt.y, m_rectLimit.bottom));

    const int ht = m_htTrack;
    const BOOL bMovesRow = ht == vSplitterBox || (ht >= vSplitterBar1 && ht <= vSplitterBar15) ||
        ht == bothSplitterBox || (ht >= splitterIntersection1 && ht <= splitterIntersection225);
    const BOOL bMovesCol = ht == hSplitterBox || (ht >= hSplitterBar1 && ht <= hSplitterBar15) ||
        ht == bothSplitterBox || (ht >= splitterIntersection1 && ht <= splitterIntersection225);
    // The column tracker is the second one when both move.
    CRect& rectCol = m_bTracking2 ? m_rectTracker2 : m_rectTracker;
    if (bMovesRow && m_rectTracker.top != pt.y)
    {
        OnInvertTracker(m_rectTracker);
        m_rectTracker.OffsetRect(0, pt.y - m_rectTracker.top);
        OnInvertTracker(m_rectTracker);
    }
    if (bMovesCol && rectCol.left != pt.x)
    {
        OnInvertTracker(rectCol);
        rectCol.OffsetRect(pt.x - rectCol.left, 0);
        OnInvertTracker(rectCol);
    }
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint pt)
{
    if (m_bTracking)
        return;
    StartTracking(HitTest(pt));
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint pt)
{
    if (!m_bTracking)
        return;
    // The tracker ends where the button comes up, even if no move was seen there.
    OnMouseMove(nFlags, pt);
    StopTracking(TRUE);
}

void CSplitterWnd::OnLButtonDblClk(UINT, CPoint pt)
{
    const int ht = HitTest(pt);
    StopTracking(FALSE);
    if ((GetStyle() & SPLS_DYNAMIC_SPLIT) == 0)
        return;

    // A double click splits in half, or takes the split away keeping the active pane.
    if (ht == vSplitterBox)
        SplitRow(m_pRowInfo[0].nCurSize / 2);
    else if (ht == hSplitterBox)
        SplitColumn(m_pColInfo[0].nCurSize / 2);
    else if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
    {
        int rowDelete = ht - vSplitterBar1;
        int row = -1;
        if (GetActivePane(&row, nullptr) != nullptr && row == rowDelete)
            ++rowDelete;
        DeleteRow(rowDelete);
    }
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
    {
        int colDelete = ht - hSplitterBar1;
        int col = -1;
        if (GetActivePane(nullptr, &col) != nullptr && col == colDelete)
            ++colDelete;
        DeleteColumn(colDelete);
    }
    else if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
    {
        int rowDelete = (ht - splitterIntersection1) / 15;
        int colDelete = (ht - splitterIntersection1) % 15;
        int row = -1, col = -1;
        if (GetActivePane(&row, &col) != nullptr)
        {
            if (row == rowDelete)
                ++rowDelete;
            if (col == colDelete)
                ++colDelete;
        }
        DeleteRow(rowDelete);
        DeleteColumn(colDelete);
    }
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!m_bTracking)
    {
        Default();
        return;
    }
    // The arrows move the tracker through the cursor; Ctrl moves it a pixel at a time.
    const int nStep = ::GetKeyState(VK_CONTROL) < 0 ? 1 : 16;
    int dx = 0, dy = 0;
    switch (nChar)
    {
    case VK_ESCAPE:
        StopTracking(FALSE);
        return;
    case VK_RETURN:
        StopTracking(TRUE);
        return;
    case VK_LEFT:
        dx = -nStep;
        break;
    case VK_RIGHT:
        dx = nStep;
        break;
    case VK_UP:
        dy = -nStep;
        break;
    case VK_DOWN:
        dy = nStep;
        break;
    default:
        Default();
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ::SetCursorPos(pt.x + dx, pt.y + dy);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    if (AfxGetSafeHwnd(pWnd) != m_hWnd)
        StopTracking(FALSE);
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CSplitterWnd::DoKeyboardSplit()
{
    if (m_bTracking || m_hWnd == nullptr)
        return FALSE;
    int ht = noHit;
    if (m_nRows > 1 && m_nCols > 1)
        ht = splitterIntersection1;
    else if (m_nRows > 1)
        ht = vSplitterBar1;
    else if (m_nCols > 1)
        ht = hSplitterBar1;
    else if (m_nMaxRows > 1 && m_nMaxCols > 1)
        ht = bothSplitterBox;
    else if (m_nMaxRows > 1)
        ht = vSplitterBox;
    else if (m_nMaxCols > 1)
        ht = hSplitterBox;
    else
        return FALSE;

    StartTracking(ht);
    if (!m_bTracking)
        return FALSE;
    // The cursor goes onto the tracker, so that the arrow keys (through the cursor) move it.
    CPoint pt(m_bTracking2 ? m_rectTracker2.left : m_rectTracker.left, m_rectTracker.top);
    pt -= m_ptTrackOffset;
    ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    return TRUE;
}

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    if ((GetStyle() & SPLS_DYNAMIC_SPLIT) == 0 || m_nRows >= m_nMaxRows || m_pDynamicViewClass == nullptr)
        return FALSE;
    const int rowNew = m_nRows;
    CRowColInfo& infoBefore = m_pRowInfo[rowNew - 1];
    const int cyOld = cyBefore - RowTop(rowNew - 1);
    // The new row takes its space from the last one; both keep their minimum.
    const int cyNew = infoBefore.nCurSize - cyOld - m_cySplitterGap;
    if (infoBefore.nCurSize <= 0 || cyOld < infoBefore.nMinSize || cyNew < m_pRowInfo[rowNew].nMinSize)
        return FALSE;

    // The scroll bar first, so that the new views find it.
    if (m_bHasVScroll && !CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + rowNew))
        return FALSE;
    ++m_nRows;
    for (int col = 0; col < m_nCols; ++col)
    {
        if (!CreateView(rowNew, col, m_pDynamicViewClass, CSize(m_pColInfo[col].nCurSize, cyNew), nullptr))
        {
            while (col > 0)
                DeleteView(rowNew, --col);
            if (m_bHasVScroll)
                ::DestroyWindow(::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + rowNew));
            --m_nRows;
            return FALSE;
        }
    }
    m_pRowInfo[rowNew - 1].nIdealSize = cyOld;
    m_pRowInfo[rowNew].nIdealSize = cyNew;
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    if ((GetStyle() & SPLS_DYNAMIC_SPLIT) == 0 || m_nCols >= m_nMaxCols || m_pDynamicViewClass == nullptr)
        return FALSE;
    const int colNew = m_nCols;
    CRowColInfo& infoBefore = m_pColInfo[colNew - 1];
    const int cxOld = cxBefore - ColumnLeft(colNew - 1);
    const int cxNew = infoBefore.nCurSize - cxOld - m_cxSplitterGap;
    if (infoBefore.nCurSize <= 0 || cxOld < infoBefore.nMinSize || cxNew < m_pColInfo[colNew].nMinSize)
        return FALSE;

    if (m_bHasHScroll && !CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + colNew))
        return FALSE;
    ++m_nCols;
    for (int row = 0; row < m_nRows; ++row)
    {
        if (!CreateView(row, colNew, m_pDynamicViewClass, CSize(cxNew, m_pRowInfo[row].nCurSize), nullptr))
        {
            while (row > 0)
                DeleteView(--row, colNew);
            if (m_bHasHScroll)
                ::DestroyWindow(::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + colNew));
            --m_nCols;
            return FALSE;
        }
    }
    m_pColInfo[colNew - 1].nIdealSize = cxOld;
    m_pColInfo[colNew].nIdealSize = cxNew;
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pPane = GetPane(row, col);
    if (pPane == nullptr)
        return;
    CFrameWnd* pFrameWnd = GetParentFrame();
    if (pFrameWnd != nullptr && pFrameWnd->GetActiveView() == pPane)
    {
        ActivateNext();
        // The only pane left, or none could take over: the frame must not keep a dead view.
        if (pFrameWnd->GetActiveView() == pPane)
            pFrameWnd->SetActiveView(nullptr);
    }
    pPane->DestroyWindow();
}

void CSplitterWnd::DeleteRow(int rowDelete)
{
    if ((GetStyle() & SPLS_DYNAMIC_SPLIT) == 0 || m_nRows <= 1 || rowDelete < 0 || rowDelete >= m_nRows)
        return;

    int rowActive = -1, colActive = -1;
    if (GetActivePane(&rowActive, &colActive) != nullptr && rowActive == rowDelete)
    {
        if (++rowActive >= m_nRows)
            rowActive = 0;
        SetActivePane(rowActive, colActive);
    }

    HWND hWndScrollDel = m_bHasVScroll ? ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + rowDelete) : nullptr;
    for (int col = 0; col < m_nCols; ++col)
    {
        DeleteView(rowDelete, col);
        for (int row = rowDelete + 1; row < m_nRows; ++row)
        {
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row - 1, col));
        }
    }
    if (hWndScrollDel != nullptr)
        ::DestroyWindow(hWndScrollDel);
    for (int row = rowDelete + 1; row < m_nRows && m_bHasVScroll; ++row)
    {
        if (HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row))
            ::SetWindowLongPtr(hWndBar, GWLP_ID, AFX_IDW_VSCROLL_FIRST + row - 1);
    }
    // The rows below move up, sizes and all.
    for (int row = rowDelete; row < m_nMaxRows - 1; ++row)
        m_pRowInfo[row] = m_pRowInfo[row + 1];
    m_pRowInfo[m_nMaxRows - 1].nIdealSize = m_pRowInfo[m_nMaxRows - 1].nMinSize;
    --m_nRows;
    RecalcLayout();
}

void CSplitterWnd::DeleteColumn(int colDelete)
{
    if ((GetStyle() & SPLS_DYNAMIC_SPLIT) == 0 || m_nCols <= 1 || colDelete < 0 || colDelete >= m_nCols)
        return;

    int rowActive = -1, colActive = -1;
    if (GetActivePane(&rowActive, &colActive) != nullptr && colActive == colDelete)
    {
        if (++colActive >= m_nCols)
            colActive = 0;
        SetActivePane(rowActive, colActive);
    }

    HWND hWndScrollDel = m_bHasHScroll ? ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + colDelete) : nullptr;
    for (int row = 0; row < m_nRows; ++row)
    {
        DeleteView(row, colDelete);
        for (int col = colDelete + 1; col < m_nCols; ++col)
        {
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row, col - 1));
        }
    }
    if (hWndScrollDel != nullptr)
        ::DestroyWindow(hWndScrollDel);
    for (int col = colDelete + 1; col < m_nCols && m_bHasHScroll; ++col)
    {
        if (HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col))
            ::SetWindowLongPtr(hWndBar, GWLP_ID, AFX_IDW_HSCROLL_FIRST + col - 1);
    }
    for (int col = colDelete; col < m_nMaxCols - 1; ++col)
        m_pColInfo[col] = m_pColInfo[col + 1];
    m_pColInfo[m_nMaxCols - 1].nIdealSize = m_pColInfo[m_nMaxCols - 1].nMinSize;
    --m_nCols;
    RecalcLayout();
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pPane = nullptr;
    if (CFrameWnd* pFrameWnd = GetParentFrame())
        pPane = pFrameWnd->GetActiveView();
    if (pPane == nullptr || !IsChildPane(pPane, nullptr, nullptr))
        pPane = GetFocus();
    if (!IsChildPane(pPane, pRow, pCol))
        return nullptr;
    return pPane;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr)
        return;
    CFrameWnd* pFrameWnd = GetParentFrame();
    if (pFrameWnd != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView)))
    {
        pFrameWnd->SetActiveView(static_cast<CView*>(pPane));
        return;
    }
    // A pane that is not a view cannot be the active view: it only gets the focus.
    if (pFrameWnd != nullptr && pFrameWnd->GetActiveView() != nullptr &&
        IsChildPane(pFrameWnd->GetActiveView(), nullptr, nullptr))
        pFrameWnd->SetActiveView(nullptr);
    pPane->SetFocus();
}

BOOL CSplitterWnd::CanActivateNext(BOOL)
{
    return m_nRows > 1 || m_nCols > 1;
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = -1, col = -1;
    if (GetActivePane(&row, &col) == nullptr)
        return;
    // Collapsed panes are passed over; at worst the walk comes back to where it began.
    const int nPanes = m_nRows * m_nCols;
    for (int i = 0; i < nPanes; ++i)
    {
        if (bPrev)
        {
            if (--col < 0)
            {
                col = m_nCols - 1;
                if (--row < 0)
                    row = m_nRows - 1;
            }
        }
        else if (++col >= m_nCols)
        {
            col = 0;
            if (++row >= m_nRows)
                row = 0;
        }
        if (m_pRowInfo[row].nCurSize != 0 && m_pColInfo[col].nCurSize != 0)
            break;
    }
    SetActivePane(row, col);
}

BOOL CSplitterWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (pHandlerInfo == nullptr && (nID == ID_NEXT_PANE || nID == ID_PREV_PANE || nID == ID_WINDOW_SPLIT))
    {
        const BOOL bSplit = nID == ID_WINDOW_SPLIT;
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(bSplit ? !m_bTracking : CanActivateNext(nID == ID_PREV_PANE));
            return TRUE;
        }
        if (nCode == CN_COMMAND)
        {
            if (bSplit)
                DoKeyboardSplit();
            else
                ActivateNext(nID == ID_PREV_PANE);
            return TRUE;
        }
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CSplitterWnd::ScrollPanes(BOOL bHorz, int nIndex, UINT nSBCode, UINT nPos, HWND hWndScrollBar)
{
    const int nCount = bHorz ? m_nRows : m_nCols;
    const int nBar = SB_CTL;
    const int nOldPos = hWndScrollBar != nullptr ? ::GetScrollPos(hWndScrollBar, nBar) : 0;
    for (int i = 0; i < nCount; ++i)
    {
        CWnd* pPane = bHorz ? GetPane(i, nIndex) : GetPane(nIndex, i);
        if (pPane == nullptr)
            continue;
        // Every pane starts from the same position, whatever the one before did to the bar.
        if (i > 0 && hWndScrollBar != nullptr)
            ::SetScrollPos(hWndScrollBar, nBar, nOldPos, FALSE);
        if (pPane->IsKindOf(RUNTIME_CLASS(CView)))
        {
            const UINT nScrollCode = bHorz ? MAKEWORD(nSBCode, 0xFF) : MAKEWORD(0xFF, nSBCode);
            static_cast<CView*>(pPane)->OnScroll(nScrollCode, nPos, TRUE);
        }
        else
            pPane->SendMessage(bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nSBCode, nPos),
                reinterpret_cast<LPARAM>(hWndScrollBar));
    }
}

void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND hWndBar = AfxGetSafeHwnd(reinterpret_cast<CWnd*>(pScrollBar));
    const int col = ::GetDlgCtrlID(hWndBar) - AFX_IDW_HSCROLL_FIRST;
    if (hWndBar == nullptr || col < 0 || col >= m_nCols)
        return;
    ScrollPanes(TRUE, col, nSBCode, nPos, hWndBar);
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND hWndBar = AfxGetSafeHwnd(reinterpret_cast<CWnd*>(pScrollBar));
    const int row = ::GetDlgCtrlID(hWndBar) - AFX_IDW_VSCROLL_FIRST;
    if (hWndBar == nullptr || row < 0 || row >= m_nRows)
        return;
    ScrollPanes(FALSE, row, nSBCode, nPos, hWndBar);
}

BOOL CSplitterWnd::DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll)
{
    int rowFrom = -1, colFrom = -1;
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return FALSE;
    BOOL bResult = pViewFrom->OnScroll(nScrollCode, 0, bDoScroll);
    if (!bDoScroll)
        return bResult;

    // The panes of the same column share the horizontal bar, those of the same row the vertical one.
    const UINT nHorz = LOBYTE(nScrollCode);
    const UINT nVert = HIBYTE(nScrollCode);
    for (int row = 0; row < m_nRows; ++row)
    {
        for (int col = 0; col < m_nCols; ++col)
        {
            if (row == rowFrom && col == colFrom)
                continue;
            const UINT nCode = MAKEWORD(col == colFrom ? nHorz : 0xFF, row == rowFrom ? nVert : 0xFF);
            CWnd* pPane = GetPane(row, col);
            if (nCode != MAKEWORD(0xFF, 0xFF) && pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView)) &&
                static_cast<CView*>(pPane)->OnScroll(nCode, 0, TRUE))
                bResult = TRUE;
        }
    }
    return bResult;
}

BOOL CSplitterWnd::DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll)
{
    int rowFrom = -1, colFrom = -1;
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return FALSE;
    BOOL bResult = pViewFrom->OnScrollBy(sizeScroll, bDoScroll);
    if (!bDoScroll)
        return bResult;

    for (int row = 0; row < m_nRows; ++row)
    {
        for (int col = 0; col < m_nCols; ++col)
        {
            if (row == rowFrom && col == colFrom)
                continue;
            const CSize size(col == colFrom ? sizeScroll.cx : 0, row == rowFrom ? sizeScroll.cy : 0);
            CWnd* pPane = GetPane(row, col);
            if (size != CSize(0, 0) && pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView)) &&
                static_cast<CView*>(pPane)->OnScrollBy(size, TRUE))
                bResult = TRUE;
        }
    }
    return bResult;
}

CSplitterWnd* CView::GetParentSplitter(BOOL bAnyState) const
{
    return GetParentSplitter(this, bAnyState);
}

CSplitterWnd* PASCAL CView::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return nullptr;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hWnd));
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return nullptr;
    if (!bAnyState)
    {
        // A splitter in a minimized window is not in use.
        for (HWND hWndAncestor = ::GetParent(hWnd); hWndAncestor != nullptr; hWndAncestor = ::GetParent(hWndAncestor))
        {
            if (::IsIconic(hWndAncestor))
                return nullptr;
        }
    }
    return static_cast<CSplitterWnd*>(pParent);
}
