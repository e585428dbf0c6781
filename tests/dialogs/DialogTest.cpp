#include "dialogs/Dialog.h"

#include "core/GlobalData.h"
#include "core/Wnd.h"
#include "dialogs/PopupDlgOwner.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/controls/ControlCreator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
constexpr UINT kPlainTemplate = 200;
constexpr UINT kExpandTemplate = 201;
constexpr UINT kDialogEditId = 1001;
constexpr UINT kExpandButtonId = 1010;
constexpr UINT kExpansionEditId = 1011;
constexpr UINT kMsgThrowStd = WM_APP + 1;
constexpr UINT kMsgThrowOther = WM_APP + 2;

// Ends itself, once running, by a command posted from its initialisation.
class CSelfEndingDialog : public CKVXPDialog
{
public:
    CSelfEndingDialog(UINT nTemplate, UINT nEndCommand) : CKVXPDialog(nTemplate), m_nEndCommand(nEndCommand) {}

    BOOL OnInitDialog() override
    {
        CKVXPDialog::OnInitDialog();
        m_nNestingAtInit = CKVXPLibraryResourceScope::GetNestingCount();
        PostMessage(WM_COMMAND, MAKEWPARAM(m_nEndCommand, BN_CLICKED), 0);
        return TRUE;
    }

    UINT m_nEndCommand;
    int m_nNestingAtInit = -1;
};

// A dialog whose handlers fail with exceptions that are not the framework's.
class CFailingDialog : public CKVXPDialog
{
public:
    CFailingDialog() : CKVXPDialog(kPlainTemplate) {}

protected:
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    afx_msg LRESULT OnThrowOther(WPARAM, LPARAM) { throw 42; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingDialog, CKVXPDialog)
    ON_MESSAGE(kMsgThrowStd, OnThrowStd)
    ON_MESSAGE(kMsgThrowOther, OnThrowOther)
END_MESSAGE_MAP()

// Records what the dialog tells the control that opened it in a popup.
class CRecordingHost : public CKVXPPopupDlgOwner
{
public:
    explicit CRecordingHost(int* pnCloses, BOOL* pbApplied) : m_pnCloses(pnCloses), m_pbApplied(pbApplied) {}
    void Close(LPCTSTR, BOOL bApply, int) override
    {
        ++*m_pnCloses;
        *m_pbApplied = bApply;
    }
    void ReleaseHost() override {}
    CWnd* GetHostArea(CRect&) override { return nullptr; }
    void GetText(CString&) override {}
    void SetText(LPCTSTR) override {}

private:
    int* m_pnCloses;
    BOOL* m_pbApplied;
};

class DialogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != nullptr)
            m_dlg.DestroyWindow();
    }

    // The client area as the dialog erases it.
    static void EraseInto(CKVXPDialog& dlg, CTestSurface& surface)
    {
        dlg.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), 0);
    }

    static COLORREF BrushColor(CBrush* pBrush)
    {
        LOGBRUSH lb{};
        pBrush->GetLogBrush(&lb);
        return lb.lbColor;
    }

    static int WindowHeight(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect.Height();
    }

    CKVXPDialog m_dlg{kPlainTemplate};
};
} // namespace

TEST_F(DialogTest, RunsModelessAndAgainAfterDestruction)
{
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
        EXPECT_TRUE(m_dlg.IsKindOf(RUNTIME_CLASS(CKVXPDialog)));
        EXPECT_NE(m_dlg.GetDlgItem(kDialogEditId), nullptr);
        EXPECT_NE(m_dlg.m_nCreationDpi, 0u);
        ASSERT_TRUE(m_dlg.DestroyWindow());
        EXPECT_EQ(m_dlg.GetSafeHwnd(), nullptr);
    }
}

