// Information boxes: a framed message block with icon, caption, wrapped text, links and an accent strip,
// drawn by one record and shown by a control and by a document view.
#pragma once
#include "mfc/mfc.h"

#include "controls/LinkText.h"
#include "controls/extended/Static.h"
#include "themes/ImageStrip.h"

// Sent to the owner of an information-box control when a link is clicked: wParam the control id, lParam the
// link's target text (0 when the trailing link has none), valid only during the call.
extern const UINT KVXM_INFOBOX_LINK_CLICKED;

class CKVXPInfoBoxImpl
{
public:
    explicit CKVXPInfoBoxImpl(CWnd* pOwner = nullptr);
    virtual ~CKVXPInfoBoxImpl() = default;
    CKVXPInfoBoxImpl(const CKVXPInfoBoxImpl&) = delete;
    CKVXPInfoBoxImpl& operator=(const CKVXPInfoBoxImpl&) = delete;

    // Lays out and (unless bMeasureOnly) draws the box in rect; answers the frame grown by the shadow depth.
    CRect Draw(CDC* pDC, CRect rect, const CString& strText, const CString& strCaption, HICON hIcon = nullptr,
               BOOL bMeasureOnly = FALSE, BOOL bNoClip = FALSE);
    void ResetFonts();
    // Cursor and hover handling of the owner window; FALSE lets the window handle the cursor.
    BOOL OnSetCursor();
    void OnMouseLeave();

    // The markup given to the link helper: the body, then the trailing link as an anchor. Link text and
    // target are escaped so that they cannot end the anchor or start another one.
    CString BuildMarkup(const CString& strText) const;

    void SetOwner(CWnd* pOwner)
    {
        m_pOwner = pOwner;
        m_LinkText.SetOwner(pOwner);
    }
    CWnd* GetOwner() const { return m_pOwner; }
    void SetColors(COLORREF clrBack, COLORREF clrText, COLORREF clrBorder, COLORREF clrLink,
                   COLORREF clrCaption = 0xFF000000)
    {
        m_clrBack = clrBack;
        m_clrText = clrText;
        m_clrBorder = clrBorder;
        m_clrLink = clrLink;
        m_clrCaption = clrCaption;
    }
    void SetMargins(int nLeft, int nTop, int nRight, int nBottom)
    {
        m_rectMargins.SetRect(nLeft, nTop, nRight, nBottom);
    }
    void SetAlignment(int nHorzAlign, int nVertAlign)
    {
        m_nHorzAlign = nHorzAlign;
        m_nVertAlign = nVertAlign;
    }
    void SetAccent(COLORREF clrAccent, int nWidth = 5, BOOL bLeft = TRUE)
    {
        m_clrAccent = clrAccent;
        m_nAccentWidth = nWidth;
        m_bAccentLeft = bLeft;
    }
    void SetLink(const CString& strText, const CString& strTarget = CString())
    {
        m_strLinkText = strText;
        m_strLinkTarget = strTarget;
    }
    void SetFont(HFONT hFont)
    {
        m_hFont = hFont;
        ResetFonts();
    }
    void SetCaptionFontKind(int nKind)
    {
        m_nCaptionFontKind = nKind;
        ResetFonts();
    }
    CKVXPLinkText& GetLinkText() { return m_LinkText; }
    CKVXPImageStrip& GetImages() { return m_Images; }
    const CRect& GetLinkRect() const { return m_rectLink; }
    const CRect& GetMoreRect() const { return m_rectMore; }
    BOOL IsTruncated() const { return m_bTruncated; }
    BOOL IsPrinting() const { return m_bPrinting; }
    BOOL IsLinkHot() const { return m_bLinkHot; }
    int GetTextLeft() const { return m_nTextLeft; }

