#include "mfc/mfc.h"

#include "controls/extended/IntelliSenseWnd.h"

#include "controls/extended/EditCtrl.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"

#include <algorithm>

namespace
{
constexpr UINT kIntelliSenseListId = 1;
// The frame style bit that asks for the system border; without it the popup draws a 1-pixel border itself.
constexpr DWORD kIntelliSenseSystemBorder = 0x200;
constexpr int kCornerSmall = 3;
constexpr int kCornerNone = 1;

CKVXPCompletionItem* ItemOf(DWORD_PTR dwData)
{
    return reinterpret_cast<CKVXPCompletionItem*>(dwData);
}

BOOL IsModifierDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}
} // namespace

int CKVXPBaseIntelliSenseLB::s_maxVisibleItems = 10;
int CKVXPBaseIntelliSenseLB::s_defaultImageGap = -1;
int CKVXPBaseIntelliSenseLB::s_defaultTextGap = -1;
int CKVXPBaseIntelliSenseLB::s_defaultLeftGap = -1;
int CKVXPBaseIntelliSenseLB::s_defaultRightGap = -1;
COLORREF CKVXPBaseIntelliSenseLB::s_selectedBackColor = ::GetSysColor(COLOR_HIGHLIGHT);
COLORREF CKVXPBaseIntelliSenseLB::s_selectedTextColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
COLORREF CKVXPBaseIntelliSenseLB::s_listBackColor = ::GetSysColor(COLOR_WINDOW);
COLORREF CKVXPBaseIntelliSenseLB::s_listTextColor = ::GetSysColor(COLOR_WINDOWTEXT);
BOOL CKVXPBaseIntelliSenseLB::s_searchActive = FALSE;
HWND CKVXPIntelliSenseWnd::s_openPopupWindow = nullptr;

IMPLEMENT_DYNCREATE(CKVXPBaseIntelliSenseLB, CListBox)
IMPLEMENT_DYNCREATE(CKVXPIntelliSenseLB, CKVXPBaseIntelliSenseLB)
IMPLEMENT_DYNCREATE(CKVXPSymImagesLB, CKVXPBaseIntelliSenseLB)
IMPLEMENT_DYNCREATE(CKVXPIntelliSenseWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CKVXPBaseIntelliSenseLB, CListBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SYSKEYDOWN()
    ON_CONTROL_REFLECT(LBN_DBLCLK, OnDblClk)
    ON_CONTROL_REFLECT(LBN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKVXPIntelliSenseLB, CKVXPBaseIntelliSenseLB)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKVXPSymImagesLB, CKVXPBaseIntelliSenseLB)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKVXPIntelliSenseWnd, CMiniFrameWnd)
    ON_WM_DESTROY()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_MESSAGE(WM_DELETEITEM, OnDeleteItemMessage)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------------------------
// The list boxes

CKVXPBaseIntelliSenseLB::CKVXPBaseIntelliSenseLB() : CKVXPScrollBarsHost(this), m_largestItemSize(0, 0)
{
    if (s_defaultImageGap == -1)
    {
        CKVXPUtilities* pUtilities = GetUtilities();
        s_defaultImageGap = pUtilities->ScaleByDpi(2);
        s_defaultTextGap = pUtilities->ScaleByDpi(2);
        s_defaultLeftGap = pUtilities->ScaleByDpi(3);
        s_defaultRightGap = pUtilities->ScaleByDpi(6);
    }
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    s_selectedBackColor = pManager->GetIntelliSenseItemBackColor(this, TRUE);
    s_selectedTextColor = pManager->GetIntelliSenseItemTextColor(this, TRUE);
    s_listBackColor = pManager->GetIntelliSenseItemBackColor(this, FALSE);
    s_listTextColor = pManager->GetIntelliSenseItemTextColor(this, FALSE);
}

LRESULT CKVXPBaseIntelliSenseLB::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    BOOL bHandled = FALSE;
    const LRESULT lResult = HandleHostMessage(msg, wParam, lParam, &bHandled);
    return bHandled ? lResult : HostWindowProc(msg, wParam, lParam);
}