TEST_F(DialogTest, ModalRunEndsWithThePostedCommand)
{
    for (const UINT nCommand : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)})
    {
        CSelfEndingDialog dlg(kPlainTemplate, nCommand);
        EXPECT_EQ(dlg.DoModal(), static_cast<INT_PTR>(nCommand));
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    }
}

TEST_F(DialogTest, LibraryResourceScopeClosesBeforeInitialisationAndAfterAFailure)
{
    const int nNesting = CKVXPLibraryResourceScope::GetNestingCount();
    CSelfEndingDialog dlg(kPlainTemplate, IDOK);
    dlg.m_bUseLibraryResources = TRUE;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNestingAtInit, nNesting);
    EXPECT_EQ(CKVXPLibraryResourceScope::GetNestingCount(), nNesting);

    // A template that does not exist: no window, and no scope left open behind it.
    CKVXPDialog missing(9999);
    missing.m_bUseLibraryResources = TRUE;
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create(9999));
    EXPECT_EQ(CKVXPLibraryResourceScope::GetNestingCount(), nNesting);
}

TEST_F(DialogTest, BackgroundComesFromTheVisualManagerOrTheFillColour)
{
    m_dlg.UseVisualManagerLook(TRUE);
    ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
    // The white background is a look of its own; here the manager's dialog brush is wanted.
    m_dlg.m_Impl.m_bWhiteBackgroundAllowed = FALSE;
    CTestSurface surface(40, 40, RGB(1, 2, 3));
    const COLORREF clrManager = BrushColor(CKVXPVisualManager::GetCurrent()->GetDialogBackgroundBrush(&m_dlg));

    EraseInto(m_dlg, surface);
    EXPECT_EQ(surface.Pixel(5, 5), clrManager);

    m_dlg.SetBackgroundFill(RGB(10, 200, 30));
    EraseInto(m_dlg, surface);
    EXPECT_EQ(surface.Pixel(5, 5), RGB(10, 200, 30));

    m_dlg.SetBackgroundFill(static_cast<COLORREF>(-1));
    surface.Fill(RGB(1, 2, 3));
    EraseInto(m_dlg, surface);
    EXPECT_EQ(surface.Pixel(5, 5), clrManager);

    CRect rectFill(0, 0, 10, 10);
    surface.Fill(RGB(1, 2, 3));
    EXPECT_TRUE(m_dlg.FillBackground(&surface.m_dc, rectFill));
    EXPECT_EQ(surface.Pixel(5, 5), clrManager);
}

TEST_F(DialogTest, WhiteBackgroundWhenAllowedAndAccepted)
{
    m_dlg.UseVisualManagerLook(TRUE);
    ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
    m_dlg.m_Impl.m_bWhiteBackgroundAllowed = TRUE;
    if (!CKVXPVisualManager::GetCurrent()->CanUseWhiteDialogBackground(&m_dlg))
        GTEST_SKIP() << "the current look refuses white dialogs";
    CTestSurface surface(40, 40, RGB(1, 2, 3));
    EraseInto(m_dlg, surface);
    EXPECT_EQ(surface.Pixel(5, 5), RGB(255, 255, 255));
}

TEST_F(DialogTest, WithoutTheLookAnExplicitButtonsAreaGetsOnlyTheTwoLineSeparator)
{
    ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
    CRect rectClient;
    m_dlg.GetClientRect(rectClient);
    const CRect rectButtons(0, rectClient.bottom - 30, rectClient.right, rectClient.bottom);
    m_dlg.SetButtonsAreaRect(rectButtons, FALSE);
    EXPECT_TRUE(m_dlg.HasExtraPaintArea());
    EXPECT_TRUE(m_dlg.GetButtonsAreaRect().IsRectEmpty()); // the automatic band is off now

    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    EraseInto(m_dlg, surface);
    const COLORREF clrFace = GetGlobalData()->m_clrBtnFace;
    const int x = rectButtons.CenterPoint().x;
    EXPECT_EQ(surface.Pixel(x, rectButtons.top), CKVXPDrawHelper::DarkenColor(clrFace, 0.1, FALSE));
    EXPECT_EQ(surface.Pixel(x, rectButtons.top + 1), CKVXPDrawHelper::LightenColor(clrFace, 0.1, FALSE));
    EXPECT_EQ(surface.Pixel(x, rectButtons.top + 10), surface.Pixel(x, rectButtons.top - 10)); // no fill
}

