#include "controls/StdImages.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "resources/library/LibraryResources.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kSchemeCount = 7;
constexpr int kBaseGlyph = 9;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kSchemeColors[kSchemeCount] = {
    kBlack, RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0), kWhite, RGB(0x48, 0x48, 0x48), kBlack, kBlack};

// Scheme 0 is the loaded set; 1 to 6 are its recoloured copies.
CKVXPImageStrip* s_pStrips[kSchemeCount] = {};
CSize s_sizeDefault(kBaseGlyph, kBaseGlyph);
CSize s_sizeBase(kBaseGlyph, kBaseGlyph);
double s_dblRemainingScale = 1.0;
BOOL s_bLoading = FALSE;
BOOL s_bShutDown = FALSE;
int s_nDefaultScheme = 0;
// Once the strips are gone at exit they are never made again, whatever later clean-ups set.
BOOL s_bDestroyed = FALSE;

void DestroyStrips()
{
    CKVXPStdImages::CleanUp(TRUE);
    s_bDestroyed = TRUE;
    for (CKVXPImageStrip*& pStrip : s_pStrips)
    {
        delete pStrip;
        pStrip = nullptr;
    }
}

BOOL EnsureStrips()
{
    if (s_pStrips[0] != nullptr)
        return TRUE;
    if (s_bShutDown || s_bDestroyed)
        return FALSE;
    for (CKVXPImageStrip*& pStrip : s_pStrips)
    {
        pStrip = new CKVXPImageStrip;
        // The glyphs stay black as drawn; the schemes do the colouring.
        pStrip->m_bMapTo3DColors = FALSE;
        pStrip->m_bNoColorMapping = TRUE;
    }
    std::atexit(DestroyStrips);
    return TRUE;
}

int StripIndex(int nScheme)
{
    return nScheme >= 0 && nScheme < kSchemeCount && nScheme != 5 ? nScheme : 5;
}

COLORREF SchemeDefaultColor(int nScheme)
{
    return kSchemeColors[StripIndex(nScheme)];
}

// Replaces one colour of a strip below 32 bits. A 24-bit section is walked in its memory order, so the
// colours are handed over with red and blue exchanged there.
void ReplaceColor(CKVXPImageStrip& strip, COLORREF clrSrc, COLORREF clrDst)
{
    DIBSECTION ds = {};
    HBITMAP hbm = strip.GetImageWell();
    if (hbm == nullptr)
        return;
    const BOOL bQuadOrder = ::GetObjectW(hbm, sizeof(DIBSECTION), &ds) == sizeof(DIBSECTION) &&
                            ds.dsBm.bmBitsPixel == 24 && ds.dsBm.bmBits != nullptr;
    auto order = [bQuadOrder](COLORREF clr)
    { return bQuadOrder ? RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr)) : clr; };
    strip.MapTo3dColors(TRUE, order(clrSrc), order(clrDst));
    strip.DeleteDerivedBitmaps();
}

// The raster sets keep the glyphs in a grid of 8 by 8 cells, as the vector canvas does; a strip holds its
// images in one row, so the grid rows are laid end to end and the ids stay row * 8 + column.
BOOL UnfoldGrid(CKVXPImageStrip& strip)
{
    BITMAP bm = {};
    const CSize sizeCell = strip.m_sizeImage;
    HBITMAP hbmGrid = strip.GetImageWell();
    if (hbmGrid == nullptr || sizeCell.cx <= 0 || sizeCell.cy <= 0 || !::GetObjectW(hbmGrid, sizeof(bm), &bm))
        return FALSE;
    const int nRows = std::abs(bm.bmHeight) / sizeCell.cy;
    const int cxRow = (bm.bmWidth / sizeCell.cx) * sizeCell.cx;
    if (nRows <= 1)
        return TRUE;

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cxRow * nRows;
    bmi.bmiHeader.biHeight = sizeCell.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(bm.bmBitsPixel >= 32 ? 32 : 24);
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbmRow = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbmRow == nullptr)
        return FALSE;
    HDC hdcSrc = ::CreateCompatibleDC(nullptr);
    HDC hdcDst = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmGrid);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmRow);
    for (int nRow = 0; nRow < nRows; nRow++)
        ::BitBlt(hdcDst, nRow * cxRow, 0, cxRow, sizeCell.cy, hdcSrc, 0, nRow * sizeCell.cy, SRCCOPY);
    ::SelectObject(hdcSrc, hOldSrc);
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);

    const int nBitsPerPixel = strip.GetBitsPerPixel();
    ::DeleteObject(strip.DetachBitmap());
    CSize size = sizeCell;
    strip.AttachBitmap(hbmRow, &size);
    strip.m_nBitsPerPixel = nBitsPerPixel;
    return TRUE;
}

