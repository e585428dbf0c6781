// Layout of real toolbars docked in a frame: button sizes, separators, large icons, wrapped rows, the sizes
// the docking framework receives.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "core/Utilities.h"
#include "docking/MiniFrameWnd.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
constexpr DWORD kSizeDynamic = 0x4;

// Buttons with images, so that each one takes the full default size.
std::vector<ToolbarButtonDef> PlainButtons(int nCount, UINT nFirstID = 100)
{
    std::vector<ToolbarButtonDef> defs;
    for (int i = 0; i < nCount; i++)
        defs.push_back({nFirstID + static_cast<UINT>(i), i, nullptr});
    return defs;
}

CRect RectAt(CKVXPToolBar* pBar, int iIndex)
{
    CKVXPToolbarButton* pButton = pBar->GetButtonAt(iIndex);
    return pButton != nullptr ? pButton->m_rect : CRect(-1, -1, -1, -1);
}

BOOL HiddenAt(CKVXPToolBar* pBar, int iIndex)
{
    CKVXPToolbarButton* pButton = pBar->GetButtonAt(iIndex);
    return pButton != nullptr && pButton->m_bHiddenByLayout;
}
} // namespace

class ToolBarLayoutTest : public ToolbarFrameTest
{
protected:
    // Lays the buttons out again after the test changed sizes or options.
    static void Relayout(CKVXPToolBar* pBar)
    {
        pBar->UpdateLayout();
        pBar->LayoutButtons();
    }
};

TEST_F(ToolBarLayoutTest, ButtonsTakeTheDefaultSizeAndLargeIconsDoubleIt)
{
    CKVXPToolBar* pBar = AddToolbar(1000, PlainButtons(3));
    ASSERT_EQ(pBar->GetButtonCount(), 3);
    const int nTextHeight = GetUtilities()->GetTextHeight(pBar, TRUE);

    struct
    {
        BOOL bLarge;
        CSize sizeButton;
        CSize sizeImage;
    } cases[] = {
        {FALSE, CSize(23, 22), CSize(16, 15)},
        {TRUE, CSize(46, 44), CSize(32, 30)},
        {FALSE, CSize(23, 22), CSize(16, 15)},
    };
    for (const auto& c : cases)
    {
        CKVXPToolBar::SetLargeIcons(c.bLarge);
        pBar->LayoutButtons();
        EXPECT_EQ(CKVXPToolBar::GetCurrentButtonSize(), c.sizeButton) << c.bLarge;
        EXPECT_EQ(CKVXPToolBar::GetCurrentImageSize(), c.sizeImage) << c.bLarge;
        EXPECT_EQ(pBar->GetBaseButtonSize(TRUE), c.sizeButton) << c.bLarge;
        // The row is never lower than a line of the bar's text.
        const CSize sizeRow(c.sizeButton.cx, std::max(static_cast<int>(c.sizeButton.cy), nTextHeight));
        EXPECT_EQ(pBar->GetButtonSize(), sizeRow) << c.bLarge;
        for (int i = 0; i < 3; i++)
        {
            const CRect rect = RectAt(pBar, i);
            EXPECT_EQ(rect.Size(), sizeRow) << c.bLarge << " " << i;
            EXPECT_EQ(rect.left, 1 + i * sizeRow.cx) << c.bLarge << " " << i;
        }
    }

    // A bar that does not follow the option keeps the normal size.
    CKVXPToolBar::SetLargeIcons(TRUE);
    pBar->SetFollowsLargeIcons(FALSE);
    EXPECT_EQ(pBar->GetBaseButtonSize(TRUE), CSize(23, 22));
    pBar->SetFollowsLargeIcons(TRUE);
    CKVXPToolBar::SetLargeIcons(FALSE);
}

