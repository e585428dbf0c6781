// A toolbar button that owns a list of sub-items and opens a popup menu built from them: the item type of menu
// bars and popup menus, and the drop-down or split button of ordinary toolbars.
#pragma once
#include "toolbars/ToolbarButton.h"

class CKVXPPopupMenu;
class CKVXPPopupMenuBar;

class CKVXPToolbarMenuButton : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CKVXPToolbarMenuButton)
public:
    CKVXPToolbarMenuButton();
    // iImage -2 takes the command's image from the command manager; the items are read from hMenu.
    CKVXPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE);
    ~CKVXPToolbarMenuButton() override;

    // Virtual operations the class introduces, in slot order.
    // pWnd NULL opens the popup for the button's parent window.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
    virtual void CreateItemsFromMenu(HMENU hMenu);
    virtual CKVXPPopupMenu* CreatePopupMenuObject();
    // Called once the popup window exists.
    virtual void PreparePopupTarget() {}
    // TRUE: the popup has content of its own and opens without an HMENU.
    virtual BOOL HasOwnPopupContent() const { return FALSE; }
    virtual BOOL IsOrdinaryMenuButton() const { return TRUE; }
    // TRUE keeps the menu open: the item handled the click itself.
    virtual BOOL HandleClickInMenu() { return FALSE; }
    // TRUE while dropped: the toolbar neither moves its highlight nor drops another button.
    virtual BOOL LocksToolbarTracking() const { return FALSE; }
    // TRUE: inside a popup menu the item has a separate arrow part.
    virtual BOOL IsSplitMenuItem() const { return FALSE; }
    // FALSE: the popup shows every item even with personalized menus.
    virtual BOOL UsesRecentlyUsedItems() const { return TRUE; }
    virtual BOOL HasTearOffBar() const { return m_uiTearOffBarID != 0; }
    virtual void SetTearOffBarId(UINT uiBarID);
    // Draws the button as a row of a popup menu.
    virtual void DrawMenuItem(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bCustomizeMode,
                              BOOL bHighlight, BOOL bGrayDisabledButtons, BOOL bContentOnly = FALSE);

    // Operations of the base button.
    void Serialize(CArchive& ar) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    int DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL ProcessClick(CWnd* pWnd, BOOL bDelay = FALSE) override;
    void AttachToParent(CWnd* pWndParent) override;
    void CancelPopupState() override;
    BOOL HasOpenPopup() const override { return m_pPopupMenu != nullptr; }
    BOOL BeforeDragStart() override;
    void UpdateParentMenuItems() override;
    void ResolveImage() override;
    BOOL IsSameButton(const CKVXPToolbarButton& other) const override;
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    IAccessible* GetPopupAccessible() override;
    BOOL HasOnlyForbiddenItems() const override;
    BOOL HasBadge() override;
    CSize GetBadgeSize() override;
    CRect GetBadgeRect() override;
    BOOL GetAccTestingName(CString& strName) override;
    // NULL for a plain command button; the caller destroys the menu.
    HMENU BuildPopupMenuHandle() override;
    BOOL AddIfMatchesSearch(const CStringArray& arWords, const CString& strPrefix, CObArray& arResults,
                            int nLimit) override;
    BOOL AddToSearchResults(int nLimit, const CString& strPrefix, CObArray& arResults) override;
    void WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem) override;
    void ReadXmlChild(CKVXPXmlElement& elem) override;
    void TrackMouseAt(int x, int y) override;
    void SetRadioState() override;

    // Not virtual.
    // The item's image column inside the button rectangle.
    void GetImageRect(CRect& rectImage) const;
    // The bold font of labels and default items.
    CFont* GetItemFont() const;
    CSize GetSubMenuArrowSize(CDC* pDC) const;
    static void AFXAPI GetMenuItemMetrics(int& nImageOffset, int& nArrowWidth, CWnd* pWnd);
    void DrawIconImage(CDC* pDC, const CRect& rect, HICON hIcon) const;

    // Accessors.
    const CObList& GetCommands() const { return m_listCommands; }
    CKVXPPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    // The popup calls it when its window goes or when it is re-linked.
    void SetPopupMenu(CKVXPPopupMenu* pPopup) { m_pPopupMenu = pPopup; }
    BOOL IsRadio() const { return m_bIsRadio; }
    BOOL IsDefaultItem() const { return m_bDefault; }
    void SetDefaultItem(BOOL bDefault = TRUE) { m_bDefault = bDefault; }
    BOOL IsDrawingDownArrow() const { return m_bDrawDownArrow; }
    BOOL IsMenuPartClicked() const { return m_bClickedOnMenu; }
    BOOL IsMenuOnly() const { return m_bMenuOnly; }
    void SetMenuOnly(BOOL bMenuOnly = TRUE) { m_bMenuOnly = bMenuOnly; }
    UINT GetTearOffBarId() const { return m_uiTearOffBarID; }
    CWnd* GetMessageWnd() const { return m_pWndMessage; }
    void SetMessageWnd(CWnd* pWnd) { m_pWndMessage = pWnd; }
    BOOL IsPaletteMode() const { return m_bMenuPaletteMode; }
    void SetPaletteMode(BOOL bPalette = TRUE, int nRows = 1)
    {
        m_bMenuPaletteMode = bPalette;
        m_nPaletteRows = nRows;
    }
    int GetPaletteRows() const { return m_nPaletteRows; }
    BOOL IsDropDownItem() const { return m_bDropDownItem; }
    void SetDropDownItem(BOOL bDropDown = TRUE) { m_bDropDownItem = bDropDown; }
    BOOL OpensBeside() const { return m_bOpenBeside; }
    void SetOpenBeside(BOOL bBeside = TRUE) { m_bOpenBeside = bBeside; }
    void SetClosePending(BOOL bPending) { m_bClosePending = bPending; }
    BOOL IsClosePending() const { return m_bClosePending; }
    const CRect& GetArrowRect() const { return m_rectArrow; }
    const CRect& GetSplitRect() const { return m_rectSplit; }
    BOOL IsArrowHot() const { return m_bArrowHot; }
    // A real command id: neither none (0) nor a sub-menu (-1).
    BOOL HasRealCommand() const { return m_nID != 0 && m_nID != static_cast<UINT>(-1); }
    // The face runs the command and a separate arrow part opens the menu.
    BOOL IsSplit() const { return HasRealCommand() && !m_bMenuOnly; }
    // Deletes every sub-item.
    void RemoveAllSubItems();

    // Owned: each a CKVXPToolbarButton or a derived object.
    CObList m_listCommands;
    BOOL m_bDrawDownArrow;
    // Not owned: the popup window deletes itself and clears this pointer on its way out.
    CKVXPPopupMenu* m_pPopupMenu;
    BOOL m_bDefault;
    BOOL m_bClickedOnMenu;
    BOOL m_bMenuPaneClicked;
    BOOL m_bHorzMenu;
    // The popup menu bar has scheduled the closing of the sub-menu: not drawn as open meanwhile.
    BOOL m_bClosePending;
    BOOL m_bMenuOnly;
    UINT m_uiTearOffBarID;
    BOOL m_bIsRadio;
    // NULL: the message window of the popup that holds the button.
    CWnd* m_pWndMessage;
    BOOL m_bMenuPaletteMode;
    int m_nPaletteRows;
    BOOL m_bDropDownItem;
    BOOL m_bOpenBeside;
    CRect m_rectArrow;
    CRect m_rectArrowHot;
    CRect m_rectSplit;
    BOOL m_bArrowHot;
    int m_nReservedRightWidth;
    // "..." is cut off before the label is translated and put back afterwards.
    BOOL m_bTrailingDots;

    // The menu-break style bit menu items add to the button style.
    static constexpr UINT kMenuBreakStyle = 0x20000000;

protected:
    // The popup menu bar that holds the button, or NULL.
    CKVXPPopupMenuBar* GetHoldingPopupBar() const;
};

// The same button with the split part switched off: the whole face opens the menu.
class CKVXPToolbarMenuButtonNoSplit : public CKVXPToolbarMenuButton
{
    DECLARE_SERIAL(CKVXPToolbarMenuButtonNoSplit)
public:
    CKVXPToolbarMenuButtonNoSplit() { m_bMenuOnly = TRUE; }
    CKVXPToolbarMenuButtonNoSplit(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr,
                                  BOOL bUserButton = FALSE)
        : CKVXPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton)
    {
        m_bMenuOnly = TRUE;
    }
};
