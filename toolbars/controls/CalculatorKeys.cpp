// The visible side of the calculator: its display and keys, their grid, drawing, keyboard mapping and
// accessibility, and the calculator as a dialog control.
#include "mfc/mfc.h"

#include "toolbars/controls/CalculatorKeys.h"

#include <algorithm>

#include "controls/Edit.h"
#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/BaseControlBar.h"
#include "resources/library/LibraryResources.h"
#include "toolbars/controls/Calculator.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"

IMPLEMENT_SERIAL(CCalculatorDisplay, CKVXPToolbarButton, 1)
IMPLEMENT_SERIAL(CCalculatorButton, CKVXPToolbarButton, 1)

BEGIN_MESSAGE_MAP(CKVXPCalculator, CKVXPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(KVXM_ROUNDED_CORNERS_ALLOWED, OnRoundedCornersAllowed)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

namespace
{
constexpr UINT_PTR kCalculatorReleaseTimer = 1;
constexpr UINT kCalculatorReleaseDelay = 100;
constexpr UINT kCalculatorPressedStyle = 0x20000;
constexpr int kCalculatorMinKeySize = 25;
constexpr int kCalculatorKeyImageWidth = 25;
constexpr int kCalculatorKeyImageHeight = 20;
constexpr int kCalculatorWideMargin = 3;
constexpr int kCalculatorNarrowMargin = 1;
constexpr int kCalculatorWideMarginFrom = 150;
constexpr int kCalculatorDefaultGrid = 5;
constexpr UINT kCalculatorEscape = 27;
constexpr UINT kCalculatorEqualsChar = '=';
constexpr DWORD kCalculatorControlStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP;
constexpr DWORD kCalculatorNoBorderOrGripper = 0xFFBFF0FF;
constexpr DWORD kCalculatorAccDefaultState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_DEFAULT;

using KeyKind = CCalculatorButton::KeyKind;

struct CalculatorKeyDefinition
{
    int nCommand;
    UINT uiKey;
    UINT uiAlternateKey;
    UINT uiKeyKinds;
    BOOL bNeedsCtrl;
};

// The standard keys after the display and "<-", row by row; a command of 0 is the digit given as its key.
constexpr CalculatorKeyDefinition kCalculatorStandardKeys[] = {
    {CKVXPCalculator::CommandMemoryClear, 'L', VK_SEPARATOR, KeyKind::PrimaryIsVirtualKey | KeyKind::AlternateIsVirtualKey, TRUE},
    {CKVXPCalculator::CommandMemoryRecall, 'R', VK_F3, KeyKind::PrimaryIsVirtualKey | KeyKind::AlternateIsVirtualKey, TRUE},
    {CKVXPCalculator::CommandMemoryAdd, 'P', VK_F1, KeyKind::PrimaryIsVirtualKey | KeyKind::AlternateIsVirtualKey, TRUE},
    {CKVXPCalculator::CommandClear, VK_ESCAPE, 0, KeyKind::PrimaryIsVirtualKey, FALSE},
    {CKVXPCalculator::CommandClearEntry, VK_DELETE, 0, KeyKind::PrimaryIsVirtualKey, FALSE},
    {CKVXPCalculator::CommandDigit, 7, 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 8, 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 9, 0, 0, FALSE},
    {CKVXPCalculator::CommandDivide, '/', 0, 0, FALSE},
    {CKVXPCalculator::CommandMultiply, '*', 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 4, 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 5, 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 6, 0, 0, FALSE},
    {CKVXPCalculator::CommandSign, VK_F9, 0, KeyKind::PrimaryIsVirtualKey, FALSE},
    {CKVXPCalculator::CommandSubtract, '-', 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 1, 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 2, 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 3, 0, 0, FALSE},
    {CKVXPCalculator::CommandSqrt, '@', 0, 0, FALSE},
    {CKVXPCalculator::CommandAdd, '+', 0, 0, FALSE},
    {CKVXPCalculator::CommandDigit, 0, 0, 0, FALSE},
    {CKVXPCalculator::CommandSeparator, '.', ',', 0, FALSE},
    {CKVXPCalculator::CommandPercent, '%', 0, 0, FALSE},
    {CKVXPCalculator::CommandReciprocal, 'R', 'r', 0, FALSE},
    {CKVXPCalculator::CommandEquals, VK_RETURN, '=', KeyKind::PrimaryIsVirtualKey, FALSE},
};

// Extended keys take a lower-case character and its upper-case form, except where noted.
constexpr CalculatorKeyDefinition kCalculatorExtendedKeys[] = {
    {CKVXPCalculator::CommandSin, 's', 'S', 0, FALSE},
    {CKVXPCalculator::CommandCos, 'o', 'O', 0, FALSE},
    {CKVXPCalculator::CommandTan, 't', 'T', 0, FALSE},
    {CKVXPCalculator::CommandSquare, 'q', 'Q', 0, FALSE},
    {CKVXPCalculator::CommandCube, '#', 0, 0, FALSE},
    {CKVXPCalculator::CommandExp, 'x', 'X', 0, FALSE},
    {CKVXPCalculator::CommandTenPower, VK_NUMPAD7, 'G', KeyKind::PrimaryIsVirtualKey | KeyKind::AlternateIsVirtualKey, TRUE},
    {CKVXPCalculator::CommandLn, 'n', 'N', 0, FALSE},
    {CKVXPCalculator::CommandLog, 'l', 'L', 0, FALSE},
    {CKVXPCalculator::CommandPi, 'p', 'P', 0, FALSE},
};

int CalculatorKeyImage(int nCommand)
{
    if (nCommand >= CKVXPCalculator::CommandClearEntry && nCommand <= CKVXPCalculator::CommandBackspace)
        return nCommand + 9;
    if (nCommand >= CKVXPCalculator::CommandSin && nCommand <= CKVXPCalculator::CommandPi)
        return nCommand - 24;
    return -1;
}

// The lower-case character after the first '&' of a label; 0 when there is none.
UINT CalculatorMnemonicKey(const CString& strLabel)
{
    const int nAmpersand = strLabel.Find(L'&');
    if (nAmpersand < 0 || nAmpersand == strLabel.GetLength() - 1)
        return 0;
    CString strKey = strLabel.Mid(nAmpersand + 1, 1);
    strKey.MakeLower();
    return strKey[0];
}

BOOL IsCalculatorKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

CSize CalculatorTextExtent(CDC& dc, const CString& strText)
{
    return dc.GetTextExtent(strText.IsEmpty() ? CString(L"0") : strText);
}
}  // namespace

// ---- The display ----

CCalculatorDisplay::CCalculatorDisplay() : m_bMem(FALSE), m_pCalculator(nullptr)
{
    m_strText = L"0";
    m_bText = TRUE;
    m_bImage = FALSE;
}

void CCalculatorDisplay::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CKVXPCalculator, pWndParent);
}

