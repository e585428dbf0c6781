#include "mfc/mfc.h"

#include "toolbars/controls/ColorBar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "docking/BaseControlBar.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/controls/ColorMenuButton.h"
#include "toolbars/controls/ToolBarColorButton.h"

IMPLEMENT_SERIAL(CKVXPColorBar, CKVXPPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CKVXPColorBar, CKVXPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_REGISTERED_MESSAGE(KVXM_ROUNDED_CORNERS_ALLOWED, OnRoundedCornersAllowed)
END_MESSAGE_MAP()

namespace
{
constexpr int kColorBarMaxPaletteEntries = 100;
constexpr int kColorBarDefaultPaletteEntries = 20;

int DivideRoundingUp(int nValue, int nDivisor)
{
    return nDivisor <= 0 ? 0 : (nValue + nDivisor - 1) / nDivisor;
}

BOOL IsPaletteDisplay()
{
    CWindowDC dc(nullptr);
    return dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES) == 8;
}
} // namespace

// ---- Construction ----

CKVXPColorBar::CKVXPColorBar()
{
    InitDefaults();
}

CKVXPColorBar::CKVXPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                             LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors,
                             const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                             int nColDockVert, COLORREF colorAutomatic, UINT nCommandID)
{
    InitDefaults();
    m_colors.Copy(colors);
    m_ColorSelected = color;
    m_strAutoColor = lpszAutoColor != nullptr ? lpszAutoColor : L"";
    m_strOtherColor = lpszOtherColor != nullptr ? lpszOtherColor : L"";
    m_strDocColors = lpszDocColors != nullptr ? lpszDocColors : L"";
    m_lstDocColors.AddTail(const_cast<CList<COLORREF, COLORREF>*>(&lstDocColors));
    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsDockHorz;
    m_nNumColumnsVert = nColDockVert;
    m_ColorAutomatic = colorAutomatic;
    m_nCommandID = nCommandID;
    m_bStandalone = FALSE;
    m_bInternal = TRUE;
}

CKVXPColorBar::CKVXPColorBar(const CKVXPColorBar& src, UINT nCommandID)
{
    InitDefaults();
    m_nNumColumns = src.m_nNumColumns;
    m_nNumRowsHorz = src.m_nNumRowsHorz;
    m_nNumColumnsVert = src.m_nNumColumnsVert;
    m_ColorSelected = src.m_ColorSelected;
    m_ColorAutomatic = src.m_ColorAutomatic;
    m_strAutoColor = src.m_strAutoColor;
    m_strOtherColor = src.m_strOtherColor;
    m_strDocColors = src.m_strDocColors;
    m_bStdColorDlg = src.m_bStdColorDlg;
    m_colors.Copy(src.m_colors);
    m_lstDocColors.AddTail(const_cast<CList<COLORREF, COLORREF>*>(&src.m_lstDocColors));
    m_nCommandID = nCommandID;
}

CKVXPColorBar::~CKVXPColorBar() = default;

void CKVXPColorBar::InitDefaults()
{
    m_bWorksInCustomizeMode = FALSE;
    m_nNumColumns = 0;
    m_nNumRowsHorz = 0;
    m_nNumColumnsVert = 0;
    m_nBoxWidth = 0;
    m_nBoxHeight = 0;
    m_nRowHeight = 0;
    m_ColorSelected = (COLORREF)-1;
    m_ColorAutomatic = (COLORREF)-1;
    m_nCommandID = 0;
    m_bStdColorDlg = FALSE;
    m_bIsEnabled = TRUE;
    m_bStandalone = TRUE;
    m_bInternal = FALSE;
    m_nHorzOffset = 0;
    m_nVertOffset = 0;
    m_nVertMargin = 4;
    m_nHorzMargin = 4;
    m_bCenterButtons = TRUE;
    SetLocked(TRUE);
}

// ---- Palette ----

