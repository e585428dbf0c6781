// Text with embedded hyperlinks in a small anchor markup: parsing, word-wrapped drawing into any DC,
// hit-testing, keyboard focus from link to link, and the text written back as HTML.
#pragma once
#include "mfc/mfc.h"

// One piece of the text, plain or a link.
class CKVXPLinkRun
{
public:
    CKVXPLinkRun() = default;
    CKVXPLinkRun(const CKVXPLinkRun& src) { *this = src; }
    CKVXPLinkRun& operator=(const CKVXPLinkRun& src);

    // Widens the last rectangle when the word lies on the same line, else adds it.
    void AddRect(const CRect& rect);
    void ClearRects() { m_arRects.RemoveAll(); }
    BOOL PtInRun(CPoint point) const;
    // The target from an "a" tag's first attribute, href="...".
    void ParseTarget();
    void Serialize(CArchive& ar);

    CString m_strText;
    CString m_strTag;
    CString m_strTarget;
    CArray<CRect, const CRect&> m_arRects;
    int m_nLink = -1;
    BOOL m_bVisible = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisited = FALSE;
};

template <>
inline void AFXAPI SerializeElements<CKVXPLinkRun>(CArchive& ar, CKVXPLinkRun* pElements, INT_PTR nCount)
{
    for (; nCount > 0; nCount--, pElements++)
        pElements->Serialize(ar);
}

class CKVXPLinkText
{
public:
    CKVXPLinkText() = default;
    virtual ~CKVXPLinkText() = default;
    CKVXPLinkText(const CKVXPLinkText&) = delete;
    // Appends the other text's runs and takes its look; owner, focus and highlight stay.
    CKVXPLinkText& operator=(const CKVXPLinkText& src);

    // Markup readers take &, < and > (and " inside links) as markup: texts and targets written into markup pass
    // through this first.
    static CString AFXAPI EscapeMarkup(const CString& str, BOOL bQuotes = TRUE);

    void SetMarkup(const CString& strMarkup);
    CString GetMarkup() const;
    CString GetPlainText() const;
    // FALSE also empties the text.
    void EnableLinks(BOOL bEnable = TRUE);
    BOOL AreLinksEnabled() const { return m_bLinksEnabled; }

    // Draws (or with bCalcOnly only lays out) the text in the rectangle; answers the extent used.
    CSize Draw(CDC* pDC, CRect rect, BOOL bCalcOnly = FALSE, BOOL bDottedFocus = FALSE);

    int HitTestLink(CPoint point, BOOL bEnabledOnly = TRUE) const;
    int HitTestRun(CPoint point) const;
    // nPart < 0: the union of all the link's rectangles.
    CRect GetLinkRect(int nLink, int nPart = -1) const;
    BOOL IsLinkVisible(int nLink) const;
    BOOL IsLinkEnabled(int nLink) const;
    BOOL GetLinkText(int nLink, CString& strText) const;
    BOOL GetLinkTarget(int nLink, CString& strTarget) const;
    void EnableLink(int nLink, BOOL bEnable = TRUE);
    void SetLinkVisited(int nLink, BOOL bVisited = TRUE);
    int GetLinkCount() const { return m_nLinkCount; }
    int GetVisibleLinkParts() const { return m_nVisibleLinkParts; }

    int GetRunCount() const { return static_cast<int>(m_arRuns.GetSize()); }
    const CKVXPLinkRun& GetRun(int nIndex) const { return m_arRuns[nIndex]; }

    void SetFocused(BOOL bFocused);
    BOOL HasFocus() const { return m_bHasFocus; }
    BOOL SetFocusedLink(int nLink);
    int GetFocusedLink() const { return m_nFocusedLink; }
    BOOL ProcessNavigationKey(UINT nVirtKey, BOOL bWrap = FALSE);

    void SetHighlightText(const CString& strText, COLORREF clrBack, COLORREF clrText);
    void ClearHighlightText();

    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

    void Serialize(CArchive& ar);

    COLORREF m_clrLink = 0xFF000000;
    COLORREF m_clrLinkVisited = 0xFF000000;
    COLORREF m_clrLinkDisabled = 0xFF000000;
    BOOL m_bUnderlineLinks = TRUE;
    BOOL m_bFocusRectPerLine = TRUE;
    BOOL m_bLinkOption = TRUE;
    BOOL m_bUseLinkColors = TRUE;
    BOOL m_bSingleLine = FALSE;
    // 0 top, 6 centre, 8 bottom.
    int m_nVertAlign = 0;
    BOOL m_bAutoContrast = FALSE;

protected:
    const CKVXPLinkRun* FindLink(int nLink) const;
    CKVXPLinkRun* FindLink(int nLink);
    void AddRun(const CString& strText, const CString& strTag);
    void RedrawLink(int nLink);
    void DrawLinkFocus(CDC* pDC, const CRect& rect, BOOL bDotted);
    void UpdateUnderlineFont(CDC* pDC);

    CWnd* m_pOwner = nullptr;
    CArray<CKVXPLinkRun, const CKVXPLinkRun&> m_arRuns;
    CFont m_fontUnderline;
    int m_nFocusedLink = -1;
    BOOL m_bHasFocus = FALSE;
    int m_nLinkCount = 0;
    int m_nVisibleLinkParts = 0;
    BOOL m_bLinksEnabled = TRUE;
    CString m_strHighlight;
    COLORREF m_clrHighlightBack = (COLORREF)-1;
    COLORREF m_clrHighlightText = (COLORREF)-1;
};
