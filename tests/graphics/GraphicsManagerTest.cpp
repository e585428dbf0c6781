#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GaussianBlurEffect.h"
#include "graphics/GraphicsManager.h"
#include "graphics/GraphicsManagerGDI.h"
#include "graphics/GraphicsManagerGdiPlus.h"
#include "tests/TestSupport.h"
#include "tests/graphics/DibCanvas.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <memory>
#include <numbers>

namespace
{

constexpr COLORREF kGreen = RGB(0, 128, 0);

// A GDI manager that claims to be unavailable and counts its destructions.
class CUnavailableManager : public CKVXPGraphicsManagerGDI
{
public:
    ~CUnavailableManager() override { s_nDeleted++; }
    BOOL IsAvailable() const override { return FALSE; }
    static int s_nDeleted;
};
int CUnavailableManager::s_nDeleted = 0;

CKVXPGraphicsManager* AFXAPI CreateUnavailable(int, BOOL, CKVXPGraphicsManagerParams*)
{
    return new CUnavailableManager;
}

}  // namespace

TEST(GraphicsManager, CreateInstanceKindsAndFallback)
{
    struct Case
    {
        int nType;
        BOOL bFallback;
        int nExpected;  // 0: NULL
    };
    // Direct2D is not built: it is unavailable and falls back to GDI+.
    const Case cases[] = {
        {0, TRUE, CKVXPGraphicsManager::TypeGdiPlus}, {1, FALSE, CKVXPGraphicsManager::TypeGDI}, {1, TRUE, CKVXPGraphicsManager::TypeGDI},
        {2, TRUE, CKVXPGraphicsManager::TypeGdiPlus}, {3, TRUE, CKVXPGraphicsManager::TypeGdiPlus}, {0, FALSE, 0},
        {2, FALSE, 0},                                {3, FALSE, CKVXPGraphicsManager::TypeGdiPlus}, {4, TRUE, 0},
        {-1, TRUE, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CKVXPGraphicsManager> pManager(CKVXPGraphicsManager::CreateInstance(c.nType, c.bFallback, nullptr));
        SCOPED_TRACE(testing::Message() << "type " << c.nType << " fallback " << c.bFallback);
        if (c.nExpected == 0)
        {
            EXPECT_EQ(pManager, nullptr);
            continue;
        }
        ASSERT_NE(pManager, nullptr);
        EXPECT_EQ(pManager->GetType(), c.nExpected);
        EXPECT_TRUE(pManager->IsKindOf(c.nExpected == CKVXPGraphicsManager::TypeGDI ? RUNTIME_CLASS(CKVXPGraphicsManagerGDI)
                                                                                     : RUNTIME_CLASS(CKVXPGraphicsManagerGdiPlus)));
        EXPECT_TRUE(pManager->IsAvailable());
    }
}

TEST(GraphicsManager, CallbackWithUnavailableManagerIsDeletedAndFactoryGoesOn)
{
    CKeep keep(CKVXPGraphicsManager::CreateCallback, &CreateUnavailable);
    CUnavailableManager::s_nDeleted = 0;

    std::unique_ptr<CKVXPGraphicsManager> pManager(CKVXPGraphicsManager::CreateInstance(1, FALSE, nullptr));
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(CUnavailableManager::s_nDeleted, 1);
    EXPECT_TRUE(pManager->IsAvailable());
    EXPECT_EQ(pManager->GetType(), CKVXPGraphicsManager::TypeGDI);
}

TEST(GraphicsManager, BaseKindAndDefaultType)
{
    EXPECT_EQ(CKVXPGraphicsManager::DefaultType, CKVXPGraphicsManager::TypeD2D);
    EXPECT_TRUE(RUNTIME_CLASS(CKVXPGraphicsManagerGDI)->IsDerivedFrom(RUNTIME_CLASS(CKVXPGraphicsManager)));
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CKVXPGraphicsManagerGDI)->CreateObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(static_cast<CKVXPGraphicsManager*>(pObject.get())->GetType(), CKVXPGraphicsManager::TypeGDI);
}

TEST(GraphicsManager, NormalizeAngles)
{
    constexpr double pi = std::numbers::pi;
    EXPECT_NEAR(NormalizeAngleRadians(-pi / 2), 3 * pi / 2, 1e-12);
    EXPECT_NEAR(NormalizeAngleRadians(5 * pi), pi, 1e-12);
    EXPECT_NEAR(NormalizeAngleRadians(pi / 3), pi / 3, 1e-15);

    const struct
    {
        double dblIn;
        double dblOut;
    } degrees[] = {{-30.0, 330.0}, {720.0, 0.0}, {359.5, 359.5}, {-390.0, 330.0}, {0.0, 0.0}};
    for (const auto& c : degrees)
        EXPECT_DOUBLE_EQ(NormalizeAngleDegrees(c.dblIn), c.dblOut) << c.dblIn;
}

