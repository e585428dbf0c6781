#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/TestSupport.h"
#include "controls/ProgressCtrl.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "frames/StatusBar.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"

namespace
{
const COLORREF clrNone = static_cast<COLORREF>(-1);
const COLORREF clrStatusWhite = RGB(255, 255, 255);

using CStatusSurface = CTestSurface;

// Bar and system colours that differ from each other and from the white surface.
class CStatusDistinctColors
{
public:
    CStatusDistinctColors()
        : m_pData(GetGlobalData()), m_face(m_pData->m_clrBarFace, RGB(200, 200, 200)),
          m_hilite(m_pData->m_clrBarHilite, RGB(250, 250, 250)), m_shadow(m_pData->m_clrBarShadow, RGB(100, 100, 100)),
          m_dkShadow(m_pData->m_clrBarDkShadow, RGB(30, 30, 30)), m_barText(m_pData->m_clrBarText, RGB(0, 0, 200)),
          m_hiliteSys(m_pData->m_clrHilite, RGB(0, 120, 215)), m_active(m_pData->m_clrActiveCaption, RGB(0, 0, 128)),
          m_inactive(m_pData->m_clrInactiveCaption, RGB(128, 128, 160)),
          m_inactiveText(m_pData->m_clrInactiveCaptionText, RGB(20, 40, 60)),
          m_bits(m_pData->m_nBitsPerPixel, 32), m_black(m_pData->m_bBlackHighContrast, FALSE),
          m_white(m_pData->m_bWhiteHighContrast, FALSE), m_alpha(CKVXPImageStrip::s_bDrawWithAlpha, FALSE)
    {
        m_brFace.CreateSolidBrush(m_pData->m_clrBarFace);
        m_hbrFace = m_pData->m_brBarFace.Detach();
        m_pData->m_brBarFace.Attach(m_brFace.Detach());
    }
    ~CStatusDistinctColors()
    {
        m_pData->m_brBarFace.DeleteObject();
        m_pData->m_brBarFace.Attach(m_hbrFace);
    }
    CStatusDistinctColors(const CStatusDistinctColors&) = delete;
    CStatusDistinctColors& operator=(const CStatusDistinctColors&) = delete;

    CKVXPGlobalData* m_pData;

private:
    CKeep<COLORREF> m_face, m_hilite, m_shadow, m_dkShadow, m_barText, m_hiliteSys, m_active, m_inactive,
        m_inactiveText;
    CKeep<int> m_bits;
    CKeep<BOOL> m_black, m_white, m_alpha;
    CBrush m_brFace;
    HGDIOBJ m_hbrFace = nullptr;
};

class VisualManagerStatusTest : public testing::Test
{
protected:
    // Created first: creating the current manager re-reads the system colours.
    CKVXPVisualManager* m_pCurrent = CKVXPVisualManager::GetCurrent();
    CKVXPVisualManager m_manager{TRUE};
    CStatusDistinctColors m_colors;
    CKVXPGlobalData* m_pData = GetGlobalData();
};

// Keeps the bar state itself where the system control does not (Wine's answers 1 whatever was set).
class CStatefulProgressCtrl : public CKVXPProgressCtrl
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PBM_SETSTATE)
        {
            const int nOld = m_nState;
            m_nState = static_cast<int>(wParam);
            CKVXPProgressCtrl::WindowProc(message, wParam, lParam);
            return nOld;
        }
        if (message == PBM_GETSTATE)
            return m_nState;
        return CKVXPProgressCtrl::WindowProc(message, wParam, lParam);
    }

private:
    int m_nState = PBST_NORMAL;
};

// A visible parent with one progress control, destroyed with the fixture.
class VisualManagerStatusProgressTest : public VisualManagerStatusTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("Progress"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                      10, 300, 120, nullptr, nullptr));
        ASSERT_TRUE(m_progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &m_parent, 100));
    }
    void TearDown() override
    {
        if (m_progress.GetSafeHwnd() != nullptr)
            m_progress.DestroyWindow();
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
    }

    CWnd m_parent;
    CStatefulProgressCtrl m_progress;
};
} // namespace

