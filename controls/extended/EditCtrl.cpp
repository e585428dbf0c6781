#include "mfc/mfc.h"

#include "controls/extended/EditCtrl.h"

#include "controls/extended/IntelliSenseWnd.h"
#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"

#include <algorithm>
#include <cmath>

const UINT KVXM_ON_EDITCHANGE = ::RegisterWindowMessageW(L"KVXM_ON_EDITCHANGE");
const UINT KVXM_ON_MODIFIEDCHANGE = ::RegisterWindowMessageW(L"KVXM_ON_MODIFIEDCHANGE");
const UINT KVXM_ON_EDITSCALECHANGED = ::RegisterWindowMessageW(L"KVXM_ON_EDITSCALECHANGED");

namespace
{
constexpr UINT kEditVertScrollBarId = 2;
constexpr UINT kEditHorzScrollBarId = 3;
} // namespace

IMPLEMENT_DYNCREATE(CKVXPEditCtrl, CWnd)

BEGIN_MESSAGE_MAP(CKVXPEditCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_STYLECHANGED()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_MESSAGE(WM_GETTEXT, OnGetTextMessage)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLengthMessage)
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_COPY, OnCopyMessage)
    ON_MESSAGE(WM_CUT, OnCutMessage)
    ON_MESSAGE(WM_PASTE, OnPasteMessage)
    ON_MESSAGE(WM_UNDO, OnUndoMessage)
    ON_MESSAGE(EM_SETSEL, OnSetSelMessage)
END_MESSAGE_MAP()

CKVXPEditCtrl::CKVXPEditCtrl()
{
    m_outlineRoot.m_ownerWindow = this;
    m_viewArea.SetRectEmpty();
    m_textArea.SetRectEmpty();
    m_currentLineRect.SetRectEmpty();
    m_hotBandRect.SetRectEmpty();
    m_hotLineRect.SetRectEmpty();
    m_charWidthCache.InitHashTable(257);
}

CKVXPEditCtrl::~CKVXPEditCtrl()
{
    RemoveAllMarkers();
    if (m_hasOwnFont && m_ownFontHandle != nullptr)
        ::DeleteObject(m_ownFontHandle);
    delete m_dropTarget;
}

BOOL CKVXPEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const LPCWSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_IBEAM), nullptr, nullptr);
    return CWnd::Create(lpszClass, L"", dwStyle, rect, pParentWnd, nID);
}

BOOL CKVXPEditCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    m_borderShown = (cs.style & WS_BORDER) != 0 || (cs.dwExStyle & WS_EX_CLIENTEDGE) != 0;
    return CWnd::PreCreateWindow(cs);
}

void CKVXPEditCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    m_borderShown = (GetStyle() & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
}

CScrollBar* CKVXPEditCtrl::GetScrollBarCtrl(int nBar) const
{
    CKVXPScrollBar* pBar = nBar == SB_VERT ? const_cast<CKVXPScrollBar*>(&m_vertScrollBar)
                                           : const_cast<CKVXPScrollBar*>(&m_horzScrollBar);
    return pBar->GetSafeHwnd() != nullptr ? pBar : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Window handlers

int CKVXPEditCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_dropTarget == nullptr)
        m_dropTarget = new CKVXPEditDropTarget;
    m_dropTarget->Register(this);
    CreateTipControl();
    const CRect rectEmpty(0, 0, 0, 0);
    m_vertScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectEmpty, this, kEditVertScrollBarId);
    m_horzScrollBar.Create(WS_CHILD | WS_VISIBLE, rectEmpty, this, kEditHorzScrollBarId);
    m_vertScrollBar.RedrawWindow();
    m_horzScrollBar.RedrawWindow();
    OnAfterCreate();
    SetCaret(0, TRUE, TRUE);
    return 0;
}

void CKVXPEditCtrl::OnDestroy()
{
    CKVXPTooltipManager::DeleteToolTip(m_tipControl);
    if (m_dropTarget != nullptr)
        m_dropTarget->Revoke();
    CWnd::OnDestroy();
}

void CKVXPEditCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClip;
    dc.GetClipBox(rectClip);
    CKVXPBufferedDC dcBuffer(dc, this, 255, 1.0);
    CDC* pDC = dcBuffer.GetDC();
    pDC->IntersectClipRect(rectClip);
    OnDraw(pDC, &rectClip);
}

LRESULT CKVXPEditCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), nullptr);
    return 0;
}

