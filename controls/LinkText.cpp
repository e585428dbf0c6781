#include "controls/LinkText.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr COLORREF clrDefault = 0xFF000000;
constexpr COLORREF clrNone = static_cast<COLORREF>(-1);


// The words of one line; a space ending the line belongs to its last word.
std::vector<CString> SplitWords(const CString& strLine)
{
    std::vector<CString> words;
    const int nLength = strLine.GetLength();
    int i = 0;
    while (i < nLength)
    {
        while (i < nLength && strLine[i] == L' ')
            ++i;
        const int nStart = i;
        while (i < nLength && strLine[i] != L' ')
            ++i;
        if (i > nStart)
            words.push_back(strLine.Mid(nStart, i - nStart));
    }
    if (nLength > 0 && strLine[nLength - 1] == L' ')
    {
        if (words.empty())
            words.push_back(CString(L" "));
        else
            words.back() += L' ';
    }
    return words;
}
} // namespace

CString AFXAPI CKVXPLinkText::EscapeMarkup(const CString& str, BOOL bQuotes)
{
    CString strOut;
    for (int i = 0; i < str.GetLength(); ++i)
    {
        const WCHAR ch = str[i];
        switch (ch)
        {
        case L'&':
            strOut += L"&amp;";
            break;
        case L'<':
            strOut += L"&lt;";
            break;
        case L'>':
            strOut += L"&gt;";
            break;
        case L'"':
            if (bQuotes)
                strOut += L"&quot;";
            else
                strOut += ch;
            break;
        default:
            strOut += ch;
            break;
        }
    }
    return strOut;
}

// ---------------------------------------------------------------------------------------------------------------
// Runs.

CKVXPLinkRun& CKVXPLinkRun::operator=(const CKVXPLinkRun& src)
{
    if (this == &src)
        return *this;
    m_strText = src.m_strText;
    m_strTag = src.m_strTag;
    m_strTarget = src.m_strTarget;
    m_arRects.Copy(src.m_arRects);
    m_nLink = src.m_nLink;
    m_bVisible = src.m_bVisible;
    m_bEnabled = src.m_bEnabled;
    m_bVisited = src.m_bVisited;
    return *this;
}

void CKVXPLinkRun::AddRect(const CRect& rect)
{
    const INT_PTR nCount = m_arRects.GetSize();
    if (nCount > 0 && m_arRects[nCount - 1].top == rect.top)
    {
        CRect& rectLast = m_arRects[nCount - 1];
        rectLast.UnionRect(rectLast, rect);
        return;
    }
    m_arRects.Add(rect);
}

BOOL CKVXPLinkRun::PtInRun(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arRects.GetSize(); ++i)
    {
        if (m_arRects[i].PtInRect(point))
            return TRUE;
    }
    return FALSE;
}

void CKVXPLinkRun::ParseTarget()
{
    m_strTarget.Empty();
    if (m_strTag.GetLength() < 2)
        return;
    CString strAttributes = m_strTag.Mid(2);
    strAttributes.Trim();
    static const CString strHref(L"href=\"");
    if (strAttributes.GetLength() < strHref.GetLength() ||
        strAttributes.Left(strHref.GetLength()).CompareNoCase(strHref) != 0)
        return;
    m_strTarget = strAttributes.Mid(strHref.GetLength());
    m_strTarget = m_strTarget.Left(std::max(0, m_strTarget.GetLength() - 1));
}

void CKVXPLinkRun::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_strText << m_strTag << m_strTarget;
        ar << m_nLink << m_bVisible << m_bEnabled << m_bVisited;
    }
    else
    {
        ar >> m_strText >> m_strTag >> m_strTarget;
        ar >> m_nLink >> m_bVisible >> m_bEnabled >> m_bVisited;
    }
    m_arRects.Serialize(ar);
}

// ---------------------------------------------------------------------------------------------------------------
// Text and markup.

CKVXPLinkText& CKVXPLinkText::operator=(const CKVXPLinkText& src)
{
    if (this == &src)
        return *this;
    m_clrLink = src.m_clrLink;
    m_clrLinkVisited = src.m_clrLinkVisited;
    m_clrLinkDisabled = src.m_clrLinkDisabled;
    m_bUnderlineLinks = src.m_bUnderlineLinks;
    m_bLinkOption = src.m_bLinkOption;
    m_bAutoContrast = src.m_bAutoContrast;
    m_bSingleLine = src.m_bSingleLine;
    m_nVertAlign = src.m_nVertAlign;
    for (INT_PTR i = 0; i < src.m_arRuns.GetSize(); ++i)
        m_arRuns.Add(src.m_arRuns[i]);
    m_nLinkCount = src.m_nLinkCount;
    m_bLinksEnabled = src.m_bLinksEnabled;
    m_nVisibleLinkParts = 0;
    return *this;
}

