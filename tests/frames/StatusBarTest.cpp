#include "frames/StatusBar.h"

#include "core/Utilities.h"
#include "docking/DockManager.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace
{
constexpr UINT kIndicators[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// A frame that answers the command-UI pass for the indicator commands and records the commands it receives.
class CStatusTestFrame : public CFrameWnd
{
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr && m_enabled.count(nID) != 0)
        {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(m_enabled[nID]);
            pCmdUI->SetCheck(m_checked.count(nID) != 0 ? 1 : 0);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    std::map<UINT, BOOL> m_enabled;
    std::set<UINT> m_checked;
};

class StatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CStatusTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Status test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pDockManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pDockManager, nullptr);
        m_pBar = std::make_unique<CKVXPStatusBar>();
        ASSERT_TRUE(m_pBar->Create(m_pFrame));
        m_pDockManager->RecalcLayout();
    }

    void TearDown() override
    {
        CKVXPDockManager::Destroy(m_pFrame);
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pBar.reset();
    }

    BOOL SetStandardIndicators() { return m_pBar->SetIndicators(kIndicators, 4); }

    CRect PaneRect(int nIndex) const
    {
        CRect rect(0, 0, 0, 0);
        m_pBar->GetPaneRect(nIndex, rect);
        return rect;
    }

    // The width of the text in the bar's font.
    int TextWidth(LPCWSTR lpsz) const
    {
        CClientDC dc(m_pBar.get());
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_pBar->GetCurrentFont());
        CSize size(0, 0);
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), lpsz, lstrlenW(lpsz), &size);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        return size.cx;
    }

    // The bar's client area as it paints itself.
    void Print(CTestSurface& surface) const
    {
        m_pBar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
    }

    CStatusTestFrame* m_pFrame = nullptr;
    CKVXPDockManager* m_pDockManager = nullptr;
    std::unique_ptr<CKVXPStatusBar> m_pBar;
};

VARIANT ChildId(long lChild)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = lChild;
    return var;
}

CString TakeBstr(BSTR bstr)
{
    CString str(bstr != nullptr ? bstr : L"");
    ::SysFreeString(bstr);
    return str;
}
} // namespace

TEST_F(StatusBarTest, StandardIndicatorsMeasureTheirTexts)
{
    ASSERT_TRUE(SetStandardIndicators());
    ASSERT_EQ(m_pBar->GetCount(), 4);

    UINT nID = 1;
    UINT nStyle = 0;
    int cx = 0;
    m_pBar->GetPaneInfo(0, nID, nStyle, cx);
    EXPECT_EQ(nID, 0u);
    EXPECT_EQ(nStyle, 0x08000100u);
    EXPECT_EQ(cx, GetUtilities()->GetSystemMetricsForWnd(m_pBar.get(), SM_CXSCREEN) / 4);

    const struct
    {
        int nIndex;
        UINT nID;
        LPCWSTR lpszText;
    } indicators[] = {{1, 59137, L"CAP"}, {2, 59138, L"NUM"}, {3, 59139, L"SCRL"}};
    for (const auto& c : indicators)
    {
        SCOPED_TRACE(c.lpszText);
        EXPECT_EQ(m_pBar->GetItemID(c.nIndex), c.nID);
        EXPECT_EQ(m_pBar->CommandToIndex(c.nID), c.nIndex);
        EXPECT_EQ(m_pBar->GetPaneText(c.nIndex), c.lpszText);
        EXPECT_EQ(m_pBar->GetPaneStyle(c.nIndex), 0u);
        EXPECT_EQ(m_pBar->GetPaneWidth(c.nIndex), TextWidth(c.lpszText));
        // The pane is its text plus the 4-pixel inset.
        EXPECT_EQ(PaneRect(c.nIndex).Width(), TextWidth(c.lpszText) + 4);
    }
    EXPECT_EQ(m_pBar->CommandToIndex(12345), -1);

    // The panes follow each other with the 2-pixel gap, the message pane first from the left border.
    EXPECT_EQ(PaneRect(0).left, 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(PaneRect(i).left, PaneRect(i - 1).right + 2);
}

TEST_F(StatusBarTest, DocksAtTheBottomOfTheFrameWithItsId)
{
    ASSERT_TRUE(SetStandardIndicators());
    m_pDockManager->RecalcLayout();
    EXPECT_EQ(m_pBar->GetDlgCtrlID(), 59393);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_STATUS_BAR), m_pBar.get());
    EXPECT_FALSE(m_pBar->AllowsInsertBefore());
    EXPECT_FALSE(m_pBar->HideInPrintPreviewMode());
    EXPECT_FALSE(m_pBar->ReservedFlagQuery());

    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    CRect rectBar;
    m_pBar->GetWindowRect(rectBar);
    m_pFrame->ScreenToClient(rectBar);
    EXPECT_EQ(rectBar.bottom, rectClient.bottom);
    EXPECT_EQ(rectBar.left, rectClient.left);
    EXPECT_EQ(rectBar.right, rectClient.right);

    // The bar style lost its top border at creation: the height is the text height plus the borders.
    CClientDC dc(m_pBar.get());
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_pBar->GetCurrentFont());
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    EXPECT_EQ(rectBar.Height(), tm.tmHeight + 2 + 4);
}

