#include "tests/toolbars/ToolbarTestSupport.h"

#include <string>

#include "toolbars/BaseToolBar.h"
#include "toolbars/CommandUsage.h"

namespace
{
// "A|B": buttons with ids 1, 2... written as letters, separators as '|'.
std::wstring Pattern(const CKVXPToolBar& bar)
{
    std::wstring str;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
    {
        const CKVXPToolbarButton* pButton = bar.GetButtonAt(i);
        str += pButton->IsSeparator() ? L'|' : static_cast<wchar_t>(L'A' + pButton->m_nID - 1);
    }
    return str;
}

std::vector<ToolbarButtonDef> Buttons(const std::wstring& pattern)
{
    std::vector<ToolbarButtonDef> defs;
    for (wchar_t ch : pattern)
        defs.push_back({ch == L'|' ? kSeparatorId : static_cast<UINT>(ch - L'A' + 1), -1, nullptr});
    return defs;
}

std::wstring ClassNameOf(const CWnd& wnd)
{
    wchar_t szClass[256] = {};
    ::GetClassNameW(wnd.GetSafeHwnd(), szClass, 256);
    return szClass;
}

// A base toolbar that counts its paints, to see whether a resize repainted it.
class CPaintCountingBar : public CKVXPBaseToolBar
{
public:
    void SetLayoutWidth(int cx) { m_rectLayout = CRect(0, 0, cx, 10); }
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++m_nPaints;
        return CKVXPBaseToolBar::WindowProc(message, wParam, lParam);
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------------------------

using BaseToolBarTest = ToolbarFrameTest;

TEST_F(BaseToolBarTest, ResizeByDeltaRepaintsOnlyWhenTheWidthChanged)
{
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    struct Case
    {
        int nLayoutWidthChange;
        int nExpectedPaints;
    };
    // Only the height changed; the width changed.
    const Case cases[] = {{0, 0}, {-40, 1}};
    for (const Case& c : cases)
    {
        CPaintCountingBar bar;
        ASSERT_TRUE(bar.CreateBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 30), m_pFrame, 901));
        EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CKVXPControlBar)));
        bar.UpdateWindow();
        CRect rectClient;
        bar.GetClientRect(rectClient);
        bar.SetLayoutWidth(rectClient.Width() + c.nLayoutWidthChange);
        bar.m_nPaints = 0;
        bar.OnAfterChangeSize(7);
        EXPECT_EQ(bar.m_nPaints, c.nExpectedPaints) << "width change " << c.nLayoutWidthChange;
        bar.DestroyWindow();
    }
}

// ---------------------------------------------------------------------------------------------------------------

using ToolBarTest = ToolbarFrameTest;

TEST_F(ToolBarTest, CreationRegistersTheClassAndSetsTheStyles)
{
    CKVXPToolBar* pStandard = AddToolbar(AFX_IDW_TOOLBAR, {{100, 0, L"New"}}, FALSE);
    CKVXPToolBar* pOther = AddToolbar(0xE801, {{101, 1, L"Open"}}, FALSE);
    ASSERT_NE(pStandard->GetSafeHwnd(), nullptr);

    EXPECT_EQ(ClassNameOf(*pStandard).rfind(L"KVXPToolBar", 0), 0u) << ClassNameOf(*pStandard);
    EXPECT_TRUE(pStandard->IsKindOf(RUNTIME_CLASS(CKVXPBaseToolBar)));

    // Flat, no-resize, no-parent-align and no-divider bits; never the top-aligned common-control bit.
    const DWORD dwStyle = pStandard->GetStyle();
    EXPECT_EQ(dwStyle & 0x84C, 0x84Cu);
    EXPECT_EQ(dwStyle & 0x2, 0u);

    // The bar style keeps the alignment and always has the gripper bit.
    for (const CKVXPToolBar* pBar : {pStandard, pOther})
    {
        EXPECT_NE(pBar->GetControlBarStyle() & 0x400000, 0u);
        EXPECT_EQ(pBar->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_TOP));
    }

    EXPECT_EQ(pStandard->GetOwnerWindow(), m_pFrame);
    EXPECT_NE(pStandard->GetToolTip(), nullptr);
}

