#include "svg/SVGText.h"

#include "core/FlagScope.h"
#include "graphics/GraphicsManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

IMPLEMENT_DYNCREATE(CKVXPSVGText, CKVXPSVGBase)

namespace
{
// Cuts a trailing "em" (any case) off a length of at least three characters; TRUE when it did.
BOOL CutSVGEmSuffix(CString& strLength)
{
    if (strLength.GetLength() < 3 || strLength.Right(2).CompareNoCase(_T("em")) != 0)
        return FALSE;
    strLength = strLength.Left(strLength.GetLength() - 2);
    return TRUE;
}

BOOL IsSVGTextBoundsEmpty(const CKVXPRect& rect)
{
    return rect.left == rect.right || rect.top == rect.bottom;
}
} // namespace

CKVXPSVGText::CKVXPSVGText(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element, _T("text"))
{
    ReadPosition(element);
    ReadRuns(element);
    m_strText = NormalizeWhiteSpace(m_strText);
}

CKVXPSVGText::CKVXPSVGText(CKVXPSVGBase* pParent, const CString& strText) : m_strText(strText)
{
    m_pParent = pParent;
    m_strTagName = _T("text");
}

CKVXPSVGText::~CKVXPSVGText()
{
    RemoveAllRuns();
}

void CKVXPSVGText::ReadPosition(const CKVXPXmlElement& element)
{
    const double x = ReadCoordinate(element, L"x", 1, FALSE, DBL_MAX);
    m_bXGiven = x != DBL_MAX;
    m_ptPosition.x = (m_bXGiven ? x : 0.0) + ReadCoordinate(element, L"dx", 1, TRUE, 0.0);

    CString strY = element.GetAttributeText(L"y");
    m_bYGiven = !strY.IsEmpty();
    m_ptPosition.y = 0.0;
    if (m_bYGiven)
    {
        m_bYInEms = CutSVGEmSuffix(strY);
        m_ptPosition.y = ReadLength(strY, 0.0);
        if (strY.Find(_T('%')) >= 0 && m_ptPosition.y != 0.0)
            ResolvePercentage(m_ptPosition.y, 0, TRUE);
    }

    CString strDy = element.GetAttributeText(L"dy");
    m_bDyInEms = CutSVGEmSuffix(strDy);
    m_dblDy = ReadLength(strDy, 0.0);
}

void CKVXPSVGText::ReadRuns(const CKVXPXmlElement& element)
{
    const CKVXPXmlNodeList children = element.GetChildNodes();
    const long nChildren = children.GetLength();
    for (long i = 0; i < nChildren; i++)
    {
        const CKVXPXmlNode node = children.GetItem(i);
        const CString strName = node.GetName();
        if (strName == _T("tspan"))
            AddRun(new CKVXPSVGText(this, CKVXPXmlElement(node)));
        else if (strName == _T("#text"))
        {
            CString strText = node.GetText();
            strText.Trim();
            if (strText.IsEmpty())
                continue;
            if (!m_strText.IsEmpty() || m_arrRuns.GetSize() > 0)
                AddRun(new CKVXPSVGText(this, NormalizeWhiteSpace(strText)));
            else
                m_strText = strText;
        }
    }
    // Character data that is not a plain text node, a CDATA section for one.
    if (m_strText.IsEmpty() && nChildren <= 1 && m_arrRuns.GetSize() == 0)
        m_strText = element.GetText();
}

void CKVXPSVGText::AddRun(CKVXPSVGText* pRun)
{
    pRun->m_pParent = this;
    m_arrRuns.Add(pRun);
}

void CKVXPSVGText::RemoveAllRuns()
{
    for (INT_PTR i = 0; i < m_arrRuns.GetSize(); i++)
        delete m_arrRuns[i];
    m_arrRuns.RemoveAll();
    m_rectBounds = CKVXPRect();
}

CString AFXAPI CKVXPSVGText::NormalizeWhiteSpace(const CString& strText)
{
    CString strResult;
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; i++)
    {
        const TCHAR ch = strText[i];
        if (ch == _T('\r'))
            continue;
        if (ch != _T('\n'))
        {
            strResult += ch;
            continue;
        }
        while (i + 1 < nLength && IsWhiteSpace(strText[i + 1]))
            i++;
        strResult += _T(' ');
    }
    strResult.Trim(_T(" \t\r\n"));
    return strResult;
}