int AFXAPI CKVXPColorBar::InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors)
{
    HPALETTE hPalette =
        pPalette != nullptr ? static_cast<HPALETTE>(pPalette->GetSafeHandle()) : static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    const int nCount = pPalette != nullptr ? static_cast<int>(::GetPaletteEntries(hPalette, 0, 0, nullptr))
                                           : kColorBarDefaultPaletteEntries;
    arColors.SetSize(nCount);
    if (nCount == 0)
        return 0;
    std::vector<PALETTEENTRY> entries(static_cast<size_t>(nCount));
    ::GetPaletteEntries(hPalette, 0, static_cast<UINT>(nCount), entries.data());
    for (int i = 0; i < nCount; i++)
        arColors[i] = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    return nCount;
}

BOOL AFXAPI CKVXPColorBar::CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette)
{
    const int nCount = std::min(static_cast<int>(arColors.GetSize()), kColorBarMaxPaletteEntries);
    if (nCount == 0)
        return FALSE;
    palette.DeleteObject();
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(nCount));
    auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = static_cast<WORD>(nCount);
    for (int i = 0; i < nCount; i++)
    {
        pLogPalette->palPalEntry[i].peRed = GetRValue(arColors[i]);
        pLogPalette->palPalEntry[i].peGreen = GetGValue(arColors[i]);
        pLogPalette->palPalEntry[i].peBlue = GetBValue(arColors[i]);
        pLogPalette->palPalEntry[i].peFlags = 0;
    }
    return palette.CreatePalette(pLogPalette);
}

CPalette* AFXAPI CKVXPColorBar::SelectColorPalette(CDC* pDC, const CArray<COLORREF, COLORREF>& arColors,
                                                  CPalette& palette)
{
    if (!IsPaletteDisplay())
    {
        palette.DeleteObject();
        return nullptr;
    }
    if (palette.GetSafeHandle() == nullptr)
        CreatePalette(arColors, palette);
    CPalette* pOld = pDC->SelectPalette(&palette, FALSE);
    pDC->RealizePalette();
    return pOld;
}

CPalette* CKVXPColorBar::SelectPalette(CDC* pDC)
{
    return SelectColorPalette(pDC, m_colors, m_Palette);
}

BOOL CKVXPColorBar::OnQueryNewPalette()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
    return CKVXPPopupMenuBar::OnQueryNewPalette();
}

void CKVXPColorBar::OnPaletteChanged(CWnd* pFocusWnd)
{
    CKVXPPopupMenuBar::OnPaletteChanged(pFocusWnd);
    if (pFocusWnd != this)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKVXPColorBar::FillBarBackground(CDC* pDC)
{
    CPalette* pOld = SelectPalette(pDC);
    CKVXPPopupMenuBar::FillBarBackground(pDC);
    if (pOld != nullptr)
        pDC->SelectPalette(pOld, FALSE);
}

// ---- Creation ----

BOOL CKVXPColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                           int nRowsDockHorz, int nColDockVert)
{
    if (m_colors.GetSize() == 0)
    {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        InitColors(pPalette, m_colors);
    }
    return CreateToolbar(pParentWnd, dwStyle, nID);
}

BOOL CKVXPColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns, CPalette* pPalette)
{
    m_bLargeMenuImages = FALSE;
    if (nColumns <= 0)
    {
        const int nColors =
            pPalette != nullptr ? static_cast<int>(pPalette->GetEntryCount()) : kColorBarDefaultPaletteEntries;
        const int nWidth = rect.Width() - 2 * m_nHorzMargin;
        const int nHeight = rect.Height() - 2 * m_nVertMargin;
        nColumns = -1;
        for (int c = nColors; c > 0; c--)
        {
            if (nWidth / c != 0 && (nColors / c) * (nWidth / c) > nHeight)
            {
                nColumns = c + 1;
                break;
            }
        }
    }
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns, 0, 0))
        return FALSE;
    SetBarStyleWord(GetBarStyle() & 0xFFBFF0FF);
    MoveWindow(rect);
    ContextToSize(TRUE, m_bCenterButtons);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_nCommandID = nID;
    SetOwner(pParentWnd);
    m_bRouteCommandsViaFrame = FALSE;
    return TRUE;
}

