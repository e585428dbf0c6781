#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "tests/TestSupport.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ShowAllButton.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
constexpr int kSize = 40;
constexpr COLORREF kBackground = RGB(100, 110, 120);

// A 32-bit surface in a memory DC, filled with kBackground, whose pixels the tests read back.
class CButtonsSurface : public CTestSurface
{
public:
    CButtonsSurface() : CTestSurface(kSize, kSize, kBackground) {}

    CDC* DC() { return &m_dc; }
    using CTestSurface::Fill;
    void Fill(CBrush& brush) { m_dc.FillRect(CRect(0, 0, kSize, kSize), &brush); }
    COLORREF At(int x, int y) { return Pixel(x, y); }
    BYTE AlphaAt(int x, int y) { return Alpha(x, y); }
    BOOL IsUntouched() { return CountAll(kBackground) == kSize * kSize; }
};

// The pixel the global light (dither) brush leaves at (x, y), also when it is a pattern.
COLORREF DitherAt(int x, int y)
{
    CButtonsSurface reference;
    reference.Fill(GetGlobalData()->m_brLight);
    return reference.At(x, y);
}

COLORREF ButtonsBrushColor(CBrush& brush)
{
    LOGBRUSH lb = {};
    brush.GetLogBrush(&lb);
    return lb.lbColor;
}

// Bar colours that differ from each other and from the background, so that every frame edge is known.
class CBarColors
{
public:
    CBarColors()
        : m_shadow(GetGlobalData()->m_clrBarShadow, RGB(10, 20, 30)),
          m_hilite(GetGlobalData()->m_clrBarHilite, RGB(240, 230, 220)),
          m_dkShadow(GetGlobalData()->m_clrBarDkShadow, RGB(5, 5, 60)),
          m_grayed(GetGlobalData()->m_clrGrayedText, RGB(128, 1, 1)),
          m_barText(GetGlobalData()->m_clrBarText, RGB(1, 128, 1)),
          m_btnText(GetGlobalData()->m_clrBtnText, RGB(1, 1, 128)),
          m_textHilite(GetGlobalData()->m_clrTextHilite, RGB(200, 200, 1)),
          m_btnFace(GetGlobalData()->m_clrBtnFace, RGB(1, 200, 200)),
          m_windowText(GetGlobalData()->m_clrWindowText, RGB(200, 1, 200))
    {
    }

private:
    CKeep<COLORREF> m_shadow, m_hilite, m_dkShadow, m_grayed, m_barText, m_btnText, m_textHilite, m_btnFace,
        m_windowText;
};

class VisualManagerButtonsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        CKVXPToolBar::SetCustomizeMode(FALSE);
        CKVXPToolBar::SetPressedTextColor(static_cast<COLORREF>(-1));
    }

    CKVXPVisualManager m_manager{TRUE};
    CKVXPToolBar m_toolBar;
    CKVXPPopupMenuBar m_menuBar;
};

enum class Kind
{
    ToolbarButton,
    MenuItemOnPopupMenu,
    MenuButtonOnToolbar
};

struct FillCase
{
    const char* name;
    Kind kind;
    UINT nStyle;
    int nState;
    BOOL bCustomize;
    BOOL bDither;
    BOOL bExpectDither;
};
}  // namespace