void CKVXPLinkText::AddRun(const CString& strText, const CString& strTag)
{
    CKVXPLinkRun run;
    run.m_strText = strText;
    run.m_strText.Remove(L'\r');
    run.m_strTag = strTag;
    CString strLower(strTag);
    strLower.MakeLower();
    if (strLower == L"a" || strLower.Left(2) == L"a ")
    {
        run.m_nLink = m_nLinkCount++;
        run.ParseTarget();
    }
    m_arRuns.Add(run);
}

void CKVXPLinkText::SetMarkup(const CString& strMarkup)
{
    m_arRuns.RemoveAll();
    m_nLinkCount = 0;
    m_nVisibleLinkParts = 0;
    if (strMarkup.IsEmpty())
        return;
    m_bLinksEnabled = TRUE;
    if (strMarkup.Find(L'<') < 0 || strMarkup.Find(L'>') < 0)
    {
        AddRun(strMarkup, CString());
        return;
    }

    CString strTag;
    int nPos = 0;
    for (;;)
    {
        const int nOpen = strMarkup.Find(L'<', nPos);
        if (nOpen < 0)
        {
            if (nPos < strMarkup.GetLength())
                AddRun(strMarkup.Mid(nPos), CString());
            break;
        }
        if (nOpen > nPos || nOpen == 0)
            AddRun(strMarkup.Mid(nPos, nOpen - nPos), strTag);
        const int nClose = strMarkup.Find(L'>', nOpen);
        if (nClose < 0)
            break;
        if (!strTag.IsEmpty())
            strTag.Empty();
        else
            strTag = strMarkup.Mid(nOpen + 1, nClose - nOpen - 1);
        nPos = nClose + 1;
    }
}

CString CKVXPLinkText::GetMarkup() const
{
    CString strMarkup;
    for (INT_PTR i = 0; i < m_arRuns.GetSize(); ++i)
    {
        const CKVXPLinkRun& run = m_arRuns[i];
        if (run.m_nLink < 0)
        {
            strMarkup += EscapeMarkup(run.m_strText, FALSE);
        }
        else if (!run.m_strTarget.IsEmpty())
        {
            CString strLink;
            strLink.Format(L"<a href=\"%s\">%s</a>", EscapeMarkup(run.m_strTarget, TRUE).GetString(),
                           EscapeMarkup(run.m_strText, TRUE).GetString());
            strMarkup += strLink;
        }
        else
        {
            strMarkup += L"<a>" + EscapeMarkup(run.m_strText, TRUE) + L"</a>";
        }
    }
    return strMarkup.IsEmpty() ? CString(L"&nbsp;") : strMarkup;
}

CString CKVXPLinkText::GetPlainText() const
{
    CString strText;
    for (INT_PTR i = 0; i < m_arRuns.GetSize(); ++i)
        strText += m_arRuns[i].m_strText;
    return strText;
}

void CKVXPLinkText::EnableLinks(BOOL bEnable)
{
    m_bLinksEnabled = bEnable;
    if (!bEnable)
        SetMarkup(CString());
}

