#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC over a white 32-bit DIB section, read back pixel by pixel.
class DcTest : public testing::Test
{
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bitmap.Attach(CreateTestDib(kSize, kSize, &m_pBits)));
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        ASSERT_NE(m_pOldBitmap, nullptr);
        m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
    }

    void TearDown() override
    {
        if (m_pOldBitmap != nullptr)
            m_dc.SelectObject(m_pOldBitmap);
        AfxDeleteTempGdiMaps();
    }


    // Device pixels straight from the bits, whatever the DC's mapping.
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        const DWORD pixel = static_cast<const DWORD*>(m_pBits)[y * kSize + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    int CountPixels(const CRect& rect, COLORREF clr) const
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += Pixel(x, y) == clr ? 1 : 0;
        return n;
    }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    void* m_pBits = nullptr;
};
}  // namespace

TEST_F(DcTest, FillSolidRectFillsAndKeepsTheBackgroundColor)
{
    m_dc.SetBkColor(kBlue);
    m_dc.FillSolidRect(CRect(10, 10, 20, 20), kRed);
    m_dc.FillSolidRect(30, 30, 5, 5, kGreen);
    EXPECT_EQ(m_dc.GetBkColor(), kBlue);

    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(19, 19), kRed);
    EXPECT_EQ(Pixel(20, 20), kWhite);
    EXPECT_EQ(Pixel(9, 9), kWhite);
    EXPECT_EQ(Pixel(30, 30), kGreen);
    EXPECT_EQ(Pixel(34, 34), kGreen);
    EXPECT_EQ(Pixel(35, 35), kWhite);
}

TEST_F(DcTest, RectangleUsesTheSelectedPenAndBrushAndSelectionRestores)
{
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    CPen* pOldPen = m_dc.SelectObject(&pen);
    CBrush* pOldBrush = m_dc.SelectObject(&brush);

    // The previous objects are the DC's defaults, wrapped in the right classes.
    ASSERT_NE(pOldPen, nullptr);
    ASSERT_NE(pOldBrush, nullptr);
    EXPECT_EQ(pOldPen->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(pOldBrush->m_hObject, ::GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(pOldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_TRUE(pOldBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_EQ(m_dc.GetCurrentPen(), &pen);
    EXPECT_EQ(m_dc.GetCurrentBrush(), &brush);

    EXPECT_TRUE(m_dc.Rectangle(CRect(10, 10, 30, 30)));
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(29, 20), kRed);
    EXPECT_EQ(Pixel(20, 29), kRed);
    EXPECT_EQ(Pixel(20, 20), kBlue);
    EXPECT_EQ(Pixel(30, 30), kWhite);

    // Putting the old objects back returns ours.
    EXPECT_EQ(m_dc.SelectObject(pOldPen), &pen);
    EXPECT_EQ(m_dc.SelectObject(pOldBrush), &brush);
    EXPECT_EQ(::GetCurrentObject(m_dc, OBJ_PEN), ::GetStockObject(BLACK_PEN));
    m_dc.Rectangle(40, 40, 50, 50);
    EXPECT_EQ(Pixel(40, 40), kBlack);
    EXPECT_EQ(Pixel(45, 45), kWhite);
}

TEST_F(DcTest, SelectObjectFormsAndStockObjects)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"Tahoma", &m_dc));
    CFont* pOldFont = m_dc.SelectObject(&font);
    ASSERT_NE(pOldFont, nullptr);
    EXPECT_TRUE(pOldFont->IsKindOf(RUNTIME_CLASS(CFont)));
    EXPECT_EQ(m_dc.GetCurrentFont(), &font);
    EXPECT_EQ(m_dc.GetCurrentBitmap(), &m_bitmap);

    CGdiObject* pOld = m_dc.SelectStockObject(NULL_BRUSH);
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->m_hObject, ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(m_dc.SelectObject(::GetStockObject(WHITE_BRUSH)), ::GetStockObject(NULL_BRUSH));
    CGdiObject* pAsBase = &font;
    EXPECT_EQ(m_dc.SelectObject(pOldFont)->m_hObject, font.m_hObject);
    EXPECT_EQ(m_dc.SelectObject(pAsBase), pOldFont);
    m_dc.SelectObject(pOldFont);

    // A region as object becomes the clipping region.
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(m_dc.SelectObject(&rgn), SIMPLEREGION);
    CRect box;
    m_dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
}

