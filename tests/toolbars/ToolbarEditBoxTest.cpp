// Edit boxes, spin edit boxes and labels hosted on toolbars: typing and twins, the road of their notifications to
// the frame, the spin range, customize mode, the archive and XML, and the room a label takes.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/Accessibility.h"
#include "core/XmlDom.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/CustomizeButton.h"
#include "toolbars/controls/ToolbarEditBoxButton.h"
#include "toolbars/controls/ToolbarLabel.h"
#include "toolbars/controls/ToolbarSpinEditBoxButton.h"

namespace
{
constexpr UINT kEditId = 32811;
constexpr UINT kSpinId = 32812;

class ToolbarEditBoxTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }

    // A docked toolbar holding the given button after a plain one; answers the hosted button.
    template <class TButton>
    TButton* AddHostToolbar(UINT nBarID, TButton* pButton)
    {
        CKVXPToolBar* pBar = AddToolbar(nBarID, {{32850, 0, L"Plain"}}, FALSE);
        pBar->InsertButtonObject(pButton, -1);
        m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
        m_pDockManager->RecalcLayout();
        pBar->UpdateLayout();
        return static_cast<TButton*>(pBar->GetButtonAt(pBar->GetButtonCount() - 1));
    }

    static CString WindowText(HWND hWnd)
    {
        CString str;
        CWnd::FromHandle(hWnd)->GetWindowText(str);
        return str;
    }

    static void PressKey(CWnd* pEdit, UINT nKey)
    {
        MSG msg{};
        msg.hwnd = pEdit->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        EXPECT_TRUE(pEdit->PreTranslateMessage(&msg));
    }
};

using ToolbarLabelTest = ToolbarEditBoxTest;
} // namespace

TEST_F(ToolbarEditBoxTest, TypingInOneTwinShowsInTheOtherAndReachesTheFrameInOrder)
{
    auto* pFirst = AddHostToolbar(0xE900, new CKVXPToolbarEditBoxButton(kEditId, -1));
    auto* pSecond = AddHostToolbar(0xE901, new CKVXPToolbarEditBoxButton(kEditId, -1));
    const HWND hFirst = pFirst->GetControlHwnd();
    const HWND hSecond = pSecond->GetControlHwnd();
    ASSERT_NE(hFirst, nullptr);
    ASSERT_NE(hSecond, nullptr);
    PumpMessages();
    m_pFrame->m_commands.clear();

    ::SendMessageW(hFirst, WM_CHAR, L'x', 1);

    // The twin's own notifications arrive at once, unhandled; the typed box's EN_UPDATE is still posted.
    EXPECT_EQ(WindowText(hSecond), CString(L"x"));
    EXPECT_EQ(pSecond->GetContents(), CString(L"x"));
    EXPECT_EQ(pFirst->GetContents(), CString(L"x"));
    std::vector<std::pair<UINT, LPARAM>> before;
    for (const auto& rec : m_pFrame->m_commands)
        before.emplace_back(rec.nCode, rec.lParam);
    const std::vector<std::pair<UINT, LPARAM>> expectedBefore = {
        {EN_UPDATE, (LPARAM)hSecond}, {EN_CHANGE, (LPARAM)hSecond}, {EN_CHANGE, (LPARAM)hFirst}};
    EXPECT_EQ(before, expectedBefore);

    PumpMessages();
    ASSERT_EQ(m_pFrame->m_commands.size(), 4u);
    const auto& last = m_pFrame->m_commands.back();
    EXPECT_EQ(last.nID, kEditId);
    EXPECT_EQ(last.nCode, (UINT)EN_UPDATE);
    EXPECT_EQ(last.lParam, (LPARAM)hFirst);
    for (const auto& rec : m_pFrame->m_commands)
        EXPECT_EQ(rec.nID, kEditId);

    VARIANT var;
    ::VariantInit(&var);
    pSecond->GetValueAsVariant(&var, VT_UNKNOWN);
    ASSERT_EQ(var.vt, VT_BSTR);
    EXPECT_STREQ(var.bstrVal, L"x");
    ::VariantClear(&var);
}

