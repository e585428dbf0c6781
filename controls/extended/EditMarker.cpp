#include "mfc/mfc.h"

#include "controls/extended/EditMarker.h"

IMPLEMENT_SERIAL(CKVXPEditMarker, CObject, 1)
IMPLEMENT_SERIAL(CKVXPLineColorMarker, CKVXPEditMarker, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CKVXPHiliteMarker, CKVXPEditMarker, VERSIONABLE_SCHEMA | 2)

void CKVXPEditMarker::SerializeBaseFields(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_lineIndex << m_markerKind << m_nodeValue;
    else
        ar >> m_lineIndex >> m_markerKind >> m_nodeValue;
    SerializeData(ar);
}

void CKVXPEditMarker::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeBaseFields(ar);
}

void CKVXPEditMarker::SerializeData(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_userData;
    else
        ar >> m_userData;
}

CKVXPEditMarker& CKVXPEditMarker::Assign(const CKVXPEditMarker& src)
{
    CopyFrom(src);
    return *this;
}

void CKVXPEditMarker::CopyFrom(const CKVXPEditMarker& src)
{
    m_lineIndex = src.m_lineIndex;
    m_markerKind = src.m_markerKind;
    m_nodeValue = src.m_nodeValue;
    CopyData(src.m_userData);
}

CKVXPEditMarker* CKVXPEditMarker::Clone() const
{
    auto* pClone = static_cast<CKVXPEditMarker*>(GetRuntimeClass()->CreateObject());
    pClone->CopyFrom(*this);
    return pClone;
}

int CKVXPEditMarker::IsInLineRange(int nFirstLine, int nLastLine) const
{
    return m_lineIndex >= nFirstLine && m_lineIndex <= nLastLine ? 1 : 0;
}

int CKVXPEditMarker::IsInOffsetRange(int /*nStart*/, int /*nEnd*/) const
{
    return 0;
}

void CKVXPEditMarker::OnLinesDeleted(int /*nFirstLine*/, int /*nLastLine*/)
{
}

void CKVXPEditMarker::OnTextDeleted(int /*nStart*/, int /*nEnd*/)
{
}

// ---------------------------------------------------------------------------------------------------

void CKVXPLineColorMarker::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeBaseFields(ar);
    if (ar.IsStoring())
    {
        ar << m_foreColor << m_backColor << m_lineCount;
        return;
    }
    if (ar.GetObjectSchema() >= 2)
        ar >> m_foreColor >> m_backColor >> m_lineCount;
}

CKVXPEditMarker* CKVXPLineColorMarker::Clone() const
{
    auto* pClone = static_cast<CKVXPLineColorMarker*>(GetRuntimeClass()->CreateObject());
    pClone->CopyFrom(*this);
    return pClone;
}

void CKVXPLineColorMarker::CopyFrom(const CKVXPLineColorMarker& src)
{
    CKVXPEditMarker::CopyFrom(src);
    m_foreColor = src.m_foreColor;
    m_backColor = src.m_backColor;
    m_lineCount = src.m_lineCount;
    m_spareValue1 = src.m_spareValue1;
    m_spareValue2 = src.m_spareValue2;
}

int CKVXPLineColorMarker::IsInLineRange(int nFirstLine, int nLastLine) const
{
    const int nLastCovered = m_lineIndex + m_lineCount;
    if (nLastLine < m_lineIndex || nLastCovered < nFirstLine)
        return 0;
    return m_lineIndex < nFirstLine || nLastLine < nLastCovered ? 2 : 1;
}

void CKVXPLineColorMarker::OnLinesDeleted(int nFirstLine, int nLastLine)
{
    const int nLastCovered = m_lineIndex + m_lineCount;
    if (nLastLine < m_lineIndex)
    {
        // The run keeps its lines when lines in front of it go.
        m_lineIndex -= nLastLine - nFirstLine + 1;
        return;
    }
    if (nLastCovered < nFirstLine)
        return;
    const BOOL bStartsBefore = m_lineIndex < nFirstLine;
    const BOOL bEndsAfter = nLastCovered > nLastLine;
    if (bStartsBefore && !bEndsAfter)
        m_lineCount = nFirstLine - m_lineIndex - 1;
    else if (bStartsBefore && bEndsAfter)
        m_lineCount -= nLastLine - nFirstLine + 1;
    else if (bEndsAfter)
    {
        m_lineIndex = nFirstLine;
        m_lineCount = nLastCovered - nLastLine - 1;
    }
}

void CKVXPLineColorMarker::OnLinesInserted(int nLine, int nCount)
{
    if (nLine <= m_lineIndex)
        m_lineIndex += nCount;
    else if (nLine <= m_lineIndex + m_lineCount)
        m_lineCount += nCount;
}

// ---------------------------------------------------------------------------------------------------

void CKVXPHiliteMarker::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeBaseFields(ar);
    if (ar.IsStoring())
    {
        ar << m_rangeStart << m_rangeEnd << m_foreColor << m_backColor;
        return;
    }
    const UINT nSchema = ar.GetObjectSchema();
    ar >> m_rangeStart >> m_rangeEnd;
    if (nSchema >= 2)
        ar >> m_foreColor >> m_backColor;
}

CKVXPEditMarker* CKVXPHiliteMarker::Clone() const
{
    auto* pClone = static_cast<CKVXPHiliteMarker*>(GetRuntimeClass()->CreateObject());
    pClone->CopyFrom(*this);
    return pClone;
}

void CKVXPHiliteMarker::CopyFrom(const CKVXPHiliteMarker& src)
{
    CKVXPEditMarker::CopyFrom(src);
    m_rangeStart = src.m_rangeStart;
    m_rangeEnd = src.m_rangeEnd;
    m_foreColor = src.m_foreColor;
    m_backColor = src.m_backColor;
}

int CKVXPHiliteMarker::IsInOffsetRange(int nStart, int nEnd) const
{
    const BOOL bInside = nStart <= m_rangeStart && m_rangeStart < nEnd && m_rangeEnd <= nEnd;
    if (m_rangeStart == m_rangeEnd)
        return m_rangeStart == nStart || bInside ? 1 : 0;
    if (m_rangeStart < nEnd && nStart < m_rangeEnd)
        return bInside ? 1 : 2;
    return 0;
}

void CKVXPHiliteMarker::OnTextDeleted(int nStart, int nEnd)
{
    if (nEnd < m_rangeStart)
    {
        // The range keeps its characters when text in front of it goes.
        m_rangeStart -= nEnd - nStart;
        m_rangeEnd -= nEnd - nStart;
        return;
    }
    if (m_rangeEnd < nStart || (nStart <= m_rangeStart && m_rangeEnd <= nEnd))
        return;
    if (m_rangeStart < nStart)
    {
        if (nEnd >= m_rangeEnd)
            m_rangeEnd = nStart;
        else
            m_rangeEnd -= nEnd - nStart;
    }
    else if (nEnd < m_rangeEnd)
    {
        m_rangeStart = nStart;
        m_rangeEnd -= nEnd - nStart;
    }
}

void CKVXPHiliteMarker::OnTextInserted(int nPosition, int nLength)
{
    if (m_rangeStart < 0)
        return;
    if (nPosition <= m_rangeStart)
    {
        m_rangeStart += nLength;
        m_rangeEnd += nLength;
    }
    else if (nPosition < m_rangeEnd)
        m_rangeEnd += nLength;
}