BOOL CKVXPEditCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CKVXPEditCtrl::OnNcPaint()
{
    Default();
    if (!m_borderShown)
        return;
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    PaintBorder(&dc, rectWindow);
}

void CKVXPEditCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (m_borderShown && (GetExStyle() & WS_EX_CLIENTEDGE) == 0)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
}

void CKVXPEditCtrl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    if (nStyleType == GWL_STYLE)
        m_borderShown = (lpStyleStruct->styleNew & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    else
        m_borderShown = (lpStyleStruct->styleNew & WS_EX_CLIENTEDGE) != 0 || (GetStyle() & WS_BORDER) != 0;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CKVXPEditCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout(FALSE);
    UpdateScrollBars();
    if (m_tipControl != nullptr && m_tipControl->GetSafeHwnd() != nullptr)
    {
        const CRect rectTool(0, 0, cx, cy);
        m_tipControl->SetToolRect(this, GetDlgCtrlID(), rectTool);
    }
}

LRESULT CKVXPEditCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    if (m_hasOwnFont && m_ownFontHandle != nullptr)
        ::DeleteObject(m_ownFontHandle);
    m_ownFontHandle = reinterpret_cast<HFONT>(wParam);
    m_hasOwnFont = FALSE;
    OnFontChanged();
    OnChangeFont();
    RecalcLayout(FALSE);
    if (RecalcScrollBars() || IsLayoutPending())
        Refresh();
    else if (LOWORD(lParam) != 0)
        RedrawWindow();
    return 0;
}

LRESULT CKVXPEditCtrl::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(m_ownFontHandle);
}

LRESULT CKVXPEditCtrl::OnSetTextMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    SetText(reinterpret_cast<LPCWSTR>(lParam));
    return TRUE;
}

LRESULT CKVXPEditCtrl::OnGetTextMessage(WPARAM wParam, LPARAM lParam)
{
    const int nBufferSize = static_cast<int>(wParam);
    auto* lpszBuffer = reinterpret_cast<LPWSTR>(lParam);
    if (nBufferSize <= 0 || lpszBuffer == nullptr)
        return 0;
    const int nCount = std::min<int>(nBufferSize - 1, m_textBuffer.GetLength());
    wmemcpy(lpszBuffer, m_textBuffer.GetString(), nCount);
    lpszBuffer[nCount] = L'\0';
    return nCount;
}

LRESULT CKVXPEditCtrl::OnGetTextLengthMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return m_textBuffer.GetLength();
}

UINT CKVXPEditCtrl::OnGetDlgCode()
{
    return m_dialogCode == -1 ? CWnd::OnGetDlgCode() : static_cast<UINT>(m_dialogCode);
}

void CKVXPEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (m_readOnly && !m_caretWhenReadOnly)
        return;
    CSize sizeCaret;
    GetCaretSize(&sizeCaret);
    ::CreateCaret(m_hWnd, nullptr, sizeCaret.cx, sizeCaret.cy);
    if (m_columnSelection)
    {
        ::SetCaretPos(m_savedCaretPoint.x - m_firstVisibleColumn * m_columnWidth,
                           m_savedCaretPoint.y - m_firstVisibleLine * m_lineHeight);
    }
    else
    {
        CPoint point;
        OffsetToClientPoint(m_caretOffset, &point);
        SetCaret(m_caretOffset, m_textArea.PtInRect(point), FALSE, FALSE);
        PlaceSystemCaret();
    }
    ::ShowCaret(m_hWnd);
    RedrawWindow();
}

void CKVXPEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    CWnd* pParent = GetParent();
    if (pNewWnd != nullptr && pNewWnd == pParent && pParent->IsKindOf(RUNTIME_CLASS(CView)))
        return;
    m_savedCaretOffset = m_caretOffset;
    m_savedCaretPoint = CPoint(m_caretPoint.x + m_firstVisibleColumn * m_columnWidth,
                               m_caretPoint.y + m_firstVisibleLine * m_lineHeight);
    ClearMarginHover(TRUE);
    RedrawWindow();
    if (!m_completionShown && !(m_readOnly && !m_caretWhenReadOnly))
        ::DestroyCaret();
}

void CKVXPEditCtrl::OnSysColorChange()
{
    if (GetGlobalData()->m_bSuppressSysColorChange)
        return;
    CWnd::OnSysColorChange();
    OnSysColorsChanged();
    RedrawWindow();
}

void CKVXPEditCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == s_autoScrollTimer)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    CWnd::OnTimer(nIDEvent);
}

LRESULT CKVXPEditCtrl::OnDpiChangedAfterParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Default();
    const int nSideBarRight = m_viewArea.left + m_leftStripWidth + ZoomLength(m_sideBarWidth);
    if (m_caretPoint.x < nSideBarRight)
        m_caretPoint.x = nSideBarRight;
    OnFontChanged();
    if (m_dpiScaling)
        OnScaleChanged(m_zoomFactor);
    else
    {
        OnChangeFont();
        RecalcLayout();
    }
    Refresh();
    return 0;
}

LRESULT CKVXPEditCtrl::OnChangeVisualManager(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RecalcScrollBars();
    Refresh();
    return 0;
}

void CKVXPEditCtrl::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (m_completionPopup != nullptr && m_completionPopup->GetSafeHwnd() != nullptr)
        m_completionPopup->PostMessage(WM_CLOSE);
}

void CKVXPEditCtrl::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    ClearMarginHover(TRUE);
    CWnd::OnWindowPosChanging(lpwndpos);
}

// The standard edit messages, so that code driving edits (the edit shortcuts of bars among them) drives this one.

LRESULT CKVXPEditCtrl::OnCopyMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return Copy();
}

LRESULT CKVXPEditCtrl::OnCutMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return Cut();
}

LRESULT CKVXPEditCtrl::OnPasteMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return Paste();
}

LRESULT CKVXPEditCtrl::OnUndoMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return Undo();
}

LRESULT CKVXPEditCtrl::OnSetSelMessage(WPARAM wParam, LPARAM lParam)
{
    // As for the system edit: -1 as the start removes the selection, -1 as the end means the text end.
    const int nStart = static_cast<int>(wParam);
    const int nEnd = static_cast<int>(lParam);
    if (nStart == -1)
    {
        RemoveSelection(FALSE, FALSE, TRUE);
        return 0;
    }
    const int nLength = m_textBuffer.GetLength();
    SelectRange(std::clamp(nStart, 0, nLength), nEnd < 0 ? nLength : std::clamp(nEnd, 0, nLength), TRUE);
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Looks and metrics

void CKVXPEditCtrl::SetZoom(double dScale, BOOL bNotify)
{
    dScale = std::clamp(dScale, m_zoomMin, m_zoomMax);
    if (dScale == m_zoomFactor)
        return;
    const double dPrevious = m_zoomFactor;
    m_zoomFactor = dScale;
    OnScaleChanged(dPrevious);
    if (!bNotify || GetSafeHwnd() == nullptr)
        return;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner != nullptr)
        pOwner->SendMessage(KVXM_ON_EDITSCALECHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(this));
}

int CKVXPEditCtrl::ZoomLength(int n, BOOL bForceDpi)
{
    if (n == 0)
        return 0;
    if (m_zoomFactor != 0.0 && m_zoomFactor != 1.0)
        n = static_cast<int>(n * m_zoomFactor + 0.5);
    if (m_dpiScaling || bForceDpi)
        n = GetUtilities()->ScaleByDpi(n, GetSafeHwnd() != nullptr ? this : nullptr);
    return n;
}

CFont* CKVXPEditCtrl::SelectFont(CDC* pDC, BOOL bAlt)
{
    if (pDC->IsPrinting() && m_printerFontHandle != nullptr && CKVXPUtilities::ValidateFontHandle(&m_printerFontHandle))
        return pDC->SelectObject(CFont::FromHandle(m_printerFontHandle));
    if (bAlt && m_altFont.GetSafeHandle() != nullptr)
        return pDC->SelectObject(m_altFontVariant.GetSafeHandle() != nullptr ? &m_altFontVariant : &m_altFont);
    if (!bAlt && m_zoomedFont.GetSafeHandle() != nullptr)
        return pDC->SelectObject(&m_zoomedFont);
    if (m_ownFontHandle != nullptr && CKVXPUtilities::ValidateFontHandle(&m_ownFontHandle))
        return pDC->SelectObject(CFont::FromHandle(m_ownFontHandle));
    return pDC->SelectObject(GetUtilities()->GetRegularFont(this, TRUE));
}

COLORREF CKVXPEditCtrl::GetTextColor()
{
    return m_controlTextColor != static_cast<COLORREF>(-1)
               ? m_controlTextColor
               : CKVXPVisualManager::GetCurrent()->GetEditCtrlTextColor(this);
}

