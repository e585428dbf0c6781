// Everything of the user interface that depends on a DPI: the library's fonts, the text metrics
// derived from them, the icon sizes and the icons and cursors created on demand at that DPI.
#pragma once

#include "mfc/mfc.h"

// The faces the library's fonts use.
extern const LPCWSTR KVXP_FACE_TAHOMA;        // "Tahoma"
extern const LPCWSTR KVXP_FACE_SEGOE_UI;      // "Segoe UI"
extern const LPCWSTR KVXP_FACE_MS_SANS_SERIF;  // "MS Sans Serif"
extern const LPCWSTR KVXP_FACE_ARIAL;         // "Arial"
extern const LPCWSTR KVXP_FACE_MARLETT;       // "Marlett"
extern const LPCWSTR KVXP_FACE_SEGOE_UI_LIGHT;  // "Segoe UI Light"
extern const LPCWSTR KVXP_FACE_WINGDINGS;     // "Wingdings"

class CKVXPDpiMetrics
{
public:
    // nDpi 0 means the system DPI. Builds the fonts and the image sizes at once.
    explicit CKVXPDpiMetrics(UINT nDpi);
    virtual ~CKVXPDpiMetrics();

    virtual void UpdateFonts();
    virtual void UpdateMetrics();

    void UpdateTextMetrics();
    // The system's non-client metrics, their sizes rescaled from the system DPI to this set's DPI.
    BOOL GetNonClientMetrics(NONCLIENTMETRICSW* pMetrics);
    void ReleaseResources();
    void ReleaseIcons(BOOL bKeepSearch);

    // nSize: 0 small, 1 large, 2 medium.
    HICON GetLinkIcon(int nSize);
    HICON GetUserIcon(BOOL bLarge);
    HICON GetPencilIcon(BOOL bLarge);
    HICON GetSearchIcon(BOOL bFirst, CWnd* pWnd, BOOL bVariant1);
    // IDI_EXCLAMATION, IDI_QUESTION, IDI_HAND, IDI_ASTERISK or IDI_SHIELD; NULL for any other.
    HICON GetStandardIcon(UINT nIconId, BOOL bLarge);

    // Whether a font family of that name is installed (compared without case).
    static BOOL IsFontInstalled(LPCWSTR lpszFace);
    // A value rescaled from one DPI to another, rounded half away from zero; unchanged when either is 0
    // or both are equal.
    static int ScaleMetric(int nValue, int nFromDpi, int nToDpi);

    HCURSOR m_hcurSplitterHorz = nullptr;
    HCURSOR m_hcurSplitterVert = nullptr;
    // The splitter cursors are system cursors: forgotten at release instead of destroyed.
    BOOL m_bSplitterCursorsShared = FALSE;
    HCURSOR m_hcurHand = nullptr;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurMDITabDrag = nullptr;
    HCURSOR m_hcurMDITabDragOut = nullptr;
    HCURSOR m_hcurCalendar = nullptr;
    HCURSOR m_hcurZoom = nullptr;
    HICON m_hiconPencil[2] = {};
    HICON m_hiconLink[3] = {};
    HICON m_hiconUser[2] = {};
    HICON m_hiconRibbon = nullptr;
    HICON m_hiconApplication = nullptr;
    // Warning, question, error, information and shield, each large then small.
    HICON m_hiconStandard[10] = {};
    HICON m_hiconSearch1[2] = {};
    HICON m_hiconSearch2[2] = {};
    BOOL m_bKeepSearchIcons = FALSE;
    SIZE m_sizeSmallIcon = {};
    SIZE m_sizeLargeIcon = {};
    SIZE m_sizeMediumIcon = {};

    CFont m_fontRegular;
    CFont m_fontLarge;
    CFont m_fontCaption;
    CFont m_fontLight;
    CFont m_fontStatus;
    CFont m_fontBold;
    CFont m_fontUnderline;
    CFont m_fontDialog;
    CFont m_fontDialogBold;
    CFont m_fontDialogUnderline;
    CFont m_fontVertical;
    CFont m_fontVerticalBottomToTop;
    CFont m_fontSmall;
    CFont m_fontMedium;
    CFont m_fontMediumBold;
    CFont m_fontMarlett;
    CFont m_fontWingdings;
    CFont m_fontWindowCaption;

    int m_nDockSpacing[4] = {};
    int m_nSystemDpi = 0;
    int m_nDpi = 0;
    int m_nTextHeightHorz = 0;
    int m_nTextHeightVert = 0;
    int m_nTextHeightLarge = 0;
    int m_nTextWidthLarge = 0;
    int m_nTextHeightCaption = 0;
    int m_nTextWidthCaption = 0;
    int m_nTextMarginHorz = 0;
    int m_nTextMarginVert = 0;
    int m_nTextWidthHorz = 0;
    int m_nTextWidthVert = 0;
    double m_dblScale = 1.0;

protected:
    // For the global data object, which is this set for the system DPI: it builds the fonts and
    // metrics itself once its own state exists, so nothing is read here.
    CKVXPDpiMetrics() = default;

    // The font build of UpdateFonts from given system settings: the screen DC's character set, the
    // non-client metrics (read twice by UpdateFonts; both reads are passed) and the stock GUI font
    // (NULL when the system has none).
    void BuildFonts(CDC& dcScreen, const NONCLIENTMETRICSW& ncm, const NONCLIENTMETRICSW& ncmSecond,
        const LOGFONTW* pGuiFont);
    // The set's scale factor for a DPI: 97 to 105 DPI draw unscaled.
    static double ScaleForDpi(int nDpi);

private:
    HICON LoadFallbackIcon(UINT nResId, const SIZE& size);
    // A black SVG icon of the library in the bars' text colour; the icon resource when that gives nothing.
    HICON LoadBarIcon(UINT nSvgRes, UINT nFallbackRes, const SIZE& size);
    // Fills the missing large or small message icons from the library's SVG list.
    void CreateStandardIcons(BOOL bLarge);
    void CreateFont(CFont& font, const LOGFONTW& lf);
};
