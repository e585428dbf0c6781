#include "mfc/mfc.h"

#include "core/GlobalData.h"
#include "graphics/GraphicsManager.h"
#include "tests/TestSupport.h"
#include "tests/themes/GdiSharedManagerScope.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const COLORREF kShapesNoColor = static_cast<COLORREF>(-1);
const COLORREF RED = RGB(255, 0, 0);
const DWORD RED_PIXEL = 0xFFFF0000;

// A transparent 32-bit top-down surface: what a shape leaves on it is its premultiplied pixels.
class DrawHelperShapes : public ::testing::Test
{
protected:
    void Make(int cx, int cy)
    {
        m_cx = cx;
        m_cy = cy;
        m_dc.CreateCompatibleDC(nullptr);
        LPVOID pBits = nullptr;
        m_hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, -cy), &pBits);
        m_pBits = static_cast<DWORD*>(pBits);
        m_hbmpOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_pHelper = new CKVXPDrawHelper(m_dc);
    }
    void SetUp() override { Make(40, 30); }
    void TearDown() override
    {
        delete m_pHelper;
        ::SelectObject(m_dc.GetSafeHdc(), m_hbmpOld);
        ::DeleteObject(m_hbmp);
    }
    DWORD At(int x, int y) const
    {
        ::GdiFlush();
        return m_pBits[y * m_cx + x];
    }
    int Alpha(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
    int CountDrawn() const
    {
        int n = 0;
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                n += At(x, y) != 0 ? 1 : 0;
        return n;
    }
    std::set<int> DrawnInRow(int y) const
    {
        std::set<int> xs;
        for (int x = 0; x < m_cx; x++)
            if (At(x, y) != 0)
                xs.insert(x);
        return xs;
    }
    CKVXPDrawHelper& Helper() { return *m_pHelper; }

    CKVXPImageStrip m_strip;  // resolves AlphaBlend
    CDC m_dc;
    int m_cx = 0;
    int m_cy = 0;
    HBITMAP m_hbmp = nullptr;
    HGDIOBJ m_hbmpOld = nullptr;
    DWORD* m_pBits = nullptr;
    CKVXPDrawHelper* m_pHelper = nullptr;
};
}  // namespace

TEST(DrawHelperShapesPattern, GapsFollowThePenStyles)
{
    struct Case
    {
        int nStyle;
        int nPeriod;
        std::set<int> drawn;  // indices 0..23 that are drawn
    } cases[] = {
        {PS_DOT, 5, {0, 1, 5, 6, 10, 11, 15, 16, 20, 21}},
        {PS_DASH, 24, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {PS_DASHDOT, 24, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17}},
        {PS_DASHDOTDOT, 24, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 19, 20}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 24; i++)
        {
            EXPECT_EQ(CKVXPDrawHelper::IsPatternGap(c.nStyle, i), !c.drawn.contains(i)) << c.nStyle << " " << i;
            EXPECT_EQ(CKVXPDrawHelper::IsPatternGap(c.nStyle, i + c.nPeriod), CKVXPDrawHelper::IsPatternGap(c.nStyle, i));
        }
    EXPECT_FALSE(CKVXPDrawHelper::IsPatternGap(PS_SOLID, 3));
    EXPECT_FALSE(CKVXPDrawHelper::IsPatternGap(PS_NULL, 3));
}

TEST_F(DrawHelperShapes, DottedAndSolidLinesPlotTheirPixels)
{
    Helper().DrawLine(0, 0, 10, 0, RED, PS_DOT);
    EXPECT_EQ(DrawnInRow(0), (std::set<int>{0, 1, 5, 6, 10}));
    EXPECT_EQ(At(0, 0), RED_PIXEL);
    Helper().DrawLine(0, 2, 10, 2, RED, PS_SOLID);
    EXPECT_EQ(DrawnInRow(2).size(), 11u);
    EXPECT_EQ(CountDrawn(), 16);
}