TEST_F(VisualManagerStatusTest, PaneBorderFollowsStyleBits)
{
    const COLORREF clrShadow = m_pData->m_clrBarShadow;
    const COLORREF clrHilite = m_pData->m_clrBarHilite;
    struct Case
    {
        UINT nStyle;
        COLORREF clrTopLeft, clrBottomRight;
    } cases[] = {
        {0, clrShadow, clrHilite},
        {KVXP_SBPS_POPOUT, clrHilite, clrShadow},
        {KVXP_SBPS_NOBORDERS, clrStatusWhite, clrStatusWhite},
        {KVXP_SBPS_NOBORDERS | KVXP_SBPS_POPOUT, clrStatusWhite, clrStatusWhite},
    };
    for (const Case& c : cases)
    {
        CStatusSurface surface(30, 20);
        m_manager.DrawStatusBarPaneBorder(&surface.m_dc, nullptr, CRect(2, 2, 28, 18), 0, c.nStyle);
        EXPECT_EQ(surface.Pixel(2, 2), c.clrTopLeft) << c.nStyle;
        EXPECT_EQ(surface.Pixel(27, 17), c.clrBottomRight) << c.nStyle;
        EXPECT_EQ(surface.Pixel(15, 10), clrStatusWhite) << c.nStyle;
    }
}

TEST_F(VisualManagerStatusTest, PaneTextColorPrefersThePanesOwn)
{
    CKeep<COLORREF> grey(m_pData->m_clrGrayedText, RGB(1, 2, 3));
    CKeep<COLORREF> text(m_pData->m_clrBtnText, RGB(4, 5, 6));
    struct Case
    {
        UINT nStyle;
        COLORREF clrText, clrDisabled, clrExpected;
    } cases[] = {
        {0, clrNone, clrNone, RGB(4, 5, 6)},
        {0, RGB(9, 9, 9), RGB(8, 8, 8), RGB(9, 9, 9)},
        {KVXP_SBPS_DISABLED, clrNone, clrNone, RGB(1, 2, 3)},
        {KVXP_SBPS_DISABLED, RGB(9, 9, 9), RGB(8, 8, 8), RGB(8, 8, 8)},
    };
    for (const Case& c : cases)
    {
        CKVXPStatusBarPaneInfo pane = {};
        pane.nStyle = c.nStyle;
        pane.clrText = c.clrText;
        pane.clrTextDisabled = c.clrDisabled;
        EXPECT_EQ(m_manager.GetStatusBarPaneTextColor(nullptr, &pane), c.clrExpected);
    }
}

TEST_F(VisualManagerStatusTest, StatusBarProgressWithZeroTotalDrawsNothing)
{
    CStatusSurface surface(100, 16);
    m_manager.DrawStatusBarProgress(&surface.m_dc, nullptr, CRect(0, 0, 100, 16), 0, 5, RGB(255, 0, 0), clrNone,
                                    clrNone, TRUE);
    EXPECT_EQ(surface.CountAll(clrStatusWhite), 100 * 16);
}

TEST_F(VisualManagerStatusTest, StatusBarProgressFillsItsShare)
{
    CStatusSurface surface(100, 16);
    m_manager.DrawStatusBarProgress(&surface.m_dc, nullptr, CRect(0, 0, 100, 16), 10, 5, RGB(255, 0, 0), clrNone,
                                    clrNone, FALSE);
    EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(49, 15), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(50, 0), clrStatusWhite);
    EXPECT_EQ(surface.Count(CRect(50, 0, 100, 16), clrStatusWhite), 50 * 16);

    // A second colour runs a gradient from the left edge of the filled part.
    CStatusSurface gradient(100, 16);
    m_manager.DrawStatusBarProgress(&gradient.m_dc, nullptr, CRect(0, 0, 100, 16), 4, 4, RGB(255, 0, 0),
                                    RGB(0, 0, 255), clrNone, FALSE);
    EXPECT_GT(GetRValue(gradient.Pixel(0, 8)), 200);
    EXPECT_GT(GetBValue(gradient.Pixel(99, 8)), 200);
}

