#include "mfc/mfc.h"

#include "graphics/GdiPlusSupport.h"

#include "graphics/BitmapEffects.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <cstring>

namespace
{
CCriticalSection g_lockGdiPlusStartupCount;
int g_nGdiPlusStartupCount = 0;

// The bits of a 32-bit bitmap in memory, copied into a DIB section when the handle is not one.
class CGdiPlusSourceBits
{
public:
    CGdiPlusSourceBits(HBITMAP hBitmap, const BITMAP& bm)
    {
        DIBSECTION ds{};
        if (::GetObjectW(hBitmap, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits != NULL)
        {
            m_pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
            m_bTopDown = ds.dsBmih.biHeight < 0;
            return;
        }

        LPVOID pBits = NULL;
        m_hDib = CKVXPDrawHelper::CreateDib32(CSize(bm.bmWidth, -bm.bmHeight), &pBits);
        if (m_hDib == NULL || pBits == NULL)
            return;
        CDC dcSrc, dcDst;
        dcSrc.CreateCompatibleDC(NULL);
        dcDst.CreateCompatibleDC(NULL);
        const HGDIOBJ hOldSrc = ::SelectObject(dcSrc.GetSafeHdc(), hBitmap);
        const HGDIOBJ hOldDst = ::SelectObject(dcDst.GetSafeHdc(), m_hDib);
        ::BitBlt(dcDst.GetSafeHdc(), 0, 0, bm.bmWidth, bm.bmHeight, dcSrc.GetSafeHdc(), 0, 0, SRCCOPY);
        ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
        ::SelectObject(dcDst.GetSafeHdc(), hOldDst);
        m_pBits = static_cast<const BYTE*>(pBits);
        m_bTopDown = TRUE;
    }
    ~CGdiPlusSourceBits()
    {
        if (m_hDib != NULL)
            ::DeleteObject(m_hDib);
    }
    CGdiPlusSourceBits(const CGdiPlusSourceBits&) = delete;
    CGdiPlusSourceBits& operator=(const CGdiPlusSourceBits&) = delete;

    const BYTE* m_pBits = NULL;
    BOOL m_bTopDown = FALSE;

private:
    HBITMAP m_hDib = NULL;
};
}  // namespace

CKVXPGdiPlusStartup::CKVXPGdiPlusStartup()
{
    m_input.GdiplusVersion = 1;
    m_input.DebugEventCallback = NULL;
    m_input.SuppressBackgroundThread = FALSE;
    m_input.SuppressExternalCodecs = FALSE;
}

int AFXAPI CKVXPGdiPlusStartup::GetStartupCount()
{
    CSingleLock lock(&g_lockGdiPlusStartupCount, TRUE);
    return g_nGdiPlusStartupCount;
}

BOOL CKVXPGdiPlusStartup::Startup(BOOL bSuppressBackgroundThread)
{
    if (m_token != 0)
        return TRUE;
    if (bSuppressBackgroundThread)
        m_input.SuppressBackgroundThread = TRUE;

    if (Gdiplus::GdiplusStartup(&m_token, &m_input, &m_output) != Gdiplus::Ok)
    {
        m_token = 0;
        return FALSE;
    }
    if (bSuppressBackgroundThread && m_output.NotificationHook != NULL)
        m_output.NotificationHook(&m_hookToken);

    CSingleLock lock(&g_lockGdiPlusStartupCount, TRUE);
    ++g_nGdiPlusStartupCount;
    return TRUE;
}

void CKVXPGdiPlusStartup::Shutdown()
{
    if (m_token != 0)
    {
        if (m_hookToken != 0 && m_output.NotificationUnhook != NULL)
            m_output.NotificationUnhook(m_hookToken);
        Gdiplus::GdiplusShutdown(m_token);
        CSingleLock lock(&g_lockGdiPlusStartupCount, TRUE);
        if (g_nGdiPlusStartupCount > 0)
            --g_nGdiPlusStartupCount;
    }
    m_token = 0;
    m_hookToken = 0;
}

Gdiplus::TextureBrush* AFXAPI CreateTextureBrushWithOpacity(Gdiplus::Image* pImage, Gdiplus::WrapMode wrapMode, float fOpacity)
{
    if (pImage == NULL)
        return NULL;

    fOpacity = std::clamp(fOpacity, 0.0f, 1.0f);
    Gdiplus::ImageAttributes* pAttributes = fOpacity != 1.0f ? CreateOpacityImageAttributes(fOpacity) : NULL;

    const Gdiplus::RectF rect(0.0f, 0.0f, static_cast<float>(pImage->GetWidth()), static_cast<float>(pImage->GetHeight()));
    Gdiplus::TextureBrush* pBrush = new Gdiplus::TextureBrush(pImage, rect, pAttributes);
    pBrush->SetWrapMode(wrapMode);
    delete pAttributes;
    return pBrush;
}

Gdiplus::ImageAttributes* AFXAPI CreateOpacityImageAttributes(float fOpacity)
{
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = fOpacity;
    auto* pAttributes = new Gdiplus::ImageAttributes;
    pAttributes->SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
    return pAttributes;
}

void AFXAPI NormalizeRectF(Gdiplus::RectF& rect)
{
    if (rect.Width < 0.0f)
    {
        rect.X += rect.Width;
        rect.Width = -rect.Width;
    }
    if (rect.Height < 0.0f)
    {
        rect.Y += rect.Height;
        rect.Height = -rect.Height;
    }
}

Gdiplus::GraphicsPath* AFXAPI CreateRoundedRectanglePath(const Gdiplus::RectF& rectIn, float fRadiusX, float fRadiusY)
{
    constexpr float kFloatEpsilon = 1.1920929e-7f;
    Gdiplus::RectF rect = rectIn;
    NormalizeRectF(rect);
    if (!(rect.Width > kFloatEpsilon) || !(rect.Height > kFloatEpsilon) || !(fRadiusX > 0.0f) || !(fRadiusY > 0.0f))
        return NULL;

    const float aw = std::min(2.0f * fRadiusX, rect.Width);
    const float ah = std::min(2.0f * fRadiusY, rect.Height);
    Gdiplus::GraphicsPath* pPath = new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
    pPath->AddArc(rect.X, rect.Y, aw, ah, 180.0f, 90.0f);
    pPath->AddArc(rect.X + rect.Width - aw, rect.Y, aw, ah, 270.0f, 90.0f);
    pPath->AddArc(rect.X + rect.Width - aw, rect.Y + rect.Height - ah, aw, ah, 0.0f, 90.0f);
    pPath->AddArc(rect.X, rect.Y + rect.Height - ah, aw, ah, 90.0f, 90.0f);
    pPath->CloseFigure();
    return pPath;
}

Gdiplus::Bitmap* AFXAPI CreateGdiPlusBitmapFromHBITMAP(HBITMAP hBitmap, BOOL bIgnoreAlpha)
{
    BITMAP bm{};
    if (hBitmap == NULL || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
        return NULL;
    if (bm.bmBitsPixel != 32)
        return Gdiplus::Bitmap::FromHBITMAP(hBitmap, NULL);

    const CGdiPlusSourceBits source(hBitmap, bm);
    if (source.m_pBits == NULL)
        return NULL;

    const Gdiplus::PixelFormat format = bIgnoreAlpha ? PixelFormat32bppRGB : PixelFormat32bppPARGB;
    Gdiplus::Bitmap* pBitmap = new Gdiplus::Bitmap(bm.bmWidth, bm.bmHeight, format);
    const Gdiplus::Rect rect(0, 0, bm.bmWidth, bm.bmHeight);
    Gdiplus::BitmapData data{};
    if (pBitmap->LockBits(&rect, Gdiplus::ImageLockModeWrite, format, &data) != Gdiplus::Ok || data.Scan0 == NULL)
    {
        delete pBitmap;
        return NULL;
    }

    const size_t cbRow = static_cast<size_t>(bm.bmWidth) * 4;
    BYTE* pDest = static_cast<BYTE*>(data.Scan0);
    if (source.m_bTopDown && data.Stride == static_cast<INT>(cbRow))
    {
        std::memcpy(pDest, source.m_pBits, cbRow * bm.bmHeight);
    }
    else
    {
        for (int y = 0; y < bm.bmHeight; ++y)
        {
            const int ySource = source.m_bTopDown ? y : bm.bmHeight - 1 - y;
            std::memcpy(pDest + static_cast<ptrdiff_t>(y) * data.Stride, source.m_pBits + cbRow * ySource, cbRow);
        }
    }
    pBitmap->UnlockBits(&data);
    return pBitmap;
}

Gdiplus::Bitmap* AFXAPI CreateGdiPlusBitmapFromHICON(HICON hIcon, BOOL bAlpha)
{
    if (hIcon == NULL)
        return NULL;
    if (bAlpha)
    {
        if (const HBITMAP hDib = CKVXPBitmapEffects::IconToBitmap32(hIcon))
        {
            Gdiplus::Bitmap* pBitmap = CreateGdiPlusBitmapFromHBITMAP(hDib, FALSE);
            ::DeleteObject(hDib);
            if (pBitmap != NULL)
                return pBitmap;
        }
    }
    return Gdiplus::Bitmap::FromHICON(hIcon);
}

Gdiplus::StringFormat* AFXAPI CreateTypographicStringFormat(INT nFlags, LANGID language)
{
    static const Gdiplus::StringFormat* s_pTypographic = Gdiplus::StringFormat::GenericTypographic();
    if (s_pTypographic != NULL)
    {
        if (Gdiplus::StringFormat* pFormat = s_pTypographic->Clone())
        {
            pFormat->SetFormatFlags(nFlags);
            return pFormat;
        }
    }
    return new Gdiplus::StringFormat(nFlags, language);
}

Gdiplus::Font* AFXAPI GdiPlusCreateFont(LPCWSTR lpszFamily, float fEmSize, INT nStyle, Gdiplus::Unit unit)
{
    const Gdiplus::FontFamily family(lpszFamily);
    const Gdiplus::FontFamily* pFamily = family.IsAvailable() ? &family : Gdiplus::FontFamily::GenericSansSerif();
    Gdiplus::Font* pFont = new Gdiplus::Font(pFamily, fEmSize, nStyle, unit);
    if (pFont->GetLastStatus() != Gdiplus::Ok && pFamily == &family)
    {
        delete pFont;
        pFont = new Gdiplus::Font(Gdiplus::FontFamily::GenericSansSerif(), fEmSize, nStyle, unit);
    }
    return pFont;
}
