#include "mfc/mfc.h"

#include "themes/WinThemeHelper.h"

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "controls/StdImages.h"
#include "themes/ControlRenderer.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <vssym32.h>

#include <algorithm>

BOOL CKVXPWinThemeHelper::s_bRedrawMDIClient = TRUE;

namespace
{
template <class PFN>
void ResolveEntry(HMODULE hModule, LPCSTR lpszName, PFN& pfn)
{
    pfn = hModule != nullptr ? reinterpret_cast<PFN>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)))
                             : nullptr;
}

HWND GetThreadMainHwnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? AfxGetSafeHwnd(pThread->m_pMainWnd) : nullptr;
}

// The file name of a theme path without folder and extension.
CString GetThemeFileTitle(const CString& strPath)
{
    CString strTitle = strPath.Mid(strPath.ReverseFind(L'\\') + 1);
    const int nDot = strTitle.ReverseFind(L'.');
    return nDot >= 0 ? strTitle.Left(nDot) : strTitle;
}

// A solid fill and a one-colour frame; -1 skips either. On glass GDI would clear the alpha of the pixels, so
// the draw helper's rectangle draws them while the image strips draw with alpha.
void DrawBox(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrBorder)
{
    if (CKVXPImageStrip::s_bDrawWithAlpha)
    {
        CKVXPDrawHelper(*pDC).DrawRect(rect, clrFill, clrBorder);
        return;
    }
    if (clrFill != kNoColor)
        pDC->FillSolidRect(rect, clrFill);
    if (clrBorder != kNoColor)
        pDC->Draw3dRect(rect, clrBorder, clrBorder);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// CKVXPThemeHandleSet

CKVXPThemeHandleSet::CKVXPThemeHandleSet(HMODULE hThemeDLL, UINT nDpi) : m_hThemeDLL(hThemeDLL), m_nDpi(nDpi)
{
    if (hThemeDLL == nullptr)
        return;
    ResolveEntry(hThemeDLL, "OpenThemeData", m_pfnOpenThemeData);
    ResolveEntry(hThemeDLL, "OpenThemeDataForDpi", m_pfnOpenThemeDataForDpi);
    ResolveEntry(hThemeDLL, "CloseThemeData", m_pfnCloseThemeData);
    OpenThemeClasses(nDpi);
}

CKVXPThemeHandleSet::~CKVXPThemeHandleSet()
{
    CloseThemeClasses();
}

void CKVXPThemeHandleSet::OpenThemeClasses(UINT nDpi)
{
    m_hThemeWindow = OpenThemeClass(L"WINDOW", nDpi);
    m_hThemeToolBar = OpenThemeClass(L"TOOLBAR", nDpi);
    m_hThemeButton = OpenThemeClass(L"BUTTON", nDpi);
    m_hThemeStatusBar = OpenThemeClass(L"STATUS", nDpi);
    m_hThemeRebar = OpenThemeClass(L"REBAR", nDpi);
    m_hThemeComboBox = OpenThemeClass(L"COMBOBOX", nDpi);
    m_hThemeEdit = OpenThemeClass(L"EDIT", nDpi);
    m_hThemeListBox = OpenThemeClass(L"LISTBOX", nDpi);
    m_hThemeProgress = OpenThemeClass(L"PROGRESS", nDpi);
    m_hThemeHeader = OpenThemeClass(L"HEADER", nDpi);
    m_hThemeScrollBar = OpenThemeClass(L"SCROLLBAR", nDpi);
    m_hThemeExplorerBar = OpenThemeClass(L"EXPLORERBAR", nDpi);
    m_hThemeTree = OpenThemeClass(L"TREEVIEW", nDpi);
    m_hThemeStartPanel = OpenThemeClass(L"STARTPANEL", nDpi);
    m_hThemeTaskBand = OpenThemeClass(L"TASKBAND", nDpi);
    m_hThemeTaskBar = OpenThemeClass(L"TASKBAR", nDpi);
    m_hThemeTaskDialog = OpenThemeClass(L"TASKDIALOG", nDpi);
    m_hThemeTextStyle = OpenThemeClass(L"TEXTSTYLE", nDpi);
    m_hThemeSpin = OpenThemeClass(L"SPIN", nDpi);
    m_hThemeTab = OpenThemeClass(L"TAB", nDpi);
    m_hThemeToolTip = OpenThemeClass(L"TOOLTIP", nDpi);
    m_hThemeTrack = OpenThemeClass(L"TRACKBAR", nDpi);
    m_hThemeMenu = OpenThemeClass(L"MENU", nDpi);
    m_hThemeNavigation = OpenThemeClass(L"NAVIGATION", nDpi);
}

HTHEME CKVXPThemeHandleSet::OpenThemeClass(LPCWSTR lpszClassList, UINT nDpi)
{
    const HWND hWndMain = GetThreadMainHwnd();
    // A DPI set without the per-DPI entry point stays empty rather than holding handles of the wrong size.
    if (nDpi != 0)
        return m_pfnOpenThemeDataForDpi != nullptr ? m_pfnOpenThemeDataForDpi(hWndMain, lpszClassList, nDpi)
                                                   : nullptr;
    return m_pfnOpenThemeData != nullptr ? m_pfnOpenThemeData(hWndMain, lpszClassList) : nullptr;
}

void CKVXPThemeHandleSet::CloseThemeHandle(HTHEME& hTheme)
{
    if (m_pfnCloseThemeData == nullptr || hTheme == nullptr)
        return;
    m_pfnCloseThemeData(hTheme);
    hTheme = nullptr;
}

void CKVXPThemeHandleSet::CloseThemeClasses()
{
    if (m_pfnCloseThemeData == nullptr)
        return;
    CloseThemeHandle(m_hThemeWindow);
    CloseThemeHandle(m_hThemeToolBar);
    CloseThemeHandle(m_hThemeRebar);
    CloseThemeHandle(m_hThemeStatusBar);
    CloseThemeHandle(m_hThemeButton);
    CloseThemeHandle(m_hThemeComboBox);
    CloseThemeHandle(m_hThemeEdit);
    CloseThemeHandle(m_hThemeListBox);
    CloseThemeHandle(m_hThemeProgress);
    CloseThemeHandle(m_hThemeHeader);
    CloseThemeHandle(m_hThemeScrollBar);
    CloseThemeHandle(m_hThemeExplorerBar);
    CloseThemeHandle(m_hThemeTree);
    CloseThemeHandle(m_hThemeStartPanel);
    CloseThemeHandle(m_hThemeTaskBand);
    CloseThemeHandle(m_hThemeTaskBar);
    CloseThemeHandle(m_hThemeTaskDialog);
    CloseThemeHandle(m_hThemeTextStyle);
    CloseThemeHandle(m_hThemeSpin);
    CloseThemeHandle(m_hThemeTab);
    CloseThemeHandle(m_hThemeToolTip);
    CloseThemeHandle(m_hThemeTrack);
    CloseThemeHandle(m_hThemeMenu);
    CloseThemeHandle(m_hThemeNavigation);
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPWinThemeHelper: handle sets

CKVXPWinThemeHelper::CKVXPWinThemeHelper() : CKVXPThemeHandleSet(nullptr, 0)
{
    m_hThemeDLL = GetUtilities()->LoadLibrary(L"UxTheme.dll");
    m_nDpi = GetUtilities()->GetWindowDpi(nullptr);
    if (m_hThemeDLL == nullptr)
        return;
    ResolveEntry(m_hThemeDLL, "OpenThemeData", m_pfnOpenThemeData);
    ResolveEntry(m_hThemeDLL, "CloseThemeData", m_pfnCloseThemeData);
    ResolveEntry(m_hThemeDLL, "DrawThemeBackground", m_pfnDrawThemeBackground);
    ResolveEntry(m_hThemeDLL, "GetThemeColor", m_pfnGetThemeColor);
    ResolveEntry(m_hThemeDLL, "GetThemeSysColor", m_pfnGetThemeSysColor);
    ResolveEntry(m_hThemeDLL, "GetCurrentThemeName", m_pfnGetCurrentThemeName);
    ResolveEntry(m_hThemeDLL, "GetWindowTheme", m_pfnGetWindowTheme);
    ResolveEntry(m_hThemeDLL, "GetThemePartSize", m_pfnGetThemePartSize);
    ResolveEntry(m_hThemeDLL, "GetThemeBackgroundRegion", m_pfnGetThemeBackgroundRegion);
    ReopenThemes();
}

CKVXPWinThemeHelper::~CKVXPWinThemeHelper()
{
    DeleteDpiSets();
    delete m_pButtonFaceRenderer;
    m_pButtonFaceRenderer = nullptr;
    CloseThemeClasses();
    if (m_hThemeDLL != nullptr)
    {
        ::FreeLibrary(m_hThemeDLL);
        m_hThemeDLL = nullptr;
    }
}

void CKVXPWinThemeHelper::DeleteDpiSets()
{
    POSITION pos = m_mapDpiSets.GetStartPosition();
    while (pos != nullptr)
    {
        UINT nDpi = 0;
        CKVXPThemeHandleSet* pSet = nullptr;
        m_mapDpiSets.GetNextAssoc(pos, nDpi, pSet);
        delete pSet;
    }
    m_mapDpiSets.RemoveAll();
}

void CKVXPWinThemeHelper::ReopenThemes()
{
    DeleteDpiSets();
    if (m_hThemeDLL != nullptr)
    {
        CloseThemeClasses();
        if (m_pfnOpenThemeData != nullptr && m_pfnCloseThemeData != nullptr && m_pfnDrawThemeBackground != nullptr)
            OpenThemeClasses(0);
    }
    // The images were cut from the old theme's bitmap.
    delete m_pButtonFaceRenderer;
    m_pButtonFaceRenderer = nullptr;
}

CKVXPThemeHandleSet* CKVXPWinThemeHelper::GetThemeHandlesForDpi(UINT nDpi)
{
    if (nDpi == 0 || nDpi == m_nDpi)
        return this;
    CKVXPThemeHandleSet* pSet = nullptr;
    if (!m_mapDpiSets.Lookup(nDpi, pSet))
    {
        pSet = new CKVXPThemeHandleSet(m_hThemeDLL, nDpi);
        m_mapDpiSets.SetAt(nDpi, pSet);
    }
    return pSet->m_hThemeWindow != nullptr ? pSet : this;
}

CKVXPThemeHandleSet* CKVXPWinThemeHelper::GetThemeHandles(const CWnd* pWnd)
{
    HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : GetThreadMainHwnd();
    if (hWnd == nullptr)
        return this;
    return GetThemeHandlesForDpi(GetGlobalData()->GetWindowDpi(hWnd));
}

BOOL CKVXPWinThemeHelper::IsClassicMode() const
{
    const CKVXPGlobalData* pData = GetGlobalData();
    return pData->m_nBitsPerPixel <= 8 || pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
}

CRect AFXAPI CKVXPWinThemeHelper::MakeSquare(const CRect& rect)
{
    if (rect.Width() == rect.Height())
        return rect;
    const int nSide = std::min(rect.Width(), rect.Height());
    CRect rectSquare;
    GetUtilities()->AlignRectInRect(&rectSquare, rect, CSize(nSide, nSide), 6, 6, FALSE);
    return rectSquare;
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPWinThemeHelper: themed operations

BOOL CKVXPWinThemeHelper::DrawThemedButtonFace(CDC* pDC, CRect rect, BOOL bPressed, BOOL bHighlighted,
                                               BOOL bChecked, BOOL bEnabled)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bNothing = (!bHighlighted && !bChecked) || bPressed;
    if (IsClassicMode())
    {
        if (!bNothing)
            CKVXPDrawHelper(*pDC).DrawRect(rect, kNoColor, pData->m_clrBarDkShadow);
        return TRUE;
    }
    if (pData->m_bIsWin10OrLater)
    {
        if (bNothing)
            return TRUE;
        COLORREF clrAccent = bEnabled ? pData->GetSystemAccentColor() : kNoColor;
        if (clrAccent == kNoColor)
            clrAccent = RGB(255, 255, 255);
        const BOOL bDark = CKVXPDrawHelper::IsDarkColor(clrAccent);
        COLORREF clrFill = clrAccent == RGB(0, 0, 0) ? RGB(0x1A, 0x1A, 0x1A)
                                                      : CKVXPDrawHelper::ScaleColor(clrAccent, bDark ? 124 : 90);
        if (bHighlighted)
            clrFill = bDark ? CKVXPDrawHelper::LightenColor(clrFill, 0.1, FALSE)
                            : CKVXPDrawHelper::DarkenColor(clrFill, 0.1, FALSE);
        CKVXPDrawHelper(*pDC).DrawRect(rect, clrFill, kNoColor);
        return TRUE;
    }

    if (m_pButtonFaceRenderer == nullptr && !CreateButtonFaceRenderer())
        return FALSE;
    UINT nImage = 0;
    BYTE nAlpha = 198;
    if (!bEnabled)
    {
        nImage = 7;
        nAlpha = 120;
    }
    else if (bPressed)
        nImage = 3;
    else if (bChecked)
        nImage = bHighlighted ? 2 : 1;
    m_pButtonFaceRenderer->Draw(pDC, rect, nImage, nAlpha);
    return TRUE;
}

BOOL CKVXPWinThemeHelper::CreateButtonFaceRenderer()
{
    // The maximise caption button's bitmap holds eight state images stacked vertically.
    const HBITMAP hbmp = GetGlobalData()->GetThemeBitmap(m_hThemeWindow, WP_MAXBUTTON, 0, TMT_DIBDATA, GBF_DIRECT);
    if (hbmp == nullptr)
        return FALSE;
    BITMAP bmp = {};
    if (::GetObject(hbmp, sizeof(bmp), &bmp) == 0 || bmp.bmWidth <= 0 || bmp.bmHeight / 8 <= 0)
        return FALSE;

    // The theme keeps the bitmap; the renderer's image strip takes a copy of it.
    const CKVXPRendererInfo info(hbmp, CKVXPRendererInfo::clrNoTransparent, CRect(0, 0, bmp.bmWidth, bmp.bmHeight / 8),
                                 CRect(2, 2, 2, 2));
    m_pButtonFaceRenderer = new CKVXPControlRenderer;
    if (!m_pButtonFaceRenderer->Create(info) || m_pButtonFaceRenderer->GetImageStrip().GetImageWell() == nullptr)
    {
        delete m_pButtonFaceRenderer;
        m_pButtonFaceRenderer = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CKVXPWinThemeHelper::DrawThemedPushButton(CDC* pDC, CRect rect, UINT /*nReserved*/, CWnd* pButton)
{
    const HTHEME hTheme = GetThemeHandles(pButton)->m_hThemeButton;
    if (hTheme == nullptr || m_pfnDrawThemeBackground == nullptr)
        return FALSE;

    int nState = PBS_NORMAL;
    if (HWND hWnd = AfxGetSafeHwnd(pButton))
    {
        const LRESULT lState = ::SendMessage(hWnd, BM_GETSTATE, 0, 0);
        const BOOL bHighlighted = (lState & BST_HOT) != 0;
        if (!::IsWindowEnabled(hWnd))
            nState = PBS_DISABLED;
        else if (((lState & BST_PUSHED) != 0 && bHighlighted) || ::SendMessage(hWnd, BM_GETCHECK, 0, 0) != 0)
            nState = PBS_PRESSED;
        else if (bHighlighted)
            nState = PBS_HOT;
        else if ((::GetWindowLong(hWnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            nState = PBS_DEFAULTED;
    }
    m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), BP_PUSHBUTTON, nState, &rect, nullptr);
    return TRUE;
}

BOOL CKVXPWinThemeHelper::DrawThemedProgressIndicator(CDC* pDC, CWnd* /*pOwner*/, CRect rect, int nTotal,
                                                      int nCurrent, COLORREF /*clrBar*/, COLORREF /*clrBarDest*/,
                                                      COLORREF /*clrText*/, BOOL bShowPercent)
{
    CRect rectFilled = rect;
    if (nTotal == 0)
        rectFilled.right = rectFilled.left;
    else
        rectFilled.right = rectFilled.left + static_cast<int>(static_cast<LONGLONG>(rect.Width()) * nCurrent / nTotal);

    if (!DrawProgressBar(pDC, rect, rectFilled, FALSE, FALSE, nCurrent, 0, nTotal))
        return FALSE;
    if (!bShowPercent)
        return TRUE;

    CString strText;
    strText.Format(L"%d%%", nTotal != 0 ? static_cast<int>(static_cast<LONGLONG>(nCurrent) * 100 / nTotal) : 0);
    const COLORREF clrOldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    if (!rectFilled.IsRectEmpty())
    {
        COLORREF clrChunk = kNoColor;
        COLORREF clrFilledText = ::GetSysColor(COLOR_BTNTEXT);
        if (m_pfnGetThemeColor != nullptr && m_hThemeProgress != nullptr &&
            SUCCEEDED(m_pfnGetThemeColor(m_hThemeProgress, PP_CHUNK, 0, TMT_FILLCOLOR, &clrChunk)))
        {
            clrFilledText = CKVXPDrawHelper::GrayForBackground(clrChunk, kNoColor, 1.0);
        }
        pDC->SetTextColor(clrFilledText);
        // The percentage over the filled part: the text drawn clipped to that part in the contrasting colour.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectFilled);
        pDC->DrawText(strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        pDC->RestoreDC(nSaved);
    }
    pDC->SetBkMode(nOldBkMode);
    pDC->SetTextColor(clrOldText);
    return TRUE;
}

BOOL CKVXPWinThemeHelper::DrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                    BOOL bHighlighted)
{
    if (m_hThemeComboBox == nullptr || m_pfnDrawThemeBackground == nullptr)
        return FALSE;
    const int nState = bDisabled ? CBXS_DISABLED : bPressed ? CBXS_PRESSED : bHighlighted ? CBXS_HOT : CBXS_NORMAL;
    m_pfnDrawThemeBackground(m_hThemeComboBox, pDC->GetSafeHdc(), CP_DROPDOWNBUTTON, nState, &rect, nullptr);
    return TRUE;
}

BOOL CKVXPWinThemeHelper::DrawThemedComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bPressed,
                                                BOOL bHighlighted)
{
    if (m_hThemeWindow == nullptr)
        return FALSE;
    if (bPressed || bHighlighted)
    {
        rect.DeflateRect(1, 1);
        const COLORREF clrFrame = GetGlobalData()->m_clrHilite;
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
    return TRUE;
}

BOOL CKVXPWinThemeHelper::FillRebarPane(CDC* pDC, CWnd* pBar, CRect rect)
{
    const HTHEME hTheme = GetThemeHandles(pBar)->m_hThemeRebar;
    if (hTheme == nullptr || m_pfnDrawThemeBackground == nullptr || pBar == nullptr)
    {
        pDC->FillRect(rect, &GetGlobalData()->m_brBarFace);
        return TRUE;
    }

    CWnd* pFrame = GetTopLevelParentFrame(pBar, TRUE);
    CWnd* pReference = pFrame != nullptr ? pFrame : pBar->GetParent();
    if (pReference != nullptr)
    {
        CRect rectReference;
        pReference->GetWindowRect(rectReference);
        pBar->ScreenToClient(rectReference);
        rect.right = std::max(rect.right, rectReference.right);
        rect.bottom = std::max(rect.bottom, rectReference.bottom);
        // Until bars exist every bar counts as docked and as no dock bar: floating bars keep their own corner.
        rect.left = rectReference.left;
        rect.top = rectReference.top;
        if (pFrame != nullptr)
        {
            CRect rectClient;
            pFrame->GetClientRect(rectClient);
            pFrame->ClientToScreen(rectClient);
            pBar->ScreenToClient(rectClient);
            rect.top = rectClient.top;
        }
    }
    return SUCCEEDED(m_pfnDrawThemeBackground(hTheme, pDC->GetSafeHdc(), 0, 0, &rect, nullptr));
}

namespace
{
constexpr int kCheckMarkGlyph = 2;
constexpr int kGreyGlyphScheme = 1;
void GetOwnCheckColors(BOOL bHighlighted, BOOL bPressed, COLORREF& clrFill, COLORREF& clrLine)
{
    const CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bHighContrast = pData->m_bBlackHighContrast || pData->m_bWhiteHighContrast;
    clrFill = ::GetSysColor(bHighContrast ? COLOR_WINDOW : COLOR_BTNHIGHLIGHT);
    if (bPressed)
        clrFill = ::GetSysColor(COLOR_3DLIGHT);
    else if (bHighlighted)
        clrFill = ::GetSysColor(COLOR_BTNFACE);
    clrLine = ::GetSysColor(bPressed || bHighlighted ? COLOR_BTNTEXT : COLOR_3DDKSHADOW);
}
}  // namespace

BOOL CKVXPWinThemeHelper::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nCheck, BOOL bEnabled,
                                       BOOL bPressed)
{
    nCheck = std::max(0, std::min(nCheck, 2));

    if (!m_bOwnCheckDrawing)
    {
        if (m_hThemeButton == nullptr || m_pfnDrawThemeBackground == nullptr)
            return FALSE;
        const int nState = 1 + 4 * nCheck + (!bEnabled ? 3 : bPressed ? 2 : bHighlighted ? 1 : 0);
        if (m_pfnGetThemePartSize != nullptr)
        {
            SIZE size = {};
            if (SUCCEEDED(m_pfnGetThemePartSize(m_hThemeButton, nullptr, BP_CHECKBOX, nState, nullptr, TS_TRUE,
                                                &size)) &&
                size.cx != 0 && size.cy != 0)
            {
                CRect rectPart;
                GetUtilities()->AlignRectInRect(&rectPart, rect, CSize(size), 6, 6, FALSE);
                rect = rectPart;
            }
        }
        m_pfnDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), BP_CHECKBOX, nState, &rect, nullptr);
        return TRUE;
    }

    const int nMargin = GetUtilities()->ScaleByDpi(1, nullptr);
    rect.DeflateRect(nMargin, nMargin);
    rect = MakeSquare(rect);
    if (rect.IsRectEmpty())
        return TRUE;
    COLORREF clrFill = 0;
    COLORREF clrLine = 0;
    GetOwnCheckColors(bHighlighted, bPressed, clrFill, clrLine);
    DrawBox(pDC, rect, clrFill, clrLine);

    if (nCheck == 1)
    {
        const int nScheme = bEnabled ? CKVXPStdImages::GetSchemeForBackground(clrFill, TRUE) : kGreyGlyphScheme;
        CKVXPStdImages::DrawCentered(pDC, kCheckMarkGlyph, rect, nScheme, rect.Size());
    }
    else if (nCheck == 2)
    {
        CRect rectMixed = rect;
        rectMixed.DeflateRect(2, 2);
        if (CKVXPImageStrip::s_bDrawWithAlpha)
        {
            CKVXPDrawHelper(*pDC).DrawRect(rectMixed, clrLine, clrLine);
        }
        else
        {
            static const WORD kCheckerRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
            CBitmap bmpPattern;
            if (bmpPattern.CreateBitmap(8, 8, 1, 1, kCheckerRows))
            {
                CBrush brPattern;
                if (brPattern.CreatePatternBrush(&bmpPattern))
                {
                    // A monochrome pattern takes the text colour for 0 bits and the background colour for 1 bits.
                    const COLORREF clrBack = CKVXPDrawHelper::IsDarkColor(clrLine) ? RGB(255, 255, 255) : RGB(0, 0, 0);
                    const COLORREF clrOldText = pDC->SetTextColor(clrLine);
                    const COLORREF clrOldBk = pDC->SetBkColor(clrBack);
                    pDC->FillRect(rectMixed, &brPattern);
                    pDC->SetBkColor(clrOldBk);
                    pDC->SetTextColor(clrOldText);
                }
            }
        }
    }
    return TRUE;
}

BOOL CKVXPWinThemeHelper::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                          BOOL bPressed)
{
    if (!m_bOwnCheckDrawing)
    {
        if (m_hThemeButton == nullptr || m_pfnDrawThemeBackground == nullptr)
            return FALSE;
        const int nState = 4 * (bChecked ? 1 : 0) + (!bEnabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1);
        m_pfnDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), BP_RADIOBUTTON, nState, &rect, nullptr);
        return TRUE;
    }

    const int nMargin = GetUtilities()->ScaleByDpi(1, nullptr);
    rect.DeflateRect(nMargin, nMargin);
    rect = MakeSquare(rect);
    if (rect.IsRectEmpty())
        return TRUE;
    COLORREF clrFill = 0;
    COLORREF clrLine = 0;
    GetOwnCheckColors(bHighlighted, bPressed, clrFill, clrLine);

    // The dot of a checked button is a standard image; it joins when the standard images exist.
    CKVXPDrawHelper(*pDC).DrawEllipse(rect, clrFill, clrLine);
    return TRUE;
}

