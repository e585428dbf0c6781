#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include <oleacc.h>

#include "tests/TestSupport.h"
#include "controls/StdImages.h"
#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "docking/ControlBar.h"
#include "frames/CaptionButton.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"

namespace
{
const COLORREF clrWhite = RGB(255, 255, 255);
const COLORREF clrBlack = RGB(0, 0, 0);

using CBarsSurface = CTestSurface;

COLORREF BrushColor(CBrush& brush)
{
    LOGBRUSH lb = {};
    ::GetObject(brush.GetSafeHandle(), sizeof(lb), &lb);
    return lb.lbColor;
}

// Distinct bar and button colours for one test, put back afterwards.
class CDistinctColors
{
public:
    CDistinctColors()
        : m_data(*GetGlobalData()), m_barHilite(m_data.m_clrBarHilite, RGB(250, 240, 230)),
          m_barShadow(m_data.m_clrBarShadow, RGB(90, 80, 70)), m_barLight(m_data.m_clrBarLight, RGB(245, 245, 200)),
          m_barDkShadow(m_data.m_clrBarDkShadow, RGB(20, 30, 40)), m_btnHilite(m_data.m_clrBtnHilite, RGB(240, 250, 255)),
          m_btnShadow(m_data.m_clrBtnShadow, RGB(60, 100, 140)), m_barFace(m_data.m_clrBarFace, RGB(200, 210, 220))
    {
    }

    CKVXPGlobalData& m_data;

private:
    CKeep<COLORREF> m_barHilite;
    CKeep<COLORREF> m_barShadow;
    CKeep<COLORREF> m_barLight;
    CKeep<COLORREF> m_barDkShadow;
    CKeep<COLORREF> m_btnHilite;
    CKeep<COLORREF> m_btnShadow;
    CKeep<COLORREF> m_barFace;
};

// A bar as its creation leaves it inside a dialog.
class CTestBar : public CKVXPControlBar
{
public:
    void SetDialogControl(BOOL bOn) { m_bIsDlgControl = bOn; }
};

class CTestToolBar : public CKVXPToolBar
{
};

CKVXPVisualManager* Manager()
{
    return CKVXPVisualManager::GetCurrent();
}
}  // namespace

TEST(VisualManagerBarsBackground, FirstMatchingBarKindChoosesTheFill)
{
    CKVXPGlobalData* pData = GetGlobalData();
    struct Case
    {
        const char* name;
        BOOL bGlass;
        BOOL bDialog;
        BOOL bVMStyle;
        BOOL bPopupWindowBack;
        COLORREF clrExpected;
    } cases[] = {
        {"glass wins over dialog colours", TRUE, TRUE, FALSE, FALSE, clrBlack},
        {"dialog without the manager's style", FALSE, TRUE, FALSE, FALSE, BrushColor(pData->m_brBtnFace)},
        {"dialog with the manager's style", FALSE, TRUE, TRUE, FALSE, BrushColor(pData->m_brBarFace)},
        {"bar in a frame", FALSE, FALSE, FALSE, FALSE, BrushColor(pData->m_brBarFace)},
        {"popup menu in the window colour", FALSE, FALSE, FALSE, TRUE, BrushColor(pData->m_brWindow)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestBar bar;
        CKVXPPopupMenuBar menuBar;
        CKVXPBaseControlBar* pBar = &bar;
        if (c.bPopupWindowBack)
        {
            menuBar.m_bPaintWindowBackground = TRUE;
            pBar = &menuBar;
        }
        bar.SetDialogControl(c.bDialog);
        pBar->m_bOnGlass = c.bGlass;
        pBar->m_bVisualManagerStyle = c.bVMStyle;
        CBarsSurface surface(20, 20);
        Manager()->FillBarBackground(&surface.m_dc, pBar, CRect(0, 0, 20, 20), CRect(0, 0, 10, 10));
        EXPECT_EQ(surface.Pixel(5, 5), c.clrExpected);
        // Glass fills the client rectangle, the others only the clip rectangle.
        EXPECT_EQ(surface.Pixel(15, 15), c.bGlass ? clrBlack : clrWhite);
    }

    // An empty clip rectangle falls back to the client rectangle.
    CTestBar bar;
    CBarsSurface surface(20, 20);
    Manager()->FillBarBackground(&surface.m_dc, &bar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0));
    EXPECT_EQ(surface.CountAll(BrushColor(pData->m_brBarFace)), 400);
}

