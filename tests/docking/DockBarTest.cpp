#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "tests/docking/DockingTestSupport.h"

namespace
{
class DockBarFrame : public DockingFrameTest
{
protected:
    CFixedSizeBar* AddBar(UINT nID, CSize size, CSize sizeMin = CSize(10, 10))
    {
        CFixedSizeBar* pBar = DockingFrameTest::AddBar(nID, size);
        pBar->SetMinimumSize(sizeMin);
        return pBar;
    }

    // The bar's window in the coordinates of its dock bar.
    static CRect RectInDockBar(CKVXPControlBar* pBar)
    {
        CRect rect;
        pBar->GetWindowRect(&rect);
        pBar->GetParentDockBar()->ScreenToClient(&rect);
        return rect;
    }

    static int Thickness(CKVXPDockBar* pDockBar)
    {
        CRect rect;
        pDockBar->GetWindowRect(&rect);
        return pDockBar->IsDockBarHorizontal() ? rect.Height() : rect.Width();
    }
};
} // namespace

TEST_F(DockBarFrame, DocksOnEverySide)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    const struct
    {
        UINT nDockBarID;
        DWORD dwSide;
    } sides[] = {
        {KVXP_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
        {KVXP_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
        {KVXP_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
        {KVXP_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
    };
    UINT nID = 100;
    for (const auto& s : sides)
    {
        CKVXPDockBar* pDockBar = m_pDockManager->FindDockBar(s.dwSide, TRUE);
        ASSERT_NE(pDockBar, nullptr);
        EXPECT_EQ(Thickness(pDockBar), 0) << "a new dock bar has no thickness";

        CFixedSizeBar* pBar = AddBar(nID++, CSize(100, 25));
        m_pDockManager->DockBarToSite(pBar, s.nDockBarID);

        EXPECT_EQ(pBar->GetParentDockBar(), pDockBar);
        EXPECT_EQ(pBar->GetParent(), pDockBar);
        EXPECT_EQ(pBar->GetCurrentAlignment(), s.dwSide);
        EXPECT_EQ(m_pDockManager->FindDockBarOfBar(pBar), pDockBar);
        EXPECT_EQ(m_pDockManager->FindBarById(pBar->GetDlgCtrlID()), pBar);
        ASSERT_EQ(pDockBar->GetDockBarRows().GetCount(), 1);
        CKVXPDockBarRow* pRow = pDockBar->RowFromBar(pBar);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pBar->GetDockBarRow(), pRow);
        EXPECT_EQ(pDockBar->GetRowIndex(pRow), 0);
        EXPECT_EQ(pRow->GetRowHeight(), 25);
        EXPECT_EQ(Thickness(pDockBar), 25);
        EXPECT_NE(pDockBar->GetStyle() & WS_VISIBLE, 0u) << "docking shows the dock bar";

        const CRect expected = pDockBar->IsDockBarHorizontal() ? CRect(0, 0, 100, 25) : CRect(0, 0, 25, 100);
        EXPECT_EQ(RectInDockBar(pBar), expected);
    }
}

TEST_F(DockBarFrame, RowShrinksTheLastBarFirst)
{
    // The top dock bar is 200 pixels long.
    const CRect rectArea(0, 0, 200, 300);
    m_pDockManager->SetCustomClientRect(&rectArea);
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_TOP));
    CKVXPDockBar* pDockBar = m_pDockManager->FindDockBar(CBRS_ALIGN_TOP, TRUE);

    const struct
    {
        int nSecondMin;
        CRect rectFirst;
        CRect rectSecond;
    } cases[] = {
        {20, CRect(0, 0, 100, 30), CRect(100, 0, 200, 30)},
        {120, CRect(0, 0, 80, 30), CRect(80, 0, 200, 30)},
    };
    UINT nID = 200;
    for (const auto& c : cases)
    {
        CFixedSizeBar* pFirst = AddBar(nID++, CSize(100, 30), CSize(20, 30));
        CFixedSizeBar* pSecond = AddBar(nID++, CSize(150, 30), CSize(c.nSecondMin, 30));
        m_pDockManager->DockBarToSite(pFirst, KVXP_IDW_DOCKBAR_TOP);
        ASSERT_EQ(pDockBar->GetDockBarRows().GetCount(), 1);
        CRect rectBand;
        pDockBar->RowFromBar(pFirst)->GetWindowRect(rectBand);
        EXPECT_EQ(rectBand.Width(), 200);

        CRect rectTarget(rectBand.left + 100, rectBand.top, rectBand.left + 250, rectBand.bottom);
        m_pDockManager->DockBarToSite(pSecond, KVXP_IDW_DOCKBAR_TOP, &rectTarget);
        ASSERT_EQ(pDockBar->GetDockBarRows().GetCount(), 1) << "both bars share the row";
        CKVXPDockBarRow* pRow = pDockBar->RowFromBar(pFirst);
        ASSERT_EQ(pDockBar->RowFromBar(pSecond), pRow);

        EXPECT_EQ(RectInDockBar(pFirst), c.rectFirst) << c.nSecondMin;
        EXPECT_EQ(RectInDockBar(pSecond), c.rectSecond) << c.nSecondMin;
        EXPECT_EQ(pRow->GetAvailableLength(), 0);

        // Taking one bar out lets the other grow back to its wanted length.
        pSecond->UndockBar(FALSE);
        EXPECT_EQ(pRow->GetBarCount(), 1);
        EXPECT_EQ(RectInDockBar(pFirst), CRect(0, 0, 100, 30));
        pFirst->UndockBar(FALSE);
        EXPECT_TRUE(pDockBar->GetDockBarRows().IsEmpty()) << "an empty row is removed";
        EXPECT_EQ(Thickness(pDockBar), 0);
    }
}

TEST_F(DockBarFrame, HidingTheOnlyVisibleBarOfARowHidesTheRow)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    CKVXPDockBar* pDockBar = m_pDockManager->FindDockBar(CBRS_ALIGN_TOP, TRUE);
    CFixedSizeBar* pFirst = AddBar(300, CSize(100, 30));
    CFixedSizeBar* pSecond = AddBar(301, CSize(120, 24));
    m_pDockManager->DockBarToSite(pFirst, KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->DockBarToSite(pSecond, KVXP_IDW_DOCKBAR_TOP);
    ASSERT_EQ(pDockBar->GetDockBarRows().GetCount(), 2);
    CKVXPDockBarRow* pSecondRow = pDockBar->RowFromBar(pSecond);
    ASSERT_NE(pSecondRow, nullptr);
    EXPECT_EQ(pDockBar->GetRowIndex(pSecondRow), 1);
    EXPECT_EQ(pSecondRow->GetRowOffset(), 30);
    EXPECT_EQ(Thickness(pDockBar), 54);

    const struct
    {
        BOOL bShow;
        int nThickness;
    } steps[] = {{FALSE, 30}, {TRUE, 54}};
    for (const auto& s : steps)
    {
        pSecond->ShowBar(s.bShow, FALSE, FALSE);
        m_pDockManager->LayoutDockSites();
        EXPECT_EQ(pSecondRow->IsVisible(), s.bShow);
        EXPECT_EQ(Thickness(pDockBar), s.nThickness);
        EXPECT_EQ(m_pDockManager->GetClientAreaBounds().top, s.nThickness);
    }

    pSecond->ShowBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(pSecondRow->CalcFixedLayout(FALSE, TRUE), CSize(32767, 0)) << "a hidden horizontal row needs nothing";
    EXPECT_EQ(pDockBar->GetRowIndex(nullptr), 0);
}
