#include "svg/SVGPath.h"

#include "graphics/GraphicsManager.h"

#include <cfloat>
#include <cmath>

IMPLEMENT_DYNCREATE(CKVXPSVGPath, CKVXPSVGBase)

namespace
{
typedef CArray<CKVXPComplexGeometry*, CKVXPComplexGeometry*> SVGFigureArray;

// The walk over the tokens of one path's data, with the points the commands refer back to.
class CKVXPSVGPathReader
{
public:
    CKVXPSVGPathReader(const CStringArray& arrTokens, SVGFigureArray& arrFigures, CStringArray* pErrors)
        : m_arrTokens(arrTokens), m_arrFigures(arrFigures), m_pErrors(pErrors)
    {
        AppendFigure();
    }

    void Read()
    {
        const int nCount = static_cast<int>(m_arrTokens.GetSize());
        while (m_nIndex < nCount)
        {
            const CString& strToken = m_arrTokens[m_nIndex];
            if (strToken.GetLength() == 1 && _istalpha(strToken[0]))
            {
                m_nIndex++;
                m_chCommand = strToken[0];
                m_bRelative = _istlower(m_chCommand);
                RunCommand();
            }
            else
                ReadImplicitLines();
        }
    }

    CKVXPPoint m_ptFirst{DBL_MAX, DBL_MAX, 0.0};
    CKVXPPoint m_ptFirstReference{DBL_MAX, DBL_MAX, 0.0};
    CKVXPPoint m_ptLastEnd;
    CKVXPPoint m_ptLastDirection;
    BOOL m_bAnySegment = FALSE;

private:
    static BOOL IsUnset(const CKVXPPoint& pt) { return pt.x == DBL_MAX && pt.y == DBL_MAX; }
    CKVXPComplexGeometry& Figure() { return *m_arrFigures[m_arrFigures.GetSize() - 1]; }

    void AppendFigure()
    {
        CKVXPComplexGeometry* pFigure = new CKVXPComplexGeometry;
        pFigure->SetClosed(FALSE);
        m_arrFigures.Add(pFigure);
    }

    BOOL ReadPoint(CKVXPPoint& pt)
    {
        pt = m_bRelative ? m_ptCurrent : CKVXPPoint();
        return CKVXPSVGBase::ReadPoint(m_arrTokens, m_nIndex, pt, m_bRelative);
    }
    BOOL ReadNumber(double& dbl) { return CKVXPSVGBase::ReadNextNumber(m_arrTokens, m_nIndex, dbl, FALSE); }

    void Report(int nItem)
    {
        if (m_pErrors == NULL)
            return;
        CString strMessage;
        strMessage.Format(_T("CKVXPSVGPath::ReadPathAttribute[%d]: '%c' - cannot read point %d"), m_nIndex, m_chCommand, nItem);
        m_pErrors->Add(strMessage);
    }

    void OnSegment(const CKVXPPoint& ptDirection, const CKVXPPoint& ptEnd)
    {
        if (IsUnset(m_ptFirstReference))
            m_ptFirstReference = m_ptReference;
        m_ptLastDirection = ptDirection;
        m_ptLastEnd = ptEnd;
        m_bAnySegment = TRUE;
    }

    void AddLineTo(const CKVXPPoint& pt)
    {
        const CKVXPPoint ptFrom = m_ptCurrent;
        m_ptCurrent = pt;
        Figure().AddLine(pt);
        m_ptReference = pt;
        OnSegment(ptFrom, pt);
    }

    void AddCubic(const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& ptEnd, const CKVXPPoint& ptReference)
    {
        Figure().AddBezier(pt1, pt2, ptEnd);
        m_ptCurrent = ptEnd;
        m_ptReference = ptReference;
        OnSegment(pt2, ptEnd);
    }

    void ReadImplicitLines()
    {
        CKVXPPoint pt;
        while (ReadPoint(pt))
            AddLineTo(pt);
    }