TEST(VisualManagerBarsBackground, ParentBarPaintsBehindItsChild)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CWnd wndTop;
    ASSERT_TRUE(wndTop.CreateEx(0, AfxRegisterWndClass(0), L"Top", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CTestBar bar;
    ASSERT_TRUE(bar.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &wndTop, 1));
    CWnd wndChild;
    ASSERT_TRUE(wndChild.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(10, 5, 30, 25), &bar, 2));
    CWnd wndLoose;
    ASSERT_TRUE(
        wndLoose.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(70, 5, 90, 25), &wndTop, 3));

    const COLORREF clrFace = BrushColor(pData->m_brBarFace);
    {
        CBarsSurface surface(100, 100);
        ASSERT_TRUE(Manager()->DrawParentBarBackground(&wndChild, &surface.m_dc));
        // The bar's client area lands shifted by the child's place in it.
        EXPECT_EQ(surface.Pixel(49, 34), clrFace);
        EXPECT_EQ(surface.Pixel(50, 10), clrWhite);
        EXPECT_EQ(surface.Pixel(10, 35), clrWhite);
        // The origin is put back afterwards.
        surface.m_dc.FillSolidRect(0, 0, 1, 1, clrBlack);
        EXPECT_EQ(surface.Pixel(0, 0), clrBlack);
    }
    {
        CBarsSurface surface(100, 100);
        const CRect rectClip(0, 0, 5, 5);
        ASSERT_TRUE(Manager()->DrawParentBarBackground(&wndChild, &surface.m_dc, &rectClip));
        EXPECT_EQ(surface.CountAll(clrFace), 25);
        surface.m_dc.FillSolidRect(10, 10, 1, 1, clrBlack);
        EXPECT_EQ(surface.Pixel(10, 10), clrBlack);
    }
    {
        CBarsSurface surface(100, 100);
        EXPECT_FALSE(Manager()->DrawParentBarBackground(&wndLoose, &surface.m_dc));
        EXPECT_FALSE(Manager()->DrawParentBarBackground(nullptr, &surface.m_dc));
        EXPECT_EQ(surface.CountAll(clrWhite), 10000);
    }
    wndTop.DestroyWindow();
}

TEST(VisualManagerBarsBackground, ExplorerBackgroundOnlyBeforeWindows8)
{
    CKVXPVisualManager manager(TRUE);
    {
        CKeep<BOOL> keep(GetGlobalData()->m_bIsWin8OrLater, TRUE);
        CBarsSurface surface(40, 30);
        EXPECT_NE(manager.DrawExplorerToolBarBackground(&surface.m_dc, CRect(0, 0, 40, 30)), 0);
        EXPECT_EQ(surface.CountAll(clrWhite), 1200);
    }
    CKeep<BOOL> keep(GetGlobalData()->m_bIsWin8OrLater, FALSE);
    CBarsSurface surface(40, 30);
    EXPECT_NE(manager.DrawExplorerToolBarBackground(&surface.m_dc, CRect(0, 0, 40, 30)), 0);
    EXPECT_LT(surface.CountAll(clrWhite), 1200);
}