TEST_F(ToolbarEditBoxTest, TextSetByTheApplicationStaysInItsBoxAndIsPostedOnce)
{
    auto* pFirst = AddHostToolbar(0xE900, new CKVXPToolbarEditBoxButton(kEditId, -1));
    auto* pSecond = AddHostToolbar(0xE901, new CKVXPToolbarEditBoxButton(kEditId, -1));
    PumpMessages();
    m_pFrame->m_commands.clear();

    pFirst->SetContents(L"set");
    EXPECT_EQ(WindowText(pFirst->GetControlHwnd()), CString(L"set"));
    EXPECT_TRUE(pSecond->GetContents().IsEmpty());
    PumpMessages();
    int nUpdates = 0;
    for (const auto& rec : m_pFrame->m_commands)
        nUpdates += rec.nCode == EN_UPDATE ? 1 : 0;
    EXPECT_EQ(nUpdates, 1);

    // A twin that joins later takes the first one's value.
    pSecond->SyncFromTwinButtons();
    EXPECT_EQ(WindowText(pSecond->GetControlHwnd()), CString(L"set"));
}

TEST_F(ToolbarEditBoxTest, ReturnSendsCodeZeroAndEscapeLeavesTheEdit)
{
    auto* pEdit = AddHostToolbar(0xE900, new CKVXPToolbarEditBoxButton(kEditId, -1));
    CWnd* pWnd = pEdit->GetEditBox();
    ASSERT_NE(pWnd, nullptr);
    pWnd->SetWindowText(L"typed");
    PumpMessages();
    m_pFrame->m_commands.clear();

    PressKey(pWnd, VK_RETURN);
    PumpMessages();
    ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
    EXPECT_EQ(m_pFrame->m_commands[0].nID, kEditId);
    EXPECT_EQ(m_pFrame->m_commands[0].nCode, 0u);
    EXPECT_EQ(pEdit->GetContents(), CString(L"typed"));

    PressKey(pWnd, VK_ESCAPE);
    EXPECT_NE(::GetFocus(), pWnd->GetSafeHwnd());
}

TEST_F(ToolbarEditBoxTest, EditSitsInsideItsButtonAndFollowsTheWidth)
{
    auto* pEdit = AddHostToolbar(0xE900, new CKVXPToolbarEditBoxButton(kEditId, -1, ES_AUTOHSCROLL, 120));
    CWnd* pBar = pEdit->GetParentWnd();
    CRect rectEdit;
    pEdit->GetEditBox()->GetWindowRect(&rectEdit);
    pBar->ScreenToClient(&rectEdit);
    const CRect rectButton = pEdit->m_rect;
    EXPECT_EQ(rectButton.Width(), 120);
    EXPECT_GT(rectEdit.left, rectButton.left);
    EXPECT_LT(rectEdit.right, rectButton.right);
    EXPECT_GE(rectEdit.top, rectButton.top);
    EXPECT_LE(rectEdit.bottom, rectButton.bottom);
    // Centred vertically within a pixel.
    EXPECT_LE(std::abs((rectEdit.top - rectButton.top) - (rectButton.bottom - rectEdit.bottom)), 1);

    CRect rectBorder;
    pEdit->GetBorderRect(rectBorder);
    EXPECT_TRUE(rectBorder.left < rectEdit.left && rectBorder.right > rectEdit.right);

    pEdit->SetControlWidth(80);
    EXPECT_EQ(pEdit->GetWidth(), 80);
    pEdit->GetEditBox()->GetWindowRect(&rectEdit);
    EXPECT_LT(rectEdit.Width(), 80);
    EXPECT_GT(rectEdit.Width(), 60);

    // Vertical bars show the plain button instead.
    CClientDC dc(pBar);
    pEdit->ComputeButtonSize(&dc, CSize(23, 22), FALSE);
    EXPECT_FALSE(pEdit->GetEditBox()->IsWindowVisible());
    EXPECT_TRUE(pEdit->IsShownAsPlainButton());
}