TEST_F(DialogTest, ExpandCollapseChangesHeightControlsAndButtonsArea)
{
    CKVXPDialog dlg(kExpandTemplate);
    ASSERT_TRUE(dlg.Create(kExpandTemplate));
    CList<HWND, HWND> lstControls;
    lstControls.AddTail(dlg.GetDlgItem(kExpansionEditId)->GetSafeHwnd());
    const HWND hwndButton = dlg.GetDlgItem(kExpandButtonId)->GetSafeHwnd();
    dlg.SetupExpandSection(hwndButton, lstControls, 40, 20, L"More", L"Less");
    dlg.ShowWindow(SW_SHOW);

    const int nExpandedHeight = WindowHeight(dlg);
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    CRect rectBand = rectClient;
    rectBand.top = rectClient.bottom - (20 + 16 + 40);
    EXPECT_EQ(dlg.GetButtonsAreaRect(), rectBand);

    // Collapsing with the focus inside the section hands the focus to the expand button first.
    dlg.GetDlgItem(kExpansionEditId)->SetFocus();
    EXPECT_TRUE(dlg.Expand(FALSE));
    EXPECT_FALSE(dlg.IsExpanded());
    EXPECT_EQ(WindowHeight(dlg), nExpandedHeight - 40);
    EXPECT_FALSE(::IsWindowVisible(dlg.GetDlgItem(kExpansionEditId)->GetSafeHwnd()));
    EXPECT_EQ(::GetFocus(), hwndButton);
    EXPECT_EQ(::SendMessageW(hwndButton, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    CString strLabel;
    dlg.GetDlgItem(kExpandButtonId)->GetWindowText(strLabel);
    EXPECT_EQ(strLabel, L"More");
    EXPECT_EQ(dlg.GetButtonsAreaRect().Height(), 20 + 16);

    // The same state again changes nothing; a click on the button expands.
    EXPECT_TRUE(dlg.Expand(FALSE));
    EXPECT_EQ(WindowHeight(dlg), nExpandedHeight - 40);
    ::SendMessageW(hwndButton, BM_CLICK, 0, 0);
    EXPECT_TRUE(dlg.IsExpanded());
    EXPECT_EQ(WindowHeight(dlg), nExpandedHeight);
    EXPECT_TRUE(::IsWindowVisible(dlg.GetDlgItem(kExpansionEditId)->GetSafeHwnd()));
    dlg.GetDlgItem(kExpandButtonId)->GetWindowText(strLabel);
    EXPECT_EQ(strLabel, L"Less");
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ExpandWithoutASectionDoesNothing)
{
    ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
    const int nHeight = WindowHeight(m_dlg);
    EXPECT_TRUE(m_dlg.Expand(FALSE));
    EXPECT_TRUE(m_dlg.IsExpanded());
    EXPECT_EQ(WindowHeight(m_dlg), nHeight);
    EXPECT_TRUE(m_dlg.GetButtonsAreaRect().IsRectEmpty());
}

TEST_F(DialogTest, HandlerExceptionsStopAtTheDialog)
{
    CFailingDialog dlg;
    ASSERT_TRUE(dlg.Create(kPlainTemplate));
    for (const UINT nMessage : {kMsgThrowStd, kMsgThrowOther})
    {
        EXPECT_EQ(dlg.SendMessage(nMessage), 0);
        EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    }
    dlg.DestroyWindow();
}

TEST_F(DialogTest, PopupHostIsToldOnceAndTheDialogDoesNotEndItself)
{
    struct Case
    {
        UINT nCommand;
        BOOL bApplied;
    };
    for (const Case& c : {Case{IDOK, TRUE}, Case{IDCANCEL, FALSE}})
    {
        int nCloses = 0;
        BOOL bApplied = -1;
        ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
        m_dlg.m_bHostNotified = FALSE;
        m_dlg.m_pPopupHost = new CRecordingHost(&nCloses, &bApplied);
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, BN_CLICKED), 0);
        EXPECT_EQ(nCloses, 1);
        EXPECT_EQ(bApplied, c.bApplied);
        EXPECT_TRUE(::IsWindow(m_dlg.GetSafeHwnd()));
        m_dlg.DestroyWindow();
        EXPECT_EQ(nCloses, 1); // already told: destruction does not tell again
        EXPECT_EQ(m_dlg.m_pPopupHost, nullptr);
    }
}