COLORREF CKVXPEditCtrl::GetBackColor()
{
    if (m_controlBackColor != static_cast<COLORREF>(-1))
        return m_controlBackColor;
    LOGBRUSH lb = {};
    CKVXPVisualManager::GetCurrent()->GetEditCtrlBackBrush(this)->GetLogBrush(&lb);
    return lb.lbColor;
}

BOOL CKVXPEditCtrl::IsFlatStyle()
{
    return m_flatStyleMode == 2 ? CKVXPVisualManager::GetCurrent()->IsEditCtrlFlatStyle(this) : m_flatStyleMode;
}

// ---------------------------------------------------------------------------------------------------
// Lines and columns

int CKVXPEditCtrl::GetLineStart(int nOffset, BOOL bSkipFolded) const
{
    int nPos = std::clamp(nOffset, 0, m_textBuffer.GetLength()) - 1;
    while (nPos >= 0)
    {
        if (m_textBuffer[nPos] == L'\n')
        {
            const CKVXPOutlineNode* pNode =
                bSkipFolded && m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nPos) : nullptr;
            if (pNode == nullptr)
                return nPos + 1;
            nPos = pNode->m_rangeStart;
        }
        nPos--;
    }
    return 0;
}

int CKVXPEditCtrl::GetLineEnd(int nOffset, BOOL bSkipFolded) const
{
    const int nLength = m_textBuffer.GetLength();
    for (int nPos = std::max<int>(0, nOffset); nPos < nLength; nPos++)
    {
        if (m_textBuffer[nPos] != L'\n')
            continue;
        const CKVXPOutlineNode* pNode =
            bSkipFolded && m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nPos) : nullptr;
        if (pNode == nullptr)
            return nPos;
        nPos = pNode->m_rangeEnd;
    }
    return nLength;
}

int CKVXPEditCtrl::GetLineOffset(int nLine, BOOL bSkipFolded) const
{
    if (nLine <= 0)
        return 0;
    int nOffset = 0;
    for (int i = 0; i < nLine; i++)
    {
        nOffset = GetLineEnd(nOffset, bSkipFolded);
        if (nOffset >= m_textBuffer.GetLength())
            return -1;
        nOffset++;
    }
    return nOffset;
}

int CKVXPEditCtrl::GetColumn(int nOffset, BOOL bSkipFolded) const
{
    nOffset = std::clamp(nOffset, 0, m_textBuffer.GetLength());
    int nColumn = 0;
    for (int nPos = GetLineStart(nOffset, bSkipFolded); nPos < nOffset; nPos++)
    {
        const CKVXPOutlineNode* pNode =
            bSkipFolded && m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nPos) : nullptr;
        if (pNode != nullptr)
        {
            nColumn += pNode->m_replacementText.GetLength();
            nPos = pNode->m_rangeEnd;
        }
        else if (m_tabsCountAsColumns && m_textBuffer[nPos] == L'\t' && m_tabWidth > 0)
            nColumn = (nColumn / m_tabWidth + 1) * m_tabWidth;
        else
            nColumn++;
    }
    return nColumn;
}

int CKVXPEditCtrl::GetLineNumber(int nOffset, BOOL bFromTop, BOOL bVisible) const
{
    nOffset = std::clamp(nOffset, 0, m_textBuffer.GetLength());
    int nPos = 0;
    int nLine = 0;
    if (!bFromTop && nOffset >= m_firstVisibleOffset)
    {
        nPos = m_firstVisibleOffset;
        nLine = m_firstVisibleLine + (bVisible ? 0 : m_foldedLinesAbove);
    }
    for (; nPos < nOffset; nPos++)
    {
        if (bVisible && m_outliningEnabled)
        {
            if (const CKVXPOutlineNode* pNode = m_outlineRoot.FindCollapsedAt(nPos); pNode != nullptr)
            {
                nPos = pNode->m_rangeEnd;
                continue;
            }
        }
        if (m_textBuffer[nPos] == L'\n')
            nLine++;
    }
    return nLine;
}

