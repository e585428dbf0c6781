#include "mfc/mfc.h"

#include "tests/TestSupport.h"
#include "themes/ControlRenderer.h"
#include "themes/DrawHelper.h"

#include <gtest/gtest.h>

namespace
{
// Parts of the nine-part test face, numbered row by row.
enum
{
    TL, T, TR, L, I, R, BL, B, BR
};

constexpr DWORD clrBackground = 0x00123456;

// Opaque, one colour per part and state, so that stretched parts keep their colour.
DWORD PartColor(int nPart, int nState)
{
    return 0xFF000000 | static_cast<DWORD>((nPart * 25 + 10) << 16) | static_cast<DWORD>((nState * 60 + 30) << 8) |
           0x80;
}
constexpr DWORD clrEdge = 0xFFF0F0F0;

int PartAt(int x, int y, int cx, int cy, int nCorner)
{
    const int col = x < nCorner ? 0 : (x >= cx - nCorner ? 2 : 1);
    const int row = y < nCorner ? 0 : (y >= cy - nCorner ? 2 : 1);
    return row * 3 + col;
}

// A bottom-up 32-bit face of nStates states stacked vertically, each cx by cy with corners nCorner wide; its
// first column carries an edge colour so that mirroring shows.
HBITMAP CreateFace(int cx, int cy, int nCorner, int nStates = 1)
{
    LPVOID pv = nullptr;
    const int cyAll = cy * nStates;
    HBITMAP hbm = CKVXPDrawHelper::CreateDib32(CSize(cx, cyAll), &pv);
    if (hbm == nullptr)
        return nullptr;
    DWORD* pBits = static_cast<DWORD*>(pv);
    for (int y = 0; y < cyAll; y++)
        for (int x = 0; x < cx; x++)
            pBits[static_cast<size_t>(cyAll - 1 - y) * cx + x] =
                x == 0 ? clrEdge : PartColor(PartAt(x, y % cy, cx, cy, nCorner), y / cy);
    return hbm;
}

// A top-down 32-bit surface selected into a memory DC.
class CRendererCanvas
{
public:
    CRendererCanvas(int cx, int cy, DWORD clrFill = clrBackground) : m_cx(cx), m_cy(cy)
    {
        m_dc.CreateCompatibleDC(nullptr);
        LPVOID pv = nullptr;
        m_hbm = CKVXPDrawHelper::CreateDib32(CSize(cx, -cy), &pv);
        m_pBits = static_cast<DWORD*>(pv);
        m_hbmOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbm);
        for (int i = 0; i < cx * cy; i++)
            m_pBits[i] = clrFill;
    }
    ~CRendererCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hbmOld);
        ::DeleteObject(m_hbm);
    }
    DWORD Rgb(int x, int y) const
    {
        ::GdiFlush();
        return m_pBits[y * m_cx + x] & 0x00FFFFFF;
    }
    BYTE Alpha(int x, int y) const
    {
        ::GdiFlush();
        return static_cast<BYTE>(m_pBits[y * m_cx + x] >> 24);
    }

    CDC m_dc;

private:
    int m_cx;
    int m_cy;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hbmOld = nullptr;
    DWORD* m_pBits = nullptr;
};

DWORD Rgb(int nPart, int nState = 0)
{
    return PartColor(nPart, nState) & 0x00FFFFFF;
}

// A renderer over a 20 by 20 face with corners 4, created from a bitmap built here.
class ControlRendererTest : public ::testing::Test
{
protected:
    void CreateRenderer(CKVXPControlRenderer& renderer, int nStates = 1, int cy = 20)
    {
        HBITMAP hbm = CreateFace(20, cy, 4, nStates);
        ASSERT_NE(hbm, nullptr);
        CKVXPRendererInfo info(hbm, CKVXPRendererInfo::clrNoTransparent, CRect(0, 0, 20, cy), CRect(4, 4, 4, 4));
        EXPECT_TRUE(renderer.Create(info));
        ::DeleteObject(hbm);
    }
};
} // namespace