TEST_F(VisualManagerStatusTest, StatusBarProgressTextChangesColourOverTheFilledPart)
{
    const COLORREF clrOnBar = RGB(0, 255, 0);
    CStatusSurface surface(120, 20);
    surface.m_dc.SetTextColor(RGB(7, 7, 7));
    surface.m_dc.SetBkMode(TRANSPARENT);
    m_manager.DrawStatusBarProgress(&surface.m_dc, nullptr, CRect(0, 0, 120, 20), 2, 1, RGB(255, 0, 0), clrNone,
                                    clrOnBar, TRUE);
    const CRect rectFilled(0, 0, 60, 20);
    const CRect rectEmpty(60, 0, 120, 20);
    EXPECT_GT(surface.Count(rectFilled, clrOnBar), 0);
    EXPECT_EQ(surface.Count(rectFilled, m_pData->m_clrBarText), 0);
    EXPECT_GT(surface.Count(rectEmpty, m_pData->m_clrBarText), 0);
    EXPECT_EQ(surface.Count(rectEmpty, clrOnBar), 0);
    EXPECT_EQ(surface.m_dc.GetTextColor(), RGB(7, 7, 7));
}

TEST_F(VisualManagerStatusTest, SizeGripStaysInItsBoxAndMirrorsForRightToLeft)
{
    const CRect rectBox(10, 10, 30, 30);
    CStatusSurface normal(40, 40);
    normal.m_dc.SetBkMode(TRANSPARENT);
    normal.m_dc.SetTextColor(RGB(7, 7, 7));
    const UINT nAlign = normal.m_dc.GetTextAlign();
    m_manager.DrawStatusBarSizeGrip(&normal.m_dc, nullptr, rectBox);
    // The glyph may be smoothed: every pixel it touches counts.
    const int nInside = rectBox.Width() * rectBox.Height() - normal.Count(rectBox, clrStatusWhite);
    EXPECT_GT(nInside, 0);
    EXPECT_EQ(40 * 40 - normal.CountAll(clrStatusWhite), nInside);
    EXPECT_EQ(normal.m_dc.GetTextColor(), RGB(7, 7, 7));
    EXPECT_EQ(normal.m_dc.GetTextAlign(), nAlign);

    CKeep<BOOL> rtl(m_pData->m_bRightToLeft, TRUE);
    CStatusSurface mirrored(40, 40);
    mirrored.m_dc.SetBkMode(TRANSPARENT);
    m_manager.DrawStatusBarSizeGrip(&mirrored.m_dc, nullptr, rectBox);
    int nDifferent = 0;
    for (int y = rectBox.top; y < rectBox.bottom; y++)
        for (int x = rectBox.left; x < rectBox.right; x++)
            nDifferent += normal.Pixel(x, y) != mirrored.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(nDifferent, 0);
}

TEST_F(VisualManagerStatusTest, ProgressWithoutWindowTakesTheDefaultState)
{
    CKVXPProgressCtrl ctrl;
    EXPECT_EQ(ctrl.GetBarState(), 1);
    EXPECT_EQ(m_manager.GetProgressCtrlStateColor(&ctrl), RGB(0, 128, 0));
    EXPECT_EQ(m_manager.GetProgressCtrlStateColor(nullptr), RGB(0, 128, 0));

    struct Case
    {
        int nDefaultState;
        COLORREF clrChunk;
    } cases[] = {
        {1, m_pData->m_clrHilite},
        {PBST_ERROR, RGB(218, 38, 38)},
        {PBST_PAUSED, RGB(218, 203, 38)},
    };
    for (const Case& c : cases)
    {
        CKeep<int> state(m_manager.m_nProgressFillState, c.nDefaultState);
        CStatusSurface surface(60, 12);
        m_manager.DrawProgressCtrl(&surface.m_dc, &ctrl, CRect(0, 0, 60, 12), CRect(0, 0, 30, 12), 0, 100, 50,
                                   FALSE, FALSE);
        EXPECT_EQ(surface.Pixel(0, 0), m_pData->m_clrBarShadow) << c.nDefaultState;
        EXPECT_EQ(surface.Pixel(59, 11), m_pData->m_clrBarHilite) << c.nDefaultState;
        // The chunk keeps one pixel clear of its rectangle.
        EXPECT_EQ(surface.Pixel(1, 6), c.clrChunk) << c.nDefaultState;
        EXPECT_EQ(surface.Pixel(28, 6), c.clrChunk) << c.nDefaultState;
        EXPECT_EQ(surface.Pixel(29, 6), clrStatusWhite) << c.nDefaultState;
    }
}

