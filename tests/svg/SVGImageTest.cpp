#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsManager.h"
#include "svg/SVGImage.h"
#include "tests/TestSupport.h"
#include "tests/graphics/RecordingManager.h"
#include "tests/svg/SVGTestImages.h"

#include <cstring>
#include <memory>

namespace
{

CSize GetBitmapSize(HBITMAP hBitmap)
{
    BITMAP bmp{};
    ::GetObject(hBitmap, sizeof(bmp), &bmp);
    return CSize(bmp.bmWidth, bmp.bmHeight);
}

} // namespace

TEST(SVGImageTest, KeptAspectCentresThePicture)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='16' height='16'><rect width='16' height='16' fill='white'/></svg>"));
    const HBITMAP hBitmap = image.ExportToBitmap(CSize(32, 16));
    ASSERT_NE(nullptr, hBitmap);
    EXPECT_EQ(CSize(32, 16), GetBitmapSize(hBitmap));
    EXPECT_EQ(0, GetDibPixel(hBitmap, 4, 8)[3]);
    EXPECT_EQ(255, GetDibPixel(hBitmap, 16, 8)[3]);
    EXPECT_EQ(0, GetDibPixel(hBitmap, 27, 8)[3]);
    ::DeleteObject(hBitmap);

    const HBITMAP hStretched = image.ExportToBitmap(CSize(32, 16), (COLORREF)-1, FALSE);
    ASSERT_NE(nullptr, hStretched);
    EXPECT_EQ(255, GetDibPixel(hStretched, 2, 8)[3]);
    EXPECT_EQ(255, GetDibPixel(hStretched, 29, 8)[3]);
    ::DeleteObject(hStretched);
}

TEST(SVGImageTest, TransparentExportsArePremultiplied)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='16' height='16'><circle cx='8' cy='8' r='6' fill='#FF8000'/></svg>"));
    const HBITMAP hBitmap = image.ExportToBitmap(CSize(16, 16));
    ASSERT_NE(nullptr, hBitmap);
    EXPECT_EQ(255, GetDibPixel(hBitmap, 8, 8)[3]);
    EXPECT_EQ(255, GetDibPixel(hBitmap, 8, 8)[2]);
    EXPECT_EQ(0, GetDibPixel(hBitmap, 0, 0)[3]);
    for (int y = 0; y < 16; y++)
    {
        for (int x = 0; x < 16; x++)
        {
            const BYTE* pPixel = GetDibPixel(hBitmap, x, y);
            EXPECT_LE(std::max({pPixel[0], pPixel[1], pPixel[2]}), pPixel[3]) << x << "," << y;
        }
    }
    ::DeleteObject(hBitmap);
}

TEST(SVGImageTest, ScaledExportsRoundTheirSizeUp)
{
    const struct
    {
        const char* pszText;
        double dblScale;
        CSize sizeExpected;
    } cases[] = {
        {"<svg width='16' height='16'><rect width='1' height='1'/></svg>", 1.5, CSize(24, 24)},
        {"<svg width='15' height='15'><rect width='1' height='1'/></svg>", 1.5, CSize(23, 23)},
        {"<svg><rect x='2' y='2' width='10' height='6'/></svg>", 1.0, CSize(10, 6)},
    };
    for (const auto& c : cases)
    {
        CKVXPSVGImage image;
        ASSERT_TRUE(LoadSvgText(image, c.pszText));
        const HBITMAP hBitmap = image.ExportToBitmap(c.dblScale);
        ASSERT_NE(nullptr, hBitmap) << c.pszText;
        EXPECT_EQ(c.sizeExpected, GetBitmapSize(hBitmap)) << c.pszText;
        ::DeleteObject(hBitmap);
    }
}

TEST(SVGImageTest, ADocumentWithoutSizeOrContentDoesNotExport)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg/>"));
    EXPECT_EQ(nullptr, image.ExportToBitmap(CSize(16, 16)));
    ASSERT_EQ(1, image.GetErrorList().GetSize());
    EXPECT_EQ(CString(_T("CKVXPSVGImage::ExportToBitmap: SVG size is not specified.")), image.GetErrorList()[0]);
}

