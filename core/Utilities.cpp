#include "mfc/mfc.h"

#include "core/Utilities.h"
#include "core/DpiMetrics.h"
#include "core/GlobalData.h"

namespace
{
// Library cursors.
constexpr UINT kSplitterHorzCursor = 17331;
constexpr UINT kSplitterVertCursor = 17332;
constexpr UINT kMDITabDragCursor = 17047;
constexpr UINT kMDITabDragOutCursor = 17048;
constexpr UINT kCalendarCursor = 17066;
// Framework cursors.
constexpr UINT kFrameworkSplitterHorzCursor = 30980;
constexpr UINT kFrameworkSplitterVertCursor = 30981;
constexpr UINT kFrameworkZoomCursor = 30978;

constexpr UINT kMaxFontKind = 9;

// Half away from zero, then truncated.
int Round(double dValue)
{
    return static_cast<int>(dValue < 0 ? dValue - 0.5 : dValue + 0.5);
}

int TextHeightWithMargin(CFont* pFont)
{
    CWindowDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(pFont);
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    return tm.tmHeight + (tm.tmHeight < 15 ? 2 : 5);
}

// Raises the global font-validation flag for a scope, restoring the previous value on any exit.
class CValidateFontScope
{
public:
    CValidateFontScope() : m_bPrevious(GetGlobalData()->m_bValidateFontHandles)
    {
        GetGlobalData()->m_bValidateFontHandles = TRUE;
    }
    ~CValidateFontScope() { GetGlobalData()->m_bValidateFontHandles = m_bPrevious; }
    CValidateFontScope(const CValidateFontScope&) = delete;
    CValidateFontScope& operator=(const CValidateFontScope&) = delete;

private:
    BOOL m_bPrevious;
};
}  // namespace

CKVXPUtilities::CKVXPUtilities()
{
    m_dtNull.SetStatus(COleDateTime::null);
}

CKVXPUtilities* AFXAPI GetUtilities()
{
    static CKVXPUtilities utilities;
    return &utilities;
}

namespace
{
// Built during static initialisation, before the application object starts.
[[maybe_unused]] CKVXPUtilities* const s_pUtilitiesAtStart = GetUtilities();
}  // namespace

CWnd* CKVXPUtilities::ResolvePaintingWnd(CWnd* pWnd)
{
    if (pWnd == &CWnd::wndTop)
        return GetPaintingWnd();
    return pWnd;
}

HWND CKVXPUtilities::GetPaintingWndHandle()
{
    return GetGlobalData()->GetPaintWindow();
}

// ---------------------------------------------------------------------------------------------------
// DPI values and system metrics

double CKVXPUtilities::GetDpiScale(CWnd* pWnd)
{
    return GetGlobalData()->GetDpiScale(ResolvePaintingWnd(pWnd));
}

UINT CKVXPUtilities::GetWindowDpi(CWnd* pWnd)
{
    return GetGlobalData()->GetWindowDpi(AfxGetSafeHwnd(ResolvePaintingWnd(pWnd)));
}

UINT CKVXPUtilities::GetSystemDpi()
{
    return static_cast<UINT>(GetGlobalData()->m_nSystemDpi);
}

int CKVXPUtilities::GetSystemMetricsForDpi(int nIndex, UINT nDpi)
{
    return GetGlobalData()->GetSystemMetricsForDpi(nIndex, nDpi);
}

int CKVXPUtilities::GetSystemMetricsForWnd(CWnd* pWnd, int nIndex)
{
    if (pWnd == nullptr)
        pWnd = GetPaintingWnd();
    return GetSystemMetricsForDpi(nIndex, GetWindowDpi(pWnd));
}

CKVXPDpiMetrics* CKVXPUtilities::GetDpiMetrics(CWnd* pWnd)
{
    return GetGlobalData()->GetDpiMetrics(pWnd);
}

int CKVXPUtilities::PointsToPixels(int nPoints, CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(ResolvePaintingWnd(pWnd));
    UINT nDpi = hWnd != nullptr ? GetGlobalData()->GetWindowDpi(hWnd) : 96;
    if (nDpi == 0)
        nDpi = 96;
    return Round(static_cast<double>(nPoints) * nDpi / 72.0);
}

int CKVXPUtilities::PixelsToPoints(int nPixels, CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(ResolvePaintingWnd(pWnd));
    UINT nDpi = hWnd != nullptr ? GetGlobalData()->GetWindowDpi(hWnd) : 96;
    if (nDpi == 0)
        nDpi = 96;
    return Round(static_cast<double>(nPixels) * 72.0 / nDpi);
}

// ---------------------------------------------------------------------------------------------------
// Scaling