TEST_F(VisualManagerStatusTest, ProgressFrameInHighContrastAndOnGlass)
{
    {
        CKeep<BOOL> black(m_pData->m_bBlackHighContrast, TRUE);
        CStatusSurface surface(60, 12);
        m_manager.DrawProgressCtrl(&surface.m_dc, nullptr, CRect(0, 0, 60, 12), CRect(), 0, 100, 0, FALSE, FALSE);
        EXPECT_EQ(surface.Pixel(59, 11), m_pData->m_clrBarShadow);
        EXPECT_EQ(surface.Pixel(30, 6), clrStatusWhite);
    }
    {
        CKeep<BOOL> alpha(CKVXPImageStrip::s_bDrawWithAlpha, TRUE);
        CStatusSurface surface(60, 12);
        m_manager.DrawProgressCtrl(&surface.m_dc, nullptr, CRect(0, 0, 60, 12), CRect(0, 0, 30, 12), 0, 100, 50,
                                   FALSE, FALSE);
        EXPECT_EQ(surface.Pixel(0, 0), m_pData->m_clrBarShadow);
        EXPECT_EQ(surface.Pixel(59, 11), m_pData->m_clrBarShadow);
        EXPECT_EQ(surface.Pixel(10, 6), m_pData->m_clrHilite);
    }
}

TEST_F(VisualManagerStatusProgressTest, ErrorStateColoursChunkAndStateColour)
{
    m_progress.SetBarState(PBST_ERROR);
    ASSERT_EQ(m_progress.GetBarState(), PBST_ERROR);
    EXPECT_EQ(m_manager.GetProgressCtrlStateColor(&m_progress), RGB(218, 38, 38));

    CStatusSurface surface(60, 12);
    m_manager.DrawProgressCtrl(&surface.m_dc, &m_progress, CRect(0, 0, 60, 12), CRect(0, 0, 30, 12), 0, 100, 50,
                               FALSE, FALSE);
    EXPECT_EQ(surface.Pixel(10, 6), RGB(218, 38, 38));

    m_progress.SetBarState(PBST_PAUSED);
    EXPECT_EQ(m_manager.GetProgressCtrlStateColor(&m_progress), RGB(218, 203, 38));
    m_progress.SetBarState(PBST_NORMAL);
    EXPECT_EQ(m_manager.GetProgressCtrlStateColor(&m_progress), RGB(0, 128, 0));
}

TEST_F(VisualManagerStatusProgressTest, MarqueeDistanceFromTheCentre)
{
    m_progress.m_bMarqueeRunning = TRUE;
    m_progress.m_bVisualManagerStyle = TRUE;
    CRect rectClient;
    m_progress.GetClientRect(rectClient);
    const int cx = rectClient.Width();
    EXPECT_DOUBLE_EQ(m_manager.GetProgressMarqueeDistance(&m_progress, CRect(cx / 2 - 5, 0, cx / 2 + 5, 20), 0), 0.0);
    EXPECT_DOUBLE_EQ(m_manager.GetProgressMarqueeDistance(&m_progress, CRect(0, 0, 10, 20), 0),
                     std::abs(5.0 - cx / 2.0) / (cx / 2.0));

    struct Case
    {
        const char* pszWhat;
        BOOL bRunning, bVisualManagerStyle;
        int nBits;
        BOOL bHighContrast;
    } cases[] = {
        {"not animating", FALSE, TRUE, 32, FALSE},
        {"system style", TRUE, FALSE, 32, FALSE},
        {"8-bit colour", TRUE, TRUE, 8, FALSE},
        {"high contrast", TRUE, TRUE, 32, TRUE},
    };
    for (const Case& c : cases)
    {
        CKeep<BOOL> running(m_progress.m_bMarqueeRunning, c.bRunning);
        CKeep<BOOL> style(m_progress.m_bVisualManagerStyle, c.bVisualManagerStyle);
        CKeep<int> bits(m_pData->m_nBitsPerPixel, c.nBits);
        CKeep<BOOL> contrast(m_pData->m_bWhiteHighContrast, c.bHighContrast);
        EXPECT_EQ(m_manager.GetProgressMarqueeDistance(&m_progress, CRect(0, 0, 10, 20), 0), -1.0) << c.pszWhat;
    }
    CKVXPProgressCtrl noWindow;
    noWindow.m_bMarqueeRunning = noWindow.m_bVisualManagerStyle = TRUE;
    EXPECT_EQ(m_manager.GetProgressMarqueeDistance(&noWindow, CRect(0, 0, 10, 20), 0), -1.0);
    EXPECT_EQ(m_manager.GetProgressMarqueeDistance(nullptr, CRect(0, 0, 10, 20), 0), -1.0);
}

