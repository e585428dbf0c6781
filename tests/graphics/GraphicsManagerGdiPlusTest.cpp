#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "graphics/ComplexGeometry.h"
#include "graphics/GdiPlusSupport.h"
#include "graphics/GraphicsManagerGdiPlus.h"
#include "graphics/PolygonGeometry.h"
#include "graphics/SplineGeometry.h"
#include "graphics/TextFormat.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"

#include <cfloat>
#include <functional>
#include <memory>

namespace
{
constexpr COLORREF kSurfaceWhite = RGB(255, 255, 255);

const CKVXPColor kRedColor(1.0, 0.0, 0.0);
const CKVXPColor kBlueColor(0.0, 0.0, 1.0);
const CKVXPColor kBlackColor(0.0, 0.0, 0.0);

// A GDI+ manager drawing straight into a test surface (a memory DC: no double buffer).
class CGdiPlusOnSurface
{
public:
    CGdiPlusOnSurface(int cx, int cy, COLORREF clrFill = kSurfaceWhite) : m_surface(cx, cy, clrFill), m_manager(&m_surface.m_dc, FALSE) {}

    // Ends drawing so that every pixel has reached the surface.
    COLORREF Pixel(int x, int y)
    {
        m_manager.EndDraw();
        return m_surface.Pixel(x, y);
    }
    int CountAll(COLORREF clr)
    {
        m_manager.EndDraw();
        return m_surface.CountAll(clr);
    }

    CTestSurface m_surface;
    CKVXPGraphicsManagerGdiPlus m_manager;
};

// A 32-bit bottom-up DIB section of one stored pixel value (0xAARRGGBB).
HBITMAP CreateFilledDib(int cx, int cy, DWORD dwPixel, DWORD** ppBits = nullptr)
{
    LPVOID pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), &pv);
    DWORD* pBits = static_cast<DWORD*>(pv);
    std::fill(pBits, pBits + cx * cy, dwPixel);
    if (ppBits != nullptr)
        *ppBits = pBits;
    return hbmp;
}

// The PNG resource of the test program: 16 x 16, opaque red with a green top-left quarter.
constexpr UINT kQuartersPng = 9601;

Bytes QuartersPngBytes()
{
    const HRSRC hRes = ::FindResourceW(nullptr, MAKEINTRESOURCEW(kQuartersPng), L"PNG");
    const HGLOBAL hData = hRes != nullptr ? ::LoadResource(nullptr, hRes) : nullptr;
    if (hData == nullptr)
        return Bytes();
    const BYTE* pData = static_cast<const BYTE*>(::LockResource(hData));
    return Bytes(pData, pData + ::SizeofResource(nullptr, hRes));
}

// The points of the path the manager made for the geometry.
int PathPointCount(CKVXPGraphicsManagerGdiPlus& manager, const CKVXPGeometry& geometry)
{
    const auto* pNative = static_cast<GdiPlusNativeGeometry*>(manager.CreateGeometry(geometry));
    return pNative == nullptr || pNative->pPath == nullptr ? -1 : pNative->pPath->GetPointCount();
}

CKVXPPointsArray PointsOf(std::initializer_list<CKVXPPoint> points)
{
    CKVXPPointsArray arr;
    for (const CKVXPPoint& pt : points)
        arr.Add(pt);
    return arr;
}

// The pixel of a bottom-up DIB counted from the top.
void SetBottomUpPixel(DWORD* pBits, int cx, int cy, int x, int y, DWORD dwPixel)
{
    pBits[(cy - 1 - y) * cx + x] = dwPixel;
}
}  // namespace

// --- Start-up and the factory -------------------------------------------------------------------

TEST(GdiPlusStartup, CountedStartupAndShutdown)
{
    CKVXPDrawHelper::DestroySharedGraphicsManager();
    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPGdiPlusStartup& startup = CKVXPGraphicsManagerGdiPlus::GetStartup();
    const ULONG_PTR token = startup.GetToken();
    ASSERT_NE(token, 0u);
    EXPECT_EQ(CKVXPGdiPlusStartup::GetStartupCount(), 1);
    EXPECT_TRUE(manager.IsAvailable());

    EXPECT_TRUE(CKVXPGraphicsManagerGdiPlus::StartupGdiPlus());
    EXPECT_EQ(startup.GetToken(), token);
    EXPECT_EQ(CKVXPGdiPlusStartup::GetStartupCount(), 1);

    CKVXPGraphicsManagerGdiPlus::ShutdownGdiPlus();
    EXPECT_EQ(startup.GetToken(), 0u);
    EXPECT_EQ(CKVXPGdiPlusStartup::GetStartupCount(), 0);
    EXPECT_FALSE(manager.IsAvailable());
    CKVXPGraphicsManagerGdiPlus::ShutdownGdiPlus();
    EXPECT_EQ(CKVXPGdiPlusStartup::GetStartupCount(), 0);

    EXPECT_TRUE(CKVXPGraphicsManagerGdiPlus::StartupGdiPlus());
    EXPECT_TRUE(manager.IsAvailable());
}

TEST(GdiPlusManager, KindFeaturesAndDynamicCreation)
{
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CKVXPGraphicsManagerGdiPlus)->CreateObject());
    ASSERT_NE(pObject, nullptr);
    auto* pManager = static_cast<CKVXPGraphicsManagerGdiPlus*>(pObject.get());
    EXPECT_EQ(pManager->GetType(), CKVXPGraphicsManager::TypeGdiPlus);
    EXPECT_EQ(pManager->GetFeatures(), 63u);
    EXPECT_TRUE(pManager->IsExtendedBackEnd());
    EXPECT_TRUE(pManager->IsAvailable());
    // Nothing is bound: no drawing until a DC is.
    EXPECT_FALSE(pManager->BeginDraw());
    EXPECT_EQ(pManager->GetGraphics(), nullptr);
}

TEST(GdiPlusManager, BeginDrawTwiceFailsTheSecondTime)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager;
    manager.BindDC(&surface.m_dc, FALSE);
    EXPECT_TRUE(manager.BeginDraw());
    EXPECT_FALSE(manager.BeginDraw());
    EXPECT_TRUE(manager.IsAntialiasingEnabled());
    manager.EndDraw();
    EXPECT_FALSE(manager.IsAntialiasingEnabled());
}

// --- Lines, rectangles and the origin offset ------------------------------------------------------

// The row a one-pixel horizontal line at y lands on (-1: none or more than one).
int LineRow(double y1, double y2)
{
    CGdiPlusOnSurface target(60, 40);
    target.m_manager.DrawLine(CKVXPPoint(10.3, y1), CKVXPPoint(50.2, y2), CKVXPBrush(kBlackColor));
    int nRow = -1;
    for (int y = 0; y < 40; y++)
    {
        if (target.Pixel(30, y) == kSurfaceWhite)
            continue;
        if (nRow != -1)
            return -1;
        nRow = y;
    }
    return nRow;
}