TEST(SVGImageTest, DrawingRendersOncePerSizeAndOrientation)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='16' height='16'><rect width='16' height='16' fill='red'/></svg>"));
    CRecordingManager gm(CKVXPGraphicsManager::TypeGDI);
    image.m_pGM = &gm;
    CTestSurface surface(64, 64);
    const auto renders = [&]() { return gm.Count(_T("FillRectangle")) / 2; };

    image.Draw(&surface.m_dc, CRect(0, 0, 16, 16));
    image.Draw(&surface.m_dc, CRect(0, 0, 16, 16));
    EXPECT_EQ(1, renders());
    image.Draw(&surface.m_dc, CRect(16, 0, 0, 16));
    EXPECT_EQ(2, renders());
    image.Draw(&surface.m_dc, CRect(0, 0, 24, 24));
    EXPECT_EQ(3, renders());
    // Without keeping the cache, each draw after the first renders anew.
    image.Draw(&surface.m_dc, CRect(0, 0, 24, 24), FALSE, 255, FALSE);
    image.Draw(&surface.m_dc, CRect(0, 0, 24, 24), FALSE, 255, FALSE);
    EXPECT_EQ(4, renders());
    image.Draw(&surface.m_dc, CRect(0, 0, 24, 24), FALSE, 255, FALSE);
    EXPECT_EQ(5, renders());
    image.m_pGM = nullptr;
}

TEST(SVGImageTest, DrawingShowsThePictureInColourOrGrey)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='16' height='16'><rect width='16' height='16' fill='red'/></svg>"));
    CTestSurface surface(40, 20);
    image.Draw(&surface.m_dc, CRect(0, 0, 16, 16));
    image.Draw(&surface.m_dc, CRect(20, 0, 36, 16), TRUE);
    EXPECT_EQ(RGB(255, 0, 0), surface.Pixel(8, 8));
    const COLORREF clrGray = surface.Pixel(28, 8);
    EXPECT_EQ(GetRValue(clrGray), GetGValue(clrGray));
    EXPECT_EQ(GetGValue(clrGray), GetBValue(clrGray));
    EXPECT_EQ(RGB(255, 255, 255), surface.Pixel(38, 18));
}

TEST(SVGImageTest, DrawingLeavesTheBackgroundUnderTransparentParts)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='16' height='16'><rect x='4' y='4' width='8' height='8' fill='red'/></svg>"));
    CTestSurface surface(20, 20);
    image.Draw(&surface.m_dc, CRect(0, 0, 16, 16));
    EXPECT_EQ(RGB(255, 0, 0), surface.Pixel(8, 8));
    EXPECT_EQ(RGB(255, 255, 255), surface.Pixel(1, 1));
    EXPECT_EQ(RGB(255, 255, 255), surface.Pixel(14, 8));
}

TEST(SVGImageTest, FilesReportWhyTheyCannotBeRead)
{
    const CTestFolder folder;
    CKVXPSVGImage image;
    const CString strMissing = folder.File(_T("missing.svg"));
    EXPECT_FALSE(image.LoadFromFile(strMissing));
    ASSERT_EQ(1, image.GetErrorList().GetSize());
    CString strExpected;
    strExpected.Format(_T("CKVXPSVGImage: Cannot open %s file. Reason: "), strMissing.GetString());
    EXPECT_EQ(0, image.GetErrorList()[0].Find(strExpected));

    const char szEntities[] = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaa'><!ENTITY b '&a;&a;&a;&a;'>]>"
                              "<svg width='4' height='4'><title>&b;</title></svg>";
    const CString strEntities = folder.File(_T("entities.svg"));
    ASSERT_TRUE(WriteFileBytes(strEntities, reinterpret_cast<const BYTE*>(szEntities), strlen(szEntities)));
    EXPECT_FALSE(image.LoadFromFile(strEntities));
    EXPECT_TRUE(image.IsEmpty());

    const char szPlain[] = "<svg width='4' height='4'><rect width='4' height='4'/></svg>";
    const CString strPlain = folder.File(_T("plain.svg"));
    ASSERT_TRUE(WriteFileBytes(strPlain, reinterpret_cast<const BYTE*>(szPlain), strlen(szPlain)));
    EXPECT_TRUE(image.LoadFromFile(strPlain));
    EXPECT_EQ(0, image.GetErrorList().GetSize());

    EXPECT_FALSE(LoadSvgText(image, "not xml"));
    ASSERT_EQ(1, image.GetErrorList().GetSize());
    EXPECT_FALSE(image.GetErrorList()[0].IsEmpty());
}

TEST(SVGImageTest, CopiesTakeTheDocumentAndTheMonochromeState)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='8' height='8'><rect id='r' width='8' height='8' fill='red'/></svg>"));
    image.MakeMonochrome();
    CKVXPSVGImage copy(image);
    EXPECT_EQ(8.0, copy.GetDocumentSize(FALSE).width);
    EXPECT_TRUE(copy.GetDocument().IsEqual(image.GetDocument()));
    const HBITMAP hBitmap = copy.ExportToBitmap(CSize(8, 8));
    ASSERT_NE(nullptr, hBitmap);
    const BYTE* pPixel = GetDibPixel(hBitmap, 4, 4);
    EXPECT_EQ(pPixel[0], pPixel[2]);
    ::DeleteObject(hBitmap);
}