BOOL HasSvgGlyphs()
{
    return ::FindResourceW(CKVXPLibraryResourceScope::GetLibraryModule(), MAKEINTRESOURCEW(IDR_KVXP_STD_IMAGES_SVG), L"SVG") !=
           nullptr;
}

// Loads the glyphs into a strip at the size that suits the display and answers the scale still to apply.
// bMirrorWell mirrors the bitmap cell by cell for a strip that keeps no per-image state yet.
BOOL LoadGlyphs(CKVXPImageStrip& strip, CSize& sizeBase, double& dblScale, BOOL bMirrorWell)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const double s = GetUtilities()->GetDpiScale(nullptr);
    UINT nRasterId = IDB_KVXP_STD_IMAGES_9;
    LPCWSTR lpszKind = L"png";
    int nSize = kBaseGlyph;
    dblScale = s;
    const BOOL bSvg = pData->IsPerMonitorDpiAwareV2() && HasSvgGlyphs();
    if (bSvg)
        dblScale = 1.0;
    else if (pData->m_bUseHighColorImages && pData->m_nBitsPerPixel > 15)
    {
        if (s > 1.51)
        {
            nRasterId = IDB_KVXP_STD_IMAGES_18;
            nSize = 18;
            dblScale = s * 0.5;
        }
        else if (s > 1.26)
        {
            nRasterId = IDB_KVXP_STD_IMAGES_13;
            nSize = 13;
            dblScale = s * 2.0 / 3.0;
        }
        else if (s > 1.1)
        {
            nRasterId = IDB_KVXP_STD_IMAGES_11;
            nSize = 11;
            dblScale = s * 0.8;
        }
    }
    else
    {
        nRasterId = IDB_KVXP_STD_IMAGES_LOW_COLOR;
        lpszKind = L"bitmap";
    }
    sizeBase = CSize(nSize, nSize);

    strip.m_sizeImage = sizeBase;
    BOOL bLoaded = bSvg && strip.Load(IDR_KVXP_STD_IMAGES_SVG, nullptr, FALSE, L"svg");
    if (!bLoaded)
        bLoaded = strip.Load(nRasterId, nullptr, FALSE, lpszKind) && UnfoldGrid(strip);
    if (!bLoaded)
    {
        strip.Clear();
        return FALSE;
    }

    if (pData->m_bBlackHighContrast)
        strip.RecolorImages(kBlack, kWhite);
    if (CKVXPImageStrip::s_bRightToLeft)
    {
        if (bMirrorWell)
            CKVXPImageStrip::MirrorBitmap(&strip.m_hbmImageWell, strip.m_sizeImage.cx);
        else
            strip.MirrorImages();
    }
    if (strip.GetBitsPerPixel() < 32)
        strip.SetTransparentColor(kMagenta);
    return TRUE;
}

void MakeSchemeStrip(int nScheme, COLORREF clr)
{
    if (s_bShutDown)
        return;
    CKVXPImageStrip& dst = *s_pStrips[nScheme];
    s_pStrips[0]->CopyTo(dst);
    if (dst.GetBitsPerPixel() < 32 && !dst.IsAllSvg())
        ReplaceColor(dst, kBlack, clr);
    else if (GetGlobalData()->m_bBlackHighContrast)
        dst.RecolorImages(kWhite, RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr)));
    else
        dst.RecolorImages(kBlack, clr);
}

int RoundHalfAway(int nSpare)
{
    return nSpare >= 0 ? (nSpare + 1) / 2 : -((-nSpare + 1) / 2);
}
} // namespace

BOOL AFXAPI CKVXPStdImages::Load()
{
    if (!EnsureStrips())
        return FALSE;
    for (CKVXPImageStrip* pStrip : s_pStrips)
        pStrip->SetAutoScale(TRUE);
    if (s_bLoading || s_bShutDown)
        return FALSE;
    if (s_pStrips[0]->GetCount() > 0)
        return TRUE;

    s_bLoading = TRUE;
    CKVXPLibraryResourceScope scope;
    if (!LoadGlyphs(*s_pStrips[0], s_sizeBase, s_dblRemainingScale, FALSE))
    {
        s_bLoading = FALSE;
        return FALSE;
    }
    for (int nScheme : {1, 4, 2, 3, 5, 6})
        MakeSchemeStrip(nScheme, kSchemeColors[nScheme]);
    if (s_pStrips[0]->GetImageWell() != nullptr && s_dblRemainingScale != 1.0)
        for (CKVXPImageStrip* pStrip : s_pStrips)
            pStrip->Scale(s_dblRemainingScale);
    s_bLoading = FALSE;
    return TRUE;
}

