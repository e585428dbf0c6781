#include "mfc/mfc.h"

#include "graphics/ComponentTransferEffect.h"

#include <algorithm>
#include <cmath>

void CKVXPTransferFunction::BuildTable(BYTE table[256]) const
{
    static const int neededValues[] = {0, 1, 1, 2, 3};
    if (m_nType < TypeIdentity || m_nType > TypeGamma)
        return;

    const int n = static_cast<int>(m_arrValues.GetSize());
    if (m_nType == TypeIdentity || n < neededValues[m_nType])
    {
        for (int i = 0; i < 256; i++)
            table[i] = static_cast<BYTE>(i);
        return;
    }

    for (int i = 0; i < 256; i++)
    {
        double dblValue255 = 0.0;
        if (m_nType == TypeTable)
        {
            const double x = i * (n - 1) / 255.0;
            const int k = std::clamp(static_cast<int>(x), 0, n - 1);
            const int k1 = std::clamp(k + 1, 0, n - 1);
            dblValue255 = ((m_arrValues[k1] - m_arrValues[k]) * (x - k) + m_arrValues[k]) * 255.0;
        }
        else if (m_nType == TypeDiscrete)
        {
            const int k = std::clamp(static_cast<int>(i * n / 255.0), 0, n - 1);
            dblValue255 = m_arrValues[k] * 255.0;
        }
        else if (m_nType == TypeLinear)
        {
            dblValue255 = i * m_arrValues[0] + m_arrValues[1] * 255.0;
        }
        else
        {
            dblValue255 = (m_arrValues[0] * std::pow(i / 255.0, m_arrValues[1]) + m_arrValues[2]) * 255.0;
        }
        // A power of a negative base is undefined and ends as 0.
        table[i] = std::isnan(dblValue255) ? 0 : static_cast<BYTE>(std::clamp(dblValue255, 0.0, 255.0));
    }
}

CKVXPComponentTransferEffect::CKVXPComponentTransferEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset, int nMode)
    : CKVXPFilterEffect(rectRegion, ptOffset, nMode)
{
    const CKVXPTransferFunction identity;
    for (BYTE* pTable : m_tables)
        identity.BuildTable(pTable);
}

void CKVXPComponentTransferEffect::SetFunctions(const CKVXPTransferFunction& funcRed, const CKVXPTransferFunction& funcGreen,
                                                const CKVXPTransferFunction& funcBlue, const CKVXPTransferFunction& funcAlpha)
{
    funcRed.BuildTable(m_tables[0]);
    funcGreen.BuildTable(m_tables[1]);
    funcBlue.BuildTable(m_tables[2]);
    funcAlpha.BuildTable(m_tables[3]);
    UpdateLayerRect();
}

HBITMAP CKVXPComponentTransferEffect::Process(HBITMAP hInput, BOOL bTopDown)
{
    return ProcessEachPixel(hInput, bTopDown, [this](const BYTE* pSource, BYTE* pTarget) { TransferPixel(pSource, pTarget); });
}

void CKVXPComponentTransferEffect::TransferPixel(const BYTE* pSource, BYTE* pTarget) const
{
    const BYTE a = pSource[3];
    const BYTE nAlpha = m_tables[3][a];
    const double k = a == 0 ? 0.0 : 255.0 / a;
    // Stored blue, green, red; the tables are red, green, blue.
    for (int c = 0; c < 3; c++)
    {
        const BYTE* pTable = m_tables[2 - c];
        if (m_nMode == ModeAlpha)
        {
            // Each colour is its own table at the alpha, limited by the new alpha.
            pTarget[c] = std::min(pTable[a], nAlpha);
            continue;
        }
        const int i = static_cast<int>(std::clamp(k * pSource[c], 0.0, 255.0));
        pTarget[c] = static_cast<BYTE>(std::clamp(nAlpha / 255.0 * pTable[i], 0.0, static_cast<double>(nAlpha)));
    }
    pTarget[3] = nAlpha;
}
