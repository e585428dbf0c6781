// The library's date and time edit control: one COleDateTime shown as separately editable parts (day, month, year,
// hour, minute, second, AM/PM) in the order and with the separators of the user's locale, optionally preceded by a
// check box (unchecked, the control holds no value) and followed by a spin button and a drop-down button.
#pragma once
#include "mfc/mfc.h"

#include "controls/extended/SpinButtonCtrl.h"

class CKVXPCalendar;
struct CKVXPDateTimeListOptions;

class CKVXPDateTimeCtrl : public CButton
{
    DECLARE_DYNAMIC(CKVXPDateTimeCtrl)
public:
    CKVXPDateTimeCtrl();
    ~CKVXPDateTimeCtrl() override = default;

    // Options word bits (GetState / SetState).
    static constexpr WORD kSpin = 0x001;
    static constexpr WORD kDate = 0x002;
    static constexpr WORD kTime = 0x004;
    static constexpr WORD kCheckBox = 0x008;
    static constexpr WORD kDropDown = 0x010;
    static constexpr WORD k24Hour = 0x020;
    static constexpr WORD kChecked = 0x040;
    static constexpr WORD k24HourByLocale = 0x080;
    static constexpr WORD kSeconds = 0x100;
    static constexpr WORD kDropDownList = 0x200;

    // Part kinds.
    enum
    {
        kPartNone = 0,
        kPartCheckBox = 1,
        kPartDay = 2,
        kPartMonth = 3,
        kPartYear = 4,
        kPartHour = 5,
        kPartMinute = 6,
        kPartAmPm = 7,
        kPartSecond = 8
    };
    static constexpr int kMaxParts = 8;
    static constexpr UINT kSpinId = 1;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Virtual operations, in slot order.
    virtual void GetDisplayText(CString& strText);
    virtual void ReleaseDropButton();
    // The dropped calendar window, or null.
    virtual CKVXPCalendar* DropDownCalendar();
    // Asked before the date/time list opens at the screen point (x, y); FALSE keeps it closed. The options may be
    // adjusted.
    virtual BOOL CanShowDateTimeList(int /*x*/, int /*y*/, CKVXPDateTimeListOptions& /*options*/) { return TRUE; }
    // Drops the date/time list under the control and takes the date chosen there.
    virtual void ShowDateTimeList(BOOL bTimePage);
    virtual BOOL OnDropDown(BOOL bByMouse);
    virtual void OnValueChanged();
    // The calendar closes with a chosen date or the null date.
    virtual void CloseCalendar(const COleDateTime& date);
    // Called once the date/time list has closed.
    virtual void OnDateTimeListClosed() {}
    virtual void BuildParts();

    void SetState(WORD wOptions, WORD wMask);
    WORD GetState() const;

    void SetDate(const COleDateTime& date);
    void SetDate(DATE date) { SetDate(COleDateTime(date)); }
    // 0 while unchecked; the parts that are not shown come from today (date) or are 0 (time).
    DATE GetDate() const;
    const COleDateTime& GetValue() const { return m_date; }
    // FALSE when the bound would leave an empty range; nothing changes then.
    BOOL SetMinDate(DATE date);
    BOOL SetMaxDate(DATE date);
    const COleDateTime& GetMinDate() const { return m_dateMin; }
    const COleDateTime& GetMaxDate() const { return m_dateMax; }
    BOOL IsInRange(const COleDateTime& date) const;

    void SetAutoSize(BOOL bAutoSize);
    void SetListOnlyMode(BOOL bOn);
    void SetTextColor(COLORREF clr, BOOL bRedraw = TRUE);
    void SetBackgroundColor(COLORREF clr, BOOL bRedraw = TRUE);
    void SetEmptyText(const CString& strText, BOOL bRedraw = TRUE);
    void SetDropDownOffset(POINT pt) { m_ptDropDownOffset = pt; }
    CPoint GetDropDownOffset() const { return m_ptDropDownOffset; }
    void SetSpinParentBackground(BOOL bOn);
    void SetVisualManagerMode(BOOL bOn);

    // Editing steps; each stores only a value in range and notifies the owner when it does.
    void Step(int nDelta);
    void SetToLimit(BOOL bFirst);
    void TypeDigit(int nDigit);
    void TypeMonthLetter(UINT nKey);
    void TypeDesignatorLetter(UINT nKey);
    void NextPart();
    void PreviousPart();
    void ToggleCheck();

    void Layout(int nLeft, int nTop, int nRight, int nBottom);
    void Relayout();
    HFONT GetControlFont();
    CString FormatPart(int nIndex) const;

