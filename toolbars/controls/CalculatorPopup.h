// The popup that drops a calculator under an edit control; torn off, it leaves a floating stand-alone calculator.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/PopupMenu.h"
#include "toolbars/controls/Calculator.h"

class CKVXPCalculatorPopup : public CKVXPPopupMenu
{
    DECLARE_DYNAMIC(CKVXPCalculatorPopup)
public:
    CKVXPCalculatorPopup(double dblValue, UINT nCommandID, CKVXPEdit* pEdit);
    ~CKVXPCalculatorPopup() override;

    CKVXPPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
    CWnd* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) override;
    BOOL CreatePopupWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                           BOOL bOwnMessage = FALSE) override;

    CKVXPCalculator& GetCalculator() { return m_wndCalculator; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CKVXPCalculator m_wndCalculator;
};
