// The process-wide visual manager: the object every themed window asks how to look, and the switch between looks.
#pragma once
#include "mfc/mfc.h"

#include "themes/ControlRenderer.h"
#include "themes/WinThemeHelper.h"

class CKVXPImageStrip;
class CKVXPBaseControlBar;
class CKVXPPopupMenu;
class CKVXPDockingControlBar;
class CKVXPSlider;
class CKVXPSliderCtrl;
class CKVXPBaseTabWnd;
class CKVXPAutoHideButton;
class CKVXPCaptionButton;
class CKVXPToolbarButton;
class CKVXPToolBar;
class CKVXPToolbarMenuButton;
class CKVXPToolbarEditBoxButton;
class CKVXPStatusBar;
class CKVXPComboBox;
class CKVXPListBox;
struct CKVXPStatusBarPaneInfo;
class CKVXPProgressCtrl;
class CKVXPButton;
class CKVXPCalculator;
class CKVXPEdit;
class CKVXPStatic;
struct CKVXPToolTipParams;

// The colours of a month calendar; -1 in an entry leaves the calendar's own default for it.
struct CKVXPCalendarColors
{
    COLORREF clrTitleBack = (COLORREF)-1;
    COLORREF clrTitleText = (COLORREF)-1;
    COLORREF clrSelected = (COLORREF)-1;
    COLORREF clrSelectedText = (COLORREF)-1;
    COLORREF clrTodayBorder = (COLORREF)-1;
    COLORREF clrBackground = (COLORREF)-1;
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrLightText = (COLORREF)-1;
    COLORREF clrLine = (COLORREF)-1;
};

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
    // Sends KVXM_CHANGEVISUALMANAGER to every library frame.
    static void AFXAPI NotifyFrames();
    // Tells the windows that colours or the manager changed, then redraws them with their children.
    static void AFXAPI BroadcastChange(BOOL bSysColorChange);
    void SetLook2000(BOOL bOn);
    BOOL IsLook2000() const { return m_bLook2000; }

    // A high-contrast scheme on a display of more than 8 bits per pixel under Windows 10 or later.
    static BOOL AFXAPI IsHighContrastWin10();
    // The thinnest side of the window's non-client frame less one, at most 3 (edit).
    static int AFXAPI GetNcBorderThickness(CWnd* pWnd);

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

    // Bars, menu frames and shadows, grippers, separators, menu labels, pane captions, caption buttons.
    // Windows 8 and later have no explorer toolbar image: non-zero without drawing.
    virtual int DrawExplorerToolBarBackground(CDC* pDC, CRect rect);
    virtual void FillBarBackground(CDC* pDC, CKVXPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                   BOOL bNCArea = FALSE);
    // FALSE when the parent is no bar or paints itself; bUseWindowRect places the child by its window rectangle.
    virtual BOOL DrawParentBarBackground(CWnd* pWnd, CDC* pDC, LPCRECT lpRect = nullptr,
                                         BOOL bUseWindowRect = FALSE);
    // Shrinks rect by each border drawn.
    virtual void DrawBarBorder(CDC* pDC, CKVXPBaseControlBar* pBar, CRect& rect);
    virtual void DrawMenuBorder(CDC* pDC, CKVXPPopupMenu* pMenu, CRect rect);
    // The saved bitmaps let a later call put back the screen under the shadow.
    virtual void DrawMenuShadow(CDC* pDC, const CRect& rect, const CRect& rectParentButton, int nDepth,
                                int nMinBrightness, int nMaxBrightness, CBitmap* pBmpBottom, CBitmap* pBmpRight,
                                BOOL bRightToLeft);
    virtual void DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, CKVXPBaseControlBar* pBar);
    virtual void DrawSeparator(CDC* pDC, CKVXPBaseControlBar* pBar, CRect rect, BOOL bHorz);
    virtual COLORREF GetSeparatorColor();
    virtual BOOL IsSeparatorIndented() { return FALSE; }
    // Answers the label's text colour.
    virtual COLORREF DrawMenuLabel(CDC* pDC, CRect rect);
    virtual void DrawMenuLabelItem(CDC* pDC, CRect rect, BOOL /*bFlag*/) { DrawMenuLabel(pDC, rect); }
    virtual int GetMenuLabelHorzInset() { return 0; }
    // Answers the caption's text colour.
    virtual COLORREF DrawDockingPaneCaption(CDC* pDC, CKVXPDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                                            CRect rectButtons);
    // TRUE: the pane shortens its caption by 2 pixels before drawing it.
    virtual BOOL InsetsDockingPaneCaption(CKVXPDockingControlBar* /*pBar*/) { return TRUE; }
    virtual void DrawDockingPaneCaptionText(CDC* pDC, CKVXPDockingControlBar* pBar, BOOL bActive,
                                            const CString& strText, CRect& rect);
    virtual BOOL UsesBoldCaptionFont(CWnd* /*pWnd*/) { return TRUE; }
    virtual CSize GetCaptionButtonsOffset(CWnd* /*pFrame*/) { return CSize(0, 0); }
    // Commands other than minimize, maximize, close, restore and context help draw nothing.
    virtual void DrawSystemCommandButton(CDC* pDC, CKVXPToolbarButton* pToolbarButton, CKVXPCaptionButton* pButton,
                                         UINT nCommand);
    // nImageID -1 takes the glyph the button names for bHorz and bMaximized.
    virtual void DrawCaptionButton(CDC* pDC, CKVXPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                   BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual int GetCloseButtonImageId(CKVXPCaptionButton* /*pButton*/) { return 5; }
    // nState 0x20000 pressed, 0x40000 inactive.
    virtual void DrawMenuBarMdiButton(CDC* pDC, CRect rect, UINT nCommand, UINT nState,
                                      CKVXPToolbarButton* pButton);

    // Status bars, progress bars, combo and edit boxes, popup-menu tear-off, resize and scroll parts.
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CKVXPStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle);
    virtual COLORREF GetStatusBarPaneTextColor(CKVXPStatusBar* pBar, CKVXPStatusBarPaneInfo* pPane);
    // clrProgressBarDest -1 fills solid; clrProgressText -1 writes the filled part in the highlight text colour.
    virtual void DrawStatusBarProgress(CDC* pDC, CKVXPStatusBar* pBar, CRect rectProgress, int nProgressTotal,
                                       int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                       COLORREF clrProgressText, BOOL bProgressText);
    virtual void DrawStatusBarSizeGrip(CDC* pDC, CKVXPStatusBar* pBar, CRect rectSizeBox);
    virtual void DrawDialogSizeGrip(CDC* pDC, CWnd* pDialog, CRect rectSizeBox);
    virtual BOOL IsFrameLayoutTiedToStatusBar() { return FALSE; }
    virtual void DrawProgressCtrl(CDC* pDC, CKVXPProgressCtrl* pCtrl, CRect rectBar, CRect rectChunk, int nLower,
                                  int nUpper, int nPos, BOOL bVertical, BOOL bMarquee);
    // nIndex is the marquee dot being filled, -1 for the filled part of the bar.
    virtual void FillProgressCtrlChunk(CDC* pDC, CKVXPProgressCtrl* pCtrl, CRect rectChunk, int nIndex);
    // 0 at the centre of the control to 1 at its ends; -1 when marquee parts do not fade.
    virtual double GetProgressMarqueeDistance(CKVXPProgressCtrl* pCtrl, CRect rectChunk, int nIndex);
    virtual COLORREF GetProgressCtrlStateColor(CKVXPProgressCtrl* pCtrl);
    virtual BOOL UsesFlatProgressBar(CKVXPProgressCtrl* /*pCtrl*/) { return FALSE; }
    // nState: 2 error, 3 paused, anything else normal.
    virtual COLORREF GetProgressStateColor(int nState);
    virtual void DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                     CObject* pButton);
    virtual void DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                 CObject* pButton);
    virtual void FillComboBackground(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                     CObject* pButton);
    virtual COLORREF GetComboTextColor(CObject* pCombo, BOOL bDisabled, BOOL bIsHighlighted, BOOL bIsDropped);
    virtual void DrawEditBoxBorder(CDC* pDC, CRect rect, CKVXPToolbarEditBoxButton* pButton, BOOL bIsHighlighted,
                                   CObject* pEditButton);
    virtual void DrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    // Both answer the number of grip dots drawn.
    virtual int DrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    // nResizeFlags 1 and 3 draw a corner grip, any other value a row along the bottom.
    virtual int DrawMenuResizeGripper(CDC* pDC, CRect rect, int nResizeFlags, COLORREF clr);
    virtual void DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited, BOOL bIsPressed,
                                      BOOL bIsDisabled);
    virtual HBRUSH GetEditColors(CWnd* pWnd, COLORREF& clrText, COLORREF& clrBack);
    virtual BOOL OverridesControlColors() { return FALSE; }

    // Toolbar buttons and menu items.
    // The contrast class passed to the image drawing, judged from the background of the button's tooltip.
    virtual int GetButtonImageContrast(CKVXPToolbarButton* pButton, BOOL bFlag);
    virtual int GetPushButtonImageContrast(CKVXPButton* /*pButton*/, BOOL /*bHighlighted*/, BOOL /*bPressed*/,
                                           BOOL /*bChecked*/)
    {
        return 0;
    }
    // nState: 0 normal, 1 pressed, 2 highlighted.
    virtual void FillButtonInterior(CDC* pDC, CKVXPToolbarButton* pButton, CRect rect, int nState);
    virtual void DrawButtonBorder(CDC* pDC, CKVXPToolbarButton* pButton, CRect rect, int nState);
    virtual void DrawToolbarMenuButtonBorder(CDC* pDC, CKVXPToolbarMenuButton* pButton, CRect rect, int nState,
                                             BOOL bFlag);
    virtual void DrawMenuItemHighlight(CDC* pDC, CKVXPToolbarMenuButton* pButton, CRect rect, COLORREF& clrText);
    virtual COLORREF GetHighlightedMenuItemTextColor(CKVXPToolbarMenuButton* pButton);
    // FALSE: a highlighted menu item frames only its image.
    virtual BOOL HighlightsWholeMenuItem() { return FALSE; }
    virtual BOOL NeedsMenuButtonRelayout() { return FALSE; }
    virtual COLORREF GetMenuItemTextColor(CKVXPToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled);
    virtual COLORREF GetBarFaceColor();
    // The standard-image colour scheme of the menu button's arrow.
    virtual int IsMenuButtonHighlightShown(CKVXPToolbarMenuButton* pButton, BOOL bPressed, BOOL bDisabled,
                                           BOOL bHighlighted);
    virtual void DrawRarelyUsedMenuItems(CDC* pDC, CRect rect);
    virtual void FillMenuButtonInterior(CDC* pDC, CKVXPToolbarButton* pButton, CRect rect, int nState)
    {
        FillButtonInterior(pDC, pButton, rect, nState);
    }
    virtual void DrawMenuItemButtonBorder(CDC* pDC, CKVXPToolbarButton* pButton, CRect rect, int nState)
    {
        DrawButtonBorder(pDC, pButton, rect, nState);
    }
    virtual void DrawMenuCheckMark(CDC* pDC, CKVXPToolbarMenuButton* pButton, CRect rect, BOOL bHighlighted,
                                   BOOL bIsRadio);
    virtual int GetLeftArrowImageId() { return 17; }
    virtual int GetRightArrowImageId() { return 14; }
    // bShort keeps the line 1 pixel clear of each end instead of 4.
    virtual void DrawMenuSplitSeparator(CDC* pDC, CKVXPToolbarMenuButton* pButton, int x, int top, int right,
                                        int bottom, BOOL bShort);
    // FALSE: a checked menu item frames its image like a pressed button.
    virtual BOOL HidesCheckedImageFrame() { return FALSE; }
    virtual BOOL DrawsCheckedImageFrame() { return TRUE; }
    virtual COLORREF GetToolbarButtonTextColor(CKVXPToolbarButton* pButton, int nState);
    // TRUE: a disabled button draws its text embossed.
    virtual BOOL UsesEmbossedDisabledText(CKVXPToolbarButton* pButton, int nState);
    // -1: the toolbar frames its images in its own colour.
    virtual COLORREF GetToolbarImageFrameColor() { return static_cast<COLORREF>(-1); }

    // The later groups keep this order; each group's operations are declared here as the group is built.
    // Accent and standard colours, caption bar, Outlook navigation pane.
    // Caption buttons of panes (framenc): DrawCaptionButton with every flag off.
    virtual void DrawCaptionButtonDefault(CDC* pDC, CKVXPCaptionButton* pButton)
    {
        DrawCaptionButton(pDC, pButton, FALSE, FALSE, FALSE, FALSE, -1);
    }
    // Prompt and selection colours of edits (edit).
    virtual COLORREF GetPromptTextColor();
    virtual COLORREF GetActiveFillColor(BOOL bFlag);
    // Background and text of controls that fill their own client area, such as the date/time list.
    virtual COLORREF GetControlBackColor();
    virtual COLORREF GetControlTextColor();
    // Button colours (buttondraw). 0xFF000000: no frame colour.
    virtual COLORREF GetControlFrameColor(CWnd* /*pCtrl*/) { return 0xFF000000; }
    virtual BOOL FollowsSystemColorMode() { return FALSE; }
    // TRUE: docked toolbars get a rounded window region.
    virtual BOOL HasToolbarRoundedCorners(CKVXPToolBar* pBar);
    // The factor the toolbar images pass to the graphics layer when they render an effect.
    virtual double GetImageEffectFactor() { return m_dblImageEffectFactor; }
    // Button colours (buttondraw).
    virtual BOOL UsesAccentHighlights() { return FALSE; }
    virtual COLORREF GetDisabledTextColor();
    // The system accent colour, and a shade of it that stands out on clrBack (0xFF000000: the theme's background).
    virtual COLORREF GetAccentColor();
    virtual COLORREF GetContrastAccentColor(COLORREF clrBack);
    // List boxes: the background fill answers the text colour; a selected item's fill answers its text colour
    // or -1.
    virtual COLORREF FillListBoxBackground(CDC* pDC, CKVXPListBox* pListBox, CRect rect);
    virtual COLORREF DrawListBoxItem(CDC* pDC, CKVXPListBox* pListBox, int nIndex, CRect rect, BOOL bHighlighted,
        BOOL bSelected);
    // Docking pane captions and borders (dockpane).
    virtual int GetDockingCaptionHeightDelta() { return 0; }
    // -1: the pane draws no border.
    virtual COLORREF GetDockingPaneBorderColor(CKVXPDockingControlBar* /*pBar*/, BOOL /*bActive*/)
    {
        return static_cast<COLORREF>(-1);
    }
    virtual BOOL UsesFlatDockingTabs() { return FALSE; }
    virtual BOOL UsesRegularCaptionFont() { return FALSE; }
    // Tab windows.
    // Tab windows of the tabbed panes (tabbing).
    virtual void FillTabsAreaBackground(CDC* pDC, CRect rect, CKVXPBaseTabWnd* pTabWnd);
    virtual void DrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKVXPBaseTabWnd* pTabWnd);
    virtual void FillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                         CKVXPBaseTabWnd* pTabWnd);
    virtual void DrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKVXPBaseTabWnd* pTabWnd,
                                COLORREF clrText);
    virtual COLORREF GetTabFrameColor(CKVXPBaseTabWnd* /*pTabWnd*/);
    virtual BOOL DrawsTabSeparators() { return TRUE; }
    // -1: the tab window's own text colour.
    virtual COLORREF GetTabItemTextColor(CKVXPBaseTabWnd* /*pTabWnd*/, int /*iTab*/, BOOL /*bFlag*/)
    {
        return static_cast<COLORREF>(-1);
    }
    virtual int GetTabsAreaHorzInset(CKVXPBaseTabWnd* pTabWnd);
    virtual COLORREF GetTabWndBackColor(CKVXPBaseTabWnd* /*pTabWnd*/) { return static_cast<COLORREF>(-1); }
    virtual CSize GetTabExtraPadding(CKVXPBaseTabWnd* /*pTabWnd*/) { return CSize(0, 0); }
    virtual BOOL IsModernTabStyle(CKVXPBaseTabWnd* /*pTabWnd*/) { return FALSE; }
    // -1 keeps the docking tab windows' default border.
    virtual int GetDockingTabsStyle() { return -1; }
    virtual BOOL UsesAutoColorTabs() { return TRUE; }
    virtual BOOL UsesFlatTabbedBars() { return FALSE; }
    virtual BOOL RedrawsTabbedBarOnActivate() { return FALSE; }
    virtual BOOL UsesUppercaseMenuBarText() { return FALSE; }
    virtual int GetTabsAreaExtraHeight(CKVXPBaseTabWnd* /*pTabWnd*/) { return 0; }
    virtual BOOL UsesTabAccentLine(CKVXPBaseTabWnd* /*pTabWnd*/) { return FALSE; }
    // Customize lists, mini frames, floating toolbars, header controls, list boxes, drop-down lists, list and
    // tree controls.
    // Three nested frames around a floating toolbar or a drop-down toolbar's popup (dropdownbars).
    virtual void DrawFloatingToolbarBorder(CDC* pDC, class CKVXPBaseToolBar* pBar, CRect rect, CRect rectBorderSize);
    // Added to every caption button's default size (framenc).
    virtual CSize GetCaptionButtonExtraSize() { return CSize(0, 0); }
    // Answers the text colour of the item.
    virtual COLORREF FillCustomizeListItem(CDC* pDC, CRect rect, BOOL bSelected);
    // Drop-down lists and themed combo boxes ("combo"). Answers the text colour of the item; nIndex -1 is an
    // empty row.
    virtual COLORREF DrawDropDownListItem(CDC* pDC, CWnd* pOwner, int nIndex, CRect rect, BOOL bFocused,
                                          BOOL bSelected);
    // TRUE: the manager drew the combo's text and the combo leaves it.
    virtual BOOL DrawComboBoxText(CDC* pDC, CKVXPComboBox* pCombo);
    virtual BOOL IsComboBoxDrawnFlat(CKVXPComboBox* pCombo);
    virtual COLORREF GetComboBoxBorderColor(CKVXPComboBox* pCombo, BOOL bHighlighted);
    virtual COLORREF GetComboBoxFrameColor(CKVXPComboBox* pCombo);
    // Padding added to toolbar buttons, sliders and tab buttons.
    virtual CSize GetButtonExtraSize() { return CSize(0, 0); }
    // The margins of a docked toolbar's buttons; nCount is left as it is unless a look sets it.
    virtual CSize GetToolbarButtonMargins(CKVXPToolBar* pBar, int& nCount);
    // Tasks pane, property-sheet navigation, docking sliders, expand boxes.
    virtual void DrawDockingSlider(CDC* pDC, CKVXPSlider* pSlider, CRect rect, BOOL bDrawEdge);
    // Property list, splitters, inactive caption area, date/time lists, default colour sets.
    // Check boxes and radio buttons for controls, switches, badges, expand buttons, control borders, info box,
    // static frames.
    // Control borders (edit).
    virtual void DrawControlBorder(CDC* pDC, CRect rect, CWnd* pCtrl, BOOL bFocused);
    // The syntax edit control and its completion list.
    virtual BOOL IsEditCtrlFlatStyle(CWnd* /*pEdit*/) { return FALSE; }
    virtual CBrush* GetEditCtrlBackBrush(CWnd* pEdit);
    virtual COLORREF GetEditCtrlTextColor(CWnd* pEdit);
    virtual COLORREF GetEditCtrlOutlineColor(CWnd* pEdit);
    // Hands over to the edit control's own drawing of a folded block's box.
    virtual void DrawEditCtrlOutlineMarker(CDC* pDC, CWnd* pEdit, CRect rect, BOOL bFlag);
    virtual COLORREF GetIntelliSenseItemBackColor(CWnd* pList, BOOL bSelected);
    virtual COLORREF GetIntelliSenseItemTextColor(CWnd* pList, BOOL bSelected);
    virtual void GetControlBorderColors(CWnd* pCtrl, COLORREF& clrOuter, COLORREF& clrInner, COLORREF& clrBack);
    // The non-client counterparts paint through a window DC with the client area left out.
    virtual void DrawControlNcBorder(CWnd* pCtrl);
    // The frame of calendars, colour bars and similar controls in the default look.
    virtual void DrawControlFrame(CDC* pDC, CRect rect, CWnd* pCtrl, BOOL bFocused);
    virtual void DrawControlNcFrame(CWnd* pCtrl);
    // Fills only the entries the look has its own colour for.
    virtual void GetCalendarColors(CWnd* pCalendar, CKVXPCalendarColors& colors);
    // The standard accent colours; -1 is the system's accent colour when there is one.
    virtual COLORREF GetPaletteColor(int nIndex);
    // Check boxes, radio buttons and expand buttons of buttons (buttondraw).
    virtual CSize GetCheckBoxSize();
    // Check boxes for controls: the own drawing, never the theme.
    virtual BOOL DrawControlCheckBox(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                     BOOL bEnabled);
    virtual void DrawControlRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed,
                                        BOOL bEnabled);
    virtual CSize GetBadgeSize(const CSize& sizeOwner);
    // nNumber below 1 draws nothing; clr 0xFF000000 is the library's badge red.
    virtual void DrawBadge(CDC* pDC, CRect rect, int nNumber, COLORREF clr);
    virtual CSize GetExpandoButtonSize();
    virtual void DrawExpandoButton(CDC* pDC, CWnd* pCtrl, CRect rect, BOOL bExpanded, BOOL bHighlighted,
                                   BOOL bPressed, BOOL bEnabled);
    virtual void DrawExpandoGlyph(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bHighlighted, BOOL bPressed,
                                  BOOL bEnabled);
    // A button drawing its glyph for a large font sets the ratio for that call and resets it to (FALSE, 1.0).
    void SetCheckBoxScale(BOOL bScaled, double dblRatio)
    {
        m_bCheckBoxScaled = bScaled;
        m_dblCheckBoxScale = dblRatio;
    }
    // The rounding of a control's corners; repaint rectangles of toolbar buttons grow by it.
    virtual CSize GetControlCornerSize(CWnd* pCtrl);
    // Info box and static frames (infobox). Colours left at 0xFF000000 are replaced.
    virtual void GetInfoBoxColors(CWnd* pBox, COLORREF& clrBack, COLORREF& clrText, COLORREF& clrBorder,
                                  COLORREF& clrLink);
    virtual COLORREF GetInfoBoxBackColor(CWnd* pBox);
    virtual void DrawStaticFrame(CDC* pDC, CKVXPStatic* pStatic, CRect rect, BOOL bGlass);
    // Standard-image size and pin images, auto-hide buttons, calculator, edit browse buttons, spin buttons,
    // application bars, themed entries.
    // Auto-hide buttons. TRUE: the strips of a tabbed pane are drawn grouped.
    virtual BOOL GetAutoHideBarsOption() { return FALSE; }
    virtual void FillAutoHideButton(CDC* pDC, CRect rect, CKVXPAutoHideButton* pButton);
    // rectBorderSize holds the four border widths.
    virtual void DrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CKVXPAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonTextColor(CKVXPAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonBorderColor(CKVXPAutoHideButton* pButton);
    // Unscaled; added across the strip.
    virtual int GetAutoHideButtonMargin() { return 0; }
    // Calculator keys and display. nState: 0 normal, 1 pressed, 2 highlighted; nKind is the key's command (14 is
    // "="). FALSE: the key draws no content over the face.
    virtual BOOL DrawCalculatorButton(CDC* pDC, CRect rect, int nState, int nKind, CKVXPCalculator* pCalculator);
    virtual BOOL DrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                       CKVXPCalculator* pCalculator);
    virtual COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, int nKind);
    // Date/time list: the tab row's fill with its text, selected-page and underline colours; a button of the button
    // row (nState 1 pressed, 2 highlighted, else normal), answering its text colour.
    virtual void FillDateTimeListBackground(CDC* pDC, CRect rect, CWnd* pList, COLORREF& clrText,
                                            COLORREF& clrSelected, COLORREF& clrUnderline);
    virtual COLORREF DrawDateTimeListItem(CDC* pDC, CRect rect, int nState, CWnd* pList);
    // (COLORREF)-1: the display keeps the default text colour.
    virtual COLORREF GetCalculatorDisplayColor() { return (COLORREF)-1; }
    // Edit browse buttons and edit colours (edit). nState: 0 normal, 1 pressed, 2 hot; may change clrText.
    virtual BOOL DrawEditBrowseButton(CDC* pDC, CRect rect, CKVXPEdit* pEdit, int nState, COLORREF& clrText);
    virtual CBrush* GetEditBackBrush(CWnd* pEdit);
    virtual COLORREF GetEditTextColor(CWnd* pEdit);
    // Push buttons (buttondraw): the Windows-theme face of the classic frame; FALSE when the theme did not draw.
    virtual BOOL DrawPushButtonWithTheme(CDC* pDC, CRect rect, CKVXPButton* pButton, UINT nState);
    // Toolbox, smart-docking colours, desktop alert windows, selection and edit-control colours.
    // Edit-control outlining; planner.
    // Grid control.
    // Gantt chart; breadcrumb.
    // Owner-drawn frame non-client area and the border colour of windows.
    // Owner-drawn frame non-client area (framenc).
    virtual BOOL IsNcAreaOwnerDrawn() { return FALSE; }
    // TRUE when it set or removed the region of a frame whose caption a ribbon replaces.
    virtual BOOL UpdateFrameRegion(CWnd* pFrame, int nWidth, int nHeight);
    virtual LRESULT OnActivateFrame(CWnd* pFrame, BOOL bActive);
    // rectRedraw non-empty limits the painting to it; TRUE when painted.
    virtual BOOL DrawNcArea(CWnd* pWnd, const CObList& lstCaptionButtons, CRect rectRedraw);
    // FALSE lets the system handle WM_NCACTIVATE.
    virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive);
    virtual void OnFrameDeactivated(CWnd* pWnd);
    virtual void OnFrameDestroyed(CWnd* pWnd);
    // (0, 0): the frame takes the system's caption-button size.
    virtual CSize& GetNcButtonSize(CSize& size, BOOL /*bSmallCaption*/)
    {
        size = CSize(0, 0);
        return size;
    }
    // TRUE: the manager laid out and drew the buttons itself.
    virtual BOOL DrawNcCaptionButtons(CWnd* /*pWnd*/, const CObList& /*lstCaptionButtons*/, CRect /*rect*/)
    {
        return FALSE;
    }
    // -1: the system's border colour.
    virtual COLORREF GetWindowBorderColor(BOOL /*bActive*/) { return static_cast<COLORREF>(-1); }
    // nActive -1 takes the window's recorded state.
    virtual BOOL SetWindowBorderColor(CWnd* pWnd, int nActive);
    // A window never recorded counts as active.
    BOOL IsWindowActive(const CWnd* pWnd) const;
    // Dialogs, message boxes, owner-drawn captions.
    // Dialog background (edit).
    virtual CBrush* GetDialogBackgroundBrush(CWnd* pWnd);
    // The text colour on a dialog's background (buttondraw).
    virtual COLORREF GetDialogTextColor(CWnd* pWnd);
    // FALSE lets the window erase its background itself.
    virtual BOOL FillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    // The client background of dialogs, sheets and pages in their backstage form.
    virtual BOOL FillDialogClientBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    // The band of buttons at the bottom of a dialog: a fill and a separator line along its top.
    virtual void DrawDialogButtonsArea(CDC* pDC, CWnd* pDlg, CRect rect);
    // TRUE when the dialog background is dark.
    virtual BOOL GetDialogButtonsAreaColors(CWnd* pWnd, COLORREF& clrFill, COLORREF& clrLine);
    // A dialog that asks for a white background gets it only when this agrees.
    virtual BOOL CanUseWhiteDialogBackground(CWnd* pWnd);
    virtual BOOL UseWhiteDialogBackground() { return TRUE; }
    // The band of buttons at the bottom of a message box or dialog: the buttons-area brush and, when the look
    // names a separator colour, a line in it along the top.
    virtual void FillButtonsArea(CDC* pDC, CWnd* pWnd, CRect rect);
    // pclrSeparator, when given, receives the separator colour (-1: none).
    virtual CBrush* GetButtonsAreaBrush(CWnd* pWnd, COLORREF* pclrSeparator = nullptr);
    // Ribbon: application button, tab row, categories, panels, button faces.
    // Ribbon: edit and combo colours, borders, caption, application menu, galleries.
    // Ribbon: status bar, sliders, progress, key tips, check boxes, links, metrics, caption document tabs.
    // Dialog client text and links (infobox).
    virtual COLORREF GetDialogClientTextColor();
    virtual COLORREF GetLinkTextColor();
    // Text on glass, MDI client, print preview, tooltips, scroll bars, push buttons.
    virtual BOOL DrawTextOnGlass(CDC* pDC, CString strText, CRect rect, DWORD dwFlags, int nGlowSize,
                                 COLORREF clrText);
    // Tooltips (scrollctl).
    virtual BOOL GetToolTipParams(CKVXPToolTipParams& params, UINT nKind = static_cast<UINT>(-1));
    // May change both colours to the theme's.
    virtual void DrawToolTipBackground(CDC* pDC, CToolTipCtrl* pToolTip, CRect rect, COLORREF& clrText,
                                       COLORREF& clrBorder);
    virtual COLORREF GetToolTipBackColor(CToolTipCtrl* pToolTip);
    virtual CSize& GetToolTipExtraMargin(CSize& size, CToolTipCtrl* pToolTip);
    // Scroll bars (scroll). pScrollBar may be a window-less scroll-bar control that carries the hot part.
    virtual BOOL IsOwnerDrawScrollBar() { return FALSE; }
    // TRUE: custom scroll bars with the collapsing option shrink to a thin line while the pointer is away.
    virtual BOOL CanScrollBarCollapse() { return FALSE; }
    virtual void DrawScrollBarThumb(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                    BOOL bPressed, BOOL bDisabled);
    // clr -1: the bar dark shadow.
    virtual void FillScrollBarArea(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, COLORREF clr);
    virtual void DrawScrollBarArrowButton(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                          BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    virtual void DrawScrollBarTrack(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                    BOOL bPressed, BOOL bLower, BOOL bDisabled);
    virtual BOOL DrawScrollBarSizeBox(CDC* pDC, CRect rect, BOOL bSizeGrip);
    // Push buttons (buttondraw). FALSE leaves the face to the button's classic drawing.
    virtual BOOL DrawPushButton(CDC* pDC, CRect rect, CKVXPButton* pButton, COLORREF& clrText);
    virtual BOOL IsPushButtonBorderDrawn(CKVXPButton* /*pButton*/) { return TRUE; }
    virtual BOOL IsButtonFocusRectShown(CKVXPButton* /*pButton*/) { return TRUE; }
    // Links, check boxes, group boxes, separators, sliders, navigation images, tab controls.
    // Links and push-button regions (buttondraw).
    virtual COLORREF GetLinkButtonTextColor(CKVXPButton* pButton, BOOL bHighlighted, BOOL bPressed);
    // NULL: push buttons are rectangular.
    virtual HRGN GetPushButtonRegion(CDC* /*pDC*/, CKVXPButton* /*pButton*/, CRect /*rect*/) { return nullptr; }
    // Separator lines of statics (infobox).
    virtual BOOL IsSeparatorLineOwnerDrawn(CWnd* pWnd);
    virtual void DrawSeparatorLine(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz);
    // Slider controls (slider): the channel with its filled range, the thumb, ticks and selection markers.
    virtual void DrawSliderChannel(CDC* pDC, CKVXPSliderCtrl* pSlider, BOOL bVert, CRect rect, BOOL bGlass);
    virtual void DrawSliderThumb(CDC* pDC, CKVXPSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                 BOOL bDisabled, BOOL bVert, BOOL bLeftTop, BOOL bRightBottom, BOOL bGlass);
    virtual void DrawSliderTick(CDC* pDC, CKVXPSliderCtrl* pSlider, CRect rect, BOOL bVert, BOOL bLeftTop,
                                BOOL bGlass);
    virtual void DrawSliderSelectionMarker(CDC* pDC, CKVXPSliderCtrl* pSlider, CRect rect, BOOL bStart, BOOL bVert,
                                           BOOL bLeftTop, BOOL bGlass);
    virtual COLORREF GetSliderFillColor(CKVXPSliderCtrl* pSlider, BOOL bDisabled);
    virtual COLORREF GetSliderThumbColor(CKVXPSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual COLORREF GetSliderThumbBorderColor(CKVXPSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed,
                                               BOOL bDisabled);
    // Find highlight, rebar hosting, frame menu bar, menu metrics, frame shadows, image release.
    // Drop-down list: colours of found text (bBackground TRUE for its background).
    virtual COLORREF GetFindHighlightColor(BOOL bBackground);
    // Frame menu bar: the title area of a menu bar that lives in the frame caption; answers the title's colour.
    virtual COLORREF GetFrameMenuBarBackColor(CKVXPToolBar* pMenuBar);
    virtual COLORREF GetFrameMenuBarTextColor(CKVXPToolBar* pMenuBar);
    virtual COLORREF FillFrameMenuBar(CDC* pDC, CKVXPToolBar* pMenuBar, CRect rect);
    // Menu metrics (popup menus).
    virtual COLORREF GetMenuShadowColor();
    // Menu metrics (popup menu bar): space on each side of a menu item's image.
    virtual int GetMenuButtonPadding();
    virtual int GetMenuImageMargin();
    // TRUE: a sub-menu of a drop-down item opens level with that item.
    virtual BOOL AlignsDropDownSubMenus();
    // Menu metrics (menu buttons).
    // The image column's face inside a wholly highlighted menu row.
    virtual CRect* GetMenuImageAreaMargins(CRect* pRect);
    // The gap between a menu and the sub-menu it opens.
    virtual int GetSubmenuOffset() { return 1; }
    // Menu metrics (customize and show-all buttons).
    virtual int GetToolbarCustomizeButtonMargin();
    // 0: the chevron draws separate marks; 1 and 2 one combined glyph.
    virtual int GetToolbarCustomizeButtonStyle(CKVXPToolBar* /*pBar*/) { return 0; }
    virtual int GetShowAllMenuButtonHeight(CDC* pDC, CSize sizeDefault);
    // nState: 2 highlighted, 1 pressed, 0 normal.
    virtual void DrawShowAllMenuButton(CDC* pDC, CRect rect, int nState);
    // Frame shadows (framenc); -1 is the default shadow colour.
    virtual COLORREF GetFrameShadowColor(BOOL bActive)
    {
        return bActive ? m_clrFrameShadowActive : m_clrFrameShadowInactive;
    }
    virtual BOOL IsLook2000Supported() { return TRUE; }
    // TRUE: image and text of a pressed or checked button move one pixel right and down.
    virtual BOOL IsPressedContentShifted() { return TRUE; }
    // TRUE: disabled button text is drawn embossed (buttondraw).
    virtual BOOL IsDisabledTextEmbossed() { return TRUE; }
    virtual void ReleaseImages();
    // Window active states.
    // (framenc) TRUE for a window whose non-client area the manager paints.
    virtual BOOL IsNcOwnerDrawWindow(CWnd* pWnd);
    // Records the state and repaints the non-client area of a visible window.
    virtual LRESULT SetWindowActiveState(CWnd* pWnd, BOOL bActive);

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
    // The check-box scale (buttondraw).
    BOOL m_bCheckBoxScaled = FALSE;
    double m_dblCheckBoxScale = 1.0;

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