    int GetPartCount() const { return m_nPartCount; }
    int GetPartKind(int nIndex) const { return m_arPartKinds[nIndex]; }
    const RECT& GetPartRect(int nIndex) const { return m_arPartRects[nIndex]; }
    int GetCurrentPartIndex() const { return m_nCurrentPart; }
    int GetCurrentPartKind() const { return m_nCurrentKind; }
    BOOL IsChecked() const { return m_bChecked; }
    BOOL Is24HourClock() const { return m_b24Hour; }
    const CRect& GetDropButtonRect() const { return m_rectDropButton; }
    const CRect& GetCheckBoxRect() const { return m_rectCheckBox; }
    const CRect& GetEditRect() const { return m_rectEdit; }
    CKVXPSpinButtonCtrl& GetSpinButton() { return m_wndSpin; }
    CKVXPCalendar* GetDroppedCalendar() const { return m_pCalendar; }
    // The date/time list popup while it is open, else NULL; the list's run keeps it.
    HWND GetOpenListWindow() const { return m_hListWnd; }
    void SetOpenListWindow(HWND hWnd) { m_hListWnd = hWnd; }
    BOOL IsDropButtonPressed() const { return m_bDropButtonPressed; }
    BOOL IsDropButtonHot() const { return m_bDropButtonHot; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bStretchCheckBox;
    int m_nMonthFormat;
    int m_nDateOrder;
    BOOL m_bTwoDigitYear;
    int m_nCenturyWindowEnd;
    BOOL m_bKeepProgramLocale;
    // The dropped calendar shows a bold control font in normal weight.
    BOOL m_bNormalWeightDropDownFont = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRoundedCornersAllowed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIsControlActive(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableControlTranslation(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ResolveMonthFormat();
    void MeasureSampleDate(CDC& dc);
    void NormalizeRange();
    void PlaceSpinButton(int nWidth, int nHeight, int nLeft, int nTop, int nSpinWidth);
    void EnableSpinToMatch();
    CString SeparatorAfter(int nIndex) const;
    CString FormatKind(int nKind, const COleDateTime& date) const;
    // Stores a value that passes the range test, repaints the parts and notifies the owner.
    BOOL StoreEdit(const COleDateTime& date);
    void RedrawPart(int nIndex);
    void MoveToPart(int nIndex);
    BOOL IsUncheckedWithCheckBox() const { return m_bHasCheckBox && !m_bChecked; }
    void DrawParts(CDC& dc, COLORREF clrText, COLORREF clrGray, BOOL bEnabled);
    void DrawDropButton(CDC& dc, BOOL bDisabled);
    void RedrawDropButton();
    BOOL IsDropDownOpen() const { return m_pCalendar != nullptr || m_hListWnd != nullptr; }

    BOOL m_bCheckBoxOption;
    BOOL m_bDropDownOption;
    BOOL m_bDropDownListOption;
    BOOL m_bDateOption;
    BOOL m_bTimeOption;
    BOOL m_bSpinOption;
    BOOL m_bAutoSize;
    BOOL m_bVisualManagerStyle;
    HFONT m_hFont;
    BOOL m_bListOnly;
    HWND m_hListWnd;
    CRect m_rectCheckBox;
    CRect m_rectDropButton;
    CRect m_rectEdit;
    COleDateTime m_date;
    COleDateTime m_dateMin;
    COleDateTime m_dateMax;
    int m_nCurrentKind;
    int m_nCurrentPart;
    BOOL m_bHasCheckBox;
    BOOL m_bChecked;
    int m_arPartKinds[kMaxParts];
    CRect m_arPartRects[kMaxParts];
    int m_nPartCount;
    BOOL m_b24Hour;
    BOOL m_b24HourByLocale;
    BOOL m_bSeconds;
    BOOL m_bFocused;
    CString m_strDateSeparator;
    CString m_strTimeSeparator;
    int m_nPendingDigit;
    CKVXPSpinButtonCtrl m_wndSpin;
    CRect m_rectSpin;
    CKVXPCalendar* m_pCalendar;
    BOOL m_bDropButtonPressed;
    BOOL m_bDropButtonHot;
    BOOL m_bCheckBoxHot;
    int m_nContentWidth;
    int m_nContentHeight;
    CString m_strAM;
    CString m_strPM;
    COleDateTime m_dateSample;
    int m_nYearDigits;
    BOOL m_bCreatedByControl;
    COLORREF m_clrText;
    COLORREF m_clrBackground;
    CString m_strEmptyText;
    BOOL m_bShowTodayButton;
    BOOL m_bSpinParentBackground;
    CPoint m_ptDropDownOffset;
    BOOL m_bSwallowNextClick;
    BOOL m_bMouseTracking;
    BOOL m_bTranslationEnabled;
};