TEST_F(ToolBarLayoutTest, LargeIconsCountAsAppliedOnlyWithTheirSizes)
{
    const struct
    {
        BOOL bSet;
        BOOL bAsked;
        BOOL bApplied;
    } cases[] = {{FALSE, FALSE, TRUE}, {FALSE, TRUE, FALSE}, {TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}};
    for (const auto& c : cases)
    {
        CKVXPToolBar::SetLargeIcons(c.bSet);
        EXPECT_EQ(CKVXPToolBar::AreLargeIconsApplied(c.bAsked), c.bApplied) << c.bSet << " " << c.bAsked;
    }
    // The option read before the bars exist, its sizes not set yet, is not applied.
    CKVXPToolBar::SetLargeIcons(FALSE);
    CKVXPToolBar::s_bLargeIcons = TRUE;
    EXPECT_FALSE(CKVXPToolBar::AreLargeIconsApplied(TRUE));
    CKVXPToolBar::SetLargeIcons(FALSE);
}

TEST_F(ToolBarLayoutTest, SeparatorsTakeTheirWidthAndCollapseWhereTheyMeet)
{
    CKVXPToolBar* pBar = AddToolbar(1001, {{100, 0, nullptr},
                                           {kSeparatorId, 0, nullptr},
                                           {101, 1, nullptr},
                                           {kSeparatorId, 0, nullptr},
                                           {kSeparatorId, 0, nullptr},
                                           {102, 2, nullptr},
                                           {kSeparatorId, 0, nullptr},
                                           {103, 3, nullptr}});
    ASSERT_EQ(pBar->GetButtonCount(), 8);
    // A separator's standard image index of 1 or more is its width.
    pBar->GetButtonAt(6)->m_iImage = 12;
    pBar->LayoutButtons();
    const int nRow = pBar->GetRowHeight();

    struct
    {
        int iIndex;
        int nWidth;
        BOOL bHidden;
    } cases[] = {
        {0, 23, FALSE}, {1, 8, FALSE}, {2, 23, FALSE}, {3, 8, FALSE},
        {4, 0, TRUE},   {5, 23, FALSE}, {6, 12, FALSE}, {7, 23, FALSE},
    };
    int x = 1;
    for (const auto& c : cases)
    {
        const CRect rect = RectAt(pBar, c.iIndex);
        EXPECT_EQ(rect.Width(), c.nWidth) << c.iIndex;
        EXPECT_EQ(HiddenAt(pBar, c.iIndex), c.bHidden) << c.iIndex;
        EXPECT_EQ(rect.left, x) << c.iIndex;
        if (!c.bHidden)
        {
            EXPECT_EQ(rect.Height(), nRow) << c.iIndex;
        }
        x += c.nWidth;
    }

    // Removing the button between two separators leaves one of them.
    ASSERT_TRUE(pBar->RemoveButtonAt(5));
    pBar->LayoutButtons();
    int nVisibleSeparators = 0;
    for (int i = 0; i < pBar->GetButtonCount(); i++)
    {
        if (pBar->GetButtonAt(i)->IsSeparator() && !HiddenAt(pBar, i))
            nVisibleSeparators++;
    }
    EXPECT_EQ(nVisibleSeparators, 2);
}

TEST_F(ToolBarLayoutTest, VerticalBarStacksButtonsInOneColumn)
{
    CKVXPToolBar* pBar = AddToolbar(1002, {{100, 0, nullptr}, {kSeparatorId, 0, nullptr}, {101, 1, nullptr}},
                                    FALSE);
    m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_LEFT);
    m_pDockManager->RecalcLayout();
    ASSERT_FALSE(pBar->IsHorizontalBar());
    pBar->LayoutButtons();

    const int nColumn = pBar->GetColumnWidth();
    const CRect rect0 = RectAt(pBar, 0);
    const CRect rectSep = RectAt(pBar, 1);
    const CRect rect1 = RectAt(pBar, 2);
    EXPECT_EQ(rect0.top, 1);
    EXPECT_EQ(rect0.Width(), nColumn);
    // A separator of a vertical bar is 8 pixels high and as wide as a column.
    EXPECT_EQ(rectSep.top, rect0.bottom);
    EXPECT_EQ(rectSep.Height(), 8);
    EXPECT_EQ(rectSep.Width(), nColumn);
    EXPECT_EQ(rect1.top, rectSep.bottom);
    EXPECT_EQ(rect1.left, rect0.left);

    // The docking framework gets a column: the width of one button, the height of all of them.
    const CSize size = pBar->ComputeStretchSize(FALSE, FALSE);
    CRect rectInset(0, 0, 0, 0);
    pBar->AdjustRectForBorders(rectInset, FALSE);
    EXPECT_EQ(size.cx, nColumn - rectInset.Width());
    EXPECT_EQ(size.cy, 1 + rect0.Height() + 8 + rect1.Height() - rectInset.Height());
}