TEST(VisualManagerBarsBorder, SidesColoursAndShrinking)
{
    CDistinctColors colors;
    CKVXPGlobalData& data = colors.m_data;
    CKVXPVisualManager* pManager = Manager();
    CKeep<COLORREF> keepLight(pManager->m_clrToolbarBorderLight, RGB(1, 200, 3));
    CKeep<COLORREF> keepDark(pManager->m_clrToolbarBorderDark, RGB(4, 5, 160));

    struct Case
    {
        const char* name;
        BOOL bToolBar;
        BOOL bGlass;
        BOOL bDialog;
        COLORREF clrLight;
        COLORREF clrDark;
    } cases[] = {
        {"toolbar takes the manager's colours", TRUE, FALSE, FALSE, RGB(1, 200, 3), RGB(4, 5, 160)},
        {"other bars ignore them", FALSE, FALSE, FALSE, data.m_clrBarHilite, data.m_clrBarShadow},
        {"dialog colours", FALSE, FALSE, TRUE, data.m_clrBtnHilite, data.m_clrBtnShadow},
        {"glass is black", TRUE, TRUE, FALSE, clrBlack, clrBlack},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestBar bar;
        CTestToolBar toolBar;
        CKVXPBaseControlBar* pBar = c.bToolBar ? static_cast<CKVXPBaseControlBar*>(&toolBar) : &bar;
        bar.SetDialogControl(c.bDialog);
        pBar->m_bOnGlass = c.bGlass;
        pBar->SetBarStyle(CBRS_BORDER_ANY);
        pBar->SetBarFlags(KVXP_CBRS_FLAG_FLOAT);
        CBarsSurface surface(30, 20);
        CRect rect(0, 0, 30, 20);
        pManager->DrawBarBorder(&surface.m_dc, pBar, rect);
        EXPECT_EQ(rect, CRect(1, 1, 29, 19));
        EXPECT_EQ(surface.Pixel(0, 10), c.clrLight);
        EXPECT_EQ(surface.Pixel(15, 0), c.clrLight);
        EXPECT_EQ(surface.Pixel(29, 10), c.clrDark);
        EXPECT_EQ(surface.Pixel(15, 19), c.clrDark);
        EXPECT_EQ(surface.Pixel(15, 10), clrWhite);
    }
}

TEST(VisualManagerBarsBorder, PartialBordersAndFixedBars)
{
    CDistinctColors colors;
    CKVXPGlobalData& data = colors.m_data;
    CTestBar bar;
    {
        bar.SetBarStyle(0);
        CBarsSurface surface(30, 20);
        CRect rect(0, 0, 30, 20);
        Manager()->DrawBarBorder(&surface.m_dc, &bar, rect);
        EXPECT_EQ(rect, CRect(0, 0, 30, 20));
        EXPECT_EQ(surface.CountAll(clrWhite), 600);
    }
    {
        // A bar that cannot float gets an etched line over its top.
        bar.SetBarStyle(CBRS_BORDER_BOTTOM);
        bar.SetBarFlags(0);
        CBarsSurface surface(30, 20);
        CRect rect(0, 0, 30, 20);
        Manager()->DrawBarBorder(&surface.m_dc, &bar, rect);
        EXPECT_EQ(rect, CRect(0, 0, 30, 19));
        EXPECT_EQ(surface.Pixel(15, 0), data.m_clrBarShadow);
        EXPECT_EQ(surface.Pixel(15, 1), data.m_clrBarHilite);
        EXPECT_EQ(surface.Pixel(15, 19), data.m_clrBarShadow);
        EXPECT_EQ(surface.Pixel(0, 10), clrWhite);
    }
}

TEST(VisualManagerBarsGripper, Look2000ShowsOneMarkInsteadOfTwo)
{
    CDistinctColors colors;
    CKVXPGlobalData& data = colors.m_data;
    CTestBar bar;
    for (BOOL bLook2000 : {FALSE, TRUE})
    {
        CKeep<BOOL> keep(Manager()->m_bLook2000, bLook2000);
        for (BOOL bHorz : {TRUE, FALSE})
        {
            SCOPED_TRACE(testing::Message() << "Look 2000 " << bLook2000 << ", horizontal " << bHorz);
            CBarsSurface surface(20, 20);
            Manager()->DrawBarGripper(&surface.m_dc, CRect(0, 0, 20, 20), bHorz, &bar);
            // Count the marks along the line through the gripper's middle.
            int nMarks = 0;
            for (int i = 0; i < 20; i++)
            {
                const COLORREF clr = bHorz ? surface.Pixel(i, 10) : surface.Pixel(10, i);
                nMarks += clr == data.m_clrBarHilite ? 1 : 0;
            }
            EXPECT_EQ(nMarks, bLook2000 ? 1 : 2);
            const int nFirst = bLook2000 ? 9 : 8;
            EXPECT_EQ(bHorz ? surface.Pixel(nFirst, 10) : surface.Pixel(10, nFirst), data.m_clrBarHilite);
            // The marks keep away from the bar's edges.
            const int nInset = bLook2000 ? 3 : 2;
            EXPECT_EQ(bHorz ? surface.Pixel(nFirst, nInset - 1) : surface.Pixel(nInset - 1, 10), clrWhite);
        }
    }

    // A bar in a dialog draws its gripper in the button colours.
    bar.SetDialogControl(TRUE);
    CBarsSurface surface(20, 20);
    Manager()->DrawBarGripper(&surface.m_dc, CRect(0, 0, 20, 20), TRUE, &bar);
    EXPECT_EQ(surface.Pixel(8, 10), data.m_clrBtnHilite);
    EXPECT_EQ(surface.Pixel(10, 10), data.m_clrBtnShadow);
}