LRESULT CKVXPBaseIntelliSenseLB::HostWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CListBox::WindowProc(msg, wParam, lParam);
}

BOOL CKVXPBaseIntelliSenseLB::FillScrollBarBackground(CDC* pDC, RECT rect, BOOL /*bHorz*/, COLORREF* /*pColor*/)
{
    pDC->FillSolidRect(&rect, s_listBackColor);
    return TRUE;
}

int CKVXPBaseIntelliSenseLB::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    CKVXPUtilities* pUtilities = GetUtilities();
    m_imageGap = pUtilities->ScaleByDpi(2, this);
    m_textGap = pUtilities->ScaleByDpi(2, this);
    m_leftGap = pUtilities->ScaleByDpi(3, this);
    m_rightGap = pUtilities->ScaleByDpi(6, this);
    return 0;
}

void CKVXPBaseIntelliSenseLB::OnDestroy()
{
    for (int i = 0; i < GetCount(); i++)
    {
        delete ItemOf(GetItemData(i));
        SetItemData(i, 0);
    }
    CListBox::OnDestroy();
}

void CKVXPBaseIntelliSenseLB::PostNcDestroy()
{
    delete this;
}

BOOL CKVXPBaseIntelliSenseLB::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CKVXPBaseIntelliSenseLB::PostCloseToPopup()
{
    if (CWnd* pPopup = GetParent(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->PostMessage(WM_CLOSE);
}

CKVXPEditCtrl* CKVXPBaseIntelliSenseLB::GetEditCtrl() const
{
    auto* pPopup = DYNAMIC_DOWNCAST(CKVXPIntelliSenseWnd, GetParent());
    return pPopup != nullptr ? pPopup->m_ownerEdit : nullptr;
}

void CKVXPBaseIntelliSenseLB::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_MENU)
    {
        PostCloseToPopup();
        return;
    }
    CListBox::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CKVXPBaseIntelliSenseLB::OnDblClk()
{
    InsertSelected();
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_CLOSE);
}

void CKVXPBaseIntelliSenseLB::OnKillFocus()
{
    PostCloseToPopup();
}

BOOL CKVXPBaseIntelliSenseLB::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && ((m_ctrlCloses && IsModifierDown(VK_CONTROL)) ||
                                        (m_shiftCloses && IsModifierDown(VK_SHIFT)) ||
                                        (m_altCloses && IsModifierDown(VK_MENU))))
    {
        PostCloseToPopup();
        return TRUE;
    }
    if (pMsg->message == WM_SYSKEYUP && pMsg->wParam == VK_MENU)
        return TRUE;
    return CListBox::PreTranslateMessage(pMsg);
}

CSize CKVXPBaseIntelliSenseLB::GetImageSize(int /*nImage*/)
{
    if (m_itemImages == nullptr || m_itemImages->GetImageCount() == 0)
        return CSize(0, 0);
    IMAGEINFO info = {};
    m_itemImages->GetImageInfo(0, &info);
    return CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
}

CSize CKVXPBaseIntelliSenseLB::GetTextSize(const CString& text)
{
    CClientDC dc(this);
    CFont* pOldFont = m_listFont != nullptr ? dc.SelectObject(m_listFont) : nullptr;
    const CSize size = dc.GetTextExtent(text.IsEmpty() ? CString(L" ") : text);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    return size;
}

void CKVXPBaseIntelliSenseLB::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const CKVXPCompletionItem* pItem = ItemOf(lpMeasureItemStruct->itemData);
    if (pItem == nullptr)
        return;
    CKVXPUtilities* pUtilities = GetUtilities();
    const CSize sizeText = GetTextSize(pItem->m_text);
    const CSize sizeImage = GetImageSize(pItem->m_imageIndex);
    const int nHeight = std::max<int>(sizeText.cy, sizeImage.cy) + pUtilities->ScaleByDpi(4, this);
    const int nWidth =
        pUtilities->ScaleByDpi(2, this) + m_imageGap + m_textGap + m_leftGap + m_rightGap + sizeImage.cx + sizeText.cx;
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(nHeight);
    lpMeasureItemStruct->itemWidth = static_cast<UINT>(nWidth);
    m_largestItemSize.cx = std::max<int>(m_largestItemSize.cx, static_cast<LONG>(nWidth));
    m_largestItemSize.cy = std::max<int>(m_largestItemSize.cy, static_cast<LONG>(nHeight));
    if (GetCount() <= s_maxVisibleItems)
        m_listHeight += nHeight;
}

