// The themed behaviour shared by every dialog-like window of the library: dialogs, property sheets and pages,
// dialog bars and form views embed one and forward their messages to it.
#pragma once
#include "mfc/mfc.h"
#include "themes/ImageStrip.h"

#include <functional>

class CKVXPControlsLayout;
class CKVXPFrameShadow;
class CKVXPCaptionButton;
class CKVXPCaptionAccessibleObject;
class CKVXPPopupMenu;
class CToolTipCtrl;
class CKVXPEdit;

// Registered once by name; the themed controls and the dialogs themselves receive them.
extern const UINT KVXM_ONCLICKINFOTIP;
extern const UINT KVXM_ONDRAWCUSTOMINFOTIP;
extern const UINT KVXM_ONCHANGEUNDERLINE;
extern const UINT KVXM_ONGETGESTURECONFIG;
extern const UINT KVXM_ONUPDATECAPTION;
extern const UINT KVXM_SCROLLONCHANGEFOCUS;
extern const UINT KVXM_ONDRAWNCSPECIALAREA;
extern const UINT KVXM_ONCCONTEXTHELPMODE;
extern const UINT KVXM_ENABLECONTROLTRANSLATION;
extern const UINT KVXM_ONSETCONTROBACKSTAGEMMODE;

// Undocumented: the system draws a themed caption or frame over an owner-drawn one unless these are answered.
constexpr UINT WM_NCUAHDRAWCAPTION = 0xAE;
constexpr UINT WM_NCUAHDRAWFRAME = 0xAF;

// One information tip: an icon beside a control whose tool tip shows the text and its description.
struct CKVXPInfoTip
{
    HWND m_hwndControl = nullptr;
    CString m_strText;        // the first line of what the caller gave
    CString m_strDescription; // the rest after the first line feed
    int m_nPlacement = 0;
    CRect m_rectIcon;
    int m_nImage = 0; // 999: drawn by the owner
    BOOL m_bClickable = FALSE;
    CPoint m_ptOffset;
};

class CKVXPDialogHelper
{
public:
    explicit CKVXPDialogHelper(CWnd* pOwner);
    virtual ~CKVXPDialogHelper();
    CKVXPDialogHelper(const CKVXPDialogHelper&) = delete;
    CKVXPDialogHelper& operator=(const CKVXPDialogHelper&) = delete;

    CWnd* GetOwner() const { return m_pOwner; }

    // ---- look, background, tips, keyboard, fonts ----
    void ApplyVisualManagerLook(BOOL bEnable, BOOL bNonClientArea = FALSE, const CList<UINT, UINT>* plstNonSubclassedItems = nullptr);
    void EnableControlTranslation(BOOL bEnable, const CList<UINT, UINT>* plstExcluded = nullptr);
    void TranslateWindowText();
    BOOL OwnerDrawsComboAndListBoxes() const;

    BOOL SetGlassMargins(const CRect& rectMargins);
    BOOL HasGlassMargins() const;
    void FillGlassMargins(CDC* pDC);
    void OnDwmCompositionChanged();

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void DrawGroupBoxes(CDC* pDC);
    void DrawBackgroundImage(CDC* pDC, CRect rect);
    BOOL UsesWhiteBackground() const;
    BOOL OnEraseChildBackground(CDC* pDC, CWnd* pChild);
    void SetBackstageMode();

    BOOL AttachInfoTip(CWnd* pControl, LPCTSTR lpszText, int nPlacement = 0, BOOL bRedraw = TRUE,
                       int nImage = 0, BOOL bClickable = FALSE, CPoint ptOffset = CPoint(0, 0));
    void RemoveAllInfoTips();
    void InitInfoTips();
    void DrawInfoTips(CDC* pDC);
    // TRUE when any tip's control is visible.
    BOOL RepositionInfoTips(BOOL bInvalidate = TRUE);
    HWND HitTestInfoTip(CPoint ptScreen) const;
    BOOL OnNeedTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    BOOL OnClickInfoTip(CPoint ptClient);
    BOOL OnSetCursor();
    const CKVXPInfoTip* FindInfoTip(HWND hwndControl) const;
    // The tip tool covers the owner's client area.
    void RefreshInfoTipToolRect();

    void SetTrackedPopupMenu(CKVXPPopupMenu* pMenu);
    BOOL ProcessMouseClick(POINT ptScreen, UINT nMessage);
    BOOL PreTranslateMessage(MSG* pMsg);
    BOOL ProcessMnemonic(TCHAR nChar);
    BOOL ProcessEditShortcut(TCHAR nChar);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void ChangeUnderline(BOOL bShow, int nFlag);
    void SetGestureConfig(BOOL bScrolling);
    void SetEditsVerticalAlignment(int nAlignment);
    void SetEditsImageFlag(int nFlag);