TEST(VisualManagerBarsSeparator, EtchedLineOrOneLineWithAlpha)
{
    CDistinctColors colors;
    CKVXPGlobalData& data = colors.m_data;
    struct Case
    {
        BOOL bHorz;
        BOOL bAlpha;
        CPoint ptShadow;
        CPoint ptHilite;
    } cases[] = {
        {TRUE, FALSE, CPoint(9, 10), CPoint(10, 10)},
        {FALSE, FALSE, CPoint(10, 9), CPoint(10, 10)},
        {TRUE, TRUE, CPoint(10, 10), CPoint(-1, -1)},
        {FALSE, TRUE, CPoint(10, 10), CPoint(-1, -1)},
    };
    CTestBar bar;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.bHorz << ", alpha " << c.bAlpha);
        CKeep<BOOL> keep(CKVXPImageStrip::s_bDrawWithAlpha, c.bAlpha);
        CBarsSurface surface(20, 20);
        Manager()->DrawSeparator(&surface.m_dc, &bar, CRect(0, 0, 20, 20), c.bHorz);
        EXPECT_EQ(surface.Pixel(c.ptShadow.x, c.ptShadow.y), data.m_clrBarShadow);
        if (c.ptHilite.x >= 0)
        {
            EXPECT_EQ(surface.Pixel(c.ptHilite.x, c.ptHilite.y), data.m_clrBarHilite);
        }
        EXPECT_EQ(surface.CountAll(clrWhite), c.bAlpha ? 400 - 20 : 400 - 40);
    }
    EXPECT_EQ(Manager()->GetSeparatorColor(), data.m_clrBarShadow);
}

TEST(VisualManagerBarsMenu, BorderLabelAndPaneCaption)
{
    CDistinctColors colors;
    CKVXPGlobalData& data = colors.m_data;
    {
        CBarsSurface surface(20, 20);
        Manager()->DrawMenuBorder(&surface.m_dc, nullptr, CRect(0, 0, 20, 20));
        EXPECT_EQ(surface.Pixel(0, 10), data.m_clrBarLight);
        EXPECT_EQ(surface.Pixel(19, 10), data.m_clrBarDkShadow);
        EXPECT_EQ(surface.Pixel(1, 10), data.m_clrBarHilite);
        EXPECT_EQ(surface.Pixel(18, 10), data.m_clrBarShadow);
        EXPECT_EQ(surface.Pixel(2, 10), clrWhite);
    }
    for (BOOL bItem : {FALSE, TRUE})
    {
        CBarsSurface surface(20, 20);
        COLORREF clrText = data.m_clrBtnText;
        if (bItem)
            Manager()->DrawMenuLabelItem(&surface.m_dc, CRect(0, 0, 20, 10), TRUE);
        else
            clrText = Manager()->DrawMenuLabel(&surface.m_dc, CRect(0, 0, 20, 10));
        EXPECT_EQ(clrText, data.m_clrBtnText);
        EXPECT_EQ(surface.Pixel(5, 3), BrushColor(data.m_brBtnFace));
        EXPECT_EQ(surface.Pixel(5, 8), data.m_clrBtnShadow);
        EXPECT_EQ(surface.Pixel(5, 9), data.m_clrBtnHilite);
        EXPECT_EQ(surface.Pixel(5, 10), clrWhite);
    }
    for (BOOL bActive : {TRUE, FALSE})
    {
        CBarsSurface surface(20, 20);
        const COLORREF clrText =
            Manager()->DrawDockingPaneCaption(&surface.m_dc, nullptr, bActive, CRect(0, 0, 20, 10), CRect());
        EXPECT_EQ(clrText, bActive ? data.m_clrCaptionText : data.m_clrInactiveCaptionText);
        EXPECT_EQ(surface.Pixel(5, 5), bActive ? data.m_clrActiveCaption : data.m_clrInactiveCaption);
        EXPECT_EQ(surface.Pixel(5, 15), clrWhite);
    }
}