TEST_F(ToolbarEditBoxTest, SpinEditKeepsItsRangeAndStepsWithinIt)
{
    auto* pSpin = new CKVXPToolbarSpinEditBoxButton(kSpinId, -1);
    pSpin->SetRange(0, 10);
    pSpin = AddHostToolbar(0xE900, pSpin);
    CWnd* pEdit = pSpin->GetEditBox();
    CKVXPSpinButtonCtrl& spin = pSpin->GetSpinControl();
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(spin.GetSafeHwnd(), nullptr);

    int nLower = -1;
    int nUpper = -1;
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(nLower, 0);
    EXPECT_EQ(nUpper, 10);
    EXPECT_EQ(spin.GetBuddy(), pEdit);
    CRect rectEdit;
    CRect rectSpin;
    pEdit->GetWindowRect(&rectEdit);
    spin.GetWindowRect(&rectSpin);
    EXPECT_GE(rectSpin.left, rectEdit.right - 3);
    EXPECT_LE(rectSpin.right, rectEdit.right + rectSpin.Width() + 1);
    CRect rectBorder;
    pSpin->GetBorderRect(rectBorder);
    pSpin->GetParentWnd()->ScreenToClient(&rectSpin);
    EXPECT_GT(rectBorder.right, rectSpin.right - 1);

    // The arrows step the number and stop at the range's end.
    pEdit->SetWindowText(L"9");
    spin.SetPos32(9);
    for (int i = 0; i < 3; i++)
        pEdit->SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(WindowText(pEdit->GetSafeHwnd()), CString(L"10"));
    EXPECT_EQ(pSpin->GetContents(), CString(L"10"));
    // Typed text outside the range is left alone.
    pEdit->SetWindowText(L"50");
    EXPECT_EQ(WindowText(pEdit->GetSafeHwnd()), CString(L"50"));

    // A move to another bar builds the spin again with the same range.
    CKVXPToolBar* pOther = AddToolbar(0xE901, {{32851, 0, L"Other"}});
    pSpin->AttachToParent(pOther);
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(spin.GetParent(), pOther);
    EXPECT_EQ(nLower, 0);
    EXPECT_EQ(nUpper, 10);
    EXPECT_EQ(WindowText(pSpin->GetControlHwnd()), CString(L"50"));
    pSpin->AttachToParent(m_toolbars[0].get());
}

TEST_F(ToolbarEditBoxTest, CustomizeModeDisablesTheWindowsButTheSpinLooksEnabled)
{
    auto* pSpin = AddHostToolbar(0xE900, new CKVXPToolbarSpinEditBoxButton(kSpinId, -1));
    CKVXPToolBar::SetCustomizeMode(TRUE);
    pSpin->SetStyleFlags(pSpin->m_nStyle);
    const BOOL bEditEnabled = pSpin->GetEditBox()->IsWindowEnabled();
    const BOOL bSpinEnabled = pSpin->GetSpinControl().IsWindowEnabled();
    const BOOL bSpinLooksDisabled = pSpin->GetSpinControl().IsDisabled();
    CKVXPToolBar::SetCustomizeMode(FALSE);
    EXPECT_FALSE(bEditEnabled);
    EXPECT_FALSE(bSpinEnabled);
    EXPECT_FALSE(bSpinLooksDisabled);

    pSpin->SetStyleFlags(pSpin->m_nStyle | TBBS_DISABLED);
    EXPECT_FALSE(pSpin->GetEditBox()->IsWindowEnabled());
    EXPECT_TRUE(pSpin->GetSpinControl().IsDisabled());
    pSpin->SetStyleFlags(pSpin->m_nStyle & ~TBBS_DISABLED);
    EXPECT_TRUE(pSpin->GetEditBox()->IsWindowEnabled());
    EXPECT_TRUE(pSpin->GetSpinControl().IsWindowEnabled());
}