void CCalculatorDisplay::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/, BOOL /*bHorz*/,
                                    BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/, BOOL /*bDrawBorder*/,
                                    BOOL /*bGrayDisabledButtons*/)
{
    if (m_pCalculator == nullptr || !m_pCalculator->DrawDisplay(pDC, rect, m_strText, m_bMem))
        return;
    const COLORREF clrDisplay = CKVXPVisualManager::GetCurrent()->GetCalculatorDisplayColor();
    const COLORREF clrOld = clrDisplay != (COLORREF)-1 ? pDC->SetTextColor(clrDisplay) : pDC->GetTextColor();
    CRect rectText = rect;
    rectText.DeflateRect(4, 2);
    const CString strMem = L"M";
    if (m_bMem)
    {
        pDC->DrawText(strMem, CRect(rectText), DT_SINGLELINE | DT_LEFT | DT_TOP);
        rectText.left += pDC->GetTextExtent(strMem).cx;
    }
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    pDC->SetTextColor(clrOld);
}

BOOL CCalculatorDisplay::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    data.Clear();
    data.m_strItemName = L"CalcEditbox";
    data.m_strItemValue = m_strText;
    data.m_nItemRole = ROLE_SYSTEM_TEXT;
    data.m_dwItemState = STATE_SYSTEM_FOCUSABLE;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::GetFocus() == pWnd->GetSafeHwnd())
        data.m_dwItemState |= STATE_SYSTEM_FOCUSED;
    data.m_strItemAction = L"Edit";
    data.m_bItemFound = TRUE;
    return TRUE;
}

