// The month calendar on toolbars and menus: a popup menu bar whose whole content is one calendar (the content of
// a calendar popup, a torn-off floating bar or a plain child control), the popup that hosts it, and the toolbar
// button that drops it and remembers one date per command.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolbarMenuButton.h"
#include "toolbars/controls/Calendar.h"

class CKVXPCalendarBar : public CKVXPPopupMenuBar
{
    DECLARE_SERIAL(CKVXPCalendarBar)
public:
    // State bits.
    static constexpr UINT kStateWeekNumbers = 2;
    static constexpr UINT kStateMultipleSelection = 4;

    CKVXPCalendarBar();
    // The content of a popup.
    CKVXPCalendarBar(const COleDateTime& date, UINT nCommandId);
    // A torn-off copy of a popup's bar.
    CKVXPCalendarBar(const CKVXPCalendarBar& src, UINT nCommandId, BOOL bMultipleSelection);
    ~CKVXPCalendarBar() override;

    // Virtual operations, in slot order.
    virtual BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection = FALSE);
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection = FALSE,
                               DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    virtual void OnSelectionChanged();
    virtual BOOL OnDateClicked(const COleDateTime& date);

    void SetState(UINT nFlags, UINT nMask);
    UINT GetState() const { return m_nState; }
    CKVXPCalendar& GetCalendar() { return m_wndCalendar; }
    UINT GetCommandId() const { return m_nCommandId; }

    void Serialize(CArchive& ar) override;
    void ComputeContentSize(CSize& size, BOOL bVert) override;
    void ShowCommandPrompt(UINT nID) override;

protected:
    void InitCommon();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CKVXPCalendar m_wndCalendar;
    UINT m_nCommandId;
    BOOL m_bNotify;
    UINT m_nState;
    BOOL m_bBordered;
};

class CCalendarPopup : public CKVXPPopupMenu
{
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT nCommandId);
    ~CCalendarPopup() override;

    CKVXPPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    CWnd* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) override;
    BOOL CreatePopupWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                           BOOL bOwnMessage = FALSE) override;

    CKVXPCalendarBar& GetCalendarBar() { return m_wndCalendarBar; }
    BOOL m_bEnabledInCustomizeMode;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CKVXPCalendarBar m_wndCalendarBar;
};

class CKVXPCalendarMenuButton : public CKVXPToolbarMenuButton
{
    DECLARE_SERIAL(CKVXPCalendarMenuButton)
public:
    CKVXPCalendarMenuButton();
    CKVXPCalendarMenuButton(UINT uiCmdID, LPCWSTR lpszText);
    ~CKVXPCalendarMenuButton() override;

    // bPropagate: every button and bar of the same command takes the date too.
    virtual void SetDate(const COleDateTime& date, BOOL bPropagate = TRUE);
    const COleDateTime& GetDate() const { return m_date; }

    // The zero date for a command that has none.
    static COleDateTime AFXAPI GetDateByCmd(UINT uiCmd);
    static void AFXAPI SetDateByCmd(UINT uiCmd, const COleDateTime& date);

    void Serialize(CArchive& ar) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    BOOL ProcessClick(CWnd* pWnd, BOOL bDelay = FALSE) override;
    void AttachToParent(CWnd* pWndParent) override;
    CKVXPPopupMenu* CreatePopupMenuObject() override;
    BOOL HasOwnPopupContent() const override { return TRUE; }

    // Kept, copied and saved for the application; the button itself reads none of them.
    int m_nCalendarOptions[4];

protected:
    COleDateTime m_date;
};