TEST_F(ToolBarTest, AllToolbarsListFollowsWindowLifetimes)
{
    const CObList& lst = CKVXPToolBar::GetAllToolbars();
    const INT_PTR nBefore = lst.GetCount();
    CKVXPToolBar* pFirst = AddToolbar(0xE801, {{100, 0, L"New"}});
    CKVXPToolBar* pSecond = AddToolbar(0xE802, {{101, 1, L"Open"}});
    ASSERT_EQ(lst.GetCount(), nBefore + 2);
    EXPECT_EQ(lst.GetAt(lst.FindIndex(nBefore)), pFirst);
    EXPECT_EQ(lst.GetAt(lst.FindIndex(nBefore + 1)), pSecond);

    // A bar object without a window is not listed.
    CKVXPToolBar unborn;
    EXPECT_EQ(lst.Find(&unborn), nullptr);

    DestroyToolbar(pFirst);
    EXPECT_EQ(lst.GetCount(), nBefore + 1);
    EXPECT_EQ(lst.Find(pSecond), lst.FindIndex(nBefore));
}

TEST_F(ToolBarTest, InsertButtonObjectIndexes)
{
    struct Case
    {
        int iInsertAt;
        int nExpected;
        const wchar_t* pszAfter;
    };
    // The bar starts as "AB"; the new button is C.
    const Case cases[] = {
        {-1, 2, L"ABC"}, {2, 2, L"ABC"}, {0, 0, L"CAB"}, {1, 1, L"ACB"}, {3, -1, L"AB"}, {-2, -1, L"AB"},
    };
    for (const Case& c : cases)
    {
        CKVXPToolBar* pBar = AddToolbar(0xE801, Buttons(L"AB"), FALSE);
        auto* pButton = new CKVXPToolbarButton(3, -1, L"C");
        const int nResult = pBar->InsertButtonObject(pButton, c.iInsertAt);
        EXPECT_EQ(nResult, c.nExpected) << "at " << c.iInsertAt;
        EXPECT_EQ(Pattern(*pBar), c.pszAfter) << "at " << c.iInsertAt;
        if (nResult < 0)
            delete pButton;
        else
            EXPECT_EQ(pButton->GetParentWnd(), pBar);
        DestroyToolbar(pBar);
    }

    CKVXPToolBar* pBar = AddToolbar(0xE801, Buttons(L"AB"), FALSE);
    EXPECT_EQ(pBar->InsertButtonObject(nullptr, -1), -1);
}

TEST_F(ToolBarTest, InsertionAtTheEndLandsBeforeTheChevron)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, Buttons(L"AB"), FALSE);
    // The chevron is the bar's last button, whatever its kind.
    auto* pChevron = new CKVXPToolbarButton(26, -1, L"Z");
    ASSERT_EQ(pBar->InsertButtonObject(pChevron, -1), 2);
    pBar->m_pCustomizeButton = pChevron;

    EXPECT_EQ(pBar->InsertButtonObject(new CKVXPToolbarButton(3, -1, L"C"), -1), 2);
    EXPECT_EQ(pBar->InsertSeparator(-1), 3);
    EXPECT_EQ(pBar->InsertButtonObject(new CKVXPToolbarButton(4, -1, L"D"), pBar->GetButtonCount()), 4);
    EXPECT_EQ(Pattern(*pBar), L"ABC|DZ");

    // The chevron in the last place cannot be removed by index; removing a separator before it still works.
    EXPECT_FALSE(pBar->RemoveButtonAt(pBar->GetButtonCount() - 1));
    EXPECT_TRUE(pBar->RemoveButtonAt(3));
    EXPECT_EQ(Pattern(*pBar), L"ABCDZ");
    EXPECT_EQ(pBar->GetCustomizeButton(), pChevron);

    pBar->RemoveAllButtons();
    EXPECT_EQ(pBar->GetButtonCount(), 0);
    EXPECT_EQ(pBar->GetCustomizeButton(), nullptr);
}

TEST_F(ToolBarTest, InsertSeparatorRefusesTheFirstPlaceAndAnEmptyBar)
{
    CKVXPToolBar* pEmpty = AddToolbar(0xE801, {}, FALSE);
    EXPECT_EQ(pEmpty->InsertSeparator(-1), -1);
    EXPECT_EQ(pEmpty->GetButtonCount(), 0);

    CKVXPToolBar* pBar = AddToolbar(0xE802, Buttons(L"AB"), FALSE);
    EXPECT_EQ(pBar->InsertSeparator(0), -1);
    EXPECT_EQ(pBar->InsertSeparator(1), 1);
    EXPECT_EQ(Pattern(*pBar), L"A|B");
    EXPECT_EQ(pBar->GetButtonStyleAt(1) & TBBS_SEPARATOR, static_cast<UINT>(TBBS_SEPARATOR));
}