TEST(GdiPlusManager, StraightLinesSnapToPixelCentres)
{
    // Snapped, 20.2 and 20.7 both become 20.5.
    const int nSnapped = LineRow(20.7, 20.7);
    EXPECT_NE(nSnapped, -1);
    EXPECT_EQ(LineRow(20.2, 20.2), nSnapped);

    CKeep keep(CKVXPGraphicsManager::SnapLinesToPixels, FALSE);
    EXPECT_NE(LineRow(20.2, 20.2), LineRow(20.7, 20.7));
}

TEST(GdiPlusManager, SlantedLinesAreNotSnapped)
{
    // Unsnapped, 20.2 stays on the row that a snapped 20.2 (20.5) leaves.
    EXPECT_NE(LineRow(20.2, 20.35), LineRow(20.2, 20.2));
}

TEST(GdiPlusManager, OriginOffsetMovesTheDrawing)
{
    CGdiPlusOnSurface target(120, 120);
    target.m_manager.SetOriginOffset(100, 50);
    target.m_manager.FillRectangle(CKVXPRect(100, 50, 200, 150), CKVXPBrush(kRedColor));
    EXPECT_EQ(target.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(99, 99), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(101, 101), kSurfaceWhite);
}

TEST(GdiPlusManager, PopTransformOnAnEmptyStackKeepsTheTransform)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    manager.SetTranslateTransform(CKVXPSize(5, 7));
    EXPECT_FALSE(manager.PopTransform());
    CKVXPTransform transform;
    manager.GetTransform(transform);
    ASSERT_EQ(transform.m_Matrix.GetSize(), 6);
    EXPECT_DOUBLE_EQ(transform.m_Matrix[4], 5.0);
    EXPECT_DOUBLE_EQ(transform.m_Matrix[5], 7.0);

    manager.PushTransform();
    manager.SetRotateTransform(90, CKVXPPoint(0, 0));
    EXPECT_TRUE(manager.PopTransform());
    manager.GetTransform(transform);
    EXPECT_DOUBLE_EQ(transform.m_Matrix[0], 1.0);
    EXPECT_DOUBLE_EQ(transform.m_Matrix[4], 5.0);
}

TEST(GdiPlusManager, RotationTurnsCounterClockwiseAboutTheCentre)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    manager.SetRotateTransform(90, CKVXPPoint(50, 50));
    CKVXPPoint pt(60, 50);
    manager.TransformPoint(pt);
    // The point right of the centre turns up the screen.
    EXPECT_NEAR(pt.x, 50.0, 1e-3);
    EXPECT_NEAR(pt.y, 40.0, 1e-3);
}

// --- Brushes ----------------------------------------------------------------------------------

TEST(GdiPlusBrushes, VerticalGradientRunsFromTheSecondColourAtTheTop)
{
    CGdiPlusOnSurface target(40, 40);
    target.m_manager.FillRectangle(CKVXPRect(0, 0, 40, 40), CKVXPBrush(kRedColor, kBlueColor, CKVXPBrush::BRUSH_GRADIENT_VERTICAL));
    const COLORREF clrTop = target.Pixel(20, 1), clrBottom = target.Pixel(20, 38);
    EXPECT_GT(GetBValue(clrTop), 230);
    EXPECT_LT(GetRValue(clrTop), 25);
    EXPECT_GT(GetRValue(clrBottom), 230);
    EXPECT_LT(GetBValue(clrBottom), 25);
}

TEST(GdiPlusBrushes, BrushAndColourOpacitiesMultiply)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    const CKVXPBrush brush(CKVXPColor(1.0, 0.0, 0.0, 0.5), 0.5);
    auto* pNative = static_cast<Gdiplus::SolidBrush*>(manager.CreateBrush(brush));
    ASSERT_NE(pNative, nullptr);
    Gdiplus::Color color;
    pNative->GetColor(&color);
    EXPECT_EQ(color.GetA(), 63);
    EXPECT_EQ(color.GetR(), 255);

    manager.FillRectangle(CKVXPRect(0, 0, 10, 10), brush);
    manager.EndDraw();
    // A quarter-opaque red over white.
    EXPECT_NEAR(GetGValue(surface.Pixel(5, 5)), 192, 3);
    EXPECT_EQ(GetRValue(surface.Pixel(5, 5)), 255);
}

TEST(GdiPlusBrushes, StopsInsideTheRangeHoldTheEndColours)
{
    CGdiPlusOnSurface target(20, 100);
    CKVXPGradientStopArray arrStops;
    arrStops.Add(CKVXPGradientStop(kRedColor, 0.2));
    arrStops.Add(CKVXPGradientStop(kBlueColor, 0.8));
    CKVXPBrush brush;
    brush.SetLinearGradientStops(arrStops, CKVXPGradientPoint(0, 0), CKVXPGradientPoint(0, 100));
    target.m_manager.FillRectangle(CKVXPRect(0, 0, 20, 100), brush);
    EXPECT_EQ(target.Pixel(10, 5), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(10, 15), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(10, 85), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(10, 95), RGB(0, 0, 255));
    const COLORREF clrMiddle = target.Pixel(10, 50);
    EXPECT_GT(GetRValue(clrMiddle), 60);
    EXPECT_GT(GetBValue(clrMiddle), 60);
}

TEST(GdiPlusBrushes, RadialGradientIsFittedThroughTheCornersWithItsCentreAboveTheMiddle)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    const CKVXPBrush brush(kBlackColor, CKVXPColor(1.0, 1.0, 1.0), CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP);
    auto* pNative = static_cast<Gdiplus::PathGradientBrush*>(manager.CreateBrush(brush));
    ASSERT_NE(pNative, nullptr);
    ASSERT_EQ(pNative->GetType(), Gdiplus::BrushTypePathGradient);
    manager.PrepareBrushForBounds(brush, pNative, CKVXPRect(0, 0, 100, 50));

    Gdiplus::Matrix matrix;
    pNative->GetTransform(&matrix);
    // The unit circle becomes the ellipse of radii 70.7 x 35.4 about the rectangle's centre.
    Gdiplus::PointF pts[3] = {Gdiplus::PointF(0.0f, 0.0f), Gdiplus::PointF(1.0f, 0.0f), Gdiplus::PointF(0.0f, 1.0f)};
    matrix.TransformPoints(pts, 3);
    EXPECT_NEAR(pts[0].X, 50.0f, 0.01f);
    EXPECT_NEAR(pts[0].Y, 25.0f, 0.01f);
    EXPECT_NEAR(pts[1].X - pts[0].X, 70.71f, 0.01f);
    EXPECT_NEAR(pts[2].Y - pts[0].Y, 35.36f, 0.01f);

    Gdiplus::PointF ptCentre;
    pNative->GetCenterPoint(&ptCentre);
    matrix.TransformPoints(&ptCentre, 1);
    EXPECT_NEAR(ptCentre.X, 50.0f, 0.01f);
    EXPECT_NEAR(ptCentre.Y, 25.0f - 17.68f, 0.01f);
}

