// The toolbar edit box with an up-down control and an integer range.
#pragma once
#include "mfc/mfc.h"

#include "controls/extended/SpinButtonCtrl.h"
#include "toolbars/controls/ToolbarEditBoxButton.h"

class CKVXPToolbarSpinEditBoxButton;

// The up-down control of a toolbar spin edit box.
class CKVXPToolbarSpinCtrl : public CKVXPSpinButtonCtrl
{
public:
    explicit CKVXPToolbarSpinCtrl(CKVXPToolbarSpinEditBoxButton& button) : m_button(button) {}
    ~CKVXPToolbarSpinCtrl() override = default;

    // Disabled in customize mode, yet drawn as enabled.
    BOOL IsDisabled() const override;

protected:
    CKVXPToolbarSpinEditBoxButton& m_button;
};

class CKVXPToolbarSpinEditBoxButton : public CKVXPToolbarEditBoxButton
{
    DECLARE_SERIAL(CKVXPToolbarSpinEditBoxButton)
public:
    CKVXPToolbarSpinEditBoxButton();
    CKVXPToolbarSpinEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CKVXPToolbarSpinEditBoxButton() override;

    void SetRange(int nMin, int nMax);
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = m_nMin;
        nMax = m_nMax;
    }
    CKVXPSpinButtonCtrl& GetSpinControl() { return m_wndSpin; }

    void Serialize(CArchive& ar) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void RepositionControl() override;
    void EnableControl(BOOL bEnable = TRUE) override;
    BOOL UpdateControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip, LPCWSTR lpszText) override;
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;
    void ShowCompanionControls(BOOL bShow) override;
    void ReleaseContent() override;
    CKVXPEdit* CreateEdit(CWnd* pWndParent, const CRect& rect) override;
    void GetBorderRect(CRect& rect) const override;
    void ShowCompanionWindows(BOOL bShow) override;

protected:
    void DestroySpin();

    CKVXPToolbarSpinCtrl m_wndSpin;
    CKVXPSpinButtonCtrl* m_pContentSpin;
    int m_nMin;
    int m_nMax;
};
