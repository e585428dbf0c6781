// Painting of real toolbars: the background through the visual manager, the image collection each button is
// drawn from, separators, and the rounded window region.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "core/GlobalData.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Fills a shared collection with opaque one-colour 16 x 15 images, and empties it again.
class CStripFill
{
public:
    CStripFill(CKVXPImageStrip& strip, const std::vector<COLORREF>& colours) : m_strip(strip)
    {
        const int nCount = static_cast<int>(colours.size());
        DWORD* pBits = nullptr;
        HBITMAP hbm = CreateTestDib(16 * nCount, 15, reinterpret_cast<void**>(&pBits));
        for (int y = 0; y < 15; y++)
        {
            for (int x = 0; x < 16 * nCount; x++)
            {
                const COLORREF clr = colours[x / 16];
                pBits[y * 16 * nCount + x] =
                    0xFF000000u | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
            }
        }
        CSize sizeImage(16, 15);
        m_strip.AttachBitmap(hbm, &sizeImage);
    }
    ~CStripFill() { m_strip.Clear(); }
    CStripFill(const CStripFill&) = delete;
    CStripFill& operator=(const CStripFill&) = delete;

private:
    CKVXPImageStrip& m_strip;
};

CRect ClientOf(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    return rect;
}

// The bar's client area as it paints it for a printing request.
void PaintInto(CKVXPToolBar* pBar, CTestSurface& surface)
{
    surface.Fill(RGB(255, 0, 255));
    pBar->SendMessageW(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
}
} // namespace

class ToolBarDrawTest : public ToolbarFrameTest
{
};

TEST_F(ToolBarDrawTest, PaintsBackgroundImagesAndSeparator)
{
    CStripFill images(CKVXPToolBar::s_Images, {kRed, kBlue});
    CKVXPToolBar* pBar = AddToolbar(2000, {{100, 0, nullptr}, {kSeparatorId, 0, nullptr}, {101, 1, nullptr}});
    PumpMessages();
    pBar->LayoutButtons();
    const CRect rectClient = ClientOf(pBar);
    ASSERT_FALSE(rectClient.IsRectEmpty());

    CTestSurface surface(rectClient.Width(), rectClient.Height());
    PaintInto(pBar, surface);
    CTestSurface background(rectClient.Width(), rectClient.Height());
    CKVXPVisualManager::GetCurrent()->FillBarBackground(&background.m_dc, pBar, rectClient, rectClient);

    // The first column lies left of every button: the visual manager's background only.
    for (int y = 0; y < rectClient.Height(); y++)
        EXPECT_EQ(surface.Pixel(0, y), background.Pixel(0, y)) << y;
    EXPECT_EQ(surface.CountAll(RGB(255, 0, 255)), 0);

    const CRect rectFirst = pBar->GetButtonAt(0)->m_rect;
    const CRect rectSeparator = pBar->GetButtonAt(1)->m_rect;
    const CRect rectSecond = pBar->GetButtonAt(2)->m_rect;
    EXPECT_GT(surface.Count(rectFirst, kRed), 0);
    EXPECT_EQ(surface.Count(rectFirst, kBlue), 0);
    EXPECT_GT(surface.Count(rectSecond, kBlue), 0);
    EXPECT_EQ(surface.Count(rectSecond, kRed), 0);
    // The separator's line is drawn by the visual manager in the bar shadow colour.
    const COLORREF clrShadow = GetGlobalData()->m_clrBarShadow;
    EXPECT_GT(surface.Count(rectSeparator, clrShadow), 0);
    EXPECT_EQ(surface.Count(CRect(0, 0, 1, rectClient.Height()), clrShadow), 0);

    // Erasing leaves the surface alone: the paint covers everything.
    surface.Fill(RGB(255, 0, 255));
    EXPECT_NE(pBar->SendMessageW(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), 0), 0);
    EXPECT_EQ(surface.CountAll(RGB(255, 0, 255)), rectClient.Width() * rectClient.Height());
}

