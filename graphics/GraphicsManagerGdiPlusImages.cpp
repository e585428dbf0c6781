#include "mfc/mfc.h"

#include "graphics/GraphicsManagerGdiPlus.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "graphics/GdiPlusSupport.h"
#include "graphics/GraphicsManagerGdiPlusScopes.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <algorithm>
#include <vector>

namespace
{
// A decoded bitmap, or NULL when GDI+ could not decode it.
Gdiplus::Bitmap* KeepDecodedBitmap(Gdiplus::Bitmap* pBitmap)
{
    if (pBitmap != NULL && pBitmap->GetLastStatus() != Gdiplus::Ok)
    {
        delete pBitmap;
        return NULL;
    }
    return pBitmap;
}

Gdiplus::Bitmap* DecodeGdiPlusBitmapFromMemory(const BYTE* pData, UINT cb)
{
    IStream* pStream = GetGlobalData()->CreateMemStream(pData, cb);
    if (pStream == NULL)
        return NULL;
    Gdiplus::Bitmap* pBitmap = KeepDecodedBitmap(Gdiplus::Bitmap::FromStream(pStream, FALSE));
    pStream->Release();
    return pBitmap;
}

// The source rectangle clipped to the image; an empty given rectangle means the whole image.
CKVXPRect ClipImageSourceRect(const CKVXPRect& rectSrc, double cx, double cy)
{
    if (rectSrc.IsRectEmpty())
        return CKVXPRect(0.0, 0.0, cx, cy);
    const CKVXPRect rect(std::max(rectSrc.left, 0.0), std::max(rectSrc.top, 0.0), std::min(rectSrc.right, cx), std::min(rectSrc.bottom, cy));
    return rect.left >= rect.right || rect.top >= rect.bottom ? CKVXPRect() : rect;
}

Gdiplus::InterpolationMode GdiPlusInterpolationMode(int nMode)
{
    switch (nMode)
    {
    case 0:
        return Gdiplus::InterpolationModeNearestNeighbor;
    case 2:
        return Gdiplus::InterpolationModeBicubic;
    case 5:
        return Gdiplus::InterpolationModeHighQualityBicubic;
    default:
        return Gdiplus::InterpolationModeHighQualityBilinear;
    }
}
}  // namespace

LPVOID CKVXPGraphicsManagerGdiPlus::CreateImage(const CKVXPImage& image)
{
    if (m_pParent != NULL)
        return m_pParent->CreateImage(image);
    if (image.GetNativeHandle() != NULL)
        return IsSameManagerTree(this, image.GetManager()) ? image.GetNativeHandle() : NULL;
    if (image.IsNull())
        return NULL;

    double dblScale = image.IsScaleByDpi() ? GetUtilities()->GetDpiScale(const_cast<CWnd*>(&CWnd::wndTop)) : 1.0;
    Gdiplus::Image* pBitmap = LoadImageSource(image, dblScale);
    if (pBitmap == NULL)
        return NULL;

    const double w = pBitmap->GetWidth(), h = pBitmap->GetHeight();
    CKVXPSize sizeTarget = image.GetDestSize();
    if ((sizeTarget.width == 0.0 || sizeTarget.height == 0.0) && dblScale != 1.0)
        sizeTarget = CKVXPSize(dblScale * w, dblScale * h);

    const BOOL bEffects = image.GetLightRatio() != 1.0 || !image.GetColorTheme().IsEmpty() || image.GetGrayFactor() > 0.0;
    const BOOL bResize = sizeTarget.width != 0.0 && sizeTarget.height != 0.0 && (sizeTarget.width != w || sizeTarget.height != h);
    if (bEffects || bResize)
        pBitmap = RenderImageAgain(image, pBitmap, sizeTarget);

    image.SetNativeHandle(this, pBitmap);
    return pBitmap;
}