int CKVXPUtilities::ScaleByDpi(int nValue, CWnd* pWnd)
{
    const double dblScale = GetDpiScale(pWnd);
    if (dblScale == 1.0)
        return nValue;
    return Round(dblScale * nValue);
}

CPoint* CKVXPUtilities::ScalePointByDpi(CPoint* pOut, int x, int y, CWnd* pWnd)
{
    pOut->x = ScaleByDpi(x, pWnd);
    pOut->y = ScaleByDpi(y, pWnd);
    return pOut;
}

CRect* CKVXPUtilities::ScaleRectByDpiEx(CRect* pOut, int left, int top, int right, int bottom, CWnd* pWnd,
    BOOL bKeepCentre)
{
    if (GetDpiScale(pWnd) == 1.0)
    {
        pOut->SetRect(left, top, right, bottom);
        return pOut;
    }
    if (!bKeepCentre)
    {
        pOut->SetRect(
            ScaleByDpi(left, pWnd), ScaleByDpi(top, pWnd), ScaleByDpi(right, pWnd), ScaleByDpi(bottom, pWnd));
        return pOut;
    }
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    const double w = ScaleDoubleByDpi(right - left, pWnd);
    const double h = ScaleDoubleByDpi(bottom - top, pWnd);
    const int hw = static_cast<int>((w + 1) * 0.5);
    const int hh = static_cast<int>((h + 1) * 0.5);
    pOut->SetRect(cx - hw, cy - hh, cx + hw, cy + hh);
    return pOut;
}

double CKVXPUtilities::ScaleDoubleByDpi(double dValue, CWnd* pWnd)
{
    const double dblScale = GetDpiScale(pWnd);
    return dblScale == 1.0 ? dValue : dblScale * dValue;
}

float CKVXPUtilities::ScaleFloatByDpi(float fValue, CWnd* pWnd)
{
    const double dblScale = GetDpiScale(pWnd);
    return dblScale == 1.0 ? fValue : static_cast<float>(dblScale * fValue);
}

int CKVXPUtilities::MulDivRounded(int nValue, UINT nFrom, UINT nTo)
{
    if (nFrom == 0 || nTo == 0 || nFrom == nTo)
        return nValue;
    return Round(nValue * (static_cast<double>(nTo) / nFrom));
}

CSize* CKVXPUtilities::ScaleSizeByRatio(CSize* pOut, int cx, int cy, UINT nFrom, UINT nTo)
{
    pOut->cx = MulDivRounded(cx, nFrom, nTo);
    pOut->cy = MulDivRounded(cy, nFrom, nTo);
    return pOut;
}

double CKVXPUtilities::ScaleDoubleByRatio(double dValue, UINT nFrom, UINT nTo)
{
    if (nFrom == 0 || nTo == 0 || nFrom == nTo)
        return dValue;
    return dValue * nTo / nFrom;
}

// ---------------------------------------------------------------------------------------------------
// Fonts

CFont* CKVXPUtilities::GetMetricsFontOfKind(CKVXPDpiMetrics* pMetrics, UINT nKind)
{
    switch (nKind)
    {
    case 0: return &pMetrics->m_fontRegular;
    case 1: return &pMetrics->m_fontBold;
    case 2: return &pMetrics->m_fontUnderline;
    case 3: return &pMetrics->m_fontSmall;
    case 4: return &pMetrics->m_fontLarge;
    case 5: return &pMetrics->m_fontLight;
    case 6: return &pMetrics->m_fontCaption;
    case 7: return &pMetrics->m_fontDialog;
    case 8: return &pMetrics->m_fontDialogUnderline;
    case 9: return &pMetrics->m_fontDialogBold;
    default: return nullptr;
    }
}

CFont* CKVXPUtilities::GetFontOfKind(CWnd* pWnd, UINT nKind, BOOL bWindowFont)
{
    if (bWindowFont)
    {
        CFont* pFont = GetWindowFontOfKind(pWnd, nKind);
        if (pFont != nullptr && pFont->GetSafeHandle() != nullptr)
            return pFont;
    }
    return GetMetricsFontOfKind(GetDpiMetrics(pWnd), nKind);
}

CFont* CKVXPUtilities::GetWindowFontOfKind(CWnd* pWnd, UINT nKind)
{
    if (pWnd == &CWnd::wndTop && GetPaintingWndHandle() != nullptr)
        pWnd = GetPaintingWnd();
    if (AfxGetSafeHwnd(pWnd) == nullptr || nKind > kMaxFontKind)
        return nullptr;
    // Dialogs supply fonts of their own once the library's dialog classes carry a dialog helper.
    return nullptr;
}

CFont* CKVXPUtilities::GetStatusFont(CWnd* pWnd)
{
    return &GetDpiMetrics(pWnd)->m_fontStatus;
}