TEST_F(DialogTest, FrameOptionsFollowTheGlobalData)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bOldMetrics = pData->m_bDialogSystemFrameMetrics;
    const BOOL bOldOwnerDraw = pData->m_bDialogOwnerDrawComboAndListBoxes;
    for (const BOOL bOn : {TRUE, FALSE})
    {
        pData->m_bDialogSystemFrameMetrics = bOn;
        pData->m_bDialogOwnerDrawComboAndListBoxes = !bOn;
        EXPECT_EQ(m_dlg.UsesSystemFrameMetrics(), bOn);
        EXPECT_EQ(m_dlg.OwnerDrawsComboAndListBoxes(), !bOn);
    }
    pData->m_bDialogSystemFrameMetrics = bOldMetrics;
    pData->m_bDialogOwnerDrawComboAndListBoxes = bOldOwnerDraw;
}

TEST_F(DialogTest, ThemedButtonsAreaIsADarkerBandUnderALine)
{
    m_dlg.UseVisualManagerLook(TRUE);
    ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
    m_dlg.m_Impl.m_bWhiteBackgroundAllowed = FALSE;
    CRect rectClient;
    m_dlg.GetClientRect(rectClient);
    const CRect rectButtons(0, rectClient.bottom - 30, rectClient.right, rectClient.bottom);
    m_dlg.SetButtonsAreaRect(rectButtons, FALSE);

    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    EraseInto(m_dlg, surface);
    COLORREF clrFill = 0, clrLine = 0;
    CKVXPVisualManager::GetCurrent()->GetDialogButtonsAreaColors(&m_dlg, clrFill, clrLine);
    const COLORREF clrBack = BrushColor(CKVXPVisualManager::GetCurrent()->GetDialogBackgroundBrush(&m_dlg));
    ASSERT_FALSE(CKVXPDrawHelper::IsDarkColor(clrBack));
    EXPECT_EQ(clrFill, CKVXPDrawHelper::DarkenColor(clrBack, 0.05, FALSE));
    EXPECT_EQ(clrLine, CKVXPDrawHelper::DarkenColor(clrBack, 0.1, FALSE));
    const int x = rectButtons.CenterPoint().x;
    EXPECT_EQ(surface.Pixel(x, rectButtons.top), clrLine);
    EXPECT_EQ(surface.Pixel(x, rectButtons.top + 10), clrFill);
    EXPECT_EQ(surface.Pixel(x, rectButtons.top - 10), clrBack);
}

namespace
{
// Makes an edit control where a dialog item was, and remembers what it was asked for.
class CEditCreator : public CKVXPControlCreator
{
public:
    CWnd* CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* pPalette) override
    {
        ++m_nCalls;
        m_nID = nID;
        m_rect = rect;
        m_pPalette = pPalette;
        if (!m_edit.Create(dwStyle | WS_CHILD | WS_VISIBLE, rect, pParent, nID))
            return nullptr;
        return &m_edit;
    }

