// The colour table of a multi-stop gradient: red, green and blue curves sampled once per entry.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GradientCurve.h"

class CKVXPGradientPalette
{
public:
    // The count is clamped to 0..256; each colour curve spans the entries 0..count-1.
    explicit CKVXPGradientPalette(int nCount = 256);

    // Samples the three curves into the table; nothing for a count of 0.
    void BuildColorTable();

    int GetCount() const { return m_nCount; }
    // NULL until built.
    const RGBQUAD* GetColorTable() const { return m_arrColorTable.IsEmpty() ? NULL : m_arrColorTable.GetData(); }

    CKVXPGradientCurve m_curveRed;
    CKVXPGradientCurve m_curveGreen;
    CKVXPGradientCurve m_curveBlue;

protected:
    int m_nCount;
    CArray<RGBQUAD, const RGBQUAD&> m_arrColorTable;
};
