// One button of an auto-hide strip; it stands for one auto-hidden pane and slides it in and out.
#pragma once
#include "mfc/mfc.h"

class CKVXPAutoHideToolBar;
class CKVXPDockingControlBar;
class CKVXPBaseTabbedBar;
struct CKVXPAccessibilityData;

class CKVXPAutoHideButton : public CObject
{
    DECLARE_DYNCREATE(CKVXPAutoHideButton)
public:
    CKVXPAutoHideButton();
    ~CKVXPAutoHideButton() override;

    virtual BOOL Create(CKVXPAutoHideToolBar* pParentBar, CKVXPDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    virtual void ShowButton(BOOL bShow) { m_bVisible = bShow; }
    virtual BOOL IsButtonVisible() const { return m_bVisible; }
    virtual void HighlightButton(BOOL bHighlight) { m_bHighlighted = bHighlight; }
    virtual BOOL IsHighlighted() const { return m_bHighlighted; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    virtual void UnsetAutoHideMode(CKVXPDockingControlBar* pFirstBarInGroup);
    virtual void SetAccessibilityData(CKVXPAccessibilityData& data);
    virtual CSize GetTextSize() const;

    CSize GetSize(BOOL bRecalc = FALSE) const;
    BOOL IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    void ShowAttachedWindow(BOOL bShow);
    CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    DWORD GetAlignment() const { return m_dwAlignment; }
    CKVXPAutoHideToolBar* GetParentToolBar() const { return m_pParentBar; }
    CKVXPDockingControlBar* GetAutoHideWindow() const { return m_pAutoHideWindow; }

    static int m_nBorderSize;
    static int m_nMarginSize;
    static int m_nTextMargin;
    static int m_nOverlappedTextMargin;
    static int m_nTextSizeNoIcon;
    static BOOL m_bOverlappingTabs;

protected:
    // The caption as the strip shows it: translated and, where the look asks, upper-cased.
    CString GetButtonText() const;
    BOOL IsGroupedStyle() const;

    CRect m_rect;
    DWORD m_dwAlignment;
    BOOL m_bVisible;
    BOOL m_bHighlighted;
    CKVXPAutoHideToolBar* m_pParentBar;
    CKVXPDockingControlBar* m_pAutoHideWindow;
};