TEST_F(StatusBarTest, WindowTextIsTheMessagePane)
{
    ASSERT_TRUE(SetStandardIndicators());
    EXPECT_EQ(m_pBar->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")), 0);
    EXPECT_EQ(m_pBar->GetPaneText(0), L"Ready");
    EXPECT_EQ(m_pBar->SendMessage(WM_GETTEXTLENGTH), 5);

    const struct
    {
        int nBuffer;
        LRESULT lExpected;
        LPCWSTR lpszExpected;
    } cases[] = {{0, 0, L"#"}, {1, 1, L""}, {5, 5, L"Read"}, {6, 6, L"Ready"}, {20, 6, L"Ready"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBuffer);
        WCHAR szBuffer[32] = L"#";
        EXPECT_EQ(m_pBar->SendMessage(WM_GETTEXT, c.nBuffer, reinterpret_cast<LPARAM>(szBuffer)), c.lExpected);
        EXPECT_STREQ(szBuffer, c.lpszExpected);
    }

    // Without a message pane nothing takes the text.
    const UINT ids[] = {ID_INDICATOR_CAPS};
    ASSERT_TRUE(m_pBar->SetIndicators(ids, 1));
    EXPECT_EQ(m_pBar->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")), -1);
    EXPECT_EQ(m_pBar->GetPaneText(0), L"CAP");
    WCHAR szBuffer[8] = L"#";
    EXPECT_EQ(m_pBar->SendMessage(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(szBuffer)), 1);
    EXPECT_STREQ(szBuffer, L"");
    EXPECT_EQ(m_pBar->SendMessage(WM_GETTEXTLENGTH), 0);
}

TEST_F(StatusBarTest, MissingStringResourceStopsTheIndicators)
{
    const UINT ids[] = {ID_INDICATOR_CAPS, 0xE7FE, ID_INDICATOR_NUM};
    EXPECT_FALSE(m_pBar->SetIndicators(ids, 3));
    EXPECT_EQ(m_pBar->GetCount(), 3);
    EXPECT_EQ(m_pBar->GetPaneText(0), L"CAP");
    EXPECT_EQ(m_pBar->GetItemID(1), 0xE7FEu);
    // Panes after the missing one stay zero-filled.
    EXPECT_EQ(m_pBar->GetItemID(2), 0u);
    EXPECT_TRUE(m_pBar->GetPaneText(2).IsEmpty());
}

TEST_F(StatusBarTest, PaneIndicesResolveTheStretchPane)
{
    const UINT ids[] = {ID_INDICATOR_CAPS, 0, ID_INDICATOR_NUM};
    ASSERT_TRUE(m_pBar->SetIndicators(ids, 3));
    // Only the first pane gets the message-pane styles; give the second the stretch style.
    m_pBar->SetPaneStyle(1, KVXP_SBPS_STRETCH);

    EXPECT_TRUE(m_pBar->SetPaneText(255, L"Message"));
    EXPECT_EQ(m_pBar->GetPaneText(1), L"Message");
    EXPECT_EQ(m_pBar->GetPaneStyle(255), KVXP_SBPS_STRETCH);

    // Indices that name no pane change nothing and answer the empty values.
    for (int nIndex : {-1, 3, 254})
    {
        SCOPED_TRACE(nIndex);
        EXPECT_FALSE(m_pBar->SetPaneText(nIndex, L"x"));
        EXPECT_TRUE(m_pBar->GetPaneText(nIndex).IsEmpty());
        EXPECT_EQ(m_pBar->GetPaneStyle(nIndex), 0u);
        CRect rect(7, 7, 7, 7);
        m_pBar->GetPaneRect(nIndex, rect);
        EXPECT_EQ(rect, CRect(7, 7, 7, 7));
    }

    // Without a stretch pane 255 names nothing.
    m_pBar->SetPaneStyle(1, 0);
    EXPECT_EQ(m_pBar->GetPane(255), nullptr);
}

TEST_F(StatusBarTest, StretchPaneTakesTheFreeWidthAndTheGripTheCorner)
{
    ASSERT_TRUE(SetStandardIndicators());
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);

    const int cxGrip = m_pBar->GetSizeGripWidth();
    ASSERT_GT(cxGrip, 0);
    EXPECT_EQ(PaneRect(3).right, rectClient.right - cxGrip);
    EXPECT_EQ(m_pBar->GetSizeGripRect().left, rectClient.right - cxGrip);

    CPoint ptGrip(rectClient.right - 2, rectClient.bottom - 2);
    m_pBar->ClientToScreen(&ptGrip);
    EXPECT_EQ(m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptGrip.x, ptGrip.y)), HTBOTTOMRIGHT);

    // A frame without a sizing border has no grip: the panes take its room.
    m_pFrame->ModifyStyle(WS_THICKFRAME, 0);
    m_pBar->RecalcLayout();
    EXPECT_EQ(m_pBar->GetSizeGripWidth(), 0);
    EXPECT_TRUE(m_pBar->GetSizeGripRect().IsRectEmpty());
    EXPECT_EQ(PaneRect(3).right, rectClient.right);
    EXPECT_EQ(m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptGrip.x, ptGrip.y)), HTCLIENT);
}

