// The library's static control: paints itself in the visual manager's colours whenever one of its own
// features is in use, and leaves plain statics to the system.
#pragma once
#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

class CKVXPStatic : public CStatic
{
    DECLARE_DYNAMIC(CKVXPStatic)
public:
    CKVXPStatic();
    ~CKVXPStatic() override = default;

    // nMode 0 decides one line or wrapping from the current height, 1 forces one line, 2 wraps.
    virtual void SizeToContent(int nMode = 0);
    virtual void OnDraw(CDC* pDC);
    // FALSE when it painted nothing.
    virtual BOOL OnDrawNonClient(CDC* pDC);
    virtual BOOL IsOwnerDraw();
    virtual void OnFillBackground(CDC* pDC, const RECT* pRect);
    virtual int OnDrawText(CDC* pDC, CString& strText, RECT* pRect, UINT nFormat, BOOL bGlass);

    void SetLargeFont(BOOL bSet = TRUE, BOOL bResize = TRUE);
    void SetCaptionFont(BOOL bSet = TRUE, BOOL bResize = TRUE);
    BOOL IsLargeFont() const { return m_bLargeFont; }
    BOOL IsCaptionFont() const { return m_bCaptionFont; }
    void SetTextNoRedraw(LPCTSTR lpszText, BOOL bRedraw = FALSE);
    CSize GetImageSize();
    COLORREF GetTextColor();
    CFont* GetFont();

    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsGlassDrawing() const { return m_bGlassDrawing; }
    BOOL IsTranslateText() const { return m_bTranslateText; }
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    BOOL IsShowUnderlines() const { return m_bShowUnderlines; }
    // A manager-drawn etched line; bHorz tells its direction.
    BOOL IsSeparatorDrawnByManager(BOOL& bHorz);
    CRect GetNcBorderRect();

    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    BOOL m_bScaleIcon = FALSE;
    CKVXPImageStrip m_Images;
    BOOL m_bThemeDependentImages = FALSE;

    // Keeps a centred or right-aligned control's anchor when it is fitted to its content; off by default.
    static BOOL s_bKeepAlignmentAnchor;

protected:
    void PreSubclassWindow() override;

    // Painting and measuring text: translated, mnemonics handled; tabs add to the format.
    CString PrepareText(UINT& nFormat);
    BOOL IsSystemDrawnKind(BOOL bIconAndLinesOwn) const;
    BOOL HasBorder() const;
    void ResizeKeepingAnchor(int cx, int cy);
    void RedrawParentArea();
    void RedrawClient();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeferredRedraw(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeUnderline(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableControlTranslation(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bGlassDrawing = FALSE;
    BOOL m_bVisualManagerStyle;
    BOOL m_bTranslateText = FALSE;
    BOOL m_bBackstageMode = FALSE;
    HFONT m_hFont = nullptr;
    BOOL m_bShowUnderlines;
    BOOL m_bPrinting = FALSE;
    BOOL m_bLargeFont = FALSE;
    BOOL m_bCaptionFont = FALSE;
    BOOL m_bSuppressRepaint = FALSE;
};