BOOL CKVXPWinThemeHelper::DrawProgressBar(CDC* pDC, CRect rectBar, CRect rectFilled, BOOL bInfinite,
                                          BOOL bVertical, int nPos, int nLower, int nUpper)
{
    if (m_hThemeProgress == nullptr || m_pfnDrawThemeBackground == nullptr)
        return FALSE;
    CKVXPGlobalData* pData = GetGlobalData();
    const HDC hDC = pDC->GetSafeHdc();

    if (pData->m_bIsVistaOrLater)
        m_pfnDrawThemeBackground(m_hThemeProgress, hDC, bVertical ? PP_TRANSPARENTBARVERT : PP_TRANSPARENTBAR, 1,
                                 &rectBar, nullptr);
    else
        m_pfnDrawThemeBackground(m_hThemeProgress, hDC, PP_BAR, 0, &rectBar, nullptr);

    if (rectFilled.IsRectEmpty())
        return TRUE;
    if (bInfinite ? nLower == nUpper : nPos == nLower)
        return TRUE;

    if (!pData->m_bIsWin10OrLater && !bInfinite)
    {
        if (bVertical)
            rectFilled.bottom--;
        else
            rectFilled.left++;
    }

    int nPart = 0;
    int nState = 0;
    if (pData->m_bIsVistaOrLater)
    {
        nPart = bVertical ? PP_FILLVERT : PP_FILL;
        nState = (m_nProgressFillState == 2 || m_nProgressFillState == 3) ? m_nProgressFillState : 1;
    }
    else
    {
        nPart = bVertical ? PP_CHUNKVERT : PP_CHUNK;
        if (bVertical)
            rectFilled.DeflateRect(1, 0);
        else
            rectFilled.DeflateRect(0, 1);
    }
    m_pfnDrawThemeBackground(m_hThemeProgress, hDC, nPart, nState, &rectFilled, &rectBar);
    return TRUE;
}