TEST_F(StatusBarTest, NarrowBarClipsAndHidesPanes)
{
    ASSERT_TRUE(SetStandardIndicators());
    m_pFrame->ModifyStyle(WS_THICKFRAME, 0);
    const int cxCap = PaneRect(1).Width();
    // Room for the message pane's own width and half of "CAP".
    const int cxBar = 4 + m_pBar->GetPaneWidth(0) + 4 + 2 + cxCap / 2;
    m_pBar->SetWindowPos(nullptr, 0, 0, cxBar, 30, SWP_NOZORDER | SWP_NOMOVE);

    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    EXPECT_EQ(PaneRect(1).right, rectClient.right + 1);
    EXPECT_LT(PaneRect(1).Width(), cxCap);
    EXPECT_EQ(PaneRect(2), CRect(0, 0, 0, 0));
    EXPECT_EQ(PaneRect(3), CRect(0, 0, 0, 0));
}

TEST_F(StatusBarTest, TextWidthsFollowTheDpi)
{
    ASSERT_TRUE(SetStandardIndicators());
    const UINT nDpi = GetUtilities()->GetWindowDpi(m_pBar.get());
    const int cxCap = m_pBar->GetPaneWidth(1);
    // Measured at half the DPI the window has now: the layout doubles the width without measuring again.
    m_pBar->GetPane(1)->nDpi = nDpi / 2;
    m_pBar->RecalcLayout();
    EXPECT_EQ(PaneRect(1).Width(), 2 * cxCap + 4);
    EXPECT_EQ(m_pBar->GetPaneWidth(1), cxCap);
}

