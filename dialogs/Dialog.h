// The library's dialog: background, controls and (with the flat looks) frame drawn by the current visual
// manager, with an optional background colour, an expand/collapse section above a band of buttons, saved
// placement and DPI awareness. The themed behaviour itself lives in the embedded dialog helper.
#pragma once
#include "mfc/mfc.h"
#include "dialogs/DialogHelper.h"
#include "controls/Button.h"

class CKVXPLibraryResourceScope;
class CKVXPPopupDlgOwner;

// Registered for the find and replace dialog, which closes itself through them.
extern const UINT KVXM_CLOSEFINDREPLACEDLG;
extern const UINT KVXM_PRECLOSEFINDREPLACEDLG;

class CKVXPDialog : public CDialog
{
    DECLARE_DYNAMIC(CKVXPDialog)
public:
    CKVXPDialog();
    explicit CKVXPDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    explicit CKVXPDialog(LPCTSTR lpszTemplateName, CWnd* pParent = nullptr);
    ~CKVXPDialog() override;
    CKVXPDialog(const CKVXPDialog&) = delete;
    CKVXPDialog& operator=(const CKVXPDialog&) = delete;

    // Library dialogs load their template from the library's resources.
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) override;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override
    {
        return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
    }
    INT_PTR DoModal() override;

    void UseVisualManagerLook(BOOL bEnable = TRUE, BOOL bNonClientArea = FALSE,
                              const CList<UINT, UINT>* plstNonSubclassedItems = nullptr);
    BOOL IsVisualManagerLook() const { return m_Impl.m_bVisualManagerStyle; }
    void EnableControlsLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bSizeGrip = TRUE,
                              BOOL bFromResource = FALSE);
    BOOL AttachInfoTip(CWnd* pControl, LPCTSTR lpszText, int nPlacement = 0, BOOL bRedraw = TRUE, int nImage = 0,
                       BOOL bClickable = FALSE, CPoint ptOffset = CPoint(0, 0))
    {
        return m_Impl.AttachInfoTip(pControl, lpszText, nPlacement, bRedraw, nImage, bClickable, ptOffset);
    }
    // (COLORREF)-1 removes the colour.
    void SetBackgroundFill(COLORREF clr, BOOL bRedraw = TRUE);
    void SetClientAreaDrag(BOOL bDrag = TRUE) { m_Impl.m_bDragClientArea = bDrag; }
    // Only before the window exists.
    void SetGroupBoxPainting(BOOL bOwnerPaints = TRUE);
    void EnableSavePlacement(BOOL bEnable = TRUE) { m_Impl.EnableSavePlacement(bEnable); }

    // The expand/collapse section: the controls shown only while expanded, the push button that toggles it,
    // the extra height of the expanded state and the height of the buttons band, at the DPI of creation.
    // Called once the window exists; a button no library object owns yet is taken over by m_btnExpand.
    void SetupExpandSection(HWND hwndExpandButton, const CList<HWND, HWND>& lstExpansionControls,
                            int nExpansionHeight, int nButtonsAreaHeight, LPCTSTR lpszCollapsedLabel = nullptr,
                            LPCTSTR lpszExpandedLabel = nullptr);
    BOOL Expand(BOOL bExpand = TRUE);
    BOOL IsExpanded() const { return m_bExpanded; }
    // An explicit band of buttons in client coordinates; a non-empty one switches the automatic band off.
    void SetButtonsAreaRect(const CRect& rect, BOOL bRedraw = TRUE);
    CRect GetButtonsAreaRect() const;

    // For visual managers that paint a dialog's background themselves.
    BOOL FillBackground(CDC* pDC, const CRect& rect);
    BOOL DrawSpecialNcArea(CRect rect) { return m_Impl.DrawNcSpecialArea(rect, 0); }

    CKVXPDialogHelper& GetHelper() { return m_Impl; }

    // --- Customization points ---
    virtual void AdjustControlsLayout() { m_Impl.AdjustLayout(); }
    virtual void OnBeforeExpand() {}
    virtual void OnAfterExpand() {}
    virtual void OnLayoutRTLChanged(BOOL bRTL);
    // TRUE: no non-client look and no size grip.
    virtual BOOL SkipsFrameTheming() { return FALSE; }
    virtual BOOL ApplySavedPlacement(const WINDOWPLACEMENT& wp) { return m_Impl.ApplyPlacement(wp); }
    // Called when a backstage picture rectangle is set without a picture.
    virtual void DrawBackstagePicture(CDC* /*pDC*/, CRect /*rect*/) {}
    virtual BOOL UsesSystemFrameMetrics();
    virtual BOOL OwnerDrawsComboAndListBoxes();
    virtual BOOL HasExtraPaintArea() { return !m_rectButtonsArea.IsRectEmpty(); }
    virtual void SetTrackedPopupMenu(CKVXPPopupMenu* pMenu) { m_Impl.SetTrackedPopupMenu(pMenu); }
    // The scroll position of a scrolling dialog's content.
    virtual void GetScrollOffset(CSize& size) { size = CSize(0, 0); }

    // --- Fields ---
    CBrush m_brBackground;
    BOOL m_bWasMaximized = FALSE;
    CKVXPDialogHelper m_Impl;
    BOOL m_bUseLibraryResources = FALSE;
    CKVXPLibraryResourceScope* m_pResourceScope = nullptr;
    CRect m_rectBackstagePicture;
    CKVXPImageStrip* m_pBackstagePicture = nullptr; // not owned
    CKVXPPopupDlgOwner* m_pPopupHost = nullptr;     // owned
    int m_nHostValue = 0;
    BOOL m_bHostNotified = FALSE;
    BOOL m_bExpanded = TRUE;
    CList<HWND, HWND> m_lstExpansionControls;
    HWND m_hwndExpandButton = nullptr;
    CKVXPButton m_btnExpand; // takes the expand button over when no library button owns it yet
    int m_nExpansionHeight = -1;
    int m_nButtonsAreaHeight = -1;
    CString m_strCollapsedLabel, m_strExpandedLabel;
    BOOL m_bAutoButtonsArea = TRUE;
    CRect m_rectButtonsArea;
    BOOL m_bCancelCaptureAtInit = FALSE;
    BOOL m_bNoFrameShadow = FALSE;
    BOOL m_bScrollToFocus = TRUE;
    BOOL m_bPaintNcBackground = TRUE;
    UINT m_nCreationDpi = 0;
    UINT m_nLastDpi = 0;

protected:
    void PreInitDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Exceptions of any kind stop here instead of unwinding through the system's frames.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OpenResourceScope();
    void CloseResourceScope();
    BOOL HasBackgroundPicture() const { return m_Impl.m_Background.GetCount() > 0; }
    BOOL IsThemedBackground() const;
    BOOL IsMainWindow() const;
    int ScaleByCreationDpi(int nValue) const;
    void FillThemedBackground(CDC* pDC, const CRect& rect, BOOL bBuffered);
    void ShowExpansionControls(BOOL bShow);

    afx_msg LRESULT OnActivateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonUpMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTestMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSizeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetMinMaxInfoMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowWindowMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysCommandMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCursorMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDwmCompositionChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPowerBroadcastMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnDpiChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateCaption(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemedNcPaintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseChildBackground(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterChangeUILanguage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedAfterParentMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObjectMsg(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