int CKVXPEditCtrl::CountCharOccurrences(int nStart, int nEnd, WCHAR ch, BOOL bSkipFolded) const
{
    nEnd = std::min<int>(nEnd, m_textBuffer.GetLength() - 1);
    int nCount = 0;
    for (int nPos = std::max<int>(0, nStart); nPos <= nEnd; nPos++)
    {
        if (bSkipFolded && m_outliningEnabled)
        {
            if (const CKVXPOutlineNode* pNode = m_outlineRoot.FindCollapsedAt(nPos); pNode != nullptr)
            {
                nPos = pNode->m_rangeEnd;
                continue;
            }
        }
        if (m_textBuffer[nPos] == ch)
            nCount++;
    }
    return nCount;
}

int CKVXPEditCtrl::FindCharInSet(const CString& text, int nPosition, BOOL bForward, const CString& set)
{
    const int nLength = text.GetLength();
    if (bForward)
    {
        int nPos = std::max<int>(0, nPosition);
        while (nPos < nLength && set.Find(text[nPos]) >= 0)
            nPos++;
        return nPos;
    }
    int nPos = std::min<int>(nPosition, nLength - 1);
    while (nPos >= 0 && set.Find(text[nPos]) >= 0)
        nPos--;
    return nPos < 0 ? 0 : nPos + 1;
}

// ---------------------------------------------------------------------------------------------------
// Offsets and points

int CKVXPEditCtrl::GetTextWidthPixels(int nFrom, int nTo)
{
    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc, FALSE);
    int nWidth = 0;
    int nRunStart = nFrom;
    for (int nPos = nFrom; nPos < nTo; nPos++)
    {
        CKVXPOutlineNode* pNode = m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nPos) : nullptr;
        if (pNode == nullptr)
            continue;
        if (nPos > nRunStart)
            nWidth += GetTextExtent(&dc, m_textBuffer.GetString() + nRunStart, nPos - nRunStart).cx;
        // Measuring keeps the box where painting put it, which the point lookups read.
        nWidth += GetFoldedBoxWidth(&dc, pNode);
        nPos = pNode->m_rangeEnd;
        nRunStart = nPos + 1;
    }
    if (nTo > nRunStart)
        nWidth += GetTextExtent(&dc, m_textBuffer.GetString() + nRunStart, nTo - nRunStart).cx;
    dc.SelectObject(pOldFont);
    return nWidth;
}

BOOL CKVXPEditCtrl::OffsetToClientPoint(int nOffset, POINT* pPoint, CPoint* pColumnLine, int* pRequiredFirstColumn)
{
    nOffset = std::clamp(nOffset, 0, m_textBuffer.GetLength());
    const int nLine = GetLineNumber(nOffset, FALSE, TRUE);
    const int nWidth = GetTextWidthPixels(GetLineStart(nOffset, TRUE), nOffset);
    const int nLeft = m_textArea.left + m_textIndent - m_firstVisibleColumn * m_columnWidth;
    const int x = nLeft + nWidth - 1;
    if (pPoint != nullptr)
    {
        pPoint->x = std::max<int>(x, nLeft);
        pPoint->y = m_textArea.top + (nLine - m_firstVisibleLine) * m_lineHeight;
    }
    if (pRequiredFirstColumn != nullptr)
    {
        const int nCell = std::max<int>(1, m_columnWidth);
        *pRequiredFirstColumn = m_firstVisibleColumn;
        if (x < m_textArea.left + m_textIndent + nCell)
            *pRequiredFirstColumn = (x - m_textIndent - m_textArea.left) / nCell + m_firstVisibleColumn - m_horzBackColumns;
        else if (x > m_textArea.right - nCell)
        {
            const int nColumns = m_textArea.Width() / nCell;
            *pRequiredFirstColumn =
                std::max<int>(1, nColumns * m_horzJumpPercent / 100) + (x - m_textArea.right) / nCell + m_firstVisibleColumn;
        }
    }
    if (pColumnLine != nullptr)
        *pColumnLine = CPoint(GetColumn(nOffset, TRUE), nLine);
    return TRUE;
}