TEST_F(ToolBarTest, NonPermittedCommandsAreRefusedUnlessKeptHidden)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, Buttons(L"A"), FALSE);
    CKVXPToolBar::GetNonPermittedCommands().AddTail(2);

    auto* pRefused = new CKVXPToolbarButton(2, -1, L"B");
    EXPECT_EQ(pBar->InsertButtonObject(pRefused, -1), -1);
    delete pRefused;

    CKVXPToolBar::SetKeepNonPermittedHidden(TRUE);
    EXPECT_EQ(pBar->InsertButtonObject(new CKVXPToolbarButton(2, -1, L"B"), -1), 1);
    CKVXPToolBar::SetKeepNonPermittedHidden(FALSE);
    CKVXPToolBar::GetNonPermittedCommands().RemoveAll();
    EXPECT_EQ(Pattern(*pBar), L"AB");
}

TEST_F(ToolBarTest, RemoveButtonAtCollapsesSeparators)
{
    struct Case
    {
        const wchar_t* pszBefore;
        int iRemove;
        const wchar_t* pszAfter;
    };
    const Case cases[] = {
        {L"A|B|C", 2, L"A|C"},     // two separators meet: the second goes
        {L"A|B|C|D", 4, L"A|B|D"}, // the same further along
        {L"AB|C", 1, L"A|C"},      // nothing meets
        {L"A|B", 2, L"A"},         // a separator left at the end goes
        {L"A|B||", 2, L"A"},       // every trailing separator goes
        {L"A|B", 0, L"|B"},        // a leading separator stays
        {L"A|", 0, L"|"},          // the first button always stays
    };
    for (const Case& c : cases)
    {
        CKVXPToolBar* pBar = AddToolbar(0xE801, Buttons(c.pszBefore), FALSE);
        ASSERT_EQ(Pattern(*pBar), c.pszBefore);
        EXPECT_TRUE(pBar->RemoveButtonAt(c.iRemove));
        EXPECT_EQ(Pattern(*pBar), c.pszAfter) << c.pszBefore << " without " << c.iRemove;
        DestroyToolbar(pBar);
    }

    CKVXPToolBar* pBar = AddToolbar(0xE801, Buttons(L"AB"), FALSE);
    EXPECT_FALSE(pBar->RemoveButtonAt(2));
    EXPECT_FALSE(pBar->RemoveButtonAt(-1));
    EXPECT_EQ(Pattern(*pBar), L"AB");
}

TEST_F(ToolBarTest, RemovalMovesTheInteractionIndexesWithTheButtons)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, Buttons(L"A|B|C"), FALSE);
    pBar->m_iButtonCapture = 2; // B
    pBar->m_iSelected = 4;      // C
    pBar->m_iHot = 0;           // A
    ASSERT_TRUE(pBar->RemoveButtonAt(2));
    ASSERT_EQ(Pattern(*pBar), L"A|C");
    EXPECT_EQ(pBar->m_iButtonCapture, -1);
    EXPECT_EQ(pBar->m_iSelected, 2);
    EXPECT_EQ(pBar->m_iHot, 0);
    EXPECT_EQ(pBar->m_iHighlighted, 0);
}

