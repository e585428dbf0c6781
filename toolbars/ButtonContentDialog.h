// The small modal dialog that lets the user set the value of a control button shown as a plain item (in a
// menu, in the overflow menu, or on a bar that cannot show the control): it hosts a fresh copy of the
// button's control and hands the value back to the button on OK.
#pragma once
#include "mfc/mfc.h"

class CKVXPToolbarButton;

class CKVXPToolbarButtonContentDlg : public CDialog
{
    DECLARE_DYNAMIC(CKVXPToolbarButtonContentDlg)
public:
    // bCancel offers Cancel beside OK.
    CKVXPToolbarButtonContentDlg(CKVXPToolbarButton* pButton, const CString& strTitle, const CString& strContent,
                                 BOOL bCancel, CWnd* pParentWnd);
    ~CKVXPToolbarButtonContentDlg() override;

    // Builds the dialog's template in memory and runs it.
    INT_PTR DoModal() override;

    CKVXPToolbarButton* GetButton() const { return m_pButton; }
    // NULL when the button made no control.
    CWnd* GetContentControl() const { return m_pContentControl; }
    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetContentText() const { return m_strContent; }
    BOOL HasCancelButton() const { return m_bCancel; }

    // Unscaled layout values around the hosted control.
    int m_nControlMargin;
    int m_nControlSpacing;
    int m_nMinContentWidth;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    // FALSE keeps the dialog open.
    virtual BOOL OnButtonClicked(int nButtonID);
    virtual void OnGetContentControlSize(CSize& size);
    virtual CWnd* OnCreateContentControl(const CRect& rect);
    virtual void OnInitContentControl(CWnd* pControl);

    void OnOK() override;
    void OnCancel() override;

    // Places the prompt, the control and the buttons; the window is sized to hold them.
    void LayoutContent();

    CKVXPToolbarButton* m_pButton;
    CString m_strTitle;
    CString m_strContent;
    BOOL m_bCancel;
    // Owned: destroyed and deleted with the dialog.
    CWnd* m_pContentControl;
    CStatic m_wndContent;
    CButton m_btnOK;
    CButton m_btnCancel;
    std::vector<BYTE> m_template;
};