int CKVXPEditCtrl::HitTest(POINT* pPoint, BOOL bUpdatePoint, BOOL bAnywhere)
{
    if (!bAnywhere && !m_textArea.PtInRect(*pPoint))
        return -1;
    const int nLength = m_textBuffer.GetLength();
    const int nTargetLine = std::max<int>(0, (m_lineHeight * m_firstVisibleLine + pPoint->y - m_textArea.top) / m_lineHeight);
    int nLineStart = 0;
    int nLine = 0;
    if (nTargetLine >= m_firstVisibleLine)
    {
        nLineStart = m_firstVisibleOffset;
        nLine = m_firstVisibleLine;
    }
    while (nLine < nTargetLine)
    {
        const int nLineEnd = GetLineEnd(nLineStart, TRUE);
        if (nLineEnd >= nLength)
        {
            // Below the last line: the text end, pointing at the start of the last line.
            if (bUpdatePoint)
            {
                pPoint->x = m_textArea.left + m_textIndent;
                pPoint->y = m_textArea.top + (nLine - m_firstVisibleLine) * m_lineHeight;
            }
            return nLength;
        }
        nLineStart = nLineEnd + 1;
        nLine++;
    }
    const int nLineEnd = GetLineEnd(nLineStart, TRUE);
    const int nScroll = m_firstVisibleColumn * m_columnWidth;
    const int nTextLeft = m_textArea.left + m_textIndent;
    const int xDoc = pPoint->x + nScroll;

    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc, FALSE);
    const int nTabWidth = std::max<int>(1, static_cast<int>(GetTextExtent(&dc, L"\t", 1).cx));
    int nResult = nLineEnd;
    int xCharLeft = nTextLeft;
    int xRun = 0;
    for (int nPos = nLineStart; nPos < nLineEnd;)
    {
        int nCharWidth = 0;
        int nNext = nPos + 1;
        if (CKVXPOutlineNode* pNode = m_outliningEnabled ? m_outlineRoot.FindCollapsedAt(nPos) : nullptr;
            pNode != nullptr)
        {
            nCharWidth = GetFoldedBoxWidth(&dc, pNode);
            nNext = pNode->m_rangeEnd + 1;
        }
        else if (int nImage = -1, nReplaced = 0;
                 m_showSymbolImages && m_symbolImageList != nullptr &&
                 GetSymbolImage(m_textBuffer, nPos, nLineEnd - nPos, nPos, nImage, nReplaced, FALSE))
        {
            IMAGEINFO info = {};
            m_symbolImageList->GetImageInfo(nImage, &info);
            nCharWidth = info.rcImage.right - info.rcImage.left;
            nNext = nPos + std::max<int>(1, nReplaced);
        }
        else if (m_textBuffer[nPos] == L'\t')
            nCharWidth = (xRun / nTabWidth + 1) * nTabWidth - xRun;
        else
        {
            const WCHAR ch = m_textBuffer[nPos];
            if (!m_charWidthCache.Lookup(ch, nCharWidth))
            {
                nCharWidth = GetTextExtent(&dc, &ch, 1).cx;
                m_charWidthCache.SetAt(ch, nCharWidth);
            }
        }
        const BOOL bLast = nNext >= nLineEnd;
        if (nTextLeft + xRun + nCharWidth >= xDoc + (bLast ? 0 : nCharWidth / 2))
        {
            nResult = nPos;
            xCharLeft = nTextLeft + xRun;
            if (bLast && xDoc >= nTextLeft + xRun + nCharWidth / 2)
            {
                nResult = nLineEnd;
                xCharLeft = nTextLeft + xRun + nCharWidth;
            }
            break;
        }
        xRun += nCharWidth;
        xCharLeft = nTextLeft + xRun;
        nPos = nNext;
    }
    dc.SelectObject(pOldFont);
    if (bUpdatePoint)
    {
        pPoint->x = xCharLeft;
        pPoint->y = m_textArea.top + (nLine - m_firstVisibleLine) * m_lineHeight;
    }
    return nResult;
}

void CKVXPEditCtrl::PlaceSystemCaret()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (::GetFocus() == m_hWnd || m_completionShown || m_dropHighlight)
        ::SetCaretPos(m_caretPoint.x, m_caretPoint.y);
}

