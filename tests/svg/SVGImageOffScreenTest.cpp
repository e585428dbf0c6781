#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsManager.h"
#include "svg/SVGImage.h"
#include "tests/svg/SVGTestPixels.h"

#include <cstring>
#include <memory>

namespace
{

// An image of the markup that renders through its own manager of the kind.
struct COffScreenImage
{
    COffScreenImage(int nManagerType, const char* pszText) : pGM(CKVXPGraphicsManager::CreateInstance(nManagerType, FALSE))
    {
        image.m_pGM = pGM.get();
        bLoaded = pGM != nullptr && image.LoadFromBuffer(reinterpret_cast<const BYTE*>(pszText), static_cast<UINT>(strlen(pszText)));
    }
    std::unique_ptr<CKVXPGraphicsManager> pGM;
    CKVXPSVGImage image;
    BOOL bLoaded = FALSE;
};

const char* const pszOffScreenCircle = "<svg width='16' height='16'><circle cx='8' cy='8' r='6' fill='#FF8000'/></svg>";

} // namespace

TEST(SVGImageOffScreenTest, TransparentRenderingsKeepTheManagersAlpha)
{
    COffScreenImage svg(CKVXPGraphicsManager::TypeGdiPlus, pszOffScreenCircle);
    ASSERT_TRUE(svg.bLoaded);
    const HBITMAP hBitmap = svg.image.ExportToBitmap(CSize(16, 16), (COLORREF)-1, TRUE, FALSE, TRUE);
    ASSERT_NE(nullptr, hBitmap);
    int nBits = 0;
    const BYTE* pCentre = GetSvgTestPixel(hBitmap, 8, 8, &nBits);
    EXPECT_EQ(32, nBits);
    EXPECT_EQ(255, pCentre[3]);
    EXPECT_EQ(255, pCentre[2]);
    EXPECT_EQ(0, pCentre[0]);
    EXPECT_EQ(0, GetSvgTestPixel(hBitmap, 0, 0)[3]);
    ExpectSvgPremultiplied(hBitmap, 16, 16);
    ::DeleteObject(hBitmap);
}

TEST(SVGImageOffScreenTest, BackgroundsGiveTwentyFourBits)
{
    COffScreenImage svg(CKVXPGraphicsManager::TypeGdiPlus, pszOffScreenCircle);
    ASSERT_TRUE(svg.bLoaded);
    const HBITMAP hBitmap = svg.image.ExportToBitmap(2.0, RGB(0, 0, 255), 0.0, FALSE, TRUE);
    ASSERT_NE(nullptr, hBitmap);
    int nBits = 0;
    const BYTE* pCorner = GetSvgTestPixel(hBitmap, 0, 31, &nBits);
    EXPECT_EQ(24, nBits);
    EXPECT_EQ(255, pCorner[0]);
    EXPECT_EQ(0, pCorner[2]);
    const BYTE* pCentre = GetSvgTestPixel(hBitmap, 16, 16);
    EXPECT_EQ(0, pCentre[0]);
    EXPECT_EQ(255, pCentre[2]);
    ::DeleteObject(hBitmap);
}

TEST(SVGImageOffScreenTest, MonochromeRenderingsAreTheirCoverage)
{
    COffScreenImage svg(CKVXPGraphicsManager::TypeGdiPlus, "<svg width='16' height='16'><rect x='4' y='4' width='8' height='8' fill='#202020'/></svg>");
    ASSERT_TRUE(svg.bLoaded);
    svg.image.MakeMonochrome();
    const HBITMAP hBitmap = svg.image.ExportToBitmap(CSize(16, 16), (COLORREF)-1, TRUE, FALSE, TRUE);
    ASSERT_NE(nullptr, hBitmap);
    const BYTE* pInside = GetSvgTestPixel(hBitmap, 8, 8);
    const BYTE* pOutside = GetSvgTestPixel(hBitmap, 1, 1);
    for (int c = 0; c < 4; c++)
    {
        EXPECT_EQ(255, pInside[c]) << c;
        EXPECT_EQ(1, pOutside[c]) << c;
    }
    ::DeleteObject(hBitmap);
}

TEST(SVGImageOffScreenTest, GdiRendersInTwoPassesInstead)
{
    COffScreenImage svg(CKVXPGraphicsManager::TypeGDI, pszOffScreenCircle);
    ASSERT_TRUE(svg.bLoaded);
    const HBITMAP hBitmap = svg.image.ExportToBitmap(CSize(16, 16), (COLORREF)-1, TRUE, FALSE, TRUE);
    ASSERT_NE(nullptr, hBitmap);
    EXPECT_EQ(255, GetSvgTestPixel(hBitmap, 8, 8)[3]);
    EXPECT_EQ(255, GetSvgTestPixel(hBitmap, 8, 8)[2]);
    EXPECT_EQ(0, GetSvgTestPixel(hBitmap, 0, 0)[3]);
    ::DeleteObject(hBitmap);
}