TEST_F(ToolBarDrawTest, EachButtonDrawsFromTheCollectionOfItsState)
{
    CStripFill images(CKVXPToolBar::s_Images, {kRed});
    CKVXPToolBar* pBar = AddToolbar(2001, {{100, 0, nullptr}});
    PumpMessages();
    pBar->LayoutButtons();
    const CRect rectClient = ClientOf(pBar);
    CKVXPToolbarButton* pButton = pBar->GetButtonAt(0);
    ASSERT_NE(pButton, nullptr);

    struct
    {
        BOOL bDisabledImages;
        BOOL bColdImages;
        UINT nStyle;
        BOOL bCustomize;
        COLORREF clrExpected;
    } cases[] = {
        // Without cold images every button uses the normal images.
        {FALSE, FALSE, 0, FALSE, kRed},
        // With cold images only pressed (or highlighted, or open) buttons use the normal ones.
        {FALSE, TRUE, 0, FALSE, kYellow},
        {FALSE, TRUE, TBBS_PRESSED, FALSE, kRed},
        {TRUE, FALSE, TBBS_DISABLED, FALSE, kGreen},
        // In customize mode a disabled button is drawn from the normal images.
        {TRUE, FALSE, TBBS_DISABLED, TRUE, kRed},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CStripFill> pDisabled;
        std::unique_ptr<CStripFill> pCold;
        if (c.bDisabledImages)
            pDisabled = std::make_unique<CStripFill>(CKVXPToolBar::s_DisabledImages, std::vector<COLORREF>{kGreen});
        if (c.bColdImages)
            pCold = std::make_unique<CStripFill>(CKVXPToolBar::s_ColdImages, std::vector<COLORREF>{kYellow});
        pButton->m_nStyle = c.nStyle;
        CKVXPToolBar::SetCustomizeMode(c.bCustomize);

        CTestSurface surface(rectClient.Width(), rectClient.Height());
        PaintInto(pBar, surface);
        CKVXPToolBar::SetCustomizeMode(FALSE);

        for (COLORREF clr : {kRed, kYellow, kGreen})
        {
            const int nCount = surface.Count(pButton->m_rect, clr);
            EXPECT_EQ(nCount > 0, clr == c.clrExpected) << c.nStyle << " " << c.bCustomize << " " << clr;
        }
    }
    pButton->m_nStyle = 0;
}

TEST_F(ToolBarDrawTest, RoundedCornersShapeOnlyADockedBar)
{
    CKVXPToolBar* pBar = AddToolbar(2002, {{100, 0, nullptr}, {101, 1, nullptr}});
    PumpMessages();
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);

    pBar->m_bRoundedCorners = TRUE;
    pBar->UpdateWindowRegion();
    EXPECT_NE(::GetWindowRgn(pBar->GetSafeHwnd(), hRgn), ERROR);
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    CRect rectBox;
    ::GetRgnBox(hRgn, &rectBox);
    // The rounded rectangle covers the window; its corner pixel is cut off.
    EXPECT_EQ(rectBox, CRect(0, 0, rectWnd.Width(), rectWnd.Height()));
    EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
    EXPECT_TRUE(::PtInRegion(hRgn, rectWnd.Width() / 2, rectWnd.Height() / 2));

    ASSERT_TRUE(pBar->FloatBar(CRect(100, 100, 300, 160), 0, TRUE));
    pBar->UpdateWindowRegion();
    EXPECT_EQ(::GetWindowRgn(pBar->GetSafeHwnd(), hRgn), ERROR);

    // The classic look gives no rounded corners.
    pBar->ApplyVisualTheme();
    EXPECT_FALSE(pBar->m_bRoundedCorners);
    ::DeleteObject(hRgn);
}

TEST_F(ToolBarDrawTest, PaintRectangleFollowsTheButton)
{
    CKVXPToolBar* pBar = AddToolbar(2003, {{100, 0, nullptr}, {101, 1, nullptr}});
    pBar->LayoutButtons();
    EXPECT_EQ(pBar->GetButtonPaintRectAt(1), pBar->GetButtonAt(1)->m_rect);
    EXPECT_TRUE(pBar->GetButtonPaintRectAt(5).IsRectEmpty());
    EXPECT_EQ(pBar->InvalidateButton(1), pBar->GetButtonAt(1));
    EXPECT_EQ(pBar->InvalidateButton(-1), nullptr);
    EXPECT_EQ(pBar->InvalidateButton(2), nullptr);
}