    // The target of H or V turned to the bearing about the reference point, its distance kept.
    CKVXPPoint ApplyBearing(const CKVXPPoint& ptTarget) const
    {
        if (m_dblBearing == 0.0)
            return ptTarget;
        const double d = std::hypot(ptTarget.x - m_ptReference.x, ptTarget.y - m_ptReference.y);
        const double phi = (360.0 - m_dblBearing) * 0.017453292519943295;
        return CKVXPPoint(m_ptReference.x + d * std::cos(phi), m_ptReference.y - d * std::sin(phi), 0.0);
    }

    static CKVXPPoint TwoThirdsTowards(const CKVXPPoint& ptFrom, const CKVXPPoint& ptControl)
    {
        const double k = 0.6666666666666666;
        return CKVXPPoint(ptFrom.x + (ptControl.x - ptFrom.x) * k, ptFrom.y + (ptControl.y - ptFrom.y) * k, 0.0);
    }
    CKVXPPoint Reflection() const { return CKVXPPoint(2.0 * m_ptCurrent.x - m_ptReference.x, 2.0 * m_ptCurrent.y - m_ptReference.y); }

    void RunCommand()
    {
        switch (_totupper(m_chCommand))
        {
        case _T('M'):
            MoveTo();
            break;
        case _T('L'):
            ReadImplicitLines();
            break;
        case _T('H'):
        case _T('V'):
            LinesAlongAxis(_totupper(m_chCommand) == _T('H'));
            break;
        case _T('C'):
            Cubics();
            break;
        case _T('S'):
            SmoothCubics();
            break;
        case _T('Q'):
            Quadratics();
            break;
        case _T('T'):
            SmoothQuadratics();
            break;
        case _T('A'):
            Arcs();
            break;
        case _T('Z'):
            Close();
            break;
        case _T('B'):
            Bearing();
            break;
        default:
            if (m_pErrors != NULL)
            {
                CString strMessage;
                strMessage.Format(_T("CKVXPSVGImage: Unsupported command: %c"), m_chCommand);
                m_pErrors->Add(strMessage);
            }
            break;
        }
        m_chLast = m_chCommand;
    }

    void MoveTo()
    {
        if (m_nIndex > 1 && m_chLast != _T('Z') && m_chLast != _T('z'))
            AppendFigure();
        CKVXPPoint pt;
        if (!ReadPoint(pt))
            return;
        m_ptCurrent = pt;
        Figure().SetStart(pt);
        m_ptReference = pt;
        if (IsUnset(m_ptFirst))
            m_ptFirst = pt;
    }

    void LinesAlongAxis(BOOL bHorizontal)
    {
        double v = 0.0;
        while (ReadNumber(v))
        {
            CKVXPPoint ptTarget(m_ptCurrent.x, m_ptCurrent.y, 0.0);
            (bHorizontal ? ptTarget.x : ptTarget.y) = m_bRelative ? (bHorizontal ? m_ptCurrent.x : m_ptCurrent.y) + v : v;
            AddLineTo(ApplyBearing(ptTarget));
        }
    }

    void Cubics()
    {
        CKVXPPoint pt1, pt2, ptEnd;
        while (ReadPoint(pt1))
        {
            if (!ReadPoint(pt2))
                return Report(2);
            if (!ReadPoint(ptEnd))
                return Report(3);
            AddCubic(pt1, pt2, ptEnd, pt2);
        }
    }

    void SmoothCubics()
    {
        CKVXPPoint pt2, ptEnd;
        while (ReadPoint(pt2))
        {
            if (!ReadPoint(ptEnd))
                return Report(2);
            AddCubic(Reflection(), pt2, ptEnd, pt2);
        }
    }

    void Quadratics()
    {
        CKVXPPoint ptControl, ptEnd;
        while (ReadPoint(ptControl))
        {
            if (!ReadPoint(ptEnd))
                return Report(2);
            AddCubic(TwoThirdsTowards(m_ptCurrent, ptControl), TwoThirdsTowards(ptEnd, ptControl), ptEnd, ptControl);
        }
    }