TEST_F(ToolBarTest, ButtonLookups)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, {{100, 0, L"New"}, {kSeparatorId, 0, nullptr}, {101, 1, L"Open"},
                                             {100, 0, L"New again"}},
                                    FALSE);
    EXPECT_EQ(pBar->GetButtonCount(), 4);
    EXPECT_EQ(pBar->FindCommandIndex(100), 0);
    EXPECT_EQ(pBar->FindCommandIndex(100, 1), 3);
    EXPECT_EQ(pBar->FindCommandIndex(100, 4), -1);
    EXPECT_EQ(pBar->FindCommandIndex(555), -1);
    EXPECT_EQ(pBar->FindButtonById(101), pBar->GetButtonAt(2));
    EXPECT_EQ(pBar->FindButtonById(555), nullptr);
    EXPECT_EQ(pBar->IndexOfButton(pBar->GetButtonAt(3)), 3);
    EXPECT_EQ(pBar->IndexOfButton(nullptr), -1);
    EXPECT_EQ(pBar->GetButtonAt(4), nullptr);
    EXPECT_EQ(pBar->GetButtonAt(-1), nullptr);
    EXPECT_EQ(pBar->GetButtonIdAt(2), 101u);
    EXPECT_EQ(pBar->GetButtonIdAt(9), 0u);
    EXPECT_EQ(pBar->GetButtonTextAt(3), L"New again");
    EXPECT_EQ(pBar->GetButtonTextAt(9), L"");
    EXPECT_TRUE(pBar->SetButtonTextAt(2, L"Open..."));
    EXPECT_EQ(pBar->GetButtonTextAt(2), L"Open...");
    EXPECT_FALSE(pBar->SetButtonTextAt(9, L"x"));
    EXPECT_TRUE(pBar->GetButtonRectAt(9).IsRectEmpty());

    pBar->SetButtonInfo(0, L"Create", TRUE, FALSE);
    EXPECT_EQ(pBar->GetButtonTextAt(0), L"Create");
    EXPECT_TRUE(pBar->GetButtonAt(0)->m_bText);
    EXPECT_FALSE(pBar->GetButtonAt(0)->m_bImage);
}

TEST_F(ToolBarTest, DisabledStyleDropsThePressedBit)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, {{100, 0, L"New"}});
    pBar->SetButtonStyleAt(0, TBBS_PRESSED);
    EXPECT_EQ(pBar->GetButtonStyleAt(0), static_cast<UINT>(TBBS_PRESSED));
    pBar->SetButtonStyleAt(0, TBBS_PRESSED | TBBS_DISABLED);
    EXPECT_EQ(pBar->GetButtonStyleAt(0), static_cast<UINT>(TBBS_DISABLED));
    pBar->SetButtonStyleAt(5, TBBS_DISABLED);
}

TEST_F(ToolBarTest, CopiesAndReplacementsKeepTheButtonClass)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, {{100, 0, L"New"}, {101, 1, L"Open"}, {100, 0, L"New"}}, FALSE);
    CKVXPToolbarButton model(200, 3, L"Print");
    EXPECT_EQ(pBar->InsertButtonCopy(model, 1), 1);
    CKVXPToolbarButton* pCopy = pBar->GetButtonAt(1);
    ASSERT_NE(pCopy, &model);
    EXPECT_EQ(pCopy->m_nID, 200u);
    EXPECT_EQ(pCopy->m_strText, L"Print");
    EXPECT_EQ(pCopy->GetRuntimeClass(), RUNTIME_CLASS(CKVXPToolbarButton));
    EXPECT_EQ(pCopy->GetParentWnd(), pBar);

    CKVXPToolbarButton replacement(300, 4, L"Save");
    EXPECT_EQ(pBar->ReplaceButton(100, replacement, FALSE), 1);
    EXPECT_EQ(pBar->GetButtonIdAt(0), 300u);
    EXPECT_EQ(pBar->GetButtonIdAt(3), 100u);
    EXPECT_EQ(pBar->ReplaceButton(100, replacement, TRUE), 1);
    EXPECT_EQ(pBar->GetButtonIdAt(3), 300u);
    EXPECT_EQ(pBar->ReplaceButton(100, replacement, TRUE), 0);
    EXPECT_EQ(pBar->GetButtonCount(), 4);
}

TEST_F(ToolBarTest, TwinsAreFoundAcrossToolbarsWithWindows)
{
    // Menus of earlier tests close through posted messages; their bars must be gone before counting.
    PumpMessages();
    CKVXPToolBar* pFirst = AddToolbar(0xE801, {{100, 0, L"New"}, {101, 1, L"Open"}});
    CKVXPToolBar* pSecond = AddToolbar(0xE802, {{102, 2, L"Save"}, {100, 0, L"New"}});

    CObList lstTwins;
    lstTwins.AddTail(pFirst); // emptied first
    ASSERT_EQ(CKVXPToolBar::FindButtonsInAllToolbars(100, lstTwins), 2);
    EXPECT_EQ(lstTwins.GetHead(), pFirst->GetButtonAt(0));
    EXPECT_EQ(lstTwins.GetTail(), pSecond->GetButtonAt(1));
    EXPECT_EQ(CKVXPToolBar::FindButtonsInAllToolbars(102, lstTwins), 1);
    EXPECT_EQ(CKVXPToolBar::FindButtonsInAllToolbars(0, lstTwins), 0);
    EXPECT_TRUE(lstTwins.IsEmpty());

    DestroyToolbar(pFirst);
    ASSERT_EQ(CKVXPToolBar::FindButtonsInAllToolbars(100, lstTwins), 1);
    EXPECT_EQ(lstTwins.GetHead(), pSecond->GetButtonAt(1));

    // Plain buttons carry no value.
    VARIANT var;
    var.vt = VT_I4;
    CKVXPToolBar::GetCommandValue(&var, 555, VT_BSTR, 0);
    EXPECT_EQ(var.vt, VT_EMPTY);
}