Gdiplus::Image* CKVXPGraphicsManagerGdiPlus::LoadImageSource(const CKVXPImage& image, double& dblScale)
{
    if (!image.GetPath().IsEmpty())
    {
        if (IsSvgFile(image.GetPath()))
            return TakeSvgPicture(image, RenderSvgFile(image, dblScale), dblScale);
        if (!m_bLoadImageFilesFromMemory)
            return KeepDecodedBitmap(Gdiplus::Bitmap::FromFile(image.GetPath(), FALSE));

        CFile file;
        if (!file.Open(image.GetPath(), CFile::modeRead | CFile::shareDenyWrite))
            return NULL;
        std::vector<BYTE> buffer(static_cast<size_t>(file.GetLength()));
        const UINT cbRead = buffer.empty() ? 0 : file.Read(buffer.data(), static_cast<UINT>(buffer.size()));
        file.Close();
        return cbRead == 0 ? NULL : DecodeGdiPlusBitmapFromMemory(buffer.data(), cbRead);
    }
    if (image.GetIcon() != NULL)
        return CreateGdiPlusBitmapFromHICON(image.GetIcon(), TRUE);
    if (image.GetBitmap() != NULL)
        return CreateGdiPlusBitmapFromHBITMAP(image.GetBitmap(), image.IsIgnoreAlpha());
    if (image.GetResourceID() != 0)
        return LoadResourceImage(image, dblScale);
    if (image.GetData() != NULL && image.GetDataLength() != 0)
    {
        // Bytes are tried as an SVG document first.
        if (Gdiplus::Image* pSvg = TakeSvgPicture(image, RenderSvgData(image, dblScale), dblScale); pSvg != NULL)
            return pSvg;
        return DecodeGdiPlusBitmapFromMemory(image.GetData(), image.GetDataLength());
    }
    return NULL;
}

Gdiplus::Image* CKVXPGraphicsManagerGdiPlus::LoadResourceImage(const CKVXPImage& image, double& dblScale)
{
    LPCWSTR lpszType = NULL;
    const HINSTANCE hinst = FindImageResource(image, {L"SVG", L"PNG"}, lpszType);
    if (IsSvgResourceType(lpszType))
        return TakeSvgPicture(image, RenderSvgResource(image, hinst, dblScale), dblScale);

    CKVXPImageStrip strip;
    strip.m_clrTransparent = static_cast<COLORREF>(-1);
    strip.m_bCheckPremultiplied = TRUE;
    if (!strip.Load(image.GetResourceID(), hinst, FALSE, lpszType))
        return NULL;
    strip.SetSingleImage();
    return CreateGdiPlusBitmapFromHBITMAP(strip.GetImageWell(), FALSE);
}

Gdiplus::Image* AFXAPI CKVXPGraphicsManagerGdiPlus::TakeSvgPicture(const CKVXPImage& image, HBITMAP hbmSvg, double& dblScale)
{
    if (hbmSvg == NULL)
        return NULL;
    Gdiplus::Image* pBitmap = CreateGdiPlusBitmapFromHBITMAP(hbmSvg, image.IsIgnoreAlpha());
    ::DeleteObject(hbmSvg);
    // The picture was rendered at its final size.
    if (pBitmap != NULL)
        dblScale = 1.0;
    return pBitmap;
}

// Draws the bitmap once more at the target size and applies the image's effects; the old bitmap is
// replaced (and deleted) unless the effects fail.
Gdiplus::Image* CKVXPGraphicsManagerGdiPlus::RenderImageAgain(const CKVXPImage& image, Gdiplus::Image* pBitmap, const CKVXPSize& sizeTarget)
{
    const BOOL bTargetSize = sizeTarget.width != 0.0 && sizeTarget.height != 0.0;
    const int cx = static_cast<int>(bTargetSize ? sizeTarget.width : pBitmap->GetWidth());
    const int cy = static_cast<int>(bTargetSize ? sizeTarget.height : pBitmap->GetHeight());
    const HBITMAP hDib = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), NULL);
    if (hDib == NULL)
        return pBitmap;

    {
        CDC dc;
        dc.Attach(::CreateCompatibleDC(NULL));
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hDib);
        CKVXPGraphicsManagerGdiPlus manager;
        CKVXPImage imageSource;
        imageSource.SetUnlisted(TRUE);
        imageSource.SetNativeHandle(&manager, pBitmap);
        manager.BindDC(&dc, FALSE);
        if (manager.BeginDraw())
        {
            manager.GetGraphics()->Clear(Gdiplus::Color(0, 0, 0, 0));
            manager.DrawImage(imageSource, CKVXPPoint(), CKVXPSize(cx, cy), 1.0, bTargetSize ? 1 : 0);
            manager.EndDraw();
        }
        imageSource.ClearNativeHandle();
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }

    const BOOL bEffects = image.GetLightRatio() != 1.0 || !image.GetColorTheme().IsEmpty() || image.GetGrayFactor() > 0.0;
    if (!bEffects || ApplyImageEffects(image, hDib))
    {
        if (Gdiplus::Bitmap* pNew = CreateGdiPlusBitmapFromHBITMAP(hDib, image.IsIgnoreAlpha()))
        {
            delete pBitmap;
            pBitmap = pNew;
        }
    }
    ::DeleteObject(hDib);
    return pBitmap;
}