CFont* CKVXPUtilities::GetVerticalFont(CWnd* pWnd)
{
    return &GetDpiMetrics(pWnd)->m_fontVertical;
}

CFont* CKVXPUtilities::GetVerticalFontBottomToTop(CWnd* pWnd)
{
    return &GetDpiMetrics(pWnd)->m_fontVerticalBottomToTop;
}

CFont* CKVXPUtilities::GetMarlettFont(CWnd* pWnd)
{
    return &GetDpiMetrics(pWnd)->m_fontMarlett;
}

CFont* CKVXPUtilities::GetMediumFont(CWnd* pWnd)
{
    return &GetDpiMetrics(pWnd)->m_fontMedium;
}

CFont* CKVXPUtilities::GetMediumBoldFont(CWnd* pWnd)
{
    return &GetDpiMetrics(pWnd)->m_fontMediumBold;
}

CFont* CKVXPUtilities::GetCtrlFont(CWnd* pWnd, BOOL bRegular)
{
    if (GetGlobalData()->IsPerMonitorDpiAwareV2())
    {
        HFONT hFont = nullptr;
        {
            CValidateFontScope scope;
            GetDialogFontOfParent(AfxGetSafeHwnd(pWnd), &hFont, TRUE);
        }
        if (hFont != nullptr)
            return CFont::FromHandle(hFont);
    }
    return bRegular ? GetRegularFont(pWnd, TRUE) : GetDialogFont(pWnd, TRUE);
}

BOOL CKVXPUtilities::ValidateFontHandle(HFONT* phFont)
{
    if (*phFont == nullptr || ::GetObjectType(*phFont) == OBJ_FONT)
        return TRUE;
    *phFont = nullptr;
    return FALSE;
}

BOOL CKVXPUtilities::GetDialogFontOfParent(HWND hWnd, HFONT* phFont, BOOL bGrandParent)
{
    if (!GetGlobalData()->m_bValidateFontHandles)
        return FALSE;
    if (*phFont != nullptr && ValidateFontHandle(phFont))
        return FALSE;
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return FALSE;

    HWND hAncestor = hWnd;
    for (int nStep = 0; nStep < (bGrandParent ? 2 : 1); ++nStep)
    {
        hAncestor = ::GetParent(hAncestor);
        if (hAncestor == nullptr || !::IsWindow(hAncestor))
            break;
        CWnd* pAncestor = CWnd::FromHandlePermanent(hAncestor);
        if (pAncestor != nullptr &&
            (pAncestor->IsKindOf(RUNTIME_CLASS(CDialog)) || pAncestor->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ||
                pAncestor->IsKindOf(RUNTIME_CLASS(CFormView))))
        {
            const HFONT hPrevious = *phFont;
            *phFont = reinterpret_cast<HFONT>(::SendMessageW(hAncestor, WM_GETFONT, 0, 0));
            return *phFont != hPrevious;
        }
    }
    return FALSE;
}

CString* CKVXPUtilities::GetGlyphFontName(CString* pOut, const CString& strFace)
{
    static const LPCWSTR kMdl2 = L"Segoe MDL2 Assets";
    static const LPCWSTR kFluent = L"Segoe Fluent Icons";
    if (GetGlobalData()->m_bIsWin11OrLater)
        *pOut = strFace.CompareNoCase(kMdl2) == 0 ? CString(kFluent) : strFace;
    else
        *pOut = strFace.CompareNoCase(kFluent) == 0 ? CString(kMdl2) : strFace;
    return pOut;
}

// ---------------------------------------------------------------------------------------------------
// Text and image metrics

int CKVXPUtilities::GetTextHeight(CWnd* pWnd, BOOL bHorz)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    return bHorz ? pMetrics->m_nTextHeightHorz : pMetrics->m_nTextHeightVert;
}

int CKVXPUtilities::GetTextMargin(CWnd* pWnd, BOOL bHorz)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    return bHorz ? pMetrics->m_nTextMarginHorz : pMetrics->m_nTextMarginVert;
}

int CKVXPUtilities::GetTextWidth(CWnd* pWnd, BOOL bHorz)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    return bHorz ? pMetrics->m_nTextWidthHorz : pMetrics->m_nTextWidthVert;
}

int CKVXPUtilities::GetWindowFontTextHeight(CWnd* pWnd, UINT nKind)
{
    CFont* pFont = GetWindowFontOfKind(pWnd, nKind);
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr)
        return 0;
    return TextHeightWithMargin(pFont);
}

int CKVXPUtilities::GetLargeTextHeight(CWnd* pWnd, BOOL bWindowFont)
{
    const int nHeight = bWindowFont ? GetWindowFontTextHeight(pWnd, 4) : 0;
    return nHeight != 0 ? nHeight : GetDpiMetrics(pWnd)->m_nTextHeightLarge;
}