BOOL CKVXPEditCtrl::SetCaret(int nOffset, BOOL bScroll, BOOL bRedraw, BOOL bClearSelection)
{
    if (m_caretSuspended)
        return FALSE;
    nOffset = std::clamp(nOffset, 0, m_textBuffer.GetLength());
    CPoint point;
    CPoint columnLine;
    int nRequiredColumn = m_firstVisibleColumn;
    OffsetToClientPoint(nOffset, &point, &columnLine, &nRequiredColumn);
    m_caretOffset = nOffset;
    m_caretPoint = point;
    BOOL bScrolled = FALSE;
    if (bScroll && GetSafeHwnd() != nullptr)
    {
        const int nColumn = std::clamp(nRequiredColumn, 0, std::max<int>(0, columnLine.x));
        if (nColumn != m_firstVisibleColumn && Scroll(FALSE, SB_THUMBPOSITION, nColumn))
        {
            bScrolled = TRUE;
            OffsetToClientPoint(nOffset, &point);
            m_caretPoint = point;
        }
        int nLines = 0;
        if (point.y < m_textArea.top + m_lineHeight && m_firstVisibleLine > 0 && point.y < m_textArea.top)
            nLines = (point.y - m_textArea.top) / m_lineHeight;
        else if (point.y >= m_textArea.bottom - 2 * m_lineHeight && m_textArea.Height() > 2 * m_lineHeight)
            nLines = (point.y - (m_textArea.bottom - 2 * m_lineHeight)) / m_lineHeight + 1;
        if (nLines != 0)
        {
            ClearMarginHover(FALSE);
            if (Scroll(TRUE, SB_THUMBPOSITION, nLines + m_firstVisibleLine))
            {
                bScrolled = TRUE;
                OffsetToClientPoint(nOffset, &point);
                m_caretPoint = point;
            }
        }
        PlaceSystemCaret();
        UpdateCurrentLineRect();
    }
    const int nPreviousLine = m_currentLine;
    m_currentLine = GetLineNumber(nOffset, TRUE, FALSE);
    m_currentColumn = GetColumn(nOffset, FALSE);
    if (!bScroll)
    {
        PlaceSystemCaret();
        UpdateCurrentLineRect();
    }
    BOOL bSelectionCleared = FALSE;
    if (bClearSelection && IsSelected())
    {
        m_selectionStart = m_selectionEnd = -1;
        m_columnSelection = FALSE;
        bSelectionCleared = TRUE;
    }
    if (GetSafeHwnd() != nullptr &&
        ((bRedraw && bScrolled) || bSelectionCleared || (nPreviousLine != m_currentLine && m_redrawLineChange)))
        RedrawWindow();
    return TRUE;
}

void CKVXPEditCtrl::UpdateScrollBars()
{
    CountLines();
    SetCaret(m_caretOffset, FALSE, FALSE, FALSE);
    const int nWholeLines = m_lineHeight > 0 ? m_textArea.Height() / m_lineHeight : 0;
    if (GetVisibleLineCount() < nWholeLines && m_firstVisibleOffset > 0)
        Scroll(TRUE, SB_THUMBPOSITION, 0);
    else if (m_vertScrollBar.GetSafeHwnd() != nullptr)
        m_vertScrollBar.SetScrollPos(m_firstVisibleLine);
    if (m_horzScrollBar.GetSafeHwnd() != nullptr)
        m_horzScrollBar.SetScrollPos(m_firstVisibleColumn);
}

void CKVXPEditCtrl::Refresh()
{
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateScrollBars();
    SetCaret(m_caretOffset, TRUE, FALSE, FALSE);
    ClearMarginHover(FALSE);
    RedrawWindow();
}

