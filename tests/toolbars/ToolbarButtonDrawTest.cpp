#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/Accessibility.h"
#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kImageColor = RGB(0, 0, 255);
constexpr COLORREF kBadgeRed = RGB(237, 32, 36);
const CSize kImageSize(16, 15);
constexpr UINT kCommand = 0x7A10;

// Locked buttons keep the command manager out of the tests.
std::unique_ptr<CKVXPToolbarButton> MakeButton(int iImage, LPCWSTR lpszText = nullptr, UINT nID = kCommand)
{
    return std::make_unique<CKVXPToolbarButton>(nID, iImage, lpszText, FALSE, TRUE);
}

// One strip of two solid 16 x 15 images.
class CSolidStrip
{
public:
    CSolidStrip()
    {
        m_strip.m_sizeImage = kImageSize;
        m_strip.m_sizeImageOriginal = kImageSize;
        CWindowDC dcScreen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, kImageSize.cx * 2, kImageSize.cy);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, kImageSize.cx * 2, kImageSize.cy, kImageColor);
        dc.SelectObject(pOld);
        m_strip.AddImage(static_cast<HBITMAP>(bmp.Detach()));
    }

    CKVXPImageStrip m_strip;
};

// Draws the button the way a bar does: inside a drawing pass of the strip, in the bar font.
void DrawOnSurface(CTestSurface& surface, CKVXPToolbarButton& button, CKVXPImageStrip* pStrip, const CRect& rect,
                   BOOL bHighlight = FALSE, BOOL bGrayDisabled = TRUE)
{
    CFont* pOldFont = surface.m_dc.SelectObject(GetUtilities()->GetRegularFont(nullptr));
    CKVXPImageDrawState ds = {};
    const BOOL bPass = pStrip != nullptr && pStrip->BeginDrawing(ds);
    button.DrawButton(&surface.m_dc, rect, pStrip, TRUE, FALSE, bHighlight, TRUE, bGrayDisabled);
    if (bPass)
        pStrip->EndDrawing(ds);
    surface.m_dc.SelectObject(pOldFont);
}

}  // namespace

// --- Size

