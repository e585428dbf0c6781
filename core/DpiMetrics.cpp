#include "mfc/mfc.h"

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "resources/library/LibraryResources.h"
#include "svg/SVGImage.h"
#include "svg/SVGImageList.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"

#include <algorithm>

const LPCWSTR KVXP_FACE_TAHOMA = L"Tahoma";
const LPCWSTR KVXP_FACE_SEGOE_UI = L"Segoe UI";
const LPCWSTR KVXP_FACE_MS_SANS_SERIF = L"MS Sans Serif";
const LPCWSTR KVXP_FACE_ARIAL = L"Arial";
const LPCWSTR KVXP_FACE_MARLETT = L"Marlett";
const LPCWSTR KVXP_FACE_SEGOE_UI_LIGHT = L"Segoe UI Light";
const LPCWSTR KVXP_FACE_WINGDINGS = L"Wingdings";

namespace
{
// Resources of the library's fallback icons.
constexpr UINT kLinkIconRes = 17100;
constexpr UINT kUserIconRes = 17493;
constexpr UINT kPencilIconRes = 16931;

// The message images of the library's SVG list by slot of the standard icons (warning, question, error,
// information, shield).
constexpr UINT kStandardIconIds[] = {32515, 32514, 32513, 32516, 32518};
constexpr int kStandardIconImages[] = {4, 6, 1, 5, 2};
constexpr int kStandardIconCount = static_cast<int>(_countof(kStandardIconIds));

int CALLBACK FindFaceProc(const LOGFONTW* pLogFont, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    // Stopping the enumeration (0) tells the caller the face was found.
    return _wcsicoll(pLogFont->lfFaceName, reinterpret_cast<LPCWSTR>(lParam)) == 0 ? 0 : 1;
}

void SetFace(LOGFONTW& lf, LPCWSTR lpszFace)
{
    wcsncpy_s(lf.lfFaceName, _countof(lf.lfFaceName), lpszFace, _TRUNCATE);
}

// A magnitude with the sign of the height it was derived from.
LONG WithSign(LONG lHeight, LONG lMagnitude)
{
    return lHeight < 0 ? -lMagnitude : lMagnitude;
}

void DestroyIconSlot(HICON& hIcon)
{
    if (hIcon != nullptr)
        ::DestroyIcon(hIcon);
    hIcon = nullptr;
}

void DestroyCursorSlot(HCURSOR& hCursor)
{
    if (hCursor != nullptr)
        ::DestroyCursor(hCursor);
    hCursor = nullptr;
}

void SendToMainWindow(UINT nMessage, LPARAM lParam)
{
    HWND hWndMain = AfxGetSafeHwnd(AfxGetMainWnd());
    if (hWndMain != nullptr && ::IsWindow(hWndMain))
        ::SendMessageW(hWndMain, nMessage, 0, lParam);
}
}  // namespace

CKVXPDpiMetrics::CKVXPDpiMetrics(UINT nDpi) : m_nDpi(static_cast<int>(nDpi))
{
    UpdateFonts();
    UpdateMetrics();
}

CKVXPDpiMetrics::~CKVXPDpiMetrics()
{
    ReleaseResources();
}

double CKVXPDpiMetrics::ScaleForDpi(int nDpi)
{
    double dblScale = nDpi * (1.0 / 96.0);
    // Near-96 DPI draws unscaled so that bitmaps are not blurred for a few percent.
    if (dblScale > 1.0 && dblScale < 1.1)
        dblScale = 1.0;
    return dblScale;
}

int CKVXPDpiMetrics::ScaleMetric(int nValue, int nFromDpi, int nToDpi)
{
    if (nFromDpi == 0 || nToDpi == 0 || nFromDpi == nToDpi)
        return nValue;
    const double dbl = static_cast<double>(nValue) * nToDpi / nFromDpi;
    return static_cast<int>(dbl < 0 ? dbl - 0.5 : dbl + 0.5);
}

BOOL CKVXPDpiMetrics::IsFontInstalled(LPCWSTR lpszFace)
{
    CWindowDC dc(nullptr);
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    return ::EnumFontFamiliesExW(dc.GetSafeHdc(), &lf, FindFaceProc, reinterpret_cast<LPARAM>(lpszFace), 0) == 0;
}

