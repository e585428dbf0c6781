#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "themes/ImageStrip.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Glyph 49 is a one-pixel horizontal line from (1, 4) to (7, 4) of its cell, fully covered.
const int kLineGlyph = 49;

// A 32-bit surface filled with one colour; pixels read back as COLORREF.
class CCanvas
{
public:
    CCanvas(int cx, int cy, COLORREF clrFill) : m_cx(cx)
    {
        m_hbm = CreateTestDib(cx, cy, reinterpret_cast<void**>(&m_pBits));
        m_dc.CreateCompatibleDC(nullptr);
        m_hbmOld = static_cast<HBITMAP>(::SelectObject(m_dc.GetSafeHdc(), m_hbm));
        m_dc.FillSolidRect(0, 0, cx, cy, clrFill);
    }
    ~CCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hbmOld);
        m_dc.DeleteDC();
        ::DeleteObject(m_hbm);
    }
    CDC* DC() { return &m_dc; }
    COLORREF Pixel(int x, int y)
    {
        ::GdiFlush();
        const DWORD dw = m_pBits[y * m_cx + x];
        return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
    }
    // Pixels darker than mid grey inside (or, with bInside FALSE, outside) the rectangle.
    int CountDark(const CRect& rect, BOOL bInside, int cy)
    {
        int n = 0;
        for (int y = 0; y < cy; y++)
            for (int x = 0; x < m_cx; x++)
                if (rect.PtInRect(CPoint(x, y)) == bInside && GetGValue(Pixel(x, y)) < 128)
                    n++;
        return n;
    }
    const DWORD* Bits() const { return m_pBits; }

private:
    int m_cx;
    HBITMAP m_hbm = nullptr;
    HBITMAP m_hbmOld = nullptr;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
};

bool Near(COLORREF a, COLORREF b, int nTolerance = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// Each glyph id draws inside its own 9-pixel cell, and only the ids in use draw anything.
void ExpectEveryGlyphInItsCell()
{
    for (int nId = 0; nId < 64; nId++)
    {
        SCOPED_TRACE(nId);
        CCanvas canvas(11, 11, kWhite);
        ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), nId, CPoint(1, 1)));
        const CRect rectCell(1, 1, 10, 10);
        const bool bEmpty = nId == 36 || nId == 41 || nId == 42 || nId > 50;
        if (bEmpty)
            EXPECT_EQ(canvas.CountDark(rectCell, TRUE, 11), 0);
        else
            EXPECT_GT(canvas.CountDark(rectCell, TRUE, 11), 1);
        EXPECT_EQ(canvas.CountDark(rectCell, FALSE, 11), 0);
    }
}

// Every test leaves the set loaded in its default colours.
class StdImagesTest : public ::testing::Test
{
protected:
    void SetUp() override { CKVXPStdImages::CleanUp(FALSE); }
    void TearDown() override
    {
        CKVXPImageStrip::s_bRightToLeft = FALSE;
        CKVXPStdImages::CleanUp(FALSE);
    }
};
} // namespace

TEST_F(StdImagesTest, LoadsNinePixelGlyphsAt96Dpi)
{
    ASSERT_TRUE(CKVXPStdImages::Load());
    EXPECT_EQ(CKVXPStdImages::GetImageSize(), CSize(9, 9));
}

TEST_F(StdImagesTest, CloseGlyphStaysInItsCell)
{
    CCanvas canvas(30, 30, kWhite);
    ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), 5, CPoint(10, 12)));
    const CRect rectCell(10, 12, 19, 21);
    EXPECT_GT(canvas.CountDark(rectCell, TRUE, 30), 10);
    EXPECT_EQ(canvas.CountDark(rectCell, FALSE, 30), 0);
    // The cross meets in the middle of the cell; its corners are on, its edge centres off.
    EXPECT_TRUE(Near(canvas.Pixel(14, 16), kBlack, 40));
    EXPECT_TRUE(Near(canvas.Pixel(14, 12), kWhite, 40));
}

TEST_F(StdImagesTest, SchemesDrawInTheirColours)
{
    struct Case
    {
        int nScheme;
        COLORREF clrBack, clrGlyph;
    } cases[] = {
        {0, kWhite, kBlack},
        {1, kWhite, RGB(0x80, 0x80, 0x80)},
        {2, kBlack, RGB(0xC0, 0xC0, 0xC0)},
        {3, kBlack, kWhite},
        {4, kWhite, RGB(0x48, 0x48, 0x48)},
        {5, kWhite, kBlack},
        {6, kWhite, kBlack},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nScheme);
        CCanvas canvas(12, 12, c.clrBack);
        ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), kLineGlyph, CPoint(1, 1), c.nScheme));
        EXPECT_TRUE(Near(canvas.Pixel(5, 5), c.clrGlyph)) << std::hex << canvas.Pixel(5, 5);
        // Transparent around the glyph.
        EXPECT_EQ(canvas.Pixel(5, 3), c.clrBack);
    }
}

