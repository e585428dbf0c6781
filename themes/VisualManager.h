// The process-wide visual manager: the object every themed window asks how to look, and the switch between looks.
#pragma once
#include "mfc/mfc.h"

#include "themes/ControlRenderer.h"
#include "themes/WinThemeHelper.h"

class CKVXPImageStrip;

// Registered message (wParam 0, lParam 0) telling frames and the main dialog that the visual manager changed.
extern const UINT KVXM_CHANGEVISUALMANAGER;

class CKVXPVisualManager : public CKVXPWinThemeHelper
{
    DECLARE_DYNCREATE(CKVXPVisualManager)
public:
    // A temporary manager never installs itself nor touches the process-wide state.
    explicit CKVXPVisualManager(BOOL bTemporary = FALSE);
    ~CKVXPVisualManager() override;
    CKVXPVisualManager(const CKVXPVisualManager&) = delete;
    CKVXPVisualManager& operator=(const CKVXPVisualManager&) = delete;

    // Never NULL: creates the manager of the default class on first use.
    static CKVXPVisualManager* GetCurrent()
    {
        if (s_pCurrent != nullptr)
            return s_pCurrent;
        return CreateCurrent();
    }

    // pClass NULL selects the base class; a class that is not a visual manager is ignored.
    static void AFXAPI SetDefaultManager(CRuntimeClass* pClass);
    static CRuntimeClass* GetDefaultManagerClass() { return s_pDefaultClass; }
    static void AFXAPI DestroyInstance(BOOL bAutoCreatedOnly = FALSE);
    static void AFXAPI RedrawAll(BOOL bChildren = FALSE);
    // Tells the windows that colours or the manager changed, then redraws them with their children.
    static void AFXAPI BroadcastChange(BOOL bSysColorChange);
    void SetLook2000(BOOL bOn);
    BOOL IsLook2000() const { return m_bLook2000; }

    // A high-contrast scheme on a display of more than 8 bits per pixel under Windows 10 or later.
    static BOOL AFXAPI IsHighContrastWin10();

    // Object operations, themed parts, set-up and non-client metrics.
    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    virtual BOOL IsWindowsThemeOpen() { return FALSE; }
    virtual void ResetResources();
    virtual void RefreshSystemColors();
    // clrBack 0xFF000000 fills with the window colour, -1 leaves the cells unfilled.
    virtual BOOL FillCheckBoxImageList(CImageList* pImages, COLORREF clrBack, const CArray<int, int>& arStates,
                                       BOOL bDisabled);
    virtual BOOL IsDarkTheme() { return FALSE; }
    virtual BOOL IsHighlightGradientFlat() { return TRUE; }
    // nCategory: 1 toolbar images, 4 toolbox pages, 8 tab windows, 16 the further category.
    virtual BOOL UsesDarkThemeImages(int nCategory);
    virtual COLORREF GetBarTextColor();
    virtual BOOL IsDwmCompositionEnabled();
    virtual BOOL IsOwnerDrawnCaption() { return FALSE; }
    virtual CSize GetNcFrameBorderSize() { return CSize(3, 3); }
    virtual BOOL UsesFrameShadowWindows();
    virtual int GetPinButtonImageId(BOOL bPinned) { return bPinned ? 16 : 15; }
    virtual CSize GetDialogNcBorderSize(CWnd* /*pDlg*/) { return CSize(0, 0); }
    virtual int GetWindowBorderWidth(CWnd* pWnd);

    // Default colours and the yes/no questions of the derived looks.
    virtual BOOL FollowsSystemColorMode() { return FALSE; }
    // The factor the toolbar images pass to the graphics layer when they render an effect.
    virtual double GetImageEffectFactor() { return m_dblImageEffectFactor; }

    // Check boxes for controls: the own drawing, never the theme.
    virtual BOOL DrawControlCheckBox(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                     BOOL bEnabled);

    // Image release.
    virtual BOOL IsLook2000Supported() { return TRUE; }
    virtual void ReleaseImages();

    BOOL m_bControlButtonMode;
    BOOL m_bLook2000;
    // Popup menus use 0 on displays of 8 bits per pixel or less.
    int m_nMenuShadowDepth;
    BOOL m_bFlatMenuLook;
    // Image strips build their shadow bitmap only while this is on.
    BOOL m_bShadowHighlightedImage;
    BOOL m_bEmbossDisabledImage;
    BOOL m_bFadeInactiveImage;
    BOOL m_bDitherCheckedButtons;
    int m_nMenuCheckStyle;
    // The four ribbon values are set by the ribbon before it draws; the base never reads them.
    BOOL m_bRibbonOption1;
    int m_nRibbonOption2;
    int m_nRibbonOption3;
    int m_nRibbonOption4;
    BOOL m_bTemporary;