TEST_F(VisualManagerStatusProgressTest, ChunkColourFadesTowardTheEnds)
{
    m_progress.m_bMarqueeRunning = TRUE;
    m_progress.m_bVisualManagerStyle = TRUE;
    m_progress.m_clrMarquee = RGB(0, 0, 0);
    CRect rectClient;
    m_progress.GetClientRect(rectClient);
    const int xCentre = rectClient.CenterPoint().x;

    CStatusSurface surface(rectClient.Width(), 20);
    m_manager.FillProgressCtrlChunk(&surface.m_dc, &m_progress, CRect(xCentre - 2, 0, xCentre + 2, 20), 2);
    m_manager.FillProgressCtrlChunk(&surface.m_dc, &m_progress, CRect(0, 0, 4, 20), 0);
    EXPECT_EQ(surface.Pixel(xCentre, 10), RGB(0, 0, 0));
    const COLORREF clrEdge = surface.Pixel(1, 10);
    const double t = std::abs(2.0 - xCentre) / (rectClient.Width() / 2.0);
    EXPECT_EQ(clrEdge, CKVXPDrawHelper::InterpolateColor(RGB(0, 0, 0), m_progress.GetBackgroundColor(), t));
    EXPECT_NE(clrEdge, RGB(0, 0, 0));
}

TEST_F(VisualManagerStatusTest, ChunkColourWithoutOwnBarColour)
{
    CKVXPProgressCtrl ctrl;
    struct Case
    {
        COLORREF clrBar;
        BOOL bVisualManagerStyle;
        COLORREF clrExpected;
    } cases[] = {
        {RGB(10, 20, 30), FALSE, RGB(10, 20, 30)},
        {clrNone, TRUE, m_pData->m_clrHilite},
        {clrNone, FALSE, ::GetSysColor(COLOR_HIGHLIGHT)},
    };
    for (const Case& c : cases)
    {
        ctrl.m_clrMarquee = c.clrBar;
        ctrl.m_bVisualManagerStyle = c.bVisualManagerStyle;
        CStatusSurface surface(10, 10);
        m_manager.FillProgressCtrlChunk(&surface.m_dc, &ctrl, CRect(2, 2, 8, 8), -1);
        EXPECT_EQ(surface.Pixel(2, 2), c.clrExpected);
        EXPECT_EQ(surface.Pixel(7, 7), c.clrExpected);
        EXPECT_EQ(surface.Pixel(8, 8), clrStatusWhite);
    }
}