void CKVXPBaseIntelliSenseLB::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect = lpDrawItemStruct->rcItem;
    pDC->FillSolidRect(rect, s_listBackColor);
    const CKVXPCompletionItem* pItem =
        static_cast<int>(lpDrawItemStruct->itemID) >= 0 ? ItemOf(lpDrawItemStruct->itemData) : nullptr;
    if (pItem == nullptr)
        return;
    rect.left += m_leftGap;
    if (m_itemImages != nullptr)
    {
        const CSize sizeImage = GetImageSize(pItem->m_imageIndex);
        if (pItem->m_imageIndex >= 0)
        {
            const int y = std::max<int>(rect.top, rect.top + (rect.Height() - sizeImage.cy) / 2);
            m_itemImages->Draw(pDC, pItem->m_imageIndex, CPoint(rect.left, y), ILD_TRANSPARENT);
        }
        rect.left += m_imageGap + sizeImage.cx;
    }
    rect.DeflateRect(2, 1);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    if ((lpDrawItemStruct->itemAction & ODA_FOCUS) != 0 || (lpDrawItemStruct->itemState & ODS_FOCUS) != 0)
    {
        if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0)
            pDC->Draw3dRect(rect, s_selectedBackColor, s_selectedBackColor);
    }
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(rect, bSelected ? s_selectedBackColor : s_listBackColor);
    pDC->SetTextColor(bSelected ? s_selectedTextColor : s_listTextColor);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_listFont != nullptr ? pDC->SelectObject(m_listFont) : nullptr;
    rect.left += m_textGap;
    pDC->DrawText(pItem->m_text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

int CKVXPBaseIntelliSenseLB::CompareItem(LPCOMPAREITEMSTRUCT /*lpCompareItemStruct*/)
{
    return -1;
}

void CKVXPBaseIntelliSenseLB::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    delete ItemOf(lpDeleteItemStruct->itemData);
    if (static_cast<int>(lpDeleteItemStruct->itemID) >= 0 && GetSafeHwnd() != nullptr &&
        static_cast<int>(lpDeleteItemStruct->itemID) < GetCount())
        SetItemData(static_cast<int>(lpDeleteItemStruct->itemID), 0);
    CListBox::DeleteItem(lpDeleteItemStruct);
}

// ---------------------------------------------------------------------------------------------------
// Completion list

int CKVXPIntelliSenseLB::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPBaseIntelliSenseLB::OnCreate(lpCreateStruct) == -1)
        return -1;
    CKVXPEditCtrl* pEdit = GetEditCtrl();
    if (pEdit == nullptr)
        return 0;
    const int nCaret = pEdit->GetCaretOffset();
    int nStart = 0;
    int nEnd = 0;
    pEdit->GetWordBounds(nCaret, pEdit->GetText(), nStart, nEnd, FALSE);
    if (nEnd < nStart)
        pEdit->GetWordBounds(nCaret - 1, pEdit->GetText(), nStart, nEnd, FALSE);
    if (nEnd < nCaret)
        nStart = nCaret;
    m_wordStartOffset = std::min<int>(nStart, nCaret);
    m_caretLineIndex = pEdit->GetLineNumber(nCaret, TRUE, FALSE);
    return 0;
}

int CKVXPIntelliSenseLB::GetWordEnd(CKVXPEditCtrl* pEdit) const
{
    int nStart = 0;
    int nEnd = 0;
    pEdit->GetWordBounds(m_wordStartOffset, pEdit->GetText(), nStart, nEnd, FALSE);
    return std::max<int>(nEnd, m_wordStartOffset);
}