TEST_F(StatusBarTest, AutoWidthMessagePaneFillsTheGap)
{
    m_pBar->SetAutoWidthMessagePane();
    ASSERT_TRUE(SetStandardIndicators());
    EXPECT_EQ(m_pBar->GetPaneWidth(0), 0);
    EXPECT_EQ(PaneRect(0).left, 4);
    EXPECT_EQ(PaneRect(0).right, PaneRect(1).left - 2);
}

TEST_F(StatusBarTest, CommandUiSetsDisabledAndPopOutStyles)
{
    ASSERT_TRUE(SetStandardIndicators());
    m_pFrame->m_enabled = {{ID_INDICATOR_CAPS, FALSE}, {ID_INDICATOR_NUM, TRUE}};
    m_pFrame->m_checked = {ID_INDICATOR_NUM};
    m_pBar->UpdateCommandUI(m_pFrame, FALSE);
    EXPECT_EQ(m_pBar->GetPaneStyle(1), KVXP_SBPS_DISABLED);
    EXPECT_EQ(m_pBar->GetPaneStyle(2), KVXP_SBPS_POPOUT);

    m_pFrame->m_enabled = {{ID_INDICATOR_CAPS, TRUE}, {ID_INDICATOR_NUM, TRUE}};
    m_pFrame->m_checked.clear();
    m_pBar->UpdateCommandUI(m_pFrame, FALSE);
    EXPECT_EQ(m_pBar->GetPaneStyle(1), 0u);
    EXPECT_EQ(m_pBar->GetPaneStyle(2), 0u);
}

TEST_F(StatusBarTest, DoubleClickPostsThePaneCommandOnlyWhenEnabled)
{
    ASSERT_TRUE(SetStandardIndicators());
    const CPoint ptCap = PaneRect(1).CenterPoint();
    for (BOOL bEnabled : {FALSE, TRUE})
    {
        SCOPED_TRACE(bEnabled);
        m_pBar->EnablePaneDoubleClick(bEnabled);
        m_pBar->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptCap.x, ptCap.y));
        MSG msg = {};
        const BOOL bPosted = ::PeekMessageW(&msg, m_pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE);
        EXPECT_EQ(bPosted, bEnabled);
        if (bPosted)
        {
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(ID_INDICATOR_CAPS));
        }
    }
}

TEST_F(StatusBarTest, AnimationAdvancesOnTimerAndStopsWithAnIcon)
{
    ASSERT_TRUE(SetStandardIndicators());
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    ASSERT_NE(hList, nullptr);
    for (int i = 0; i < 3; ++i)
        ImageList_AddIcon(hList, ::LoadIcon(nullptr, IDI_APPLICATION));
    const int cxBefore = PaneRect(1).Width();

    m_pBar->SetPaneAnimation(1, hList, 100);
    ImageList_Destroy(hList);
    const CKVXPStatusBarPaneInfo* pPane = m_pBar->GetPane(1);
    EXPECT_EQ(pPane->nFrameCount, 3);
    EXPECT_EQ(pPane->cxIcon, 16);
    // Icon, a 4-pixel space and the text.
    EXPECT_EQ(PaneRect(1).Width(), cxBefore + 16 + 4);

    for (int nExpected : {1, 2, 0})
    {
        m_pBar->SendMessage(WM_TIMER, ID_INDICATOR_CAPS);
        EXPECT_EQ(pPane->nCurrFrame, nExpected);
    }
    // Timer ids of no pane are ignored.
    m_pBar->SendMessage(WM_TIMER, 4242);

    m_pBar->SetPaneIcon(1, ::LoadIcon(nullptr, IDI_APPLICATION));
    EXPECT_EQ(pPane->nFrameCount, 0);
    EXPECT_NE(pPane->hImage, nullptr);
    m_pBar->SendMessage(WM_TIMER, ID_INDICATOR_CAPS);
    EXPECT_EQ(pPane->nCurrFrame, 0);

    m_pBar->SetPaneIcon(1, nullptr);
    EXPECT_EQ(pPane->hImage, nullptr);
}