// ---- The keys ----

CCalculatorButton::CCalculatorButton()
    : m_nDigit(0), m_nCommand(0), m_uiKey('0'), m_uiAlternateKey(0), m_pCalculator(nullptr), m_uiKeyKinds(0),
      m_bNeedsCtrl(FALSE), m_bAdditional(FALSE), m_nImageIndex(0)
{
    m_strText = L"0";
    m_bText = TRUE;
    m_bImage = FALSE;
}

CCalculatorButton::CCalculatorButton(LPCWSTR lpszLabel, int nCommand, UINT uiKey, UINT uiAlternateKey,
                                     UINT uiKeyKinds, BOOL bNeedsCtrl, BOOL bAdditional)
    : CCalculatorButton()
{
    m_strText = lpszLabel != nullptr && *lpszLabel != 0 ? CString(lpszLabel)
                                                         : CKVXPCalculator::GetCommandName(nCommand);
    m_nDigit = -1;
    m_nCommand = nCommand;
    m_uiKey = uiKey;
    m_uiAlternateKey = uiAlternateKey;
    m_uiKeyKinds = uiKeyKinds;
    m_bNeedsCtrl = bNeedsCtrl;
    m_bAdditional = bAdditional;
    m_nImageIndex = CalculatorKeyImage(nCommand);
}

CCalculatorButton::CCalculatorButton(int nDigit) : CCalculatorButton()
{
    m_strText.Format(L"%d", nDigit);
    m_nDigit = nDigit;
    m_nImageIndex = nDigit;
    m_uiKey = L'0' + nDigit;
}

void CCalculatorButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CKVXPCalculator, pWndParent);
}

BOOL CCalculatorButton::IsPressedBy(UINT uiCode, BOOL bVirtualKey) const
{
    const BOOL bPrimaryVirtual = (m_uiKeyKinds & PrimaryIsVirtualKey) != 0;
    const BOOL bAlternateVirtual = (m_uiKeyKinds & AlternateIsVirtualKey) != 0;
    if (m_uiKey != 0 && uiCode == m_uiKey && bVirtualKey == bPrimaryVirtual)
        return TRUE;
    return m_uiAlternateKey != 0 && uiCode == m_uiAlternateKey && bVirtualKey == bAlternateVirtual;
}

void CCalculatorButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/, BOOL /*bHorz*/,
                                   BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                   BOOL /*bGrayDisabledButtons*/)
{
    int nState = 0;
    if (!bCustomizeMode)
    {
        if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED | kCalculatorPressedStyle)) != 0)
            nState = 1;
        else if (bHighlight)
            nState = 2;
    }
    if (m_pCalculator == nullptr || !m_pCalculator->DrawKey(pDC, rect, this, nState, m_nCommand))
        return;
    if (DrawKeyImage(pDC, rect))
        return;
    const COLORREF clrText =
        CKVXPVisualManager::GetCurrent()->GetCalculatorButtonTextColor(m_bAdditional, m_nCommand);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(m_strText, CRect(rect), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetTextColor(clrOld);
}

BOOL CCalculatorButton::DrawKeyImage(CDC* pDC, const CRect& rect)
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (m_nImageIndex < 0 || pData->m_nBitsPerPixel <= 8 || IsHighContrast(pData))
        return FALSE;
    CKVXPImageStrip* pImages = m_pCalculator->GetKeyImages(m_bAdditional, m_nCommand);
    if (pImages == nullptr || m_nImageIndex >= pImages->GetCount())
        return FALSE;
    // An even height keeps the label on the same pixel row in every key.
    CRect rectImage = rect;
    if (rectImage.Height() % 2 != 0)
        rectImage.bottom--;
    return pImages->DrawAligned(pDC, rectImage, m_nImageIndex);
}

BOOL CCalculatorButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    CKVXPToolbarButton::FillAccessibilityInfo(pWnd, data);
    if ((m_nStyle & (TBBS_PRESSED | kCalculatorPressedStyle)) == 0)
        data.m_dwItemState |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

// ---- The calculator's keys and grid ----