TEST_F(VisualManagerStatusTest, ComboDropButtonFrames)
{
    const COLORREF clrShadow = m_pData->m_clrBarShadow;
    const COLORREF clrHilite = m_pData->m_clrBarHilite;
    struct Case
    {
        const char* pszWhat;
        BOOL bDropped, bHighlighted, bAlpha;
        // Pixels at (1, 1) and (18, 18): the one-pixel-moved frame of a dropped button, else the inner face;
        // and (19, 19), the outer frame's corner.
        COLORREF clrInnerTopLeft, clrInnerBottomRight, clrOuterBottomRight;
    } cases[] = {
        {"plain", FALSE, FALSE, FALSE, m_pData->m_clrBarFace, m_pData->m_clrBarFace, clrHilite},
        {"highlighted", FALSE, TRUE, FALSE, m_pData->m_clrBarFace, m_pData->m_clrBarFace, clrShadow},
        {"dropped", TRUE, FALSE, FALSE, clrShadow, m_pData->m_clrBarFace, clrHilite},
        {"dropped and highlighted", TRUE, TRUE, FALSE, clrShadow, m_pData->m_clrBarFace, clrHilite},
        {"dropped on glass", TRUE, FALSE, TRUE, clrShadow, m_pData->m_clrBarFace, clrHilite},
        {"highlighted on glass", FALSE, TRUE, TRUE, m_pData->m_clrBarFace, m_pData->m_clrBarFace, clrShadow},
    };
    for (const Case& c : cases)
    {
        CKeep<BOOL> alpha(CKVXPImageStrip::s_bDrawWithAlpha, c.bAlpha);
        CStatusSurface surface(24, 24);
        surface.m_dc.SetTextColor(RGB(7, 7, 7));
        m_manager.DrawComboDropButton(&surface.m_dc, CRect(0, 0, 20, 20), FALSE, c.bDropped, c.bHighlighted,
                                      nullptr);
        EXPECT_EQ(surface.Pixel(1, 1), c.clrInnerTopLeft) << c.pszWhat;
        EXPECT_EQ(surface.Pixel(2, 2), m_pData->m_clrBarFace) << c.pszWhat;
        EXPECT_EQ(surface.Pixel(19, 19), c.clrOuterBottomRight) << c.pszWhat;
        const COLORREF clrMovedCorner = c.bDropped ? (c.bAlpha ? clrShadow : clrHilite) : clrStatusWhite;
        EXPECT_EQ(surface.Pixel(20, 20), clrMovedCorner) << c.pszWhat;
        // On glass the highlight border covers the whole face frame.
        const BOOL bGlassHot = c.bAlpha && c.bHighlighted && !c.bDropped;
        EXPECT_EQ(surface.Pixel(0, 0), bGlassHot ? clrShadow : clrHilite) << c.pszWhat;
        EXPECT_EQ(surface.m_dc.GetTextColor(), RGB(7, 7, 7)) << c.pszWhat;
    }
}

TEST_F(VisualManagerStatusTest, ComboBorderOnlyWhenActive)
{
    struct Case
    {
        const char* pszWhat;
        BOOL bDropped, bHighlighted, bFlat;
        int nInset;
        COLORREF clrTopLeft, clrBottomRight;
    } cases[] = {
        {"idle", FALSE, FALSE, FALSE, 0, clrStatusWhite, clrStatusWhite},
        {"highlighted", FALSE, TRUE, FALSE, 0, m_pData->m_clrBarShadow, m_pData->m_clrBarHilite},
        {"dropped", TRUE, FALSE, FALSE, 0, m_pData->m_clrBarShadow, m_pData->m_clrBarHilite},
        {"flat highlighted", FALSE, TRUE, TRUE, 1, m_pData->m_clrBarDkShadow, m_pData->m_clrBarDkShadow},
    };
    for (const Case& c : cases)
    {
        CKeep<BOOL> flat(m_manager.m_bFlatMenuLook, c.bFlat);
        CStatusSurface surface(20, 20);
        m_manager.DrawComboBorder(&surface.m_dc, CRect(0, 0, 20, 20), FALSE, c.bDropped, c.bHighlighted, nullptr);
        EXPECT_EQ(surface.Pixel(c.nInset, c.nInset), c.clrTopLeft) << c.pszWhat;
        EXPECT_EQ(surface.Pixel(19 - c.nInset, 19 - c.nInset), c.clrBottomRight) << c.pszWhat;
        if (c.nInset > 0)
        {
            EXPECT_EQ(surface.Pixel(0, 0), clrStatusWhite) << c.pszWhat;
        }
    }
}