BOOL CKVXPEditCtrl::SetText(LPCWSTR lpszText)
{
    m_caretOffset = 0;
    m_lineTotal = 0;
    m_foldedLineCount = 0;
    m_selectionStart = m_selectionEnd = -1;
    m_textBuffer = L" ";
    CountLines();
    const BOOL bScrollChanged = RecalcScrollBars(FALSE);
    m_textBuffer.Empty();
    m_caretSuspended = TRUE;
    m_outlineRoot.RemoveAllChildren();
    m_lastToggledNode = nullptr;
    m_foldedBlockCache.MarkStale();
    if (lpszText != nullptr)
    {
        const BOOL bReplaying = m_replayingUndo;
        m_replayingUndo = TRUE;
        InsertText(lpszText, -1, FALSE);
        m_replayingUndo = bReplaying;
    }
    ResetUndo();
    if (bScrollChanged)
        UpdateScrollBars();
    m_caretSuspended = FALSE;
    if (GetVisibleLineCount() < m_firstVisibleLine)
    {
        ClearMarginHover(FALSE);
        Scroll(TRUE, SB_THUMBPOSITION, 0);
    }
    SetCaret(0, TRUE, TRUE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Scrolling

void CKVXPEditCtrl::PlaceCaretAfterScroll()
{
    if (::GetFocus() != m_hWnd && !m_completionShown)
        return;
    if (m_columnSelection)
    {
        ::SetCaretPos(m_savedCaretPoint.x - m_firstVisibleColumn * m_columnWidth,
                           m_savedCaretPoint.y - m_firstVisibleLine * m_lineHeight);
        return;
    }
    CPoint point;
    OffsetToClientPoint(m_caretOffset, &point);
    if (m_textArea.PtInRect(point))
    {
        m_caretPoint = point;
        ::SetCaretPos(point.x, point.y);
    }
    else
        ::SetCaretPos(-10, -10);
}

void CKVXPEditCtrl::DoVScroll(UINT nSBCode, int nPos, BOOL bReadTrackPos)
{
    ClearMarginHover(FALSE);
    if (m_columnSelection)
        m_savedCaretPoint = CPoint(m_caretPoint.x + m_firstVisibleColumn * m_columnWidth,
                                   m_caretPoint.y + m_firstVisibleLine * m_lineHeight);
    if (bReadTrackPos && (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) && m_vertScrollBar.GetSafeHwnd() != nullptr)
    {
        SCROLLINFO info = {};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_TRACKPOS;
        if (m_vertScrollBar.GetScrollInfo(&info, SIF_TRACKPOS))
            nPos = info.nTrackPos;
    }
    const int nPreviousLine = m_firstVisibleLine;
    if (Scroll(TRUE, static_cast<int>(nSBCode), nPos))
    {
        HideToolTip();
        ScrollWindow(0, (nPreviousLine - m_firstVisibleLine) * m_lineHeight, m_viewArea, m_viewArea);
        PlaceCaretAfterScroll();
    }
    const CRect rectOld = m_currentLineRect;
    UpdateCurrentLineRect();
    if (rectOld != m_currentLineRect)
    {
        if (!rectOld.IsRectEmpty())
            InvalidateRect(rectOld, FALSE);
        if (!m_currentLineRect.IsRectEmpty())
            InvalidateRect(m_currentLineRect, FALSE);
        UpdateWindow();
    }
    if (m_horzScrollBar.GetSafeHwnd() != nullptr)
        m_horzScrollBar.RedrawWindow();
}

void CKVXPEditCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    DoVScroll(nSBCode, static_cast<int>(nPos), TRUE);
}

void CKVXPEditCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    if (Scroll(FALSE, static_cast<int>(nSBCode), static_cast<int>(nPos)))
    {
        HideToolTip();
        RedrawWindow();
        PlaceCaretAfterScroll();
    }
}

BOOL CKVXPEditCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint /*pt*/)
{
    if (CKVXPPopupMenu::GetCurrentPopup() != nullptr)
        return TRUE;
    if (m_completionShown && m_completionPopup != nullptr && m_completionPopup->GetSafeHwnd() != nullptr)
    {
        CRect rectPopup;
        m_completionPopup->GetWindowRect(rectPopup);
        const CPoint ptCenter = rectPopup.CenterPoint();
        return static_cast<BOOL>(m_completionPopup->m_completionList->SendMessage(
            WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(ptCenter.x, ptCenter.y)));
    }
    if (m_ctrlWheelZooms && (nFlags & MK_CONTROL) != 0)
    {
        SetZoom(m_zoomFactor + (zDelta > 0 ? 0.1 : -0.1), TRUE);
        return TRUE;
    }
    SCROLLINFO info = {};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    m_vertScrollBar.GetScrollInfo(&info, SIF_ALL);
    const int nMaxPos = info.nMax - std::max<int>(0, static_cast<int>(info.nPage) - 1);
    if ((GetVisibleLineCount() <= static_cast<int>(info.nPage) && !m_scrollBeyondEnd) ||
        (zDelta < 0 && m_firstVisibleLine >= nMaxPos))
        return FALSE;
    int nLines = CKVXPUtilities::NormalizeWheelDelta(std::abs(zDelta), TRUE) * m_wheelLineStep;
    if (m_altWheelFactor > 1 && ::GetKeyState(VK_MENU) < 0)
        nLines *= m_altWheelFactor;
    if (nLines >= 2)
    {
        const int nPos = zDelta < 0 ? m_firstVisibleLine + nLines : m_firstVisibleLine - nLines;
        m_vertScrollBar.SetScrollPos(std::max<int>(0, nPos), FALSE);
        DoVScroll(SB_THUMBTRACK, std::max<int>(0, nPos), FALSE);
    }
    else
        DoVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, FALSE);
    return TRUE;
}