TEST(SVGImageTest, DarkLooksInvertTheLightness)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='8' height='8'><rect width='8' height='8' fill='black'/></svg>"));
    image.InvertLightness();
    const HBITMAP hBitmap = image.ExportToBitmap(CSize(8, 8), RGB(0, 0, 0));
    ASSERT_NE(nullptr, hBitmap);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(hBitmap));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(4, 4));
    dc.SelectObject(pOld);
    ::DeleteObject(hBitmap);
}
TEST(SVGImageTest, OffScreenRenderingIsTriedFirstWhenAskedAndNotOnGdi)
{
    // The recording back end's off-screen bitmaps come back filled with one pixel value, so the
    // result tells which way the picture was made.
    const struct
    {
        int nType;
        BOOL bPreferOffScreen;
        BOOL bMonochrome;
        COLORREF clrBack;
        DWORD dwLayerPixel;
        int nDepth;
        BYTE expected[4];
    } cases[] = {
        {CKVXPGraphicsManager::TypeGdiPlus, TRUE, FALSE, (COLORREF)-1, 0x80402010, 32, {0x10, 0x20, 0x40, 0x80}},
        {CKVXPGraphicsManager::TypeGdiPlus, TRUE, FALSE, RGB(1, 2, 3), 0xFF402010, 24, {0x10, 0x20, 0x40, 0}},
        {CKVXPGraphicsManager::TypeGdiPlus, TRUE, TRUE, (COLORREF)-1, 0x80402010, 32, {0x80, 0x80, 0x80, 0x80}},
        // Monochrome coverage never drops to 0.
        {CKVXPGraphicsManager::TypeGdiPlus, TRUE, TRUE, (COLORREF)-1, 0x00000000, 32, {1, 1, 1, 1}},
        // Not asked, or a GDI manager: the two passes, in which the recorder draws nothing.
        {CKVXPGraphicsManager::TypeGdiPlus, FALSE, FALSE, (COLORREF)-1, 0x80402010, 32, {0, 0, 0, 0}},
        {CKVXPGraphicsManager::TypeGDI, TRUE, FALSE, (COLORREF)-1, 0x80402010, 32, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        CKVXPSVGImage image;
        ASSERT_TRUE(LoadSvgText(image, "<svg width='16' height='16'><rect width='16' height='16' fill='red'/></svg>"));
        if (c.bMonochrome)
            image.MakeMonochrome();
        CRecordingManager gm(c.nType);
        gm.m_dwLayerPixel = c.dwLayerPixel;
        image.m_pGM = &gm;
        const HBITMAP hBitmap = image.ExportToBitmap(CSize(8, 4), c.clrBack, TRUE, FALSE, c.bPreferOffScreen);
        image.m_pGM = nullptr;
        ASSERT_NE(nullptr, hBitmap);
        DIBSECTION ds{};
        ASSERT_EQ(static_cast<int>(sizeof(ds)), ::GetObject(hBitmap, sizeof(ds), &ds));
        EXPECT_EQ(CSize(8, 4), CSize(ds.dsBm.bmWidth, std::abs(ds.dsBm.bmHeight)));
        EXPECT_EQ(c.nDepth, ds.dsBm.bmBitsPixel) << c.nType << " " << c.bPreferOffScreen;
        const BYTE* pPixel = static_cast<const BYTE*>(ds.dsBm.bmBits) + 2 * ds.dsBm.bmWidthBytes + 5 * (c.nDepth / 8);
        for (int i = 0; i < c.nDepth / 8; i++)
            EXPECT_EQ(c.expected[i], pPixel[i]) << "channel " << i << " type " << c.nType << " offscreen " << c.bPreferOffScreen;
        ::DeleteObject(hBitmap);
    }
}

TEST(SVGImageTest, OffScreenRenderingDrawsThroughGdiPlus)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='16' height='16'><rect x='4' y='4' width='8' height='8' fill='red'/></svg>"));
    const std::unique_ptr<CKVXPGraphicsManager> gm(CKVXPGraphicsManager::CreateInstance(CKVXPGraphicsManager::TypeGdiPlus, FALSE));
    ASSERT_NE(nullptr, gm);
    image.m_pGM = gm.get();
    const HBITMAP hBitmap = image.ExportToBitmap(CSize(16, 16), RGB(0, 0, 255), TRUE, FALSE, TRUE);
    image.m_pGM = nullptr;
    ASSERT_NE(nullptr, hBitmap);
    DIBSECTION ds{};
    ::GetObject(hBitmap, sizeof(ds), &ds);
    EXPECT_EQ(24, ds.dsBm.bmBitsPixel);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(hBitmap));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(8, 8));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(1, 1));
    dc.SelectObject(pOld);
    ::DeleteObject(hBitmap);
}