CKVXPSVGText* CKVXPSVGText::GetOutermostText()
{
    CKVXPSVGText* pOutermost = this;
    for (CKVXPSVGText* pParent = DYNAMIC_DOWNCAST(CKVXPSVGText, m_pParent); pParent != NULL;
         pParent = DYNAMIC_DOWNCAST(CKVXPSVGText, pParent->m_pParent))
        pOutermost = pParent;
    return pOutermost;
}

BOOL CKVXPSVGText::Draw(CKVXPGraphicsManager* pGM)
{
    if (m_bMeasureMode)
        m_rectBounds = CKVXPRect();
    CKVXPSVGText* pOutermost = GetOutermostText();
    if (pOutermost == this)
        m_ptCurrent = m_ptPosition;

    const CKVXPTextFormat* pFormat = GetTextFormat();
    if (!pFormat->GetFontFamily().IsEmpty() && pFormat->GetFontSize() != 0.0f && !m_strText.IsEmpty())
        DrawOwnRun(pGM, *pFormat, *pOutermost);

    for (INT_PTR i = 0; i < m_arrRuns.GetSize(); i++)
        DrawChildRun(pGM, *m_arrRuns[i]);
    return TRUE;
}

void CKVXPSVGText::DrawOwnRun(CKVXPGraphicsManager* pGM, const CKVXPTextFormat& format, CKVXPSVGText& outermost)
{
    const CKVXPSize size = pGM->GetTextSize(m_strText, format);
    const double dblEm = std::fabs(format.GetFontSize());
    const double x = m_bXGiven ? m_ptPosition.x : outermost.m_ptCurrent.x;
    double y = m_bYInEms ? m_ptPosition.y * dblEm : m_ptPosition.y;
    y += m_bDyInEms ? m_dblDy * dblEm : m_dblDy;
    if (!m_bYGiven)
        y += outermost.m_ptCurrent.y;

    double dblAnchorOffset = 0.0;
    if (format.GetTextAlignment() == CKVXPTextFormat::TEXT_ALIGNMENT_TRAILING)
        dblAnchorOffset = -size.width;
    else if (format.GetTextAlignment() == CKVXPTextFormat::TEXT_ALIGNMENT_CENTER)
        dblAnchorOffset = -size.width * 0.5;

    // The bottom of the box is the baseline.
    const CKVXPRect rectBox(x + dblAnchorOffset, y - size.height + m_dblBaselineShift, x + size.width + dblAnchorOffset,
                            y + m_dblBaselineShift);
    if (m_bMeasureMode)
        m_rectBounds = CKVXPRect(rectBox.left, rectBox.top, rectBox.right + 1.0, rectBox.bottom + 1.0);
    else
    {
        PaintWithResolvedPaints(pGM, [&](CKVXPSVGPaint& paintFill, CKVXPSVGPaint& paintStroke, double, const CKVXPStrokeStyle*) {
            pGM->DrawText(m_strText, rectBox, format, paintStroke.IsEmpty() ? paintFill : paintStroke);
        });
    }

    // Runs are trimmed: the width of a hyphen stands for the space between two of them.
    outermost.m_ptCurrent = CKVXPPoint(x + size.width + dblAnchorOffset, y);
    outermost.m_ptCurrent.x += pGM->GetTextSize(_T("-"), format).width;
}

void CKVXPSVGText::DrawChildRun(CKVXPGraphicsManager* pGM, CKVXPSVGText& run)
{
    {
        const CKVXPFlagScope measureMode(run.m_bMeasureMode, m_bMeasureMode);
        run.ApplyClassStyles();
        run.Draw(pGM);
    }
    if (m_bMeasureMode && !IsSVGTextBoundsEmpty(run.m_rectBounds))
        AddToBounds(run.m_rectBounds);
}

void CKVXPSVGText::AddToBounds(const CKVXPRect& rect)
{
    if (IsSVGTextBoundsEmpty(m_rectBounds))
    {
        m_rectBounds = rect;
        return;
    }
    m_rectBounds.left = std::min(m_rectBounds.left, rect.left);
    m_rectBounds.top = std::min(m_rectBounds.top, rect.top);
    m_rectBounds.right = std::max(m_rectBounds.right, rect.right);
    m_rectBounds.bottom = std::max(m_rectBounds.bottom, rect.bottom);
}