TEST_F(VisualManagerButtonsTest, CheckedButtonsAreDitheredInsideTheirBorderUnlessHighlighted)
{
    const FillCase cases[] = {
        {"checked", Kind::ToolbarButton, TBBS_CHECKED, 0, FALSE, TRUE, TRUE},
        {"checked highlighted", Kind::ToolbarButton, TBBS_CHECKED, 2, FALSE, TRUE, FALSE},
        {"checked pressed", Kind::ToolbarButton, TBBS_CHECKED, 1, FALSE, TRUE, TRUE},
        {"indeterminate", Kind::ToolbarButton, TBBS_INDETERMINATE, 0, FALSE, TRUE, TRUE},
        {"pressed only", Kind::ToolbarButton, TBBS_PRESSED, 1, FALSE, TRUE, FALSE},
        {"checked in customize mode", Kind::ToolbarButton, TBBS_CHECKED, 0, TRUE, TRUE, FALSE},
        {"no dither on toolbars", Kind::ToolbarButton, TBBS_CHECKED, 0, FALSE, FALSE, FALSE},
        {"no dither, popup menu item", Kind::MenuItemOnPopupMenu, TBBS_CHECKED, 0, FALSE, FALSE, TRUE},
        {"no dither, menu button on toolbar", Kind::MenuButtonOnToolbar, TBBS_CHECKED, 0, FALSE, FALSE, FALSE},
        {"popup menu item in customize mode", Kind::MenuItemOnPopupMenu, TBBS_CHECKED, 0, TRUE, FALSE, FALSE},
    };
    const COLORREF clrDither = DitherAt(20, 20);
    ASSERT_NE(clrDither, kBackground);
    const int nBorder = ::GetSystemMetrics(SM_CXBORDER) * 2;
    const CRect rect(4, 4, 36, 36);

    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVXPToolbarButton plain;
        CKVXPToolbarMenuButton menuButton;
        CKVXPToolbarButton* pButton = c.kind == Kind::ToolbarButton ? &plain : &menuButton;
        pButton->m_pWndParent = c.kind == Kind::MenuItemOnPopupMenu ? static_cast<CWnd*>(&m_menuBar) : &m_toolBar;
        pButton->m_nStyle = c.nStyle;
        CKVXPToolBar::SetCustomizeMode(c.bCustomize);
        m_manager.m_bDitherCheckedButtons = c.bDither;

        CButtonsSurface surface;
        m_manager.FillButtonInterior(surface.DC(), pButton, rect, c.nState);
        if (c.bExpectDither)
        {
            EXPECT_EQ(surface.At(rect.left + nBorder, rect.top + nBorder),
                      DitherAt(rect.left + nBorder, rect.top + nBorder));
            EXPECT_EQ(surface.At(20, 20), clrDither);
            EXPECT_EQ(surface.At(rect.right - nBorder - 1, rect.bottom - nBorder - 1),
                      DitherAt(rect.right - nBorder - 1, rect.bottom - nBorder - 1));
            EXPECT_EQ(surface.At(rect.left + nBorder - 1, 20), kBackground);
            EXPECT_EQ(surface.At(20, rect.bottom - nBorder), kBackground);
        }
        else
        {
            EXPECT_TRUE(surface.IsUntouched());
        }
    }
}

TEST_F(VisualManagerButtonsTest, OnGlassTheDitherIsOpaque)
{
    CKeep<BOOL> alpha(CKVXPImageStrip::s_bDrawWithAlpha, TRUE);
    CKVXPToolbarButton button;
    button.m_nStyle = TBBS_CHECKED;
    CButtonsSurface surface;
    m_manager.FillButtonInterior(surface.DC(), &button, CRect(0, 0, kSize, kSize), 0);
    EXPECT_EQ(surface.At(20, 20), ButtonsBrushColor(GetGlobalData()->m_brLight));
    EXPECT_EQ(surface.AlphaAt(20, 20), 0xFF);
}

TEST_F(VisualManagerButtonsTest, ShowAllRowIsOnlyLightenedWhenHighlighted)
{
    CKVXPShowAllButton button;
    button.m_pWndParent = &m_menuBar;
    button.m_nStyle = TBBS_CHECKED;
    for (int nState : {0, 1, 2})
    {
        SCOPED_TRACE(nState);
        CButtonsSurface surface;
        m_manager.FillButtonInterior(surface.DC(), &button, CRect(0, 0, kSize, kSize), nState);
        if (nState != 2)
        {
            EXPECT_TRUE(surface.IsUntouched());
            continue;
        }
        const COLORREF clr = surface.At(20, 20);
        EXPECT_NE(clr, kBackground);
        EXPECT_GE(GetRValue(clr), GetRValue(kBackground));
        EXPECT_GE(GetGValue(clr), GetGValue(kBackground));
        EXPECT_GE(GetBValue(clr), GetBValue(kBackground));
    }
}