void CKVXPDpiMetrics::CreateFont(CFont& font, const LOGFONTW& lf)
{
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

void CKVXPDpiMetrics::UpdateFonts()
{
    CWindowDC dc(nullptr);
    m_nSystemDpi = dc.GetDeviceCaps(LOGPIXELSX);
    // Only a per-monitor-aware process draws at other DPIs than the system's.
    if (m_nDpi == 0 || !GetGlobalData()->IsPerMonitorDpiAwareV2())
        m_nDpi = m_nSystemDpi;
    m_dblScale = ScaleForDpi(m_nDpi);

    SendToMainWindow(KVXM_ONSETRIBBONIMAGESCALE, reinterpret_cast<LPARAM>(&m_dblScale));

    ReleaseResources();

    NONCLIENTMETRICSW ncm;
    GetNonClientMetrics(&ncm);
    NONCLIENTMETRICSW ncmSecond;
    GetNonClientMetrics(&ncmSecond);

    LOGFONTW lfGui = {};
    HGDIOBJ hGuiFont = ::GetStockObject(DEFAULT_GUI_FONT);
    const BOOL bGuiFont = hGuiFont != nullptr && ::GetObjectW(hGuiFont, sizeof(lfGui), &lfGui) != 0;
    BuildFonts(dc, ncm, ncmSecond, bGuiFont ? &lfGui : nullptr);

    SendToMainWindow(KVXM_ONGLOBALFONTSCHANGED, 0);
    UpdateTextMetrics();
}

void CKVXPDpiMetrics::BuildFonts(CDC& dcScreen, const NONCLIENTMETRICSW& ncm, const NONCLIENTMETRICSW& ncmSecond,
    const LOGFONTW* pGuiFont)
{
    const LOGFONTW& lfMenu = ncm.lfMenuFont;
    LOGFONTW lf = {};
    lf.lfCharSet = static_cast<BYTE>(::GetTextCharsetInfo(dcScreen.GetSafeHdc(), nullptr, 0));
    lf.lfHeight = lfMenu.lfHeight;
    lf.lfWeight = lfMenu.lfWeight;
    lf.lfItalic = lfMenu.lfItalic;

    if (!GetGlobalData()->m_bChineseSystemLocale && lfMenu.lfCharSet <= SYMBOL_CHARSET)
    {
        // The library's own face at a size never below 11 pixels, one pixel smaller than the menu's.
        const LONG h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        lf.lfHeight = WithSign(lf.lfHeight, h > 12 ? h - 1 : 11);
        if (IsFontInstalled(KVXP_FACE_SEGOE_UI))
        {
            SetFace(lf, KVXP_FACE_SEGOE_UI);
            lf.lfQuality = CLEARTYPE_QUALITY;
        }
        else
        {
            SetFace(lf, IsFontInstalled(KVXP_FACE_TAHOMA) ? KVXP_FACE_TAHOMA : KVXP_FACE_MS_SANS_SERIF);
        }
    }
    else
    {
        SetFace(lf, lfMenu.lfFaceName);
    }

    CreateFont(m_fontRegular, lf);
    const LONG H = lf.lfHeight;
    const LONG absH = H < 0 ? -H : H;

    LOGFONTW lfDerived = lf;
    lfDerived.lfHeight = WithSign(H, (absH + 1) * 2 / 3);
    CreateFont(m_fontSmall, lfDerived);
    lfDerived.lfHeight = WithSign(H, static_cast<LONG>((absH + 2) * 1.5));
    CreateFont(m_fontLarge, lfDerived);
    lfDerived.lfHeight = WithSign(H, static_cast<LONG>((absH + 2) * 1.25));
    CreateFont(m_fontCaption, lfDerived);
    lfDerived.lfHeight = WithSign(H, static_cast<LONG>((absH + 2) * 3));
    if (IsFontInstalled(KVXP_FACE_SEGOE_UI_LIGHT))
        SetFace(lfDerived, KVXP_FACE_SEGOE_UI_LIGHT);
    CreateFont(m_fontLight, lfDerived);
    lfDerived = lf;
    lfDerived.lfHeight = WithSign(H, absH * 5 / 4);
    CreateFont(m_fontMedium, lfDerived);
    lfDerived.lfWeight = FW_BOLD;
    CreateFont(m_fontMediumBold, lfDerived);

    lf.lfWeight = ncmSecond.lfStatusFont.lfWeight;
    lf.lfItalic = ncmSecond.lfStatusFont.lfItalic;
    CreateFont(m_fontStatus, lf);
    lf.lfWeight = lfMenu.lfWeight;
    lf.lfItalic = lfMenu.lfItalic;
    lf.lfUnderline = TRUE;
    CreateFont(m_fontUnderline, lf);
    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_BOLD;
    CreateFont(m_fontBold, lf);

    const BYTE nCharSet = lf.lfCharSet;
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfWeight = 0;
    lf.lfHeight = GetGlobalData()->GetSystemMetricsForDpi(SM_CYMENUCHECK, static_cast<UINT>(m_nDpi)) - 1;
    SetFace(lf, KVXP_FACE_MARLETT);
    CreateFont(m_fontMarlett, lf);
    SetFace(lf, KVXP_FACE_WINGDINGS);
    CreateFont(m_fontWingdings, lf);
    lf.lfCharSet = nCharSet;

    if (pGuiFont != nullptr)
    {
        LOGFONTW lfVert = *pGuiFont;
        lfVert.lfHeight = lfMenu.lfHeight;
        lfVert.lfWeight = lfMenu.lfWeight;
        lfVert.lfItalic = lfMenu.lfItalic;
        SetFace(lfVert, KVXP_FACE_ARIAL);
        lfVert.lfOrientation = 900;
        lfVert.lfEscapement = 2700;
        CreateFont(m_fontVertical, lfVert);
        lfVert.lfEscapement = 900;
        CreateFont(m_fontVerticalBottomToTop, lfVert);

        LOGFONTW lfDialog = *pGuiFont;
        lfDialog.lfHeight = H;
        CreateFont(m_fontDialog, lfDialog);
        lfDialog.lfUnderline = TRUE;
        CreateFont(m_fontDialogUnderline, lfDialog);
        lfDialog.lfUnderline = FALSE;
        lfDialog.lfWeight = FW_BOLD;
        CreateFont(m_fontDialogBold, lfDialog);
    }

    CreateFont(m_fontWindowCaption, ncmSecond.lfCaptionFont);
}

void CKVXPDpiMetrics::UpdateTextMetrics()
{
    CWindowDC dc(nullptr);
    HGDIOBJ hOldFont = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);

    // Selects the font (when it exists) and answers its metrics with the margin that suits its height.
    auto measure = [&dc](CFont& font, int& nMargin) {
        if (font.GetSafeHandle() != nullptr)
            ::SelectObject(dc.GetSafeHdc(), font.GetSafeHandle());
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        nMargin = tm.tmHeight < 15 ? 2 : 5;
        return tm;
    };

    TEXTMETRICW tm = measure(m_fontRegular, m_nTextMarginHorz);
    m_nTextHeightHorz = tm.tmHeight + m_nTextMarginHorz;
    m_nTextWidthHorz = tm.tmMaxCharWidth + m_nTextMarginHorz;

    tm = measure(m_fontVertical, m_nTextMarginVert);
    m_nTextHeightVert = tm.tmHeight + m_nTextMarginVert;
    m_nTextWidthVert = tm.tmMaxCharWidth + m_nTextMarginVert;

    int nUnused = 0;
    tm = measure(m_fontLarge, nUnused);
    m_nTextHeightLarge = tm.tmHeight + m_nTextMarginHorz;
    m_nTextWidthLarge = tm.tmMaxCharWidth + m_nTextMarginHorz;

    tm = measure(m_fontCaption, nUnused);
    m_nTextHeightCaption = tm.tmHeight + m_nTextMarginHorz;
    m_nTextWidthCaption = tm.tmMaxCharWidth + m_nTextMarginHorz;

    ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

BOOL CKVXPDpiMetrics::GetNonClientMetrics(NONCLIENTMETRICSW* pMetrics)
{
    ::ZeroMemory(pMetrics, sizeof(*pMetrics));
    // The size every Windows version accepts: without the padded border of newer systems.
    const UINT cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    pMetrics->cbSize = cbSize;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, cbSize, pMetrics, 0))
        return FALSE;

    if (m_nSystemDpi != 0)
    {
        const int nFrom = m_nSystemDpi;
        const int nTo = m_nDpi;
        for (int* pValue : {&pMetrics->iBorderWidth, &pMetrics->iScrollHeight, &pMetrics->iScrollWidth,
                 &pMetrics->iCaptionHeight, &pMetrics->iCaptionWidth, &pMetrics->iSmCaptionHeight,
                 &pMetrics->iSmCaptionWidth, &pMetrics->iMenuHeight, &pMetrics->iMenuWidth})
        {
            *pValue = ScaleMetric(*pValue, nFrom, nTo);
        }
        for (LOGFONTW* pFont : {&pMetrics->lfMenuFont, &pMetrics->lfCaptionFont, &pMetrics->lfSmCaptionFont,
                 &pMetrics->lfStatusFont, &pMetrics->lfMessageFont})
        {
            pFont->lfHeight = ScaleMetric(pFont->lfHeight, nFrom, nTo);
            pFont->lfWidth = ScaleMetric(pFont->lfWidth, nFrom, nTo);
        }
    }
    return TRUE;
}