TEST_F(ToolBarLayoutTest, NarrowWidthWrapsRowsFivePixelsApart)
{
    CKVXPToolBar* pBar = AddToolbar(1003, PlainButtons(6));
    const int nRow = pBar->GetRowHeight();

    struct
    {
        int nWidth;
        int nRows;
    } cases[] = {{0x7FFF, 1}, {3 * 23, 2}, {2 * 23, 3}, {23, 6}, {0, 6}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(pBar->WrapButtons(c.nWidth, 0x7FFF), c.nRows) << c.nWidth;
        pBar->LayoutButtons();
        const int nPerRow = 6 / c.nRows;
        for (int i = 0; i < 6; i++)
        {
            const CRect rect = RectAt(pBar, i);
            EXPECT_EQ(rect.top, (i / nPerRow) * (nRow + 5)) << c.nWidth << " " << i;
            EXPECT_EQ(rect.left, 1 + (i % nPerRow) * 23) << c.nWidth << " " << i;
            EXPECT_EQ(pBar->GetButtonAt(i)->m_bWrap, i % nPerRow == nPerRow - 1 && i != 5) << c.nWidth << " " << i;
        }
    }

    // Sizing to a length finds the narrowest width with the same rows: 100 pixels hold 4 buttons a row, and
    // two rows of three are just as many rows.
    pBar->SizeToolBar(100);
    pBar->LayoutButtons();
    EXPECT_TRUE(pBar->GetButtonAt(2)->m_bWrap);
    EXPECT_EQ(RectAt(pBar, 3).top, nRow + 5);
    CSize sizeContent;
    pBar->ComputeContentSize(sizeContent, FALSE);
    EXPECT_EQ(sizeContent, CSize(1 + 3 * 23, 2 * nRow + 5));

    // A separator that ends a row stays and marks a 5-pixel band across the bar under the row.
    ASSERT_EQ(pBar->InsertSeparator(3), 3);
    EXPECT_EQ(pBar->WrapButtons(3 * 23, 0x7FFF), 2);
    pBar->LayoutButtons();
    EXPECT_TRUE(pBar->GetButtonAt(3)->m_bWrap);
    EXPECT_FALSE(HiddenAt(pBar, 3));
    EXPECT_EQ(RectAt(pBar, 4).left, 1);
    CRect rectClient;
    pBar->GetClientAreaRect(rectClient);
    CRect rectBand;
    pBar->GetSeparatorRect(pBar->GetButtonAt(3), rectBand, TRUE);
    EXPECT_EQ(rectBand, CRect(rectClient.left, nRow, rectClient.right, nRow + 5));

    // A separator that would start a row takes no space.
    pBar->WrapButtons(0x7FFF, 0x7FFF);
    pBar->GetButtonAt(2)->m_bWrap = TRUE;
    pBar->LayoutButtons();
    EXPECT_TRUE(HiddenAt(pBar, 3));
    EXPECT_EQ(RectAt(pBar, 3).Width(), 0);
    EXPECT_EQ(RectAt(pBar, 4).left, 1);
    EXPECT_EQ(RectAt(pBar, 4).top, nRow + 5);
}