namespace
{
struct BorderCase
{
    const char* name;
    int nState;
    BOOL bHighContrast;
    BOOL bOnGlass;
    COLORREF clrLeft;
    COLORREF clrRight;
};
}  // namespace

TEST_F(VisualManagerButtonsTest, BordersFramePressedSunkenHighlightedRaisedAndHighContrastInDarkShadow)
{
    CBarColors colors;
    const COLORREF clrShadow = RGB(10, 20, 30);
    const COLORREF clrHilite = RGB(240, 230, 220);
    const COLORREF clrDkShadow = RGB(5, 5, 60);
    const BorderCase cases[] = {
        {"normal", 0, FALSE, FALSE, kBackground, kBackground},
        {"pressed", 1, FALSE, FALSE, clrShadow, clrHilite},
        {"highlighted", 2, FALSE, FALSE, clrHilite, clrShadow},
        {"high contrast normal", 0, TRUE, FALSE, kBackground, kBackground},
        {"high contrast pressed", 1, TRUE, FALSE, clrDkShadow, clrDkShadow},
        {"high contrast highlighted", 2, TRUE, FALSE, clrDkShadow, clrDkShadow},
        {"glass pressed", 1, FALSE, TRUE, clrShadow, clrShadow},
        {"glass highlighted", 2, FALSE, TRUE, clrShadow, clrShadow},
    };
    const CRect rect(5, 5, 35, 35);
    CKVXPToolbarButton button;
    button.m_pWndParent = &m_toolBar;

    for (const BorderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKeep<BOOL> highContrast(GetGlobalData()->m_bBlackHighContrast, c.bHighContrast);
        CKeep<BOOL> alpha(CKVXPImageStrip::s_bDrawWithAlpha, c.bOnGlass);
        CButtonsSurface surface;
        m_manager.DrawButtonBorder(surface.DC(), &button, rect, c.nState);
        EXPECT_EQ(surface.At(rect.left, 20), c.clrLeft);
        EXPECT_EQ(surface.At(20, rect.top), c.clrLeft);
        EXPECT_EQ(surface.At(rect.right - 1, 20), c.clrRight);
        EXPECT_EQ(surface.At(20, rect.bottom - 1), c.clrRight);
        EXPECT_EQ(surface.At(20, 20), kBackground);
        EXPECT_EQ(surface.At(rect.left - 1, 20), kBackground);
        if (c.bOnGlass)
        {
            EXPECT_EQ(surface.AlphaAt(rect.left, 20), 0xFF);
        }
    }
}

namespace
{
// A menu button whose popup is shown, as the popup menu reports it.
class COpenMenuButton : public CKVXPToolbarMenuButton
{
public:
    BOOL HasOpenPopup() const override { return TRUE; }
};
}  // namespace

TEST_F(VisualManagerButtonsTest, AnOpenPopupOfAFlatMenuLookHasNoButtonBorder)
{
    CBarColors colors;
    COpenMenuButton open;
    CKVXPToolbarMenuButton closed;
    struct
    {
        BOOL bFlatMenu;
        CKVXPToolbarMenuButton* pButton;
        BOOL bExpectBorder;
    } const cases[] = {{TRUE, &open, FALSE}, {TRUE, &closed, TRUE}, {FALSE, &open, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bExpectBorder);
        m_manager.m_bFlatMenuLook = c.bFlatMenu;
        CButtonsSurface surface;
        m_manager.DrawToolbarMenuButtonBorder(surface.DC(), c.pButton, CRect(5, 5, 35, 35), 1, FALSE);
        EXPECT_EQ(surface.IsUntouched(), !c.bExpectBorder);
    }
}