TEST_F(StatusBarTest, Accessibility)
{
    ASSERT_TRUE(SetStandardIndicators());
    m_pBar->SetTipText(2, L"Num Lock");

    long nChildren = 0;
    EXPECT_EQ(m_pBar->AccGetChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 4);

    BSTR bstr = nullptr;
    EXPECT_EQ(m_pBar->AccGetName(ChildId(CHILDID_SELF), &bstr), S_OK);
    EXPECT_EQ(TakeBstr(bstr), L"StatusBar");
    EXPECT_EQ(m_pBar->AccGetDescription(ChildId(CHILDID_SELF), &bstr), S_OK);
    EXPECT_EQ(TakeBstr(bstr), L"StatusBar");

    VARIANT varRole;
    ::VariantInit(&varRole);
    EXPECT_EQ(m_pBar->AccGetRole(ChildId(CHILDID_SELF), &varRole), S_OK);
    EXPECT_EQ(varRole.lVal, ROLE_SYSTEM_STATUSBAR);
    EXPECT_EQ(varRole.lVal, 23);

    const struct
    {
        long lChild;
        LPCWSTR lpszName;
        LPCWSTR lpszDescription;
    } panes[] = {{2, L"CAP", L""}, {3, L"NUM", L"Num Lock"}, {4, L"SCRL", L""}};
    for (const auto& c : panes)
    {
        SCOPED_TRACE(c.lpszName);
        EXPECT_EQ(m_pBar->AccGetName(ChildId(c.lChild), &bstr), S_OK);
        EXPECT_EQ(TakeBstr(bstr), c.lpszName);
        EXPECT_EQ(m_pBar->AccGetDescription(ChildId(c.lChild), &bstr), S_OK);
        EXPECT_EQ(TakeBstr(bstr), c.lpszDescription);
        EXPECT_EQ(m_pBar->AccGetRole(ChildId(c.lChild), &varRole), S_OK);
        EXPECT_EQ(varRole.lVal, 41);

        long x = 0, y = 0, cx = 0, cy = 0;
        EXPECT_EQ(m_pBar->AccLocation(&x, &y, &cx, &cy, ChildId(c.lChild)), S_OK);
        CRect rectScreen = PaneRect(c.lChild - 1);
        m_pBar->ClientToScreen(rectScreen);
        EXPECT_EQ(CRect(x, y, x + cx, y + cy), rectScreen);

        VARIANT varHit;
        ::VariantInit(&varHit);
        EXPECT_EQ(m_pBar->AccHitTest(rectScreen.CenterPoint().x, rectScreen.CenterPoint().y, &varHit), S_OK);
        EXPECT_EQ(varHit.lVal, c.lChild);
    }
    EXPECT_EQ(m_pBar->AccGetName(ChildId(9), &bstr), S_FALSE);
    // Child 256 is the message pane.
    m_pBar->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready"));
    EXPECT_EQ(m_pBar->AccGetName(ChildId(256), &bstr), S_OK);
    EXPECT_EQ(TakeBstr(bstr), L"Ready");

    // A pane pushed out of the bar reports itself invisible and off-screen.
    m_pFrame->ModifyStyle(WS_THICKFRAME, 0);
    m_pBar->SetWindowPos(nullptr, 0, 0, 40, 30, SWP_NOZORDER | SWP_NOMOVE);
    VARIANT varState;
    ::VariantInit(&varState);
    EXPECT_EQ(m_pBar->AccGetState(ChildId(4), &varState), S_OK);
    EXPECT_EQ(varState.lVal, 0x18000);
    EXPECT_EQ(m_pBar->AccGetState(ChildId(1), &varState), S_OK);
    EXPECT_EQ(varState.lVal, 0);
}