TEST_F(DrawHelperShapes, LinesOfEveryDirectionReachBothEnds)
{
    struct Case
    {
        int x1, y1, x2, y2;
    } cases[] = {{20, 5, 20, 15}, {15, 20, 5, 10}, {30, 2, 3, 9}, {4, 25, 8, 12}};
    for (const Case& c : cases)
    {
        std::fill(m_pBits, m_pBits + m_cx * m_cy, 0);
        Helper().DrawLine(c.x1, c.y1, c.x2, c.y2, RED);
        EXPECT_EQ(At(c.x1, c.y1), RED_PIXEL);
        EXPECT_EQ(At(c.x2, c.y2), RED_PIXEL);
        EXPECT_EQ(CountDrawn(), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    }
    std::fill(m_pBits, m_pBits + m_cx * m_cy, 0);
    Helper().DrawLine(3, 3, 3, 3, RED);
    Helper().DrawLine(0, 0, 9, 9, kShapesNoColor);
    EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(DrawHelperShapes, SmoothLineBetweenRowsHalfCoversBoth)
{
    Helper().DrawSmoothLine(0.0, 5.5, 10.0, 5.5, RED);
    for (int x = 1; x <= 9; x++)
    {
        EXPECT_NEAR(Alpha(x, 5), 128, 1) << x;
        EXPECT_NEAR(Alpha(x, 6), 128, 1) << x;
        EXPECT_EQ(At(x, 4), 0u);
        EXPECT_EQ(At(x, 7), 0u);
    }
    // Premultiplied: the red channel follows the coverage, the others stay zero.
    EXPECT_EQ(At(5, 5) & 0xFFFF, 0u);
    EXPECT_NEAR(static_cast<int>((At(5, 5) >> 16) & 0xFF), 128, 1);
}

TEST_F(DrawHelperShapes, SteepSmoothLineCoversColumns)
{
    Helper().DrawSmoothLine(12.0, 2.0, 12.0, 20.0, RED);
    for (int y = 3; y <= 19; y++)
        EXPECT_EQ(At(12, y), RED_PIXEL) << y;
    EXPECT_EQ(At(11, 10), 0u);
}

TEST_F(DrawHelperShapes, EllipseNeedsThreePixelsEachWay)
{
    Helper().DrawEllipse(CRect(0, 0, 2, 10), RED, RED);
    Helper().DrawEllipse(CRect(5, 5, 15, 7), RED, kShapesNoColor);
    EXPECT_EQ(CountDrawn(), 0);
    Helper().DrawEllipse(CRect(20, 20, 23, 23), RGB(0, 255, 0), RED);
    EXPECT_EQ(At(21, 21) >> 24, 0xFFu);
    EXPECT_NE(At(21, 20), 0u);
    EXPECT_NE(At(20, 21), 0u);
}

TEST_F(DrawHelperShapes, FilledEllipseIsOpaqueInsideAndSmoothAtTheRim)
{
    Helper().DrawEllipse(CRect(0, 0, 21, 21), RGB(0, 0, 255), RED);
    EXPECT_EQ(At(10, 10), 0xFF0000FFu);
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(20, 20), 0u);
    // The rim at the top: the outer pixel carries the border, partly transparent toward the corners.
    EXPECT_GT(Alpha(10, 0), 0);
    EXPECT_EQ(static_cast<int>((At(10, 0) >> 16) & 0xFF), Alpha(10, 0));
    int nPartial = 0;
    for (int x = 0; x < 21; x++)
        nPartial += Alpha(x, 2) > 0 && Alpha(x, 2) < 255 ? 1 : 0;
    EXPECT_GT(nPartial, 0);
}

namespace
{
// Drawn pixels in each quarter of a 21 x 21 square, leaving out the middle row and column.
struct CQuarters
{
    int nUpperRight = 0, nUpperLeft = 0, nLowerLeft = 0, nLowerRight = 0;
};
}  // namespace

TEST_F(DrawHelperShapes, ArcKeepsToItsAngles)
{
    const auto Count = [this]()
    {
        CQuarters q;
        for (int y = 0; y < 21; y++)
            for (int x = 0; x < 21; x++)
            {
                if (x == 10 || y == 10 || At(x, y) == 0)
                    continue;
                (y < 10 ? (x > 10 ? q.nUpperRight : q.nUpperLeft) : (x > 10 ? q.nLowerRight : q.nLowerLeft))++;
            }
        return q;
    };
    Helper().DrawArc(CRect(0, 0, 21, 21), 0.0, 90.0, FALSE, RED);
    CQuarters q = Count();
    EXPECT_GT(q.nUpperRight, 10);
    EXPECT_EQ(q.nUpperLeft + q.nLowerLeft + q.nLowerRight, 0);

    std::fill(m_pBits, m_pBits + m_cx * m_cy, 0);
    Helper().DrawArc(CRect(0, 0, 21, 21), 0.0, 90.0, TRUE, RED);
    q = Count();
    EXPECT_EQ(q.nUpperRight, 0);
    EXPECT_GT(q.nUpperLeft, 10);
    EXPECT_GT(q.nLowerLeft, 10);
    EXPECT_GT(q.nLowerRight, 10);
}

TEST_F(DrawHelperShapes, FlatArcBecomesALine)
{
    // Columns 0 to 9: the line stays inside the rectangle.
    Helper().DrawArc(CRect(0, 4, 10, 6), 0.0, 180.0, FALSE, RED);
    EXPECT_EQ(DrawnInRow(5).size(), 10u);
    EXPECT_EQ(CountDrawn(), 10);
    Helper().DrawArc(CRect(20, 0, 20, 10), 0.0, 180.0, FALSE, RED);
    EXPECT_EQ(CountDrawn(), 10);
}

TEST_F(DrawHelperShapes, RectWithoutFillStaysTransparentInside)
{
    Helper().DrawRect(CRect(2, 2, 12, 8), kShapesNoColor, RED);
    EXPECT_EQ(At(2, 2), RED_PIXEL);
    EXPECT_EQ(At(11, 7), RED_PIXEL);
    EXPECT_EQ(At(2, 5), RED_PIXEL);
    EXPECT_EQ(At(6, 2), RED_PIXEL);
    EXPECT_EQ(At(6, 5), 0u);
    EXPECT_EQ(At(12, 8), 0u);
    Helper().DrawRect(CRect(20, 2, 30, 8), RGB(0, 0, 255), RED);
    EXPECT_EQ(At(25, 5), 0xFF0000FFu);
    EXPECT_EQ(At(20, 5), RED_PIXEL);
    Helper().DrawRect(CRect(20, 20, 20, 25), RED, RED);
    EXPECT_EQ(At(20, 22), 0u);
}

TEST_F(DrawHelperShapes, DottedRectAlternatesAlongItsEdges)
{
    Helper().DrawDottedRect(CRect(0, 0, 8, 6), RED);
    // Rows are counted from the DIB's first stored row, the bottom one.
    EXPECT_EQ(DrawnInRow(5), (std::set<int>{1, 3, 5, 7}));
    EXPECT_EQ(DrawnInRow(0), (std::set<int>{1, 3, 5, 7}));
    EXPECT_EQ(DrawnInRow(4), (std::set<int>{0, 7}));
    EXPECT_EQ(DrawnInRow(2), (std::set<int>{0, 7}));
    EXPECT_TRUE(DrawnInRow(3).empty());
    EXPECT_TRUE(DrawnInRow(1).empty());
}

TEST_F(DrawHelperShapes, RoundedRectWithSmallCornerIsAPlainRect)
{
    CGdiSharedManagerScope pixelPath;
    Helper().DrawRoundedRect(CRect(0, 0, 10, 10), CSize(2, 2), RGB(0, 0, 255), RED, nullptr, 1);
    EXPECT_EQ(At(0, 0), RED_PIXEL);
    EXPECT_EQ(At(9, 9), RED_PIXEL);
    EXPECT_EQ(At(5, 5), 0xFF0000FFu);
    EXPECT_EQ(At(10, 10), 0u);
}

TEST_F(DrawHelperShapes, RoundedRectDrawsOneRingPerBorderPixel)
{
    CGdiSharedManagerScope pixelPath;
    Helper().DrawRoundedRect(CRect(0, 0, 30, 20), CSize(8, 8), RGB(0, 0, 255), RED, nullptr, 3);
    for (int x = 0; x < 3; x++)
    {
        EXPECT_EQ(At(x, 10), RED_PIXEL) << x;
        EXPECT_EQ(At(29 - x, 10), RED_PIXEL) << x;
        EXPECT_EQ(At(15, x), RED_PIXEL) << x;
        EXPECT_EQ(At(15, 19 - x), RED_PIXEL) << x;
    }
    EXPECT_EQ(At(3, 10), 0xFF0000FFu);
    EXPECT_EQ(At(15, 10), 0xFF0000FFu);
    // Rounded: the corner pixel is left out, and the four corners look alike.
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(0, 0), At(29, 19));
    EXPECT_EQ(At(1, 2), At(28, 2));
    EXPECT_EQ(At(1, 2), At(1, 17));
}