TEST_F(VisualManagerButtonsTest, MenuItemHighlightFillsWithTheHighlightBrushAndKeepsTheTextColour)
{
    CKVXPToolbarMenuButton item;
    CButtonsSurface surface;
    COLORREF clrText = RGB(1, 2, 3);
    m_manager.DrawMenuItemHighlight(surface.DC(), &item, CRect(2, 2, 38, 38), clrText);
    EXPECT_EQ(surface.At(2, 2), ButtonsBrushColor(GetGlobalData()->m_brHilite));
    EXPECT_EQ(surface.At(37, 37), ButtonsBrushColor(GetGlobalData()->m_brHilite));
    EXPECT_EQ(surface.At(1, 1), kBackground);
    EXPECT_EQ(clrText, RGB(1, 2, 3));
}

TEST_F(VisualManagerButtonsTest, RarelyUsedItemsAreLightenedAndFramedSunken)
{
    CBarColors colors;
    CButtonsSurface surface;
    const CRect rect(4, 4, 36, 36);
    m_manager.DrawRarelyUsedMenuItems(surface.DC(), rect);
    EXPECT_EQ(surface.At(rect.left, 20), RGB(10, 20, 30));
    EXPECT_EQ(surface.At(rect.right - 1, 20), RGB(240, 230, 220));
    const COLORREF clrInside = surface.At(20, 20);
    EXPECT_NE(clrInside, kBackground);
    EXPECT_GE(GetRValue(clrInside), GetRValue(kBackground));
    EXPECT_EQ(surface.At(rect.left - 1, 20), kBackground);
}

TEST_F(VisualManagerButtonsTest, SplitSeparatorIsAnEtchedLineShortenedByItsFlag)
{
    CBarColors colors;
    const int x = 20;
    const int top = 5;
    const int bottom = 35;
    for (BOOL bShort : {TRUE, FALSE})
    {
        SCOPED_TRACE(bShort);
        const int nInset = bShort ? 1 : 4;
        CButtonsSurface surface;
        m_manager.DrawMenuSplitSeparator(surface.DC(), nullptr, x, top, x + 10, bottom, bShort);
        EXPECT_EQ(surface.At(x - 1, top + nInset), RGB(10, 20, 30));
        EXPECT_EQ(surface.At(x - 1, top + nInset - 1), kBackground);
        EXPECT_EQ(surface.At(x - 1, 20), RGB(10, 20, 30));
        EXPECT_EQ(surface.At(x, 20), RGB(240, 230, 220));
        EXPECT_EQ(surface.At(x, bottom - nInset - 1), RGB(240, 230, 220));
        EXPECT_EQ(surface.At(x, bottom - nInset), kBackground);
        EXPECT_EQ(surface.At(x + 1, 20), kBackground);
        EXPECT_EQ(surface.At(x - 2, 20), kBackground);
    }
}

TEST_F(VisualManagerButtonsTest, CheckMarksDependOnTheKindAndTheItemState)
{
    ASSERT_TRUE(CKVXPStdImages::Load());
    CKVXPToolbarMenuButton enabled;
    CKVXPToolbarMenuButton disabled;
    disabled.m_nStyle = TBBS_DISABLED;
    const CRect rect(0, 0, kSize, kSize);
    auto draw = [&](CKVXPToolbarMenuButton* pItem, BOOL bRadio) {
        CButtonsSurface surface;
        m_manager.DrawMenuCheckMark(surface.DC(), pItem, rect, FALSE, bRadio);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kSize; y++)
            for (int x = 0; x < kSize; x++)
                pixels.push_back(surface.At(x, y));
        return pixels;
    };
    const auto check = draw(&enabled, FALSE);
    EXPECT_NE(check, draw(&enabled, TRUE));
    EXPECT_NE(check, draw(&disabled, FALSE));
}