TEST(GdiPlusBrushes, EmptyBrushesAndZeroRadiiDrawNothing)
{
    CGdiPlusOnSurface target(40, 40);
    CKVXPGraphicsManagerGdiPlus& manager = target.m_manager;
    manager.FillRectangle(CKVXPRect(0, 0, 40, 40), CKVXPBrush());
    manager.FillEllipse(CKVXPEllipse(CKVXPPoint(20, 20), 0.0, 10.0), CKVXPBrush(kRedColor));
    manager.DrawEllipse(CKVXPEllipse(CKVXPPoint(20, 20), 10.0, 0.0), CKVXPBrush(kRedColor));
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 40, 40), 0.0, 5.0), CKVXPBrush(kRedColor));
    manager.DrawRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 40, 40), 5.0, 0.0), CKVXPBrush(kRedColor));
    EXPECT_EQ(target.CountAll(kSurfaceWhite), 40 * 40);
}

TEST(GdiPlusBrushes, DashedPenLeavesGaps)
{
    CGdiPlusOnSurface target(100, 10);
    CKVXPStrokeStyle style(0, 0, 0, 0, 10.0f, CKVXPStrokeStyle::DASH_STYLE_DASH);
    target.m_manager.DrawLine(CKVXPPoint(0, 5), CKVXPPoint(100, 5), CKVXPBrush(kBlackColor), 2.0, &style);
    int nBlack = 0, nWhite = 0;
    for (int x = 0; x < 100; x++)
    {
        const COLORREF clr = target.Pixel(x, 5);
        nBlack += clr == RGB(0, 0, 0);
        nWhite += clr == kSurfaceWhite;
    }
    EXPECT_GT(nBlack, 20);
    EXPECT_GT(nWhite, 20);
}

// --- Off-screen managers ------------------------------------------------------------------------

TEST(GdiPlusOffScreen, BitmapManagerStartsTransparentBlack)
{
    CTestSurface surface(40, 40, RGB(0, 0, 255));
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    CBitmap bmp;
    std::unique_ptr<CKVXPGraphicsManager> pOff(manager.CreateBitmapOffScreenManager(CKVXPRect(0, 0, 20, 10), &bmp));
    ASSERT_NE(pOff, nullptr);
    EXPECT_EQ(pOff->GetType(), CKVXPGraphicsManager::TypeGdiPlus);
    pOff->FillRectangle(CKVXPRect(0, 0, 5, 10), CKVXPBrush(kRedColor));
    pOff.reset();

    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(bmp.GetSafeHandle(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmWidth, 20);
    EXPECT_EQ(ds.dsBm.bmHeight, 10);
    const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    EXPECT_EQ(pBits[15], 0u);
    EXPECT_EQ(pBits[2] & 0x00FFFFFF, 0x00FF0000u);
}

TEST(GdiPlusOffScreen, ImageManagerStartsWithThePixelsUnderIt)
{
    CTestSurface surface(40, 40, RGB(0, 0, 255));
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    CKVXPImage image;
    std::unique_ptr<CKVXPGraphicsManager> pOff(manager.CreateImageOffScreenManager(CKVXPRect(10, 10, 30, 20), image));
    ASSERT_NE(pOff, nullptr);
    pOff->FillRectangle(CKVXPRect(0, 0, 5, 10), CKVXPBrush(kRedColor));
    pOff.reset();

    auto* pBitmap = static_cast<Gdiplus::Bitmap*>(image.GetNativeHandle());
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(image.GetManager(), &manager);
    EXPECT_EQ(pBitmap->GetWidth(), 20u);
    EXPECT_EQ(pBitmap->GetHeight(), 10u);
    Gdiplus::Color color;
    pBitmap->GetPixel(15, 5, &color);
    EXPECT_EQ(color.ToCOLORREF(), RGB(0, 0, 255));
    pBitmap->GetPixel(2, 5, &color);
    EXPECT_EQ(color.ToCOLORREF(), RGB(255, 0, 0));
    EXPECT_EQ(manager.GetImageSize(image), CKVXPSize(20, 10));
}

TEST(GdiPlusOffScreen, EmptyRectanglesMakeNoManager)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    CBitmap bmp;
    CKVXPImage image;
    EXPECT_EQ(manager.CreateBitmapOffScreenManager(CKVXPRect(0, 0, 0, 10), &bmp), nullptr);
    EXPECT_EQ(manager.CreateBitmapOffScreenManager(CKVXPRect(0, 0, 0.5, 10), &bmp), nullptr);
    EXPECT_EQ(manager.CreateImageOffScreenManager(CKVXPRect(0, 0, 10, 0), image), nullptr);
    CKVXPGraphicsManagerGdiPlus unbound;
    EXPECT_EQ(unbound.CreateImageOffScreenManager(CKVXPRect(0, 0, 10, 10), image), nullptr);
}

// --- Images -----------------------------------------------------------------------------------

TEST(GdiPlusImages, SourceRectangleIsClippedToTheImage)
{
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateFilledDib(32, 32, 0xFFFF0000, &pBits);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++)
            SetBottomUpPixel(pBits, 32, 32, x, y, 0xFF008000);
    CKVXPImage image(hbmp, FALSE, TRUE);

    CGdiPlusOnSurface target(40, 40);
    EXPECT_EQ(target.m_manager.GetImageSize(image), CKVXPSize(32, 32));
    target.m_manager.DrawImage(image, CKVXPPoint(0, 0), CKVXPSize(), 1.0, 0, CKVXPRect(-5, -5, 10, 10));
    EXPECT_EQ(target.Pixel(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(target.Pixel(9, 9), RGB(0, 128, 0));
    EXPECT_EQ(target.Pixel(12, 12), kSurfaceWhite);
}

TEST(GdiPlusImages, NoAlphaImagesOverwriteTheDestination)
{
    CGdiPlusOnSurface target(20, 10);
    CKVXPImage imageAlpha(CreateFilledDib(10, 10, 0x00000000), FALSE, TRUE);
    CKVXPImage imageNoAlpha(CreateFilledDib(10, 10, 0x00000000), TRUE, TRUE);
    target.m_manager.DrawImage(imageAlpha, CKVXPPoint(0, 0));
    target.m_manager.DrawImage(imageNoAlpha, CKVXPPoint(10, 0));
    EXPECT_EQ(target.Pixel(5, 5), kSurfaceWhite);
    EXPECT_EQ(target.Pixel(15, 5), RGB(0, 0, 0));
}

TEST(GdiPlusImages, CopyImageOutsideTheImageFails)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    CKVXPImage image(CreateFilledDib(32, 32, 0xFFFF0000), FALSE, TRUE);
    CKVXPImage imageDest;
    EXPECT_FALSE(manager.CopyImage(image, imageDest, CKVXPRect(40, 40, 50, 50)));
    EXPECT_EQ(imageDest.GetNativeHandle(), nullptr);

    EXPECT_TRUE(manager.CopyImage(image, imageDest, CKVXPRect(20, 24, 40, 40)));
    EXPECT_EQ(manager.GetImageSize(imageDest), CKVXPSize(12, 8));
}