void CKVXPDpiMetrics::UpdateMetrics()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const UINT nDpi = static_cast<UINT>(m_nDpi);
    m_sizeSmallIcon.cx = pGlobal->GetSystemMetricsForDpi(SM_CXSMICON, nDpi);
    m_sizeSmallIcon.cy = pGlobal->GetSystemMetricsForDpi(SM_CYSMICON, nDpi);
    m_sizeLargeIcon.cx = pGlobal->GetSystemMetricsForDpi(SM_CXICON, nDpi);
    m_sizeLargeIcon.cy = pGlobal->GetSystemMetricsForDpi(SM_CYICON, nDpi);
    m_sizeMediumIcon.cx = static_cast<LONG>(m_sizeSmallIcon.cx * 1.25);
    m_sizeMediumIcon.cy = static_cast<LONG>(m_sizeSmallIcon.cy * 1.25);
}

void CKVXPDpiMetrics::ReleaseResources()
{
    for (CFont* pFont : {&m_fontRegular, &m_fontLarge, &m_fontCaption, &m_fontLight, &m_fontStatus, &m_fontBold,
             &m_fontUnderline, &m_fontDialog, &m_fontDialogBold, &m_fontDialogUnderline, &m_fontVertical,
             &m_fontVerticalBottomToTop, &m_fontSmall, &m_fontMedium, &m_fontMediumBold, &m_fontMarlett,
             &m_fontWingdings, &m_fontWindowCaption})
    {
        pFont->DeleteObject();
    }

    if (m_bSplitterCursorsShared)
    {
        m_hcurSplitterHorz = nullptr;
        m_hcurSplitterVert = nullptr;
        m_bSplitterCursorsShared = FALSE;
    }
    else
    {
        DestroyCursorSlot(m_hcurSplitterHorz);
        DestroyCursorSlot(m_hcurSplitterVert);
    }
    // The hand, move and zoom cursors may be system cursors, which are shared and never destroyed.
    m_hcurHand = nullptr;
    m_hcurMove = nullptr;
    DestroyCursorSlot(m_hcurMDITabDrag);
    DestroyCursorSlot(m_hcurMDITabDragOut);
    DestroyCursorSlot(m_hcurCalendar);
    DestroyCursorSlot(m_hcurZoom);

    ReleaseIcons(FALSE);
    DestroyIconSlot(m_hiconRibbon);
    for (HICON& hIcon : m_hiconStandard)
        DestroyIconSlot(hIcon);
    for (HICON& hIcon : m_hiconSearch2)
        DestroyIconSlot(hIcon);
    m_bKeepSearchIcons = FALSE;
}