    // Layout of the tasks pane; the calculator and popup menus read some of them too.
    int m_nVertMargin;
    int m_nHorzMargin;
    int m_nGroupVertOffset;
    int m_nGroupCaptionHeight;
    int m_nTaskTextHorzOffset;
    int m_nTaskTextVertOffset;
    int m_nTasksHorzOffset;
    int m_nTasksVertOffset;
    int m_nTasksIconHorzOffset;
    int m_nCaptionIconSpacing;
    int m_nTasksIconVertOffset;
    int m_nTasksSpacing;

    COLORREF m_clrGridRowHeader;
    BOOL m_bConnectMenuToBar;
    int m_nMenuImageMargin;
    BOOL m_bFillUncoloredTabs;
    BOOL m_b3dTabs;
    int m_nReservedValue;
    COLORREF m_clrMenuShadow;
    COLORREF m_clrFrameShadowActive;
    COLORREF m_clrFrameShadowInactive;
    COLORREF m_clrPlannerBack;
    COLORREF m_clrPlannerSelection;
    // Created on first use.
    CBrush m_brPlanner;
    CBrush m_brButtonsArea;
    int m_nPlannerContext1;
    int m_nPlannerContext2;
    int m_nPlannerDrawState;
    int m_nPlannerValue1;
    int m_nPlannerValue2;
    COLORREF m_clrSelectionFocused;
    COLORREF m_clrSelectionTextFocused;
    COLORREF m_clrSelectionUnfocused;
    COLORREF m_clrSelectionTextUnfocused;
    COLORREF m_clrMainButton;
    BOOL m_bRibbonFlatTabs;
    BOOL m_bRibbonContextFill;
    // Set while a tab's content is drawn.
    int m_nCurrentTab;
    COLORREF m_clrCurrentTab;
    // Free for the derived looks.
    int m_nLookValue1;
    double m_dblImageEffectFactor;
    COLORREF m_clrSliderTick;
    COLORREF m_clrSliderSelection;
    // Ribbon zoom buttons, one owned strip per DPI.
    CMap<UINT, UINT, CKVXPImageStrip*, CKVXPImageStrip*> m_mapZoomImages;
    BOOL m_bKeepZoomImages;
    CKVXPImageStrip* m_pSwitchOnImage;
    CKVXPImageStrip* m_pSwitchOffImage;
    // The colours the switch strips were built for; 0xFF000000 when none is built.
    COLORREF m_clrSwitchOn;
    COLORREF m_clrSwitchOff;
    COLORREF m_clrToolbarBorderLight;
    COLORREF m_clrToolbarBorderDark;
    BOOL m_bSpinArrowGlyphs;
    // A one-call override; -1 when none.
    int m_nSpinGlyphScheme;
    int m_nTabOutlineMode;
    // Free for the derived looks.
    int m_nLookValue2;
    CKVXPImageStrip* m_pBadgeImages;
    CKVXPImageStrip* m_pBadgeImagesColored;
    COLORREF m_clrBadgeImages;
    CKVXPImageStrip* m_pScrollArrows;
    CKVXPImageStrip* m_pScrollArrowsInverted;
    CMap<HWND, HWND, BOOL, BOOL> m_mapActiveStates;
    // The non-client caption font, created on first use.
    CFont m_fontCaption;
    CKVXPControlRenderer m_renderer;
    UINT m_nEditGlyphsResId;
    COLORREF m_clrEditGlyphs;
    CWnd* m_pBorderColorWnd;
    // Set by the global data around a colour refresh that must keep the active states of the windows.
    BOOL m_bKeepActiveStateMap;
    BOOL m_bAutoCreated;

    // Set by the first non-temporary manager and never cleared.
    static BOOL s_bInstalled;

protected:
    static CKVXPVisualManager* s_pCurrent;
    static CRuntimeClass* s_pDefaultClass;

private:
    static CKVXPVisualManager* AFXAPI CreateCurrent();
    static void DeleteStrip(CKVXPImageStrip*& pStrip);
    void DeleteZoomImages();
};