TEST(RendererInfoTest, ResetAndResourceNames)
{
    CKVXPRendererInfo info(L"FACE", CRect(0, 0, 20, 20), CRect(1, 2, 3, 4));
    EXPECT_STREQ(info.GetResourceName(), L"FACE");
    EXPECT_EQ(info.m_uiBmpResID, 0u);
    info.SetResource(MAKEINTRESOURCE(812));
    EXPECT_TRUE(info.m_strBmpResID.IsEmpty());
    EXPECT_EQ(info.GetResourceName(), MAKEINTRESOURCE(812));

    CKVXPRendererInfo copy;
    info.SetRecolor(RGB(1, 2, 3), RGB(4, 5, 6));
    copy = info;
    EXPECT_EQ(copy.m_uiBmpResID, 812u);
    EXPECT_EQ(copy.m_rectCorners, CRect(1, 2, 3, 4));
    EXPECT_EQ(copy.m_clrRecolorTarget, RGB(4, 5, 6));

    copy.Reset();
    EXPECT_EQ(copy.m_uiBmpResID, 0u);
    EXPECT_EQ(copy.GetBitmap(), nullptr);
    EXPECT_TRUE(copy.m_rectImage.IsRectNull());
    EXPECT_EQ(copy.m_clrTransparent, 0xFF000000u);
    EXPECT_TRUE(copy.m_bPreMultiplyCheck);
    EXPECT_FALSE(copy.m_bMapTo3DColors);
    EXPECT_EQ(copy.m_clrRecolorSource, static_cast<COLORREF>(-1));
}

TEST(RendererInfoTest, RotateRectsTurnsMarginsAndNormalisesRectangles)
{
    struct
    {
        BOOL bClockwise;
        CRect rectImage, rectCorners, rectInter;
        CRect rectImageAfter, rectCornersAfter, rectInterAfter;
    } cases[] = {
        {TRUE, CRect(0, 0, 20, 30), CRect(1, 2, 3, 4), CRect(1, 2, 19, 26), CRect(0, 0, 30, 20), CRect(4, 1, 2, 3),
         CRect(2, 1, 26, 19)},
        {FALSE, CRect(0, 0, 20, 30), CRect(1, 2, 3, 4), CRect(1, 2, 19, 26), CRect(0, 0, 30, 20), CRect(2, 3, 4, 1),
         CRect(2, 1, 26, 19)},
    };
    for (const auto& c : cases)
    {
        CKVXPRendererInfo info(nullptr, CKVXPRendererInfo::clrNoTransparent, c.rectImage, c.rectCorners,
                               c.rectCorners, c.rectInter);
        info.RotateRects(c.bClockwise);
        EXPECT_EQ(info.m_rectImage, c.rectImageAfter) << c.bClockwise;
        EXPECT_EQ(info.m_rectCorners, c.rectCornersAfter) << c.bClockwise;
        EXPECT_EQ(info.m_rectSides, c.rectCornersAfter) << c.bClockwise;
        EXPECT_EQ(info.m_rectInter, c.rectInterAfter) << c.bClockwise;
    }
}

TEST_F(ControlRendererTest, CreateFillsInMissingSidesAndInterior)
{
    CKVXPControlRenderer renderer;
    EXPECT_TRUE(renderer.IsKindOf(RUNTIME_CLASS(CKVXPControlRenderer)));
    EXPECT_EQ(renderer.GetPartMask(), 15u);
    CreateRenderer(renderer);
    EXPECT_EQ(renderer.GetParams().m_rectSides, CRect(4, 4, 4, 4));
    EXPECT_EQ(renderer.GetParams().m_rectInter, CRect(4, 4, 16, 16));
    EXPECT_EQ(renderer.GetImageStrip().GetCount(), 1);

    // Nothing to load: still usable, draws nothing.
    CKVXPControlRenderer empty;
    EXPECT_TRUE(empty.Create(CKVXPRendererInfo()));
    EXPECT_EQ(empty.GetImageStrip().GetImageWell(), nullptr);
    CRendererCanvas canvas(10, 10);
    empty.Draw(&canvas.m_dc, CRect(0, 0, 10, 10));
    EXPECT_EQ(canvas.Rgb(5, 5), clrBackground);
}