TEST_F(VisualManagerStatusTest, ComboBackgroundAndTextColours)
{
    CKeep<COLORREF> window(m_pData->m_clrWindow, RGB(240, 250, 255));
    CKeep<COLORREF> face(m_pData->m_clrBtnFace, RGB(210, 210, 210));
    CBrush brWindow(m_pData->m_clrWindow), brFace(m_pData->m_clrBtnFace);
    const HGDIOBJ hOldWindow = m_pData->m_brWindow.Detach();
    const HGDIOBJ hOldFace = m_pData->m_brBtnFace.Detach();
    m_pData->m_brWindow.Attach(brWindow.Detach());
    m_pData->m_brBtnFace.Attach(brFace.Detach());

    for (BOOL bAlpha : {FALSE, TRUE})
    {
        CKeep<BOOL> alpha(CKVXPImageStrip::s_bDrawWithAlpha, bAlpha);
        CStatusSurface enabled(20, 20);
        m_manager.FillComboBackground(&enabled.m_dc, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, nullptr);
        EXPECT_EQ(enabled.CountAll(RGB(240, 250, 255)), 400) << bAlpha;

        CStatusSurface disabled(20, 20);
        m_manager.FillComboBackground(&disabled.m_dc, CRect(0, 0, 20, 20), TRUE, FALSE, FALSE, nullptr);
        EXPECT_EQ(disabled.Pixel(0, 0), m_pData->m_clrBarHilite) << bAlpha;
        EXPECT_EQ(disabled.Pixel(19, 19), m_pData->m_clrBarHilite) << bAlpha;
        EXPECT_EQ(disabled.Pixel(10, 10), RGB(210, 210, 210)) << bAlpha;
    }

    m_pData->m_brWindow.DeleteObject();
    m_pData->m_brWindow.Attach(hOldWindow);
    m_pData->m_brBtnFace.DeleteObject();
    m_pData->m_brBtnFace.Attach(hOldFace);

    EXPECT_EQ(m_manager.GetComboTextColor(nullptr, TRUE, FALSE, FALSE), m_pData->m_clrGrayedText);
    EXPECT_EQ(m_manager.GetComboTextColor(nullptr, FALSE, TRUE, TRUE), m_pData->m_clrWindowText);
}