TEST(GdiPlusImages, OpacityScalesTheImage)
{
    CGdiPlusOnSurface target(20, 10);
    CKVXPImage image(CreateFilledDib(10, 10, 0xFF000000), FALSE, TRUE);
    target.m_manager.SetOpacity(0.5);
    target.m_manager.DrawImage(image, CKVXPPoint(0, 0), CKVXPSize(), 0.5);
    target.m_manager.SetOpacity(-1.0);
    target.m_manager.DrawImage(image, CKVXPPoint(10, 0), CKVXPSize(), -1.0);
    EXPECT_NEAR(GetRValue(target.Pixel(5, 5)), 191, 3);
    EXPECT_EQ(target.Pixel(15, 5), kSurfaceWhite);
}

// --- Text -------------------------------------------------------------------------------------

TEST(GdiPlusText, WrappingFormatWithoutWidthMeasuresNothing)
{
    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPTextFormat format(L"Arial", 12.0f);
    format.SetWordWrap(TRUE);
    EXPECT_EQ(manager.GetTextSize(L"Some words", format, 0.0), CKVXPSize());
    const CKVXPSize sizeWrapped = manager.GetTextSize(L"Some words to wrap", format, 40.0);
    EXPECT_GT(sizeWrapped.height, 0.0);

    CKVXPTextFormat formatLine(L"Arial", 12.0f);
    const CKVXPSize sizeLine = manager.GetTextSize(L"Some words to wrap", formatLine, 40.0);
    EXPECT_GT(sizeLine.width, sizeWrapped.width);
    EXPECT_LT(sizeLine.height, sizeWrapped.height);
    EXPECT_EQ(manager.GetTextSize(L"", formatLine), CKVXPSize());
}

TEST(GdiPlusText, FormatWithoutSizeAndFamilyUsesTheRegularFont)
{
    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPTextFormat format;
    const CKVXPSize size = manager.GetTextSize(L"Regular", format);
    EXPECT_GT(size.width, 0.0);
    EXPECT_FALSE(format.GetFontFamily().IsEmpty());
    EXPECT_NE(format.GetFontSize(), 0.0f);
}

TEST(GdiPlusText, RotatedCentredTextTurnsAboutTheCentre)
{
    CGdiPlusOnSurface target(100, 100);
    CKVXPTextFormat format(L"Arial", 16.0f);
    format.SetTextAlignment(2);
    format.SetTextVerticalAlignment(2);
    format.SetDrawingAngle(90);
    target.m_manager.DrawText(L"MMMMM", CKVXPRect(0, 40, 100, 60), format, CKVXPBrush(kBlackColor));
    target.m_manager.EndDraw();
    CTestSurface& surface = target.m_surface;
    const int nInside = 100 * 100 - surface.Count(CRect(0, 0, 100, 100), kSurfaceWhite);
    EXPECT_GT(nInside, 0);
    // Turned upright about (50, 50): nothing left or right of a band about x = 50.
    EXPECT_EQ(surface.Count(CRect(0, 0, 35, 100), kSurfaceWhite), 35 * 100);
    EXPECT_EQ(surface.Count(CRect(65, 0, 100, 100), kSurfaceWhite), 35 * 100);
    EXPECT_LT(surface.Count(CRect(35, 10, 65, 90), kSurfaceWhite), 30 * 80);
}

// --- Support routines ---------------------------------------------------------------------------

TEST(GdiPlusSupport, RoundedRectanglePaths)
{
    std::unique_ptr<Gdiplus::GraphicsPath> pPath(CreateRoundedRectanglePath(Gdiplus::RectF(20.0f, 0.0f, -10.0f, 10.0f), 2.0f, 2.0f));
    ASSERT_NE(pPath, nullptr);
    Gdiplus::RectF bounds;
    pPath->GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 10.0f, 0.01f);
    EXPECT_NEAR(bounds.Width, 10.0f, 0.01f);

    EXPECT_EQ(CreateRoundedRectanglePath(Gdiplus::RectF(0.0f, 0.0f, 10.0f, 10.0f), 0.0f, 2.0f), nullptr);
    EXPECT_EQ(CreateRoundedRectanglePath(Gdiplus::RectF(0.0f, 0.0f, 0.0f, 10.0f), 2.0f, 2.0f), nullptr);

    // A radius beyond half the size makes arcs as wide as the rectangle.
    pPath.reset(CreateRoundedRectanglePath(Gdiplus::RectF(0.0f, 0.0f, 10.0f, 20.0f), 50.0f, 2.0f));
    ASSERT_NE(pPath, nullptr);
    pPath->GetBounds(&bounds);
    EXPECT_NEAR(bounds.Width, 10.0f, 0.01f);
    EXPECT_NEAR(bounds.Height, 20.0f, 0.01f);
}

TEST(GdiPlusSupport, BitmapsFromHandlesKeepAlphaAndRowOrder)
{
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateFilledDib(2, 2, 0xFF0000FF, &pBits);
    SetBottomUpPixel(pBits, 2, 2, 0, 0, 0x80800000);  // half-transparent red, premultiplied
    std::unique_ptr<Gdiplus::Bitmap> pBitmap(CreateGdiPlusBitmapFromHBITMAP(hbmp, FALSE));
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(pBitmap->GetPixelFormat(), PixelFormat32bppPARGB);
    Gdiplus::Color color;
    pBitmap->GetPixel(0, 0, &color);
    EXPECT_NEAR(color.GetA(), 128, 1);
    EXPECT_GT(color.GetR(), 250);
    pBitmap->GetPixel(0, 1, &color);
    EXPECT_EQ(color.GetValue(), 0xFF0000FFu);

    pBitmap.reset(CreateGdiPlusBitmapFromHBITMAP(hbmp, TRUE));
    ASSERT_NE(pBitmap, nullptr);
    pBitmap->GetPixel(0, 0, &color);
    EXPECT_EQ(color.GetA(), 255);
    ::DeleteObject(hbmp);

    // Other depths go to GDI+ as they are.
    CTestSurface surface(4, 4);
    CBitmap bmp24;
    bmp24.CreateCompatibleBitmap(&surface.m_dc, 3, 3);
    EXPECT_EQ(CreateGdiPlusBitmapFromHBITMAP(nullptr, FALSE), nullptr);
    BITMAP bm{};
    bmp24.GetBitmap(&bm);
    if (bm.bmBitsPixel != 32)
    {
        pBitmap.reset(CreateGdiPlusBitmapFromHBITMAP(static_cast<HBITMAP>(bmp24.GetSafeHandle()), FALSE));
        ASSERT_NE(pBitmap, nullptr);
        EXPECT_EQ(pBitmap->GetWidth(), 3u);
    }
}

