// The library's slider: the system trackbar keeps the value, range, ticks and keyboard, and this class paints its
// channel, ticks and thumb through the visual manager and adds a filled range, a reversed direction and its own
// thumb tracking.
#pragma once
#include "mfc/mfc.h"

// Sets the library-wide draw-with-alpha (glass) flag for one paint pass and restores it when it goes.
class CKVXPImageFlagScope
{
public:
    explicit CKVXPImageFlagScope(BOOL bDrawWithAlpha);
    virtual ~CKVXPImageFlagScope();
    CKVXPImageFlagScope(const CKVXPImageFlagScope&) = delete;
    CKVXPImageFlagScope& operator=(const CKVXPImageFlagScope&) = delete;

private:
    BOOL m_bSaved;
};

class CKVXPSliderCtrl : public CSliderCtrl
{
    DECLARE_DYNAMIC(CKVXPSliderCtrl)
public:
    CKVXPSliderCtrl();
    ~CKVXPSliderCtrl() override = default;

    // Reverse flags.
    static constexpr DWORD kReverseVertical = 0x1;
    static constexpr DWORD kReverseHorizontal = 0x2;

    // clrFill -1: the visual manager's fill colour.
    void EnableSelRange(BOOL bEnable = TRUE, COLORREF clrFill = (COLORREF)-1, BOOL bRedraw = TRUE);
    BOOL IsSelRangeEnabled() const;
    BOOL IsProgressMode() const { return m_bProgressMode; }
    COLORREF GetFillColor() const { return m_clrFill; }
    void SetReverseOrder(DWORD dwFlags, BOOL bRedraw = TRUE);
    DWORD GetReverseOrder() const { return m_dwReverseFlags; }
    BOOL IsReversed() const;
    // Only a custom-drawn slider paints its own client area.
    BOOL IsCustomDrawn() const;
    // nMode 0 removes the end buttons; nRepeatDelay 0 means no auto-repeat; nStep 0 or less is the line size.
    void SetEndButtons(int nMode, UINT nRepeatDelay = 200, int nStep = 0, BOOL bRedraw = TRUE);
    int GetEndButtonsMode() const { return m_nEndButtonsMode; }
    UINT GetEndButtonsRepeatDelay() const { return m_nRepeatDelay; }
    int GetEndButtonsStep() const { return m_nEndButtonStep; }
    // lpszFormat NULL removes the label; bAfter puts it right of (below) the channel.
    void SetLabel(LPCWSTR lpszFormat, BOOL bAfter = TRUE);
    const CString& GetLabelFormat() const { return m_strLabelFormat; }
    BOOL IsLabelAfter() const { return m_bLabelAfter; }

    virtual CRect GetSelectionRect();
    virtual BOOL HasLabel() const { return !m_strLabelFormat.IsEmpty(); }
    virtual BOOL IsCtrlDisabled() const;
    // A hook for hosts that make their button follow the value; the control itself never asks.
    virtual BOOL IsSyncedWithOwner() const { return FALSE; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnPosChanged(int /*nOldPos*/, int /*nNewPos*/) {}
    virtual void OnDrawChannel(CDC* pDC, BOOL bVert, CRect rectChannel, BOOL bGlass);
    virtual void OnDrawThumb(CDC* pDC, CRect rectThumb, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bVert,
                             BOOL bLeftTop, BOOL bRightBottom, BOOL bGlass);
    virtual void OnClickEndButton(BOOL bMinus);
    virtual void FormatLabel(int nValue, CString& strOut);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    // 0 never, 1 whenever focused, 2 as the system's keyboard-cue setting says.
    int m_nFocusRectMode;
    BOOL m_bSnapRangeToTicks;
    // The control tracks the thumb itself instead of the trackbar.
    BOOL m_bOwnTracking;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FullRedraw();
    void RedrawClient();
    void NotifyPosChanged(int nOldPos);
    void RefreshProgressFill(int nPos);
    void MirrorRect(CRect& rect) const;
    // The channel with its along-axis extent in left/right for a horizontal and top/bottom for a vertical slider.
    CRect GetChannelRectOriented() const;
    BOOL SetPosFromPoint(CPoint pt, BOOL bFinal);
    BOOL OnKeyStep(UINT nChar);
    int GetEndButtonStepValue() const;
    // Posts WM_HSCROLL or WM_VSCROLL with the code and the current position to the owner (or parent).
    void PostScrollNotification(UINT nCode);
    void StopChannelPaging();
    void ScaleEndButtonSize();
    // The tick positions along the axis as step 2.10-2.11 of the painting gives them (negatives skipped).
    void CollectTickPositions(CArray<int, int>& arPositions, const CRect& rectChannel, const CRect& rectThumb) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnApplyFrameChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bThumbHot;
    BOOL m_bThumbPressed;
    BOOL m_bDragging;
    BOOL m_bLeaveTracking;
    int m_nTickFreq;
    COLORREF m_clrFill;
    int m_nEndButtonsMode;
    int m_nEndButtonStep;
    int m_nEndButtonSize;
    UINT m_nRepeatDelay;
    BOOL m_bFrameChangePending;
    BOOL m_bProgressMode;
    int m_nLastFilledPos;
    BOOL m_bPainting;
    DWORD m_dwReverseFlags;
    int m_nChannelPaging;
    CString m_strLabelFormat;
    BOOL m_bLabelAfter;

    // Applies a frame change requested before the window existed.
    static constexpr UINT s_nFrameChangeMessage = 0x7E9;
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT_PTR kPagingTimer = 2;
};