void CKVXPCalculator::AddKey(CCalculatorButton* pKey)
{
    InsertButtonObject(pKey);
}

void CKVXPCalculator::AddExtendedKey(UINT uiCommand)
{
    for (const CalculatorKeyDefinition& key : kCalculatorExtendedKeys)
    {
        if (static_cast<UINT>(key.nCommand) == uiCommand)
        {
            AddKey(new CCalculatorButton(nullptr, key.nCommand, key.uiKey, key.uiAlternateKey, key.uiKeyKinds,
                                         key.bNeedsCtrl));
            return;
        }
    }
}

void CKVXPCalculator::Rebuild()
{
    RemoveAllButtons();
    m_nPressedKey = -1;
    auto* pDisplay = new CCalculatorDisplay;
    pDisplay->m_strText = m_strDisplay;
    InsertButtonObject(pDisplay);
    AddKey(new CCalculatorButton(nullptr, CommandBackspace, VK_BACK, 0, CCalculatorButton::PrimaryIsVirtualKey));
    for (const CalculatorKeyDefinition& key : kCalculatorStandardKeys)
    {
        if (key.nCommand == CommandDigit)
            AddKey(new CCalculatorButton(static_cast<int>(key.uiKey)));
        else
            AddKey(new CCalculatorButton(nullptr, key.nCommand, key.uiKey, key.uiAlternateKey, key.uiKeyKinds,
                                         key.bNeedsCtrl));
    }
    for (POSITION pos = m_lstExtendedCommands.GetHeadPosition(); pos != nullptr;)
        AddExtendedKey(m_lstExtendedCommands.GetNext(pos));
    int nCommand = FirstAdditionalCommand;
    for (POSITION pos = m_lstAdditionalCommands.GetHeadPosition(); pos != nullptr; nCommand++)
    {
        const CString& strLabel = m_lstAdditionalCommands.GetNext(pos);
        AddKey(new CCalculatorButton(strLabel, nCommand, CalculatorMnemonicKey(strLabel), 0, 0, FALSE, TRUE));
    }
    m_nColumns = kCalculatorDefaultGrid;
    m_nRows = kCalculatorDefaultGrid;
    if (!m_lstExtendedCommands.IsEmpty() || !m_lstAdditionalCommands.IsEmpty())
        m_nRows = static_cast<int>(GetButtonCount() * 0.2 + 0.5);
    UpdateDisplay();
}

void CKVXPCalculator::SetExtendedCommands(const CList<UINT, UINT>& lstCommands)
{
    m_lstExtendedCommands.RemoveAll();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
        m_lstExtendedCommands.AddTail(lstCommands.GetNext(pos));
    RebuildWindow();
}

void CKVXPCalculator::SetAdditionalCommands(const CStringList& lstCommands)
{
    m_lstAdditionalCommands.RemoveAll();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
        m_lstAdditionalCommands.AddTail(lstCommands.GetNext(pos));
    RebuildWindow();
}

void CKVXPCalculator::RebuildWindow()
{
    if (GetSafeHwnd() == nullptr)
        return;
    Rebuild();
    LayoutButtons();
    RedrawWindow();
}