TEST(GdiPlusSupport, TextureBrushOpacityIsClamped)
{
    CTestSurface surface(4, 4);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    const HBITMAP hbmpRed = CreateFilledDib(4, 4, 0xFFFF0000);
    std::unique_ptr<Gdiplus::Bitmap> pImage(CreateGdiPlusBitmapFromHBITMAP(hbmpRed, FALSE));
    ::DeleteObject(hbmpRed);
    ASSERT_NE(pImage, nullptr);
    std::unique_ptr<Gdiplus::TextureBrush> pOver(CreateTextureBrushWithOpacity(pImage.get(), Gdiplus::WrapModeTile, 1.5f));
    ASSERT_NE(pOver, nullptr);
    manager.GetGraphics()->FillRectangle(pOver.get(), 0, 0, 4, 4);
    manager.EndDraw();
    EXPECT_EQ(surface.Pixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(CreateTextureBrushWithOpacity(nullptr, Gdiplus::WrapModeTile, 1.0f), nullptr);

    // A quarter of the opacity: black over white becomes three quarters white.
    CTestSurface surfaceQuarter(4, 4);
    CKVXPGraphicsManagerGdiPlus managerQuarter(&surfaceQuarter.m_dc, FALSE);
    const HBITMAP hbmpBlack = CreateFilledDib(4, 4, 0xFF000000);
    std::unique_ptr<Gdiplus::Bitmap> pBlack(CreateGdiPlusBitmapFromHBITMAP(hbmpBlack, FALSE));
    ::DeleteObject(hbmpBlack);
    std::unique_ptr<Gdiplus::TextureBrush> pQuarter(CreateTextureBrushWithOpacity(pBlack.get(), Gdiplus::WrapModeTile, 0.25f));
    ASSERT_NE(pQuarter, nullptr);
    managerQuarter.GetGraphics()->FillRectangle(pQuarter.get(), 0, 0, 4, 4);
    managerQuarter.EndDraw();
    EXPECT_NEAR(GetRValue(surfaceQuarter.Pixel(1, 1)), 191, 3);
}

TEST(GdiPlusImages, PngResourceWithoutTypeIsFoundAndScaledByDpi)
{
    CKeep keepScale(GetGlobalData()->m_dblScale, 1.5);
    CGdiPlusOnSurface target(40, 40);
    CKVXPImage image(kQuartersPng, nullptr, TRUE);
    EXPECT_EQ(target.m_manager.GetImageSize(image), CKVXPSize(24, 24));
    CKVXPImage imageUnscaled(kQuartersPng, nullptr, FALSE);
    EXPECT_EQ(target.m_manager.GetImageSize(imageUnscaled), CKVXPSize(16, 16));
    CKVXPImage imageTyped(kQuartersPng, L"PNG", FALSE);
    EXPECT_EQ(target.m_manager.GetImageSize(imageTyped), CKVXPSize(16, 16));

    target.m_manager.DrawImage(image, CKVXPPoint(0, 0));
    EXPECT_EQ(target.Pixel(5, 5), RGB(0, 128, 0));
    EXPECT_EQ(target.Pixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(30, 30), kSurfaceWhite);
}

TEST(GdiPlusImages, FilesAndMemoryAreDecoded)
{
    const Bytes bytes = QuartersPngBytes();
    ASSERT_FALSE(bytes.empty());
    CTestFolder folder;
    const CString strPng = folder.File(L"quarters.png");
    ASSERT_TRUE(WriteFileBytes(strPng, bytes));
    const CString strBroken = folder.File(L"broken.png");
    ASSERT_TRUE(WriteFileBytes(strBroken, Bytes(20, 7)));
    const CString strSvg = folder.File(L"picture.svg");
    ASSERT_TRUE(WriteFileBytes(strSvg, bytes));

    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPImage imageMemory;
    imageMemory.SetData(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(manager.GetImageSize(imageMemory), CKVXPSize(16, 16));

    CKVXPImage imageBroken;
    imageBroken.SetPath(strBroken);
    EXPECT_EQ(manager.GetImageSize(imageBroken), CKVXPSize());
    // A name ending in ".svg" is read as an SVG document only: PNG bytes in it give no image.
    CKVXPImage imageSvg;
    imageSvg.SetPath(strSvg);
    EXPECT_EQ(manager.GetImageSize(imageSvg), CKVXPSize());

    {
        CKeep keepMemory(CKVXPGraphicsManagerGdiPlus::m_bLoadImageFilesFromMemory, TRUE);
        CKVXPImage imageFile;
        imageFile.SetPath(strPng);
        EXPECT_EQ(manager.GetImageSize(imageFile), CKVXPSize(16, 16));
        // Read whole into memory: the file is not kept open.
        EXPECT_TRUE(::DeleteFileW(strPng));
        CKVXPImage imageMissing;
        imageMissing.SetPath(strPng);
        EXPECT_EQ(manager.GetImageSize(imageMissing), CKVXPSize());
    }
    ASSERT_TRUE(WriteFileBytes(strPng, bytes));
    CKVXPImage imageByName;
    imageByName.SetPath(strPng);
    EXPECT_EQ(manager.GetImageSize(imageByName), CKVXPSize(16, 16));
    manager.DestroyImage(imageByName);
}

TEST(GdiPlusImages, IconsBecomeBitmaps)
{
    const HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(hIcon, nullptr);
    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPImage image(hIcon, CSize(32, 32), TRUE, FALSE);
    const CKVXPSize size = manager.GetImageSize(image);
    EXPECT_GT(size.width, 0.0);
    EXPECT_EQ(size.width, size.height);
}

// --- Geometries and clipping --------------------------------------------------------------------

TEST(GdiPlusGeometries, CurvedPolygonsTakeTheirPointsInThrees)
{
    CKVXPGraphicsManagerGdiPlus manager;
    struct Case
    {
        int nPoints;
        int nPathPoints;
    };
    // One Bezier has 4 points; each further one adds 3.
    const Case cases[] = {{3, 4}, {4, 4}, {5, 7}, {7, 7}};
    for (const Case& c : cases)
    {
        CKVXPPointsArray arr;
        for (int i = 0; i < c.nPoints; i++)
            arr.Add(CKVXPPoint(i * 10.0, (i % 2) * 10.0));
        CKVXPPolygonGeometry polygon(arr, FALSE, TRUE);
        EXPECT_EQ(PathPointCount(manager, polygon), c.nPathPoints) << c.nPoints;
    }
    CKVXPPolygonGeometry straight(PointsOf({{0, 0}, {10, 0}, {10, 10}}), TRUE, FALSE);
    EXPECT_EQ(PathPointCount(manager, straight), 3);
}

TEST(GdiPlusGeometries, ShortSplinesAndFlatArcs)
{
    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPSplineGeometry spline(PointsOf({{0, 0}, {10, 10}}), 0, FALSE);
    EXPECT_EQ(PathPointCount(manager, spline), 0);

    // An arc without a radius becomes a straight line to its point.
    CKVXPComplexGeometry path;
    path.SetStart(CKVXPPoint(0, 0));
    path.AddArc(CKVXPPoint(10, 0), CKVXPSize(0, 0));
    path.SetClosed(FALSE);
    EXPECT_EQ(PathPointCount(manager, path), 2);
}

TEST(GdiPlusGeometries, CombiningMakesARegionWithIntegerBounds)
{
    CTestSurface surface(40, 40);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    const CKVXPRectangleGeometry rect1(CKVXPRect(0.5, 0.5, 20.5, 20.5));
    const CKVXPRectangleGeometry rect2(CKVXPRect(10, 10, 30, 30));
    struct Case
    {
        int nMode;
        CKVXPRect rectExpected;
    };
    const Case cases[] = {{RGN_AND, CKVXPRect(10, 10, 21, 21)}, {RGN_OR, CKVXPRect(0, 0, 30, 30)}, {0, CKVXPRect(0, 0, 21, 21)},
                          {RGN_COPY, CKVXPRect(0, 0, 21, 21)}};
    for (const Case& c : cases)
    {
        CKVXPRectangleGeometry combined;
        EXPECT_TRUE(manager.CombineGeometry(combined, rect1, rect2, c.nMode));
        const auto* pNative = static_cast<GdiPlusNativeGeometry*>(combined.GetNativeHandle());
        ASSERT_NE(pNative, nullptr);
        EXPECT_TRUE(pNative->bRegion);
        CKVXPRect rectBounds;
        EXPECT_TRUE(manager.GetGeometryBoundingRect(combined, rectBounds));
        EXPECT_EQ(rectBounds.left, std::floor(rectBounds.left)) << c.nMode;
        EXPECT_NEAR(rectBounds.left, c.rectExpected.left, 1.0) << c.nMode;
        EXPECT_NEAR(rectBounds.right, c.rectExpected.right, 1.0) << c.nMode;
    }
}

TEST(GdiPlusGeometries, ClippingKeepsDrawingInsideAndModeCopyReplaces)
{
    CGdiPlusOnSurface target(40, 40);
    CKVXPGraphicsManagerGdiPlus& manager = target.m_manager;
    manager.SetClipRect(CKVXPRect(0, 0, 10, 10), RGN_COPY);
    manager.FillRectangle(CKVXPRect(0, 0, 40, 40), CKVXPBrush(kRedColor));
    manager.SetClipRect(CKVXPRect(30, 30, 40, 40), RGN_COPY);
    manager.FillRectangle(CKVXPRect(0, 0, 40, 40), CKVXPBrush(kBlueColor));
    manager.ReleaseClipArea();
    EXPECT_EQ(target.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(35, 35), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(20, 20), kSurfaceWhite);
}

TEST(GdiPlusGeometries, FilledPathsUseTheirFillMode)
{
    CGdiPlusOnSurface target(40, 40);
    CKVXPComplexGeometry path;
    path.SetStart(CKVXPPoint(5, 5));
    path.AddLine(CKVXPPoint(35, 5));
    path.AddLine(CKVXPPoint(35, 35));
    path.AddLine(CKVXPPoint(5, 35));
    target.m_manager.FillGeometry(path, CKVXPBrush(kRedColor));
    EXPECT_EQ(target.Pixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(2, 2), kSurfaceWhite);
}

// --- Shapes and the shadow pass -----------------------------------------------------------------

TEST(GdiPlusManager, ArcsRunCounterClockwiseFromTheirStart)
{
    for (const BOOL bClockwise : {FALSE, TRUE})
    {
        CGdiPlusOnSurface target(60, 60);
        target.m_manager.DrawArc(CKVXPEllipse(CKVXPPoint(30, 30), 20, 20), 0, 90, bClockwise, CKVXPBrush(kBlackColor), 3.0);
        // The quarter from the right-most point up to the top one; clockwise the other three.
        const BOOL bUpperRight = target.Pixel(44, 16) != kSurfaceWhite;
        const BOOL bLowerLeft = target.Pixel(16, 44) != kSurfaceWhite;
        EXPECT_EQ(bUpperRight, !bClockwise) << bClockwise;
        EXPECT_EQ(bLowerLeft, bClockwise) << bClockwise;
    }
}

TEST(GdiPlusManager, ScatterDrawsCrossesOfTheGivenSize)
{
    CGdiPlusOnSurface target(40, 40);
    target.m_manager.DrawScatter(PointsOf({{20, 20}}), CKVXPBrush(kBlackColor), 8.0);
    EXPECT_NE(target.Pixel(13, 20), kSurfaceWhite);
    EXPECT_NE(target.Pixel(20, 27), kSurfaceWhite);
    EXPECT_EQ(target.Pixel(10, 20), kSurfaceWhite);
    EXPECT_EQ(target.Pixel(14, 14), kSurfaceWhite);
}

TEST(GdiPlusManager, ShadowPassDrawsMovedWithTheShadowBrush)
{
    CGdiPlusOnSurface target(40, 40);
    target.m_manager.EnableShadow(TRUE, CKVXPPoint(10, 10));
    target.m_manager.FillRectangle(CKVXPRect(0, 0, 10, 10), CKVXPBrush(kRedColor));
    target.m_manager.EnableShadow(FALSE);
    const COLORREF clrShadow = target.Pixel(15, 15);
    EXPECT_NE(clrShadow, kSurfaceWhite);
    EXPECT_EQ(GetRValue(clrShadow), GetGValue(clrShadow));
    EXPECT_EQ(target.Pixel(5, 5), kSurfaceWhite);
}

TEST(GdiPlusBrushes, BevelledBrushesFillRectanglesAndEllipses)
{
    CGdiPlusOnSurface target(80, 40);
    const CKVXPBrush brush(CKVXPColor(0.2, 0.4, 0.8), CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_BEVEL);
    target.m_manager.FillRectangle(CKVXPRect(0, 0, 40, 40), brush);
    target.m_manager.FillEllipse(CKVXPEllipse(CKVXPPoint(60, 20), 15, 15), brush);
    EXPECT_NE(brush.GetNativeHandle3(), nullptr);
    EXPECT_NE(target.Pixel(20, 20), kSurfaceWhite);
    EXPECT_NE(target.Pixel(60, 20), kSurfaceWhite);
    EXPECT_EQ(target.Pixel(79, 0), kSurfaceWhite);
}

// --- Text sizes -------------------------------------------------------------------------------

TEST(GdiPlusText, SizesFollowTheFormat)
{
    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPTextFormat regular(L"Arial", 14.0f);
    CKVXPTextFormat bold(L"Arial", 14.0f);
    bold.SetFontWeight(FW_BOLD);
    CKVXPTextFormat large(L"Arial", 28.0f);
    CKVXPTextFormat unknown(L"No Such Family At All", 14.0f);
    const CKVXPSize sizeRegular = manager.GetTextSize(L"Wide words", regular);
    EXPECT_GT(manager.GetTextSize(L"Wide words", bold).width, sizeRegular.width);
    EXPECT_GT(manager.GetTextSize(L"Wide words", large).height, sizeRegular.height);
    EXPECT_GT(manager.GetTextSize(L"Wide words", unknown).width, 0.0);

    // A quarter turn swaps the measured box unless rotation is ignored.
    CKVXPTextFormat turned(L"Arial", 14.0f);
    turned.SetDrawingAngle(90);
    const CKVXPSize sizeTurned = manager.GetTextSize(L"Wide words", turned);
    EXPECT_NEAR(sizeTurned.width, sizeRegular.height, 0.5);
    EXPECT_NEAR(sizeTurned.height, sizeRegular.width, 0.5);
    EXPECT_NEAR(manager.GetTextSize(L"Wide words", turned, 0.0, TRUE).width, sizeRegular.width, 0.5);
}

// --- Window DCs and image brushes ---------------------------------------------------------------

TEST(GdiPlusManager, WindowDCsAreDrawnThroughABuffer)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"GdiPlus", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    wnd.UpdateWindow();
    PumpPendingMessages();
    {
        CClientDC dc(&wnd);
        CKVXPGraphicsManagerGdiPlus manager(&dc, TRUE);
        ASSERT_NE(manager.GetDrawingDC(), nullptr);
        // Double-buffered: the drawing goes to a memory DC, not to the window's own.
        EXPECT_NE(manager.GetDrawingDC()->GetSafeHdc(), dc.GetSafeHdc());
        manager.FillRectangle(CKVXPRect(0, 0, 60, 40), CKVXPBrush(kBlueColor));
        manager.FillEllipse(CKVXPEllipse(CKVXPPoint(30, 20), 10, 10), CKVXPBrush(kRedColor));
        manager.EndDraw();
        EXPECT_EQ(dc.GetPixel(30, 20), RGB(255, 0, 0));
        EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255));

        CKVXPGraphicsManagerGdiPlus direct(&dc, FALSE);
        EXPECT_EQ(direct.GetDrawingDC(), &dc);
    }
    wnd.DestroyWindow();
}

