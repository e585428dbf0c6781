// Status bars: the common status control as a control bar whose panes are indicators named by command ids.
#include "mfc/mfc.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace
{
// The room around a pane's text.
constexpr int kPaneBorder = 6;

// The text extent with the status bar's font (the GUI font until it has one).
int TextWidth(HWND hWnd, const CString& strText)
{
    HDC hDC = ::GetDC(nullptr);
    auto hFont = reinterpret_cast<HFONT>(::SendMessage(hWnd, WM_GETFONT, 0, 0));
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    SIZE size = {};
    ::GetTextExtentPoint32(hDC, strText, strText.GetLength(), &size);
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(nullptr, hDC);
    return size.cx;
}
}  // namespace

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    delete[] m_pPanes;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || !AfxInitCommonControls(ICC_BAR_CLASSES))
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    dwStyle &= ~CBRS_ALL;
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE | dwCtrlStyle;
    // A frame the user can size gets the grip.
    if (pParentWnd->GetStyle() & WS_THICKFRAME)
        dwStyle |= SBARS_SIZEGRIP;
    return CWnd::Create(STATUSCLASSNAME, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || nIDCount > 255 || (nIDCount > 0 && lpIDArray == nullptr))
        return FALSE;
    delete[] m_pPanes;
    m_pPanes = nIDCount > 0 ? new Pane[nIDCount] : nullptr;
    m_nCount = nIDCount;
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; i++)
    {
        Pane& pane = m_pPanes[i];
        pane.nID = lpIDArray[i];
        if (pane.nID != ID_SEPARATOR)
        {
            if (!pane.strText.LoadString(pane.nID))
            {
                TRACE("Warning: no string resource for status bar indicator %u.\n", pane.nID);
                bResult = FALSE;
            }
            pane.cxText = m_hWnd != nullptr ? TextWidth(m_hWnd, pane.strText) : 0;
        }
        else
        {
            // A pane known only by its index; the first one takes the room the others leave.
            pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    if (m_hWnd != nullptr)
        UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == nullptr)
        return;
    if (bUpdateRects)
    {
        CRect rect;
        GetClientRect(&rect);
        int rgBorders[3] = {};
        ::SendMessage(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(rgBorders));
        int cxExtra = rect.Width() - rgBorders[0];
        if ((GetStyle() & SBARS_SIZEGRIP) && !::IsZoomed(::GetParent(m_hWnd)))
            cxExtra -= ::GetSystemMetrics(SM_CXVSCROLL);
        int nStretchy = 0;
        for (int i = 0; i < m_nCount; i++)
        {
            if (m_pPanes[i].nStyle & SBPS_STRETCH)
                ++nStretchy;
            cxExtra -= m_pPanes[i].cxText + kPaneBorder + rgBorders[2];
        }
        std::vector<int> rights(static_cast<size_t>(std::max(m_nCount, 1)));
        int right = rgBorders[0];
        for (int i = 0; i < m_nCount; i++)
        {
            right += m_pPanes[i].cxText + kPaneBorder;
            if ((m_pPanes[i].nStyle & SBPS_STRETCH) && cxExtra > 0)
            {
                const int cxAdd = cxExtra / nStretchy;
                right += cxAdd;
                cxExtra -= cxAdd;
                --nStretchy;
            }
            rights[static_cast<size_t>(i)] = right;
            right += rgBorders[2];
        }
        if (m_nCount > 0)
            ::SendMessage(m_hWnd, SB_SETPARTS, static_cast<WPARAM>(m_nCount), reinterpret_cast<LPARAM>(rights.data()));
    }
    if (bUpdateText)
    {
        for (int i = 0; i < m_nCount; i++)
            UpdatePaneText(i);
    }
}