    CEdit m_edit;
    int m_nCalls = 0;
    UINT m_nID = 0;
    CRect m_rect;
    CPalette* m_pPalette = nullptr;
};
} // namespace

// The new control takes the item's place: its rectangle, its id unless another is given, and its place in the tab
// order when it is a tab stop; the item stays hidden and disabled unless it is destroyed.
TEST_F(DialogTest, ReplaceDialogItemWithControlTakesTheItemsPlace)
{
    const struct
    {
        UINT nNewId;
        DWORD dwStyle;
        BOOL bDestroyItem;
    } cases[] = {
        {0, WS_TABSTOP, FALSE},
        {2001, WS_TABSTOP, TRUE},
        {2002, 0, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nNewId << " " << c.dwStyle << " " << c.bDestroyItem);
        ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
        HWND hItem = ::GetDlgItem(m_dlg.m_hWnd, kDialogEditId);
        CRect rectItem;
        ::GetWindowRect(hItem, &rectItem);
        m_dlg.ScreenToClient(&rectItem);

        CEditCreator creator;
        ASSERT_TRUE(ReplaceDialogItemWithControl(&creator, &m_dlg, kDialogEditId, c.nNewId, c.dwStyle, c.bDestroyItem,
                                                 0x1234));
        HWND hNew = creator.m_edit.m_hWnd;
        EXPECT_EQ(creator.m_nID, c.nNewId != 0 ? c.nNewId : kDialogEditId);
        EXPECT_EQ(creator.m_rect, rectItem);
        EXPECT_EQ(creator.m_pPalette, reinterpret_cast<CPalette*>(0x1234));
        if (c.bDestroyItem)
        {
            EXPECT_FALSE(::IsWindow(hItem));
            EXPECT_EQ(::GetWindow(m_dlg.m_hWnd, GW_CHILD), hNew) << "where the first item was";
        }
        else
        {
            EXPECT_FALSE(::IsWindowVisible(hItem));
            EXPECT_FALSE(::IsWindowEnabled(hItem));
            EXPECT_EQ(::GetWindow(hItem, GW_HWNDNEXT) == hNew, c.dwStyle == WS_TABSTOP);
        }
        creator.m_edit.DestroyWindow();
        m_dlg.DestroyWindow();
    }
}

TEST_F(DialogTest, ReplaceDialogItemWithControlRefusesAMissingItem)
{
    CEditCreator creator;
    EXPECT_FALSE(ReplaceDialogItemWithControl(&creator, &m_dlg, kDialogEditId, 0, WS_TABSTOP, FALSE, 0));
    ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
    EXPECT_FALSE(ReplaceDialogItemWithControl(&creator, &m_dlg, 4242, 0, WS_TABSTOP, FALSE, 0));
    EXPECT_EQ(creator.m_nCalls, 0);
}

// A hosted control takes the look of the library dialog, page or sheet that owns it.
TEST_F(DialogTest, HostedWindowCopiesTheOwnersLook)
{
    CKVXPWnd control;
    const BOOL bDefault = control.m_bVisualManagerStyle;
    control.CopyOwnerSetting(&m_dlg);
    EXPECT_EQ(control.m_bVisualManagerStyle, bDefault) << "an owner without a window changes nothing";

    for (const BOOL bLook : {TRUE, FALSE})
    {
        m_dlg.UseVisualManagerLook(bLook);
        ASSERT_TRUE(m_dlg.Create(kPlainTemplate));
        control.m_bVisualManagerStyle = !bLook;
        control.CopyOwnerSetting(&m_dlg);
        EXPECT_EQ(control.m_bVisualManagerStyle, bLook);
        m_dlg.DestroyWindow();
    }

    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    control.m_bVisualManagerStyle = 7;
    control.CopyOwnerSetting(&plain);
    EXPECT_EQ(control.m_bVisualManagerStyle, 7);
    plain.DestroyWindow();
}