TEST_F(DrawHelperShapes, RoundedRectKeepsToTheClip)
{
    CGdiSharedManagerScope pixelPath;
    const CRect rectClip(0, 0, 15, 20);
    Helper().DrawRoundedRect(CRect(0, 0, 30, 20), CSize(8, 8), RGB(0, 0, 255), RED, &rectClip, 1);
    EXPECT_EQ(At(0, 10), RED_PIXEL);
    EXPECT_EQ(At(10, 10), 0xFF0000FFu);
    EXPECT_EQ(At(20, 10), 0u);
    EXPECT_EQ(At(29, 10), 0u);
}

TEST_F(DrawHelperShapes, RaisedEdgeDrawsTwoRingsOutsideFirst)
{
    const COLORREF clrHighlight = RGB(1, 0, 0), clrShadow = RGB(2, 0, 0), clrLight = RGB(3, 0, 0),
                   clrDark = RGB(4, 0, 0);
    CRect rect(0, 0, 20, 12);
    EXPECT_TRUE(Helper().DrawEdge(&rect, EDGE_RAISED, BF_RECT | BF_ADJUST, TRUE, clrHighlight, clrShadow, clrLight,
                                  clrDark));
    EXPECT_EQ(rect, CRect(2, 2, 18, 10));
    const auto Red = [this](int x, int y) { return static_cast<int>((At(x, y) >> 16) & 0xFF); };
    struct Case
    {
        int x, y, nRed;
    } cases[] = {
        {19, 6, 4}, {10, 11, 4}, {0, 6, 3}, {10, 0, 3},  // outer: dark shadow right and bottom, light left and top
        {18, 6, 2}, {10, 10, 2}, {1, 6, 1}, {10, 1, 1},  // inner: shadow right and bottom, highlight left and top
        {0, 0, 3},  {10, 6, 0},
        {20, 6, 0}, {19, 12, 0}, {20, 11, 0},  // nothing beyond the rectangle's right and bottom edges
    };
    for (const Case& c : cases)
        EXPECT_EQ(Red(c.x, c.y), c.nRed) << c.x << "," << c.y;

    CRect rectSame(0, 0, 20, 12);
    EXPECT_TRUE(Helper().DrawEdge(&rectSame, EDGE_SUNKEN, BF_RECT));
    EXPECT_EQ(rectSame, CRect(0, 0, 20, 12));
    EXPECT_FALSE(Helper().DrawEdge(&rectSame, EDGE_RAISED, BF_RECT | BF_DIAGONAL));
    EXPECT_FALSE(Helper().DrawEdge(&rectSame, 0, BF_RECT));
}