int CKVXPWinThemeHelper::GetStandardWindowsTheme()
{
    if (m_pfnGetCurrentThemeName == nullptr)
        return -1;
    WCHAR szFile[256] = {};
    WCHAR szColor[256] = {};
    if (FAILED(m_pfnGetCurrentThemeName(szFile, 255, szColor, 255, nullptr, 0)))
        return -1;

    const CString strFile(szFile);
    const CString strTitle = GetThemeFileTitle(strFile);
    if (strTitle.CompareNoCase(L"Luna") != 0 && strTitle.CompareNoCase(L"Aero") != 0)
        return 0;

    if (m_pfnGetThemeColor != nullptr && m_hThemeButton != nullptr)
    {
        COLORREF clr = 0;
        if (FAILED(m_pfnGetThemeColor(m_hThemeButton, BP_PUSHBUTTON, 0, TMT_FILLCOLORHINT, &clr)) || clr == 1)
            return 0;
    }

    const CString strColor(szColor);
    if (strColor.CompareNoCase(L"normalcolor") == 0)
        return 1;
    if (strColor.CompareNoCase(L"homestead") == 0)
        return 2;
    if (strColor.CompareNoCase(L"metallic") == 0)
    {
        CString strLower = strFile;
        strLower.MakeLower();
        return strLower.Find(L"royale") >= 0 ? 0 : 3;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// CKVXPWinThemeHelper: base implementations of the visual manager

int AFXAPI CKVXPWinThemeHelper::GetScaledBorderWidth(CWnd* pWnd)
{
    if (AfxGetSafeHwnd(pWnd) == nullptr)
        pWnd = nullptr;
    return GetUtilities()->ScaleByDpi(1, pWnd) < 2 ? 1 : 2;
}

void CKVXPWinThemeHelper::FillAndFrameRect(CDC* pDC, CRect rect, COLORREF clrBorder, COLORREF clrFill, CWnd* pWnd,
                                           CSize sizeCorners)
{
    if (rect.IsRectEmpty() || (clrBorder == kNoColor && clrFill == kNoColor))
        return;
    const int nWidth = GetScaledBorderWidth(pWnd);
    if (sizeCorners.cx != 0 || sizeCorners.cy != 0)
    {
        CKVXPDrawHelper(*pDC).DrawRoundedRect(rect, sizeCorners, clrFill, clrBorder, nullptr, nWidth);
        return;
    }
    for (int i = 0; i < nWidth; i++)
    {
        DrawBox(pDC, rect, i == 0 ? clrFill : kNoColor, clrBorder);
        rect.DeflateRect(1, 1);
    }
}

void CKVXPWinThemeHelper::RedrawMDIChildFrames(CMDIFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return;
    const HWND hWndClient = pFrame->m_hWndMDIClient;
    if (s_bRedrawMDIClient)
    {
        ::RedrawWindow(hWndClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return;
    }
    for (HWND hChild = ::GetWindow(hWndClient, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild == nullptr || !pChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            continue;
        if (::IsWindowVisible(hChild) && !::IsZoomed(hChild))
            ::RedrawWindow(hChild, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN | RDW_INVALIDATE);
    }
}
