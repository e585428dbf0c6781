#include "mfc/mfc.h"

#include "graphics/GradientCurve.h"

#include <algorithm>

void CKVXPGradientCurve::SetRange(double dblFirstX, double dblLastX, double dblStep)
{
    m_dblFirstX = dblFirstX;
    m_dblLastX = dblLastX;
    m_dblStep = dblStep;
    ClearPoints();
}

void CKVXPGradientCurve::AddPoint(double x, double y)
{
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
    {
        if (m_arrPoints[i].x == x)
        {
            m_arrPoints[i].y = y;
            return;
        }
        if (m_arrPoints[i].x > x)
        {
            m_arrPoints.InsertAt(i, CKVXPPoint(x, y));
            return;
        }
    }
    m_arrPoints.Add(CKVXPPoint(x, y));
}

int CKVXPGradientCurve::Evaluate(CArray<double, double>& arrSamples) const
{
    arrSamples.RemoveAll();
    // A step that is not positive has no samples to give.
    if (m_arrPoints.IsEmpty() || !(m_dblStep > 0.0))
        return 0;
    const int nLast = static_cast<int>(std::fabs(m_dblLastX - m_dblFirstX) / m_dblStep);
    if (nLast == 0)
        return 0;
    arrSamples.SetSize(nLast + 1);
    for (int i = 0; i <= nLast; i++)
        arrSamples[i] = 0.0;

    // Points beyond the range (or before it, which measure the same way) write only inside it.
    auto fill = [&](int nFrom, int nTo, double y) {
        for (int i = std::max(nFrom, 0); i <= std::min(nTo, nLast); i++)
            arrSamples[i] = y;
    };

    const CKVXPPoint& ptFirst = m_arrPoints[0];
    const CKVXPPoint& ptLast = m_arrPoints[m_arrPoints.GetSize() - 1];
    if (m_dblFirstX < ptFirst.x)
        fill(0, GetSampleIndex(ptFirst.x), ptFirst.y);
    if (ptLast.x < m_dblLastX)
        fill(GetSampleIndex(ptLast.x), nLast, ptLast.y);

    for (INT_PTR i = 0; i + 1 < m_arrPoints.GetSize(); i++)
    {
        const CKVXPPoint& a = m_arrPoints[i];
        const CKVXPPoint& b = m_arrPoints[i + 1];
        const int m = GetSampleIndex(a.x);
        const int u = GetSampleIndex(b.x);
        if (u < m)
            continue;
        // Stops one or no sample apart still write theirs, so close stops leave no band of zeros.
        if (u == m)
        {
            fill(u, u, std::clamp(b.y, m_dblLowestY, m_dblHighestY));
            continue;
        }
        const double dblSlope = (b.y - a.y) / (u - m);
        for (int k = 0; k <= u - m; k++)
            fill(m + k, m + k, std::clamp(a.y + k * dblSlope, m_dblLowestY, m_dblHighestY));
    }
    return static_cast<int>(m_arrPoints.GetSize());
}