TEST_F(DrawHelperShapes, DotsAreCountedAndCentred)
{
    Helper().DrawDots(CRect(0, 0, 40, 6), RED, 1, nullptr, TRUE);
    EXPECT_EQ(CountDrawn(), 0);
    Helper().DrawDots(CRect(0, 0, 40, 6), RED, 3, nullptr, TRUE);
    // Runs of drawn pixels along the middle row of the dots.
    int nRuns = 0;
    int nFirst = -1, nLast = -1;
    for (int x = 0; x < 40; x++)
        if (At(x, 2) != 0 && (x == 0 || At(x - 1, 2) == 0))
        {
            nRuns++;
            nFirst = nFirst < 0 ? x : nFirst;
            nLast = x;
        }
    EXPECT_EQ(nRuns, 3);
    EXPECT_EQ(nLast - nFirst, 12);
    EXPECT_LT(std::abs((nFirst + nLast + 3) / 2 - 20), 3);
}

TEST_F(DrawHelperShapes, CheckMarkOnGlassAndWithAPen)
{
    {
        CKeep glass(CKVXPImageStrip::s_bDrawWithAlpha, TRUE);
        Helper().DrawCheckMark(CRect(0, 0, 10, 10), RED, 1);
    }
    // The long stroke ends at the top right with opaque pixels.
    EXPECT_EQ(At(10, 0), RED_PIXEL);
    EXPECT_EQ(At(5, 10), RED_PIXEL);
    Helper().DrawCheckMark(CRect(20, 0, 30, 10), RED, 2);
    EXPECT_NE(At(25, 9) & 0xFFFFFF, 0u);
}