void CKVXPDpiMetrics::ReleaseIcons(BOOL bKeepSearch)
{
    if (!(bKeepSearch && m_bKeepSearchIcons))
    {
        for (HICON& hIcon : m_hiconSearch1)
            DestroyIconSlot(hIcon);
    }
    for (HICON& hIcon : m_hiconLink)
        DestroyIconSlot(hIcon);
    for (HICON& hIcon : m_hiconUser)
        DestroyIconSlot(hIcon);
    for (HICON& hIcon : m_hiconPencil)
        DestroyIconSlot(hIcon);
}

HICON CKVXPDpiMetrics::LoadFallbackIcon(UINT nResId, const SIZE& size)
{
    // A private copy (no LR_SHARED), so that releasing the set may destroy it like the other icons.
    return static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(nResId), IMAGE_ICON, size.cx,
        size.cy, 0));
}

HICON CKVXPDpiMetrics::LoadBarIcon(UINT nSvgRes, UINT nFallbackRes, const SIZE& size)
{
    HICON hIcon = nullptr;
    {
        CKVXPLibraryResourceScope scope;
        CKVXPSVGImage image;
        if (image.Load(nSvgRes, CKVXPLibraryResourceScope::GetLibraryModule()))
        {
            // The icons are drawn black and shown in the colour of the bars' text.
            image.Recolor(RGB(0, 0, 0), CKVXPVisualManager::GetCurrent()->GetBarTextColor());
            hIcon = image.ExportToIcon(CSize(size.cx, size.cy));
        }
    }
    return hIcon != nullptr ? hIcon : LoadFallbackIcon(nFallbackRes, size);
}