TEST_F(StdImagesTest, UnknownSchemesDrawWithSchemeFive)
{
    const COLORREF clrRed = RGB(200, 0, 0);
    CKVXPStdImages::SetSchemeColor(5, clrRed);
    CKVXPStdImages::SetSchemeColor(6, RGB(0, 0, 200));
    for (int nScheme : {5, 7, -1, 100})
    {
        SCOPED_TRACE(nScheme);
        CCanvas canvas(12, 12, kWhite);
        ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), kLineGlyph, CPoint(0, 0), nScheme));
        EXPECT_TRUE(Near(canvas.Pixel(4, 4), clrRed)) << std::hex << canvas.Pixel(4, 4);
    }
    CCanvas canvas(12, 12, kWhite);
    ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), kLineGlyph, CPoint(0, 0), 6));
    EXPECT_TRUE(Near(canvas.Pixel(4, 4), RGB(0, 0, 200)));

    // -1 puts the scheme's own colour back.
    CKVXPStdImages::SetSchemeColor(5, static_cast<COLORREF>(-1));
    CCanvas canvasBack(12, 12, kWhite);
    ASSERT_TRUE(CKVXPStdImages::Draw(canvasBack.DC(), kLineGlyph, CPoint(0, 0), 7));
    EXPECT_TRUE(Near(canvasBack.Pixel(4, 4), kBlack));
}

TEST_F(StdImagesTest, SystemColourChangeRestoresDefaultColours)
{
    CKVXPStdImages::SetSchemeColor(1, RGB(0, 160, 0));
    GetGlobalData()->UpdateSysColors();
    CCanvas canvas(12, 12, kWhite);
    ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), kLineGlyph, CPoint(0, 0), 1));
    EXPECT_TRUE(Near(canvas.Pixel(4, 4), RGB(0x80, 0x80, 0x80)));
}

TEST_F(StdImagesTest, DrawCenteredRoundsHalfSpareAwayFromZero)
{
    struct Case
    {
        int cxRect;
        int nOffset;
    } cases[] = {{20, 6}, {9, 0}, {10, 1}, {6, -2}, {8, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cxRect);
        CCanvas centred(40, 40, kWhite);
        CCanvas placed(40, 40, kWhite);
        const CRect rect(10, 10, 10 + c.cxRect, 10 + c.cxRect);
        ASSERT_TRUE(CKVXPStdImages::DrawCentered(centred.DC(), 6, rect));
        ASSERT_TRUE(CKVXPStdImages::Draw(placed.DC(), 6, CPoint(10 + c.nOffset, 10 + c.nOffset)));
        EXPECT_EQ(0, memcmp(centred.Bits(), placed.Bits(), 40 * 40 * sizeof(DWORD)));
    }
}

TEST_F(StdImagesTest, DrawAtAGivenSizeStretchesTheGlyph)
{
    CCanvas canvas(30, 30, kWhite);
    // The maximize frame, doubled: its left edge is two pixels wide and reaches the bottom.
    ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), 6, CPoint(0, 0), 0, CSize(18, 18)));
    EXPECT_TRUE(Near(canvas.Pixel(2, 15), kBlack, 40));
    EXPECT_TRUE(Near(canvas.Pixel(3, 15), kBlack, 40));
    EXPECT_EQ(canvas.CountDark(CRect(0, 0, 18, 18), FALSE, 30), 0);
}

TEST_F(StdImagesTest, EveryGlyphInUseHasArtwork)
{
    ExpectEveryGlyphInItsCell();
    CCanvas canvas(11, 11, kWhite);
    EXPECT_FALSE(CKVXPStdImages::Draw(canvas.DC(), 64, CPoint(0, 0)));
    EXPECT_FALSE(CKVXPStdImages::Draw(canvas.DC(), -1, CPoint(0, 0)));
    EXPECT_FALSE(CKVXPStdImages::Draw(nullptr, 5, CPoint(0, 0)));
}