void CKVXPCalculator::LayoutButtons()
{
    if (GetSafeHwnd() == nullptr || !IsLocked() || GetButtonCount() == 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nWideFrom = GetUtilities()->ScaleByDpi(kCalculatorWideMarginFrom, this);
    const int nMargin = rectClient.Width() < nWideFrom || rectClient.Height() < nWideFrom ? kCalculatorNarrowMargin
                                                                                           : kCalculatorWideMargin;
    m_nHorzMargin = nMargin;
    m_nVertMargin = nMargin;
    CRect rect = rectClient;
    rect.DeflateRect(m_nHorzMargin, m_nVertMargin);

    const int nMinKey = GetUtilities()->ScaleByDpi(kCalculatorMinKeySize, this);
    const int nKeyWidth = std::max(static_cast<int>(rect.Width()) / m_nColumns, nMinKey);
    const int nDisplayHeight = GetUtilities()->GetTextHeight(this) + 4 * m_nVertMargin + 2;
    m_rectDisplay.SetRect(rect.left, rect.top, rect.right, rect.top + nDisplayHeight);

    CKVXPToolbarButton* pDisplay = GetButtonAt(0);
    CKVXPToolbarButton* pBackspace = GetButtonCount() > 1 ? GetButtonAt(1) : nullptr;
    const int nGridTop = m_rectDisplay.bottom + m_nVertMargin;
    const int nKeyHeight = std::max(static_cast<int>(rect.bottom - nGridTop) / m_nRows, nMinKey);
    const int nGridRight = rect.left + nKeyWidth * m_nColumns;
    if (pBackspace != nullptr)
    {
        pBackspace->m_rect.SetRect(nGridRight - nKeyWidth + m_nHorzMargin, m_rectDisplay.top,
                                   nGridRight - m_nHorzMargin, m_rectDisplay.bottom);
        pDisplay->m_rect.SetRect(m_rectDisplay.left + m_nHorzMargin, m_rectDisplay.top,
                                 pBackspace->m_rect.left - 2 * m_nHorzMargin, m_rectDisplay.bottom);
    }
    for (int i = 2; i < GetButtonCount(); i++)
    {
        const int nCell = i - 2;
        CRect rectKey(CPoint(rect.left + (nCell % m_nColumns) * nKeyWidth, nGridTop + (nCell / m_nColumns) * nKeyHeight),
                      CSize(nKeyWidth, nKeyHeight));
        rectKey.DeflateRect(m_nHorzMargin, m_nVertMargin);
        GetButtonAt(i)->m_rect = rectKey;
    }
    UpdateToolTips(TRUE);
}

void CKVXPCalculator::ComputeContentSize(CSize& size, BOOL /*bVert*/)
{
    int nKeyWidth = 2 * m_nHorzMargin + kCalculatorMinKeySize;
    int nKeyHeight = 2 * m_nVertMargin + kCalculatorMinKeySize;
    const int nTextHeight = GetUtilities()->GetTextHeight(this);
    if (GetSafeHwnd() != nullptr)
    {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(GetUtilities()->GetRegularFont(this));
        for (int i = 0; i < GetButtonCount(); i++)
        {
            const CSize sizeText = CalculatorTextExtent(dc, GetButtonAt(i)->m_strText);
            nKeyWidth = std::max(nKeyWidth, static_cast<int>(sizeText.cx) + 2 * m_nHorzMargin + 8);
            nKeyHeight = std::max(nKeyHeight, static_cast<int>(sizeText.cy) + 2 * m_nVertMargin + 8);
        }
        dc.SelectObject(pOldFont);
    }
    size.cx = nKeyWidth * m_nColumns + 2 * m_nHorzMargin;
    size.cy = nTextHeight + m_nRows * nKeyHeight + 6 * m_nVertMargin;
}

// ---- Drawing ----

BOOL CKVXPCalculator::DrawKey(CDC* pDC, const CRect& rect, CCalculatorButton* /*pKey*/, int nState, int nCommand)
{
    return CKVXPVisualManager::GetCurrent()->DrawCalculatorButton(pDC, rect, nState, nCommand, this);
}

BOOL CKVXPCalculator::DrawDisplay(CDC* pDC, const CRect& rect, const CString& strText, BOOL bMem)
{
    return CKVXPVisualManager::GetCurrent()->DrawCalculatorDisplay(pDC, rect, strText, bMem, this);
}

void CKVXPCalculator::FillBarBackground(CDC* pDC)
{
    CKVXPToolBar::FillBarBackground(pDC);
}

// ---- Keyboard ----

BOOL CKVXPCalculator::ProcessCalcKey(UINT uiCode, BOOL bKeyDown)
{
    if (HasOwner() && uiCode == kCalculatorEscape)
    {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_CLOSE);
        return TRUE;
    }
    const BOOL bCtrl = IsCalculatorKeyDown(VK_CONTROL);
    if (bCtrl && (IsCalculatorKeyDown(VK_MENU) || IsCalculatorKeyDown(VK_SHIFT)))
        return FALSE;
    for (int i = 0; i < GetButtonCount(); i++)
    {
        auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, GetButtonAt(i));
        if (pKey == nullptr || (pKey->m_bNeedsCtrl && !bCtrl) || !pKey->IsPressedBy(uiCode, bKeyDown))
            continue;
        PressKey(i);
        const BOOL bStayOpen = uiCode == kCalculatorEqualsChar && !bKeyDown;
        m_bStayOpen = bStayOpen;
        HandleButtonClick(pKey);
        m_bStayOpen = FALSE;
        return TRUE;
    }
    return FALSE;
}