CWnd* CKVXPColorBar::CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* pPalette)
{
    if (!CreateControl(pParent, rect, nID, 0, pPalette))
        return nullptr;
    ModifyStyle(0, dwStyle & ~WS_TABSTOP);
    return this;
}

int CKVXPColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    ComputeCellSize();
    Rebuild();
    return 0;
}

// The boxes are as large as the menu images, and at least as large as the bar's font is high and wide.
void CKVXPColorBar::ComputeCellSize()
{
    const CSize sizeImage = GetMenuImageSizeFor(this);
    m_nBoxWidth = sizeImage.cx;
    m_nBoxHeight = sizeImage.cy;
    if (CFont* pFont = GetFont())
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(pFont);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        const int nFontSize = std::max(static_cast<int>(tm.tmAveCharWidth), static_cast<int>(tm.tmHeight));
        m_nBoxWidth = std::max(m_nBoxWidth, nFontSize);
        m_nBoxHeight = std::max(m_nBoxHeight, nFontSize);
    }
    const int nGrow = GetUtilities()->ScaleByDpi(1, this);
    m_nBoxWidth += nGrow;
    m_nBoxHeight += nGrow;
    m_nRowHeight = m_nBoxHeight * 3 / 2;
}

// ---- Items and layout ----

void CKVXPColorBar::Rebuild()
{
    RemoveAllButtons();
    BOOL bFound = m_ColorSelected == (COLORREF)-1;
    if (!m_strAutoColor.IsEmpty())
    {
        auto* pAuto = new CKVXPToolBarColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor);
        pAuto->m_bSelected = m_ColorSelected == (COLORREF)-1;
        InsertButtonObject(pAuto, -1);
    }
    for (INT_PTR i = 0; i < m_colors.GetSize(); i++)
    {
        auto* pBox = new CKVXPToolBarColorButton(m_colors[i]);
        pBox->m_bSelected = m_colors[i] == m_ColorSelected;
        bFound = bFound || pBox->m_bSelected;
        InsertButtonObject(pBox, -1);
    }
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty())
    {
        InsertSeparator();
        InsertButtonObject(new CKVXPToolBarColorButton((COLORREF)-1, FALSE, FALSE, m_strDocColors, TRUE, TRUE), -1);
        for (POSITION pos = m_lstDocColors.GetHeadPosition(); pos != nullptr;)
        {
            const COLORREF clr = m_lstDocColors.GetNext(pos);
            auto* pBox = new CKVXPToolBarColorButton(clr, FALSE, FALSE, nullptr, FALSE, TRUE);
            pBox->m_bSelected = !bFound && clr == m_ColorSelected;
            InsertButtonObject(pBox, -1);
        }
    }
    if (!m_strOtherColor.IsEmpty())
    {
        InsertSeparator();
        InsertButtonObject(new CKVXPToolBarColorButton((COLORREF)-1, FALSE, TRUE, m_strOtherColor), -1);
        auto* pPreview = new CKVXPToolBarColorButton(m_ColorSelected, FALSE, FALSE, nullptr, FALSE, FALSE, TRUE);
        pPreview->m_bSelected = !bFound;
        InsertButtonObject(pPreview, -1);
    }
    // The toolbar hands clicks on items with a command to HandleButtonClick.
    for (int i = 0; i < GetButtonCount(); i++)
    {
        if (!GetButtonAt(i)->IsSeparator())
            GetButtonAt(i)->m_nID = m_nCommandID;
    }
}

CKVXPToolBarColorButton* CKVXPColorBar::GetColorItem(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, GetButtonAt(nIndex));
}

BOOL CKVXPColorBar::ShowsDocumentColors() const
{
    return m_bInternal || (GetSafeHwnd() != nullptr && !IsDocked());
}

CSize CKVXPColorBar::GetGridSize(BOOL bVert) const
{
    const int nColors = static_cast<int>(m_colors.GetSize());
    const BOOL bDocked = m_bStandalone && GetSafeHwnd() != nullptr && IsDocked();
    if (bDocked && !bVert && m_nNumRowsHorz > 0)
        return CSize(DivideRoundingUp(nColors, m_nNumRowsHorz), m_nNumRowsHorz);
    int nColumns = bDocked && m_nNumColumnsVert > 0 ? m_nNumColumnsVert : m_nNumColumns;
    if (nColumns < 1)
        nColumns = static_cast<int>(std::sqrt(static_cast<double>(nColors))) + 1;
    return CSize(nColumns, DivideRoundingUp(nColors, nColumns));
}

