// The chevron a toolbar keeps as its last button: it lists the buttons that do not fit the bar and offers the
// toolbar's customization entries in its drop-down menu.
#pragma once
#include "toolbars/ToolbarMenuButton.h"

class CKVXPToolBar;
class CKVXPPopupMenuBar;

class CCustomizeButton : public CKVXPToolbarMenuButton
{
    DECLARE_SERIAL(CCustomizeButton)
public:
    CCustomizeButton();
    CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText);
    ~CCustomizeButton() override;

    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL CanDrag() const override { return FALSE; }
    void CancelPopupState() override;
    BOOL IsCustomizable() const override { return FALSE; }
    void RefreshCaption() override;
    // Empty: the chevron never appears in saved descriptions.
    CKVXPXmlElement& CreateXmlElement(CKVXPXmlElement& elemOut, CKVXPXmlDocument& doc, LPCWSTR lpszName,
                                      CKVXPXmlElement& elemParent) override;
    CKVXPPopupMenu* CreatePopupMenuObject() override;
    BOOL HasOwnPopupContent() const override { return TRUE; }
    // The toolbar's layout places the chevron last and, once the other buttons have their rectangles, collects
    // those that pass the bar's edge.
    void SetButtonRect(const CRect& rect) override;

    // TRUE when the choice of the item of this button's menu was handled here.
    virtual BOOL InvokeOverflowItem(CKVXPPopupMenuBar* pMenuBar, CKVXPToolbarButton* pItem);

    // Separate arrow and chevron marks rather than one combined glyph.
    BOOL UsesSeparateMarks() const;
    BOOL RemoveOverflowButton(CKVXPToolbarButton* pButton);
    void ClearOverflowButtons() { m_lstOverflowButtons.RemoveAll(); }
    void AddOverflowButton(CKVXPToolbarButton* pButton) { m_lstOverflowButtons.AddTail(pButton); }
    const CObList& GetOverflowButtons() const { return m_lstOverflowButtons; }
    BOOL HasOverflowButtons() const { return !m_lstOverflowButtons.IsEmpty(); }

    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    void SetCustomizeCmdId(int iCmdId) { m_iCustomizeCmdId = iCmdId; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    void SetCustomizeText(const CString& strText) { m_strCustomizeText = strText; }
    CKVXPToolBar* GetToolbar() const { return m_pToolbar; }
    BOOL IsReduced() const { return m_bReduced; }
    void SetReduced(BOOL bReduced = TRUE) { m_bReduced = bReduced; }
    BOOL IsOnRebar() const { return m_bOnRebar; }
    BOOL IsRightAligned() const { return m_bRightAligned; }
    void SetRightAligned(BOOL bRight = TRUE) { m_bRightAligned = bRight; }
    CSize GetPadding() const { return m_sizePadding; }
    void SetPadding(CSize size) { m_sizePadding = size; }
    BOOL IsPadded() const { return m_bPadded; }
    void SetPadded(BOOL bPadded = TRUE) { m_bPadded = bPadded; }

    // The chevron's menu of a toolbar that has one.
    static constexpr int kTwoRowsCommand = -20;

    int m_iCustomizeCmdId;
    CString m_strCustomizeText;
    // Not owned.
    CKVXPToolBar* m_pToolbar;
    BOOL m_bReduced;
    BOOL m_bDrawMarks;
    CSize m_sizePadding;
    BOOL m_bPadded;
    BOOL m_bOnRebar;
    BOOL m_bRightAligned;
    // The toolbar keeps owning these buttons.
    CObList m_lstOverflowButtons;

protected:
    // The size of one mark, doubled under the toolbars' wide spacing unless the standard images are large.
    CSize GetMarkSize() const;
    int GetMarkMargin() const;
    // The customize button option of the toolbar, else the visual manager's style for it.
    int GetGlyphStyle() const;
    void AddOverflowItems(CKVXPPopupMenu* pMenu);
    void AddCustomizeItems(CKVXPPopupMenu* pMenu);

private:
    BOOL m_bPlacing;
};