TEST(GdiPlusBrushes, ImageBrushesTileFromTheShapeCorner)
{
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateFilledDib(4, 4, 0xFFFF0000, &pBits);
    SetBottomUpPixel(pBits, 4, 4, 0, 0, 0xFF0000FF);
    CKVXPImage image(hbmp, FALSE, TRUE);
    CKVXPBrush brush;
    brush.SetImage(image);

    CGdiPlusOnSurface target(20, 20);
    target.m_manager.FillRectangle(CKVXPRect(3, 5, 15, 17), brush);
    // The image's top-left pixel starts the tiles at the rectangle's corner, and repeats every 4 pixels.
    EXPECT_EQ(target.Pixel(3, 5), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(7, 9), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(4, 5), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(1, 1), kSurfaceWhite);
}

TEST(GdiPlusText, RightToLeftLayoutStaysWithTheFormat)
{
    CKVXPGraphicsManagerGdiPlus manager;
    CKVXPTextFormat format(L"Arial", 12.0f);
    auto* pFormat = static_cast<Gdiplus::StringFormat*>(manager.CreateTextFormat(format));
    ASSERT_NE(pFormat, nullptr);
    EXPECT_NE(pFormat->GetFormatFlags() & Gdiplus::StringFormatFlagsNoWrap, 0);
    EXPECT_EQ(pFormat->GetFormatFlags() & Gdiplus::StringFormatFlagsDirectionRightToLeft, 0);

    manager.SetRightToLeft(TRUE);
    manager.UpdateStringFormat(format);
    EXPECT_NE(pFormat->GetFormatFlags() & Gdiplus::StringFormatFlagsDirectionRightToLeft, 0);
    manager.SetRightToLeft(FALSE);
    format.SetWordWrap(TRUE);
    pFormat = static_cast<Gdiplus::StringFormat*>(manager.CreateTextFormat(format));
    ASSERT_NE(pFormat, nullptr);
    manager.UpdateStringFormat(format);
    EXPECT_EQ(pFormat->GetFormatFlags() & Gdiplus::StringFormatFlagsNoWrap, 0);
}