int CKVXPColorBar::GetExtraHeight(int nColumns) const
{
    int nHeight = 0;
    if (!m_strAutoColor.IsEmpty())
        nHeight = m_nRowHeight;
    else if (!m_strOtherColor.IsEmpty())
        nHeight = m_nVertMargin;
    if (!m_strOtherColor.IsEmpty())
        nHeight += m_nRowHeight;
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty() && ShowsDocumentColors())
    {
        nHeight += m_nVertMargin + DivideRoundingUp(static_cast<int>(m_lstDocColors.GetCount()), nColumns) * m_nBoxHeight +
                   m_nRowHeight + 4;
    }
    return nHeight;
}

void CKVXPColorBar::ComputeContentSize(CSize& size, BOOL bVert)
{
    const CSize sizeGrid = GetGridSize(bVert);
    size.cx = m_nBoxWidth * sizeGrid.cx + 2 * m_nHorzMargin;
    size.cy = GetExtraHeight(sizeGrid.cx) + m_nBoxHeight * sizeGrid.cy + 2 * m_nVertMargin;
}

void CKVXPColorBar::LayoutButtons()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    rect.DeflateRect(m_nHorzMargin + m_nHorzOffset, m_nVertMargin + m_nVertOffset);
    int x = rect.left;
    int y = rect.top;
    BOOL bCustomPending = m_strAutoColor.IsEmpty() || m_ColorSelected != (COLORREF)-1;
    BOOL bAfterSeparator = FALSE;
    const BOOL bShowDocument = ShowsDocumentColors();
    const auto newRow = [&]()
    {
        if (x > rect.left)
        {
            y += m_nBoxHeight + m_nVertMargin;
            x = rect.left;
        }
    };
    for (int i = 0; i < GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pButton = GetButtonAt(i);
        CRect rectButton;
        if (pButton->IsSeparator())
        {
            if (!bAfterSeparator)
            {
                newRow();
                rectButton.SetRect(rect.left, y, rect.right, y + 2);
                y += 4;
                bAfterSeparator = TRUE;
            }
            pButton->SetButtonRect(rectButton);
            continue;
        }
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, pButton);
        if (pItem == nullptr)
            continue;
        if (pItem->m_bIsDocument && !bShowDocument)
        {
            pItem->SetButtonRect(rectButton);
            continue;
        }
        if (pItem->IsTextItem())
        {
            newRow();
            const int nHeight = m_nRowHeight - m_nVertMargin / 2;
            if (pItem->m_bIsOther && bCustomPending)
            {
                rectButton.SetRect(x, y, rect.right - m_nBoxWidth, y + nHeight);
                x = rectButton.right;
                y += (nHeight - m_nBoxHeight) / 2;
            }
            else
            {
                rectButton.SetRect(rect.left, y, rect.right, y + nHeight);
                y += nHeight;
                x = rect.left;
            }
            if (pItem->m_bIsOther)
                rectButton.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
        }
        else
        {
            if (x + m_nBoxWidth > rect.right)
            {
                y += m_nBoxHeight;
                x = rect.left;
            }
            if (!pItem->m_bIsPreview || bCustomPending)
            {
                rectButton.SetRect(x, y, x + m_nBoxWidth, y + m_nBoxHeight);
                x += m_nBoxWidth;
            }
            if (!pItem->m_bIsPreview && pItem->m_Color == m_ColorSelected)
                bCustomPending = FALSE;
        }
        bAfterSeparator = FALSE;
        pItem->SetButtonRect(rectButton);
    }
    UpdateToolTips(TRUE);
}