int CKVXPIntelliSenseLB::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    // While searching, the entry -1 carries the searched string; the system may hand it as either value.
    const BOOL bSearchedFirst = s_searchActive && static_cast<int>(lpCompareItemStruct->itemID1) == -1;
    const BOOL bSearchedSecond =
        s_searchActive && !bSearchedFirst && static_cast<int>(lpCompareItemStruct->itemID2) == -1;
    const DWORD_PTR dwFirst = bSearchedSecond ? lpCompareItemStruct->itemData2 : lpCompareItemStruct->itemData1;
    const DWORD_PTR dwSecond = bSearchedSecond ? lpCompareItemStruct->itemData1 : lpCompareItemStruct->itemData2;
    const BOOL bSearching = bSearchedFirst || bSearchedSecond;
    const CString first = bSearching ? CString(reinterpret_cast<LPCWSTR>(dwFirst)) : ItemOf(dwFirst)->m_text;
    CString second = ItemOf(dwSecond)->m_text;
    if (bSearching && first.GetLength() < second.GetLength())
        second = second.Left(first.GetLength());
    const int nResult = s_searchActive ? ::lstrcmpiW(first, second) : ::lstrcmpW(first, second);
    const int nSign = nResult < 0 ? -1 : (nResult > 0 ? 1 : 0);
    return bSearchedSecond ? -nSign : nSign;
}

int CKVXPIntelliSenseLB::FindFirstMatch(int nStart, const CString& prefix)
{
    // An owner-drawn list compares through CompareItem only for exact searches; its binary search may land on any
    // of the items that begin with the prefix, so the first of them is looked for before it.
    int nFound = FindStringExact(nStart, prefix);
    if (nFound == LB_ERR)
        return LB_ERR;
    auto beginsWithPrefix = [&](int nIndex) {
        const auto* pItem = reinterpret_cast<CKVXPCompletionItem*>(GetItemData(nIndex));
        return pItem != nullptr && _wcsnicmp(pItem->m_text, prefix, prefix.GetLength()) == 0;
    };
    while (nFound > 0 && beginsWithPrefix(nFound - 1))
        nFound--;
    return nFound;
}

void CKVXPIntelliSenseLB::SelectBestMatch()
{
    CKVXPEditCtrl* pEdit = GetEditCtrl();
    if (pEdit == nullptr)
        return;
    const int nWordEnd = GetWordEnd(pEdit);
    const CString prefix = m_wordStartOffset >= 0 ? pEdit->GetText().Mid(m_wordStartOffset, nWordEnd - m_wordStartOffset)
                                                  : CString();
    if (prefix.IsEmpty())
    {
        SetCurSel(-1);
        SetCaretIndex(0);
        return;
    }
    s_searchActive = TRUE;
    const int nMatch = FindFirstMatch(-1, prefix);
    if (nMatch != LB_ERR)
    {
        SetCurSel(nMatch);
        s_searchActive = FALSE;
        return;
    }
    SetCurSel(-1);
    int nFound = -1;
    for (int nLength = 1; nLength < prefix.GetLength(); nLength++)
    {
        const int nAt = FindFirstMatch(nFound, prefix.Left(nLength));
        if (nAt == LB_ERR)
            break;
        nFound = nAt;
    }
    s_searchActive = FALSE;
    if (nFound >= 0)
        SetCaretIndex(nFound);
}

void CKVXPIntelliSenseLB::InsertSelected()
{
    CKVXPEditCtrl* pEdit = GetEditCtrl();
    const int nSelected = GetCurSel();
    if (pEdit == nullptr || nSelected < 0)
        return;
    int nStart = 0;
    int nEnd = 0;
    pEdit->GetWordBounds(m_wordStartOffset, pEdit->GetText(), nStart, nEnd, FALSE);
    nStart = nEnd < nStart ? m_wordStartOffset : std::min<int>(nStart, m_wordStartOffset);
    CKVXPCompletionItem* pItem = ItemOf(GetItemData(nSelected));
    pEdit->InsertCompletionItem(nSelected, pItem, pItem != nullptr ? pItem->m_text : CString(), nStart,
                                pEdit->GetCaretOffset());
}