TEST(VisualManagerBarsMenu, ShadowFollowsTheReadingDirection)
{
    for (BOOL bRightToLeft : {FALSE, TRUE})
    {
        SCOPED_TRACE(bRightToLeft);
        CBarsSurface surface(60, 60);
        const CRect rectMenu(10, 10, 40, 40);
        Manager()->DrawMenuShadow(&surface.m_dc, rectMenu, CRect(), 6, 100, 65, nullptr, nullptr, bRightToLeft);
        // The shadow falls on the right of the menu, or on its left in right-to-left layouts.
        // The shadow lies to the right of the menu and under it, or reaches left in right-to-left layouts.
        EXPECT_EQ(surface.Pixel(42, 25) != clrWhite, !bRightToLeft);
        EXPECT_EQ(surface.Pixel(12, 42) != clrWhite, bRightToLeft);
        EXPECT_NE(surface.Pixel(25, 42), clrWhite);
    }
}

TEST(VisualManagerBarsCaptionButton, BorderByLookAndState)
{
    CDistinctColors colors;
    CKVXPGlobalData& data = colors.m_data;
    // The face is filled with the bar brush; the glyph scheme follows the same colour.
    CKeep<COLORREF> keepFace(data.m_clrBarFace, BrushColor(data.m_brBarFace));
    struct Case
    {
        const char* name;
        BOOL bLook2000;
        BOOL bHot;
        BOOL bPushed;
        BOOL bDisabled;
        COLORREF clrTopLeft;
        COLORREF clrInner;
    } cases[] = {
        {"classic, idle", FALSE, FALSE, FALSE, FALSE, data.m_clrBarLight, data.m_clrBarHilite},
        {"Look 2000, idle", TRUE, FALSE, FALSE, FALSE, clrWhite, data.m_clrBarFace},
        {"Look 2000, hovered", TRUE, TRUE, FALSE, FALSE, data.m_clrBarHilite, data.m_clrBarFace},
        {"pushed under the pointer", TRUE, TRUE, TRUE, FALSE, data.m_clrBarDkShadow, data.m_clrBarDkShadow},
        {"disabled", FALSE, TRUE, FALSE, TRUE, clrWhite, data.m_clrBarFace},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKeep<BOOL> keep(Manager()->m_bLook2000, c.bLook2000);
        CKVXPFrameCaptionButton button(KVXP_CAPTION_BUTTON_CLOSE);
        button.SetRect(CRect(0, 0, 24, 24));
        button.m_bFocused = c.bHot;
        button.m_bPushed = c.bPushed;
        CBarsSurface surface(30, 30);
        Manager()->DrawCaptionButton(&surface.m_dc, &button, TRUE, FALSE, FALSE, c.bDisabled);
        EXPECT_EQ(surface.Pixel(0, 12), c.clrTopLeft);
        EXPECT_EQ(surface.Pixel(1, 12), c.clrInner);
        EXPECT_EQ(surface.Pixel(12, 2), data.m_clrBarFace);
        EXPECT_EQ(surface.Pixel(26, 12), clrWhite);
    }
}