TEST_F(ControlRendererTest, NinePartsKeepCornersStretchSidesAndFillInterior)
{
    CKVXPControlRenderer renderer;
    CreateRenderer(renderer);
    CRendererCanvas canvas(60, 40);
    renderer.Draw(&canvas.m_dc, CRect(5, 5, 45, 35));

    struct
    {
        int x, y;
        DWORD clr;
    } points[] = {
        {6, 6, Rgb(TL)},      {8, 8, Rgb(TL)},     {43, 6, Rgb(TR)},   {41, 8, Rgb(TR)},     {6, 33, Rgb(BL)},
        {44, 34, Rgb(BR)},    {41, 31, Rgb(BR)},   {9, 6, Rgb(T)},     {25, 8, Rgb(T)},      {40, 5, Rgb(T)},
        {6, 9, Rgb(L)},       {8, 30, Rgb(L)},     {44, 20, Rgb(R)},   {25, 34, Rgb(B)},     {25, 31, Rgb(B)},
        {9, 9, Rgb(I)},       {25, 20, Rgb(I)},    {40, 30, Rgb(I)},   {5, 20, clrEdge & 0xFFFFFF},
        {4, 4, clrBackground}, {45, 20, clrBackground}, {25, 35, clrBackground},
    };
    for (const auto& p : points)
        EXPECT_EQ(canvas.Rgb(p.x, p.y), p.clr) << p.x << "," << p.y;
}

TEST_F(ControlRendererTest, OneImageHoldsStatesStackedVertically)
{
    CKVXPControlRenderer renderer;
    CreateRenderer(renderer, 3);
    ASSERT_EQ(renderer.GetImageStrip().GetCount(), 1);
    for (int nState = 0; nState < 3; nState++)
    {
        CRendererCanvas canvas(40, 40);
        renderer.Draw(&canvas.m_dc, CRect(0, 0, 40, 40), static_cast<UINT>(nState));
        EXPECT_EQ(canvas.Rgb(1, 1), Rgb(TL, nState)) << nState;
        EXPECT_EQ(canvas.Rgb(20, 2), Rgb(T, nState)) << nState;
        EXPECT_EQ(canvas.Rgb(20, 20), Rgb(I, nState)) << nState;
        EXPECT_EQ(canvas.Rgb(38, 38), Rgb(BR, nState)) << nState;
    }
}

TEST_F(ControlRendererTest, PartMaskAndSmallRectangles)
{
    CKVXPControlRenderer renderer;
    CreateRenderer(renderer);
    const DWORD bg = clrBackground;
    struct
    {
        DWORD dwMask;
        CRect rect;
        // Probes: top-left corner, top side, top-right corner, left side, right side, bottom-left, bottom, bottom-right.
        CPoint pt[8];
        DWORD clr[8];
    } cases[] = {
        {15, CRect(0, 0, 30, 30),
         {{1, 1}, {15, 1}, {28, 1}, {1, 15}, {28, 15}, {1, 28}, {15, 28}, {28, 28}},
         {Rgb(TL), Rgb(T), Rgb(TR), Rgb(L), Rgb(R), Rgb(BL), Rgb(B), Rgb(BR)}},
        // Right and bottom: a corner needs one of its two sides.
        {10, CRect(0, 0, 30, 30),
         {{1, 1}, {15, 1}, {28, 1}, {1, 15}, {28, 15}, {1, 28}, {15, 28}, {28, 28}},
         {bg, bg, Rgb(TR), bg, Rgb(R), Rgb(BL), Rgb(B), Rgb(BR)}},
        // Too narrow for the corners: the sides and the corners still draw, the top and bottom do not.
        {15, CRect(0, 0, 6, 30),
         {{1, 1}, {3, 2}, {5, 1}, {1, 15}, {5, 15}, {1, 28}, {3, 27}, {5, 28}},
         {Rgb(TL), Rgb(TR), Rgb(TR), Rgb(L), Rgb(R), Rgb(BL), Rgb(BR), Rgb(BR)}},
        // Too narrow and too short: nothing at all.
        {15, CRect(0, 0, 6, 6),
         {{1, 1}, {3, 3}, {5, 1}, {1, 3}, {5, 3}, {1, 5}, {3, 5}, {5, 5}},
         {bg, bg, bg, bg, bg, bg, bg, bg}},
    };
    for (const auto& c : cases)
    {
        renderer.SetPartMask(c.dwMask);
        CRendererCanvas canvas(40, 40);
        renderer.DrawFrame(&canvas.m_dc, c.rect);
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(canvas.Rgb(c.pt[i].x, c.pt[i].y), c.clr[i])
                << "mask " << c.dwMask << " width " << c.rect.Width() << " probe " << i;
        // The frame alone leaves the interior open.
        if (c.rect.Width() > 20)
        {
            EXPECT_EQ(canvas.Rgb(15, 15), bg);
        }
    }
}