void CKVXPIntelliSenseLB::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB)
        return;
    if (CKVXPEditCtrl* pEdit = GetEditCtrl(); pEdit != nullptr)
        pEdit->SendMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
    SelectBestMatch();
}

void CKVXPIntelliSenseLB::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CKVXPEditCtrl* pEdit = GetEditCtrl();
    const LPARAM lParam = MAKELPARAM(nRepCnt, nFlags);
    switch (nChar)
    {
    case VK_BACK:
    case VK_LEFT:
    case VK_RIGHT:
    {
        if (pEdit == nullptr)
            return;
        pEdit->SendMessage(WM_KEYDOWN, nChar, lParam);
        const int nCaret = pEdit->GetCaretOffset();
        const BOOL bInWord = nCaret >= m_wordStartOffset && nCaret <= GetWordEnd(pEdit) &&
                             pEdit->GetLineNumber(nCaret, TRUE, FALSE) == m_caretLineIndex;
        if (bInWord)
            SelectBestMatch();
        else
            PostCloseToPopup();
        return;
    }
    case VK_TAB:
    case VK_RETURN:
    case VK_SPACE:
        if (GetCurSel() >= 0)
        {
            InsertSelected();
            if (GetSafeHwnd() != nullptr)
                PostCloseToPopup();
        }
        else if (nChar == VK_TAB)
        {
            SetCurSel(0);
            InsertSelected();
            PostCloseToPopup();
            return;
        }
        else
        {
            if (pEdit != nullptr)
                pEdit->SendMessage(WM_KEYDOWN, nChar, lParam);
            PostCloseToPopup();
            return;
        }
        break;
    case VK_DELETE:
        if (pEdit != nullptr)
            pEdit->SendMessage(WM_KEYDOWN, nChar, lParam);
        PostCloseToPopup();
        return;
    case VK_ESCAPE:
        PostCloseToPopup();
        return;
    default: break;
    }
    CKVXPBaseIntelliSenseLB::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------------------------------
// Symbol list

void CKVXPSymImagesLB::InsertSelected()
{
    CKVXPEditCtrl* pEdit = GetEditCtrl();
    const int nSelected = GetCurSel();
    if (pEdit == nullptr || nSelected < 0)
        return;
    CKVXPCompletionItem* pItem = ItemOf(GetItemData(nSelected));
    if (pItem == nullptr)
        return;
    const int nCaret = pEdit->GetCaretOffset();
    pEdit->InsertCompletionItem(nSelected, pItem, CString(pItem->m_symbol), nCaret, nCaret);
}

void CKVXPSymImagesLB::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const int nCount = GetCount();
    const int nSelected = GetCurSel();
    for (int i = 1; i <= nCount; i++)
    {
        const int nIndex = nSelected >= 0 ? (nSelected + i) % nCount : i - 1;
        const CKVXPCompletionItem* pItem = ItemOf(GetItemData(nIndex));
        if (pItem != nullptr && !pItem->m_text.IsEmpty() && pItem->m_text[0] == static_cast<WCHAR>(nChar))
        {
            SetCurSel(nIndex);
            return;
        }
    }
}

void CKVXPSymImagesLB::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar)
    {
    case VK_TAB:
    case VK_RETURN:
    case VK_SPACE:
        if (GetCurSel() < 0 && nChar != VK_TAB)
        {
            if (CKVXPEditCtrl* pEdit = GetEditCtrl(); pEdit != nullptr)
                pEdit->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
            PostCloseToPopup();
            return;
        }
        if (GetCurSel() < 0)
            SetCurSel(0);
        InsertSelected();
        PostCloseToPopup();
        break;
    case VK_ESCAPE:
        PostCloseToPopup();
        return;
    default: break;
    }
    CKVXPBaseIntelliSenseLB::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------------------------------