    // Kinds 0-9; NULL when the kind is out of range.
    CFont* GetFont(int nKind, LPCTSTR lpszFaceName = nullptr);
    void DeleteFonts();
    void AutoFitControls(BOOL bOnlyNewTexts = FALSE);
    void OnAfterChangeUILanguage();
    void OnAfterInitDialog();
    void OnDestroy();
    // The scroll that brings a newly focused child into view; it becomes the last focused control.
    CPoint GetFocusScrollOffset();

    static const CList<HWND, HWND>& AFXAPI GetTopLevelWindows();
    static void AFXAPI AddTopLevelWindow(HWND hwnd);
    static void AFXAPI RemoveTopLevelWindow(HWND hwnd);

    // Settings no library code makes: a class derived from the library's class of a control kind (0-12)
    // that dialogs create instead of it (NULL restores the default), fitting of buttons and statics to
    // their texts, and the child background erase.
    static void AFXAPI SetControlReplacementClass(int nKind, CRuntimeClass* pClass);
    // Runs an owner's window procedure so that no C++ exception unwinds through the system's frames: the
    // framework's own exceptions go on to its handler, any other is reported and the message fails.
    static LRESULT AFXAPI CallGuarded(LPCTSTR lpszOwner, UINT message, const std::function<LRESULT()>& windowProc);
    void EnableAutoFitControls(BOOL bEnable = TRUE) { m_bAutoFitControls = bEnable; }
    void EnableEraseChildBackground(BOOL bEnable = TRUE) { m_bEraseChildBackground = bEnable; }

protected:
    CWnd* TakeOverControl(HWND hwndChild);
    void SwitchComboBoxesOwnerDraw(BOOL bEnable);
    CRect GetInfoTipRect(const CKVXPInfoTip& tip) const;
    void LoadInfoTipImages();
    BOOL GetInfoTipTexts(HWND hwndControl, CString& strText, CString& strDescription) const;
    void PopInfoTipOnHoverChange(CPoint ptScreen);
    void CloseMenuAndFocusOwner(CKVXPPopupMenu* pMenu);
    BOOL ProcessPopupKey(MSG* pMsg);
    BOOL IsOutsideMenuChain(CKVXPPopupMenu* pMenu, CPoint ptScreen) const;
    BOOL OpenSystemMenu(MSG* pMsg, CPoint ptScreen);
    BOOL ProcessMouseWheel(MSG* pMsg, CKVXPPopupMenu* pMenu);
    void ForEachEdit(const std::function<void(CKVXPEdit*)>& apply);

    // Combo boxes this helper switched to owner drawing, switched back with the look.
    CList<HWND, HWND> m_lstOwnerDrawSwitched;

public:
    // ---- caption and non-client area ----
    BOOL IsCaptionOwnerDrawn() const;
    BOOL UsesSystemFrameMetrics() const;
    int GetCaptionHeight() const;
    CRect GetCaptionRect() const;
    BOOL OnNcCalcSize(LPRECT lpClientRect);
    LRESULT OnNcHitTest(CPoint ptScreen);
    BOOL OnNcPaint();
    void UpdateCaption(BOOL bRedraw = TRUE, BOOL bRebuildButtons = FALSE);
    void UpdateCaptionButtons(BOOL bRedraw = TRUE);
    BOOL AddCaptionButton(UINT nCommandId, HICON hIcon, BOOL bFlag = FALSE);
    void RemoveCaptionButtons();
    void DeleteCaptionButtons();
    void TrackCaptionButtons(CPoint ptScreen);
    void OnNcMouseMove(UINT nHitTest, CPoint ptScreen);
    void OnMouseMove(CPoint ptClient);
    void OnMouseLeave();
    void OnLButtonDown(CPoint ptClient);
    BOOL OnLButtonUp(CPoint ptClient);
    BOOL ProcessNcButton(CPoint ptScreen, BOOL bUp);
    void RedrawCaptionButton(CKVXPCaptionButton* pButton);
    void OnNcActivate(BOOL bActive);
    void OnActivate(UINT nState, CWnd* pWndOther);
    void UpdateActiveState(BOOL bActive);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnChangeVisualManager();
    void OnSysCommand(UINT nID);
    BOOL DrawNcSpecialArea(CRect rectClient, int nKind);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    void PrepareNcActivate(UINT nMessage, LPARAM& lParam) const;
    void RedrawCaptionCorner();
    CKVXPCaptionButton* FindCaptionButton(int nHit) const;

protected:
    // Steps of UpdateCaption, OnMouseLeave and OnChangeVisualManager.
    void LayOutCaptionButtons(const CRect& rectCaption);
    void ResetCaptionButtonStates();
    void UpdateFrameShadow();
    void UpdateFrameStyle();

public:

    // ---- controls layout, size grip, DPI and saved placement ----
    void SetupControlsLayout(BOOL bEnable, CRuntimeClass* pRTC = nullptr, BOOL bSizeGrip = TRUE, BOOL bFromResource = FALSE);
    int OnCreateWindow();
    void NormalizeInitialSize();
    CSize GetInitialSize() const;
    void AdjustLayout();
    BOOL LoadDialogLayoutResource(LPCTSTR lpszTemplateName);
    BOOL DrawSizeGrip(CDC* pDC);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnDpiChanged(UINT nDpi);
    BOOL BuildPlacementKey(CString& strKey) const;
    BOOL LoadPlacement();
    BOOL SavePlacement();
    BOOL ApplyPlacement(const WINDOWPLACEMENT& wp);
    void EnableSavePlacement(BOOL bEnable = TRUE) { m_bSavePlacement = bEnable; }
    void SetPlacementKey(LPCTSTR lpszKey) { m_strPlacementKey = lpszKey; }
    CKVXPControlsLayout* GetControlsLayout() const { return m_pLayout; }

    // ---- fields (in the order the owners and the looks read them) ----
    CWnd* m_pOwner;
    BOOL m_bNoFrameShadow = FALSE;
    BOOL m_bGroupBoxesPaintedByOwner = TRUE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bVisualManagerNCArea = FALSE;
    BOOL m_bControlTranslation = FALSE;
    CArray<CWnd*, CWnd*> m_arSubclassedCtrls;
    int m_nGlassLeft = 0, m_nGlassRight = 0, m_nGlassTop = 0, m_nGlassBottom = 0;
    BOOL m_bTransparentStaticCtrls = TRUE;
    CObList m_lstCaptionSysButtons;    // system buttons owned, then the custom ones
    CObList m_lstCaptionCustomButtons; // owned
    int m_nHotSysButton = 0;
    int m_nHitSysButton = 0;
    CRect m_rectRedraw;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bCornerTypeApplied = FALSE;
    BOOL m_bInWindowPosChanged = FALSE;
    BOOL m_bWindowRgnSet = FALSE;
    BOOL m_bHadThinBorder = FALSE;
    BOOL m_bHadCaption = TRUE;
    BOOL m_bWhiteBackgroundAllowed = FALSE;
    BOOL m_bDragClientArea = FALSE;
    CToolTipCtrl* m_pInfoToolTip = nullptr; // handed back to the tooltip manager
    CList<UINT, UINT> m_lstNonSubclassedItems;
    CStringList m_lstNonSubclassedClasses;
    CList<UINT, UINT> m_lstNonTranslatedItems;
    BOOL m_bAutoFitControls = FALSE;
    CList<UINT, UINT> m_lstNonAutoFitItems;
    CMap<HWND, HWND, CKVXPInfoTip*, CKVXPInfoTip*> m_mapInfoTips;
    HWND m_hwndHoveredInfoTip = nullptr;
    CKVXPImageStrip m_InfoTipImages;
    CKVXPControlsLayout* m_pLayout = nullptr;
    int m_nMinWindowWidth = 0, m_nMinWindowHeight = 0;
    CRect m_rectSizeGrip;
    BOOL m_bSizeGrip = FALSE;
    BOOL m_bLayoutFromResource = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bSavePlacement = FALSE;
    BOOL m_bPlacementRestored = FALSE;
    CString m_strPlacementKey;
    CKVXPImageStrip m_Background;
    int m_nBackgroundLocation = 0; // 0 tiled, 1 top left, 2 top right, 3 bottom left, 4 bottom right
    CPoint m_ptBackgroundOffset;
    HBRUSH m_hbrTempBackground = nullptr;
    int m_nPendingEditAlignment = -1;
    int m_nPendingEditImageFlag = -1;
    CKVXPFrameShadow* m_pFrameShadow = nullptr;
    HWND m_hwndLastFocus = nullptr;
    BOOL m_bEraseChildBackground = FALSE;
    int m_nInitialClientWidth = 0, m_nInitialClientHeight = 0;
    CSize m_sizeAverageChar; // empty until measured
    BOOL m_bMouseLeaveTracking = FALSE;
    BOOL m_bBorderColorHandled = FALSE;
    BOOL m_bInSizeHandler = FALSE;
    BOOL m_bTipAnchoredByLayout = FALSE;
    CFont m_Fonts[10];
    CKVXPCaptionAccessibleObject* m_pAccessibleTitleBar = nullptr;
    CToolTipCtrl* m_pCaptionToolTip = nullptr;
    BOOL m_bCaptionButtonTips = TRUE;
};