TEST_F(ControlRendererTest, MirroredFacesFlipEachPartInPlace)
{
    struct
    {
        int nMirrors;
        BOOL bMirrored;
    } cases[] = {{0, FALSE}, {1, TRUE}, {2, FALSE}};
    for (const auto& c : cases)
    {
        CKVXPControlRenderer r;
        CreateRenderer(r);
        for (int i = 0; i < c.nMirrors; i++)
            EXPECT_TRUE(r.Mirror());
        EXPECT_EQ(r.IsMirror(), c.bMirrored);
        CRendererCanvas canvas(40, 40);
        r.Draw(&canvas.m_dc, CRect(10, 0, 40, 30));
        // The image's first column is the edge of the left parts; mirrored it lands on their inner column.
        const DWORD edge = clrEdge & 0xFFFFFF;
        EXPECT_EQ(canvas.Rgb(10, 1), c.bMirrored ? Rgb(TL) : edge) << c.nMirrors;
        EXPECT_EQ(canvas.Rgb(13, 1), c.bMirrored ? edge : Rgb(TL)) << c.nMirrors;
        EXPECT_EQ(canvas.Rgb(10, 15), c.bMirrored ? Rgb(L) : edge) << c.nMirrors;
        EXPECT_EQ(canvas.Rgb(13, 15), c.bMirrored ? edge : Rgb(L)) << c.nMirrors;
        EXPECT_EQ(canvas.Rgb(38, 1), Rgb(TR)) << c.nMirrors;
        EXPECT_EQ(canvas.Rgb(25, 15), Rgb(I)) << c.nMirrors;
    }
}

TEST_F(ControlRendererTest, ScaleByRoundsOriginAndExtentHalfUp)
{
    CKVXPControlRenderer renderer;
    HBITMAP hbm = CreateFace(20, 20, 4);
    CKVXPRendererInfo info(hbm, CKVXPRendererInfo::clrNoTransparent, CRect(0, 0, 20, 20), CRect(3, 3, 4, 4),
                           CRect(3, 3, 4, 4), CRect(3, 3, 16, 16));
    renderer.Create(info);
    ::DeleteObject(hbm);

    EXPECT_FALSE(renderer.ScaleBy(1.0));
    EXPECT_FALSE(renderer.ScaleBy(0.5));
    EXPECT_FALSE(renderer.IsScaled());
    ASSERT_TRUE(renderer.ScaleBy(1.5));
    EXPECT_TRUE(renderer.IsScaled());
    EXPECT_EQ(renderer.GetParams().m_rectImage, CRect(0, 0, 30, 30));
    // 3 x 1.5 = 4.5 -> 5; 13 x 1.5 = 19.5 -> 20.
    EXPECT_EQ(renderer.GetParams().m_rectInter, CRect(5, 5, 25, 25));
    EXPECT_EQ(renderer.GetParams().m_rectCorners, CRect(3, 3, 4, 4));
    EXPECT_EQ(renderer.GetParams().m_rectSides, CRect(3, 3, 4, 4));
}

TEST_F(ControlRendererTest, CopyToTakesImagesDescriptionAndMask)
{
    CKVXPControlRenderer renderer;
    CreateRenderer(renderer);
    renderer.SetPartMask(10);
    EXPECT_FALSE(renderer.CopyTo(renderer));
    EXPECT_EQ(renderer.GetImageStrip().GetCount(), 1);

    CKVXPControlRenderer copy;
    EXPECT_FALSE(copy.CopyTo(copy));
    ASSERT_TRUE(renderer.CopyTo(copy));
    EXPECT_EQ(copy.GetPartMask(), 10u);
    EXPECT_EQ(copy.GetParams().m_rectInter, CRect(4, 4, 16, 16));
    EXPECT_NE(copy.GetImageStrip().GetImageWell(), renderer.GetImageStrip().GetImageWell());
    CRendererCanvas canvas(30, 30);
    copy.Draw(&canvas.m_dc, CRect(0, 0, 30, 30));
    EXPECT_EQ(canvas.Rgb(28, 28), Rgb(BR));
    EXPECT_EQ(canvas.Rgb(15, 15), Rgb(I));
    EXPECT_EQ(canvas.Rgb(1, 1), clrBackground);

    // A shadow renderer copies onto a plain renderer but reports that its own values had nowhere to go.
    CKVXPShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(0, 0, 0), 100, 75));
    CKVXPControlRenderer plain;
    EXPECT_FALSE(shadow.CopyTo(plain));
    CKVXPShadowRenderer shadowCopy;
    EXPECT_TRUE(shadow.CopyTo(shadowCopy));
    EXPECT_EQ(shadowCopy.GetDepth(), 4);
}