int CKVXPUtilities::GetCaptionHeight(CWnd* pWnd, BOOL bWindowFont)
{
    const int nHeight = bWindowFont ? GetWindowFontTextHeight(pWnd, 6) : 0;
    return nHeight != 0 ? nHeight : GetDpiMetrics(pWnd)->m_nTextHeightCaption;
}

CSize CKVXPUtilities::GetDefaultImageSize(CWnd* pWnd)
{
    return CSize(GetDpiMetrics(pWnd)->m_sizeSmallIcon);
}

CSize CKVXPUtilities::GetLargeImageSize(CWnd* pWnd)
{
    return CSize(GetDpiMetrics(pWnd)->m_sizeLargeIcon);
}

// ---------------------------------------------------------------------------------------------------
// Cursors and icons

HCURSOR CKVXPUtilities::LoadCursorForDpi(UINT nResId, CWnd* pWnd)
{
    int cx = 0;
    int cy = 0;
    UINT nFlags = LR_DEFAULTSIZE;
    if (GetGlobalData()->m_bLoadCursorsForDpi)
    {
        const UINT nDpi = GetWindowDpi(pWnd);
        cx = GetSystemMetricsForDpi(SM_CXCURSOR, nDpi);
        cy = GetSystemMetricsForDpi(SM_CYCURSOR, nDpi);
        nFlags = cx == 0 || cy == 0 ? LR_DEFAULTSIZE : 0;
    }
    return static_cast<HCURSOR>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nResId), IMAGE_CURSOR, cx, cy, nFlags));
}

HCURSOR CKVXPUtilities::LoadFrameworkCursor(UINT nResId)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEW(nResId), RT_GROUP_CURSOR);
    return static_cast<HCURSOR>(
        ::LoadImageW(hInst, MAKEINTRESOURCEW(nResId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

HCURSOR CKVXPUtilities::GetSplitterCursor(BOOL bHorz, CWnd* pWnd)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    HCURSOR& hCursor = bHorz ? pMetrics->m_hcurSplitterHorz : pMetrics->m_hcurSplitterVert;
    if (hCursor == nullptr)
        hCursor = LoadCursorForDpi(bHorz ? kSplitterHorzCursor : kSplitterVertCursor, pWnd);
    if (hCursor == nullptr)
        hCursor = LoadFrameworkCursor(bHorz ? kFrameworkSplitterHorzCursor : kFrameworkSplitterVertCursor);
    if (hCursor == nullptr)
    {
        hCursor = ::LoadCursorW(nullptr, bHorz ? IDC_SIZEWE : IDC_SIZENS);
        pMetrics->m_bSplitterCursorsShared = TRUE;
    }
    return hCursor;
}

HCURSOR CKVXPUtilities::GetMoveCursor(CWnd* pWnd)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    if (pMetrics->m_hcurMove == nullptr)
        pMetrics->m_hcurMove = ::LoadCursorW(nullptr, IDC_SIZEALL);
    return pMetrics->m_hcurMove;
}

HCURSOR CKVXPUtilities::GetMDITabDragCursor(CWnd* pWnd)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    if (pMetrics->m_hcurMDITabDrag == nullptr)
        pMetrics->m_hcurMDITabDrag = LoadCursorForDpi(kMDITabDragCursor, pWnd);
    return pMetrics->m_hcurMDITabDrag;
}

HCURSOR CKVXPUtilities::GetMDITabDragOutCursor(CWnd* pWnd)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    if (pMetrics->m_hcurMDITabDragOut == nullptr)
        pMetrics->m_hcurMDITabDragOut = LoadCursorForDpi(kMDITabDragOutCursor, pWnd);
    return pMetrics->m_hcurMDITabDragOut;
}

HCURSOR CKVXPUtilities::GetCalendarCursor(CWnd* pWnd)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    if (pMetrics->m_hcurCalendar == nullptr)
        pMetrics->m_hcurCalendar = LoadCursorForDpi(kCalendarCursor, pWnd);
    return pMetrics->m_hcurCalendar;
}

HCURSOR CKVXPUtilities::GetZoomCursor(CWnd* pWnd)
{
    CKVXPDpiMetrics* pMetrics = GetDpiMetrics(pWnd);
    if (pMetrics->m_hcurZoom == nullptr)
        pMetrics->m_hcurZoom = LoadFrameworkCursor(kFrameworkZoomCursor);
    return pMetrics->m_hcurZoom;
}

HICON CKVXPUtilities::GetStandardIcon(CWnd* pWnd, UINT nIconId, BOOL bLarge)
{
    return GetDpiMetrics(pWnd)->GetStandardIcon(nIconId, bLarge);
}