TEST_F(DrawHelperShapes, CopyTransposedTurnsColumnsIntoRows)
{
    CDC dcSrc;
    dcSrc.CreateCompatibleDC(nullptr);
    LPVOID pBits = nullptr;
    HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(3, -2), &pBits);
    HGDIOBJ hOld = ::SelectObject(dcSrc.GetSafeHdc(), hbmp);
    // Source 3 wide, 2 high: column i of it becomes row i of the destination.
    static const COLORREF src[2][3] = {{RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0)},
                                       {RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0)}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            dcSrc.SetPixel(x, y, src[y][x]);
    Helper().CopyTransposed(10, 10, 12, 13, &dcSrc, FALSE);
    Helper().CopyTransposed(20, 10, 22, 13, &dcSrc, TRUE);
    const auto Red = [this](int x, int y) { return static_cast<int>((At(x, y) >> 16) & 0xFF); };
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++)
        {
            EXPECT_EQ(Red(10 + j, 10 + i), GetRValue(src[j][i])) << i << j;
            EXPECT_EQ(Red(20 + j, 10 + i), GetRValue(src[1 - j][i])) << i << j;
        }
    ::SelectObject(dcSrc.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

TEST(DrawHelperShapesManager, CircularBitmapIsTheSmallerSquare)
{
    EXPECT_EQ(CKVXPDrawHelper::CreateCircularBitmap(nullptr), nullptr);
    LPVOID pBits = nullptr;
    HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(40, 30), &pBits);
    std::fill(static_cast<DWORD*>(pBits), static_cast<DWORD*>(pBits) + 40 * 30, 0xFF00FF00);
    HBITMAP hbmpRound = CKVXPDrawHelper::CreateCircularBitmap(hbmp);
    ASSERT_NE(CKVXPDrawHelper::m_pSharedGraphicsManager, nullptr);
    if (CKVXPDrawHelper::m_pSharedGraphicsManager->GetType() == CKVXPGraphicsManager::TypeGDI)
    {
        // The GDI manager makes off-screen managers only for a bound DC, and the shared one has none.
        EXPECT_EQ(hbmpRound, nullptr);
    }
    else
    {
        BITMAP bm{};
        ASSERT_NE(::GetObject(hbmpRound, sizeof(bm), &bm), 0);
        EXPECT_EQ(bm.bmWidth, 30);
        EXPECT_EQ(bm.bmHeight, 30);
        ::DeleteObject(hbmpRound);
    }
    ::DeleteObject(hbmp);
    CKVXPDrawHelper::DestroySharedGraphicsManager();
    EXPECT_EQ(CKVXPDrawHelper::m_pSharedGraphicsManager, nullptr);
}