TEST_F(ControlRendererTest, CleanUpEmptiesTheRenderer)
{
    CKVXPControlRenderer renderer;
    CreateRenderer(renderer);
    ASSERT_TRUE(renderer.Mirror());
    renderer.CleanUp();
    EXPECT_EQ(renderer.GetImageStrip().GetImageWell(), nullptr);
    EXPECT_FALSE(renderer.IsMirror());
    EXPECT_TRUE(renderer.GetParams().m_rectImage.IsRectNull());
}

TEST(ShadowRendererTest, CreateShadowLaysOutTheSquareAndSkipsEqualRebuilds)
{
    CKVXPShadowRenderer shadow;
    EXPECT_TRUE(shadow.IsKindOf(RUNTIME_CLASS(CKVXPControlRenderer)));
    EXPECT_EQ(shadow.GetPartMask(), 10u);
    EXPECT_FALSE(shadow.Create(CKVXPRendererInfo()));
    EXPECT_FALSE(shadow.CreateShadow(0, RGB(0, 0, 0), 100, 75));
    EXPECT_FALSE(shadow.CreateShadow(4, RGB(0, 0, 0), 100, 0));
    EXPECT_EQ(shadow.GetImageStrip().GetImageWell(), nullptr);

    ASSERT_TRUE(shadow.CreateShadow(4, static_cast<COLORREF>(-1), 100, 75));
    EXPECT_EQ(shadow.GetParams().m_rectImage, CRect(0, 0, 9, 9));
    EXPECT_EQ(shadow.GetParams().m_rectCorners, CRect(4, 4, 4, 4));
    EXPECT_EQ(shadow.GetParams().m_rectSides, CRect(4, 4, 4, 4));
    EXPECT_EQ(shadow.GetParams().m_rectInter, CRect(4, 4, 5, 5));
    EXPECT_EQ(shadow.GetImageStrip().GetCount(), 1);

    HBITMAP hbm = shadow.GetImageStrip().GetImageWell();
    EXPECT_TRUE(shadow.CreateShadow(4, static_cast<COLORREF>(-1), 100, 75, FALSE, 3.0, 0.5));
    EXPECT_EQ(shadow.GetImageStrip().GetImageWell(), hbm);
    EXPECT_TRUE(shadow.CreateShadow(5, static_cast<COLORREF>(-1), 100, 75));
    EXPECT_EQ(shadow.GetDepth(), 5);
    EXPECT_EQ(shadow.GetParams().m_rectImage, CRect(0, 0, 11, 11));

    // Shallow shadows keep margins as wide as their depth.
    for (int nDepth : {1, 2})
    {
        ASSERT_TRUE(shadow.CreateShadow(nDepth, RGB(0, 0, 0), 100, 75)) << nDepth;
        EXPECT_EQ(shadow.GetParams().m_rectImage.Width(), 2 * nDepth + 1);
        EXPECT_EQ(shadow.GetParams().m_rectSides, CRect(nDepth, nDepth, nDepth, nDepth));
        EXPECT_EQ(shadow.GetImageStrip().GetCount(), 1);
    }
}