// --- Clearing, polylines and transforms ---------------------------------------------------------

TEST(GdiPlusManager, ClearTakesTheWindowColourForAnEmptyColour)
{
    CGdiPlusOnSurface target(10, 10, RGB(1, 2, 3));
    target.m_manager.Clear();
    EXPECT_EQ(target.Pixel(5, 5), GetGlobalData()->m_clrWindow);

    CGdiPlusOnSurface targetRed(10, 10);
    targetRed.m_manager.Clear(kRedColor);
    EXPECT_EQ(targetRed.Pixel(5, 5), RGB(255, 0, 0));
}

TEST(GdiPlusManager, PolylinesNeedTwoPoints)
{
    CGdiPlusOnSurface target(40, 40);
    target.m_manager.DrawLines(PointsOf({{5, 5}}), CKVXPBrush(kBlackColor), 3.0);
    EXPECT_EQ(target.CountAll(kSurfaceWhite), 40 * 40);

    CGdiPlusOnSurface targetLines(40, 40);
    targetLines.m_manager.DrawLines(PointsOf({{5, 5}, {35, 5}, {35, 35}}), CKVXPBrush(kBlackColor), 3.0);
    EXPECT_NE(targetLines.Pixel(20, 5), kSurfaceWhite);
    EXPECT_NE(targetLines.Pixel(35, 20), kSurfaceWhite);
    EXPECT_EQ(targetLines.Pixel(20, 20), kSurfaceWhite);
}