// The popup

BOOL CKVXPIntelliSenseWnd::Create(CObList& items, DWORD dwStyle, int x, int y, CWnd* pEdit, CFont* pFont,
                                  CImageList* pImages, CRuntimeClass* pListBoxClass)
{
    s_openPopupWindow = nullptr;
    m_ownerEdit = DYNAMIC_DOWNCAST(CKVXPEditCtrl, pEdit);
    if (m_ownerEdit == nullptr)
        return FALSE;
    dwStyle &= ~WS_VISIBLE;
    if (CKVXPVisualManager::GetCurrent()->IsNcAreaOwnerDrawn())
        dwStyle &= ~kIntelliSenseSystemBorder;
    if (!CMiniFrameWnd::CreateEx(0, nullptr, L"", dwStyle, CRect(x, y, x + 100, y + 100), pEdit))
        return FALSE;
    s_openPopupWindow = m_hWnd;

    if (pListBoxClass != nullptr && !pListBoxClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPBaseIntelliSenseLB)))
        return FALSE;
    m_completionList = pListBoxClass != nullptr ? static_cast<CKVXPBaseIntelliSenseLB*>(pListBoxClass->CreateObject())
                                                : new CKVXPIntelliSenseLB;
    m_completionList->m_itemImages = pImages;
    if (!m_completionList->Create(WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_NOTIFY,
                                  CRect(0, 0, 100, 100), this, kIntelliSenseListId))
    {
        delete m_completionList;
        m_completionList = nullptr;
        return FALSE;
    }
    m_ownerEdit->m_completionShown = TRUE;
    m_ownerEdit->m_completionPopup = this;

    LOGFONTW lf = {};
    CFont* pSource = pFont != nullptr ? pFont : GetUtilities()->GetRegularFont(this, TRUE);
    pSource->GetLogFont(&lf);
    m_textFont.CreateFontIndirect(&lf);
    m_completionList->m_listFont = &m_textFont;
    m_completionList->SetFont(&m_textFont, FALSE);

    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
    {
        auto* pItem = static_cast<CKVXPCompletionItem*>(items.GetNext(pos));
        const int nIndex = static_cast<int>(
            m_completionList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pItem)));
        if (nIndex >= 0)
            m_completionList->SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pItem));
        else
            delete pItem;
    }
    items.RemoveAll();

    CKVXPUtilities* pUtilities = GetUtilities();
    const UINT nDpi = pUtilities->GetWindowDpi(this);
    int nListWidth = m_completionList->GetMaxItemSize().cx;
    if (m_completionList->GetCount() > CKVXPBaseIntelliSenseLB::s_maxVisibleItems)
        nListWidth += ::GetSystemMetricsForDpi(SM_CXVSCROLL, nDpi);
    const int nListHeight = m_completionList->GetListHeight();
    m_completionList->SetWindowPos(nullptr, 0, 0, nListWidth, nListHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);

    CSize sizeFrame(0, 0);
    pUtilities->GetWindowFrameSize(&sizeFrame, this);
    const int nImageWidth = m_completionList->GetImageSize(0).cx;
    int nLeft = x - (CKVXPBaseIntelliSenseLB::s_defaultImageGap + CKVXPBaseIntelliSenseLB::s_defaultTextGap +
                     nImageWidth + ::GetSystemMetrics(SM_CXBORDER) + 1);
    const int nWidth = nListWidth + 2 * sizeFrame.cx;
    int nTop = y + m_ownerEdit->m_lineHeight;
    const int nHeight = nListHeight + 2 * sizeFrame.cy;
    MONITORINFO info = {};
    info.cbSize = sizeof(MONITORINFO);
    if (::GetMonitorInfoW(::MonitorFromPoint(CPoint(x, y), MONITOR_DEFAULTTONEAREST), &info))
    {
        if (nTop + nHeight > info.rcWork.bottom)
            nTop = y - nHeight;
        if (nLeft + nWidth > info.rcWork.right)
            nLeft = x - nWidth;
    }
    GetGlobalData()->SetWindowCornerType(m_hWnd, IsHighContrast() ? kCornerNone : kCornerSmall);
    SetWindowPos(nullptr, nLeft, nTop, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);

    m_completionList->SetFocus();
    m_completionList->ShowWindow(SW_SHOWNOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    m_completionList->RedrawWindow();
    m_completionList->SelectBestMatch();
    return TRUE;
}