TEST_F(ToolBarTest, ContentDialogSettings)
{
    CKVXPToolBar::EnableContentDialogs(TRUE, 1, nullptr);
    CKVXPToolBar::AddContentDialogCommand(100);
    CKVXPToolBar::AddContentDialogCommand(101);
    EXPECT_TRUE(CKVXPToolBar::IsContentDialogCommand(100));

    CList<UINT, UINT> lstExcluded;
    lstExcluded.AddTail(100);
    CKVXPToolBar::EnableContentDialogs(TRUE, 2, &lstExcluded);
    EXPECT_EQ(CKVXPToolBar::GetContentDialogOption(), 2);
    EXPECT_FALSE(CKVXPToolBar::IsContentDialogCommand(100));
    EXPECT_TRUE(CKVXPToolBar::IsContentDialogCommand(101));
    CKVXPToolBar::AddContentDialogCommand(100);
    EXPECT_FALSE(CKVXPToolBar::IsContentDialogCommand(100));
    // A command no button offers opens nothing.
    EXPECT_FALSE(CKVXPToolBar::ShowContentDialog(100, m_pFrame));

    CKVXPToolBar::EnableContentDialogs(FALSE, 0, nullptr);
    EXPECT_FALSE(CKVXPToolBar::IsContentDialogCommand(101));
    EXPECT_FALSE(CKVXPToolBar::AreContentDialogsEnabled());
}

TEST_F(ToolBarTest, MnemonicMapFollowsTheButtonsThatShowText)
{
    CKVXPToolBar* pBar = AddToolbar(0xE801, {{100, 0, L"&New"}, {101, 1, L"&Open"}, {102, 2, L"Sa&ve\tCtrl+S"},
                                             {103, 3, L"&Print"}},
                                    FALSE);
    for (int i : {0, 2, 3})
        pBar->GetButtonAt(i)->m_bText = TRUE;
    pBar->GetButtonAt(1)->m_bText = FALSE;
    pBar->RebuildMnemonicMap();

    CKVXPToolbarButton* pFound = nullptr;
    EXPECT_TRUE(pBar->m_AcceleratorKeys.Lookup(L'N', pFound));
    EXPECT_EQ(pFound, pBar->GetButtonAt(0));
    EXPECT_FALSE(pBar->m_AcceleratorKeys.Lookup(L'O', pFound));
    EXPECT_TRUE(pBar->m_AcceleratorKeys.Lookup(L'V', pFound));
    EXPECT_EQ(pFound, pBar->GetButtonAt(2));

    // Removing a button rebuilds the map: no entry points at a deleted button.
    ASSERT_TRUE(pBar->RemoveButtonAt(3));
    EXPECT_FALSE(pBar->m_AcceleratorKeys.Lookup(L'P', pFound));
    pBar->RemoveAllButtons();
    EXPECT_TRUE(pBar->m_AcceleratorKeys.IsEmpty());
}

TEST_F(ToolBarTest, CleanUpStaticsEmptiesTheSharedData)
{
    constexpr UINT kCommand = 0x5123;
    CKVXPToolBar::AddCommandUsage(kCommand);
    CKVXPToolBar::AddCommandUsage(kCommand);
    ASSERT_EQ(GetCommandUsage()->GetCount(kCommand), 2u);
    CKVXPToolBar::s_DefaultImages.SetAt(kCommand, 4);

    CKVXPToolBar::CleanUpStatics();
    EXPECT_EQ(GetCommandUsage()->GetCount(kCommand), 0u);
    int iImage = -1;
    EXPECT_FALSE(CKVXPToolBar::LookupDefaultImage(kCommand, iImage));
    EXPECT_EQ(CKVXPToolBar::s_Images.GetCount(), 0);
}