void CKVXPCalculator::PressKey(int nIndex)
{
    ReleasePressedKey();
    CKVXPToolbarButton* pKey = GetButtonAt(nIndex);
    pKey->SetStyleFlags(pKey->GetStyle() | kCalculatorPressedStyle);
    m_nPressedKey = nIndex;
    if (GetSafeHwnd() == nullptr)
        return;
    InvalidateButton(nIndex);
    UpdateWindow();
    SetTimer(kCalculatorReleaseTimer, kCalculatorReleaseDelay, nullptr);
}

void CKVXPCalculator::ReleasePressedKey()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(kCalculatorReleaseTimer);
    if (m_nPressedKey < 0 || m_nPressedKey >= GetButtonCount())
    {
        m_nPressedKey = -1;
        return;
    }
    CKVXPToolbarButton* pKey = GetButtonAt(m_nPressedKey);
    pKey->SetStyleFlags(pKey->GetStyle() & ~kCalculatorPressedStyle);
    if (GetSafeHwnd() != nullptr)
    {
        InvalidateButton(m_nPressedKey);
        UpdateWindow();
    }
    m_nPressedKey = -1;
}

BOOL CKVXPCalculator::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR || pMsg->message == WM_KEYDOWN)
    {
        if (ProcessCalcKey(static_cast<UINT>(pMsg->wParam), pMsg->message == WM_KEYDOWN))
            return TRUE;
    }
    if (HasOwner() && !IsRunningCommand())
    {
        const BOOL bMousePress = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN ||
                                 pMsg->message == WM_MBUTTONDOWN;
        BOOL bOutside = FALSE;
        if (bMousePress)
        {
            CRect rectClient;
            GetClientRect(rectClient);
            CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
            bOutside = !rectClient.PtInRect(point);
        }
        if (bOutside || pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_SYSKEYDOWN)
        {
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return CKVXPPopupMenuBar::PreTranslateMessage(pMsg);
}

// ---- Window ----

BOOL CKVXPCalculator::CreateToolbar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_rectDisplay.SetRectEmpty();
    return CKVXPPopupMenuBar::CreateToolbar(pParentWnd, dwStyle, nID);
}

BOOL CKVXPCalculator::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID)
{
    m_bLargeMenuImages = FALSE;
    if (!CreateToolbar(pParentWnd, kCalculatorControlStyle, nID))
        return FALSE;
    SetBarStyleWord(GetBarStyle() & kCalculatorNoBorderOrGripper);
    MoveWindow(rect);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    m_nCommandID = nID;
    m_bRouteCommandsViaFrame = FALSE;
    UpdateKeyImageColors();
    return TRUE;
}

CWnd* CKVXPCalculator::CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect,
                                     CPalette* /*pPalette*/)
{
    if (!CreateControl(pParent, rect, nID))
        return nullptr;
    ModifyStyle(0, dwStyle);
    return this;
}

int CKVXPCalculator::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadKeyImages();
    UpdateKeyImageColors();
    Rebuild();
    if (HasOwner())
        SetCapture();
    return 0;
}

void CKVXPCalculator::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CKVXPPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CKVXPCalculator::OnDestroy()
{
    if (m_pOwnerEdit != nullptr)
        m_pOwnerEdit->OnCalculatorClosed();
    CKVXPPopupMenuBar::OnDestroy();
}

void CKVXPCalculator::OnSize(UINT nType, int cx, int cy)
{
    CKVXPPopupMenuBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CKVXPCalculator::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCalculatorReleaseTimer)
        ReleasePressedKey();
    else
        CKVXPPopupMenuBar::OnTimer(nIDEvent);
}

