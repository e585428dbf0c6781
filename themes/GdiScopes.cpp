#include "mfc/mfc.h"

#include "themes/GdiScopes.h"

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/DrawHelper.h"

#include <algorithm>


CKVXPPenScope::CKVXPPenScope(CDC* pDC, CPen* pPen) : m_pDC(pDC)
{
    if (AfxGetSafeHandle(pPen) != nullptr)
        m_pOldPen = m_pDC->SelectObject(pPen);
}

CKVXPPenScope::CKVXPPenScope(CDC* pDC, COLORREF clr, int nWidth, int nStyle) : m_pDC(pDC)
{
    if (m_pen.CreatePen(nStyle, nWidth, clr))
        m_pOldPen = m_pDC->SelectObject(&m_pen);
}

CKVXPPenScope::~CKVXPPenScope()
{
    if (m_pOldPen != nullptr)
        m_pDC->SelectObject(m_pOldPen);
    m_pen.DeleteObject();
}

CKVXPBrushScope::CKVXPBrushScope(CDC* pDC, COLORREF clr) : m_pDC(pDC)
{
    if (m_brush.CreateSolidBrush(clr))
        m_pOldBrush = m_pDC->SelectObject(&m_brush);
}

CKVXPBrushScope::CKVXPBrushScope(CDC* pDC) : m_pDC(pDC)
{
    m_pOldBrush = static_cast<CBrush*>(m_pDC->SelectStockObject(NULL_BRUSH));
}

CKVXPBrushScope::~CKVXPBrushScope()
{
    if (m_pOldBrush != nullptr)
        m_pDC->SelectObject(m_pOldBrush);
    m_brush.DeleteObject();
}

CKVXPFontScope::CKVXPFontScope(CDC* pDC, CFont* pFont, COLORREF clrText, BOOL bTransparent) : m_pDC(pDC)
{
    if (pFont == nullptr)
        pFont = GetUtilities()->GetRegularFont(CWnd::FromHandle(::WindowFromDC(AfxGetSafeHdc(pDC))), TRUE);
    Init(pFont, clrText, bTransparent);
}

CKVXPFontScope::CKVXPFontScope(CDC* pDC, const LOGFONT* pLogFont, COLORREF clrText, BOOL bTransparent)
    : m_pDC(pDC)
{
    if (pLogFont != nullptr)
        m_font.CreateFontIndirect(pLogFont);
    Init(&m_font, clrText, bTransparent);
}

void CKVXPFontScope::Init(CFont* pFont, COLORREF clrText, BOOL bTransparent)
{
    if (AfxGetSafeHandle(pFont) != nullptr)
        m_pOldFont = m_pDC->SelectObject(pFont);
    if (clrText != kNoColor)
        m_clrOldText = m_pDC->SetTextColor(clrText);
    if (bTransparent)
        m_nOldBkMode = m_pDC->SetBkMode(TRANSPARENT);
}

CKVXPFontScope::~CKVXPFontScope()
{
    if (m_pOldFont != nullptr)
        m_pDC->SelectObject(m_pOldFont);
    if (m_clrOldText != kNoColor)
        m_pDC->SetTextColor(m_clrOldText);
    if (m_nOldBkMode != -1)
        m_pDC->SetBkMode(m_nOldBkMode);
    m_font.DeleteObject();
}

CKVXPTextColorScope::CKVXPTextColorScope(CDC* pDC, COLORREF clrText, COLORREF clrBack) : m_pDC(pDC)
{
    if (clrText != kNoColor && clrText != kAutoColor)
        m_clrOldText = m_pDC->SetTextColor(clrText);
    if (clrBack != kNoColor && clrBack != kAutoColor)
        m_clrOldBack = m_pDC->SetBkColor(clrBack);
}

CKVXPTextColorScope::~CKVXPTextColorScope()
{
    if (m_clrOldText != kNoColor)
        m_pDC->SetTextColor(m_clrOldText);
    if (m_clrOldBack != kNoColor)
        m_pDC->SetBkColor(m_clrOldBack);
}

CKVXPAlphaDC::CKVXPAlphaDC(CDC* pTarget, const CRect& rect, double dblOpacity)
    : m_hdcTarget(AfxGetSafeHdc(pTarget)),
      m_rect(rect),
      m_nOpacity(static_cast<BYTE>(std::clamp(dblOpacity, 0.0, 1.0) * 255.0))
{
    HDC hdcMem = ::CreateCompatibleDC(m_hdcTarget);
    if (hdcMem == nullptr)
        return;
    Attach(hdcMem);

    CRect rectDevice = rect;
    ::LPtoDP(m_hdcTarget, reinterpret_cast<LPPOINT>(&rectDevice), 2);
    rectDevice.NormalizeRect();
    if (rectDevice.IsRectEmpty())
        rectDevice = CRect(rectDevice.TopLeft(), CSize(1, 1));

    LPVOID pBits = nullptr;
    m_hbmpDib = CKVXPDrawHelper::CreateDib32(rectDevice.Size(), &pBits);
    if (m_hbmpDib == nullptr)
        return;
    m_pBits = static_cast<DWORD*>(pBits);

    // GDI writes alpha 0, so pixels still at 0xFF afterwards tell what was not drawn.
    const size_t nPixels = static_cast<size_t>(rectDevice.Width()) * static_cast<size_t>(rectDevice.Height());
    for (size_t i = 0; i < nPixels; i++)
        m_pBits[i] = 0xFF000000;

    m_hbmpOld = static_cast<HBITMAP>(::SelectObject(m_hDC, m_hbmpDib));
    const int nMapMode = ::GetMapMode(m_hdcTarget);
    SetMapMode(nMapMode);
    if (nMapMode == MM_ISOTROPIC || nMapMode == MM_ANISOTROPIC)
    {
        SIZE sizeWindow{}, sizeViewport{};
        ::GetWindowExtEx(m_hdcTarget, &sizeWindow);
        ::GetViewportExtEx(m_hdcTarget, &sizeViewport);
        SetWindowExt(sizeWindow);
        SetViewportExt(sizeViewport);
    }
    SetWindowOrg(m_rect.TopLeft());
}

CKVXPAlphaDC::~CKVXPAlphaDC()
{
    if (m_hbmpDib != nullptr && !m_rect.IsRectEmpty() && m_nOpacity != 0)
    {
        BITMAP bm{};
        ::GetObject(m_hbmpDib, sizeof(bm), &bm);
        const size_t nPixels = static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight);
        const BOOL bAllOpaque = m_bOpaque || !GetGlobalData()->m_bOsAlphaBlending;
        for (size_t i = 0; i < nPixels; i++)
        {
            const DWORD dwAlpha = bAllOpaque ? 0xFF : 0xFF - (m_pBits[i] >> 24);
            m_pBits[i] = (m_pBits[i] & 0x00FFFFFF) | (dwAlpha << 24);
        }
        ::GdiFlush();
        CKVXPDrawHelper::AlphaBlendOrCopy(CDC::FromHandle(m_hdcTarget), m_rect, this, m_rect, m_nOpacity);
    }
    if (m_hDC != nullptr)
    {
        if (m_hbmpOld != nullptr)
            ::SelectObject(m_hDC, m_hbmpOld);
        ::DeleteDC(Detach());
    }
    if (m_hbmpDib != nullptr)
        ::DeleteObject(m_hbmpDib);
}