void CKVXPLinkText::Serialize(CArchive& ar)
{
    m_arRuns.Serialize(ar);
    if (!ar.IsStoring())
    {
        m_nLinkCount = 0;
        for (INT_PTR i = 0; i < m_arRuns.GetSize(); ++i)
            m_nLinkCount = std::max(m_nLinkCount, m_arRuns[i].m_nLink + 1);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Links.

const CKVXPLinkRun* CKVXPLinkText::FindLink(int nLink) const
{
    if (nLink < 0)
        return nullptr;
    for (INT_PTR i = 0; i < m_arRuns.GetSize(); ++i)
    {
        if (m_arRuns[i].m_nLink == nLink)
            return &m_arRuns[i];
    }
    return nullptr;
}

CKVXPLinkRun* CKVXPLinkText::FindLink(int nLink)
{
    return const_cast<CKVXPLinkRun*>(static_cast<const CKVXPLinkText*>(this)->FindLink(nLink));
}

int CKVXPLinkText::HitTestRun(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arRuns.GetSize(); ++i)
    {
        if (m_arRuns[i].PtInRun(point))
            return static_cast<int>(i);
    }
    return -1;
}

int CKVXPLinkText::HitTestLink(CPoint point, BOOL bEnabledOnly) const
{
    const int nRun = HitTestRun(point);
    if (nRun < 0)
        return -1;
    const CKVXPLinkRun& run = m_arRuns[nRun];
    if (run.m_nLink < 0 || (bEnabledOnly && !run.m_bEnabled))
        return -1;
    return run.m_nLink;
}

CRect CKVXPLinkText::GetLinkRect(int nLink, int nPart) const
{
    CRect rect(0, 0, 0, 0);
    const CKVXPLinkRun* pRun = FindLink(nLink);
    if (pRun == nullptr)
        return rect;
    if (nPart >= 0)
        return nPart < pRun->m_arRects.GetSize() ? pRun->m_arRects[nPart] : rect;
    for (INT_PTR i = 0; i < pRun->m_arRects.GetSize(); ++i)
    {
        if (rect.IsRectEmpty())
            rect = pRun->m_arRects[i];
        else
            rect.UnionRect(rect, pRun->m_arRects[i]);
    }
    return rect;
}

BOOL CKVXPLinkText::IsLinkVisible(int nLink) const
{
    const CKVXPLinkRun* pRun = FindLink(nLink);
    return pRun != nullptr && pRun->m_bVisible;
}

BOOL CKVXPLinkText::IsLinkEnabled(int nLink) const
{
    const CKVXPLinkRun* pRun = FindLink(nLink);
    return pRun != nullptr && pRun->m_bEnabled;
}

BOOL CKVXPLinkText::GetLinkText(int nLink, CString& strText) const
{
    const CKVXPLinkRun* pRun = FindLink(nLink);
    if (pRun == nullptr)
        return FALSE;
    strText = pRun->m_strText;
    return TRUE;
}

BOOL CKVXPLinkText::GetLinkTarget(int nLink, CString& strTarget) const
{
    const CKVXPLinkRun* pRun = FindLink(nLink);
    if (pRun == nullptr)
        return FALSE;
    strTarget = pRun->m_strTarget;
    return TRUE;
}

void CKVXPLinkText::EnableLink(int nLink, BOOL bEnable)
{
    if (CKVXPLinkRun* pRun = FindLink(nLink))
        pRun->m_bEnabled = bEnable;
}

void CKVXPLinkText::SetLinkVisited(int nLink, BOOL bVisited)
{
    if (CKVXPLinkRun* pRun = FindLink(nLink))
        pRun->m_bVisited = bVisited;
}

void CKVXPLinkText::SetHighlightText(const CString& strText, COLORREF clrBack, COLORREF clrText)
{
    m_strHighlight = strText;
    m_clrHighlightBack = clrBack;
    m_clrHighlightText = clrText;
}

void CKVXPLinkText::ClearHighlightText()
{
    m_strHighlight.Empty();
    m_clrHighlightBack = clrNone;
    m_clrHighlightText = clrNone;
}

// ---------------------------------------------------------------------------------------------------------------
// Focus.

void CKVXPLinkText::RedrawLink(int nLink)
{
    if (AfxGetSafeHwnd(m_pOwner) == nullptr || nLink < 0 || nLink >= m_nLinkCount)
        return;
    CRect rect = GetLinkRect(nLink, -1);
    if (rect.IsRectEmpty())
        return;
    rect.InflateRect(2, 2);
    m_pOwner->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVXPLinkText::SetFocused(BOOL bFocused)
{
    m_bHasFocus = bFocused;
    if (bFocused && m_nFocusedLink < 0 && m_nLinkCount > 0)
        m_nFocusedLink = 0;
    RedrawLink(m_nFocusedLink);
}

BOOL CKVXPLinkText::SetFocusedLink(int nLink)
{
    if (nLink < -1 || nLink >= m_nLinkCount || nLink == m_nFocusedLink)
        return FALSE;
    const int nOld = m_nFocusedLink;
    m_nFocusedLink = nLink;
    if (m_bHasFocus)
    {
        RedrawLink(nOld);
        RedrawLink(nLink);
    }
    return TRUE;
}

BOOL CKVXPLinkText::ProcessNavigationKey(UINT nVirtKey, BOOL bWrap)
{
    if (nVirtKey == VK_TAB)
    {
        nVirtKey = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0 ? VK_LEFT : VK_RIGHT;
        bWrap = FALSE;
    }
    const int nLast = m_nLinkCount - 1;
    if (nLast < 0)
        return FALSE;
    const int nCurrent = m_nFocusedLink;
    int nNew = nCurrent;
    switch (nVirtKey)
    {
    case VK_RIGHT:
    case VK_DOWN:
        if (nCurrent < nLast)
            nNew = nCurrent + 1;
        else if (bWrap)
            nNew = 0;
        break;
    case VK_LEFT:
    case VK_UP:
        if (nCurrent > 0)
            nNew = nCurrent - 1;
        else if (bWrap)
            nNew = nLast;
        break;
    case VK_HOME:
        nNew = 0;
        break;
    case VK_END:
        nNew = nLast;
        break;
    default:
        return FALSE;
    }
    if (nNew == nCurrent || !IsLinkVisible(nNew))
        return FALSE;
    SetFocusedLink(nNew);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing.

void CKVXPLinkText::UpdateUnderlineFont(CDC* pDC)
{
    if (!m_bUnderlineLinks)
    {
        m_fontUnderline.DeleteObject();
        return;
    }
    LOGFONT lf = {};
    HGDIOBJ hFont = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        return;
    lf.lfUnderline = TRUE;
    if (m_fontUnderline.GetSafeHandle() != nullptr)
    {
        LOGFONT lfOld = {};
        if (::GetObjectW(m_fontUnderline.GetSafeHandle(), sizeof(lfOld), &lfOld) != 0 &&
            std::memcmp(&lf, &lfOld, sizeof(lf)) == 0)
            return;
        m_fontUnderline.DeleteObject();
    }
    m_fontUnderline.CreateFontIndirect(&lf);
}

void CKVXPLinkText::DrawLinkFocus(CDC* pDC, const CRect& rect, BOOL bDotted)
{
    if (rect.IsRectEmpty())
        return;
    if (bDotted)
    {
        CKVXPDrawHelper dh(*pDC);
        dh.DrawDottedRect(rect, RGB(127, 127, 127));
        return;
    }
    const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const COLORREF clrOldBack = pDC->SetBkColor(RGB(255, 255, 255));
    pDC->DrawFocusRect(rect);
    pDC->SetBkColor(clrOldBack);
    pDC->SetTextColor(clrOldText);
}

CSize CKVXPLinkText::Draw(CDC* pDC, CRect rect, BOOL bCalcOnly, BOOL bDottedFocus)
{
    CSize sizeExtent(0, 0);
    m_nVisibleLinkParts = 0;
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return sizeExtent;

    int nSavedDC = 0;
    if (!bCalcOnly)
    {
        CRect rectClip(rect);
        CRect rectBox;
        if (pDC->GetClipBox(rectBox) != ERROR && !rectBox.IsRectEmpty())
            rectClip.IntersectRect(rectClip, rectBox);
        nSavedDC = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        UpdateUnderlineFont(pDC);
    }

    TEXTMETRICW tm = {};
    ::GetTextMetricsW(pDC->GetSafeHdc(), &tm);
    const int cyLine = tm.tmHeight + tm.tmExternalLeading;
    int x = rect.left;
    int y = rect.top;

    if (!bCalcOnly && m_nVertAlign != 0)
    {
        const int cyText = m_bSingleLine ? cyLine : Draw(pDC, rect, TRUE, FALSE).cy;
        if (cyText < rect.Height())
        {
            if (m_nVertAlign == 6)
                y = rect.top + (rect.Height() - cyText) / 2;
            else if (m_nVertAlign == 8)
                y = rect.bottom - cyText;
        }
    }

    COLORREF clrLink = clrNone;
    if (m_bUseLinkColors)
        clrLink = m_clrLink == clrDefault ? GetGlobalData()->m_clrHotLight : m_clrLink;
    const COLORREF clrDisabled = m_clrLinkDisabled == clrDefault ? ::GetSysColor(COLOR_GRAYTEXT) : m_clrLinkDisabled;
    const COLORREF clrVisited = m_clrLinkVisited == clrDefault ? clrLink : m_clrLinkVisited;
    if (m_bAutoContrast && clrLink != clrNone)
    {
        const COLORREF clrText = pDC->GetTextColor();
        if (CKVXPDrawHelper::IsDarkColor(clrText) && CKVXPDrawHelper::IsLightColor(clrLink))
            clrLink = CKVXPDrawHelper::SetLightness(clrLink, 0.11);
        else if (!CKVXPDrawHelper::IsDarkColor(clrText) && CKVXPDrawHelper::IsDarkColor(clrLink))
            clrLink = CKVXPDrawHelper::SetLightness(clrLink, 0.89);
    }

    const BOOL bHighlight = !m_strHighlight.IsEmpty() && m_clrHighlightBack != clrNone;
    CString strHighlightLower(m_strHighlight);
    strHighlightLower.MakeLower();
    const int cxSpace = pDC->GetTextExtent(CString(L" ")).cx;

    for (INT_PTR nRun = 0; nRun < m_arRuns.GetSize(); ++nRun)
    {
        CKVXPLinkRun& run = m_arRuns[nRun];
        run.ClearRects();
        run.m_bVisible = FALSE;

        BOOL bFocused = FALSE;
        BOOL bUnderlined = FALSE;
        CFont* pOldFont = nullptr;
        COLORREF clrRun = clrNone;
        if (run.m_nLink >= 0 && !bCalcOnly)
        {
            clrRun = !run.m_bEnabled ? clrDisabled : (run.m_bVisited ? clrVisited : clrLink);
            bFocused = run.m_nLink == m_nFocusedLink && m_bHasFocus;
            if (m_bUnderlineLinks && m_fontUnderline.GetSafeHandle() != nullptr)
            {
                pOldFont = pDC->SelectObject(&m_fontUnderline);
                bUnderlined = TRUE;
            }
        }
        const COLORREF clrOld = clrRun != clrNone ? pDC->SetTextColor(clrRun) : clrNone;

        CRect rectFocus(0, 0, 0, 0);
        std::vector<CString> lines;
        for (int nStart = 0;;)
        {
            const int nFeed = run.m_strText.Find(L'\n', nStart);
            if (nFeed < 0)
            {
                lines.push_back(run.m_strText.Mid(nStart));
                break;
            }
            lines.push_back(run.m_strText.Mid(nStart, nFeed - nStart));
            nStart = nFeed + 1;
        }

        for (size_t nLine = 0; nLine < lines.size(); ++nLine)
        {
            const std::vector<CString> words = SplitWords(lines[nLine]);
            // Spaces that open a line continuing the text of an earlier run keep their room.
            if (x > rect.left && !words.empty())
            {
                int nLeading = 0;
                while (nLeading < lines[nLine].GetLength() && lines[nLine][nLeading] == L' ')
                    ++nLeading;
                if (nLeading < lines[nLine].GetLength())
                    x += nLeading * cxSpace;
            }
            for (size_t nWord = 0; nWord < words.size(); ++nWord)
            {
                const CString& strWord = words[nWord];
                const BOOL bLastWord = nWord + 1 == words.size();
                const int cxWord = pDC->GetTextExtent(strWord).cx;
                if (!m_bSingleLine && x + cxWord > rect.right)
                {
                    if (bFocused && m_bFocusRectPerLine)
                    {
                        DrawLinkFocus(pDC, rectFocus, bDottedFocus);
                        rectFocus.SetRectEmpty();
                    }
                    x = rect.left;
                    y += cyLine;
                }
                const CRect rectWord(x, y, x + cxWord, y + cyLine);
                if (m_bSingleLine ? x < rect.right : y < rect.bottom)
                    run.m_bVisible = TRUE;
                if (run.m_bVisible && run.m_nLink >= 0)
                {
                    m_nVisibleLinkParts++;
                    run.AddRect(rectWord);
                }
                if (!bCalcOnly)
                {
                    int nFound = -1;
                    if (bHighlight)
                    {
                        CString strLower(strWord);
                        strLower.MakeLower();
                        nFound = strLower.Find(strHighlightLower);
                    }
                    if (nFound >= 0)
                        GetUtilities()->DrawTextWithHighlight(pDC, strWord, rectWord, DT_SINGLELINE | DT_NOPREFIX,
                                                              nFound, m_strHighlight.GetLength(), m_clrHighlightBack,
                                                              m_clrHighlightText);
                    else
                        pDC->TextOut(x, y, strWord);
                    if (bUnderlined && !bLastWord)
                        pDC->TextOut(x + cxWord, y, CString(L" "));
                    if (bFocused)
                    {
                        if (rectFocus.IsRectEmpty())
                            rectFocus = rectWord;
                        else
                            rectFocus.right = rectWord.right;
                    }
                }
                sizeExtent.cx = std::max(sizeExtent.cx, static_cast<LONG>(x + cxWord - rect.left));
                sizeExtent.cy = std::max(sizeExtent.cy, static_cast<LONG>(m_bSingleLine ? cyLine : y + cyLine - rect.top));
                x += cxWord + (bLastWord ? 0 : cxSpace);
            }
            if (!m_bSingleLine && nLine + 1 < lines.size())
            {
                y += cyLine;
                x = rect.left;
            }
        }

        if (bFocused)
            DrawLinkFocus(pDC, rectFocus, bDottedFocus);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
        if (clrOld != clrNone)
            pDC->SetTextColor(clrOld);
    }

    if (!bCalcOnly)
        pDC->RestoreDC(nSavedDC);
    if (m_nFocusedLink >= 0 && !IsLinkVisible(m_nFocusedLink))
        m_nFocusedLink = -1;
    return sizeExtent;
}
