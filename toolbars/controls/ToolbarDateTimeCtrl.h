// The toolbar item that hosts a date/time picker on a horizontal bar and shows as a plain button elsewhere. The
// button keeps the value, so it survives while the picker window does not; every date/time button with the same
// command on any toolbar shows the same value, and the frame hears of each change as the button's command.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

class CKVXPDateTimeCtrl;
class CKVXPDateTimeCtrlWin;

class CKVXPToolbarDateTimeCtrl : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CKVXPToolbarDateTimeCtrl)
public:
    // Style bit of the library picker's own: it changes its value through the date/time list only. The other low
    // bits are the system picker's DTS_ styles.
    static constexpr DWORD kListOnlyStyle = 0x1000;

    CKVXPToolbarDateTimeCtrl();
    // dwStyle is or-ed with WS_CHILD and WS_VISIBLE; iWidth 0 gives the default width; pInitial NULL keeps the
    // current time.
    CKVXPToolbarDateTimeCtrl(UINT uiID, int iImage, DWORD dwStyle = 0, int iWidth = 0,
                             const CTime* pInitial = nullptr);
    ~CKVXPToolbarDateTimeCtrl() override;

    // Class-wide switch: host the library's own picker instead of the system one.
    static BOOL UseLibraryControl;

    // Shows the value (NULL, no value: only a picker with a check box takes it) in this button's picker and in
    // every twin; FALSE when there is no picker window or the picker refuses the value.
    BOOL SetValue(const CTime* pTime);
    const CTime& GetTime() const { return m_time; }
    BOOL HasNoValue() const { return m_bNoValue; }
    DWORD GetPickerStyle() const { return m_dwStyle; }
    int GetWidth() const { return m_iWidth; }
    CKVXPDateTimeCtrl* GetLibraryPicker() const { return m_pWndLibraryPicker; }
    CKVXPDateTimeCtrlWin* GetSystemPicker() const { return m_pWndSystemPicker; }

    // Introduced virtual operations.
    // NULL (and no window left) on failure.
    virtual CKVXPDateTimeCtrlWin* CreateSystemPicker(CWnd* pParent, const RECT& rect);
    virtual CKVXPDateTimeCtrl* CreateLibraryPicker(CWnd* pParent, const RECT& rect);
    // Called after the button's settings were copied or loaded.
    virtual void OnValueApplied() {}
    virtual void ResetValue();
    virtual void ReadValueFromPicker();
    // pPicker: a twin's picker or the button-content dialog's.
    virtual void ReadValueFromWindow(CWnd* pPicker);
    virtual void WriteValueToPicker();
    virtual void WriteValueToWindow(CWnd* pPicker);
    virtual void CopyValueTo(CKVXPToolbarDateTimeCtrl* pOther);
    // The library picker of a CTime button is limited to the years a CTime holds safely.
    virtual BOOL UsesTimeTRange() { return TRUE; }

    // Overrides of the button.
    void Serialize(CArchive& ar) override;
    VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz, BOOL bCustomizeMode,
                    BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL ProcessClick(CWnd* /*pWnd*/, BOOL /*bDelay*/) override { return IsPickerVisible(); }
    void AttachToParent(CWnd* pWndParent) override;
    BOOL CopyToMenuButton(CKVXPToolbarMenuButton& menuButton) override;
    void RepositionControl() override;
    void SetControlWidth(int iWidth) override;
    HWND GetControlHwnd() const override { return AfxGetSafeHwnd(GetPickerWnd()); }
    BOOL HandleControlNotification(UINT uiNotifyCode) override;
    void SyncFromTwinButtons() override;
    HBRUSH HandleCtlColor(CDC* pDC, UINT nCtlColor) override;
    BOOL ShowsHighlightBorder() const override { return !IsPickerVisible(); }
    void ApplyFonts() override;
    int DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void ShowControl(BOOL bShow) override;
    void SetStyleFlags(UINT nStyle) override;
    BOOL UpdateControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip, LPCWSTR lpszText) override;
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    BOOL RecreateControl(CDC* pDC, LPARAM lParam) override;
    BOOL CanShowInContentDialog() const override { return TRUE; }
    void GetContentSize(CSize& size, CWnd* pDialog, DWORD_PTR dwFlags) override;
    CWnd* CreateContentControl(CWnd* pDialog, const CRect& rect) override;
    BOOL AcceptContentValue(CWnd* pControl) override;
    BOOL IsShownAsPlainButton() const override { return !IsPickerVisible(); }

protected:
    CWnd* GetPickerWnd() const;
    BOOL IsPickerVisible() const;
    // The height of the picker window on this parent.
    int GetPickerHeight(CWnd* pParent) const;
    CWnd* CreatePicker(CWnd* pParent, const RECT& rect);
    // Shows the date (the null date: no value) in the own picker and every twin; FALSE as SetValue.
    BOOL ShowValue(const COleDateTime& date);
    void DestroyPickers();
    BOOL IsPickerEnabledNow() const;
    // The value a picker shows; FALSE when it shows none (its check box unchecked).
    static BOOL ReadPickerDate(CWnd* pPicker, COleDateTime& date);
    // Shows the date in the picker; the null date unchecks it. FALSE when the picker refuses the date.
    static BOOL WritePickerDate(CWnd* pPicker, const COleDateTime& date);
    static VARIANT* DateToVariant(VARIANT* pOut, const COleDateTime& date, VARTYPE vt);
    // Every other date/time button with this command, and this one too with bIncludingSelf.
    template <class TFunc>
    void ForEachTwin(BOOL bIncludingSelf, TFunc func);

    DWORD m_dwStyle;
    CKVXPDateTimeCtrlWin* m_pWndSystemPicker;
    CKVXPDateTimeCtrl* m_pWndLibraryPicker;
    int m_iWidth;
    BOOL m_bNoValue;
    CTime m_time;
    BOOL m_bSyncing;
    BOOL m_bValueGiven;
    BOOL m_bIncludingSelf;
};
