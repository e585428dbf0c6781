#include "mfc/mfc.h"

#include "graphics/GradientPalette.h"

#include <algorithm>

namespace
{
// Flat curve ends are not clamped, so a sample may lie outside the byte range.
BYTE PaletteSampleToByte(const CArray<double, double>& arrSamples, int nIndex)
{
    if (nIndex >= arrSamples.GetSize())
        return 0;
    return static_cast<BYTE>(std::clamp(arrSamples[nIndex], 0.0, 255.0));
}
}  // namespace

CKVXPGradientPalette::CKVXPGradientPalette(int nCount) : m_nCount(std::clamp(nCount, 0, 256))
{
    for (CKVXPGradientCurve* pCurve : {&m_curveRed, &m_curveGreen, &m_curveBlue})
        pCurve->SetRange(0.0, m_nCount - 1, 1.0);
}

void CKVXPGradientPalette::BuildColorTable()
{
    if (m_nCount == 0)
        return;
    CArray<double, double> arrRed;
    CArray<double, double> arrGreen;
    CArray<double, double> arrBlue;
    m_curveRed.Evaluate(arrRed);
    m_curveGreen.Evaluate(arrGreen);
    m_curveBlue.Evaluate(arrBlue);

    m_arrColorTable.SetSize(m_nCount);
    for (int i = 0; i < m_nCount; i++)
    {
        RGBQUAD& entry = m_arrColorTable[i];
        entry.rgbBlue = PaletteSampleToByte(arrBlue, i);
        entry.rgbGreen = PaletteSampleToByte(arrGreen, i);
        entry.rgbRed = PaletteSampleToByte(arrRed, i);
        entry.rgbReserved = 0;
    }
}