TEST(VisualManagerBarsCaptionButton, TheGlyphStandsOutOnLightAndDarkFaces)
{
    CKVXPGlobalData& data = *GetGlobalData();
    for (const COLORREF clrFace : {RGB(250, 250, 250), RGB(240, 240, 240), RGB(30, 30, 30)})
    {
        SCOPED_TRACE(clrFace);
        CKeep<COLORREF> keepFace(data.m_clrBarFace, clrFace);
        CBrush brush(clrFace);
        CKeep<HGDIOBJ> keepBrush(data.m_brBarFace.m_hObject, brush.m_hObject);
        CKVXPPaneCaptionButton button(9 /* the pin */, FALSE);
        button.SetRect(CRect(0, 0, 20, 20));
        CBarsSurface surface(20, 20);
        Manager()->DrawCaptionButtonDefault(&surface.m_dc, &button);
        // Some glyph pixels differ clearly from the face they are drawn on.
        int nContrasting = 0;
        for (int y = 4; y < 16; ++y)
        {
            for (int x = 4; x < 16; ++x)
            {
                const COLORREF clr = surface.Pixel(x, y);
                const int nDiff = std::abs(GetRValue(clr) - GetRValue(clrFace)) +
                                  std::abs(GetGValue(clr) - GetGValue(clrFace)) +
                                  std::abs(GetBValue(clr) - GetBValue(clrFace));
                nContrasting += nDiff > 300 ? 1 : 0;
            }
        }
        EXPECT_GT(nContrasting, 3);
    }
}

TEST(VisualManagerBarsCaptionButton, SystemCommandsDrawTheirGlyph)
{
    CDistinctColors colors;
    CKVXPGlobalData& data = colors.m_data;
    CKVXPFrameCaptionButton button(KVXP_CAPTION_BUTTON_CLOSE);
    button.SetRect(CRect(0, 0, 24, 24));
    const COLORREF clrFace = BrushColor(data.m_brBarFace);
    struct Case
    {
        UINT nCommand;
        int nImage;
    } cases[] = {{SC_MINIMIZE, 49}, {SC_MAXIMIZE, 47}, {SC_CLOSE, 46}, {SC_RESTORE, 48}, {SC_CONTEXTHELP, 44}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nCommand);
        const UINT nCommand = c.nCommand;
        CBarsSurface surface(24, 24);
        Manager()->DrawSystemCommandButton(&surface.m_dc, nullptr, &button, nCommand);
        EXPECT_EQ(surface.Pixel(0, 12), data.m_clrBarHilite);
        EXPECT_EQ(surface.Pixel(23, 12), data.m_clrBarShadow);
        // The glyph covers part of the face, and it is the glyph of the command.
        const int nFace = surface.Count(CRect(1, 1, 23, 23), clrFace);
        EXPECT_GT(nFace, 0);
        EXPECT_LT(nFace, 22 * 22);
        CBarsSurface glyph(24, 24);
        glyph.m_dc.FillSolidRect(0, 0, 24, 24, clrFace);
        CKVXPStdImages::DrawCentered(&glyph.m_dc, c.nImage, CRect(0, 0, 24, 24), 0);
        EXPECT_EQ(surface.Count(CRect(6, 6, 18, 18), clrFace), glyph.Count(CRect(6, 6, 18, 18), clrFace));
    }
    for (UINT nCommand : {0u, static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_SIZE), 0xF130u})
    {
        CBarsSurface surface(24, 24);
        Manager()->DrawSystemCommandButton(&surface.m_dc, nullptr, &button, nCommand);
        EXPECT_EQ(surface.CountAll(clrWhite), 24 * 24) << nCommand;
    }
    // Pushed under the pointer: sunken border.
    button.m_bPushed = button.m_bFocused = TRUE;
    CBarsSurface surface(24, 24);
    Manager()->DrawSystemCommandButton(&surface.m_dc, nullptr, &button, SC_CLOSE);
    EXPECT_EQ(surface.Pixel(0, 12), data.m_clrBarDkShadow);
    EXPECT_EQ(surface.Pixel(23, 12), data.m_clrBarLight);
    EXPECT_EQ(surface.Pixel(22, 12), data.m_clrBarHilite);
}