TEST_F(ToolBarLayoutTest, FloatingDynamicBarWrapsToTheGivenLength)
{
    CKVXPToolBar* pBar = AddToolbar(1004, PlainButtons(6));
    pBar->SetControlBarStyle(pBar->GetControlBarStyle() | kSizeDynamic);
    ASSERT_TRUE(pBar->FloatBar(CRect(100, 100, 300, 160), 0, TRUE));
    ASSERT_TRUE(pBar->IsFloating());
    const int nRow = pBar->GetRowHeight();

    CRect rectInset(0, 0, 0, 0);
    pBar->AdjustRectForBorders(rectInset, TRUE);
    // The length given covers the borders too; two buttons fit a row.
    const CSize size = pBar->ComputeLayoutSize(0x2 | 0x40, 2 * 23 + 1 - rectInset.Width());
    EXPECT_EQ(pBar->GetMRUWidth(), 2 * 23 + 1);
    pBar->LayoutButtons();
    EXPECT_EQ(size.cy, 3 * nRow + 2 * 5 - rectInset.Height());
    EXPECT_EQ(RectAt(pBar, 2).top, nRow + 5);
    EXPECT_EQ(RectAt(pBar, 4).top, 2 * (nRow + 5));
    EXPECT_FALSE(HiddenAt(pBar, 5));
}

TEST_F(ToolBarLayoutTest, MenuImageSizeKeepsTheMinimumOfTwenty)
{
    CKeep keepMenuImage(CKVXPToolBar::s_sizeMenuImage);
    CKeep keepForce(CKVXPToolBar::s_bForceMenuImages20);
    struct
    {
        CSize sizeMenuImage;
        BOOL bForce;
        CSize sizeExpected;
    } cases[] = {
        {CSize(-1, -1), FALSE, CSize(16, 15)},
        {CSize(16, 16), FALSE, CSize(16, 16)},
        {CSize(16, 16), TRUE, CSize(20, 20)},
        {CSize(24, 24), TRUE, CSize(24, 24)},
    };
    for (const auto& c : cases)
    {
        CKVXPToolBar::s_sizeMenuImage = c.sizeMenuImage;
        CKVXPToolBar::s_bForceMenuImages20 = c.bForce;
        EXPECT_EQ(CKVXPToolBar::GetMenuImageSizeFor(nullptr), c.sizeExpected) << c.sizeMenuImage.cx << c.bForce;
    }
}

TEST_F(ToolBarLayoutTest, NewSizesReachTheSharedImagesAndTheBars)
{
    CKVXPToolBar* pBar = AddToolbar(1005, PlainButtons(2));
    CKVXPToolBar::SetSizes(CSize(30, 28), CSize(24, 24));
    Relayout(pBar);
    EXPECT_EQ(CKVXPToolBar::s_Images.m_sizeImage, CSize(24, 24));
    EXPECT_EQ(CKVXPToolBar::s_LargeImages.m_sizeImage, CSize(48, 48));
    EXPECT_EQ(RectAt(pBar, 1).left, 1 + 30);
    EXPECT_EQ(RectAt(pBar, 0).Width(), 30);

    // A locked bar keeps its own sizes.
    pBar->SetLocked(TRUE);
    pBar->SetLockedSizes(CSize(40, 36), CSize(32, 32));
    EXPECT_EQ(pBar->GetBaseButtonSize(TRUE), CSize(40, 36));
    EXPECT_EQ(pBar->m_LargeImages.m_sizeImage, CSize(64, 64));
    pBar->SetLocked(FALSE);

    CKVXPToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    Relayout(pBar);
    EXPECT_EQ(RectAt(pBar, 1).left, 1 + 23);
}

TEST_F(ToolBarLayoutTest, DockedBarGetsItsContentSizeFromTheDockLayout)
{
    CKVXPToolBar* pBar = AddToolbar(1006, PlainButtons(4));
    PumpMessages();
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    const CSize size = pBar->ComputeStretchSize(FALSE, TRUE);
    EXPECT_EQ(rectWnd.Size(), size);
    CRect rectInset(0, 0, 0, 0);
    pBar->AdjustRectForBorders(rectInset, TRUE);
    EXPECT_EQ(size.cx, 1 + 4 * 23 - rectInset.Width());

    // Adding a button and updating the layout widens the window.
    pBar->InsertButtonObject(new CKVXPToolbarButton(200, 4, nullptr), -1);
    pBar->UpdateLayout();
    PumpMessages();
    pBar->GetWindowRect(rectWnd);
    EXPECT_EQ(rectWnd.Width(), size.cx + 23);
    EXPECT_EQ(RectAt(pBar, 4).left, 1 + 4 * 23);

    // The dock bar keeps the row's room after the bar resized itself (it used to collapse to nothing).
    CRect rectDockBar;
    pBar->GetParentDockBar()->GetWindowRect(rectDockBar);
    EXPECT_GE(rectDockBar.bottom, rectWnd.bottom);
    EXPECT_LE(rectDockBar.top, rectWnd.top);
}