TEST_F(ToolbarEditBoxTest, ArchiveRoundTripsEachButtonClass)
{
    auto* pEdit = AddHostToolbar(0xE900, new CKVXPToolbarEditBoxButton(kEditId, -1, ES_AUTOHSCROLL | ES_NUMBER, 140));
    auto* pSpin = new CKVXPToolbarSpinEditBoxButton(kSpinId, -1, ES_AUTOHSCROLL, 90);
    pSpin->SetRange(-5, 25);
    pSpin = AddHostToolbar(0xE901, pSpin);
    pEdit->SetContents(L"hello");
    pSpin->SetContents(L"7");
    auto* pLabel = new CKVXPToolbarLabel(32813, L"Static &Label");

    struct Case
    {
        CKVXPToolbarButton* pSource;
        CRuntimeClass* pClass;
    };
    const Case cases[] = {{pEdit, RUNTIME_CLASS(CKVXPToolbarEditBoxButton)},
                          {pSpin, RUNTIME_CLASS(CKVXPToolbarSpinEditBoxButton)},
                          {pLabel, RUNTIME_CLASS(CKVXPToolbarLabel)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        CObject* pObject = ArchiveRoundTrip(c.pSource, c.pClass);
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), c.pClass);
        auto* pLoaded = static_cast<CKVXPToolbarButton*>(pObject);
        EXPECT_EQ(pLoaded->m_nID, c.pSource->m_nID);
        EXPECT_EQ(pLoaded->m_strText, c.pSource->m_strText);
        if (auto* pLoadedEdit = DYNAMIC_DOWNCAST(CKVXPToolbarEditBoxButton, pObject))
        {
            auto* pSourceEdit = static_cast<CKVXPToolbarEditBoxButton*>(c.pSource);
            EXPECT_EQ(pLoadedEdit->GetWidth(), pSourceEdit->GetWidth());
            EXPECT_EQ(pLoadedEdit->GetEditStyle(), pSourceEdit->GetEditStyle());
            EXPECT_EQ(pLoadedEdit->GetContents(), pSourceEdit->GetContents());
        }
        if (auto* pLoadedSpin = DYNAMIC_DOWNCAST(CKVXPToolbarSpinEditBoxButton, pObject))
        {
            int nMin = 0;
            int nMax = 0;
            pLoadedSpin->GetRange(nMin, nMax);
            EXPECT_EQ(nMin, -5);
            EXPECT_EQ(nMax, 25);
        }
        delete pObject;
    }
    delete pLabel;

    // Without a window the stored text is empty.
    CKVXPToolbarEditBoxButton windowless(kEditId, -1);
    windowless.SetContents(L"kept only in memory");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        windowless.Serialize(ar);
    }
    file.SeekToBegin();
    CKVXPToolbarEditBoxButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_TRUE(loaded.GetContents().IsEmpty());
}

