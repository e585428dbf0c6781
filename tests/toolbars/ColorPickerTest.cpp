// The colour palette bar, its cells and the colour menu button: which items the palette shows for a current
// colour, where the document colours appear, the button's XML form, and a choice reaching every button and
// torn-off bar of its command.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/XmlDom.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"
#include "toolbars/controls/ColorBar.h"
#include "toolbars/controls/ColorMenuButton.h"
#include "toolbars/controls/ToolBarColorButton.h"
#include "toolbars/controls/ToolbarColorComboBoxButton.h"

namespace
{
constexpr UINT kColorCmd = 32853;
constexpr UINT kColorBarId = 611;

CArray<COLORREF, COLORREF>* TestPalette(CArray<COLORREF, COLORREF>* pColors)
{
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    for (const COLORREF clr : colors)
        pColors->Add(clr);
    return pColors;
}

class ColorBarTest : public ToolbarFrameTest
{
protected:
    void TearDown() override
    {
        if (m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr)
            m_pBar->DestroyWindow();
        m_pBar.reset();
        ToolbarFrameTest::TearDown();
    }

    // A palette bar of four colours with automatic, document and other items, as a popup builds it.
    CKVXPColorBar* MakePaletteBar(COLORREF clrCurrent, COLORREF clrAutomatic, BOOL bStandAlone = FALSE)
    {
        if (m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr)
            m_pBar->DestroyWindow();
        CArray<COLORREF, COLORREF> colors;
        CList<COLORREF, COLORREF> lstDocColors;
        lstDocColors.AddTail(RGB(10, 20, 30));
        CKVXPColorBar source(*TestPalette(&colors), clrCurrent, L"Automatic", L"Other...", L"Document",
                             lstDocColors, 4, -1, -1, clrAutomatic, kColorCmd);
        m_pBar = bStandAlone ? std::make_unique<CKVXPColorBar>(source, kColorCmd)
                             : std::make_unique<CKVXPColorBar>(*TestPalette(&colors), clrCurrent, L"Automatic",
                                                               L"Other...", L"Document", lstDocColors, 4, -1, -1,
                                                               clrAutomatic, kColorCmd);
        EXPECT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kColorBarId));
        CSize size;
        m_pBar->ComputeContentSize(size, FALSE);
        m_pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBar->LayoutButtons();
        return m_pBar.get();
    }

    CKVXPToolBarColorButton* FindItem(BOOL (*pred)(const CKVXPToolBarColorButton&))
    {
        for (int i = 0; i < m_pBar->GetButtonCount(); i++)
        {
            auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, m_pBar->GetButtonAt(i));
            if (pItem != nullptr && pred(*pItem))
                return pItem;
        }
        return nullptr;
    }

    CKVXPToolBarColorButton* Preview()
    {
        return FindItem([](const CKVXPToolBarColorButton& item) -> BOOL { return item.m_bIsPreview; });
    }
    CKVXPToolBarColorButton* Other()
    {
        return FindItem([](const CKVXPToolBarColorButton& item) -> BOOL { return item.m_bIsOther; });
    }

    std::unique_ptr<CKVXPColorBar> m_pBar;
};

TEST_F(ColorBarTest, AutomaticCurrentColourHidesThePreview)
{
    MakePaletteBar((COLORREF)-1, RGB(0, 0, 0));
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(Preview()->m_rect.IsRectEmpty());
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    // The other button takes the whole width (less the margins).
    EXPECT_GT(Other()->m_rect.Width(), rectClient.Width() - 3 * 4 - m_pBar->GetCellSize().cx);
}