BOOL CKVXPGraphicsManagerGdiPlus::DestroyImage(const CKVXPImage& image)
{
    delete static_cast<Gdiplus::Image*>(image.GetNativeHandle());
    if (image.GetManager() != NULL)
        image.GetManager()->RemoveResource(const_cast<CKVXPImage*>(&image));
    image.ClearNativeHandle();
    return TRUE;
}

CKVXPSize CKVXPGraphicsManagerGdiPlus::GetImageSize(const CKVXPImage& image)
{
    auto* pImage = static_cast<Gdiplus::Image*>(CreateImage(image));
    if (pImage == NULL)
        return CKVXPSize();
    return CKVXPSize(pImage->GetWidth(), pImage->GetHeight());
}

void CKVXPGraphicsManagerGdiPlus::DrawImage(const CKVXPImage& image, const CKVXPPoint& ptDest, const CKVXPSize& sizeDest, double dblOpacity,
                                            int nInterpolationMode, const CKVXPRect& rectSrc)
{
    if (m_pGraphics == NULL || sizeDest.width < 0.0 || sizeDest.height < 0.0)
        return;
    auto* pImage = static_cast<Gdiplus::Image*>(CreateImage(image));
    if (pImage == NULL)
        return;

    const CKVXPRect rectArea = ClipImageSourceRect(rectSrc, pImage->GetWidth(), pImage->GetHeight());
    if (rectArea.IsRectEmpty())
        return;
    const CKVXPSize size = sizeDest.width != 0.0 && sizeDest.height != 0.0 ? sizeDest : rectArea.Size();
    const CKVXPRect rectDest(ptDest.x, ptDest.y, ptDest.x + size.width, ptDest.y + size.height);

    const Gdiplus::InterpolationMode interpolationSaved = m_pGraphics->GetInterpolationMode();
    const Gdiplus::CompositingMode compositingSaved = m_pGraphics->GetCompositingMode();
    m_pGraphics->SetInterpolationMode(GdiPlusInterpolationMode(nInterpolationMode));
    if (image.IsIgnoreAlpha())
        m_pGraphics->SetCompositingMode(Gdiplus::CompositingModeSourceCopy);

    if (m_dblOpacity != -1.0)
        dblOpacity *= m_dblOpacity;
    dblOpacity = std::max(dblOpacity, 0.0);
    Gdiplus::ImageAttributes* pAttributes = dblOpacity < 1.0 ? CreateOpacityImageAttributes(static_cast<float>(dblOpacity)) : NULL;

    {
        COriginOffsetScope origin(this);
        CKVXPMirrorScope mirror(this, rectDest, image.GetRightToLeftMode() != 0);
        const Gdiplus::RectF rectTarget = ConvertRect(rectDest);
        m_pGraphics->DrawImage(pImage, rectTarget, static_cast<float>(rectArea.left), static_cast<float>(rectArea.top),
                               static_cast<float>(rectArea.Width()), static_cast<float>(rectArea.Height()), Gdiplus::UnitPixel, pAttributes);
    }

    m_pGraphics->SetInterpolationMode(interpolationSaved);
    m_pGraphics->SetCompositingMode(compositingSaved);
    delete pAttributes;
}

BOOL CKVXPGraphicsManagerGdiPlus::CopyImage(const CKVXPImage& imageSrc, CKVXPImage& imageDest, const CKVXPRect& rectSrc)
{
    auto* pImage = static_cast<Gdiplus::Image*>(CreateImage(imageSrc));
    if (pImage == NULL || pImage->GetType() != Gdiplus::ImageTypeBitmap)
        return FALSE;
    const CKVXPRect rectArea = ClipImageSourceRect(rectSrc, pImage->GetWidth(), pImage->GetHeight());
    if (rectArea.IsRectEmpty())
        return FALSE;

    const Gdiplus::RectF rectF = ConvertRect(rectArea);
    Gdiplus::Bitmap* pCopy = static_cast<Gdiplus::Bitmap*>(pImage)->Clone(rectF, pImage->GetPixelFormat());
    if (pCopy == NULL)
        return FALSE;
    imageDest.Destroy(TRUE);
    imageDest.SetNativeHandle(this, pCopy);
    return TRUE;
}