namespace
{
class CWholeItemManager : public CKVXPVisualManager
{
public:
    CWholeItemManager() : CKVXPVisualManager(TRUE) {}
    BOOL HighlightsWholeMenuItem() override { return TRUE; }
};
}  // namespace

TEST_F(VisualManagerButtonsTest, InHighContrastAWholeItemHighlightTakesTheSchemeOfTheHighlightColour)
{
    ASSERT_TRUE(CKVXPStdImages::Load());
    CKeep<BOOL> highContrast(GetGlobalData()->m_bBlackHighContrast, TRUE);
    CWholeItemManager manager;
    CKVXPToolbarMenuButton item;
    const CRect rect(0, 0, kSize, kSize);
    const int nScheme = CKVXPStdImages::GetSchemeForBackground(GetGlobalData()->m_clrHilite);
    for (int nScheme2 : {nScheme, 0})
    {
        SCOPED_TRACE(nScheme2);
        CButtonsSurface drawn;
        CButtonsSurface expected;
        manager.DrawMenuCheckMark(drawn.DC(), &item, rect, nScheme2 == nScheme, FALSE);
        CKVXPStdImages::DrawCentered(expected.DC(), 2, rect, nScheme2);
        for (int y = 0; y < kSize; y += 3)
            for (int x = 0; x < kSize; x += 3)
                ASSERT_EQ(drawn.At(x, y), expected.At(x, y)) << x << "," << y;
    }
}