void CKVXPColorBar::ContextToSize(BOOL bSquareButtons, BOOL bCenterButtons)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const auto fit = [this](int& nCell, int nClient, auto measure)
    {
        int nContent = measure();
        const int nStep = nContent < nClient ? 1 : -1;
        while (nContent != nClient && nCell + nStep > 0)
        {
            if (nStep < 0 && nContent < nClient)
                break;
            if (nStep > 0 && nContent > nClient)
            {
                nCell -= nStep;
                break;
            }
            nCell += nStep;
            m_nRowHeight = m_nBoxHeight * 3 / 2;
            nContent = measure();
        }
    };
    const auto contentSize = [this]()
    {
        CSize size;
        ComputeContentSize(size, TRUE);
        return size;
    };
    fit(m_nBoxHeight, rectClient.Height(), [&]() { return static_cast<int>(contentSize().cy); });
    fit(m_nBoxWidth, rectClient.Width(), [&]() { return static_cast<int>(contentSize().cx); });
    m_nBoxHeight--;
    m_nBoxWidth--;
    if (bSquareButtons)
        m_nBoxWidth = m_nBoxHeight = std::min(m_nBoxWidth, m_nBoxHeight);
    m_nRowHeight = m_nBoxHeight * 3 / 2;
    const CSize sizeContent = contentSize();
    m_nHorzOffset = bCenterButtons ? (rectClient.Width() - sizeContent.cx) / 2 : 0;
    m_nVertOffset = bCenterButtons ? (rectClient.Height() - sizeContent.cy) / 2 : 0;
    LayoutButtons();
}

void CKVXPColorBar::SetVertMargin(int nVertMargin)
{
    m_nVertMargin = nVertMargin;
    LayoutButtons();
}

void CKVXPColorBar::SetHorzMargin(int nHorzMargin)
{
    m_nHorzMargin = nHorzMargin;
    LayoutButtons();
}

void CKVXPColorBar::SetAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_ColorAutomatic = colorAutomatic;
    m_strAutoColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    Rebuild();
    LayoutButtons();
}

void CKVXPColorBar::SetOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_bStdColorDlg = !bAltColorDlg;
    m_strOtherColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    Rebuild();
    LayoutButtons();
}

// ---- The current colour ----

void CKVXPColorBar::SetColor(COLORREF color)
{
    if (color == m_ColorSelected)
        return;
    m_ColorSelected = color;
    if (GetSafeHwnd() == nullptr)
        return;
    m_iHighlighted = -1;
    BOOL bCustom = m_ColorAutomatic == (COLORREF)-1 || color != (COLORREF)-1;
    BOOL bPreviewShown = FALSE;
    for (int i = 0; i < GetButtonCount(); i++)
    {
        CKVXPToolBarColorButton* pItem = GetColorItem(i);
        if (pItem == nullptr || pItem->m_bIsOther || pItem->m_bIsLabel)
            continue;
        if (pItem->m_bIsPreview)
        {
            pItem->m_Color = color;
            pItem->m_bSelected = TRUE;
            bPreviewShown = !pItem->m_rect.IsRectEmpty();
            InvalidateButton(i);
            continue;
        }
        if (pItem->m_bSelected)
        {
            pItem->m_bSelected = FALSE;
            InvalidateButton(i);
        }
        const BOOL bMatch = color == (COLORREF)-1 ? pItem->m_bIsAutomatic : pItem->m_Color == color;
        if (bMatch)
        {
            pItem->m_bSelected = TRUE;
            m_iHighlighted = i;
            InvalidateButton(i);
            if (color != (COLORREF)-1)
                bCustom = FALSE;
        }
    }
    if (bCustom != bPreviewShown)
    {
        LayoutButtons();
        Invalidate();
    }
    UpdateWindow();
}

// ---- Choosing ----