TEST(GdiPlusManager, TransformsMapPoints)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CKVXPGraphicsManagerGdiPlus&)> apply;
        CKVXPPoint ptExpected;  // where (10, 0) goes
    };
    CKVXPTransform transformSwap;
    transformSwap.m_Matrix.Add(0.0);
    transformSwap.m_Matrix.Add(1.0);
    transformSwap.m_Matrix.Add(1.0);
    transformSwap.m_Matrix.Add(0.0);
    const Case cases[] = {
        {"translate", [](CKVXPGraphicsManagerGdiPlus& m) { m.SetTranslateTransform(CKVXPSize(3, 4)); }, CKVXPPoint(13, 4)},
        {"scale about the origin", [](CKVXPGraphicsManagerGdiPlus& m) { m.SetScaleTransform(CKVXPSize(2, 3), CKVXPPoint(-1, -1)); },
         CKVXPPoint(20, 0)},
        {"scale about a centre", [](CKVXPGraphicsManagerGdiPlus& m) { m.SetScaleTransform(CKVXPSize(2, 2), CKVXPPoint(10, 10)); },
         CKVXPPoint(10, -10)},
        {"rotate about the origin", [](CKVXPGraphicsManagerGdiPlus& m) { m.SetRotateTransform(90, CKVXPPoint(DBL_MAX, DBL_MAX)); },
         CKVXPPoint(0, -10)},
        {"mirror", [](CKVXPGraphicsManagerGdiPlus& m) { m.SetMirrorTransform(CKVXPRect(0, 0, 30, 10)); }, CKVXPPoint(20, 0)},
        {"matrix with a missing element", [&](CKVXPGraphicsManagerGdiPlus& m) { EXPECT_TRUE(m.ApplyTransform(transformSwap)); },
         CKVXPPoint(0, 10)},
        {"empty matrix", [](CKVXPGraphicsManagerGdiPlus& m) { EXPECT_FALSE(m.ApplyTransform(CKVXPTransform())); }, CKVXPPoint(10, 0)},
    };
    for (const Case& c : cases)
    {
        CTestSurface surface(4, 4);
        CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
        c.apply(manager);
        CKVXPPoint pt(10, 0);
        manager.TransformPoint(pt);
        EXPECT_NEAR(pt.x, c.ptExpected.x, 1e-3) << c.pszName;
        EXPECT_NEAR(pt.y, c.ptExpected.y, 1e-3) << c.pszName;
        manager.ResetTransform();
        pt = CKVXPPoint(10, 0);
        manager.TransformPoint(pt);
        EXPECT_NEAR(pt.x, 10.0, 1e-6) << c.pszName;
    }
}

TEST(GdiPlusImages, DestinationSizeScalesTheImage)
{
    CGdiPlusOnSurface target(40, 40);
    CKVXPImage image(kQuartersPng, L"PNG", FALSE);
    target.m_manager.DrawImage(image, CKVXPPoint(0, 0), CKVXPSize(32, 32), 1.0, 0);
    EXPECT_EQ(target.Pixel(14, 14), RGB(0, 128, 0));
    EXPECT_EQ(target.Pixel(18, 18), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(31, 31), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(34, 34), kSurfaceWhite);

    // A destination size in the image itself makes its bitmap that size.
    CKVXPImage imageSized(kQuartersPng, L"PNG", FALSE);
    imageSized.SetSize(CKVXPSize(8, 8));
    EXPECT_EQ(target.m_manager.GetImageSize(imageSized), CKVXPSize(8, 8));
}

TEST(GdiPlusBrushes, ImageBrushWithoutAnImageFallsBackToItsColour)
{
    CTestFolder folder;
    const CString strBroken = folder.File(L"broken.png");
    ASSERT_TRUE(WriteFileBytes(strBroken, Bytes(20, 7)));
    CKVXPImage image;
    image.SetPath(strBroken);
    CKVXPBrush brush;
    brush.SetImage(image, kBlueColor);

    CGdiPlusOnSurface target(20, 20);
    target.m_manager.FillRectangle(CKVXPRect(2, 2, 18, 18), brush);
    EXPECT_EQ(target.Pixel(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(0, 0), kSurfaceWhite);
}

TEST(GdiPlusGeometries, ShadowPassBuildsGeometriesMovedAndReleasesThem)
{
    CGdiPlusOnSurface target(40, 40);
    CKVXPPolygonGeometry polygon(PointsOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    target.m_manager.EnableShadow(TRUE, CKVXPPoint(15, 15));
    target.m_manager.FillGeometry(polygon, CKVXPBrush(kRedColor));
    EXPECT_EQ(polygon.GetNativeHandle(), nullptr);
    target.m_manager.EnableShadow(FALSE);
    EXPECT_NE(target.Pixel(20, 20), kSurfaceWhite);
    EXPECT_EQ(target.Pixel(5, 5), kSurfaceWhite);

    // Outside the shadow pass the path stays with the geometry for the next use.
    target.m_manager.BeginDraw();
    target.m_manager.FillGeometry(polygon, CKVXPBrush(kRedColor));
    EXPECT_NE(polygon.GetNativeHandle(), nullptr);
    EXPECT_EQ(target.Pixel(5, 5), RGB(255, 0, 0));
}

TEST(GdiPlusText, TextInATargetBitmapIsGreyAntialiased)
{
    CTestSurface surface(10, 10);
    CKVXPGraphicsManagerGdiPlus manager(&surface.m_dc, FALSE);
    CBitmap bmp;
    std::unique_ptr<CKVXPGraphicsManager> pOff(manager.CreateBitmapOffScreenManager(CKVXPRect(0, 0, 60, 30), &bmp));
    ASSERT_NE(pOff, nullptr);
    pOff->DrawText(L"Grey", CKVXPRect(0, 0, 60, 30), CKVXPTextFormat(L"Arial", 16.0f), CKVXPBrush(kBlackColor));
    EXPECT_EQ(static_cast<CKVXPGraphicsManagerGdiPlus*>(pOff.get())->GetGraphics()->GetTextRenderingHint(),
              Gdiplus::TextRenderingHintSystemDefault);
    pOff.reset();

    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(bmp.GetSafeHandle(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    int nDrawn = 0, nColoured = 0;
    for (int i = 0; i < 60 * 30; i++)
    {
        const BYTE b = static_cast<BYTE>(pBits[i]), g = static_cast<BYTE>(pBits[i] >> 8), r = static_cast<BYTE>(pBits[i] >> 16);
        nDrawn += pBits[i] != 0;
        nColoured += r != g || g != b;
    }
    EXPECT_GT(nDrawn, 0);
    EXPECT_EQ(nColoured, 0);
}
