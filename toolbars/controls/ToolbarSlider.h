// The toolbar item that hosts a slider. The button keeps the range and the position; every slider with the same
// command on any toolbar follows it, and each move is sent to the frame as the button's command.
#pragma once
#include "mfc/mfc.h"

#include "controls/extended/SliderCtrl.h"
#include "toolbars/ToolbarButton.h"

class CKVXPToolbarSlider;

// The slider window of a slider button, or the separate slider of the button-content dialog (dialog mode).
class CKVXPToolbarSliderCtrl : public CKVXPSliderCtrl
{
public:
    explicit CKVXPToolbarSliderCtrl(CKVXPToolbarSlider& button, BOOL bDialogMode = FALSE);
    ~CKVXPToolbarSliderCtrl() override = default;

    // A slider disabled only because of customize mode still looks enabled.
    BOOL IsCtrlDisabled() const override;
    BOOL IsSyncedWithOwner() const override { return !m_bDialogMode; }
    void OnPosChanged(int nOldPos, int nNewPos) override;
    void FormatLabel(int nValue, CString& strOut) override;

    // The end buttons, progress mode, reversed order and click-to-position option of another slider.
    void CopyOptionsFrom(const CKVXPSliderCtrl& src);
    BOOL IsDialogMode() const { return m_bDialogMode; }

protected:
    CKVXPToolbarSlider& m_button;
    BOOL m_bDialogMode;
};

class CKVXPToolbarSlider : public CKVXPToolbarButton
{
    friend class CKVXPToolbarSliderCtrl;
    DECLARE_SERIAL(CKVXPToolbarSlider)
public:
    CKVXPToolbarSlider();
    // dwStyle is or-ed with WS_CHILD, WS_VISIBLE and TBS_NOTICKS; iWidth 0 gives the default width.
    CKVXPToolbarSlider(UINT uiID, int iImage = -1, DWORD dwStyle = 0, int iWidth = 0);
    ~CKVXPToolbarSlider() override;

    // Sets the range of this slider and of every twin.
    void SetRange(int nMin, int nMax);
    // Sets the position of this slider and of every twin; with bNotify the owner gets WM_COMMAND(id).
    void SetValue(int nValue, BOOL bNotify = TRUE);
    int GetValue() const { return m_nValue; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_nHeight; }
    DWORD GetSliderStyle() const { return m_dwStyle; }
    CKVXPToolbarSliderCtrl& GetSliderCtrl() { return m_wndSlider; }

    // A derived class gives the text shown for a value; FALSE leaves the slider's own format.
    virtual BOOL FormatValue(int nValue, CString& strOut);

    // Overrides of the button.
    void Serialize(CArchive& ar) override;
    VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz, BOOL bCustomizeMode,
                    BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void AttachToParent(CWnd* pWndParent) override;
    void RepositionControl() override { AdjustControlRect(); }
    void SetControlWidth(int iWidth) override;
    HWND GetControlHwnd() const override { return m_wndSlider.GetSafeHwnd(); }
    BOOL IsWidthAdjustable() const override { return m_bHorz; }
    BOOL ShowsHighlightBorder() const override { return FALSE; }
    int DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void ShowControl(BOOL bShow) override;
    void SetStyleFlags(UINT nStyle) override;
    BOOL UpdateControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip, LPCWSTR lpszText) override;
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    BOOL RecreateControl(CDC* pDC, LPARAM lParam) override;
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;
    CString GetXmlText() override;
    BOOL CanShowInContentDialog() const override { return TRUE; }
    void GetContentSize(CSize& size, CWnd* pDialog, DWORD_PTR dwFlags) override;
    CWnd* CreateContentControl(CWnd* pDialog, const CRect& rect) override;
    BOOL AcceptContentValue(CWnd* pControl) override;
    BOOL IsShownAsPlainButton() const override { return !IsSliderVisible(); }

    // Class-wide settings, in pixels at 96 DPI.
    static int s_nDefaultWidth;
    static int s_nDefaultHeight;
    // An unlabelled slider is centred across its axis in the toolbar row (or column).
    static BOOL s_bCenterSliders;

protected:
    void Initialize(DWORD dwStyle, int iWidth);
    BOOL IsSliderVisible() const;
    void AdjustControlRect();
    // Every other slider button with this command.
    template <class TFunc>
    void ForEachTwin(TFunc func);

    CKVXPToolbarSliderCtrl m_wndSlider;
    int m_iWidth;
    DWORD m_dwStyle;
    int m_nMin;
    int m_nMax;
    int m_nValue;
    int m_nHeight;
};