TEST(GraphicsManagerGDI, FillAndOutlineRoundedRectangle)
{
    CDibCanvas canvas(40, 40);
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        CKVXPBrush brFill{CKVXPColor(kRed)};
        CKVXPBrush brLine{CKVXPColor(kBlue)};
        manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(5, 5, 35, 35), 8, 8), brFill);
        manager.DrawRoundedRectangle(CKVXPRoundedRect(CKVXPRect(5, 5, 35, 35), 8, 8), brLine, 1.0);

        // GDI objects are kept in the brushes and listed with the manager.
        EXPECT_EQ(brFill.GetManager(), &manager);
        EXPECT_TRUE(manager.IsResourceListed(&brFill));
        EXPECT_EQ(brLine.GetPenWidth(), 1);
    }

    EXPECT_EQ(canvas.At(20, 20), kRed);
    EXPECT_EQ(canvas.At(8, 20), kRed);
    EXPECT_EQ(canvas.At(20, 5), kBlue);   // top edge
    EXPECT_EQ(canvas.At(5, 20), kBlue);   // left edge
    EXPECT_EQ(canvas.At(5, 5), kWhite);   // cut off by the rounding
    EXPECT_EQ(canvas.At(33, 33), kWhite);
    EXPECT_EQ(canvas.At(2, 20), kWhite);
    EXPECT_EQ(canvas.At(37, 20), kWhite);
}

TEST(GraphicsManagerGDI, EmptyBrushAndNoCycleDrawNothing)
{
    CDibCanvas canvas(20, 20);
    CKVXPGraphicsManagerGDI manager;  // unbound: no drawing cycle
    CKVXPBrush brRed{CKVXPColor(kRed)};
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 20, 20), 2, 2), brRed);
    EXPECT_FALSE(manager.BeginDraw());

    manager.BindDC(&canvas.m_dc, FALSE);
    ASSERT_TRUE(manager.BeginDraw());
    EXPECT_FALSE(manager.BeginDraw());  // a cycle is running
    CKVXPBrush brEmpty;
    EXPECT_TRUE(brEmpty.IsEmpty());
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 20, 20), 2, 2), brEmpty);
    manager.EndDraw();
    EXPECT_EQ(canvas.At(10, 10), kWhite);
}

TEST(GraphicsManagerGDI, ClipToEllipseAndRelease)
{
    CDibCanvas canvas(40, 40);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    CKVXPBrush brGreen{CKVXPColor(kGreen)};

    manager.SetClipEllipse(CKVXPEllipse(CKVXPPoint(20, 20), 10, 10), RGN_COPY);
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 40, 40), 0, 0), brGreen);
    EXPECT_EQ(canvas.At(20, 20), kGreen);
    EXPECT_EQ(canvas.At(20, 12), kGreen);
    EXPECT_EQ(canvas.At(20, 5), kWhite);
    EXPECT_EQ(canvas.At(12, 12), kWhite);  // outside the circle, inside its box
    EXPECT_EQ(canvas.At(2, 2), kWhite);

    manager.ReleaseClipArea();
    CKVXPBrush brRed{CKVXPColor(kRed)};
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 40, 40), 0, 0), brRed);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(20, 20), kRed);

    manager.SetClipRect(CKVXPRect(0, 0, 10, 40), RGN_COPY);
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 40, 40), 0, 0), brGreen);
    EXPECT_EQ(canvas.At(5, 20), kGreen);
    EXPECT_EQ(canvas.At(15, 20), kRed);
}