TEST_F(ToolBarLayoutTest, TextLabelsGoUnderTheImagesOfAHorizontalBar)
{
    CKVXPToolBar* pBar = AddToolbar(1007, {{100, 0, L"Open"}, {kSeparatorId, 0, nullptr}, {101, 1, L"Save all"}});
    pBar->EnableTextLabels(TRUE);
    pBar->LayoutButtons();

    EXPECT_TRUE(pBar->GetButtonAt(0)->m_bTextBelow);
    EXPECT_FALSE(pBar->GetButtonAt(1)->m_bTextBelow);
    EXPECT_TRUE(pBar->GetButtonAt(2)->m_bTextBelow);
    const int nLabelHeight = pBar->ComputeTextLabelHeight();
    EXPECT_GT(nLabelHeight, 22);
    EXPECT_TRUE(pBar->m_bLabelsTaller);
    // Every button of the row, the separator included, takes the height of the tallest label.
    EXPECT_EQ(pBar->GetRowHeight(), nLabelHeight);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(RectAt(pBar, i).Height(), nLabelHeight) << i;

    // Switched off, the buttons lose their labels and the row its height.
    pBar->EnableTextLabels(FALSE);
    EXPECT_FALSE(pBar->GetButtonAt(0)->m_bTextBelow);
    EXPECT_EQ(pBar->ComputeTextLabelHeight(), 0);
    EXPECT_FALSE(pBar->m_bLabelsTaller);
}

TEST_F(ToolBarLayoutTest, UserImagesMustHaveTheDefaultSizeOrBeAdapted)
{
    CKeep keepUser(CKVXPToolBar::s_pUserImages);
    CKeep keepNoScaling(CKVXPToolBar::s_bNoDpiScaling);
    struct
    {
        BOOL bBitmap;
        CSize sizeImage;
        BOOL bAdapt;
        BOOL bNoDpiScaling;
        BOOL bResult;
        CSize sizeAfter;
    } cases[] = {
        {FALSE, CSize(16, 15), TRUE, FALSE, FALSE, CSize(16, 15)},
        {TRUE, CSize(16, 15), FALSE, FALSE, TRUE, CSize(16, 15)},
        {TRUE, CSize(20, 20), FALSE, FALSE, FALSE, CSize(20, 20)},
        {TRUE, CSize(20, 20), TRUE, FALSE, TRUE, CSize(16, 15)},
        // Without DPI scaling the bitmap's height decides, 15 counting as 16 for the width.
        {TRUE, CSize(20, 20), TRUE, TRUE, TRUE, CSize(16, 15)},
    };
    for (const auto& c : cases)
    {
        CKVXPToolBar::s_pUserImages = nullptr;
        CKVXPToolBar::s_bNoDpiScaling = c.bNoDpiScaling;
        CKVXPImageStrip images;
        if (c.bBitmap)
        {
            CSize sizeBitmapImage(16, 15);
            images.AttachBitmap(CreateTestDib(64, 15), &sizeBitmapImage);
        }
        images.m_sizeImage = c.sizeImage;
        EXPECT_EQ(CKVXPToolBar::SetUserImages(&images, c.bAdapt), c.bResult) << c.bAdapt << c.bNoDpiScaling;
        EXPECT_EQ(images.m_sizeImage, c.sizeAfter) << c.bAdapt << c.bNoDpiScaling;
        EXPECT_EQ(CKVXPToolBar::GetUserImages(), c.bResult ? &images : nullptr);
    }
    EXPECT_FALSE(CKVXPToolBar::SetUserImages(nullptr));
}