BOOL CKVXPColorBar::HandleButtonClick(CKVXPToolbarButton* pButton)
{
    auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, pButton);
    if (pItem == nullptr || pItem->m_bIsLabel)
        return FALSE;
    COLORREF color = pItem->m_bIsAutomatic ? (COLORREF)-1 : pItem->m_Color;
    if (pItem->m_bIsOther)
    {
        const HWND hWndSelf = GetSafeHwnd();
        if (!ChooseOtherColor(color))
        {
            if (::IsWindow(hWndSelf))
            {
                SetRunningCommand(FALSE);
                if (CKVXPPopupMenu* pPopup = GetHostPopup(); pPopup != nullptr && pPopup->GetParentButton() != nullptr)
                    ExecuteCommand(0, nullptr);
                else if (CFrameWnd* pFrame = GetTopLevelFrame())
                    pFrame->SetFocus();
            }
            return TRUE;
        }
        if (!::IsWindow(hWndSelf))
            return TRUE;
        SetRunningCommand(FALSE);
    }
    UseChosenColor(color);
    return TRUE;
}

// The other-colour dialog runs with the popup hidden; FALSE when no colour was chosen.
BOOL CKVXPColorBar::ChooseOtherColor(COLORREF& color)
{
    SetRunningCommand(TRUE);
    CKVXPPopupMenu* pPopup = GetHostPopup();
    if (pPopup != nullptr)
    {
        pPopup->ShowWindow(SW_HIDE);
        CKVXPPopupMenu::PrepareBeforeShow(GetTopLevelFrame(), nullptr);
    }
    return OpenColorDialog(m_ColorSelected == (COLORREF)-1 ? m_ColorAutomatic : m_ColorSelected, color);
}

void CKVXPColorBar::UseChosenColor(COLORREF color)
{
    CKVXPPopupMenu* pPopup = GetHostPopup();
    auto* pMenuButton = pPopup != nullptr ? DYNAMIC_DOWNCAST(CKVXPColorMenuButton, pPopup->GetParentButton()) : nullptr;
    if (pMenuButton != nullptr)
    {
        pMenuButton->SetColor(color, TRUE);
        ExecuteCommand(pMenuButton->m_nID, pMenuButton);
        return;
    }
    SetColor(color);
    CList<CKVXPColorMenuButton*, CKVXPColorMenuButton*> lstButtons;
    CKVXPToolBar::FindButtonsOfClass(m_nCommandID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        lstButtons.GetNext(pos)->SetColor(color, FALSE);
    CKVXPColorMenuButton::SetColorByCmdID(m_nCommandID, color);
    if (CWnd* pOwner = GetOwnerWindow())
        pOwner->SendMessage(WM_COMMAND, m_nCommandID);
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        pFrame->SetFocus();
}

BOOL CKVXPColorBar::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    CKVXPPopupMenu* pPopup = GetHostPopup();
    auto* pMenuButton = pPopup != nullptr ? DYNAMIC_DOWNCAST(CKVXPColorMenuButton, pPopup->GetParentButton()) : nullptr;
    if (pMenuButton != nullptr)
        return pMenuButton->OpenColorDialog(colorDefault, colorRes);
    return CKVXPColorMenuButton::RunColorDialog(m_bStdColorDlg, colorDefault, colorRes);
}

BOOL CKVXPColorBar::ProcessKey(UINT nChar)
{
    if (nChar == VK_RETURN && m_iHighlighted >= 0)
    {
        if (CWnd* pOwner = GetOwnerWindow())
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return HandleButtonClick(GetButtonAt(m_iHighlighted));
    }
    return CKVXPPopupMenuBar::ProcessKey(nChar);
}

void CKVXPColorBar::ShowCommandPrompt(UINT /*nID*/)
{
    if (CWnd* pOwner = GetOwnerWindow())
        pOwner->SendMessage(WM_SETMESSAGESTRING, m_nCommandID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : m_nCommandID);
}

void CKVXPColorBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nCommandID != 0 && m_nCommandID != (UINT)-1 && pTarget != nullptr)
    {
        BOOL bEnabled = TRUE;
        struct CEnableProbe : public CCmdUI
        {
            BOOL* m_pEnabled = nullptr;
            void Enable(BOOL bOn) override
            {
                *m_pEnabled = bOn;
                m_bEnableChanged = TRUE;
            }
        } probe;
        probe.m_nID = m_nCommandID;
        probe.m_pEnabled = &bEnabled;
        if (!probe.DoUpdate(pTarget, FALSE))
        {
            AFX_CMDHANDLERINFO info = {};
            bEnabled = bDisableIfNoHndler && pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, nullptr, &info);
        }
        if (bEnabled != m_bIsEnabled)
        {
            m_bIsEnabled = bEnabled;
            for (int i = 0; i < GetButtonCount(); i++)
            {
                CKVXPToolbarButton* pButton = GetButtonAt(i);
                pButton->m_nStyle = bEnabled ? (pButton->m_nStyle & ~TBBS_DISABLED) : (pButton->m_nStyle | TBBS_DISABLED);
            }
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    CKVXPPopupMenuBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
}

// ---- Mouse ----

void CKVXPColorBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (CKVXPToolBar::IsCustomizeMode() && !m_bWorksInCustomizeMode)
        return;
    CKVXPPopupMenuBar::OnMouseMove(nFlags, point);
}

void CKVXPColorBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if ((CKVXPToolBar::IsCustomizeMode() && !m_bWorksInCustomizeMode) || HitTestButton(point) >= 0)
        return;
    CKVXPPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CKVXPColorBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (CKVXPToolBar::IsCustomizeMode() && !m_bWorksInCustomizeMode)
        return;
    // A colour is chosen on release wherever the press began.
    const int nIndex = HitTestButton(point);
    if (nIndex >= 0)
        m_iButtonCapture = m_iHot = nIndex;
    CKVXPPopupMenuBar::OnLButtonUp(nFlags, point);
}

void CKVXPColorBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (CKVXPToolBar::IsCustomizeMode() && !m_bWorksInCustomizeMode)
        return;
    CKVXPPopupMenuBar::OnLButtonDblClk(nFlags, point);
}

LRESULT CKVXPColorBar::OnRoundedCornersAllowed(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

// ---- Accessibility and archive ----

HRESULT CKVXPColorBar::AccGetName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_FALSE;
    CString strName;
    if (varChild.lVal == CHILDID_SELF)
    {
        GetWindowText(strName);
        if (strName.IsEmpty())
            strName = L"ColorPicker";
        *pszName = strName.AllocSysString();
        return S_OK;
    }
    int nVisible = 0;
    for (int i = 0; i < GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pButton = GetButtonAt(i);
        if (!pButton->IsVisibleOnBar() || ++nVisible != varChild.lVal)
            continue;
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, pButton);
        if (pItem == nullptr)
            return S_FALSE;
        if (pItem->IsTextItem() || pItem->m_bIsPreview || pItem->m_bIsDocument)
            strName = pItem->m_strText;
        else
            CKVXPUtilities::GetColorName(&strName, pItem->m_Color);
        m_AccData.m_strItemName = strName;
        *pszName = strName.AllocSysString();
        return S_OK;
    }
    return S_FALSE;
}

void CKVXPColorBar::Serialize(CArchive& ar)
{
    CKVXPToolBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_nNumColumns << m_nNumRowsHorz << m_nNumColumnsVert << static_cast<DWORD>(m_ColorAutomatic)
           << m_strAutoColor << m_strOtherColor << m_strDocColors << m_bStandalone << m_nCommandID << m_bStdColorDlg
           << static_cast<int>(m_colors.GetSize());
        for (INT_PTR i = 0; i < m_colors.GetSize(); i++)
            ar << static_cast<DWORD>(m_colors[i]);
        return;
    }
    DWORD dwAutomatic = 0;
    int nColors = 0;
    ar >> m_nNumColumns >> m_nNumRowsHorz >> m_nNumColumnsVert >> dwAutomatic >> m_strAutoColor >> m_strOtherColor >>
        m_strDocColors >> m_bStandalone >> m_nCommandID >> m_bStdColorDlg >> nColors;
    m_ColorAutomatic = dwAutomatic;
    m_colors.SetSize(std::max(0, nColors));
    for (INT_PTR i = 0; i < m_colors.GetSize(); i++)
    {
        DWORD dwColor = 0;
        ar >> dwColor;
        m_colors[i] = dwColor;
    }
    Rebuild();
    LayoutButtons();
}