TEST_F(StatusBarTest, TooltipTextsAnswerTheirPanes)
{
    ASSERT_TRUE(SetStandardIndicators());
    ASSERT_NE(m_pBar->GetToolTip(), nullptr);
    m_pBar->SetTipText(1, L"Caps Lock");
    EXPECT_NE(m_pBar->GetBarStyle() & CBRS_TOOLTIPS, 0u);
    EXPECT_EQ(m_pBar->GetTipText(1), L"Caps Lock");
    EXPECT_EQ(m_pBar->GetToolTip()->GetToolCount(), 1);

    const struct
    {
        UINT_PTR nTool;
        LRESULT lExpected;
        LPCWSTR lpszText;
    } cases[] = {{2, 1, L"Caps Lock"}, {3, 0, nullptr}, {77, 0, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nTool);
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = m_pBar->GetToolTip()->GetSafeHwnd();
        info.hdr.idFrom = c.nTool;
        info.hdr.code = TTN_NEEDTEXTW;
        const LRESULT lResult = m_pBar->SendMessage(WM_NOTIFY, c.nTool, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(lResult, c.lExpected);
        if (c.lpszText != nullptr)
        {
            EXPECT_STREQ(info.lpszText, c.lpszText);
        }
        else
        {
            EXPECT_EQ(info.lpszText, nullptr);
        }
    }
}

TEST_F(StatusBarTest, PanesPaintTheirColoursAndProgress)
{
    ASSERT_TRUE(SetStandardIndicators());
    m_pBar->SetPaneBackgroundColor(1, RGB(255, 0, 0));
    m_pBar->SetPaneTextColor(2, RGB(0, 0, 255));
    m_pBar->EnablePaneProgressBar(3, 100, FALSE, RGB(0, 255, 0));
    m_pBar->SetPaneProgress(3, 50);

    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height());
    Print(surface);

    const CRect rectCap = PaneRect(1);
    // The text is drawn over the background, so most of the pane is red rather than every pixel.
    EXPECT_GT(surface.Count(rectCap, RGB(255, 0, 0)), rectCap.Width() * rectCap.Height() / 2);
    // The background stops one pixel short of the right edge.
    EXPECT_NE(surface.Pixel(rectCap.right - 1, rectCap.CenterPoint().y), RGB(255, 0, 0));

    EXPECT_GT(surface.Count(PaneRect(2), RGB(0, 0, 255)), 0);
    EXPECT_EQ(surface.Count(PaneRect(1), RGB(0, 0, 255)), 0);

    // Half of the progress area is filled; the text is not drawn.
    const CRect rectScrl = PaneRect(3);
    const int y = rectScrl.CenterPoint().y;
    EXPECT_EQ(surface.Pixel(rectScrl.left + 4, y), RGB(0, 255, 0));
    EXPECT_NE(surface.Pixel(rectScrl.right - 4, y), RGB(0, 255, 0));

    // A text of only spaces draws nothing.
    m_pBar->SetPaneText(2, L"   ");
    CTestSurface blank(rectClient.Width(), rectClient.Height());
    Print(blank);
    EXPECT_EQ(blank.Count(PaneRect(2), RGB(0, 0, 255)), 0);
}

TEST_F(StatusBarTest, SameTextKeepsItsCopy)
{
    ASSERT_TRUE(SetStandardIndicators());
    ASSERT_TRUE(m_pBar->SetPaneText(0, L"Ready"));
    const LPCWSTR lpszCopy = m_pBar->GetPane(0)->lpszText;
    EXPECT_TRUE(m_pBar->SetPaneText(0, L"Ready"));
    EXPECT_EQ(m_pBar->GetPane(0)->lpszText, lpszCopy);
    EXPECT_TRUE(m_pBar->SetPaneText(0, L""));
    EXPECT_EQ(m_pBar->GetPane(0)->lpszText, nullptr);
}