TEST(GraphicsManagerGDI, BitmapOffScreenManagerDrawsInParentCoordinates)
{
    CDibCanvas canvas(40, 40, kBlue);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);

    CBitmap bmp;
    EXPECT_EQ(manager.CreateBitmapOffScreenManager(CKVXPRect(10, 10, 10, 30), &bmp), nullptr);

    CKVXPGraphicsManager* pOff = manager.CreateBitmapOffScreenManager(CKVXPRect(10, 10, 30, 30), &bmp);
    ASSERT_NE(pOff, nullptr);
    EXPECT_EQ(pOff->GetType(), CKVXPGraphicsManager::TypeGDI);
    EXPECT_EQ(pOff->GetParent(), &manager);
    CKVXPBrush brRed{CKVXPColor(kRed)};
    pOff->FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(10, 10, 20, 30), 0, 0), brRed);
    // Native objects belong to the on-screen manager.
    EXPECT_EQ(brRed.GetManager(), &manager);
    EXPECT_EQ(bmp.GetSafeHandle(), nullptr);  // delivered only when drawing ends
    delete pOff;

    ASSERT_NE(bmp.GetSafeHandle(), nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(bmp.GetSafeHandle(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBmih.biWidth, 20);
    EXPECT_EQ(ds.dsBm.bmHeight, 20);
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    auto at = [&](int x, int y) { return pBits[y * 20 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(5, 10), 0xFF0000u);   // red, drawn at parent (15, 20)
    EXPECT_EQ(at(15, 10), 0x0000FFu);  // the parent's blue beneath the layer
    EXPECT_EQ(canvas.At(15, 20), kBlue);  // the parent is untouched

    CKVXPGraphicsManagerGDI unbound;
    CBitmap bmp2;
    EXPECT_EQ(unbound.CreateBitmapOffScreenManager(CKVXPRect(0, 0, 10, 10), &bmp2), nullptr);
}

TEST(GraphicsManagerGDI, DrawImageFromBitmap)
{
    CKVXPImageStrip stripForBlending;  // resolves AlphaBlend
    void* pvBits = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(4, 4), &pvBits);
    ASSERT_NE(hbmp, nullptr);
    DWORD* pBits = static_cast<DWORD*>(pvBits);
    for (int i = 0; i < 16; i++)
        pBits[i] = 0xFFFF0000;  // opaque red

    CDibCanvas canvas(40, 40);
    {
        CKVXPImage image(hbmp, FALSE, FALSE);
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        EXPECT_TRUE(image.GetSize(&manager) == CKVXPSize(4, 4));

        manager.DrawImage(image, CKVXPPoint(10, 10));
        manager.DrawImage(image, CKVXPPoint(20, 20), CKVXPSize(8, 8));
        EXPECT_EQ(image.GetManager(), &manager);
    }
    ::DeleteObject(hbmp);

    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_EQ(canvas.At(13, 13), kRed);
    EXPECT_EQ(canvas.At(14, 14), kWhite);
    EXPECT_EQ(canvas.At(9, 9), kWhite);
    EXPECT_EQ(canvas.At(27, 27), kRed);  // stretched to 8 x 8
    EXPECT_EQ(canvas.At(28, 28), kWhite);
}

TEST(GraphicsManagerGDI, ResourcesFollowTheirManager)
{
    CDibCanvas canvas(10, 10);
    auto pBrush = std::make_unique<CKVXPBrush>(CKVXPColor(kRed));
    {
        CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
        manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 5, 5), 0, 0), *pBrush);
        ASSERT_NE(pBrush->GetNativeHandle(), nullptr);

        // A resource drawn with a second manager moves to that manager's list.
        CKVXPGraphicsManagerGDI other(&canvas.m_dc, FALSE);
        other.DrawRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 5, 5), 0, 0), *pBrush, 1.0);
        EXPECT_FALSE(manager.IsResourceListed(pBrush.get()));
        EXPECT_TRUE(other.IsResourceListed(pBrush.get()));

        // A brush given a new colour releases its native object.
        pBrush->SetColor(CKVXPColor(kBlue));
        EXPECT_EQ(pBrush->GetNativeHandle(), nullptr);
        other.DrawRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 5, 5), 0, 0), *pBrush, 1.0);
        ASSERT_NE(pBrush->GetNativeHandle(), nullptr);
    }
    // The managers released what they made; the brush survives them.
    EXPECT_EQ(pBrush->GetNativeHandle(), nullptr);
    EXPECT_EQ(pBrush->GetManager(), nullptr);

    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);
    manager.FillRoundedRectangle(CKVXPRoundedRect(CKVXPRect(0, 0, 5, 5), 0, 0), *pBrush);
    EXPECT_TRUE(manager.IsResourceListed(pBrush.get()));
    const CKVXPBrush* pOld = pBrush.get();
    pBrush.reset();
    EXPECT_FALSE(manager.IsResourceListed(pOld));
}

TEST(GraphicsManagerGDI, BlurredLayerIsCompositedBack)
{
    CDibCanvas canvas(40, 40, kWhite);
    CKVXPGraphicsManagerGDI manager(&canvas.m_dc, FALSE);

    CKVXPGaussianBlurEffect* pBlur = new CKVXPGaussianBlurEffect(CKVXPRect(10, 10, 30, 30));
    pBlur->SetDeviation(2.0);
    CKVXPGraphicsManager* pLayer = manager.BeginOffScreenLayer(pBlur);
    ASSERT_NE(pLayer, nullptr);
    // An opaque red square with its alpha, as vector content leaves it.
    LPVOID pBits = nullptr;
    const HBITMAP hbmpSquare = CKVXPDrawHelper::CreateDib32(CSize(20, 20), &pBits);
    ASSERT_NE(hbmpSquare, nullptr);
    for (int i = 0; i < 20 * 20; i++)
        static_cast<DWORD*>(pBits)[i] = 0xFFFF0000;
    const CKVXPImage square(hbmpSquare, FALSE, TRUE);
    pLayer->DrawImage(square, CKVXPPoint(10, 10));
    EXPECT_EQ(canvas.At(20, 20), kWhite);  // nothing shows before the layer ends

    manager.EndOffScreenLayers();
    EXPECT_EQ(manager.GetLayerCount(), 0);
    EXPECT_EQ(canvas.At(20, 20), kRed);
    // Across the square's edge the red fades out.
    const COLORREF clrEdge = canvas.At(10, 20);
    EXPECT_NE(clrEdge, kRed) << std::hex << clrEdge;
    EXPECT_NE(clrEdge, kWhite) << std::hex << clrEdge;
    EXPECT_GT(GetRValue(canvas.At(8, 20)), GetGValue(canvas.At(8, 20))) << std::hex << canvas.At(8, 20);
    EXPECT_EQ(canvas.At(2, 20), kWhite);
}
