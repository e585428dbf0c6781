// The library's tooltip window: the system control keeps the tools, timing and notifications, while this
// class sizes and paints the tip (image, label, description, footer) in the current look.
#pragma once

#include "mfc/mfc.h"

#include "core/TooltipManager.h"

// Asked of the tooltip's parent (lParam: CSize*, zeroed); nonzero means the parent draws the image.
extern const UINT KVXM_GET_TOOLTIP_IMAGE_SIZE;
// Sent to a parent that answered the size request: wParam HDC, lParam RECT* of the image.
extern const UINT KVXM_ON_DRAW_TOOLTIP_IMAGE;

class CKVXPToolTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNCREATE(CKVXPToolTipCtrl)
public:
    explicit CKVXPToolTipCtrl(const CKVXPToolTipParams* pParams = nullptr);
    ~CKVXPToolTipCtrl() override = default;

    // NULL restores the defaults.
    void SetParams(const CKVXPToolTipParams* pParams);
    const CKVXPToolTipParams& GetParams() const { return m_Params; }
    // The screen point where the next tip appears; (-1, -1) lets the system place it.
    void SetLocation(int x, int y) { m_ptLocation = CPoint(x, y); }
    CPoint GetLocation() const { return m_ptLocation; }
    void SetFooter(LPCWSTR lpszFooter) { m_strFooter = lpszFooter != nullptr ? lpszFooter : L""; }
    const CString& GetFooter() const { return m_strFooter; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetFixedWidth(int nSmallImage, int nLargeImage)
    {
        m_nFixedWidthSmall = nSmallImage;
        m_nFixedWidthLarge = nLargeImage;
    }
    void SetLiteralAmpersands(BOOL bLiteral) { m_bLiteralAmpersands = bLiteral; }
    CSize GetHorzVertMargins() const { return CSize(m_nHorzMargin, m_nVertMargin); }

    BOOL HasDescription() const;
    int GetFixedWidth(BOOL bScale);

    // The record keeps the footer icon among its 32-bit values; icon handles fit them (their upper half is
    // a sign extension on 64-bit Windows).
    HICON GetFooterIcon() const { return static_cast<HICON>(ULongToHandle(m_Params.m_dwControlValues[6])); }
    void SetFooterIcon(HICON hIcon) { m_Params.m_dwControlValues[6] = HandleToULong(hIcon); }

    virtual void SetDescription(const CString strDescription);
    virtual CSize GetIconSize();
    virtual void OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrBorder);
    virtual CString GetLabel();
    virtual void OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrBorder);
    virtual BOOL OnDrawIcon(CDC* pDC, CRect rectImage);
    virtual CSize OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual CSize OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual void OnDrawSeparator(CDC* pDC, int x1, int x2, int y);
    virtual CSize OnDrawFooter(CDC* pDC, CRect rect, BOOL bCalcOnly);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnShow(NMHDR* pNMH, LRESULT* pResult);
    afx_msg BOOL OnPop(NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void ApplyDelays();
    // The whole tip into pDC: the paint path and callers that render the tip elsewhere.
    void DrawTip(CDC* pDC);
    // The window size of the current tip (label, description, image and footer with the margins).
    CSize CalcTipSize();
    BOOL IsBalloon() const { return m_Params.m_bBalloonTooltip; }
    int GetExtraHorzMargin() const { return static_cast<int>(m_Params.m_dwControlValues[0]); }
    int GetExtraVertMargin() const { return static_cast<int>(m_Params.m_dwControlValues[1]); }
    BOOL HidesSameDescription() const { return m_Params.m_dwControlValues[7] != 0; }
    CFont* GetTipFont();

    CString m_strFooter;
    CString m_strDescription;
    CSize m_sizeImage{0, 0};
    CSize m_sizeCorner{0, 0};
    int m_nHorzMargin = 0;
    int m_nVertMargin = 0;
    CPoint m_ptLocation{-1, -1};
    int m_nFixedWidthSmall = 0;
    int m_nFixedWidthLarge = 0;
    BOOL m_bDelaysReset = FALSE;
    BOOL m_bParentDrawsImage = FALSE;
    BOOL m_bLiteralAmpersands = FALSE;
    CKVXPToolTipParams m_Params;
};