LRESULT CKVXPCalculator::OnRoundedCornersAllowed(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

LRESULT CKVXPCalculator::OnChangeVisualManager(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    UpdateKeyImageColors();
    return 0;
}

void CKVXPCalculator::LoadKeyImages()
{
    for (CKVXPImageStrip* pStrip : {&m_imagesKeys, &m_imagesDigits, &m_imagesOperations, &m_imagesAdditional})
        pStrip->SetAutoScale(TRUE);
    m_imagesKeys.Clear();
    m_imagesKeys.m_sizeImage = CSize(kCalculatorKeyImageWidth, kCalculatorKeyImageHeight);
    {
        CKVXPLibraryResourceScope scope;
        if (!m_imagesKeys.Load(IDR_KVXP_CALCULATOR_KEYS_SVG))
            return;
    }
    CKVXPUtilities* pUtilities = GetUtilities();
    if (pUtilities->IsWindowRTL(this) || pUtilities->IsWindowRTL(GetParent()))
        m_imagesKeys.MirrorImages();
    const double dblScale = pUtilities->GetDpiScale(this);
    if (dblScale != 1.0 && m_imagesKeys.GetScale() == 1.0)
        m_imagesKeys.Scale(dblScale, TRUE);
}

void CKVXPCalculator::UpdateKeyImageColors()
{
    if (m_imagesKeys.GetCount() == 0)
        return;
    if (m_imagesOperations.GetCount() > 0)
    {
        for (CKVXPImageStrip* pStrip : {&m_imagesDigits, &m_imagesOperations, &m_imagesAdditional})
            pStrip->Clear();
    }
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const struct
    {
        CKVXPImageStrip* pStrip;
        BOOL bAdditional;
        int nCommand;
    } copies[] = {{&m_imagesDigits, FALSE, CommandDigit},
                  {&m_imagesOperations, FALSE, CommandClearEntry},
                  {&m_imagesAdditional, TRUE, FirstAdditionalCommand}};
    for (const auto& copy : copies)
    {
        m_imagesKeys.CopyTo(*copy.pStrip);
        copy.pStrip->RecolorImages(RGB(0, 0, 0), pManager->GetCalculatorButtonTextColor(copy.bAdditional, copy.nCommand));
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

CKVXPImageStrip* CKVXPCalculator::GetKeyImages(BOOL bAdditional, int nCommand)
{
    CKVXPImageStrip& images = bAdditional ? m_imagesAdditional
                              : nCommand != CommandDigit && nCommand != CommandSeparator ? m_imagesOperations
                                                                                           : m_imagesDigits;
    return images.GetCount() > 0 ? &images : nullptr;
}

void CKVXPCalculator::ShowCommandPrompt(UINT /*nID*/)
{
    if (CWnd* pOwner = GetOwnerWindow())
        pOwner->SendMessage(WM_SETMESSAGESTRING, m_nCommandID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : m_nCommandID);
}

void CKVXPCalculator::Serialize(CArchive& ar)
{
    CKVXPToolBar::Serialize(ar);
    if (ar.IsLoading())
    {
        Rebuild();
        LayoutButtons();
    }
}

// ---- Accessibility ----

HRESULT CKVXPCalculator::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF)
        return CKVXPPopupMenuBar::AccGetName(varChild, pszName);
    CString strName;
    GetWindowText(strName);
    *pszName = (strName.IsEmpty() ? CString(L"Calculator") : strName).AllocSysString();
    return S_OK;
}

HRESULT CKVXPCalculator::AccGetValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF)
        return CKVXPPopupMenuBar::AccGetValue(varChild, pszValue);
    CString strValue;
    strValue.Format(m_strFormat, m_dblValue);
    *pszValue = strValue.AllocSysString();
    return S_OK;
}

HRESULT CKVXPCalculator::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF)
        return CKVXPPopupMenuBar::AccGetState(varChild, pvarState);
    pvarState->vt = VT_I4;
    pvarState->lVal = kCalculatorAccDefaultState;
    if (::GetFocus() == m_hWnd)
        pvarState->lVal |= STATE_SYSTEM_FOCUSED;
    return S_OK;
}

HRESULT CKVXPCalculator::AccGetHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (pszHelp == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF)
        return CKVXPPopupMenuBar::AccGetHelp(varChild, pszHelp);
    *pszHelp = CString(L"Calculator").AllocSysString();
    return S_OK;
}
