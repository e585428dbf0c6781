// The multi-level undo button: its drop-down lists the actions the owner can undo; moving down the list selects
// the first n actions and a click hands n to the owner. The owner fills the list and hears of the choice through
// the registered messages KVXM_ON_BEFORE_SHOW_UNDO_ACTIONS_LIST and KVXM_ON_SELECT_UNDO_ACTIONS.
#pragma once
#include "mfc/mfc.h"

#include "controls/extended/ListBox.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarMenuButton.h"

extern const UINT KVXM_ON_BEFORE_SHOW_UNDO_ACTIONS_LIST;
extern const UINT KVXM_ON_SELECT_UNDO_ACTIONS;

class CKVXPUndoMenuBar;

class CKVXPToolbarUndoButton : public CKVXPToolbarMenuButton
{
    DECLARE_SERIAL(CKVXPToolbarUndoButton)
public:
    CKVXPToolbarUndoButton();
    // An image index below 0 takes the command's image.
    CKVXPToolbarUndoButton(UINT uiCmdID, LPCWSTR lpszText, int iImage = -1);
    ~CKVXPToolbarUndoButton() override;

    void AttachToParent(CWnd* pWndParent) override;
    CKVXPPopupMenu* CreatePopupMenuObject() override;
    BOOL HasOwnPopupContent() const override { return TRUE; }
    BOOL LocksToolbarTracking() const override { return TRUE; }

    // Keeps the count and tells the owner; FALSE when there is nobody to tell.
    virtual BOOL OnSelectActions(int nActions);

    void AddAction(LPCWSTR lpszAction) { m_lstActions.AddTail(lpszAction); }
    void ResetActions() { m_lstActions.RemoveAll(); }
    const CStringList& GetActions() const { return m_lstActions; }
    int GetSelectedCount() const { return m_nSelectedCount; }

protected:
    // The window told about the list and the choice: the toolbar's owner, else its parent.
    CWnd* GetNotifyWindow() const;

    CStringList m_lstActions;
    int m_nSelectedCount;
};

class CKVXPUndoListBox : public CKVXPListBox
{
public:
    explicit CKVXPUndoListBox(CKVXPUndoMenuBar& bar);
    ~CKVXPUndoListBox() override;

    // Selects the items from the first down to the one under the point and names their count in the label.
    void SelectUpTo(CPoint point);

protected:
    // The item under a point of the client area; -1 when none.
    int GetItemAt(CPoint point) const;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CKVXPUndoMenuBar& m_bar;
    CString m_strOneAction;
    CString m_strSeveralActions;
};

class CKVXPUndoMenuBar : public CKVXPPopupMenuBar
{
public:
    CKVXPUndoMenuBar();
    ~CKVXPUndoMenuBar() override;

    CKVXPToolbarUndoButton* GetUndoButton() const;
    CKVXPUndoListBox& GetListBox() { return m_wndList; }
    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& strLabel);

    void ComputeContentSize(CSize& size, BOOL bVert) override;
    void DrawRarelyUsedBands(CDC* pDC, const CRect& rectClient) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CKVXPUndoListBox m_wndList;
    CRect m_rectLabel;
    int m_nLabelHeight;
    CString m_strLabel;
};

class CKVXPUndoPopupMenu : public CKVXPPopupMenu
{
    DECLARE_DYNAMIC(CKVXPUndoPopupMenu)
public:
    CKVXPUndoPopupMenu();
    ~CKVXPUndoPopupMenu() override;

    CKVXPPopupMenuBar* GetMenuBar() override { return &m_wndUndoBar; }
    CKVXPUndoMenuBar& GetUndoBar() { return m_wndUndoBar; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    CKVXPUndoMenuBar m_wndUndoBar;
};