TEST_F(ColorBarTest, ColourOutsideThePaletteShowsSelectedInThePreview)
{
    MakePaletteBar(RGB(1, 2, 3), RGB(0, 0, 0));
    ASSERT_NE(Preview(), nullptr);
    EXPECT_FALSE(Preview()->m_rect.IsRectEmpty());
    EXPECT_TRUE(Preview()->m_bSelected);
    EXPECT_EQ(Preview()->m_Color, RGB(1, 2, 3));
    EXPECT_LE(Other()->m_rect.right, Preview()->m_rect.left);
    // A palette colour hides the preview again and is the selected box.
    m_pBar->SetColor(RGB(0, 255, 0));
    EXPECT_TRUE(Preview()->m_rect.IsRectEmpty());
    auto* pGreen = FindItem([](const CKVXPToolBarColorButton& item) -> BOOL
                            { return !item.IsTextItem() && !item.m_bIsPreview && item.m_Color == RGB(0, 255, 0); });
    ASSERT_NE(pGreen, nullptr);
    EXPECT_TRUE(pGreen->m_bSelected);
}

TEST_F(ColorBarTest, ConsecutiveSeparatorsCollapse)
{
    // A separator put right after another takes no room.
    MakePaletteBar(RGB(255, 0, 0), RGB(0, 0, 0));
    m_pBar->InsertSeparator(m_pBar->GetButtonCount() - 2);
    m_pBar->LayoutButtons();
    std::vector<CRect> separators;
    for (int i = 0; i < m_pBar->GetButtonCount(); i++)
    {
        if (m_pBar->GetButtonAt(i)->IsSeparator())
            separators.push_back(m_pBar->GetButtonAt(i)->m_rect);
    }
    ASSERT_EQ(separators.size(), 3u);
    EXPECT_FALSE(separators[0].IsRectEmpty());
    EXPECT_FALSE(separators[1].IsRectEmpty());
    EXPECT_TRUE(separators[2].IsRectEmpty());
}

TEST_F(ColorBarTest, BoxOfTheCurrentColourDrawsChecked)
{
    MakePaletteBar(RGB(255, 0, 0), RGB(0, 0, 0));
    auto* pRed = FindItem([](const CKVXPToolBarColorButton& item) -> BOOL
                          { return !item.IsTextItem() && !item.m_bIsPreview && item.m_Color == RGB(255, 0, 0); });
    ASSERT_NE(pRed, nullptr);
    ASSERT_TRUE(pRed->m_bSelected);
    EXPECT_EQ(pRed->m_nStyle & 0x10000u, 0u);

    const auto render = [&]()
    {
        CClientDC dcScreen(m_pBar.get());
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 40, 40);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 40, 40, RGB(128, 128, 128));
        const CRect rect(4, 4, 4 + pRed->m_rect.Width(), 4 + pRed->m_rect.Height());
        pRed->DrawButton(&dc, rect, nullptr);
        std::vector<COLORREF> pixels;
        for (int x = 4; x < rect.right; x++)
            pixels.push_back(dc.GetPixel(x, 4));
        dc.SelectObject(pOld);
        return pixels;
    };
    const std::vector<COLORREF> checked = render();
    pRed->m_bSelected = FALSE;
    const std::vector<COLORREF> plain = render();
    EXPECT_NE(checked, plain);
    EXPECT_EQ(pRed->m_nStyle & 0x10000u, 0u);
}

TEST_F(ColorBarTest, DocumentColoursShowInAPopupButNeverDocked)
{
    MakePaletteBar(RGB(255, 0, 0), RGB(0, 0, 0));
    auto* pDocument = FindItem([](const CKVXPToolBarColorButton& item) -> BOOL
                               { return item.m_bIsDocument && !item.m_bIsLabel; });
    ASSERT_NE(pDocument, nullptr);
    EXPECT_FALSE(pDocument->m_rect.IsRectEmpty());

    MakePaletteBar(RGB(255, 0, 0), RGB(0, 0, 0), TRUE);
    m_pDockManager->DockBarToSite(m_pBar.get(), KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->RecalcLayout();
    ASSERT_TRUE(m_pBar->IsDocked());
    m_pBar->LayoutButtons();
    for (int i = 0; i < m_pBar->GetButtonCount(); i++)
    {
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, m_pBar->GetButtonAt(i));
        if (pItem != nullptr && pItem->m_bIsDocument)
        {
            EXPECT_TRUE(pItem->m_rect.IsRectEmpty()) << i;
        }
    }
}