TEST_F(DcTest, LinesAndCurrentPosition)
{
    CPen pen(PS_SOLID, 1, kGreen);
    CPen* pOld = m_dc.SelectObject(&pen);
    EXPECT_EQ(m_dc.MoveTo(5, 10), CPoint(0, 0));
    EXPECT_TRUE(m_dc.LineTo(CPoint(25, 10)));
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(25, 10));
    EXPECT_EQ(Pixel(5, 10), kGreen);
    EXPECT_EQ(Pixel(24, 10), kGreen);
    EXPECT_EQ(Pixel(25, 10), kWhite);  // the end point is not drawn
    EXPECT_EQ(Pixel(15, 11), kWhite);

    const POINT zigzag[] = {{0, 40}, {10, 40}, {10, 50}};
    EXPECT_TRUE(m_dc.Polyline(zigzag, 3));
    EXPECT_EQ(Pixel(5, 40), kGreen);
    EXPECT_EQ(Pixel(10, 45), kGreen);

    m_dc.MoveTo(40, 40);
    const POINT bezier[] = {{45, 40}, {55, 40}, {60, 40}};
    EXPECT_TRUE(m_dc.PolyBezierTo(bezier, 3));
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(60, 40));
    EXPECT_EQ(Pixel(50, 40), kGreen);
    m_dc.SelectObject(pOld);
}

TEST_F(DcTest, Draw3dRectColorsItsEdges)
{
    m_dc.Draw3dRect(10, 10, 20, 10, kRed, kBlue);
    m_dc.Draw3dRect(CRect(40, 40, 50, 50), kGreen, kBlack);

    struct Case
    {
        int x, y;
        COLORREF expected;
    };
    const Case cases[] = {
        {10, 10, kRed},    // top-left corner
        {20, 10, kRed},    // top edge
        {10, 15, kRed},    // left edge
        {29, 10, kBlue},   // top-right corner belongs to the right edge
        {29, 15, kBlue},   // right edge
        {20, 19, kBlue},   // bottom edge
        {10, 19, kBlue},   // bottom-left corner belongs to the bottom edge
        {20, 15, kWhite},  // inside
        {30, 15, kWhite},  // outside
        {40, 40, kGreen},
        {49, 49, kBlack},
        {45, 45, kWhite},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Pixel(c.x, c.y), c.expected);
    }
}

TEST_F(DcTest, PatBltPaintsWithTheBrushAndInverts)
{
    CBrush brush(kRed);
    CBrush* pOld = m_dc.SelectObject(&brush);
    EXPECT_TRUE(m_dc.PatBlt(0, 0, 10, 10, PATCOPY));
    EXPECT_TRUE(m_dc.PatBlt(20, 20, 10, 10, DSTINVERT));
    m_dc.SelectObject(pOld);
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(10, 10), kWhite);
    EXPECT_EQ(Pixel(25, 25), kBlack);

    m_dc.InvertRect(CRect(0, 0, 5, 5));
    EXPECT_EQ(Pixel(2, 2), RGB(0, 255, 255));
}