TEST_F(StdImagesTest, LowColourDisplaysUseTheMagentaBitmap)
{
    for (int nCase = 0; nCase < 2; nCase++)
    {
        SCOPED_TRACE(nCase);
        CKVXPGlobalData* pData = GetGlobalData();
        CKeep keepDepth(pData->m_nBitsPerPixel, nCase == 0 ? 8 : pData->m_nBitsPerPixel);
        CKeep keepHighColour(pData->m_bUseHighColorImages, nCase == 0 ? TRUE : FALSE);
        CKVXPStdImages::CleanUp(FALSE);
        ASSERT_TRUE(CKVXPStdImages::Load());
        EXPECT_EQ(CKVXPStdImages::GetImageSize(), CSize(9, 9));

        CCanvas canvas(12, 12, RGB(0, 0, 128));
        ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), kLineGlyph, CPoint(0, 0), 3));
        EXPECT_EQ(canvas.Pixel(4, 4), kWhite);
        // The magenta ground is not drawn.
        EXPECT_EQ(canvas.Pixel(4, 2), RGB(0, 0, 128));

        // A colour that is not grey keeps its channels in order.
        CKVXPStdImages::SetSchemeColor(5, RGB(200, 0, 0));
        ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), kLineGlyph, CPoint(0, 0), 5));
        EXPECT_EQ(canvas.Pixel(4, 4), RGB(200, 0, 0));
    }
    CKVXPStdImages::CleanUp(FALSE);
}

TEST_F(StdImagesTest, RightToLeftMirrorsEachGlyphOnce)
{
    CKVXPImageStrip::s_bRightToLeft = TRUE;
    CKVXPStdImages::CleanUp(FALSE);
    CKVXPStdImages::SetSchemeColor(5, kBlack);
    // Glyph 1, the small right triangle, has its tall side at column 3; mirrored, at column 5.
    for (int nScheme : {0, 3, 5})
    {
        SCOPED_TRACE(nScheme);
        CCanvas canvas(9, 9, nScheme == 3 ? kBlack : kWhite);
        ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), 1, CPoint(0, 0), nScheme));
        const COLORREF clrBack = nScheme == 3 ? kBlack : kWhite;
        EXPECT_NE(canvas.Pixel(5, 2), clrBack);
        EXPECT_EQ(canvas.Pixel(3, 2), clrBack);
    }
}