TEST_F(ToolbarEditBoxTest, XmlAndCopyCarryTextPromptCalculatorAndRange)
{
    CKVXPToolbarSpinEditBoxButton source(kSpinId, -1, ES_AUTOHSCROLL, 100);
    source.SetRange(1, 99);
    source.SetContents(L"42");
    source.SetPrompt(L"Type number", RGB(0, 0, 255));
    source.EnableCalculator();

    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.EnsureCreated());
    CKVXPXmlElement root = doc.CreateElement(L"ToolBar");
    ASSERT_TRUE(doc.AppendChild(root));
    CKVXPXmlElement elem;
    source.CreateXmlElement(elem, doc, L"Button", root);
    ASSERT_FALSE(elem.IsEmpty());
    EXPECT_EQ(elem.GetIntAttribute(L"minValue", 0), 1);
    EXPECT_EQ(elem.GetIntAttribute(L"maxValue", 0), 99);
    EXPECT_TRUE(elem.GetBoolAttribute(L"calculator", FALSE));

    CKVXPToolbarSpinEditBoxButton loaded;
    loaded.ReadXmlAttributes(elem);
    int nMin = 0;
    int nMax = 0;
    loaded.GetRange(nMin, nMax);
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 99);
    EXPECT_EQ(loaded.GetContents(), CString(L"42"));
    EXPECT_EQ(loaded.GetPrompt(), CString(L"Type number"));
    EXPECT_EQ(loaded.GetPromptColor(), RGB(0, 0, 255));
    EXPECT_TRUE(loaded.IsCalculator());

    // Attributes at their defaults are left out and read back as the defaults.
    CKVXPToolbarSpinEditBoxButton plain(kSpinId, -1);
    CKVXPXmlElement elemPlain;
    plain.CreateXmlElement(elemPlain, doc, L"Button", root);
    EXPECT_EQ(elemPlain.GetIntAttribute(L"minValue", 7), 7);
    EXPECT_FALSE(elemPlain.GetBoolAttribute(L"calculator", FALSE));
    loaded.ReadXmlAttributes(elemPlain);
    loaded.GetRange(nMin, nMax);
    EXPECT_EQ(nMin, INT_MIN);
    EXPECT_EQ(nMax, INT_MAX);
    EXPECT_FALSE(loaded.IsCalculator());

    CKVXPToolbarSpinEditBoxButton copy;
    copy.CopyButtonFrom(source);
    copy.GetRange(nMin, nMax);
    EXPECT_EQ(nMax, 99);
    EXPECT_EQ(copy.GetContents(), CString(L"42"));
    EXPECT_TRUE(copy.IsCalculator());
    EXPECT_EQ(copy.GetEditBox(), nullptr);
}

TEST_F(ToolbarEditBoxTest, CalculatorOptionGivesTheEditItsBrowseButton)
{
    auto* pPlain = AddHostToolbar(0xE900, new CKVXPToolbarEditBoxButton(kEditId, -1));
    auto* pCalc = new CKVXPToolbarEditBoxButton(kEditId + 10, -1);
    pCalc->EnableCalculator();
    pCalc = AddHostToolbar(0xE901, pCalc);
    EXPECT_EQ(pPlain->GetEditBox()->GetBrowseMode(), (int)CKVXPEdit::BrowseModeNone);
    EXPECT_EQ(pCalc->GetEditBox()->GetBrowseMode(), (int)CKVXPEdit::BrowseModeCalculator);
}