void CKVXPIntelliSenseWnd::OnDestroy()
{
    s_openPopupWindow = nullptr;
    if (m_ownerEdit != nullptr && ::IsWindow(m_ownerEdit->GetSafeHwnd()))
        m_ownerEdit->SetFocus();
    CMiniFrameWnd::OnDestroy();
}

void CKVXPIntelliSenseWnd::PostNcDestroy()
{
    if (m_ownerEdit != nullptr && m_ownerEdit->m_completionPopup == this)
    {
        m_ownerEdit->m_completionPopup = nullptr;
        m_ownerEdit->m_completionShown = FALSE;
    }
    delete this;
}

LRESULT CKVXPIntelliSenseWnd::OnNcHitTest(CPoint /*point*/)
{
    return HTCLIENT;
}

void CKVXPIntelliSenseWnd::OnNcPaint()
{
    if ((GetStyle() & kIntelliSenseSystemBorder) != 0)
        Default();
    else
        CKVXPVisualManager::GetCurrent()->DrawControlNcBorder(this);
}

void CKVXPIntelliSenseWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CMiniFrameWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    if ((GetStyle() & kIntelliSenseSystemBorder) == 0)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
}

LRESULT CKVXPIntelliSenseWnd::OnDeleteItemMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    if (m_completionList != nullptr)
        m_completionList->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// The edit control's side of completion

BOOL CKVXPEditCtrl::CollectCompletionItems(int& nOffset, CObList* pList)
{
    // Offers the keywords and the words of the text, once each.
    CStringList words;
    auto offer = [&words](const CString& word) {
        if (!word.IsEmpty() && words.Find(word) == nullptr)
            words.AddTail(word);
    };
    for (POSITION pos = m_keywords.GetStartPosition(); pos != nullptr;)
    {
        CString word;
        COLORREF clr = 0;
        m_keywords.GetNextAssoc(pos, word, clr);
        offer(word);
    }
    for (int nPos = 0; nPos < m_textBuffer.GetLength();)
    {
        int nStart = 0;
        int nEnd = 0;
        GetWordBounds(nPos, m_textBuffer, nStart, nEnd, FALSE);
        if (nEnd <= nStart)
        {
            nPos++;
            continue;
        }
        if (nEnd != nOffset)
            offer(m_textBuffer.Mid(nStart, nEnd - nStart));
        nPos = nEnd;
    }
    for (POSITION pos = words.GetHeadPosition(); pos != nullptr;)
        pList->AddTail(new CKVXPCompletionItem(words.GetNext(pos)));
    return !pList->IsEmpty();
}

void CKVXPEditCtrl::OpenCompletionPopup(CObList* pList, int x, int y)
{
    if (m_completionPopup != nullptr && m_completionPopup->GetSafeHwnd() != nullptr)
        m_completionPopup->DestroyWindow();
    auto* pPopup = new CKVXPIntelliSenseWnd;
    HFONT hFont = m_zoomedFont.GetSafeHandle() != nullptr ? static_cast<HFONT>(m_zoomedFont.GetSafeHandle()) : m_ownFontHandle;
    if (!pPopup->Create(*pList, WS_POPUP | WS_BORDER | kIntelliSenseSystemBorder, x, y, this,
                        hFont != nullptr ? CFont::FromHandle(hFont) : nullptr, nullptr, nullptr))
    {
        if (pPopup->GetSafeHwnd() != nullptr)
            pPopup->DestroyWindow();
        else
            delete pPopup;
    }
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        delete pList->GetNext(pos);
    pList->RemoveAll();
}
