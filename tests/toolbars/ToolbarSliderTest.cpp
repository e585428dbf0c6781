// Sliders hosted on toolbars: the XML element, twins that follow each other, the command sent to the frame, the
// rotation on a vertical toolbar, customize mode, the archive, copying and the button-content dialog's slider.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/Accessibility.h"
#include "core/XmlDom.h"
#include "docking/DockBar.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/controls/ToolbarSlider.h"

namespace
{
constexpr UINT kSliderId = 32821;

class ToolbarSliderTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }

    // A toolbar docked at the given site holding the slider after a plain button; answers the slider.
    CKVXPToolbarSlider* AddSliderToolbar(UINT nBarID, CKVXPToolbarSlider* pSlider,
                                         UINT nDockBar = KVXP_IDW_DOCKBAR_TOP)
    {
        CKVXPToolBar* pBar = AddToolbar(nBarID, {{32850, 0, L"Plain"}}, FALSE);
        pBar->InsertButtonObject(pSlider, -1);
        m_pDockManager->DockBarToSite(pBar, nDockBar);
        m_pDockManager->RecalcLayout();
        pBar->UpdateLayout();
        return static_cast<CKVXPToolbarSlider*>(pBar->GetButtonAt(pBar->GetButtonCount() - 1));
    }

    int CommandsFor(UINT nID) const
    {
        int nCount = 0;
        for (const auto& rec : m_pFrame->m_commands)
            nCount += rec.nID == nID && rec.nCode == 0 && rec.lParam == 0 ? 1 : 0;
        return nCount;
    }

    static int WindowPos(const CKVXPToolbarSlider* pSlider)
    {
        return static_cast<int>(::SendMessageW(pSlider->GetControlHwnd(), TBM_GETPOS, 0, 0));
    }
};
} // namespace

TEST_F(ToolbarSliderTest, XmlTextGivesThePositionAndMissingBoundsTheDefaultRange)
{
    CKVXPToolBar* pBar = AddToolbar(0xE920, {});
    ASSERT_TRUE(pBar->LoadFromXml(L"<Toolbar><ToolbarButtons><slider id=\"32821\">75</slider>"
                                  L"<slider id=\"32822\" minValue=\"-10\" maxValue=\"10\" width=\"90\" "
                                  L"zoomButtons=\"True\" progressMode=\"True\" reversedOrder=\"2\">-3</slider>"
                                  L"</ToolbarButtons></Toolbar>"));
    m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->RecalcLayout();
    pBar->UpdateLayout();

    auto* pPlain = DYNAMIC_DOWNCAST(CKVXPToolbarSlider, pBar->FindButtonById(kSliderId));
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->GetRangeMin(), 0);
    EXPECT_EQ(pPlain->GetRangeMax(), 100);
    EXPECT_EQ(pPlain->GetValue(), 75);
    ASSERT_NE(pPlain->GetControlHwnd(), nullptr);
    EXPECT_EQ(WindowPos(pPlain), 75);

    auto* pFull = DYNAMIC_DOWNCAST(CKVXPToolbarSlider, pBar->FindButtonById(32822));
    ASSERT_NE(pFull, nullptr);
    EXPECT_EQ(pFull->GetRangeMin(), -10);
    EXPECT_EQ(pFull->GetRangeMax(), 10);
    EXPECT_EQ(pFull->GetValue(), -3);
    EXPECT_EQ(pFull->GetWidth(), 90);
    EXPECT_EQ(pFull->GetSliderCtrl().GetEndButtonsMode(), 1);
    EXPECT_EQ(pFull->GetSliderCtrl().GetEndButtonsRepeatDelay(), 200u);
    EXPECT_TRUE(pFull->GetSliderCtrl().IsProgressMode());
    EXPECT_EQ(pFull->GetSliderCtrl().GetFillColor(), (COLORREF)-1);
    EXPECT_EQ(pFull->GetSliderCtrl().GetReverseOrder(), 2u);

    // Written back: the bounds always, the options only when set, the position as the text.
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.EnsureCreated());
    CKVXPXmlElement root = doc.CreateElement(L"ToolBar");
    ASSERT_TRUE(doc.AppendChild(root));
    struct Case
    {
        CKVXPToolbarSlider* pSlider;
        CString strText;
        int nMax;
        BOOL bZoom;
        int nReversed;
    } cases[] = {{pPlain, L"75", 100, FALSE, 0}, {pFull, L"-3", 10, TRUE, 2}};
    for (const Case& c : cases)
    {
        CKVXPXmlElement elem;
        c.pSlider->CreateXmlElement(elem, doc, L"slider", root);
        ASSERT_FALSE(elem.IsEmpty());
        EXPECT_EQ(elem.GetText(), c.strText);
        EXPECT_EQ(elem.GetIntAttribute(L"maxValue", -1), c.nMax);
        EXPECT_EQ(elem.GetBoolAttribute(L"zoomButtons", FALSE), c.bZoom);
        EXPECT_EQ(elem.GetBoolAttribute(L"progressMode", FALSE), c.bZoom);
        EXPECT_EQ(elem.GetIntAttribute(L"reversedOrder", 0), c.nReversed);
    }
}