CSize AFXAPI CKVXPStdImages::GetImageSize()
{
    if (s_bShutDown)
        return CSize(0, 0);
    if (s_bLoading)
        return CSize(static_cast<int>(s_sizeBase.cx * s_dblRemainingScale + 0.5),
                     static_cast<int>(s_sizeBase.cy * s_dblRemainingScale + 0.5));
    Load();
    CPoint pt;
    GetUtilities()->ScalePointByDpi(&pt, s_sizeDefault.cx, s_sizeDefault.cy);
    return CSize(pt.x, pt.y);
}

BOOL AFXAPI CKVXPStdImages::Draw(CDC* pDC, int nId, CPoint pt, int nScheme, CSize size)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return FALSE;
    // Making the first manager refreshes the system colours, which empties the set: that happens before loading.
    CKVXPVisualManager::GetCurrent();
    if (!Load())
        return FALSE;
    CKVXPImageStrip* pStrip = s_pStrips[StripIndex(nScheme)];
    if (nId < 0 || nId >= pStrip->GetCount())
        return FALSE;
    CKVXPImageDrawState ds = {};
    if (!pStrip->BeginDrawing(ds, size.cx, size.cy))
        return FALSE;
    const BOOL bDrawn = pStrip->Draw(pDC, pt.x, pt.y, nId);
    pStrip->EndDrawing(ds);
    return bDrawn;
}

BOOL AFXAPI CKVXPStdImages::DrawCentered(CDC* pDC, int nId, const CRect& rect, int nScheme, CSize size)
{
    const CSize sizeGlyph = size == CSize(0, 0) ? GetImageSize() : size;
    const CPoint pt(rect.left + RoundHalfAway(rect.Width() - sizeGlyph.cx),
                    rect.top + RoundHalfAway(rect.Height() - sizeGlyph.cy));
    return Draw(pDC, nId, pt, nScheme, size);
}

void AFXAPI CKVXPStdImages::SetSchemeColor(int nScheme, COLORREF clr)
{
    if (s_bShutDown)
        return;
    Load();
    if (s_pStrips[0] == nullptr)
        return;

    CKVXPImageStrip strip;
    strip.m_bMapTo3DColors = FALSE;
    strip.m_bNoColorMapping = TRUE;
    CSize sizeBase;
    double dblScale = 1.0;
    {
        CKVXPLibraryResourceScope scope;
        if (!LoadGlyphs(strip, sizeBase, dblScale, TRUE))
            return;
    }
    const COLORREF clrSrc = GetGlobalData()->m_bBlackHighContrast ? kWhite : kBlack;
    if (clr == static_cast<COLORREF>(-1))
        clr = SchemeDefaultColor(nScheme);
    if (strip.GetBitsPerPixel() == 32 || strip.IsAllSvg())
        strip.RecolorImages(clrSrc, clr);
    else
        ReplaceColor(strip, clrSrc, clr);
    if (!s_bLoading && dblScale != 1.0)
        strip.Scale(dblScale);

    CKVXPImageStrip& target = *s_pStrips[nScheme == 0 ? 0 : StripIndex(nScheme)];
    target.Clear();
    strip.CopyTo(target);
}

int AFXAPI CKVXPStdImages::GetSchemeForBackground(COLORREF clr, BOOL bBackground)
{
    if (clr == static_cast<COLORREF>(-1) || CKVXPImageStrip::s_bDrawWithAlpha)
        return s_nDefaultScheme;
    if (bBackground)
        clr = CKVXPDrawHelper::GrayForBackground(clr, static_cast<COLORREF>(-1), 0.0);
    const BOOL bDark = CKVXPDrawHelper::IsDarkColor(clr);
    if (GetGlobalData()->m_bBlackHighContrast)
        return bDark ? 3 : 0;
    return bDark ? 0 : 3;
}

void AFXAPI CKVXPStdImages::CleanUp(BOOL bShutDown)
{
    if (s_bLoading)
        return;
    if (s_pStrips[0] != nullptr && s_pStrips[0]->GetCount() > 0)
        for (CKVXPImageStrip* pStrip : s_pStrips)
            pStrip->Clear();
    s_bShutDown = bShutDown;
}

int AFXAPI CKVXPStdImages::GetDefaultScheme()
{
    return s_nDefaultScheme;
}

void AFXAPI CKVXPStdImages::SetDefaultScheme(int nScheme)
{
    s_nDefaultScheme = nScheme;
}