void CStatusBar::UpdatePaneText(int nIndex)
{
    const Pane& pane = m_pPanes[nIndex];
    // A disabled pane keeps its text but shows none.
    const WPARAM wParam = static_cast<WPARAM>(nIndex) | LOWORD(pane.nStyle);
    LPCTSTR lpszShown = (pane.nStyle & SBPS_DISABLED) ? _T("") : pane.strText.GetString();
    if (pane.nStyle & SBPS_OWNERDRAW)
        ::SendMessage(m_hWnd, SB_SETTEXT, wParam, static_cast<LPARAM>(nIndex));
    else
        ::SendMessage(m_hWnd, SB_SETTEXT, wParam, reinterpret_cast<LPARAM>(lpszShown));
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; i++)
    {
        if (m_pPanes[i].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_pPanes[nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (nIndex < 0 || nIndex >= m_nCount ||
        !::SendMessage(m_hWnd, SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_pPanes[nIndex].strText : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    Pane& pane = m_pPanes[nIndex];
    pane.strText = lpszNewText != nullptr ? lpszNewText : _T("");
    if (bUpdate && m_hWnd != nullptr)
        UpdatePaneText(nIndex);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
    {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    nID = m_pPanes[nIndex].nID;
    nStyle = m_pPanes[nIndex].nStyle;
    cxWidth = m_pPanes[nIndex].cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Pane& pane = m_pPanes[nIndex];
    pane.nID = nID;
    BOOL bLayout = FALSE;
    if (pane.nStyle != nStyle)
    {
        bLayout = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
        pane.nStyle = nStyle;
        if (m_hWnd != nullptr)
            UpdatePaneText(nIndex);
    }
    if (pane.cxText != cxWidth)
    {
        pane.cxText = cxWidth;
        bLayout = TRUE;
    }
    if (bLayout)
        UpdateAllPanes(TRUE, FALSE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_pPanes[nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_nCount || m_pPanes[nIndex].nStyle == nStyle)
        return;
    const BOOL bLayout = ((m_pPanes[nIndex].nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    m_pPanes[nIndex].nStyle = nStyle;
    if (m_hWnd == nullptr)
        return;
    if (bLayout)
        UpdateAllPanes(TRUE, FALSE);
    UpdatePaneText(nIndex);
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    TEXTMETRIC tm = {};
    HDC hDC = ::GetDC(nullptr);
    auto hFont = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    ::GetTextMetrics(hDC, &tm);
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(nullptr, hDC);

    int rgBorders[3] = {};
    ::SendMessage(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(rgBorders));
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    size.cy = tm.tmHeight - tm.tmInternalLeading + 2 * rgBorders[1] + 2 * ::GetSystemMetrics(SM_CYBORDER) + 2 -
        rectInside.Height();
    return size;
}

void CStatusBar::OnSize(UINT, int, int)
{
    Default();
    UpdateAllPanes(TRUE, FALSE);
}

void CStatusBar::OnPaint()
{
    Default();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window's text is the message pane's: the pane of id 0.
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return FALSE;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nMaxLen = static_cast<int>(wParam);
    auto lpszDest = reinterpret_cast<LPTSTR>(lParam);
    if (nMaxLen <= 0 || lpszDest == nullptr)
        return 0;
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
    {
        *lpszDest = _T('\0');
        return 0;
    }
    const CString& strText = m_pPanes[nIndex].strText;
    const int nLen = std::min(nMaxLen - 1, strText.GetLength());
    memcpy(lpszDest, strText.GetString(), static_cast<size_t>(nLen) * sizeof(TCHAR));
    lpszDest[nLen] = _T('\0');
    return nLen;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex < 0 ? 0 : m_pPanes[nIndex].strText.GetLength();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = m_pPanes[state.m_nIndex].nID;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // The bar's own handlers come first; panes nobody answers for stay as they are.
        if (OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        state.DoUpdate(pTarget, FALSE);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CStatusCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    auto pStatusBar = static_cast<CStatusBar*>(m_pOther);
    UINT nNewStyle = pStatusBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
    if (!bOn)
        nNewStyle |= SBPS_DISABLED;
    pStatusBar->SetPaneStyle(static_cast<int>(m_nIndex), nNewStyle);
}

void CStatusCmdUI::SetCheck(int nCheck)
{
    // A checked pane pops out.
    auto pStatusBar = static_cast<CStatusBar*>(m_pOther);
    UINT nNewStyle = pStatusBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
    if (nCheck != 0)
        nNewStyle |= SBPS_POPOUT;
    pStatusBar->SetPaneStyle(static_cast<int>(m_nIndex), nNewStyle);
}

void CStatusCmdUI::SetText(LPCTSTR lpszText)
{
    static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
}