TEST_F(DcTest, BitBltAndStretchBltCopyBetweenMemoryDcs)
{
    CDC srcDC;
    ASSERT_TRUE(srcDC.CreateCompatibleDC(&m_dc));
    CBitmap srcBitmap;
    ASSERT_TRUE(srcBitmap.CreateCompatibleBitmap(&m_dc, 8, 8));
    CBitmap* pOld = srcDC.SelectObject(&srcBitmap);
    srcDC.FillSolidRect(0, 0, 8, 8, kBlue);
    srcDC.FillSolidRect(0, 0, 4, 4, kRed);

    EXPECT_TRUE(m_dc.BitBlt(10, 10, 8, 8, &srcDC, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(13, 13), kRed);
    EXPECT_EQ(Pixel(14, 14), kBlue);
    EXPECT_EQ(Pixel(18, 18), kWhite);

    EXPECT_TRUE(m_dc.StretchBlt(30, 30, 16, 16, &srcDC, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(Pixel(37, 37), kRed);
    EXPECT_EQ(Pixel(39, 39), kBlue);
    EXPECT_EQ(Pixel(46, 46), kWhite);

    // A pattern operation needs no source DC.
    EXPECT_TRUE(m_dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(Pixel(3, 3), kBlack);
    srcDC.SelectObject(pOld);
}

TEST_F(DcTest, TransparentBltAndAlphaBlend)
{
    CDC srcDC;
    ASSERT_TRUE(srcDC.CreateCompatibleDC(&m_dc));
    CBitmap srcBitmap;
    ASSERT_TRUE(srcBitmap.Attach(CreateTestDib(8, 8)));
    CBitmap* pOld = srcDC.SelectObject(&srcBitmap);
    srcDC.FillSolidRect(0, 0, 8, 8, kGreen);
    srcDC.FillSolidRect(0, 0, 4, 8, kRed);

    EXPECT_TRUE(m_dc.TransparentBlt(0, 0, 8, 8, &srcDC, 0, 0, 8, 8, kGreen));
    EXPECT_EQ(Pixel(1, 1), kRed);
    EXPECT_EQ(Pixel(6, 1), kWhite);

    m_dc.FillSolidRect(20, 20, 8, 8, kBlack);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(m_dc.AlphaBlend(20, 20, 8, 8, &srcDC, 0, 0, 8, 8, blend));
    const COLORREF mixed = Pixel(21, 21);
    EXPECT_NEAR(GetRValue(mixed), 128, 2);
    EXPECT_EQ(GetGValue(mixed), 0);
    srcDC.SelectObject(pOld);
}

TEST_F(DcTest, ClippingKeepsFillsOutOfExcludedParts)
{
    struct Case
    {
        const char* name;
        void (*clip)(CDC& dc);
        POINT inside;   // filled
        POINT outside;  // left white
    };
    const Case cases[] = {
        {"SelectClipRgn",
            [](CDC& dc) {
                CRgn rgn;
                rgn.CreateRectRgn(0, 0, 32, 64);
                dc.SelectClipRgn(&rgn);
            },
            {10, 10}, {40, 10}},
        {"SelectClipRgn with RGN_DIFF",
            [](CDC& dc) {
                CRgn rgn;
                rgn.CreateRectRgn(0, 0, 32, 64);
                dc.SelectClipRgn(&rgn, RGN_DIFF);
            },
            {40, 10}, {10, 10}},
        {"ExcludeClipRect", [](CDC& dc) { dc.ExcludeClipRect(CRect(0, 0, 32, 32)); }, {40, 40}, {10, 10}},
        {"IntersectClipRect", [](CDC& dc) { dc.IntersectClipRect(32, 32, 64, 64); }, {40, 40}, {10, 10}},
        {"SelectClipPath",
            [](CDC& dc) {
                dc.BeginPath();
                dc.Rectangle(0, 0, 20, 20);
                dc.EndPath();
                dc.SelectClipPath(RGN_COPY);
            },
            {10, 10}, {40, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_dc.SelectClipRgn(nullptr);
        m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
        const int nSaved = m_dc.SaveDC();
        ASSERT_NE(nSaved, 0);
        c.clip(m_dc);
        EXPECT_FALSE(m_dc.PtVisible(c.outside.x, c.outside.y));
        EXPECT_TRUE(m_dc.PtVisible(c.inside.x, c.inside.y));
        m_dc.FillSolidRect(0, 0, kSize, kSize, kRed);
        EXPECT_EQ(Pixel(c.inside.x, c.inside.y), kRed);
        EXPECT_EQ(Pixel(c.outside.x, c.outside.y), kWhite);
        EXPECT_TRUE(m_dc.RestoreDC(nSaved));
    }
    // The restored DC clips nothing.
    CRect box;
    EXPECT_EQ(m_dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, kSize, kSize));
}

TEST_F(DcTest, MappingShiftsAndScalesOutput)
{
    EXPECT_EQ(m_dc.SetViewportOrg(10, 20), CPoint(0, 0));
    EXPECT_EQ(m_dc.GetViewportOrg(), CPoint(10, 20));
    m_dc.FillSolidRect(0, 0, 5, 5, kRed);
    EXPECT_EQ(Pixel(10, 20), kRed);
    EXPECT_EQ(Pixel(14, 24), kRed);
    EXPECT_EQ(Pixel(2, 2), kWhite);
    EXPECT_EQ(m_dc.OffsetViewportOrg(1, 1), CPoint(10, 20));
    EXPECT_EQ(m_dc.SetViewportOrg(CPoint(0, 0)), CPoint(11, 21));

    EXPECT_EQ(m_dc.SetWindowOrg(5, 5), CPoint(0, 0));
    EXPECT_EQ(m_dc.OffsetWindowOrg(1, 1), CPoint(5, 5));
    EXPECT_EQ(m_dc.GetWindowOrg(), CPoint(6, 6));
    CPoint pt(6, 6);
    m_dc.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(0, 0));
    m_dc.SetWindowOrg(0, 0);

    // Two logical units per pixel; sizes scale without the origin.
    EXPECT_EQ(m_dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(m_dc.GetMapMode(), MM_ANISOTROPIC);
    m_dc.SetWindowExt(CSize(200, 200));
    m_dc.SetViewportExt(100, 100);
    EXPECT_EQ(m_dc.GetWindowExt(), CSize(200, 200));
    EXPECT_EQ(m_dc.GetViewportExt(), CSize(100, 100));
    m_dc.SetViewportOrg(4, 4);

    CPoint points[2] = {CPoint(0, 0), CPoint(20, 10)};
    m_dc.LPtoDP(points, 2);
    EXPECT_EQ(points[0], CPoint(4, 4));
    EXPECT_EQ(points[1], CPoint(14, 9));
    CRect rect(0, 0, 40, 40);
    m_dc.LPtoDP(&rect);
    EXPECT_EQ(rect, CRect(4, 4, 24, 24));
    m_dc.DPtoLP(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 40, 40));
    CSize size(30, 50);
    m_dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(15, 25));
    m_dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(30, 50));

    m_dc.FillSolidRect(0, 0, 20, 20, kBlue);
    EXPECT_EQ(Pixel(4, 4), kBlue);
    EXPECT_EQ(Pixel(13, 13), kBlue);
    EXPECT_EQ(Pixel(14, 14), kWhite);
}

TEST_F(DcTest, TextWithAFontStaysInsideItsRectangle)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(140, L"Tahoma", &m_dc));
    CFont* pOld = m_dc.SelectObject(&font);
    m_dc.SetTextColor(kBlack);
    m_dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(m_dc.GetTextColor(), kBlack);

    CString face;
    EXPECT_GT(m_dc.GetTextFace(face), 0);
    EXPECT_EQ(face, CString(L"Tahoma"));
    TEXTMETRIC tm = {};
    ASSERT_TRUE(m_dc.GetTextMetrics(&tm));
    EXPECT_GT(tm.tmHeight, 10);
    const CSize extent = m_dc.GetTextExtent(CString(L"WWW"));
    EXPECT_GT(extent.cx, 15);
    EXPECT_EQ(extent, m_dc.GetOutputTextExtent(L"WWW", 3));
    INT widths[2] = {};
    ASSERT_TRUE(m_dc.GetCharWidth('W', 'X', widths));
    EXPECT_GT(widths[0], 0);

    const CRect rectText(8, 8, 56, 40);
    CRect rect = rectText;
    const int nHeight = m_dc.DrawText(CString(L"WWW"), &rect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(nHeight, 0);
    EXPECT_GT(CountPixels(rectText, kWhite), 0);
    EXPECT_LT(CountPixels(rectText, kWhite), rectText.Width() * rectText.Height());
    EXPECT_EQ(CountPixels(CRect(0, 0, kSize, 8), kWhite), kSize * 8);
    EXPECT_EQ(CountPixels(CRect(0, 40, kSize, kSize), kWhite), kSize * (kSize - 40));
    EXPECT_EQ(CountPixels(CRect(0, 0, 8, kSize), kWhite), 8 * kSize);

    // DT_CALCRECT measures without drawing.
    m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
    CRect calc(0, 0, 0, 0);
    m_dc.DrawText(L"WW", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Width(), m_dc.GetTextExtent(L"WW", 2).cx);
    EXPECT_EQ(CountPixels(CRect(0, 0, kSize, kSize), kWhite), kSize * kSize);

    // The other text calls draw too.
    EXPECT_TRUE(m_dc.TextOut(2, 2, CString(L"W")));
    EXPECT_LT(CountPixels(CRect(0, 0, 32, 32), kWhite), 32 * 32);
    m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
    CRect opaque(0, 40, 10, 50);
    m_dc.SetBkColor(kBlue);
    EXPECT_TRUE(m_dc.ExtTextOut(0, 40, ETO_OPAQUE | ETO_CLIPPED, &opaque, CString(), nullptr));
    EXPECT_EQ(Pixel(5, 45), kBlue);
    const CSize tabbed = m_dc.TabbedTextOut(0, 0, CString(L"W\tW"), 0, nullptr, 0);
    EXPECT_GT(tabbed.cx, extent.cx / 3);
    EXPECT_EQ(tabbed, m_dc.GetTabbedTextExtent(L"W\tW", 3, 0, nullptr));
    CRect rectEx(0, 0, kSize, 30);
    EXPECT_GT(m_dc.DrawTextEx(CString(L"W"), &rectEx, DT_SINGLELINE, nullptr), 0);

    EXPECT_EQ(m_dc.SetTextAlign(TA_BASELINE), static_cast<UINT>(TA_TOP));
    EXPECT_EQ(m_dc.GetTextAlign(), static_cast<UINT>(TA_BASELINE));
    m_dc.SelectObject(pOld);
}

TEST_F(DcTest, ShapesRegionsAndPathsFill)
{
    CBrush brush(kRed);
    CPen pen(PS_NULL, 0, kBlack);
    CBrush* pOldBrush = m_dc.SelectObject(&brush);
    CPen* pOldPen = m_dc.SelectObject(&pen);

    struct Case
    {
        const char* name;
        void (*draw)(CDC& dc);
        POINT filled;
        POINT empty;
    };
    const Case cases[] = {
        {"Ellipse", [](CDC& dc) { dc.Ellipse(0, 0, 40, 40); }, {20, 20}, {1, 1}},
        {"RoundRect", [](CDC& dc) { dc.RoundRect(CRect(0, 0, 40, 40), CPoint(20, 20)); }, {20, 1}, {0, 0}},
        {"Polygon",
            [](CDC& dc) {
                const POINT triangle[] = {{0, 0}, {40, 0}, {0, 40}};
                dc.Polygon(triangle, 3);
            },
            {5, 5}, {35, 35}},
        {"PolyPolygon",
            [](CDC& dc) {
                const POINT squares[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {30, 30}, {40, 30}, {40, 40}, {30, 40}};
                const INT counts[] = {4, 4};
                dc.PolyPolygon(squares, counts, 2);
            },
            {35, 35}, {20, 20}},
        {"Pie", [](CDC& dc) { dc.Pie(CRect(0, 0, 40, 40), CPoint(40, 20), CPoint(20, 0)); }, {30, 10}, {10, 30}},
        {"Chord", [](CDC& dc) { dc.Chord(0, 0, 40, 40, 40, 20, 20, 0); }, {32, 8}, {10, 30}},
        {"FillRgn",
            [](CDC& dc) {
                CRgn rgn;
                rgn.CreateEllipticRgn(0, 0, 40, 40);
                CBrush green(kRed);
                dc.FillRgn(&rgn, &green);
            },
            {20, 20}, {1, 1}},
        {"PaintRgn",
            [](CDC& dc) {
                CRgn rgn;
                rgn.CreateRectRgn(0, 0, 10, 10);
                dc.PaintRgn(&rgn);
            },
            {5, 5}, {15, 15}},
        {"FillPath",
            [](CDC& dc) {
                dc.BeginPath();
                dc.MoveTo(0, 0);
                dc.LineTo(30, 0);
                dc.LineTo(30, 30);
                dc.CloseFigure();
                dc.EndPath();
                dc.FillPath();
            },
            {25, 5}, {5, 25}},
        {"StrokeAndFillPath",
            [](CDC& dc) {
                dc.BeginPath();
                dc.Rectangle(0, 0, 20, 20);
                dc.EndPath();
                dc.StrokeAndFillPath();
            },
            {10, 10}, {30, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
        c.draw(m_dc);
        EXPECT_EQ(Pixel(c.filled.x, c.filled.y), kRed);
        EXPECT_EQ(Pixel(c.empty.x, c.empty.y), kWhite);
    }
    m_dc.SelectObject(pOldPen);
    m_dc.SelectObject(pOldBrush);
}

TEST_F(DcTest, OutlinesFramesAndInversions)
{
    CBrush blue(kBlue);
    m_dc.FrameRect(CRect(0, 0, 10, 10), &blue);
    EXPECT_EQ(Pixel(0, 5), kBlue);
    EXPECT_EQ(Pixel(5, 5), kWhite);
    m_dc.FillRect(CRect(20, 0, 30, 10), &blue);
    EXPECT_EQ(Pixel(25, 5), kBlue);

    CRgn rgn;
    rgn.CreateRectRgn(40, 0, 60, 20);
    EXPECT_TRUE(m_dc.FrameRgn(&rgn, &blue, 2, 2));
    EXPECT_EQ(Pixel(41, 10), kBlue);
    EXPECT_EQ(Pixel(50, 10), kWhite);
    EXPECT_TRUE(m_dc.InvertRgn(&rgn));
    EXPECT_EQ(Pixel(50, 10), kBlack);
    EXPECT_EQ(Pixel(41, 10), RGB(255, 255, 0));

    CPen red(PS_SOLID, 1, kRed);
    CPen* pOld = m_dc.SelectObject(&red);
    EXPECT_EQ(m_dc.SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(m_dc.GetArcDirection(), AD_CLOCKWISE);
    m_dc.SetArcDirection(AD_COUNTERCLOCKWISE);
    EXPECT_TRUE(m_dc.Arc(CRect(0, 30, 30, 60), CPoint(30, 45), CPoint(0, 45)));  // the upper half
    EXPECT_EQ(Pixel(15, 30), kRed);
    EXPECT_EQ(Pixel(15, 59), kWhite);
    m_dc.MoveTo(40, 45);
    EXPECT_TRUE(m_dc.ArcTo(40, 30, 60, 60, 60, 45, 40, 45));
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(40, 45));
    const POINT curve[] = {{40, 62}, {45, 62}, {55, 62}, {60, 62}};
    EXPECT_TRUE(m_dc.PolyBezier(curve, 4));
    EXPECT_EQ(Pixel(50, 62), kRed);
    EXPECT_EQ(m_dc.SetROP2(R2_NOT), R2_COPYPEN);
    EXPECT_EQ(m_dc.GetROP2(), R2_NOT);
    m_dc.MoveTo(0, 63);
    m_dc.LineTo(10, 63);
    EXPECT_EQ(Pixel(5, 63), kBlack);
    m_dc.SetROP2(R2_COPYPEN);
    m_dc.SelectObject(pOld);
}

TEST_F(DcTest, DrawDragRectInvertsTheFrameAndErasesIt)
{
    // Inverting with white turns the white frame black.
    CBrush white(kWhite);
    const CRect rect(10, 10, 40, 40);
    m_dc.DrawDragRect(&rect, CSize(2, 2), nullptr, CSize(0, 0), &white);
    EXPECT_EQ(Pixel(10, 20), kBlack);
    EXPECT_EQ(Pixel(11, 20), kBlack);
    EXPECT_EQ(Pixel(12, 20), kWhite);
    EXPECT_EQ(Pixel(25, 25), kWhite);

    // Moving: the old frame goes, the new one appears.
    const CRect moved(20, 20, 50, 50);
    m_dc.DrawDragRect(&moved, CSize(2, 2), &rect, CSize(2, 2), &white);
    EXPECT_EQ(Pixel(10, 15), kWhite);
    EXPECT_EQ(Pixel(20, 30), kBlack);
    EXPECT_EQ(Pixel(48, 48), kBlack);

    // The halftone brush inverts every other pixel.
    m_dc.DrawDragRect(&moved, CSize(2, 2), nullptr, CSize(0, 0));
    const int nChanged = kSize * kSize - CountPixels(CRect(0, 0, kSize, kSize), kWhite);
    EXPECT_GT(nChanged, 0);
    EXPECT_EQ(CountPixels(CRect(0, 0, kSize, kSize), RGB(255, 255, 255)) + nChanged, kSize * kSize);
    CRect box;
    m_dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, kSize, kSize));  // no clipping left behind
}

TEST_F(DcTest, SystemDrawingHelpers)
{
    CRect edge(0, 0, 20, 20);
    EXPECT_TRUE(m_dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT));
    EXPECT_EQ(Pixel(5, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(19, 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));

    CRect frame(30, 0, 46, 16);
    EXPECT_TRUE(m_dc.DrawFrameControl(&frame, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_NE(Pixel(38, 8), kWhite);

    m_dc.FillSolidRect(0, 30, 20, 20, kWhite);
    m_dc.DrawFocusRect(CRect(0, 30, 20, 50));
    EXPECT_LT(CountPixels(CRect(0, 30, 20, 31), kWhite), 20);
    EXPECT_EQ(Pixel(10, 40), kWhite);

    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(hIcon, nullptr);
    m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
    EXPECT_TRUE(m_dc.DrawIcon(0, 0, hIcon));
    EXPECT_LT(CountPixels(CRect(0, 0, 32, 32), kWhite), 32 * 32);

    m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
    EXPECT_TRUE(m_dc.DrawState(CPoint(0, 0), CSize(32, 32), hIcon, DSS_NORMAL, static_cast<HBRUSH>(nullptr)));
    EXPECT_LT(CountPixels(CRect(0, 0, 32, 32), kWhite), 32 * 32);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&m_dc, 8, 8));
    {
        CDC temp;
        temp.CreateCompatibleDC(&m_dc);
        CBitmap* pOld = temp.SelectObject(&bitmap);
        temp.FillSolidRect(0, 0, 8, 8, kBlue);
        temp.SelectObject(pOld);
    }
    m_dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
    EXPECT_TRUE(m_dc.DrawState(CPoint(40, 40), CSize(8, 8), &bitmap, DSS_NORMAL));
    EXPECT_EQ(Pixel(44, 44), kBlue);
    EXPECT_EQ(Pixel(49, 49), kWhite);

    m_dc.SetTextColor(kBlack);
    EXPECT_TRUE(m_dc.DrawState(CPoint(0, 0), CSize(40, 20), L"W", DSS_NORMAL, FALSE, 1,
        static_cast<HBRUSH>(nullptr)));
    EXPECT_LT(CountPixels(CRect(0, 0, 40, 20), kWhite), 40 * 20);
}

TEST_F(DcTest, AttributeSettersAndQueries)
{
    EXPECT_EQ(m_dc.SetPolyFillMode(WINDING), ALTERNATE);
    EXPECT_EQ(m_dc.GetPolyFillMode(), WINDING);
    EXPECT_EQ(m_dc.SetStretchBltMode(HALFTONE), BLACKONWHITE);
    EXPECT_EQ(m_dc.GetStretchBltMode(), HALFTONE);
    EXPECT_EQ(m_dc.SetBrushOrg(3, 4), CPoint(0, 0));
    EXPECT_EQ(m_dc.GetBrushOrg(), CPoint(3, 4));
    EXPECT_EQ(m_dc.SetTextCharacterExtra(2), 0);
    EXPECT_EQ(m_dc.GetTextCharacterExtra(), 2);
    EXPECT_EQ(m_dc.GetNearestColor(kRed), kRed);
    EXPECT_EQ(m_dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_FALSE(m_dc.IsPrinting());

    EXPECT_EQ(m_dc.SetLayout(LAYOUT_RTL), 0u);
    EXPECT_EQ(m_dc.GetLayout(), static_cast<DWORD>(LAYOUT_RTL));
    m_dc.SetLayout(0);

    // SaveDC and RestoreDC bring back the colours.
    m_dc.SetTextColor(kRed);
    const int nSaved = m_dc.SaveDC();
    m_dc.SetTextColor(kBlue);
    EXPECT_TRUE(m_dc.RestoreDC(nSaved));
    EXPECT_EQ(m_dc.GetTextColor(), kRed);

    // Bounds accumulate where drawing happened.
    m_dc.SetBoundsRect(nullptr, DCB_ENABLE | DCB_RESET);
    m_dc.SetPixelV(CPoint(7, 9), kGreen);
    EXPECT_EQ(m_dc.SetPixel(8, 9, kBlue), kBlue);
    CRect bounds;
    EXPECT_NE(m_dc.GetBoundsRect(&bounds, DCB_RESET) & DCB_SET, 0u);
    EXPECT_TRUE(bounds.PtInRect(CPoint(7, 9)));
    EXPECT_EQ(m_dc.GetPixel(CPoint(7, 9)), kGreen);

    m_dc.FillSolidRect(0, 0, 10, 10, kRed);
    CRect update;
    EXPECT_TRUE(m_dc.ScrollDC(10, 0, CRect(0, 0, 20, 10), nullptr, nullptr, &update));
    EXPECT_EQ(Pixel(15, 5), kRed);
}

TEST_F(DcTest, PaletteSelection)
{
    CPalette palette;
    ASSERT_TRUE(palette.CreateHalftonePalette(&m_dc));
    CPalette* pOld = m_dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->m_hObject, ::GetStockObject(DEFAULT_PALETTE));
    m_dc.RealizePalette();
    EXPECT_EQ(m_dc.GetCurrentPalette(), &palette);
    EXPECT_EQ(m_dc.SelectPalette(pOld, FALSE), &palette);
}

TEST(DcHandleMapTest, TemporaryDcWrappersAndOwnership)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(hDC, nullptr);
    CDC* pTemp = CDC::FromHandle(hDC);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hDC, hDC);
    EXPECT_EQ(pTemp->m_hAttribDC, hDC);
    EXPECT_EQ(CDC::FromHandle(hDC), pTemp);
    EXPECT_EQ(afxMapHDC()->LookupTemporary(hDC), pTemp);

    AfxDeleteTempGdiMaps();
    EXPECT_EQ(afxMapHDC()->LookupTemporary(hDC), nullptr);
    // The temporary wrapper did not delete the DC.
    EXPECT_EQ(::GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC));

    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(hDC));
        EXPECT_EQ(CDC::FromHandle(hDC), &dc);
        EXPECT_EQ(afxMapHDC()->LookupTemporary(hDC), nullptr);
        EXPECT_EQ(dc.GetSafeHdc(), hDC);
        EXPECT_EQ(static_cast<HDC>(dc), hDC);
        EXPECT_EQ(dc.Detach(), hDC);
        EXPECT_EQ(dc.m_hDC, nullptr);
    }
    EXPECT_EQ(::GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC));

    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(hDC));
    }
    // The owner deleted it.
    EXPECT_EQ(::GetObjectType(hDC), 0u);

    CDC made;
    ASSERT_TRUE(made.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(made.DeleteDC());
    EXPECT_FALSE(made.DeleteDC());
    EXPECT_EQ(AfxGetSafeHdc(nullptr), nullptr);

    CDC display;
    ASSERT_TRUE(display.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_GT(display.GetDeviceCaps(HORZRES), 0);
}

TEST(DcHandleMapTest, SeparateAttributeDcTakesStateAndMeasurements)
{
    CDC output, attrib;
    ASSERT_TRUE(output.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(attrib.CreateCompatibleDC(nullptr));
    CDC dc;
    dc.SetOutputDC(output.m_hDC);
    dc.SetAttribDC(attrib.m_hDC);

    dc.SetTextColor(kRed);
    EXPECT_EQ(::GetTextColor(output.m_hDC), kRed);
    EXPECT_EQ(::GetTextColor(attrib.m_hDC), kRed);
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(::GetMapMode(output.m_hDC), MM_LOMETRIC);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    dc.MoveTo(5, 6);
    dc.LineTo(7, 8);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(7, 8));

    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
    EXPECT_EQ(dc.m_hDC, nullptr);
}