    void SmoothQuadratics()
    {
        CKVXPPoint ptEnd;
        for (;;)
        {
            const CKVXPPoint ptControl = Reflection();
            const CKVXPPoint pt1 = TwoThirdsTowards(m_ptCurrent, ptControl);
            if (!ReadPoint(ptEnd))
                return;
            AddCubic(pt1, TwoThirdsTowards(ptEnd, ptControl), ptEnd, ptControl);
        }
    }

    void Arcs()
    {
        CKVXPSize sizeRadius;
        while (CKVXPSVGBase::ReadSize(m_arrTokens, m_nIndex, sizeRadius))
        {
            double dblRotation = 0.0, dblLarge = 0.0, dblSweep = 0.0;
            CKVXPPoint ptEnd;
            if (!ReadNumber(dblRotation))
                return Report(2);
            if (!ReadNumber(dblLarge))
                return Report(4);
            if (!ReadNumber(dblSweep))
                return Report(3);
            if (!ReadPoint(ptEnd))
                return Report(5);
            const CKVXPPoint ptFrom = m_ptCurrent;
            Figure().AddArc(ptEnd, sizeRadius, dblSweep != 0.0, dblLarge != 0.0, dblRotation);
            m_ptCurrent = ptEnd;
            m_ptReference = ptEnd;
            OnSegment(ptFrom, ptEnd);
        }
    }

    void Close()
    {
        Figure().SetClosed(TRUE);
        m_ptCurrent = Figure().GetStart();
        if (m_arrTokens.GetSize() - m_nIndex >= 2)
            AppendFigure();
    }

    void Bearing()
    {
        double dbl = 0.0;
        if (!ReadNumber(dbl))
            m_dblBearing = 0.0;
        else
            m_dblBearing = m_bRelative ? m_dblBearing + dbl : dbl;
    }

    const CStringArray& m_arrTokens;
    SVGFigureArray& m_arrFigures;
    CStringArray* m_pErrors;
    int m_nIndex = 0;
    CKVXPPoint m_ptCurrent;
    CKVXPPoint m_ptReference;
    double m_dblBearing = 0.0;
    BOOL m_bRelative = FALSE;
    TCHAR m_chCommand = 0;
    TCHAR m_chLast = 0;
};

void DeleteSVGFigures(SVGFigureArray& arrFigures)
{
    for (INT_PTR i = 0; i < arrFigures.GetSize(); i++)
        delete arrFigures[i];
    arrFigures.RemoveAll();
}
} // namespace

CKVXPSVGPath::CKVXPSVGPath(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element, _T("path"))
{
    ReadPathAttribute(element, _T("d"), m_arrFigures, pParent != NULL ? pParent->GetErrorList() : NULL, this);
}

CKVXPSVGPath::~CKVXPSVGPath()
{
    RemoveAll();
}

BOOL AFXAPI CKVXPSVGPath::ReadPathAttribute(const CKVXPXmlElement& element, const CString& strAttribute, SVGFigureArray& arrFigures,
                                            CStringArray* pErrors, CKVXPSVGBase* pMarkerOwner)
{
    DeleteSVGFigures(arrFigures);
    const CString strData = element.GetAttributeText(strAttribute);
    if (strData.IsEmpty())
        return FALSE;
    CStringArray arrTokens;
    TokenizeNumbers(strData, arrTokens, _T(","));
    if (arrTokens.GetSize() > 0)
        arrFigures.SetSize(0, arrTokens.GetSize() / 2 + 1);
    CKVXPSVGPathReader reader(arrTokens, arrFigures, pErrors);
    reader.Read();

    if (pMarkerOwner == NULL)
        return TRUE;
    if (!pMarkerOwner->m_strMarkerStartRef.IsEmpty() && reader.m_bAnySegment)
    {
        pMarkerOwner->m_ptMarkerStart = reader.m_ptFirst;
        pMarkerOwner->m_dblMarkerStartAngle =
            SegmentAngle(reader.m_ptFirstReference.x - reader.m_ptFirst.x, reader.m_ptFirstReference.y - reader.m_ptFirst.y) * DegreesPerRadian;
    }
    if (!pMarkerOwner->m_strMarkerEndRef.IsEmpty() && reader.m_bAnySegment)
    {
        pMarkerOwner->m_ptMarkerEnd = reader.m_ptLastEnd;
        pMarkerOwner->m_dblMarkerEndAngle =
            SegmentAngle(reader.m_ptLastEnd.x - reader.m_ptLastDirection.x, reader.m_ptLastEnd.y - reader.m_ptLastDirection.y) * DegreesPerRadian;
    }
    return TRUE;
}