TEST_F(ToolbarLabelTest, EmptyLabelTakesNoRoomAndLabelsStayOutOfTheOverflowMenu)
{
    CKVXPToolBar* pBar = AddToolbar(0xE900, {{32850, 0, L"Plain"}}, FALSE);
    auto* pEmpty = new CKVXPToolbarLabel(32813);
    pBar->InsertButtonObject(pEmpty, -1);
    pBar->InsertButtonObject(new CKVXPToolbarButton(32851, 1, L"After"), -1);
    m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->RecalcLayout();
    pBar->UpdateLayout();
    EXPECT_EQ(pEmpty->m_rect.Width(), 0);
    EXPECT_EQ(pBar->GetButtonAt(2)->m_rect.left, pBar->GetButtonAt(0)->m_rect.right);

    // A label with text takes room; pushed past a narrow bar's edge it is not offered in the chevron's list.
    CKVXPToolBar* pNarrow = AddToolbar(0xE901, {{32852, 0, L"One"}}, FALSE);
    pNarrow->EnableCustomizeButton(TRUE, -1, L"");
    for (int i = 0; i < 4; i++)
        pNarrow->InsertButtonObject(new CKVXPToolbarLabel(32860 + i, L"A long static label"), -1);
    pNarrow->InsertButtonObject(new CKVXPToolbarButton(32870, 2, L"Last"), -1);
    CClientDC dc(pNarrow);
    CKVXPToolbarLabel sized(0, L"A long static label");
    EXPECT_GT(sized.ComputeButtonSize(&dc, CSize(23, 22), TRUE).cx, 0);
    m_pDockManager->DockBarToSite(pNarrow, KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->RecalcLayout();
    CRect rectBar;
    pNarrow->GetWindowRect(rectBar);
    pNarrow->SetWindowPos(nullptr, 0, 0, 160, rectBar.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pNarrow->LayoutButtons();

    auto* pChevron = dynamic_cast<CCustomizeButton*>(pNarrow->GetCustomizeButton());
    ASSERT_NE(pChevron, nullptr);
    int nHiddenLabels = 0;
    for (int i = 0; i < pNarrow->GetButtonCount(); i++)
    {
        CKVXPToolbarButton* pButton = pNarrow->GetButtonAt(i);
        if (pButton->IsKindOf(RUNTIME_CLASS(CKVXPToolbarLabel)) && pButton->m_bHiddenByLayout)
            nHiddenLabels++;
    }
    EXPECT_GT(nHiddenLabels, 0);
    for (POSITION pos = pChevron->GetOverflowButtons().GetHeadPosition(); pos != nullptr;)
    {
        CObject* pListed = pChevron->GetOverflowButtons().GetNext(pos);
        EXPECT_FALSE(pListed->IsKindOf(RUNTIME_CLASS(CKVXPToolbarLabel)));
    }
}

TEST_F(ToolbarLabelTest, LabelIsReadOnlyStaticTextWithoutMnemonic)
{
    CKVXPToolBar* pBar = AddToolbar(0xE900, {{32850, 0, L"Plain"}}, FALSE);
    auto* pLabel = new CKVXPToolbarLabel(32813, L"Static &Label");
    pBar->InsertButtonObject(pLabel, -1);
    m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->RecalcLayout();
    pBar->UpdateLayout();

    CKVXPAccessibilityData data;
    EXPECT_TRUE(pLabel->FillAccessibilityInfo(pBar, data));
    EXPECT_EQ(data.m_strItemName, CString(L"Static Label"));
    EXPECT_EQ(data.m_nItemRole, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(data.m_dwItemState, (DWORD)STATE_SYSTEM_READONLY);
    CRect rectScreen = pLabel->m_rect;
    pBar->ClientToScreen(&rectScreen);
    EXPECT_EQ(CRect(data.m_rectItem), rectScreen);
    EXPECT_EQ(pLabel->GetImage(), -1);

    pLabel->m_bHiddenByLayout = TRUE;
    pLabel->FillAccessibilityInfo(pBar, data);
    EXPECT_EQ(data.m_dwItemState, (DWORD)STATE_SYSTEM_INVISIBLE);
    pLabel->m_bHiddenByLayout = FALSE;
}

TEST_F(ToolbarLabelTest, DisabledLabelDrawsLikeAnEnabledOne)
{
    CKVXPToolbarLabel label(32813, L"Label");
    CTestSurface enabled(80, 24);
    CTestSurface disabled(80, 24);
    const CRect rect(0, 0, 80, 24);
    label.m_rect = rect;
    label.DrawButton(&enabled.m_dc, rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    label.m_nStyle |= TBBS_DISABLED;
    // Neither the disabled state nor a highlight changes the picture.
    label.DrawButton(&disabled.m_dc, rect, nullptr, TRUE, FALSE, TRUE, TRUE, TRUE);
    EXPECT_LT(enabled.CountAll(RGB(255, 255, 255)), 80 * 24);
    EXPECT_TRUE(enabled.SameAs(disabled));
    EXPECT_NE(label.m_nStyle & TBBS_DISABLED, 0u);
}
