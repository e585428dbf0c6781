// The library's property page: a property page themed by the embedded dialog helper that knows the library's
// property sheet it sits in. It carries what the sheet's navigation looks show for it (image, icon, category,
// badge), draws the sheet's page header band, keeps its controls below that band, lets the user drag the sheet
// by its bare area and turns horizontal pans into page swipes of the sheet.
#pragma once
#include "mfc/mfc.h"
#include "core/GestureBase.h"
#include "dialogs/DialogHelper.h"

class CKVXPPropertySheet;
class CKVXPPropSheetCategory;
class CKVXPPopupMenu;
class CKVXPImageStrip;

class CKVXPPropertyPage : public CPropertyPage, public CKVXPGestureBase
{
    DECLARE_DYNCREATE(CKVXPPropertyPage)
public:
    CKVXPPropertyPage();
    explicit CKVXPPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CKVXPPropertyPage() override;
    CKVXPPropertyPage(const CKVXPPropertyPage&) = delete;
    CKVXPPropertyPage& operator=(const CKVXPPropertyPage&) = delete;

    void UseVisualManagerLook(BOOL bEnable = TRUE);
    void EnableControlTranslation(BOOL bEnable = TRUE);
    void EnableControlsLayout(BOOL bEnable = TRUE, CRuntimeClass* pLayoutClass = nullptr, BOOL bFromResource = FALSE);
    // Only before the window exists.
    void SetGroupBoxPainting(BOOL bOwnerPaints = TRUE);
    BOOL SetTrackedPopupMenu(CKVXPPopupMenu* pMenu);

    // The icon is owned from now on and destroyed with the page (or when another one replaces it).
    void SetIcon(HICON hIcon);
    HICON GetIcon() const { return m_hIcon; }
    // A number of 0 or less shows no badge; 0xFF000000 is the visual manager's colour.
    void SetBadge(int nNumber, COLORREF clr = kDefaultBadgeColor);
    int GetBadgeNumber() const { return m_nBadgeNumber; }
    COLORREF GetBadgeColor() const { return m_clrBadge; }
    // The back-stage picture (not owned) and where it is drawn, in client coordinates.
    void SetPageImage(CKVXPImageStrip* pImage, const CRect& rect);
    CRect GetHeaderBand() const { return m_rectHeaderBand; }

    // The library's sheet this page sits in; NULL in any other parent.
    CKVXPPropertySheet* GetParentLibrarySheet() const;
    CKVXPDialogHelper& GetHelper() { return m_Impl; }

    // --- Customization points ---
    virtual BOOL IsVisualManagerLook() { return m_Impl.m_bVisualManagerStyle; }
    virtual void AdjustControlsLayout() { m_Impl.AdjustLayout(); }
    virtual BOOL OwnerDrawsComboAndListBoxes();
    virtual BOOL ClipsChildren();

    static constexpr COLORREF kDefaultBadgeColor = 0xFF000000;

    // --- Fields ---
    CKVXPDialogHelper m_Impl;
    CKVXPPropSheetCategory* m_pCategory = nullptr; // not owned
    int m_nImage = -1;                             // -1: the image of the page's position
    HICON m_hIcon = nullptr;                       // owned
    int m_nSelectedImage = -1;
    HTREEITEM m_hTreeItem = nullptr;
    BOOL m_bPlainWizardPage = FALSE;
    BOOL m_bSheetHasBand = FALSE;
    CRect m_rectHeaderBand;
    CRect m_rectPageImage;
    CKVXPImageStrip* m_pPageImage = nullptr; // not owned
    int m_nBadgeNumber = 0;
    COLORREF m_clrBadge = kDefaultBadgeColor;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Exceptions of any kind stop here instead of unwinding through the system's frames.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnGestureSequenceBegin() override;
    void OnGestureSequenceEnd() override;
    BOOL HandlePanGesture(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

    void UpdateHeaderBand();
    void MoveControlsBelowHeader(int nHeaderOffset, BOOL bClip);
    int GetHeaderOffset(CKVXPPropertySheet* pSheet) const;
    void RedrawHeaderBand();
    void DrawCommonBackground(CDC* pDC, const CRect& rectClient);

    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnActivateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonUpMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCursorMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg BOOL OnNeedTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnGestureMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedAfterParentMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawHeaderBand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseChildBackground(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterChangeUILanguage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