void CKVXPSVGPath::RemoveAll()
{
    delete m_pGeometry;
    m_pGeometry = NULL;
    DeleteSVGFigures(m_arrFigures);
}

BOOL CKVXPSVGPath::Draw(CKVXPGraphicsManager* pGM)
{
    CKVXPGeometry* pGeometry = GetGeometry();
    if (pGeometry == NULL)
        return FALSE;
    if (!m_bVisible)
        return TRUE;
    PaintShape(
        pGM, [&](const CKVXPBrush& brush) { pGM->FillGeometry(*pGeometry, brush); },
        [&](const CKVXPBrush& brush, double dblWidth, const CKVXPStrokeStyle* pStyle) { pGM->DrawGeometry(*pGeometry, brush, dblWidth, pStyle); },
        TRUE);
    return TRUE;
}

CKVXPRect* CKVXPSVGPath::GetBoundingRect(CKVXPRect* pOut)
{
    if (m_rectBoundsCache == CKVXPRect())
        GetGeometryBounds(&m_rectBoundsCache);
    *pOut = m_rectBoundsCache;
    return pOut;
}

BOOL CKVXPSVGPath::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGPath* pOther = DYNAMIC_DOWNCAST(CKVXPSVGPath, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL || !CKVXPSVGBase::IsEqual(other) || m_arrFigures.GetSize() != pOther->m_arrFigures.GetSize() ||
        !(m_rectBoundsCache == pOther->m_rectBoundsCache))
        return FALSE;
    for (INT_PTR i = 0; i < m_arrFigures.GetSize(); i++)
    {
        if (!m_arrFigures[i]->IsEqual(*pOther->m_arrFigures[i]))
            return FALSE;
    }
    return TRUE;
}

void CKVXPSVGPath::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    const CKVXPSVGPath* pOther = DYNAMIC_DOWNCAST(CKVXPSVGPath, const_cast<CKVXPSVGBase*>(&other));
    if (pOther == NULL)
        return;
    RemoveAll();
    for (INT_PTR i = 0; i < pOther->m_arrFigures.GetSize(); i++)
    {
        CKVXPComplexGeometry* pFigure = new CKVXPComplexGeometry;
        pFigure->CopyFrom(*pOther->m_arrFigures[i]);
        m_arrFigures.Add(pFigure);
    }
    m_rectBoundsCache = pOther->m_rectBoundsCache;
}

CKVXPGeometry* CKVXPSVGPath::CreateGeometry()
{
    if (m_arrFigures.IsEmpty())
        return NULL;
    CKVXPGeometryGroup* pGroup = new CKVXPGeometryGroup;
    for (INT_PTR i = 0; i < m_arrFigures.GetSize(); i++)
        pGroup->AddGeometry(m_arrFigures[i]);
    pGroup->m_bWindingFill = IsNonZeroFillRule();
    return pGroup;
}

CKVXPGeometry* CKVXPSVGPath::GetGeometry()
{
    if (m_pGeometry == NULL)
        m_pGeometry = static_cast<CKVXPGeometryGroup*>(CreateGeometry());
    return m_pGeometry;
}
