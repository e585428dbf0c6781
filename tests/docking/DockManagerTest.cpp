#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "docking/DockBar.h"
#include "toolbars/ToolBar.h"
#include "tests/docking/DockingTestSupport.h"

namespace
{
using DockManagerFrame = DockingFrameTest;
constexpr DWORD kAllFlags = kAllBarFlags;
} // namespace

TEST_F(DockManagerFrame, EnableDockSidesTwiceCreatesFourDockBarsOnce)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));

    const struct
    {
        DWORD dwSide;
        UINT nID;
    } expected[] = {
        {CBRS_ALIGN_TOP, 59419},
        {CBRS_ALIGN_BOTTOM, 59422},
        {CBRS_ALIGN_LEFT, 59420},
        {CBRS_ALIGN_RIGHT, 59421},
    };
    const CObList& bars = m_pDockManager->GetBars();
    ASSERT_EQ(bars.GetCount(), static_cast<INT_PTR>(std::size(expected)));
    POSITION pos = bars.GetHeadPosition();
    for (const auto& e : expected)
    {
        CKVXPDockBar* pDockBar = DYNAMIC_DOWNCAST(CKVXPDockBar, bars.GetNext(pos));
        ASSERT_NE(pDockBar, nullptr);
        EXPECT_EQ(pDockBar->GetCurrentAlignment(), e.dwSide);
        EXPECT_EQ(static_cast<UINT>(pDockBar->GetDlgCtrlID()), e.nID);
        EXPECT_EQ(pDockBar->GetDockBarID(), e.nID);
        EXPECT_EQ(pDockBar->GetParent(), m_pFrame);
        wchar_t szClass[128] = {};
        ::GetClassNameW(pDockBar->GetSafeHwnd(), szClass, static_cast<int>(std::size(szClass)));
        EXPECT_EQ(CString(szClass).Left(11), CString(L"KVXPDockBar")) << szClass;
        EXPECT_EQ(m_pDockManager->FindDockBar(e.dwSide, TRUE), pDockBar);
        EXPECT_EQ(m_pDockManager->FindDockBar(e.dwSide, FALSE), pDockBar);
    }
    EXPECT_EQ(m_pDockManager->GetEnabledDockSides(), static_cast<DWORD>(CBRS_ALIGN_ANY));
    EXPECT_EQ(CKVXPDockManager::FindForFrame(m_pFrame), m_pDockManager);
    EXPECT_EQ(CKVXPDockManager::Create(m_pFrame), m_pDockManager);
}

TEST_F(DockManagerFrame, EnablingSidesOneByOneKeepsTheCreationOrder)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_LEFT));
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT));
    const CObList& bars = m_pDockManager->GetBars();
    ASSERT_EQ(bars.GetCount(), 2);
    EXPECT_EQ(static_cast<CKVXPDockBar*>(bars.GetHead())->GetDockBarID(), KVXP_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(static_cast<CKVXPDockBar*>(bars.GetTail())->GetDockBarID(), KVXP_IDW_DOCKBAR_TOP);
}

TEST_F(DockManagerFrame, ViewTakesTheClientRectangleThatRemains)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    const CRect rectClient = ClientRect();
    EXPECT_EQ(m_pDockManager->GetClientAreaBounds(), rectClient);

    const struct
    {
        UINT nDockBarID;
        CSize size;
    } docked[] = {
        {KVXP_IDW_DOCKBAR_TOP, CSize(120, 26)},
        {KVXP_IDW_DOCKBAR_BOTTOM, CSize(150, 22)},
        {KVXP_IDW_DOCKBAR_LEFT, CSize(90, 31)},
        {KVXP_IDW_DOCKBAR_RIGHT, CSize(80, 17)},
    };
    UINT nID = 200;
    for (const auto& d : docked)
    {
        CFixedSizeBar* pBar = AddBar(nID++, d.size, L"Bar", kAllFlags);
        m_pDockManager->DockBarToSite(pBar, d.nDockBarID);
        ASSERT_NE(pBar->GetParentDockBar(), nullptr);
    }
    m_pDockManager->LayoutDockSites();

    // Vertical bars stand across: their thickness is the height given for the horizontal size.
    const CRect expected(rectClient.left + 31, rectClient.top + 26, rectClient.right - 17, rectClient.bottom - 22);
    EXPECT_EQ(m_pDockManager->GetClientAreaBounds(), expected);
    EXPECT_EQ(m_pDockManager->GetInnerDockRect(), expected);

    // The top and bottom dock bars span the whole width, the side ones the height between them.
    CRect rectLeft;
    m_pDockManager->FindDockBar(CBRS_ALIGN_LEFT, TRUE)->GetWindowRect(&rectLeft);
    m_pFrame->ScreenToClient(&rectLeft);
    EXPECT_EQ(rectLeft, CRect(rectClient.left, rectClient.top + 26, rectClient.left + 31, rectClient.bottom - 22));
    CRect rectTop;
    m_pDockManager->FindDockBar(CBRS_ALIGN_TOP, TRUE)->GetWindowRect(&rectTop);
    m_pFrame->ScreenToClient(&rectTop);
    EXPECT_EQ(rectTop, CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 26));
}

