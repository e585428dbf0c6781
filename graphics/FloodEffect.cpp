#include "mfc/mfc.h"

#include "graphics/FloodEffect.h"

#include <algorithm>
#include <cstring>

CKVXPFloodEffect::CKVXPFloodEffect(const CKVXPRect& rectRegion, const CKVXPColor& colorFlood, const CKVXPPoint& ptOffset)
    : CKVXPFilterEffect(rectRegion, ptOffset)
{
    SetFloodColor(colorFlood);
}

void CKVXPFloodEffect::SetFloodColor(const CKVXPColor& color)
{
    m_colorFlood = color;
    UpdateLayerRect();
}

HBITMAP CKVXPFloodEffect::Process(HBITMAP hInput, BOOL bTopDown)
{
    CKVXPDibAccessor input;
    CKVXPDibAccessor result;
    HBITMAP hResult = NULL;
    int nWidth = 0;
    int nHeight = 0;
    if (!BeginProcess(hInput, bTopDown, input, result, hResult, nWidth, nHeight))
        return NULL;

    const double dblAlpha = std::clamp(m_colorFlood.a * 255.0, 0.0, 255.0);
    const BYTE pixel[4] = {static_cast<BYTE>(std::clamp(dblAlpha * m_colorFlood.b, 0.0, 255.0)),
                           static_cast<BYTE>(std::clamp(dblAlpha * m_colorFlood.g, 0.0, 255.0)),
                           static_cast<BYTE>(std::clamp(dblAlpha * m_colorFlood.r, 0.0, 255.0)), static_cast<BYTE>(dblAlpha)};

    const LPBYTE pFirstRow = result.m_pCurRow;
    for (int x = 0; x < nWidth; x++)
        std::memcpy(result.GetPixel(x), pixel, sizeof(pixel));
    result.NextRow();
    for (int y = 1; y < nHeight; y++, result.NextRow())
        std::memcpy(result.m_pCurRow, pFirstRow, static_cast<size_t>(nWidth) * 4);
    return hResult;
}
