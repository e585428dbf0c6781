#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "graphics/GraphicsManagerGDI.h"
#include "graphics/GraphicsManagerGdiPlus.h"
#include "tests/TestSupport.h"
#include "tests/graphics/DibCanvas.h"

#include <cstring>
#include <memory>

namespace
{
const UINT kBlueSvg = 9602;
const UINT kBlueSvgList = 9603;
const UINT kWhiteSvgAndPng = 9604;
const char kGreenSvg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'><rect width='8' height='4' fill='#00FF00'/></svg>";

// Each back end that makes SVG images: GDI keeps them in image strips, GDI+ in its own bitmaps.
class CSvgImageBackEnds : public ::testing::TestWithParam<int>
{
protected:
    CSvgImageBackEnds() : m_canvas(48, 24)
    {
        if (GetParam() == CKVXPGraphicsManager::TypeGDI)
            m_pManager = std::make_unique<CKVXPGraphicsManagerGDI>(&m_canvas.m_dc, FALSE);
        else
            m_pManager = std::make_unique<CKVXPGraphicsManagerGdiPlus>(&m_canvas.m_dc, FALSE);
    }

    // The colour drawn at (x, y) when the image is drawn at the origin.
    COLORREF DrawnPixel(const CKVXPImage& image, int x, int y)
    {
        m_pManager->BeginDraw();
        m_pManager->DrawImage(image, CKVXPPoint(0, 0));
        m_pManager->EndDraw();
        return m_canvas.At(x, y);
    }

    CDibCanvas m_canvas;
    std::unique_ptr<CKVXPGraphicsManager> m_pManager;
};

} // namespace

TEST_P(CSvgImageBackEnds, SvgResourcesArePicturesOfTheirDocumentSize)
{
    CKVXPImage typed(kBlueSvg, _T("SVG"));
    EXPECT_EQ(CKVXPSize(20, 10), m_pManager->GetImageSize(typed));
    EXPECT_EQ(RGB(0, 0, 255), DrawnPixel(typed, 10, 5));
    EXPECT_EQ(RGB(255, 255, 255), DrawnPixel(typed, 30, 5));

    CKVXPImage untyped(kBlueSvg);
    EXPECT_EQ(CKVXPSize(20, 10), m_pManager->GetImageSize(untyped));

    // A list of documents gives its images side by side.
    CKVXPImage list(kBlueSvgList, _T("SVG"));
    EXPECT_EQ(CKVXPSize(40, 10), m_pManager->GetImageSize(list));
}

TEST_P(CSvgImageBackEnds, SvgIsTriedBeforePngWhenNoTypeIsGiven)
{
    CKVXPImage untyped(kWhiteSvgAndPng);
    EXPECT_EQ(CKVXPSize(12, 6), m_pManager->GetImageSize(untyped));
    CKVXPImage png(kWhiteSvgAndPng, _T("PNG"));
    EXPECT_EQ(CKVXPSize(16, 16), m_pManager->GetImageSize(png));
}

TEST_P(CSvgImageBackEnds, SvgPicturesAreRenderedAtTheDpiScale)
{
    CKeep keepScale(GetGlobalData()->m_dblScale, 1.5);
    CKVXPImage scaled(kBlueSvg, _T("SVG"), TRUE);
    EXPECT_EQ(CKVXPSize(30, 15), m_pManager->GetImageSize(scaled));
    EXPECT_EQ(RGB(0, 0, 255), DrawnPixel(scaled, 28, 13));
}

TEST_P(CSvgImageBackEnds, BytesAreReadAsSvgFirst)
{
    CKVXPImage data;
    data.SetData(reinterpret_cast<const BYTE*>(kGreenSvg), static_cast<UINT>(strlen(kGreenSvg)));
    EXPECT_EQ(CKVXPSize(8, 4), m_pManager->GetImageSize(data));
    EXPECT_EQ(RGB(0, 255, 0), DrawnPixel(data, 4, 2));

    // White made dark: the image's lightness inversion reaches the SVG document.
    const char szWhite[] = "<svg width='8' height='4'><rect width='8' height='4' fill='white'/></svg>";
    CKVXPImage inverted;
    inverted.SetData(reinterpret_cast<const BYTE*>(szWhite), static_cast<UINT>(strlen(szWhite)), TRUE, TRUE);
    EXPECT_EQ(RGB(0, 0, 0), DrawnPixel(inverted, 4, 2));
}

TEST_P(CSvgImageBackEnds, SvgFilesArePictures)
{
    const CTestFolder folder;
    const CString strPath = folder.File(_T("green.svg"));
    ASSERT_TRUE(WriteFileBytes(strPath, reinterpret_cast<const BYTE*>(kGreenSvg), strlen(kGreenSvg)));
    CKVXPImage file;
    file.SetPath(strPath);
    EXPECT_EQ(CKVXPSize(8, 4), m_pManager->GetImageSize(file));
    EXPECT_EQ(RGB(0, 255, 0), DrawnPixel(file, 4, 2));

    // An ".svg" name that holds no SVG document gives no picture.
    const CString strBroken = folder.File(_T("broken.svg"));
    ASSERT_TRUE(WriteFileBytes(strBroken, reinterpret_cast<const BYTE*>("<svg"), 4));
    CKVXPImage broken;
    broken.SetPath(strBroken);
    EXPECT_EQ(CKVXPSize(), m_pManager->GetImageSize(broken));
}

INSTANTIATE_TEST_SUITE_P(GraphicsManagers, CSvgImageBackEnds,
                         ::testing::Values(CKVXPGraphicsManager::TypeGDI, CKVXPGraphicsManager::TypeGdiPlus),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == CKVXPGraphicsManager::TypeGDI ? "GDI" : "GdiPlus"; });