TEST_F(StdImagesTest, SchemeForBackground)
{
    const COLORREF clrNone = static_cast<COLORREF>(-1);
    struct Case
    {
        COLORREF clr;
        BOOL bBackground;
        int nScheme;
    } cases[] = {
        {kWhite, FALSE, 3},
        {kWhite, TRUE, 0},
        {kBlack, FALSE, 0},
        {kBlack, TRUE, 3},
        {RGB(0, 0, 128), TRUE, 3},
        {RGB(240, 240, 200), TRUE, 0},
        {clrNone, FALSE, 0},
        {clrNone, TRUE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKVXPStdImages::GetSchemeForBackground(c.clr, c.bBackground), c.nScheme)
            << std::hex << c.clr << " " << c.bBackground;

    // The default scheme answers for no colour and for anything drawn on glass.
    CKVXPStdImages::SetDefaultScheme(3);
    EXPECT_EQ(CKVXPStdImages::GetSchemeForBackground(clrNone), 3);
    {
        CKeep keepGlass(CKVXPImageStrip::s_bDrawWithAlpha, TRUE);
        EXPECT_EQ(CKVXPStdImages::GetSchemeForBackground(kWhite, TRUE), 3);
    }
    CKVXPStdImages::SetDefaultScheme(0);
    EXPECT_EQ(CKVXPStdImages::GetDefaultScheme(), 0);

    {
        CKeep keepContrast(GetGlobalData()->m_bBlackHighContrast, TRUE);
        EXPECT_EQ(CKVXPStdImages::GetSchemeForBackground(kWhite, FALSE), 0);
        EXPECT_EQ(CKVXPStdImages::GetSchemeForBackground(kBlack, TRUE), 0);
    }
}

TEST_F(StdImagesTest, ShutDownStopsEverything)
{
    ASSERT_TRUE(CKVXPStdImages::Load());
    CKVXPStdImages::CleanUp(TRUE);
    EXPECT_EQ(CKVXPStdImages::GetImageSize(), CSize(0, 0));
    EXPECT_FALSE(CKVXPStdImages::Load());
    CCanvas canvas(12, 12, kWhite);
    EXPECT_FALSE(CKVXPStdImages::Draw(canvas.DC(), 5, CPoint(0, 0)));
    EXPECT_FALSE(CKVXPStdImages::DrawCentered(canvas.DC(), 5, CRect(0, 0, 12, 12)));
    CKVXPStdImages::SetSchemeColor(0, RGB(255, 0, 0));
    EXPECT_EQ(canvas.CountDark(CRect(0, 0, 12, 12), TRUE, 12), 0);

    // The flag takes the argument: clearing it lets the set load again.
    CKVXPStdImages::CleanUp(FALSE);
    EXPECT_TRUE(CKVXPStdImages::Load());
    EXPECT_EQ(CKVXPStdImages::GetImageSize(), CSize(9, 9));
    EXPECT_TRUE(CKVXPStdImages::Draw(canvas.DC(), 5, CPoint(0, 0)));
}

namespace
{
// Under per-monitor awareness version 2 the glyphs come from the vector canvas and draw sharp at any size.
class StdImagesVectorTest : public StdImagesTest
{
protected:
    void SetUp() override
    {
        m_nOldState = GetGlobalData()->m_nPerMonitorV2State;
        GetGlobalData()->m_nPerMonitorV2State = -4;
        StdImagesTest::SetUp();
    }
    void TearDown() override
    {
        StdImagesTest::TearDown();
        GetGlobalData()->m_nPerMonitorV2State = m_nOldState;
    }
    int m_nOldState = 0;
};
} // namespace

TEST_F(StdImagesVectorTest, EveryGlyphInUseHasArtworkInItsCell)
{
    ASSERT_TRUE(CKVXPStdImages::Load());
    EXPECT_EQ(CKVXPStdImages::GetImageSize(), CSize(9, 9));
    ExpectEveryGlyphInItsCell();
    CCanvas canvas(11, 11, kWhite);
    EXPECT_FALSE(CKVXPStdImages::Draw(canvas.DC(), 64, CPoint(0, 0)));
}

TEST_F(StdImagesVectorTest, SchemesRecolourTheBlackGlyphs)
{
    CKVXPStdImages::SetSchemeColor(5, RGB(200, 0, 0));
    struct Case
    {
        int nScheme;
        COLORREF clrBack, clrGlyph;
    } cases[] = {
        {0, kWhite, kBlack},
        {1, kWhite, RGB(0x80, 0x80, 0x80)},
        {3, kBlack, kWhite},
        {4, kWhite, RGB(0x48, 0x48, 0x48)},
        {5, kWhite, RGB(200, 0, 0)},
        {7, kWhite, RGB(200, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nScheme);
        CCanvas canvas(12, 12, c.clrBack);
        ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), kLineGlyph, CPoint(1, 1), c.nScheme));
        EXPECT_TRUE(Near(canvas.Pixel(5, 5), c.clrGlyph)) << std::hex << canvas.Pixel(5, 5);
        EXPECT_EQ(canvas.Pixel(5, 3), c.clrBack);
    }
    CKVXPStdImages::SetSchemeColor(5, static_cast<COLORREF>(-1));
}

TEST_F(StdImagesVectorTest, LargeGlyphsAreDrawnFromTheOutlines)
{
    // The dot, a disc of radius 1.7 cells around the cell's middle, ten times over: a point 16 pixels from the
    // centre lies inside the disc and one 19 pixels away outside, with no pixel steps of the 9-pixel art.
    CCanvas canvas(90, 90, kWhite);
    ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), 12, CPoint(0, 0), 0, CSize(90, 90)));
    EXPECT_TRUE(Near(canvas.Pixel(45 + 16, 45), kBlack, 40)) << std::hex << canvas.Pixel(61, 45);
    EXPECT_TRUE(Near(canvas.Pixel(45 + 11, 45 + 11), kBlack, 40)) << std::hex << canvas.Pixel(56, 56);
    EXPECT_EQ(canvas.Pixel(45 + 19, 45), kWhite);
    EXPECT_EQ(canvas.Pixel(45 + 14, 45 + 14), kWhite);
}

TEST_F(StdImagesVectorTest, RightToLeftMirrorsTheGlyphs)
{
    CKVXPImageStrip::s_bRightToLeft = TRUE;
    CKVXPStdImages::CleanUp(FALSE);
    // Glyph 1, the small right triangle, has its tall side at column 3; mirrored, at column 5.
    CCanvas canvas(9, 9, kWhite);
    ASSERT_TRUE(CKVXPStdImages::Draw(canvas.DC(), 1, CPoint(0, 0)));
    EXPECT_NE(canvas.Pixel(5, 2), kWhite);
    EXPECT_EQ(canvas.Pixel(3, 2), kWhite);
}