TEST(ColorBarPaletteTest, PaletteTakesAtMostAHundredColoursAndNeedsOne)
{
    CArray<COLORREF, COLORREF> colors;
    CPalette palette;
    EXPECT_FALSE(CKVXPColorBar::CreatePalette(colors, palette));
    for (int i = 0; i < 140; i++)
        colors.Add(RGB(i, 255 - i, i / 2));
    ASSERT_TRUE(CKVXPColorBar::CreatePalette(colors, palette));
    EXPECT_EQ(palette.GetEntryCount(), 100);
}

TEST(ColorMenuButtonXmlTest, ColoursAndAutomaticColourFromXml)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(L"<Button id=\"32853\" colorAutomatic=\"0\" colorSet=\"1\">"
                            L"<colors><color>f00</color><color>ff0000</color><color>zzzzzz</color></colors>"
                            L"</Button>"));
    CKVXPXmlElement elem = doc.GetDocumentElement();
    CKVXPColorMenuButton button;
    button.EnableAutomaticButton(L"Default color", RGB(1, 2, 3));
    button.ReadXmlAttributes(elem);
    CKVXPXmlNodeList children = elem.GetChildNodes();
    for (long i = 0; i < children.GetLength(); i++)
    {
        CKVXPXmlElement child = children.GetItem(i);
        button.ReadXmlChild(child);
    }
    EXPECT_EQ(button.GetAutomaticColor(), RGB(1, 2, 3));
    ASSERT_EQ(button.GetColors().GetSize(), 3);
    EXPECT_EQ(button.GetColors()[0], RGB(255, 0, 0));
    EXPECT_EQ(button.GetColors()[1], RGB(255, 0, 0));
    EXPECT_EQ(button.GetColors()[2], RGB(0, 0, 0));
}

class ColorMenuButtonTest : public ToolbarFrameTest
{
protected:
    CKVXPColorMenuButton* AddColorButton(UINT nBarID)
    {
        CKVXPToolBar* pBar = AddToolbar(nBarID, {});
        auto* pButton = new CKVXPColorMenuButton(kColorCmd, L"Color");
        pButton->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
        pBar->InsertButtonObject(pButton, -1);
        pBar->AdjustSize();
        m_pDockManager->RecalcLayout();
        return DYNAMIC_DOWNCAST(CKVXPColorMenuButton, pBar->GetButtonAt(0));
    }
};

TEST_F(ColorMenuButtonTest, ChoiceReachesEveryButtonAndATornOffBar)
{
    m_pFrame->m_handled.insert(kColorCmd);
    CKVXPColorMenuButton* pFirst = AddColorButton(701);
    CKVXPColorMenuButton* pSecond = AddColorButton(702);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);

    // The pointer away from the popup, so that the release that opened it is not taken for a choice.
    SetCursorPosAndWait(620, 460);
    ASSERT_TRUE(pFirst->OpenPopupMenu());
    auto* pPopup = DYNAMIC_DOWNCAST(CColorPopup, pFirst->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    std::unique_ptr<CKVXPColorBar> pTorn(pFirst->CreateTearOffBar(pPopup->GetColorBar()));
    ASSERT_TRUE(pTorn->Create(m_pFrame, WS_CHILD | CBRS_TOP, 703));

    CKVXPColorBar& bar = pPopup->GetColorBar();
    // The third box of the stock palette.
    int nChosen = -1;
    int nBoxes = 0;
    for (int i = 0; i < bar.GetButtonCount() && nChosen < 0; i++)
    {
        auto* pItem = DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, bar.GetButtonAt(i));
        if (pItem != nullptr && !pItem->IsTextItem() && !pItem->m_bIsPreview && ++nBoxes == 3)
            nChosen = i;
    }
    ASSERT_GE(nChosen, 0);
    const COLORREF clrChosen = DYNAMIC_DOWNCAST(CKVXPToolBarColorButton, bar.GetButtonAt(nChosen))->m_Color;
    m_pFrame->m_commands.clear();
    const CPoint pt = bar.GetButtonAt(nChosen)->m_rect.CenterPoint();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();

    EXPECT_EQ(pFirst->GetColor(), clrChosen);
    EXPECT_EQ(pSecond->GetColor(), clrChosen);
    EXPECT_EQ(pTorn->GetColor(), clrChosen);
    EXPECT_EQ(CKVXPColorMenuButton::GetColorByCmdID(kColorCmd), clrChosen);
    const auto nCommands = std::count_if(m_pFrame->m_commands.begin(), m_pFrame->m_commands.end(),
                                         [](const auto& record) { return record.nID == kColorCmd; });
    EXPECT_EQ(nCommands, 1);
    pTorn->DestroyWindow();
}
} // namespace