TEST(VisualManagerBarsCaptionButton, MdiButtonStateBits)
{
    struct Case
    {
        UINT nCommand;
        UINT nState;
        UINT nFrameState;
    } cases[] = {
        {SC_MINIMIZE, 0, DFCS_CAPTIONMIN},
        {SC_CLOSE, 0x20000, DFCS_CAPTIONCLOSE | DFCS_PUSHED},
        {SC_RESTORE, 0x40000, DFCS_CAPTIONRESTORE | DFCS_INACTIVE},
        {SC_CLOSE, 0x60000, DFCS_CAPTIONCLOSE | DFCS_PUSHED | DFCS_INACTIVE},
    };
    const CRect rect(0, 0, 18, 16);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nCommand << " " << c.nState);
        CBarsSurface drawn(18, 16);
        CBarsSurface expected(18, 16);
        Manager()->DrawMenuBarMdiButton(&drawn.m_dc, rect, c.nCommand, c.nState, nullptr);
        CRect rectFrame = rect;
        ::DrawFrameControl(expected.m_dc.GetSafeHdc(), &rectFrame, DFC_CAPTION, c.nFrameState);
        EXPECT_TRUE(drawn.SameAs(expected));
        EXPECT_LT(drawn.CountAll(clrWhite), 18 * 16);
    }
    CBarsSurface surface(18, 16);
    Manager()->DrawMenuBarMdiButton(&surface.m_dc, rect, SC_MAXIMIZE, 0x20000, nullptr);
    EXPECT_EQ(surface.CountAll(clrWhite), 18 * 16);
}

TEST(VisualManagerBarsCaptionButton, ConstantAnswers)
{
    CKVXPCaptionButton button(KVXP_CAPTION_BUTTON_CLOSE);
    EXPECT_EQ(Manager()->GetCloseButtonImageId(&button), 5);
    EXPECT_FALSE(Manager()->IsSeparatorIndented());
    EXPECT_EQ(Manager()->GetMenuLabelHorzInset(), 0);
    EXPECT_TRUE(Manager()->InsetsDockingPaneCaption(nullptr));
    EXPECT_TRUE(Manager()->UsesBoldCaptionFont(nullptr));
    EXPECT_EQ(Manager()->GetCaptionButtonsOffset(nullptr), CSize(0, 0));
}

TEST(VisualManagerBarsCaptionButtonClass, GlyphsByKind)
{
    struct Case
    {
        int nHit;
        BOOL bHorz;
        BOOL bMaximized;
        int nImage;
    } cases[] = {
        {8, TRUE, TRUE, 9},   {8, TRUE, FALSE, 1},  {8, FALSE, FALSE, 7},
        {8, FALSE, TRUE, Manager()->GetDropDownArrowImageId(TRUE)},
        {9, FALSE, FALSE, Manager()->GetPinButtonImageId(TRUE)},
        {9, FALSE, TRUE, Manager()->GetPinButtonImageId(FALSE)},
        {19, FALSE, FALSE, 5}, {20, TRUE, TRUE, 5},  {23, FALSE, FALSE, 27}, {24, FALSE, FALSE, 28},
        {25, FALSE, FALSE, Manager()->GetDropDownArrowImageId(TRUE)},
        {26, FALSE, FALSE, 6}, {27, FALSE, FALSE, 4}, {38, FALSE, FALSE, 41}, {29, FALSE, FALSE, 24},
        {30, FALSE, FALSE, 13}, {31, FALSE, FALSE, 17}, {32, FALSE, FALSE, 14}, {0, FALSE, FALSE, -1},
        {28, FALSE, FALSE, -1}, {33, TRUE, TRUE, -1},
    };
    for (const Case& c : cases)
    {
        CKVXPCaptionButton button(c.nHit);
        EXPECT_EQ(button.GetImageId(c.bHorz, c.bMaximized), c.nImage) << c.nHit << " " << c.bHorz << c.bMaximized;
    }
}