CKVXPRect* CKVXPSVGText::GetBoundingRect(CKVXPRect* pOut)
{
    *pOut = m_rectBounds;
    return pOut;
}

void CKVXPSVGText::PrepareToDraw(CKVXPGraphicsManager* pGM)
{
    if (pGM == NULL || !IsSVGTextBoundsEmpty(m_rectBounds))
        return;
    const CKVXPFlagScope measureMode(m_bMeasureMode, TRUE);
    Draw(pGM);
}

BOOL CKVXPSVGText::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGText* pOther = DYNAMIC_DOWNCAST(CKVXPSVGText, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL || !CKVXPSVGBase::IsEqual(other) || m_arrRuns.GetSize() != pOther->m_arrRuns.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_arrRuns.GetSize(); i++)
    {
        if (!m_arrRuns[i]->IsEqual(*pOther->m_arrRuns[i]))
            return FALSE;
    }
    return m_strText == pOther->m_strText && m_bXGiven == pOther->m_bXGiven && m_bYGiven == pOther->m_bYGiven &&
           m_dblDy == pOther->m_dblDy && m_bYInEms == pOther->m_bYInEms && m_bDyInEms == pOther->m_bDyInEms;
}

void CKVXPSVGText::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    RemoveAllRuns();
    const CKVXPSVGText* pOther = DYNAMIC_DOWNCAST(CKVXPSVGText, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    m_strText = pOther->m_strText;
    m_bXGiven = pOther->m_bXGiven;
    m_bYGiven = pOther->m_bYGiven;
    m_dblDy = pOther->m_dblDy;
    m_bYInEms = pOther->m_bYInEms;
    m_bDyInEms = pOther->m_bDyInEms;
    for (INT_PTR i = 0; i < pOther->m_arrRuns.GetSize(); i++)
    {
        CKVXPSVGBase* pCopy = pOther->m_arrRuns[i]->CreateCopy(this);
        if (CKVXPSVGText* pRun = DYNAMIC_DOWNCAST(CKVXPSVGText, pCopy); pRun != NULL)
            m_arrRuns.Add(pRun);
        else
            delete pCopy;
    }
}

void CKVXPSVGText::Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness)
{
    CKVXPSVGBase::Recolor(clrSource, clrTarget, bKeepLightness);
    ForEachRun([&](CKVXPSVGText& run) { run.Recolor(clrSource, clrTarget, bKeepLightness); });
}

void CKVXPSVGText::ReplaceColor(COLORREF clrFrom, COLORREF clrTo)
{
    CKVXPSVGBase::ReplaceColor(clrFrom, clrTo);
    ForEachRun([&](CKVXPSVGText& run) { run.ReplaceColor(clrFrom, clrTo); });
}

void CKVXPSVGText::InvertColors()
{
    CKVXPSVGBase::InvertColors();
    ForEachRun([](CKVXPSVGText& run) { run.InvertColors(); });
}

void CKVXPSVGText::InvertLightness()
{
    CKVXPSVGBase::InvertLightness();
    ForEachRun([](CKVXPSVGText& run) { run.InvertLightness(); });
}

void CKVXPSVGText::ConvertToGrayscale(double dblFactor)
{
    CKVXPSVGBase::ConvertToGrayscale(dblFactor);
    ForEachRun([&](CKVXPSVGText& run) { run.ConvertToGrayscale(dblFactor); });
}

void CKVXPSVGText::MakeLighter(double dblRatio)
{
    CKVXPSVGBase::MakeLighter(dblRatio);
    ForEachRun([&](CKVXPSVGText& run) { run.MakeLighter(dblRatio); });
}

void CKVXPSVGText::MakeDarker(double dblRatio)
{
    CKVXPSVGBase::MakeDarker(dblRatio);
    ForEachRun([&](CKVXPSVGText& run) { run.MakeDarker(dblRatio); });
}

void CKVXPSVGText::MakeMonochrome()
{
    CKVXPSVGBase::MakeMonochrome();
    ForEachRun([](CKVXPSVGText& run) { run.MakeMonochrome(); });
}

void CKVXPSVGText::MultiplyOpacity(double dblFactor)
{
    CKVXPSVGBase::MultiplyOpacity(dblFactor);
    ForEachRun([&](CKVXPSVGText& run) { run.MultiplyOpacity(dblFactor); });
}