namespace
{
struct ColorComboCase
{
    int nMode;
    COLORREF clrDefault;
    BOOL bNone;
    int nCount;
    DWORD_PTR dwFirstData;
};

TEST(ToolbarColorComboTest, FillingModesListTheirItems)
{
    const ColorComboCase cases[] = {
        {CKVXPToolbarColorComboBoxButton::kPaletteColorsMode, 0xFF000000, FALSE, 11, 0xFF000000},
        {CKVXPToolbarColorComboBoxButton::kPaletteColorsMode, (COLORREF)-1, FALSE, 10, RGB(0, 122, 204)},
        {CKVXPToolbarColorComboBoxButton::kSystemColorsMode, 0xFF000000, FALSE, 30, ::GetSysColor(0)},
        {CKVXPToolbarColorComboBoxButton::kSystemColorsMode, 0xFF000000, TRUE, 31, (DWORD_PTR)(COLORREF)-1},
    };
    for (const ColorComboCase& c : cases)
    {
        CKVXPToolbarColorComboBoxButton button(32860, -1, 120);
        button.EnableNoneColor(c.bNone, L"None");
        if (c.nMode == CKVXPToolbarColorComboBoxButton::kPaletteColorsMode)
            button.FillPaletteColors(c.clrDefault);
        else
            button.FillSystemColors();
        EXPECT_EQ(button.GetCount(), c.nCount) << c.nMode << "/" << c.bNone;
        EXPECT_EQ(button.GetItemData(0), c.dwFirstData) << c.nMode << "/" << c.bNone;
        EXPECT_EQ(button.GetColorsMode(), c.nMode);
    }
}

TEST(ToolbarColorComboTest, ValueIsTheSelectedColourOrMinusOne)
{
    CKVXPToolbarColorComboBoxButton button(32860, -1, 120);
    button.FillPaletteColors(0xFF000000);
    VARIANT var;
    button.GetValueAsVariant(&var, VT_I4);
    EXPECT_EQ(var.vt, VT_I4);
    EXPECT_EQ(var.lVal, -1);

    ASSERT_TRUE(button.SelectItem(0, FALSE));
    button.GetValueAsVariant(&var, VT_I4);
    EXPECT_EQ(static_cast<DWORD>(var.lVal), 0xFF000000u);
    ASSERT_TRUE(button.SelectItem(2, FALSE));
    button.GetValueAsVariant(&var, VT_I4);
    EXPECT_EQ(static_cast<COLORREF>(var.lVal), RGB(160, 80, 0));
}

TEST(ToolbarColorComboTest, XmlModeRefillsTheItems)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(L"<Button id=\"32860\" colorsMode=\"0\" noneColor=\"TRUE\" noneColorLabel=\"None\"/>"));
    CKVXPXmlElement elem = doc.GetDocumentElement();
    CKVXPToolbarColorComboBoxButton button;
    button.ReadXmlAttributes(elem);
    EXPECT_EQ(button.GetColorsMode(), CKVXPToolbarColorComboBoxButton::kPaletteColorsMode);
    ASSERT_EQ(button.GetCount(), 12);
    EXPECT_EQ(button.GetItemData(0), (DWORD_PTR)(COLORREF)-1);
    EXPECT_EQ(button.GetItemData(1), (DWORD_PTR)0xFF000000);
}
} // namespace
