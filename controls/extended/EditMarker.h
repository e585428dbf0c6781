// Records that the syntax edit control binds to its text: a plain marker on a line, a run of lines shown in other
// colours, and a range of characters shown in other colours. They follow deletions of lines and text and are stored
// in MFC archives.
#pragma once
#include "mfc/mfc.h"

class CKVXPEditMarker : public CObject
{
    DECLARE_SERIAL(CKVXPEditMarker)
public:
    CKVXPEditMarker() = default;
    ~CKVXPEditMarker() override = default;

    void Serialize(CArchive& ar) override;

    virtual CKVXPEditMarker& Assign(const CKVXPEditMarker& src);
    // Copies line, kind and value; the data value goes through CopyData, which keeps the own one by default.
    virtual void CopyFrom(const CKVXPEditMarker& src);
    virtual CKVXPEditMarker* Clone() const;
    // 0 outside, 1 inside, 2 overlapping a border of the range.
    virtual int IsInLineRange(int nFirstLine, int nLastLine) const;
    virtual int IsInOffsetRange(int nStart, int nEnd) const;
    virtual void OnLinesDeleted(int nFirstLine, int nLastLine);
    virtual void OnTextDeleted(int nStart, int nEnd);
    virtual BOOL CompareData(DWORD dwData) const { return m_userData == dwData; }
    virtual void CopyData(DWORD /*dwData*/) {}
    virtual void ReleaseData() {}
    virtual void SerializeData(CArchive& ar);
    // Lines inserted in front of nLine (which then becomes nLine + nCount), and characters inserted at an offset.
    virtual void OnLinesInserted(int /*nLine*/, int /*nCount*/) {}
    virtual void OnTextInserted(int /*nPosition*/, int /*nLength*/) {}

    int m_lineIndex = -1;
    DWORD m_markerKind = static_cast<DWORD>(-1);
    int m_nodeValue = 0;
    DWORD m_userData = 0;

protected:
    void SerializeBaseFields(CArchive& ar);
};

class CKVXPLineColorMarker : public CKVXPEditMarker
{
    DECLARE_SERIAL(CKVXPLineColorMarker)
public:
    static constexpr DWORD s_kindLineColor = 4;

    CKVXPLineColorMarker() { m_markerKind = s_kindLineColor; }

    // Schema 2 stores the colours and the line count after the base fields; schema 1 archives load with defaults.
    void Serialize(CArchive& ar) override;
    CKVXPEditMarker* Clone() const override;
    int IsInLineRange(int nFirstLine, int nLastLine) const override;
    void OnLinesDeleted(int nFirstLine, int nLastLine) override;
    void OnLinesInserted(int nLine, int nCount) override;
    using CKVXPEditMarker::CopyFrom;
    virtual void CopyFrom(const CKVXPLineColorMarker& src);

    COLORREF m_foreColor = static_cast<COLORREF>(-1);
    COLORREF m_backColor = static_cast<COLORREF>(-1);
    int m_lineCount = 0;
    int m_spareValue1 = 0;
    int m_spareValue2 = 0;
};

class CKVXPHiliteMarker : public CKVXPEditMarker
{
    DECLARE_SERIAL(CKVXPHiliteMarker)
public:
    static constexpr DWORD s_kindHilite = 8;

    CKVXPHiliteMarker() { m_markerKind = s_kindHilite; }

    // Schema 2 stores the colours after the range; schema 1 archives load with defaults.
    void Serialize(CArchive& ar) override;
    CKVXPEditMarker* Clone() const override;
    int IsInOffsetRange(int nStart, int nEnd) const override;
    void OnTextDeleted(int nStart, int nEnd) override;
    void OnTextInserted(int nPosition, int nLength) override;
    using CKVXPEditMarker::CopyFrom;
    virtual void CopyFrom(const CKVXPHiliteMarker& src);

    int m_rangeStart = -1;
    int m_rangeEnd = -1;
    int m_foreColor = -1;
    int m_backColor = -1;
};
