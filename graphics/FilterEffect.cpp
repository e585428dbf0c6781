#include "mfc/mfc.h"

#include "graphics/FilterEffect.h"

#include "graphics/GraphicsManager.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CKVXPFilterEffect::CKVXPFilterEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset, int nMode)
    : m_nMode(nMode), m_region{rectRegion.left, rectRegion.right, rectRegion.top, rectRegion.bottom}, m_ptOffset(ptOffset), m_layer(m_region)
{
    UpdateLayerRect();
}

CKVXPFilterEffect::~CKVXPFilterEffect()
{
    delete m_pLayerManager;
    delete m_pLayerBitmap;
}

void CKVXPFilterEffect::SetLayerBitmap(CBitmap* pBitmap)
{
    if (pBitmap != m_pLayerBitmap)
        delete m_pLayerBitmap;
    m_pLayerBitmap = pBitmap;
}

BOOL CKVXPFilterEffect::CanProcess(HBITMAP hInput) const
{
    return CKVXPBitmapEffects::IsDib32(hInput);
}

void CKVXPFilterEffect::UpdateLayerRect()
{
    if (m_region.x1 == m_region.x2 || m_region.y1 == m_region.y2)
        return;

    const CKVXPEffectMargins margins = GetMargins();
    m_layer.x1 = std::floor(m_region.x1 + m_ptOffset.x - margins.left);
    m_layer.x2 = std::ceil(m_region.x2 + m_ptOffset.x + margins.right);
    m_layer.y1 = std::floor(m_region.y1 + m_ptOffset.y - margins.top);
    m_layer.y2 = std::ceil(m_region.y2 + m_ptOffset.y + margins.bottom);

    m_ptLayerShift.x = m_region.x1 + ((m_region.x2 - m_region.x1) - (m_layer.x2 - m_layer.x1)) / 2.0 - m_layer.x1;
    m_ptLayerShift.y = m_region.y1 + ((m_region.y2 - m_region.y1) - (m_layer.y2 - m_layer.y1)) / 2.0 - m_layer.y1;
    m_ptLayerShift.z = 0.0;
}

HBITMAP CKVXPFilterEffect::Apply(HBITMAP hInput, BOOL bTopDown)
{
    if (!CanProcess(hInput))
        return NULL;
    const HBITMAP hResult = Process(hInput, bTopDown);
    if (hResult != NULL)
        ComposeAlpha(hInput, hResult, bTopDown);
    return hResult;
}

void CKVXPFilterEffect::ComposeAlpha(HBITMAP hInput, HBITMAP hResult, BOOL bTopDown) const
{
    if (hInput == NULL || hResult == NULL || m_nComposeMode != ComposeKeepAlpha)
        return;
    CKVXPDibAccessor input;
    CKVXPDibAccessor result;
    if (!input.Attach(hInput, bTopDown) || !result.Attach(hResult, bTopDown))
        return;

    // The input may be smaller than the result: only the pixels both have are composed.
    const int nWidth = std::min(result.GetWidth(), input.GetWidth());
    const int nHeight = std::min(result.m_nRows, input.m_nRows);
    ::GdiFlush();
    for (int y = 0; y < nHeight; y++, input.NextRow(), result.NextRow())
    {
        for (int x = 0; x < nWidth; x++)
        {
            const BYTE nInputAlpha = input.GetPixel(x)[3];
            LPBYTE pPixel = result.GetPixel(x);
            const BYTE nResultAlpha = pPixel[3];
            const double h = nResultAlpha == 0 ? 0.0 : (nInputAlpha < nResultAlpha ? static_cast<double>(nInputAlpha) / nResultAlpha : 1.0);
            for (int i = 0; i < 3; i++)
                pPixel[i] = static_cast<BYTE>(std::clamp(pPixel[i] * h, 0.0, 255.0));
            pPixel[3] = nInputAlpha;
        }
    }
}

BOOL CKVXPFilterEffect::BeginProcess(HBITMAP hInput, BOOL bTopDown, CKVXPDibAccessor& input, CKVXPDibAccessor& result, HBITMAP& hResult,
                                     int& nWidth, int& nHeight) const
{
    hResult = NULL;
    if (!input.Attach(hInput, bTopDown))
        return FALSE;
    nWidth = input.GetWidth();
    nHeight = input.m_nRows;
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;

    LPVOID pBits = NULL;
    hResult = CKVXPDrawHelper::CreateDib32(CSize(nWidth, bTopDown ? -nHeight : nHeight), &pBits);
    if (hResult == NULL)
        return FALSE;
    if (!result.Attach(hResult, bTopDown))
    {
        ::DeleteObject(hResult);
        hResult = NULL;
        return FALSE;
    }
    ::GdiFlush();
    return TRUE;
}

HBITMAP CKVXPFilterEffect::Process(HBITMAP hInput, BOOL bTopDown)
{
    CKVXPDibAccessor input;
    CKVXPDibAccessor result;
    HBITMAP hResult = NULL;
    int nWidth = 0;
    int nHeight = 0;
    if (!BeginProcess(hInput, bTopDown, input, result, hResult, nWidth, nHeight))
        return NULL;

    if (m_nMode != ModeAlpha)
    {
        for (int y = 0; y < nHeight; y++, input.NextRow(), result.NextRow())
            std::memcpy(result.m_pCurRow, input.m_pCurRow, static_cast<size_t>(nWidth) * 4);
        return hResult;
    }

    CKVXPColor color;
    GetColor255(color, TRUE, FALSE);
    for (int y = 0; y < nHeight; y++, input.NextRow(), result.NextRow())
    {
        for (int x = 0; x < nWidth; x++)
        {
            const double dblAlpha = std::clamp(input.GetPixel(x)[3] * color.a, 0.0, 255.0);
            const double h = dblAlpha / 255.0;
            LPBYTE pPixel = result.GetPixel(x);
            pPixel[0] = static_cast<BYTE>(std::clamp(h * color.b, 0.0, 255.0));
            pPixel[1] = static_cast<BYTE>(std::clamp(h * color.g, 0.0, 255.0));
            pPixel[2] = static_cast<BYTE>(std::clamp(h * color.r, 0.0, 255.0));
            pPixel[3] = static_cast<BYTE>(dblAlpha);
        }
    }
    return hResult;
}

void CKVXPFilterEffect::SetColor(const CKVXPColor& color)
{
    m_color = CKVXPColor(std::clamp(color.r, 0.0, 1.0), std::clamp(color.g, 0.0, 1.0), std::clamp(color.b, 0.0, 1.0),
                         std::clamp(color.a, 0.0, 1.0));
}

void CKVXPFilterEffect::GetColor255(CKVXPColor& color, BOOL bScaleColor, BOOL bScaleOpacity) const
{
    color = m_color;
    if (bScaleColor)
    {
        color.r *= 255.0;
        color.g *= 255.0;
        color.b *= 255.0;
    }
    if (bScaleOpacity)
        color.a *= 255.0;
}