namespace
{
DWORD WINAPI TryEnterSharedLock(LPVOID)
{
    if (!::TryEnterCriticalSection(CKVXPDrawHelper::m_csSharedManager))
        return 0;
    ::LeaveCriticalSection(CKVXPDrawHelper::m_csSharedManager);
    return 1;
}

DWORD TryFromAnotherThread()
{
    HANDLE hThread = ::CreateThread(nullptr, 0, TryEnterSharedLock, nullptr, 0, nullptr);
    ::WaitForSingleObject(hThread, INFINITE);
    DWORD dwResult = 2;
    ::GetExitCodeThread(hThread, &dwResult);
    ::CloseHandle(hThread);
    return dwResult;
}
}  // namespace

TEST(DrawHelperShapesManager, SingleLockHoldsTheSharedSectionUntilItEnds)
{
    {
        CSingleLock lock(&CKVXPDrawHelper::m_csSharedManager, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(TryFromAnotherThread(), 0u);
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_EQ(TryFromAnotherThread(), 1u);
        EXPECT_TRUE(lock.Unlock());
        EXPECT_TRUE(lock.Lock());
        EXPECT_EQ(TryFromAnotherThread(), 0u);
    }
    EXPECT_EQ(TryFromAnotherThread(), 1u);
}

TEST_F(DrawHelperShapes, RoundedShapeDrawsThroughTheSharedManager)
{
    CKVXPDrawHelper::DestroySharedGraphicsManager();
    Helper().DrawRoundedShape(CRect(2, 2, 30, 20), CSize(4, 4), RGB(0, 0, 255), RED, FALSE, FALSE, TRUE);
    ASSERT_NE(CKVXPDrawHelper::m_pSharedGraphicsManager, nullptr);
    EXPECT_EQ(CKVXPDrawHelper::m_pSharedGraphicsManager->GetType(), CKVXPGraphicsManager::TypeGdiPlus);
    // The inside is filled; outside the shape nothing is drawn.
    EXPECT_EQ(At(15, 10) & 0x00FFFFFF, 0x000000FFu);
    EXPECT_EQ(At(35, 10), 0u);
    CKVXPDrawHelper::DestroySharedGraphicsManager();
}

TEST(DrawHelperShapesManager, CircularBitmapKeepsTheMiddleAndClearsTheCorners)
{
    CKVXPDrawHelper::DestroySharedGraphicsManager();
    LPVOID pBits = nullptr;
    HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(30, 30), &pBits);
    std::fill(static_cast<DWORD*>(pBits), static_cast<DWORD*>(pBits) + 30 * 30, 0xFF00FF00);
    HBITMAP hbmpRound = CKVXPDrawHelper::CreateCircularBitmap(hbmp);
    ASSERT_NE(hbmpRound, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(hbmpRound, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    const DWORD* pRound = static_cast<const DWORD*>(ds.dsBm.bmBits);
    EXPECT_EQ(pRound[15 * 30 + 15] & 0x00FFFFFF, 0x0000FF00u);
    EXPECT_EQ(pRound[0], 0u);
    ::DeleteObject(hbmpRound);
    ::DeleteObject(hbmp);
    CKVXPDrawHelper::DestroySharedGraphicsManager();
}