TEST(ShadowRendererTest, AlphaFallsOffAwayFromTheRectangle)
{
    CKVXPShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(0, 0, 0), 0, 100));
    struct
    {
        BOOL bRightToLeft;
        int xNear, xFar, xOther;
    } cases[] = {{FALSE, 46, 49, 11}, {TRUE, 13, 10, 47}};
    for (const auto& c : cases)
    {
        CKeep keep(CKVXPImageStrip::s_bRightToLeft, c.bRightToLeft);
        CRendererCanvas canvas(60, 50, 0);
        shadow.Draw(&canvas.m_dc, CRect(10, 10, 50, 40));
        // Along the side band the alpha falls off away from the object and is the same all along it.
        EXPECT_GT(canvas.Alpha(c.xNear, 20), canvas.Alpha(c.xFar, 20)) << c.bRightToLeft;
        EXPECT_GT(canvas.Alpha(c.xNear, 20), 0) << c.bRightToLeft;
        EXPECT_EQ(canvas.Alpha(c.xNear, 20), canvas.Alpha(c.xNear, 30)) << c.bRightToLeft;
        EXPECT_EQ(canvas.Alpha(c.xOther, 20), 0) << c.bRightToLeft;
        // Bottom band: near row above the far row.
        EXPECT_GT(canvas.Alpha(30, 36), canvas.Alpha(30, 39)) << c.bRightToLeft;
        EXPECT_EQ(canvas.Alpha(30, 12), 0) << c.bRightToLeft;
        // Outside the rectangle nothing.
        EXPECT_EQ(canvas.Alpha(c.xNear, 45), 0) << c.bRightToLeft;
    }

    // The inside corner next to the right and bottom bands takes the densest (interior) colour.
    CRendererCanvas canvas(60, 50, 0);
    shadow.Draw(&canvas.m_dc, CRect(10, 10, 50, 40));
    EXPECT_GT(canvas.Alpha(43, 33), canvas.Alpha(46, 20));
    EXPECT_EQ(canvas.Alpha(41, 33), 0);
    CRendererCanvas frameOnly(60, 50, 0);
    shadow.DrawFrame(&frameOnly.m_dc, CRect(10, 10, 50, 40));
    EXPECT_EQ(frameOnly.Alpha(43, 33), 0);
}

TEST_F(ControlRendererTest, FlipTurnsImageAndDescriptionUpsideDown)
{
    HBITMAP hbm = CreateFace(20, 20, 4);
    CKVXPRendererInfo info(hbm, CKVXPRendererInfo::clrNoTransparent, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4),
                           CRect(4, 2, 4, 6), CRect(4, 3, 16, 15));
    CKVXPControlRenderer renderer;
    EXPECT_TRUE(renderer.Create(info, TRUE));
    ::DeleteObject(hbm);
    EXPECT_EQ(renderer.GetParams().m_rectSides, CRect(4, 6, 4, 2));
    EXPECT_EQ(renderer.GetParams().m_rectInter, CRect(4, 5, 16, 17));

    CRendererCanvas canvas(30, 30);
    renderer.DrawFrame(&canvas.m_dc, CRect(0, 0, 30, 30));
    EXPECT_EQ(canvas.Rgb(1, 1), Rgb(BL));
    EXPECT_EQ(canvas.Rgb(28, 28), Rgb(TR));
}

TEST_F(ControlRendererTest, RotateTurnsImageAndDescription)
{
    struct
    {
        BOOL bClockwise;
        // A corner of the turned face and the original part it shows.
        CPoint ptCorner;
        DWORD clrCorner;
        int yEdge, yLeftSide;
    } cases[] = {{TRUE, CPoint(1, 1), Rgb(BL), 0, 2}, {FALSE, CPoint(1, 28), Rgb(TL), 29, 27}};
    for (const auto& c : cases)
    {
        CKVXPControlRenderer renderer;
        CreateRenderer(renderer, 1, 30);
        renderer.Rotate(c.bClockwise);
        EXPECT_EQ(renderer.GetParams().m_rectImage, CRect(0, 0, 30, 20)) << c.bClockwise;
        EXPECT_EQ(renderer.GetParams().m_rectInter, CRect(4, 4, 26, 16)) << c.bClockwise;
        EXPECT_EQ(renderer.GetImageStrip().m_sizeImage, CSize(30, 20)) << c.bClockwise;

        CRendererCanvas canvas(40, 30);
        renderer.Draw(&canvas.m_dc, CRect(0, 0, 40, 30));
        EXPECT_EQ(canvas.Rgb(c.ptCorner.x, c.ptCorner.y), c.clrCorner) << c.bClockwise;
        // The image's left edge column turns into its top (clockwise) or bottom row.
        EXPECT_EQ(canvas.Rgb(20, c.yEdge), clrEdge & 0xFFFFFF) << c.bClockwise;
        EXPECT_EQ(canvas.Rgb(20, c.yLeftSide), Rgb(L)) << c.bClockwise;
        EXPECT_EQ(canvas.Rgb(20, 15), Rgb(I)) << c.bClockwise;
    }

    // Nothing to turn: unchanged.
    CKVXPControlRenderer empty;
    empty.Rotate(TRUE);
    EXPECT_TRUE(empty.GetParams().m_rectImage.IsRectNull());
}