TEST_F(ToolbarSliderTest, MovingOneTwinMovesTheOtherAndSendsTheCommandToTheFrame)
{
    auto* pFirst = AddSliderToolbar(0xE921, new CKVXPToolbarSlider(kSliderId));
    auto* pSecond = AddSliderToolbar(0xE922, new CKVXPToolbarSlider(kSliderId));
    ASSERT_NE(pFirst->GetControlHwnd(), nullptr);
    ASSERT_NE(pSecond->GetControlHwnd(), nullptr);
    // The slider window reports to the frame, not to its toolbar.
    EXPECT_EQ(pFirst->GetSliderCtrl().GetOwner(), m_pFrame);
    PumpMessages();
    m_pFrame->m_commands.clear();

    // The user's keys move the thumb through the trackbar's own handling.
    ::SendMessageW(pFirst->GetControlHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(pFirst->GetValue(), 1);
    EXPECT_EQ(pSecond->GetValue(), 1);
    EXPECT_EQ(WindowPos(pSecond), 1);
    EXPECT_EQ(CommandsFor(kSliderId), 1);

    ::SendMessageW(pSecond->GetControlHwnd(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(WindowPos(pFirst), 100);
    EXPECT_EQ(pFirst->GetValue(), 100);
    EXPECT_EQ(CommandsFor(kSliderId), 2);
    // A key that does not move the thumb sends nothing.
    ::SendMessageW(pSecond->GetControlHwnd(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(CommandsFor(kSliderId), 2);

    // The application's range and value reach every twin; a value set without notification sends nothing.
    pFirst->SetRange(10, 20);
    pFirst->SetValue(15, FALSE);
    EXPECT_EQ(pSecond->GetRangeMin(), 10);
    EXPECT_EQ(pSecond->GetRangeMax(), 20);
    EXPECT_EQ(static_cast<int>(::SendMessageW(pSecond->GetControlHwnd(), TBM_GETRANGEMAX, 0, 0)), 20);
    EXPECT_EQ(WindowPos(pSecond), 15);
    EXPECT_EQ(CommandsFor(kSliderId), 2);
}

TEST_F(ToolbarSliderTest, ValuesOutsideTheRangeAreKeptAsTheWindowShowsThem)
{
    auto* pSlider = AddSliderToolbar(0xE923, new CKVXPToolbarSlider(kSliderId));
    struct Case
    {
        int nSet;
        int nExpected;
    } cases[] = {{50, 50}, {150, 100}, {-7, 0}, {100, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nSet);
        pSlider->SetValue(c.nSet, FALSE);
        EXPECT_EQ(WindowPos(pSlider), c.nExpected);
        EXPECT_EQ(pSlider->GetValue(), c.nExpected);
    }
    // Without a window nothing clamps yet: the range may still come.
    CKVXPToolbarSlider windowless(kSliderId + 100);
    windowless.SetValue(150, FALSE);
    EXPECT_EQ(windowless.GetValue(), 150);
}

TEST_F(ToolbarSliderTest, OnAVerticalToolbarTheSliderIsRotated)
{
    auto* pHorz = AddSliderToolbar(0xE924, new CKVXPToolbarSlider(kSliderId, -1, 0, 120));
    auto* pVert = AddSliderToolbar(0xE925, new CKVXPToolbarSlider(kSliderId + 1, -1, 0, 120), KVXP_IDW_DOCKBAR_LEFT);
    ASSERT_NE(pHorz->GetControlHwnd(), nullptr);
    ASSERT_NE(pVert->GetControlHwnd(), nullptr);

    CWindowDC dc(m_pFrame);
    const CSize sizeHorz = pHorz->ComputeButtonSize(&dc, CSize(23, 22), TRUE);
    EXPECT_EQ(sizeHorz, CSize(pHorz->GetWidth(), pHorz->GetHeight()));
    EXPECT_EQ(::GetWindowLongW(pHorz->GetControlHwnd(), GWL_STYLE) & TBS_VERT, 0);

    // The docked bar's orientation wins over the one asked for.
    const CSize sizeVert = pVert->ComputeButtonSize(&dc, CSize(23, 22), TRUE);
    EXPECT_EQ(sizeVert, CSize(pVert->GetHeight(), pVert->GetWidth()));
    EXPECT_NE(::GetWindowLongW(pVert->GetControlHwnd(), GWL_STYLE) & TBS_VERT, 0);
    EXPECT_FALSE(pVert->IsWidthAdjustable());
    EXPECT_TRUE(pHorz->IsWidthAdjustable());

    CRect rectWindow;
    ::GetWindowRect(pVert->GetControlHwnd(), &rectWindow);
    EXPECT_GT(rectWindow.Height(), rectWindow.Width());

    // A hidden button takes no room and hides its window.
    pHorz->m_bVisible = FALSE;
    EXPECT_EQ(pHorz->ComputeButtonSize(&dc, CSize(23, 22), TRUE), CSize(0, 0));
    EXPECT_FALSE(::IsWindowVisible(pHorz->GetControlHwnd()));
    pHorz->m_bVisible = TRUE;
}

TEST_F(ToolbarSliderTest, InCustomizeModeTheDisabledSliderStillLooksEnabled)
{
    CKVXPToolBar::SetCustomizeMode(TRUE);
    auto* pSlider = AddSliderToolbar(0xE926, new CKVXPToolbarSlider(kSliderId));
    const BOOL bWindowEnabled = ::IsWindowEnabled(pSlider->GetControlHwnd());
    const BOOL bLooksDisabled = pSlider->GetSliderCtrl().IsCtrlDisabled();
    CKVXPToolBar::SetCustomizeMode(FALSE);
    EXPECT_FALSE(bWindowEnabled);
    EXPECT_FALSE(bLooksDisabled);

    pSlider->SetStyleFlags(pSlider->m_nStyle | TBBS_DISABLED);
    EXPECT_FALSE(::IsWindowEnabled(pSlider->GetControlHwnd()));
    EXPECT_TRUE(pSlider->GetSliderCtrl().IsCtrlDisabled());
    pSlider->SetStyleFlags(pSlider->m_nStyle & ~TBBS_DISABLED);
    EXPECT_TRUE(::IsWindowEnabled(pSlider->GetControlHwnd()));
}

TEST_F(ToolbarSliderTest, ArchiveAndCopyCarryRangePositionAndSliderOptions)
{
    CKVXPToolbarSlider source(kSliderId, -1, TBS_BOTH, 80);
    source.SetRange(-50, 50);
    source.SetValue(20, FALSE);
    source.GetSliderCtrl().SetEndButtons(1, 300, 5, FALSE);
    source.GetSliderCtrl().EnableSelRange(TRUE, RGB(0, 128, 0), FALSE);
    source.GetSliderCtrl().SetReverseOrder(CKVXPSliderCtrl::kReverseHorizontal, FALSE);
    source.GetSliderCtrl().m_bOwnTracking = TRUE;

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    CKVXPToolbarSlider loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    CKVXPToolbarSlider copy;
    copy.CopyButtonFrom(source);

    for (CKVXPToolbarSlider* pResult : {&loaded, &copy})
    {
        EXPECT_EQ(pResult->m_nID, kSliderId);
        EXPECT_EQ(pResult->GetWidth(), source.GetWidth());
        EXPECT_EQ(pResult->GetSliderStyle(), source.GetSliderStyle());
        EXPECT_EQ(pResult->GetRangeMin(), -50);
        EXPECT_EQ(pResult->GetRangeMax(), 50);
        EXPECT_EQ(pResult->GetValue(), 20);
        CKVXPToolbarSliderCtrl& ctrl = pResult->GetSliderCtrl();
        EXPECT_EQ(ctrl.GetEndButtonsMode(), 1);
        EXPECT_EQ(ctrl.GetEndButtonsRepeatDelay(), 300u);
        EXPECT_EQ(ctrl.GetEndButtonsStep(), 5);
        EXPECT_TRUE(ctrl.IsProgressMode());
        EXPECT_EQ(ctrl.GetFillColor(), RGB(0, 128, 0));
        EXPECT_EQ(ctrl.GetReverseOrder(), CKVXPSliderCtrl::kReverseHorizontal);
        EXPECT_TRUE(ctrl.m_bOwnTracking);
        EXPECT_EQ(pResult->GetControlHwnd(), nullptr);
    }
    // The stored record is the base's followed by exactly the twelve values.
    CMemFile fileBase;
    {
        CArchive ar(&fileBase, CArchive::store);
        source.CKVXPToolbarButton::Serialize(ar);
    }
    EXPECT_EQ(file.GetLength(), fileBase.GetLength() + 12 * 4);

    VARIANT var;
    ::VariantInit(&var);
    source.GetValueAsVariant(&var, VT_BSTR);
    ASSERT_EQ(var.vt, VT_BSTR);
    EXPECT_STREQ(var.bstrVal, L"20");
    ::VariantClear(&var);
    source.GetValueAsVariant(&var, VT_I4);
    ASSERT_EQ(var.vt, VT_I4);
    EXPECT_EQ(var.lVal, 20);
}

TEST_F(ToolbarSliderTest, ContentDialogSliderShowsTheValueAndHandsItBack)
{
    auto* pSlider = AddSliderToolbar(0xE927, new CKVXPToolbarSlider(kSliderId));
    pSlider->SetValue(30, FALSE);
    pSlider->GetSliderCtrl().EnableSelRange(TRUE, (COLORREF)-1, FALSE);
    EXPECT_TRUE(pSlider->CanShowInContentDialog());
    CSize size;
    pSlider->GetContentSize(size, m_pFrame, 0);
    EXPECT_GE(size.cx, pSlider->GetWidth());
    EXPECT_EQ(size.cy, pSlider->GetHeight());

    CWnd* pControl = pSlider->CreateContentControl(m_pFrame, CRect(CPoint(0, 0), size));
    ASSERT_NE(pControl, nullptr);
    auto* pContent = dynamic_cast<CKVXPToolbarSliderCtrl*>(pControl);
    ASSERT_NE(pContent, nullptr);
    EXPECT_TRUE(pContent->IsDialogMode());
    EXPECT_NE(pContent->GetStyle() & WS_TABSTOP, 0u);
    EXPECT_EQ(pContent->GetPos(), 30);
    EXPECT_EQ(pContent->GetLabelFormat(), CString(L"%d"));
    EXPECT_TRUE(pContent->IsProgressMode());
    CString strLabel;
    pContent->FormatLabel(42, strLabel);
    EXPECT_EQ(strLabel, CString(L"42"));

    // Moving the dialog's slider changes nothing until the dialog accepts it.
    m_pFrame->m_commands.clear();
    ::SendMessageW(pContent->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(pSlider->GetValue(), 30);
    EXPECT_TRUE(pSlider->AcceptContentValue(pContent));
    EXPECT_EQ(pSlider->GetValue(), 100);
    EXPECT_EQ(WindowPos(pSlider), 100);
    EXPECT_EQ(CommandsFor(kSliderId), 1);
    pContent->DestroyWindow();
    delete pContent;
}

TEST_F(ToolbarSliderTest, AccessibilityReportsASliderWithItsPosition)
{
    auto* pSlider = AddSliderToolbar(0xE928, new CKVXPToolbarSlider(kSliderId));
    pSlider->SetValue(64, FALSE);
    CKVXPAccessibilityData data;
    EXPECT_TRUE(pSlider->FillAccessibilityInfo(pSlider->GetParentWnd(), data));
    EXPECT_EQ(data.m_nItemRole, ROLE_SYSTEM_SLIDER);
    EXPECT_EQ(data.m_strItemValue, CString(L"64"));
    EXPECT_TRUE(data.m_strItemAction.IsEmpty());
    EXPECT_FALSE(pSlider->ShowsHighlightBorder());
    EXPECT_FALSE(pSlider->IsShownAsPlainButton());
}