HICON CKVXPDpiMetrics::GetLinkIcon(int nSize)
{
    if (nSize < 0 || nSize > 2)
        return nullptr;
    if (m_hiconLink[nSize] == nullptr)
    {
        const SIZE& size = nSize == 0 ? m_sizeSmallIcon : nSize == 1 ? m_sizeLargeIcon : m_sizeMediumIcon;
        m_hiconLink[nSize] =
            LoadBarIcon(nSize == 0 ? IDR_KVXP_LINK_SMALL_SVG : IDR_KVXP_LINK_LARGE_SVG, kLinkIconRes, size);
    }
    return m_hiconLink[nSize];
}

HICON CKVXPDpiMetrics::GetUserIcon(BOOL bLarge)
{
    const int nIndex = bLarge ? 1 : 0;
    if (m_hiconUser[nIndex] == nullptr)
        m_hiconUser[nIndex] = LoadBarIcon(bLarge ? IDR_KVXP_USER_LARGE_SVG : IDR_KVXP_USER_SMALL_SVG, kUserIconRes,
            bLarge ? m_sizeLargeIcon : m_sizeSmallIcon);
    return m_hiconUser[nIndex];
}

HICON CKVXPDpiMetrics::GetPencilIcon(BOOL bLarge)
{
    const int nIndex = bLarge ? 1 : 0;
    if (m_hiconPencil[nIndex] == nullptr)
        m_hiconPencil[nIndex] = LoadBarIcon(bLarge ? IDR_KVXP_PENCIL_LARGE_SVG : IDR_KVXP_PENCIL_SMALL_SVG,
            kPencilIconRes, bLarge ? m_sizeLargeIcon : m_sizeSmallIcon);
    return m_hiconPencil[nIndex];
}

HICON CKVXPDpiMetrics::GetSearchIcon(BOOL bFirst, CWnd* /*pWnd*/, BOOL bVariant1)
{
    // The pair is filled by the utilities' search-icon drawing once it exists; until then it stays empty.
    const HICON* pPair = bVariant1 ? m_hiconSearch1 : m_hiconSearch2;
    return pPair[bFirst ? 0 : 1];
}

HICON CKVXPDpiMetrics::GetStandardIcon(UINT nIconId, BOOL bLarge)
{
    const int nSlot = static_cast<int>(std::find(kStandardIconIds, kStandardIconIds + kStandardIconCount, nIconId) -
        kStandardIconIds);
    if (nSlot == kStandardIconCount)
        return nullptr;
    const int nSize = bLarge ? 0 : 1;
    for (int i = 0; i < kStandardIconCount; ++i)
    {
        if (m_hiconStandard[i * 2 + nSize] == nullptr)
        {
            CreateStandardIcons(bLarge);
            break;
        }
    }
    return m_hiconStandard[nSlot * 2 + nSize];
}

void CKVXPDpiMetrics::CreateStandardIcons(BOOL bLarge)
{
    CKVXPLibraryResourceScope scope;
    CKVXPSVGImageList list;
    if (!list.Load(IDR_KVXP_MESSAGE_IMAGES_SVG, CKVXPLibraryResourceScope::GetLibraryModule()))
        return;
    CKVXPGlobalData* pData = GetGlobalData();
    const UINT nDpi = static_cast<UINT>(m_nDpi);
    CKVXPImageStrip strip;
    strip.m_sizeImage = CSize(pData->GetSystemMetricsForDpi(bLarge ? SM_CXICON : SM_CXSMICON, nDpi),
        pData->GetSystemMetricsForDpi(bLarge ? SM_CYICON : SM_CYSMICON, nDpi));
    strip.AddSvgList(&list);
    if (strip.GetCount() == 0)
        return;
    for (int i = 0; i < kStandardIconCount; ++i)
    {
        HICON& hIcon = m_hiconStandard[i * 2 + (bLarge ? 0 : 1)];
        // An icon still held is kept: callers may be showing it.
        if (hIcon == nullptr)
            hIcon = strip.CreateImageIcon(kStandardIconImages[i]);
    }
}