TEST_F(VisualManagerStatusTest, EditBoxBorder)
{
    CStatusSurface plain(20, 20);
    m_manager.DrawEditBoxBorder(&plain.m_dc, CRect(0, 0, 20, 20), nullptr, FALSE, nullptr);
    EXPECT_EQ(plain.Pixel(0, 0), m_pData->m_clrBarShadow);
    EXPECT_EQ(plain.Pixel(19, 19), m_pData->m_clrBarShadow);
    EXPECT_EQ(plain.Pixel(1, 1), clrStatusWhite);

    // A highlighted box is sunken two pixels deep in the system's edge colours.
    CStatusSurface highlighted(20, 20);
    m_manager.DrawEditBoxBorder(&highlighted.m_dc, CRect(0, 0, 20, 20), nullptr, TRUE, nullptr);
    EXPECT_EQ(highlighted.Pixel(0, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(highlighted.Pixel(19, 19), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(highlighted.Pixel(2, 2), clrStatusWhite);
}

TEST_F(VisualManagerStatusTest, TearOffCaptionInsideBarFace)
{
    const int nInset = GetUtilities()->ScaleByDpi(1, nullptr);
    for (BOOL bActive : {TRUE, FALSE})
    {
        CStatusSurface surface(40, 10);
        m_manager.DrawTearOffCaption(&surface.m_dc, CRect(0, 0, 40, 10), bActive);
        const COLORREF clrCaption = bActive ? m_pData->m_clrActiveCaption : m_pData->m_clrInactiveCaption;
        EXPECT_EQ(surface.Pixel(1, 5), m_pData->m_clrBarFace);
        EXPECT_EQ(surface.Pixel(20, nInset - 1), m_pData->m_clrBarFace);
        EXPECT_EQ(surface.Pixel(2, nInset), clrCaption);
        EXPECT_EQ(surface.Pixel(37, 9 - nInset), clrCaption);
        EXPECT_EQ(surface.Pixel(38, 5), m_pData->m_clrBarFace);
    }
}

TEST_F(VisualManagerStatusTest, CornerGripsDifferOnlyInTheEmptyLeftCell)
{
    // 20 pixels less the dot margin on each side leave a 16-pixel square of four 8-pixel cells.
    const int nDot = GetUtilities()->ScaleByDpi(2, nullptr);
    const int nSide = 16 + 2 * nDot;
    const int nCell = 8;
    const COLORREF clr = RGB(255, 0, 0);
    auto cellCentre = [&](int nCol, int nRow) { return CPoint(nDot + nCol * nCell + nCell / 2, nDot + nRow * nCell + nCell / 2); };

    struct Case
    {
        int nKind;
        CPoint ptEmpty;
    } cases[] = {{1, cellCentre(0, 0)}, {3, cellCentre(0, 1)}};
    std::vector<CPoint> all = {cellCentre(0, 0), cellCentre(1, 0), cellCentre(0, 1), cellCentre(1, 1)};
    for (const Case& c : cases)
    {
        CStatusSurface surface(nSide, nSide);
        EXPECT_EQ(m_manager.DrawMenuResizeGripper(&surface.m_dc, CRect(0, 0, nSide, nSide), c.nKind, clr), 3);
        for (const CPoint& pt : all)
            EXPECT_EQ(surface.Pixel(pt.x, pt.y), pt == c.ptEmpty ? clrStatusWhite : clr) << c.nKind;
        EXPECT_EQ(surface.CountAll(clr), 3 * nDot * nDot) << c.nKind;
    }
}

TEST_F(VisualManagerStatusTest, ResizeBarDrawsSevenDotsAcrossTheCentre)
{
    const int nDot = GetUtilities()->ScaleByDpi(2, nullptr);
    CStatusSurface surface(120, 10 + 2 * nDot);
    const CRect rect(0, 0, 120, 10 + 2 * nDot);
    EXPECT_EQ(m_manager.DrawMenuResizeBar(&surface.m_dc, rect, 0), 7);
    const COLORREF clrDot = m_pData->m_clrInactiveCaptionText;
    EXPECT_EQ(surface.CountAll(clrDot), 7 * nDot * nDot);
    EXPECT_EQ(surface.Pixel(0, 0), m_pData->m_clrInactiveCaption);
    // The cells are as wide as the bar is high inside its margin, the first three to the left of the centre.
    EXPECT_EQ(surface.Count(CRect(0, 0, 60 - 30, rect.bottom), clrDot), 0);
    EXPECT_EQ(surface.Count(CRect(60 - 30, 0, 60, rect.bottom), clrDot), 3 * nDot * nDot);
}

TEST_F(VisualManagerStatusTest, MenuScrollButtonFillsAboveAndFramesWhenHot)
{
    for (BOOL bHot : {FALSE, TRUE})
    {
        CStatusSurface surface(30, 20);
        m_manager.DrawMenuScrollButton(&surface.m_dc, CRect(0, 4, 30, 20), TRUE, bHot, FALSE, FALSE);
        EXPECT_EQ(surface.Pixel(15, 2), m_pData->m_clrBarFace) << bHot;
        EXPECT_EQ(surface.Pixel(15, 1), clrStatusWhite) << bHot;
        EXPECT_EQ(surface.Pixel(0, 4), bHot ? m_pData->m_clrBarHilite : m_pData->m_clrBarFace) << bHot;
        EXPECT_EQ(surface.Pixel(29, 19), bHot ? m_pData->m_clrBarShadow : m_pData->m_clrBarFace) << bHot;
    }
}

TEST_F(VisualManagerStatusTest, EditColorsAnswerTheWindowBrush)
{
    COLORREF clrText = 0, clrBack = 0;
    const HBRUSH hbr = m_manager.GetEditColors(nullptr, clrText, clrBack);
    EXPECT_EQ(hbr, static_cast<HBRUSH>(m_pData->m_brWindow.GetSafeHandle()));
    EXPECT_EQ(clrText, m_pData->m_clrWindowText);
    EXPECT_EQ(clrBack, m_pData->m_clrWindow);
}

TEST(VisualManagerStatusClassTest, RunTimeClasses)
{
    EXPECT_TRUE(RUNTIME_CLASS(CKVXPStatusBar)->IsDerivedFrom(RUNTIME_CLASS(CKVXPControlBar)));
    EXPECT_EQ(RUNTIME_CLASS(CKVXPStatusBar)->m_pfnCreateObject, nullptr);
    EXPECT_TRUE(RUNTIME_CLASS(CKVXPProgressCtrl)->IsDerivedFrom(RUNTIME_CLASS(CProgressCtrl)));
    CObject* pObject = RUNTIME_CLASS(CKVXPProgressCtrl)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CKVXPProgressCtrl)));
    delete pObject;
}