TEST_F(DockManagerFrame, LayoutLockDropsLayoutRequests)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_TOP));
    CFixedSizeBar* pBar = AddBar(300, CSize(100, 24), L"Bar", kAllFlags);
    {
        CKVXPDockLayoutLock outerLock;
        CKVXPDockLayoutLock innerLock;
        m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
        m_pDockManager->RecalcLayout();
        EXPECT_EQ(m_pDockManager->GetClientAreaBounds(), ClientRect());
        // A lock given back early leaves the one around it holding.
        innerLock.Release();
        m_pDockManager->RecalcLayout();
        EXPECT_EQ(m_pDockManager->GetClientAreaBounds(), ClientRect());
    }
    EXPECT_FALSE(CKVXPDockManager::m_bLockLayout);

    m_pDockManager->RecalcLayout();
    CRect expected = ClientRect();
    expected.top += 24;
    EXPECT_EQ(m_pDockManager->GetClientAreaBounds(), expected);
}

TEST_F(DockManagerFrame, BarsMenuListsClosableBarsAndTheExtraCommand)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    const struct
    {
        UINT nID;
        LPCWSTR lpszName;
        DWORD dwFlags;
        BOOL bReserved;
        BOOL bListed;
    } bars[] = {
        {401, L"Closable", kAllFlags, TRUE, TRUE},
        {402, L"Not closable", KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK, TRUE, FALSE},
        {403, L"Status", kAllFlags, FALSE, FALSE},
        {404, L"Second closable", kAllFlags, TRUE, TRUE},
    };
    for (const auto& b : bars)
    {
        CFixedSizeBar* pBar = AddBar(b.nID, CSize(60, 20), b.lpszName, b.dwFlags, b.bReserved);
        m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_BOTTOM);
    }

    m_pDockManager->EnableBarsMenu(TRUE, 500, L"Customize...");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_pDockManager->BuildBarsMenu(menu, FALSE);

    // No toolbars: no leading separator; the extra command follows a separator.
    const struct
    {
        UINT nID;
        LPCWSTR lpszText;
    } expected[] = {{401, L"Closable"}, {404, L"Second closable"}, {0, nullptr}, {500, L"Customize..."}};
    ASSERT_EQ(menu.GetMenuItemCount(), static_cast<UINT>(std::size(expected)));
    for (UINT i = 0; i < std::size(expected); i++)
    {
        if (expected[i].lpszText == nullptr)
        {
            EXPECT_EQ(::GetMenuState(menu.GetSafeHmenu(), i, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
            continue;
        }
        EXPECT_EQ(menu.GetMenuItemID(static_cast<int>(i)), expected[i].nID);
        CString strText;
        menu.GetMenuString(i, strText, MF_BYPOSITION);
        EXPECT_EQ(strText, CString(expected[i].lpszText));
    }

    // A menu command toggles the bar's visibility.
    CKVXPBaseControlBar* pFirst = m_pDockManager->FindBarById(401);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(m_pDockManager->OnBarsMenuCommand(401, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(pFirst->IsWindowVisible());
    EXPECT_FALSE(m_pDockManager->OnBarsMenuCommand(401, CN_COMMAND, nullptr, nullptr)) << "the map is emptied";
}

TEST_F(DockManagerFrame, BarsMenuWithoutClosableBarsIsEmpty)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    CFixedSizeBar* pBar = AddBar(410, CSize(60, 20), L"Fixed", KVXP_CBRS_FLAG_DOCK);
    m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_pDockManager->BuildBarsMenu(menu, FALSE);
    EXPECT_EQ(menu.GetMenuItemCount(), 0u);
}

// A toolbar of a fixed size: the bars menu lists toolbars first.
class CFixedSizeToolBar : public CKVXPToolBar
{
public:
    CSize ComputeStretchSize(BOOL /*bStretch*/, BOOL bHorz) override { return bHorz ? CSize(80, 22) : CSize(22, 80); }
};

TEST_F(DockManagerFrame, BarsMenuListsToolbarsFirstThenASeparatorThenTheOtherBars)
{
    ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    CFixedSizeBar* pPane = AddBar(421, CSize(60, 20), L"Pane");
    m_pDockManager->DockBarToSite(pPane, KVXP_IDW_DOCKBAR_BOTTOM);
    CFixedSizeToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), m_pFrame, 420,
                                  kAllFlags));
    toolbar.SetWindowText(L"Standard");
    toolbar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_pDockManager->DockBarToSite(&toolbar, KVXP_IDW_DOCKBAR_TOP);

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_pDockManager->BuildBarsMenu(menu, FALSE);
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.GetMenuItemID(0), 420u);
    EXPECT_EQ(::GetMenuState(menu.GetSafeHmenu(), 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(menu.GetMenuItemID(2), 421u);

    CMenu menuToolbars;
    ASSERT_TRUE(menuToolbars.CreatePopupMenu());
    m_pDockManager->BuildBarsMenu(menuToolbars, TRUE);
    ASSERT_EQ(menuToolbars.GetMenuItemCount(), 1u);
    EXPECT_EQ(menuToolbars.GetMenuItemID(0), 420u);

    // The toolbar is listed with every toolbar from its creation to its destruction.
    EXPECT_NE(CKVXPToolBar::GetAllToolbars().Find(&toolbar), nullptr);
    toolbar.DestroyWindow();
    EXPECT_EQ(CKVXPToolBar::GetAllToolbars().Find(&toolbar), nullptr);
}

TEST_F(DockManagerFrame, AddBarAndRemoveBarKeepTheListOrder)
{
    CFixedSizeBar* pFirst = AddBar(420, CSize(60, 20), L"First", kAllFlags);
    CFixedSizeBar* pSecond = AddBar(421, CSize(60, 20), L"Second", kAllFlags);
    CFixedSizeBar* pThird = AddBar(422, CSize(60, 20), L"Third", kAllFlags);
    m_pDockManager->RemoveBar(pFirst);
    m_pDockManager->RemoveBar(pSecond);
    m_pDockManager->RemoveBar(pThird);
    ASSERT_TRUE(m_pDockManager->GetBars().IsEmpty());

    EXPECT_TRUE(m_pDockManager->AddBar(pFirst));
    EXPECT_FALSE(m_pDockManager->AddBar(pFirst));
    EXPECT_TRUE(m_pDockManager->AddBar(pSecond, FALSE));
    EXPECT_TRUE(m_pDockManager->InsertBar(pThird, pSecond, TRUE));
    EXPECT_FALSE(m_pDockManager->InsertBar(pThird, pSecond, TRUE));

    const CKVXPBaseControlBar* order[] = {pSecond, pThird, pFirst};
    POSITION pos = m_pDockManager->GetBars().GetHeadPosition();
    for (const CKVXPBaseControlBar* pExpected : order)
    {
        EXPECT_EQ(m_pDockManager->GetBars().GetNext(pos), pExpected);
    }

    // A replacement for a bar that is not listed is appended.
    m_pDockManager->RemoveBar(pFirst);
    m_pDockManager->RemoveBar(pFirst, FALSE, FALSE, FALSE, pFirst);
    EXPECT_EQ(m_pDockManager->GetBars().GetTail(), pFirst);
}