TEST(ToolbarButtonDrawSize, TableOfSizes)
{
    CTestSurface surface(4, 4);
    CFont* pOldFont = surface.m_dc.SelectObject(GetUtilities()->GetRegularFont(nullptr));
    const CSize sizeLabel = surface.m_dc.GetTextExtent(CString(L"Wide"));
    surface.m_dc.SelectObject(pOldFont);

    struct Case
    {
        const char* name;
        int iImage;
        LPCWSTR lpszText;
        BOOL bText;
        BOOL bSeparator;
        BOOL bVisible;
        int nDisplayMode;
        CSize sizeDefault;
        BOOL bHorz;
        CSize sizeExpected;
    };
    const Case cases[] = {
        {"default size", 0, nullptr, FALSE, FALSE, TRUE, 0, CSize(23, 22), TRUE, CSize(23, 22)},
        {"default image size", 0, nullptr, FALSE, FALSE, TRUE, 0, CSize(16, 15), TRUE, CSize(16, 15)},
        {"large icons", 0, nullptr, FALSE, FALSE, TRUE, 0, CSize(46, 44), TRUE, CSize(46, 44)},
        {"invisible", 0, nullptr, FALSE, FALSE, FALSE, 0, CSize(23, 22), TRUE, CSize(0, 0)},
        {"separator index 12", 12, nullptr, FALSE, TRUE, TRUE, 0, CSize(23, 22), TRUE, CSize(12, 22)},
        {"separator index -1", -1, nullptr, FALSE, TRUE, TRUE, 0, CSize(23, 22), TRUE, CSize(8, 22)},
        {"vertical separator", 12, nullptr, FALSE, TRUE, TRUE, 0, CSize(23, 22), FALSE, CSize(23, 8)},
        {"image and label", 0, L"Wide", TRUE, FALSE, TRUE, 0, CSize(23, 22), TRUE,
         CSize(23 + sizeLabel.cx + 6, 22)},
        {"vertical image and label", 0, L"Wide", TRUE, FALSE, TRUE, 0, CSize(23, 22), FALSE,
         CSize(23, 22 + sizeLabel.cx + 6)},
        {"label without image", -1, L"Wide", TRUE, FALSE, TRUE, 0, CSize(23, 22), TRUE,
         CSize(sizeLabel.cx + 9, 22)},
        {"hidden label", 0, L"Wide", FALSE, FALSE, TRUE, 0, CSize(23, 22), TRUE, CSize(23, 22)},
        {"mnemonic not measured", 0, L"&Wide", TRUE, FALSE, TRUE, 0, CSize(23, 22), TRUE,
         CSize(23 + sizeLabel.cx + 6, 22)},
        {"display mode 1", 0, nullptr, FALSE, FALSE, TRUE, 1, CSize(23, 22), TRUE, CSize(39, 22)},
        {"display mode 1 vertical", 0, nullptr, FALSE, FALSE, TRUE, 1, CSize(23, 22), FALSE, CSize(23, 22)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pButton = MakeButton(c.iImage, c.lpszText, c.bSeparator ? 0 : kCommand);
        if (c.bSeparator)
        {
            pButton->m_nStyle = TBBS_SEPARATOR;
            pButton->SetImageIndex(c.iImage);
        }
        pButton->m_bText = c.bText;
        pButton->m_bVisible = c.bVisible;
        pButton->m_nDisplayMode = c.nDisplayMode;
        pOldFont = surface.m_dc.SelectObject(GetUtilities()->GetRegularFont(nullptr));
        const CSize size = pButton->ComputeButtonSize(&surface.m_dc, c.sizeDefault, c.bHorz);
        surface.m_dc.SelectObject(pOldFont);
        EXPECT_EQ(size, c.sizeExpected);
    }
}

TEST(ToolbarButtonDrawSize, LabelBelowImageGrowsDownAndRecordsItsSize)
{
    CTestSurface surface(4, 4);
    auto pButton = MakeButton(0, L"Open");
    pButton->m_bTextBelow = TRUE;
    pButton->m_bText = FALSE;

    CFont* pOldFont = surface.m_dc.SelectObject(GetUtilities()->GetRegularFont(nullptr));
    const CSize size = pButton->ComputeButtonSize(&surface.m_dc, CSize(23, 22), TRUE);
    const CSize sizeText = surface.m_dc.GetTextExtent(CString(L"Open"));
    surface.m_dc.SelectObject(pOldFont);

    EXPECT_EQ(pButton->m_sizeLabel.cx, sizeText.cx + 6);
    EXPECT_EQ(pButton->m_sizeLabel.cy, sizeText.cy);
    EXPECT_EQ(size.cy, 22 + sizeText.cy + 1);
    EXPECT_EQ(size.cx, std::max(23, static_cast<int>(sizeText.cx) + 6) + 12);

    // Measured vertically the label is beside the image again, and the recorded size is cleared.
    pButton->ComputeButtonSize(&surface.m_dc, CSize(23, 22), FALSE);
    EXPECT_EQ(pButton->m_sizeLabel, CSize(0, 0));
}

// --- Drawing

class ToolbarButtonDrawPaint : public ::testing::Test
{
protected:
    void SetUp() override { CKVXPVisualManager::GetCurrent(); }

    CSolidStrip m_images;
};

TEST_F(ToolbarButtonDrawPaint, ImageStatesAndBorders)
{
    const CRect rect(0, 0, 23, 22);
    // The image is centred: (23 - 16) / 2, (22 - 15) / 2.
    const CPoint ptImage(3, 3);
    CKVXPGlobalData* pData = GetGlobalData();

    struct Case
    {
        const char* name;
        UINT nStyle;
        BOOL bHighlight;
        BOOL bGrayDisabled;
        BOOL bImageNormal;
        CPoint ptOffset;
        COLORREF clrTopLeft;
    };
    const Case cases[] = {
        {"plain", 0, FALSE, TRUE, TRUE, CPoint(0, 0), kWhite},
        {"highlighted", 0, TRUE, TRUE, TRUE, CPoint(0, 0), pData->m_clrBarHilite},
        {"checked", TBBS_CHECKBOX | TBBS_CHECKED, FALSE, TRUE, TRUE, CPoint(1, 1), pData->m_clrBarShadow},
        {"pressed", TBBS_PRESSED, TRUE, TRUE, TRUE, CPoint(1, 1), pData->m_clrBarShadow},
        {"disabled", TBBS_DISABLED, FALSE, TRUE, FALSE, CPoint(0, 0), kWhite},
        {"disabled highlighted", TBBS_DISABLED, TRUE, TRUE, FALSE, CPoint(0, 0), kWhite},
        {"disabled, no grey images", TBBS_DISABLED, FALSE, FALSE, TRUE, CPoint(0, 0), kWhite},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestSurface surface(40, 30);
        auto pButton = MakeButton(1);
        pButton->m_nStyle = c.nStyle;
        DrawOnSurface(surface, *pButton, &m_images.m_strip, rect, c.bHighlight, c.bGrayDisabled);

        const CPoint pt = ptImage + c.ptOffset;
        const CRect rectImage(pt, kImageSize);
        const int nImagePixels = surface.Count(rectImage, kImageColor);
        if (c.bImageNormal)
        {
            EXPECT_EQ(nImagePixels, kImageSize.cx * kImageSize.cy);
        }
        else
        {
            EXPECT_EQ(nImagePixels, 0);
        }
        // Nothing of the image outside its place.
        EXPECT_EQ(surface.CountAll(kImageColor), nImagePixels);
        EXPECT_EQ(surface.Pixel(0, 0), c.clrTopLeft);
        EXPECT_FALSE(pButton->m_bDrawingHighlighted);
    }
}

TEST_F(ToolbarButtonDrawPaint, CustomizeModeDrawsNeitherBorderNorShift)
{
    CTestSurface surface(40, 30);
    auto pButton = MakeButton(0);
    pButton->m_nStyle = TBBS_CHECKED | TBBS_DISABLED;
    CKVXPImageDrawState ds = {};
    ASSERT_TRUE(m_images.m_strip.BeginDrawing(ds));
    pButton->DrawButton(&surface.m_dc, CRect(0, 0, 23, 22), &m_images.m_strip, TRUE, TRUE, TRUE, TRUE, TRUE);
    m_images.m_strip.EndDrawing(ds);

    // A disabled button keeps its normal image in customize mode, in its place.
    EXPECT_EQ(surface.Count(CRect(CPoint(3, 3), kImageSize), kImageColor), kImageSize.cx * kImageSize.cy);
    EXPECT_EQ(surface.Pixel(0, 0), kWhite);
    EXPECT_EQ(surface.Pixel(22, 21), kWhite);
}

TEST_F(ToolbarButtonDrawPaint, LabelsBesideAndBelowTheImage)
{
    const COLORREF clrText = GetGlobalData()->m_clrBarText;
    const COLORREF clrGrey = GetGlobalData()->m_clrGrayedText;
    ASSERT_NE(clrText, kWhite);

    struct Case
    {
        const char* name;
        int iImage;
        BOOL bTextBelow;
        UINT nStyle;
        BOOL bGrayDisabled;
        COLORREF clrExpected;
    };
    const Case cases[] = {
        {"beside", 0, FALSE, 0, TRUE, clrText},
        {"below", 0, TRUE, 0, TRUE, clrText},
        {"without image", -1, FALSE, 0, TRUE, clrText},
        // The image keeps its normal form, the text takes the manager's disabled colour.
        {"disabled, no grey images", 0, FALSE, TBBS_DISABLED, FALSE, clrGrey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestSurface surface(120, 60);
        auto pButton = MakeButton(c.iImage, L"Wide");
        pButton->m_bText = !c.bTextBelow;
        pButton->m_bTextBelow = c.bTextBelow;
        pButton->m_nStyle = c.nStyle;
        CFont* pOldFont = surface.m_dc.SelectObject(GetUtilities()->GetRegularFont(nullptr));
        const CSize size = pButton->ComputeButtonSize(&surface.m_dc, CSize(23, 22), TRUE);
        surface.m_dc.SelectObject(pOldFont);
        const CRect rect(CPoint(0, 0), size);
        DrawOnSurface(surface, *pButton, &m_images.m_strip, rect, FALSE, c.bGrayDisabled);

        const BOOL bImage = c.iImage >= 0;
        if (bImage)
        {
            const int nImagePixels = surface.CountAll(kImageColor);
            EXPECT_EQ(nImagePixels, kImageSize.cx * kImageSize.cy);
        }
        // The label lies right of the image, or under it.
        const int nImageRight = bImage ? 3 + kImageSize.cx : 0;
        CRect rectLabel = c.bTextBelow ? CRect(0, 3 + kImageSize.cy, rect.right, rect.bottom)
                                       : CRect(nImageRight, 0, rect.right, rect.bottom);
        EXPECT_GT(surface.Count(rectLabel, c.clrExpected), 0);
        const CRect rectOther = c.bTextBelow ? CRect(0, 0, rect.right, 3 + kImageSize.cy) : CRect(0, 0, 0, 0);
        if (!rectOther.IsRectEmpty())
        {
            EXPECT_EQ(surface.Count(rectOther, c.clrExpected), 0);
        }
        EXPECT_EQ(surface.Count(CRect(rect.right, 0, 120, 60), c.clrExpected), 0);
    }
}

TEST_F(ToolbarButtonDrawPaint, VerticalLabelRunsDownUnderTheImage)
{
    const COLORREF clrText = GetGlobalData()->m_clrBarText;
    CTestSurface surface(40, 120);
    auto pButton = MakeButton(0, L"Wide");
    pButton->m_bText = TRUE;
    CFont* pOldFont = surface.m_dc.SelectObject(GetUtilities()->GetRegularFont(nullptr));
    const CSize size = pButton->ComputeButtonSize(&surface.m_dc, CSize(23, 22), FALSE);
    CKVXPImageDrawState ds = {};
    ASSERT_TRUE(m_images.m_strip.BeginDrawing(ds));
    pButton->DrawButton(&surface.m_dc, CRect(CPoint(0, 0), size), &m_images.m_strip, FALSE);
    m_images.m_strip.EndDrawing(ds);
    surface.m_dc.SelectObject(pOldFont);

    EXPECT_FALSE(pButton->m_bHorz);
    EXPECT_EQ(surface.CountAll(kImageColor), kImageSize.cx * kImageSize.cy);
    int nTopOfImage = -1;
    for (int y = 0; y < size.cy && nTopOfImage < 0; y++)
    {
        if (surface.Pixel(10, y) == kImageColor)
            nTopOfImage = y;
    }
    ASSERT_GE(nTopOfImage, 0);
    const int nImageBottom = nTopOfImage + kImageSize.cy;
    EXPECT_EQ(surface.Count(CRect(0, 0, size.cx, nImageBottom), clrText), 0);
    EXPECT_GT(surface.Count(CRect(0, nImageBottom, size.cx, size.cy), clrText), 0);
    EXPECT_EQ(surface.Count(CRect(0, size.cy, 40, 120), clrText), 0);
}

TEST_F(ToolbarButtonDrawPaint, ShadowedHotImageLiftsTheImage)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKeep keepShadow(pManager->m_bShadowHighlightedImage, TRUE);
    struct Case
    {
        const char* name;
        BOOL bHighlight;
        UINT nStyle;
        CPoint ptImage;
    };
    const Case cases[] = {
        {"hot", TRUE, 0, CPoint(2, 2)},
        {"cold", FALSE, 0, CPoint(3, 3)},
        // No shadow and, with shadows on, no pressed shift either.
        {"hot and checked", TRUE, TBBS_CHECKED, CPoint(3, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestSurface surface(40, 30);
        auto pButton = MakeButton(0);
        pButton->m_nStyle = c.nStyle;
        DrawOnSurface(surface, *pButton, &m_images.m_strip, CRect(0, 0, 23, 22), c.bHighlight);
        EXPECT_EQ(surface.Count(CRect(c.ptImage, kImageSize), kImageColor), kImageSize.cx * kImageSize.cy);
        EXPECT_EQ(surface.CountAll(kImageColor), kImageSize.cx * kImageSize.cy);
    }
}

TEST_F(ToolbarButtonDrawPaint, MnemonicUnderlinedOnlyWithKeyboardCues)
{
    const COLORREF clrText = GetGlobalData()->m_clrBarText;
    auto drawLabel = [&](LPCWSTR lpszText, BOOL bCues) {
        auto pSurface = std::make_unique<CTestSurface>(120, 40);
        CKeep keepCues(GetGlobalData()->m_bShowKeyboardCues, bCues);
        auto pButton = MakeButton(-1, lpszText);
        DrawOnSurface(*pSurface, *pButton, nullptr, CRect(0, 0, 100, 30));
        return pSurface->CountAll(clrText);
    };
    const int nPlain = drawLabel(L"Wide", FALSE);
    EXPECT_EQ(drawLabel(L"&Wide", FALSE), nPlain);
    EXPECT_GT(drawLabel(L"&Wide", TRUE), nPlain);
}

TEST_F(ToolbarButtonDrawPaint, FaceFillSkippedWhileRequested)
{
    CTestSurface surface(40, 30);
    auto pButton = MakeButton(0);
    pButton->m_nStyle = TBBS_CHECKED;
    pButton->FillButtonFace(&surface.m_dc, CRect(0, 0, 23, 22), FALSE, FALSE);
    const int nDithered = 23 * 22 - surface.Count(CRect(0, 0, 23, 22), kWhite);
    EXPECT_GT(nDithered, 0);

    surface.Fill(kWhite);
    pButton->m_wSkipFaceFill = 1;
    pButton->FillButtonFace(&surface.m_dc, CRect(0, 0, 23, 22), FALSE, FALSE);
    EXPECT_EQ(surface.CountAll(kWhite), 40 * 30);
}

// --- Badges

class ToolbarButtonDrawBadge : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GetCommandManager()->m_mapBadgeNumbers.RemoveKey(kCommand);
        GetCommandManager()->m_mapBadgeExtras.RemoveKey(kCommand);
    }
};

TEST_F(ToolbarButtonDrawBadge, NumberBadgeInTheButtonCorner)
{
    struct Case
    {
        const char* name;
        int nNumber;
        BOOL bTextBelow;
        BOOL bDrawn;
    };
    const Case cases[] = {
        {"five", 5, FALSE, TRUE},
        {"five, label below", 5, TRUE, TRUE},
        {"more than the limit", 1000, FALSE, TRUE},
        {"zero", 0, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetCommandManager()->m_mapBadgeNumbers.SetAt(kCommand, c.nNumber);
        auto pButton = MakeButton(0);
        pButton->m_bTextBelow = c.bTextBelow;
        pButton->m_bHorz = TRUE;
        pButton->SetButtonRect(CRect(10, 10, 70, 70));
        EXPECT_TRUE(pButton->HasBadge());

        const CRect rectBadge = pButton->GetBadgeRect();
        if (!c.bDrawn)
        {
            EXPECT_TRUE(rectBadge.IsRectEmpty());
            EXPECT_EQ(pButton->GetBadgeSize(), CSize(0, 0));
            continue;
        }
        // 18 x 18 fits in two thirds of a 60 x 60 button.
        EXPECT_EQ(rectBadge.Size(), CSize(18, 18));
        EXPECT_EQ(rectBadge.right, 70);
        EXPECT_EQ(c.bTextBelow ? rectBadge.top : rectBadge.bottom, c.bTextBelow ? 10 : 70);

        CTestSurface surface(80, 80);
        pButton->DrawBadge(&surface.m_dc);
        const int nRed = surface.Count(rectBadge, kBadgeRed);
        EXPECT_GT(nRed, 0);
        EXPECT_EQ(surface.CountAll(kBadgeRed), nRed);
    }
}

TEST_F(ToolbarButtonDrawBadge, ImageBadgeNeedsAFrameAndANonZeroImage)
{
    auto pButton = MakeButton(0);
    pButton->SetButtonRect(CRect(0, 0, 23, 22));
    EXPECT_FALSE(pButton->HasBadge());
    EXPECT_TRUE(pButton->GetBadgeRect().IsRectEmpty());

    GetCommandManager()->m_mapBadgeExtras.SetAt(kCommand, 0);
    EXPECT_TRUE(pButton->HasBadge());
    EXPECT_EQ(pButton->GetBadgeSize(), CSize(0, 0));

    // A badge number of 0 shows nothing, even with a badge image.
    GetCommandManager()->m_mapBadgeNumbers.SetAt(kCommand, 0);
    GetCommandManager()->m_mapBadgeExtras.SetAt(kCommand, 7);
    CTestSurface surface(30, 30);
    pButton->DrawBadge(&surface.m_dc);
    EXPECT_EQ(surface.CountAll(kWhite), 30 * 30);
}

TEST(ToolbarButtonDrawVisualManager, BadgeSizesAndDrawing)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    EXPECT_EQ(pManager->GetBadgeSize(CSize(20, 20)), CSize(12, 12));
    EXPECT_EQ(pManager->GetBadgeSize(CSize(27, 27)), CSize(12, 12));
    EXPECT_EQ(pManager->GetBadgeSize(CSize(28, 28)), CSize(18, 18));
    EXPECT_EQ(pManager->GetBadgeSize(CSize(100, 20)), CSize(12, 12));

    struct Case
    {
        const char* name;
        int nNumber;
        CRect rect;
        COLORREF clr;
        COLORREF clrExpected;
    };
    const Case cases[] = {
        {"none", 0, CRect(2, 2, 32, 32), 0xFF000000, kBadgeRed},
        {"small number", 5, CRect(2, 2, 32, 32), 0xFF000000, kBadgeRed},
        {"large number", 100, CRect(2, 2, 32, 32), 0xFF000000, kBadgeRed},
        {"small rectangle", 100, CRect(2, 2, 14, 14), 0xFF000000, kBadgeRed},
        {"no text", INT_MAX, CRect(2, 2, 32, 32), 0xFF000000, kBadgeRed},
        {"own colour", 5, CRect(2, 2, 32, 32), RGB(0, 128, 0), RGB(0, 128, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestSurface surface(40, 40);
        pManager->DrawBadge(&surface.m_dc, c.rect, c.nNumber, c.clr);
        const int nInside = surface.Count(c.rect, c.clrExpected);
        if (c.nNumber < 1)
        {
            EXPECT_EQ(surface.CountAll(kWhite), 40 * 40);
        }
        else
        {
            EXPECT_GT(nInside, 0);
        }
        EXPECT_EQ(surface.Count(CRect(0, 0, 40, 40), c.clrExpected), nInside);
    }
}

TEST(ToolbarButtonDrawVisualManager, DefaultAnswersAndCustomizeListItem)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    EXPECT_EQ(pManager->GetButtonExtraSize(), CSize(0, 0));
    EXPECT_TRUE(pManager->IsPressedContentShifted());
    EXPECT_FALSE(pManager->UsesUppercaseMenuBarText());

    CKVXPGlobalData* pData = GetGlobalData();
    CTestSurface surface(60, 20, RGB(1, 2, 3));
    EXPECT_EQ(pManager->FillCustomizeListItem(&surface.m_dc, CRect(0, 0, 60, 20), FALSE), pData->m_clrWindowText);
    EXPECT_EQ(surface.CountAll(pData->m_clrWindow), 60 * 20);

    EXPECT_EQ(pManager->FillCustomizeListItem(&surface.m_dc, CRect(0, 0, 60, 20), TRUE), pData->m_clrTextHilite);
    EXPECT_EQ(surface.Pixel(0, 0), pData->m_clrHilite);
    EXPECT_EQ(surface.Pixel(30, 10), pData->m_clrHilite);
    // The inverted frame lies one pixel inside.
    EXPECT_NE(surface.Pixel(5, 1), pData->m_clrHilite);
    EXPECT_NE(surface.Pixel(1, 10), pData->m_clrHilite);
}

// --- Text to draw and the command list

TEST(ToolbarButtonDrawText, MenuShortcutKeptOutOfTranslation)
{
    CKVXPLocalizationManager* pLocal = GetLocalizationManager();
    pLocal->AddTranslation(KVXPLocalizedCommandLabel, L"&Open", L"&Ouvrir");
    pLocal->AddTranslation(KVXPLocalizedCommandLabel, L"&Open\tCtrl+O", L"&Ouvrir (bar)");
    pLocal->EnableLocalization(TRUE);

    auto pButton = MakeButton(0, L"&Open\tCtrl+O");
    pButton->m_bInMenu = TRUE;
    const CString strMenu = pButton->GetTextToDraw();
    pButton->m_bInMenu = FALSE;
    const CString strBar = pButton->GetTextToDraw();

    pLocal->EnableLocalization(FALSE);
    pLocal->RemoveAllTranslations();
    EXPECT_EQ(strMenu, CString(L"&Ouvrir\tCtrl+O"));
    // On a bar the whole label is one text.
    EXPECT_EQ(strBar, CString(L"&Ouvrir (bar)"));
}

TEST(ToolbarButtonDrawText, CommandListEntry)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CTestSurface surface(200, 24, RGB(1, 2, 3));
    auto pButton = MakeButton(-1, L"Entry");
    CFont* pOldFont = surface.m_dc.SelectObject(GetUtilities()->GetRegularFont(nullptr));
    const int nWidth = pButton->DrawInCommandList(&surface.m_dc, CRect(0, 0, 200, 24), TRUE);
    const CSize sizeText = surface.m_dc.GetTextExtent(CString(L"Entry"));
    surface.m_dc.SelectObject(pOldFont);

    const int nCell = CKVXPToolBar::GetMenuImageSizeFor(nullptr).cx + 6;
    EXPECT_EQ(nWidth, sizeText.cx + nCell);
    // Without an image the whole entry is the selected item.
    EXPECT_EQ(surface.Pixel(3, 12), pData->m_clrHilite);
    EXPECT_GT(surface.Count(CRect(nCell, 0, 200, 24), pData->m_clrTextHilite), 0);
    EXPECT_TRUE(pButton->m_bText);
}

// --- Accessibility

class ToolbarButtonDrawAccessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Accessibility", WS_OVERLAPPEDWINDOW, CRect(50, 60, 400, 300)));
    }
    void TearDown() override
    {
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
    }

    CFrameWnd* m_pFrame = nullptr;
};