    COLORREF m_clrBack = 0xFF000000;
    COLORREF m_clrText = 0xFF000000;
    COLORREF m_clrCaption = 0xFF000000;
    COLORREF m_clrBorder = 0xFF000000;
    COLORREF m_clrLink = 0xFF000000;
    BOOL m_bAlwaysUnderlineLink = TRUE;
    // Left, top, right, bottom at 96 DPI; negative means 10.
    CRect m_rectMargins{-1, -1, -1, -1};
    // Block: 0 left, 6 centre, other right. Texts: 2 right, 6 centre, other left. -1: block centred, texts left.
    int m_nHorzAlign = -1;
    // 0 top, 6 centre, other bottom; -1 centre.
    int m_nVertAlign = -1;
    COLORREF m_clrAccent = static_cast<COLORREF>(-1);
    int m_nAccentWidth = 5;
    BOOL m_bAccentLeft = TRUE;
    BOOL m_bShadow = FALSE;
    int m_nImageIndex = -1;
    BOOL m_bShowMoreGlyph = FALSE;
    // 1 bold body font, 2 the large font, other values the body font.
    int m_nCaptionFontKind = 1;
    BOOL m_bStretchWidth = FALSE;
    BOOL m_bStretchHeight = FALSE;
    BOOL m_bRoundedCorners = FALSE;
    BOOL m_bThemeColors = FALSE;
    BOOL m_bMarkup = FALSE;
    HFONT m_hFont = nullptr;
    BOOL m_bLinkGapIsTopMargin = TRUE;
    BOOL m_bLinkFocused = FALSE;
    BOOL m_bLinkHot = FALSE;

protected:
    CFont* SelectBodyFont(CDC* pDC, CWnd* pWnd);
    CFont* GetCaptionFont(CWnd* pWnd, CFont* pBodyFont);
    // Scales by printer / screen DPI while printing, rounding half away from zero.
    int ScaleForPrinter(int nValue, BOOL bVert) const;
    void RedrawLinkRect(int nGrow);

    CKVXPImageStrip m_Images;
    CFont m_fontPrint;
    CFont m_fontCaptionBold;
    CFont m_fontLink;
    CFont m_fontCaptionLarge;
    int m_nCaptionLineHeight = 0;
    BOOL m_bTruncated = FALSE;
    CRect m_rectMore;
    int m_nTextLeft = 0;
    CRect m_rectLink;
    CString m_strLinkText;
    CString m_strLinkTarget;
    CWnd* m_pOwner = nullptr;
    UINT m_nLastDpi = 0;
    BOOL m_bPrinting = FALSE;
    UINT m_nScreenDpiX = 0;
    UINT m_nScreenDpiY = 0;
    UINT m_nPrinterDpiX = 0;
    UINT m_nPrinterDpiY = 0;
    int m_nMouseTracked = 0;
    CKVXPLinkText m_LinkText;

    friend class CKVXPInfoBoxCtrl;
};

class CKVXPInfoBoxCtrl : public CKVXPStatic
{
    DECLARE_DYNAMIC(CKVXPInfoBoxCtrl)
public:
    CKVXPInfoBoxCtrl();
    ~CKVXPInfoBoxCtrl() override;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff) override;

    // The text drawn as the body; the window text stays what the caller set.
    void SetContent(const CString& strText, BOOL bRedraw = TRUE);
    const CString& GetContent() const { return m_strContent; }
    void SetCaption(const CString& strCaption, BOOL bRedraw = TRUE);
    const CString& GetCaption() const { return m_strCaption; }
    void SetIcon(HICON hIcon, BOOL bRedraw = TRUE);
    CKVXPInfoBoxImpl& GetInfoBox() { return m_InfoBox; }

    BOOL IsOwnerDraw() override { return TRUE; }
    void OnDraw(CDC* pDC) override;

protected:
    void PreSubclassWindow() override;
    void SendLinkClicked();

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT nID, NMHDR* pNMH, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CKVXPInfoBoxImpl m_InfoBox;
    CString m_strContent;
    CToolTipCtrl* m_pToolTip = nullptr;
    CString m_strCaption;
    HICON m_hIcon = nullptr;
};

class CKVXPInfoBoxView : public CView
{
    DECLARE_DYNCREATE(CKVXPInfoBoxView)
protected:
    CKVXPInfoBoxView();

public:
    ~CKVXPInfoBoxView() override = default;

    void SetText(const CString& strText, BOOL bRedraw = TRUE);
    const CString& GetText() const { return m_strText; }
    void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }
    const CString& GetCaption() const { return m_strCaption; }
    CKVXPInfoBoxImpl& GetInfoBox() { return m_InfoBox; }

    virtual void OnBeforeDrawInfoBox() {}
    virtual void OnClickInfoBoxLink(CPoint /*point*/) {}
    virtual void DrawInfoBox(CDC* pDC, CRect rect);

    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // 0xFF000000 takes the visual manager's info-box background.
    COLORREF m_clrBackground = 0xFF000000;
    // At 96 DPI, on both sides.
    int m_nHorzMargin = 0;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CKVXPInfoBoxImpl m_InfoBox;
    CString m_strCaption;
    CString m_strText;
};