TEST_F(VisualManagerButtonsTest, ToolbarButtonTextColours)
{
    CBarColors colors;
    const COLORREF clrGrayed = RGB(128, 1, 1);
    const COLORREF clrBarText = RGB(1, 128, 1);
    const COLORREF clrBtnText = RGB(1, 1, 128);
    struct
    {
        const char* name;
        UINT nId;
        UINT nStyle;
        BOOL bNoCustomize;
        BOOL bCustomizeMode;
        int nState;
        COLORREF clrPressed;
        COLORREF clrExpected;
    } const cases[] = {
        {"plain", 100, 0, FALSE, FALSE, 0, static_cast<COLORREF>(-1), clrBarText},
        {"disabled", 100, TBBS_DISABLED, FALSE, FALSE, 0, static_cast<COLORREF>(-1), clrGrayed},
        {"not customizable outside customize mode", 100, 0, TRUE, FALSE, 0, static_cast<COLORREF>(-1), clrBarText},
        {"not customizable in customize mode", 100, 0, TRUE, TRUE, 0, static_cast<COLORREF>(-1), clrGrayed},
        {"standard command in customize mode", SC_CLOSE, 0, FALSE, TRUE, 0, static_cast<COLORREF>(-1), clrGrayed},
        {"customizable in customize mode", 100, 0, FALSE, TRUE, 0, static_cast<COLORREF>(-1), clrBarText},
        {"state 2 without pressed colour", 100, 0, FALSE, FALSE, 2, static_cast<COLORREF>(-1), clrBtnText},
        {"state 2 with pressed colour", 100, 0, FALSE, FALSE, 2, RGB(9, 8, 7), RGB(9, 8, 7)},
        {"disabled in state 2", 100, TBBS_DISABLED, FALSE, FALSE, 2, RGB(9, 8, 7), clrGrayed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVXPToolbarButton button;
        button.m_nID = c.nId;
        button.m_nStyle = c.nStyle;
        button.m_bNoCustomize = c.bNoCustomize;
        CKVXPToolBar::SetCustomizeMode(c.bCustomizeMode);
        CKVXPToolBar::SetPressedTextColor(c.clrPressed);
        EXPECT_EQ(m_manager.GetToolbarButtonTextColor(&button, c.nState), c.clrExpected);
    }
}

TEST_F(VisualManagerButtonsTest, MenuItemTextColours)
{
    CBarColors colors;
    const COLORREF clrGrayed = RGB(128, 1, 1);
    const COLORREF clrTextHilite = RGB(200, 200, 1);
    const COLORREF clrBtnFace = RGB(1, 200, 200);
    const COLORREF clrWindowText = RGB(200, 1, 200);
    CKVXPToolbarMenuButton item;
    EXPECT_EQ(m_manager.GetMenuItemTextColor(&item, TRUE, TRUE), clrBtnFace);
    EXPECT_EQ(m_manager.GetMenuItemTextColor(&item, TRUE, FALSE), clrTextHilite);
    EXPECT_EQ(m_manager.GetMenuItemTextColor(&item, FALSE, TRUE), clrGrayed);
    EXPECT_EQ(m_manager.GetMenuItemTextColor(&item, FALSE, FALSE), clrWindowText);

    EXPECT_EQ(m_manager.GetHighlightedMenuItemTextColor(&item), clrTextHilite);
    item.m_nStyle = TBBS_DISABLED;
    EXPECT_EQ(m_manager.GetHighlightedMenuItemTextColor(&item), clrGrayed);
}

TEST_F(VisualManagerButtonsTest, DisabledTextIsEmbossedExceptOnCheckedOrThirdStateButtons)
{
    const struct
    {
        UINT nStyle;
        BOOL bEmbossed;
    } cases[] = {{TBBS_DISABLED, TRUE},
                 {TBBS_DISABLED | TBBS_PRESSED, TRUE},
                 {TBBS_DISABLED | TBBS_CHECKED, FALSE},
                 {TBBS_DISABLED | TBBS_INDETERMINATE, FALSE}};
    for (const auto& c : cases)
    {
        CKVXPToolbarButton button;
        button.m_nStyle = c.nStyle;
        EXPECT_EQ(m_manager.UsesEmbossedDisabledText(&button, 0), c.bEmbossed) << std::hex << c.nStyle;
    }
}

TEST(VisualManagerButtonsModel, CustomizableUnlessStandardListedOrMarked)
{
    const struct
    {
        UINT nId;
        BOOL bNoCustomize;
        BOOL bListed;
        BOOL bCustomizable;
    } cases[] = {{100, FALSE, FALSE, TRUE},   {100, TRUE, FALSE, FALSE},    {100, FALSE, TRUE, FALSE},
                 {SC_CLOSE, FALSE, FALSE, FALSE}, {0xFF00, FALSE, FALSE, FALSE}};
    for (const auto& c : cases)
    {
        CKVXPToolbarButton button;
        button.m_nID = c.nId;
        button.m_bNoCustomize = c.bNoCustomize;
        POSITION pos = c.bListed ? CKVXPToolbarButton::s_lstNonCustomizableCommands.AddTail(c.nId) : nullptr;
        EXPECT_EQ(button.IsCustomizable(), c.bCustomizable) << c.nId;
        if (pos != nullptr)
            CKVXPToolbarButton::s_lstNonCustomizableCommands.RemoveAt(pos);
    }
}

TEST(VisualManagerButtonsModel, ImagesOfSeparatorsAreWidthsAndAMissingImageShowsTheText)
{
    CKVXPToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    separator.SetImageIndex(12);
    EXPECT_EQ(separator.m_iImage, 12);
    EXPECT_TRUE(separator.m_bImage);
    EXPECT_FALSE(separator.m_bText);

    CKVXPToolbarButton locked;
    locked.m_bLocked = TRUE;
    locked.m_nID = 100;
    locked.SetImageIndex(3);
    EXPECT_TRUE(locked.m_bImage);
    locked.SetImageIndex(-1);
    EXPECT_FALSE(locked.m_bImage);
    EXPECT_TRUE(locked.m_bText);
}

TEST(VisualManagerButtonsModel, ShowAllItemIsACreatableMenuButton)
{
    CObject* pObject = RUNTIME_CLASS(CKVXPShowAllButton)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CKVXPToolbarMenuButton)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CKVXPToolbarButton)));
    EXPECT_FALSE(static_cast<CKVXPToolbarButton*>(pObject)->HasOpenPopup());
    delete pObject;
}