TEST_F(ToolbarButtonDrawAccessibility, RecordOfTheButton)
{
    struct Case
    {
        const char* name;
        UINT nStyle;
        BOOL bVisible;
        BOOL bHiddenByLayout;
        DWORD dwState;
    };
    const Case cases[] = {
        {"plain", 0, TRUE, FALSE, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HOTTRACKED},
        {"checked", TBBS_CHECKBOX | TBBS_CHECKED, TRUE, FALSE,
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_HOTTRACKED},
        {"disabled", TBBS_DISABLED, TRUE, FALSE,
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_HOTTRACKED},
        {"pressed", TBBS_PRESSED, TRUE, FALSE, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED},
        {"hidden by the user", 0, FALSE, FALSE, STATE_SYSTEM_INVISIBLE},
        {"hidden by the layout", TBBS_CHECKED, TRUE, TRUE, STATE_SYSTEM_INVISIBLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pButton = MakeButton(0, L"&Open\tCtrl+O");
        pButton->m_nStyle = c.nStyle;
        pButton->m_bVisible = c.bVisible;
        pButton->m_bHiddenByLayout = c.bHiddenByLayout;
        pButton->SetButtonRect(CRect(5, 6, 28, 28));

        CKVXPAccessibilityData data;
        data.m_strItemValue = L"stale";
        ASSERT_TRUE(pButton->FillAccessibilityInfo(m_pFrame, data));
        EXPECT_EQ(data.m_strItemName, CString(L"Open"));
        EXPECT_TRUE(data.m_strItemValue.IsEmpty());
        EXPECT_EQ(data.m_strItemAction, CString(L"Press"));
        EXPECT_EQ(data.m_nItemRole, ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(data.m_bItemFound, 1);
        EXPECT_EQ(data.m_dwItemState, c.dwState);

        CRect rectExpected(5, 6, 28, 28);
        m_pFrame->ClientToScreen(&rectExpected);
        EXPECT_EQ(CRect(data.m_rectItem), rectExpected);
    }
}

TEST_F(ToolbarButtonDrawAccessibility, ShortcutFromTheMnemonicAndTooltipName)
{
    auto pButton = MakeButton(0, L"&Open\tCtrl+O");
    CKVXPAccessibilityData data;
    {
        CKeep keep(GetGlobalData()->m_bAccKeyboardShortcuts, TRUE);
        pButton->FillAccessibilityInfo(m_pFrame, data);
    }
    EXPECT_EQ(data.m_strItemShortcut, CString(L"O"));

    // A mnemonic as the last character gives no shortcut of its own.
    auto pTrailing = MakeButton(0, L"Open&");
    {
        CKeep keep(GetGlobalData()->m_bAccKeyboardShortcuts, TRUE);
        pTrailing->FillAccessibilityInfo(m_pFrame, data);
    }
    EXPECT_NE(data.m_strItemShortcut, CString(L"&"));
    EXPECT_EQ(data.m_strItemName, CString(L"Open"));
}

// --- On a toolbar of a frame

class ToolbarButtonDrawOnBar : public ToolbarFrameTest
{
};

TEST_F(ToolbarButtonDrawOnBar, FrameToolbarAndHiddenBar)
{
    CKVXPToolBar* pBar = AddToolbar(0xE810, {{0x7A20, 0, L"&Save"}, {0x7A21, 1, L"Print"}});
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetButtonCount(), 2);
    CKVXPToolbarButton* pButton = pBar->GetButtonAt(0);
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->IsOnFrameToolbar());
    EXPECT_EQ(pButton->m_bOnToolbarLook, pBar->UsesButtonPadding());

    CKVXPToolbarButton loose(0x7A22, 0, L"Loose", FALSE, TRUE);
    EXPECT_FALSE(loose.IsOnFrameToolbar());

    CKVXPAccessibilityData data;
    pButton->FillAccessibilityInfo(pBar, data);
    EXPECT_EQ(data.m_strItemName, CString(L"Save"));
    EXPECT_NE(data.m_dwItemState & STATE_SYSTEM_FOCUSABLE, 0u);
    CRect rectExpected = pButton->m_rect;
    pBar->ClientToScreen(&rectExpected);
    EXPECT_EQ(CRect(data.m_rectItem), rectExpected);

    // Every button of a bar that is not shown is invisible.
    pBar->ShowWindow(SW_HIDE);
    pButton->FillAccessibilityInfo(pBar, data);
    EXPECT_EQ(data.m_dwItemState, static_cast<DWORD>(STATE_SYSTEM_INVISIBLE));
}