TEST(VisualManagerBarsCaptionButtonClass, HiddenButtonTakesNoRoomAndDrawsNothing)
{
    CKVXPCaptionButton button(KVXP_CAPTION_BUTTON_CLOSE);
    button.Move(CPoint(3, 4));
    const CSize sizeImage = CKVXPStdImages::GetImageSize();
    const CSize sizeDefault = CKVXPCaptionButton::GetDefaultSize(nullptr);
    EXPECT_EQ(sizeDefault, CSize(sizeImage.cx + 2 * CKVXPCaptionButton::GetHorzMargin(),
                                 sizeImage.cy + 2 * CKVXPCaptionButton::GetVertMargin()));
    EXPECT_EQ(button.GetRect(), CRect(CPoint(3, 4), sizeDefault));
    {
        CBarsSurface surface(40, 40);
        button.Draw(&surface.m_dc, TRUE);
        EXPECT_LT(surface.CountAll(clrWhite), 1600);
    }
    CKVXPAccessibilityData data;
    button.FillAccData(nullptr, data);
    EXPECT_EQ(data.m_nItemRole, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(data.m_strItemAction, CString(L"Press"));
    EXPECT_EQ(data.m_dwItemState, 0u);

    button.Move(CPoint(3, 4), TRUE);
    button.m_bPushed = TRUE;
    button.m_bEnabled = FALSE;
    EXPECT_TRUE(button.GetRect().IsRectEmpty());
    CBarsSurface surface(40, 40);
    button.Draw(&surface.m_dc, TRUE);
    EXPECT_EQ(surface.CountAll(clrWhite), 1600);
    button.FillAccData(nullptr, data);
    EXPECT_EQ(data.m_dwItemState,
              static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_PRESSED));
}

TEST(VisualManagerBarsCaptionButtonClass, FrameButtonsNameThemselves)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 110),
                             nullptr, 0));
    CKVXPFrameCaptionButton buttonMax(KVXP_CAPTION_BUTTON_MAXIMIZE, FALSE, &wnd);
    CKVXPFrameCaptionButton buttonClose(KVXP_CAPTION_BUTTON_CLOSE, FALSE, &wnd);
    buttonClose.SetRect(CRect(5, 6, 25, 26));
    CString str;
    ASSERT_TRUE(buttonMax.GetAccDescription(str));
    EXPECT_EQ(str, CString(L"Maximizes the window"));

    wnd.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(wnd.IsZoomed());
    CKVXPAccessibilityData data;
    buttonMax.FillAccData(&wnd, data);
    EXPECT_EQ(data.m_strItemDescription, CString(L"Restores the window"));
    EXPECT_FALSE(data.m_strItemName.IsEmpty());
    EXPECT_EQ(data.m_strItemName.Find(L'&'), -1);
    EXPECT_EQ(data.m_strItemName.Find(L'\t'), -1);

    // Without the system-menu item the library's own name stands in.
    ::DeleteMenu(::GetSystemMenu(wnd.GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND);
    buttonClose.FillAccData(&wnd, data);
    EXPECT_EQ(data.m_strItemName, CString(L"Close"));
    EXPECT_EQ(data.m_strItemDescription, CString(L"Closes the window"));
    CRect rectScreen(5, 6, 25, 26);
    wnd.ClientToScreen(&rectScreen);
    EXPECT_EQ(CRect(data.m_rectItem), rectScreen);
    wnd.DestroyWindow();
}

TEST(VisualManagerBarsCaptionButtonClass, PaneAndCustomButtons)
{
    CKVXPPaneCaptionButton pane(29);
    {
        CBarsSurface surface(30, 30);
        pane.Draw(&surface.m_dc, TRUE);
        EXPECT_EQ(surface.CountAll(clrWhite), 900);
    }
    pane.SetRect(CRect(0, 0, 20, 20));
    {
        CBarsSurface surface(30, 30);
        pane.Draw(&surface.m_dc, TRUE);
        EXPECT_LT(surface.CountAll(clrWhite), 900);
    }

    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    CKVXPCustomCaptionButton custom(2, hIcon, FALSE, 0);
    EXPECT_EQ(custom.GetHit(), KVXP_CAPTION_BUTTON_CUSTOM + 2);
    EXPECT_TRUE(custom.HasCustomImage());
    custom.SetRect(CRect(0, 0, 40, 40));
    CBarsSurface surface(40, 40);
    custom.Draw(&surface.m_dc, TRUE);
    EXPECT_LT(surface.CountAll(clrWhite), 1600);
    CString str;
    EXPECT_FALSE(custom.GetAccDescription(str));
}
