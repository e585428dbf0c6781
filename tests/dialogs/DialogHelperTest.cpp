#include "tests/TestPch.h"

#include "dialogs/DialogHelper.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/ProgressCtrl.h"
#include "controls/extended/Static.h"
#include "core/GlobalData.h"
#include "themes/VisualManager.h"
#include "toolbars/PopupMenu.h"
#include "tests/TestSupport.h"

namespace
{
enum : UINT
{
    kTemplate = 9620,
    kIdLabel = 9621,
    kIdEdit = 9622,
    kIdButton = 9623,
    kIdGroup = 9624,
    kIdList = 9625,
    kIdCombo = 9626,
    kIdProgress = 9627,
    kIdCheck = 9628,
    kIdFarEdit = 9629,
};

// An application's edit class that dialogs create in place of the library's.
class CReplacementEdit : public CKVXPEdit
{
    DECLARE_DYNCREATE(CReplacementEdit)
};
IMPLEMENT_DYNCREATE(CReplacementEdit, CKVXPEdit)

// A plain dialog that embeds the helper the way the library's dialogs do and counts the clicks it receives.
class CHelperHostDialog : public CDialog
{
public:
    CHelperHostDialog() : CDialog(kTemplate), m_helper(this) {}
    ~CHelperHostDialog() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kIdButton)
            m_nButtonClicks++;
        return CDialog::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ONCLICKINFOTIP)
        {
            m_lstClickedTips.AddTail(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void OnOK() override {}
    void OnCancel() override {}

    CKVXPDialogHelper m_helper;
    int m_nButtonClicks = 0;
    CList<HWND, HWND> m_lstClickedTips;
};

class DialogHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(kTemplate));
        m_dlg.ShowWindow(SW_SHOW);
        m_dlg.SetForegroundWindow();
    }
    void TearDown() override
    {
        m_dlg.m_helper.OnDestroy();
        m_dlg.DestroyWindow();
    }

    HWND Item(UINT nId) { return ::GetDlgItem(m_dlg.GetSafeHwnd(), static_cast<int>(nId)); }
    CWnd* Permanent(UINT nId) { return CWnd::FromHandlePermanent(Item(nId)); }

    CHelperHostDialog m_dlg;
};

} // namespace

TEST(DialogHelperMessages, AreRegisteredUnderTheirNames)
{
    const struct
    {
        UINT nMessage;
        LPCWSTR lpszName;
    } cases[] = {
        {KVXM_ONCLICKINFOTIP, L"KVXM_ONCLICKINFOTIP"},
        {KVXM_ONDRAWCUSTOMINFOTIP, L"KVXM_ONDRAWCUSTOMINFOTIP"},
        {KVXM_ONCHANGEUNDERLINE, L"KVXM_ONCHANGEUNDERLINE"},
        {KVXM_ONGETGESTURECONFIG, L"KVXM_ONGETGESTURECONFIG"},
        {KVXM_ONUPDATECAPTION, L"KVXM_ONUPDATECAPTION"},
        {KVXM_SCROLLONCHANGEFOCUS, L"KVXM_SCROLLONCHANGEFOCUS"},
        {KVXM_ONDRAWNCSPECIALAREA, L"KVXM_ONDRAWNCSPECIALAREA"},
        {KVXM_ONCCONTEXTHELPMODE, L"KVXM_ONCCONTEXTHELPMODE"},
        {KVXM_ENABLECONTROLTRANSLATION, L"KVXM_ENABLECONTROLTRANSLATION"},
        {KVXM_ONSETCONTROBACKSTAGEMMODE, L"KVXM_ONSETCONTROBACKSTAGEMMODE"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(AfxWideToMultiByte(c.lpszName, -1, CP_UTF8).GetString());
        EXPECT_GE(c.nMessage, 0xC000u);
        EXPECT_EQ(c.nMessage, ::RegisterWindowMessageW(c.lpszName));
    }
}

TEST_F(DialogHelperTest, FontsByKindScaleTheDialogFont)
{
    LOGFONT lfDialog = {};
    ASSERT_NE(::GetObject(reinterpret_cast<HFONT>(m_dlg.SendMessage(WM_GETFONT)), sizeof(lfDialog), &lfDialog), 0);
    ASSERT_EQ(lfDialog.lfHeight, -12);
    const LONG nNormal = lfDialog.lfWeight;

    const struct
    {
        int nKind;
        LONG nHeight;
        LONG nWeight;
        BYTE bUnderline;
    } cases[] = {
        {0, -12, nNormal, FALSE}, {1, -12, FW_BOLD, FALSE}, {2, -12, nNormal, TRUE}, {3, -8, nNormal, FALSE},
        {4, -21, nNormal, FALSE}, {5, -42, nNormal, FALSE}, {6, -17, nNormal, FALSE}, {7, -12, nNormal, FALSE},
        {8, -12, nNormal, TRUE}, {9, -12, FW_BOLD, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        CFont* pFont = m_dlg.m_helper.GetFont(c.nKind);
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(m_dlg.m_helper.GetFont(c.nKind), pFont); // cached
        LOGFONT lf = {};
        ASSERT_NE(pFont->GetLogFont(&lf), 0);
        EXPECT_EQ(lf.lfHeight, c.nHeight);
        EXPECT_EQ(lf.lfWeight, c.nWeight);
        EXPECT_EQ(lf.lfUnderline, c.bUnderline);
    }
    EXPECT_EQ(m_dlg.m_helper.GetFont(-1), nullptr);
    EXPECT_EQ(m_dlg.m_helper.GetFont(10), nullptr);

    LOGFONT lf = {};
    m_dlg.m_helper.DeleteFonts();
    ASSERT_NE(m_dlg.m_helper.GetFont(0, _T("Courier New"))->GetLogFont(&lf), 0);
    EXPECT_STREQ(lf.lfFaceName, _T("Courier New"));
    m_dlg.m_helper.DeleteFonts();
}

TEST_F(DialogHelperTest, InfoTipSplitsTitleAndDescriptionAndEmptyTextRemovesIt)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    CWnd* pEdit = CWnd::FromHandle(Item(kIdEdit));

    ASSERT_TRUE(helper.AttachInfoTip(pEdit, _T("Title\nMore\nLines")));
    const CKVXPInfoTip* pTip = helper.FindInfoTip(pEdit->GetSafeHwnd());
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(pTip->m_strText, CString(_T("Title")));
    EXPECT_EQ(pTip->m_strDescription, CString(_T("More\nLines")));

    // The icon sits right of the control, a third of its size away, at the top.
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    m_dlg.ScreenToClient(rectEdit);
    const int nSize = static_cast<int>(16 * GetGlobalData()->GetDpiScale(&m_dlg));
    EXPECT_EQ(pTip->m_rectIcon, CRect(rectEdit.right + nSize / 3, rectEdit.top, rectEdit.right + nSize / 3 + nSize, rectEdit.top + nSize));

    CPoint ptIcon = pTip->m_rectIcon.CenterPoint();
    m_dlg.ClientToScreen(&ptIcon);
    EXPECT_EQ(helper.HitTestInfoTip(ptIcon), pEdit->GetSafeHwnd());

    ASSERT_TRUE(helper.AttachInfoTip(pEdit, _T("Only a title")));
    EXPECT_TRUE(helper.FindInfoTip(pEdit->GetSafeHwnd())->m_strDescription.IsEmpty());

    ASSERT_TRUE(helper.AttachInfoTip(pEdit, _T("")));
    EXPECT_EQ(helper.FindInfoTip(pEdit->GetSafeHwnd()), nullptr);
    EXPECT_EQ(helper.HitTestInfoTip(ptIcon), nullptr);
    EXPECT_TRUE(helper.AttachInfoTip(pEdit, nullptr)); // nothing left to remove
    EXPECT_FALSE(helper.AttachInfoTip(nullptr, _T("No control")));
}

TEST_F(DialogHelperTest, InfoTipPlacementAndClickableTips)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    CWnd* pList = CWnd::FromHandle(Item(kIdList));
    CRect rectList;
    pList->GetWindowRect(rectList);
    m_dlg.ScreenToClient(rectList);
    const int nSize = static_cast<int>(16 * GetGlobalData()->GetDpiScale(&m_dlg));

    const struct
    {
        int nPlacement;
        int nTop;
    } cases[] = {
        {0, rectList.top},
        {1, rectList.top + static_cast<int>((rectList.Height() - nSize + 1) * 0.5)},
        {4, rectList.top + static_cast<int>((rectList.Height() - nSize + 1) * 0.5)},
        {8, rectList.bottom - nSize},
        {5, rectList.top},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nPlacement);
        ASSERT_TRUE(helper.AttachInfoTip(pList, _T("Tip"), c.nPlacement, FALSE, 0, TRUE, CPoint(2, 3)));
        const CRect rectIcon = helper.FindInfoTip(pList->GetSafeHwnd())->m_rectIcon;
        EXPECT_EQ(rectIcon.left, rectList.right + nSize / 3 + 2);
        EXPECT_EQ(rectIcon.top, c.nTop + 3);
    }

    // A click on a clickable tip tells the owner which control it belongs to.
    const CRect rectIcon = helper.FindInfoTip(pList->GetSafeHwnd())->m_rectIcon;
    EXPECT_TRUE(helper.OnClickInfoTip(rectIcon.CenterPoint()));
    EXPECT_FALSE(helper.OnClickInfoTip(CPoint(rectIcon.right + 5, rectIcon.bottom + 5)));
    EXPECT_EQ(m_dlg.m_lstClickedTips.GetCount(), 1);
    EXPECT_EQ(m_dlg.m_lstClickedTips.GetHead(), pList->GetSafeHwnd());

    ASSERT_TRUE(helper.AttachInfoTip(pList, _T("Tip"), 0, FALSE, 0, FALSE));
    EXPECT_FALSE(helper.OnClickInfoTip(helper.FindInfoTip(pList->GetSafeHwnd())->m_rectIcon.CenterPoint()));
    helper.RemoveAllInfoTips();
    EXPECT_EQ(helper.FindInfoTip(pList->GetSafeHwnd()), nullptr);
}

TEST_F(DialogHelperTest, LookTakesStandardControlsOverByClassName)
{
    CList<UINT, UINT> lstLeftAlone;
    lstLeftAlone.AddTail(kIdCheck);
    m_dlg.m_helper.ApplyVisualManagerLook(TRUE, FALSE, &lstLeftAlone);
    EXPECT_TRUE(m_dlg.m_helper.m_bVisualManagerStyle);

    EXPECT_NE(DYNAMIC_DOWNCAST(CKVXPStatic, Permanent(kIdLabel)), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CKVXPEdit, Permanent(kIdEdit)), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CKVXPButton, Permanent(kIdButton)), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CKVXPComboBox, Permanent(kIdCombo)), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CKVXPProgressCtrl, Permanent(kIdProgress)), nullptr);
    EXPECT_EQ(Permanent(kIdGroup), nullptr); // a group box is no push button
    EXPECT_EQ(Permanent(kIdList), nullptr);  // list boxes are outside the default mask
    EXPECT_EQ(Permanent(kIdCheck), nullptr); // left alone by id
    EXPECT_TRUE(static_cast<CKVXPEdit*>(Permanent(kIdEdit))->IsVisualManagerStyle());

    // Switching off tells the controls and keeps them attached.
    m_dlg.m_helper.ApplyVisualManagerLook(FALSE);
    EXPECT_FALSE(static_cast<CKVXPEdit*>(Permanent(kIdEdit))->IsVisualManagerStyle());
    EXPECT_FALSE(static_cast<CKVXPButton*>(Permanent(kIdButton))->m_bVisualManagerStyle);
    const INT_PTR nAttached = m_dlg.m_helper.m_arSubclassedCtrls.GetSize();
    EXPECT_EQ(nAttached, 6);

    // Destroying undoes the takeover: the windows go back to their own classes.
    m_dlg.m_helper.OnDestroy();
    EXPECT_EQ(m_dlg.m_helper.m_arSubclassedCtrls.GetSize(), 0);
    EXPECT_EQ(Permanent(kIdEdit), nullptr);
    EXPECT_TRUE(::IsWindow(Item(kIdEdit)));
}

TEST_F(DialogHelperTest, MaskAndExcludedClassesLimitTheTakeover)
{
    CKVXPGlobalData* pData = GetGlobalData();
    const DWORD dwOldMask = pData->m_dwDialogItemMask;
    pData->m_dwDialogItemMask &= ~static_cast<DWORD>(4); // no edits
    m_dlg.m_helper.m_lstNonSubclassedClasses.AddTail(_T("ComboBox"));
    m_dlg.m_helper.ApplyVisualManagerLook(TRUE);
    pData->m_dwDialogItemMask = dwOldMask;

    EXPECT_EQ(Permanent(kIdEdit), nullptr);
    EXPECT_EQ(Permanent(kIdCombo), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CKVXPButton, Permanent(kIdCheck)), nullptr);
}

TEST_F(DialogHelperTest, ReplacementClassIsCreatedForItsKind)
{
    CKVXPDialogHelper::SetControlReplacementClass(4, RUNTIME_CLASS(CReplacementEdit));
    m_dlg.m_helper.ApplyVisualManagerLook(TRUE);
    CKVXPDialogHelper::SetControlReplacementClass(4, nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CReplacementEdit, Permanent(kIdEdit)), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CReplacementEdit, Permanent(kIdFarEdit)), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CReplacementEdit, Permanent(kIdLabel)), nullptr); // other kinds keep the library's class
}

TEST_F(DialogHelperTest, StaticColorAnswers)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    CClientDC dc(&m_dlg);
    CWnd* pLabel = CWnd::FromHandle(Item(kIdLabel));
    CWnd* pButton = CWnd::FromHandle(Item(kIdButton));
    CWnd* pEdit = CWnd::FromHandle(Item(kIdEdit));

    helper.m_bVisualManagerStyle = TRUE;
    EXPECT_EQ(helper.OnCtlColor(&dc, pLabel, CTLCOLOR_STATIC), static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(helper.OnCtlColor(&dc, pButton, CTLCOLOR_STATIC), static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(helper.OnCtlColor(&dc, pEdit, CTLCOLOR_STATIC), nullptr);
    EXPECT_EQ(helper.OnCtlColor(&dc, pLabel, CTLCOLOR_EDIT), nullptr);

    // Without transparent statics the visual manager's dialog brush answers.
    helper.m_bTransparentStaticCtrls = FALSE;
    HBRUSH hbrExpected = static_cast<HBRUSH>(CKVXPVisualManager::GetCurrent()->GetDialogBackgroundBrush(&m_dlg)->GetSafeHandle());
    EXPECT_EQ(helper.OnCtlColor(&dc, pLabel, CTLCOLOR_STATIC), hbrExpected);

    // Controls left alone by id and excluded classes get the default answer.
    helper.m_lstNonSubclassedItems.AddTail(kIdLabel);
    EXPECT_EQ(helper.OnCtlColor(&dc, pLabel, CTLCOLOR_STATIC), nullptr);
    helper.m_lstNonSubclassedClasses.AddTail(_T("Button"));
    EXPECT_EQ(helper.OnCtlColor(&dc, pButton, CTLCOLOR_STATIC), nullptr);
}

TEST_F(DialogHelperTest, MnemonicsMoveTheFocusOrClick)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    EXPECT_FALSE(helper.ProcessMnemonic(_T('n'))); // translation off

    helper.m_bControlTranslation = TRUE;
    ::SetFocus(Item(kIdCheck));
    EXPECT_TRUE(helper.ProcessMnemonic(_T('n')));
    EXPECT_EQ(::GetFocus(), Item(kIdEdit));

    EXPECT_TRUE(helper.ProcessMnemonic(_T('G')));
    EXPECT_EQ(m_dlg.m_nButtonClicks, 1);

    ::EnableWindow(Item(kIdButton), FALSE);
    EXPECT_FALSE(helper.ProcessMnemonic(_T('g')));
    EXPECT_FALSE(helper.ProcessMnemonic(_T('z')));
    EXPECT_EQ(m_dlg.m_nButtonClicks, 1);
}

TEST_F(DialogHelperTest, FocusScrollOffsetBringsAHiddenControlIntoView)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    CRect rectClient;
    m_dlg.GetClientRect(rectClient);
    CRect rectFar;
    ::GetWindowRect(Item(kIdFarEdit), &rectFar);
    m_dlg.ScreenToClient(rectFar);
    ASSERT_GT(rectFar.top, rectClient.bottom);

    ::SetFocus(Item(kIdFarEdit));
    const CPoint ptOffset = helper.GetFocusScrollOffset();
    EXPECT_EQ(ptOffset.x, 0);
    EXPECT_EQ(ptOffset.y, rectFar.bottom - rectClient.bottom);
    EXPECT_EQ(helper.GetFocusScrollOffset(), CPoint(0, 0)); // still the last focused control

    ::SetFocus(Item(kIdEdit));
    EXPECT_EQ(helper.GetFocusScrollOffset(), CPoint(0, 0)); // already in view
}

TEST_F(DialogHelperTest, PendingEditSettingsApplyOnceTheWindowExists)
{
    CHelperHostDialog dlg;
    dlg.m_helper.SetEditsVerticalAlignment(6);
    EXPECT_EQ(dlg.m_helper.m_nPendingEditAlignment, 6);
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.m_helper.ApplyVisualManagerLook(TRUE);
    dlg.m_helper.OnAfterInitDialog();
    EXPECT_EQ(dlg.m_helper.m_nPendingEditAlignment, -1);
    CKVXPEdit* pEdit = DYNAMIC_DOWNCAST(CKVXPEdit, CWnd::FromHandlePermanent(::GetDlgItem(dlg.GetSafeHwnd(), kIdEdit)));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetVerticalTextAlignment(), 6);
    dlg.m_helper.OnDestroy();
}

TEST_F(DialogHelperTest, BackstageAndGlassSettings)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    helper.SetBackstageMode();
    EXPECT_TRUE(helper.m_bBackstageMode);
    EXPECT_FALSE(helper.m_bTransparentStaticCtrls);

    EXPECT_FALSE(helper.HasGlassMargins());
    helper.SetGlassMargins(CRect(0, 10, 0, 0));
    EXPECT_TRUE(helper.HasGlassMargins());
    EXPECT_TRUE(helper.m_bVisualManagerStyle); // glass needs the look
    EXPECT_FALSE(helper.m_bVisualManagerNCArea);
    helper.SetGlassMargins(CRect(0, 0, 0, 0));
    EXPECT_FALSE(helper.HasGlassMargins());
}

TEST_F(DialogHelperTest, UnderlineChangeReachesEveryDescendant)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    helper.ApplyVisualManagerLook(TRUE);
    CKVXPStatic* pLabel = DYNAMIC_DOWNCAST(CKVXPStatic, Permanent(kIdLabel));
    ASSERT_NE(pLabel, nullptr);
    const BOOL bOldCues = GetGlobalData()->m_bSysKeyboardCues;
    GetGlobalData()->m_bSysKeyboardCues = FALSE;
    helper.ChangeUnderline(TRUE, 1);
    EXPECT_TRUE(pLabel->IsShowUnderlines());
    helper.ChangeUnderline(FALSE, 1);
    EXPECT_FALSE(pLabel->IsShowUnderlines());
    GetGlobalData()->m_bSysKeyboardCues = bOldCues;
}

TEST_F(DialogHelperTest, BackgroundPictureTilesOrSitsInItsCorner)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    CTestSurface surface(20, 20, RGB(255, 255, 255));

    // Without a picture only the temporary brush fills.
    CBrush brTemp(RGB(0, 0, 255));
    helper.m_hbrTempBackground = static_cast<HBRUSH>(brTemp.GetSafeHandle());
    helper.DrawBackgroundImage(&surface.m_dc, CRect(0, 0, 20, 20));
    helper.m_hbrTempBackground = nullptr;
    EXPECT_EQ(surface.Pixel(10, 10), RGB(0, 0, 255));

    DWORD* pBits = nullptr;
    HBITMAP hbmRed = CreateTestDib(4, 4, reinterpret_cast<void**>(&pBits));
    ASSERT_NE(hbmRed, nullptr);
    std::fill(pBits, pBits + 16, 0xFFFF0000u);
    CSize sizeImage(4, 4);
    ASSERT_TRUE(helper.m_Background.AttachBitmap(hbmRed, &sizeImage));

    const struct
    {
        int nLocation;
        CPoint ptRed;
        CPoint ptWhite;
    } cases[] = {
        {0, CPoint(18, 18), CPoint(-1, -1)}, // tiled over the whole rectangle
        {1, CPoint(1, 1), CPoint(5, 5)},
        {2, CPoint(18, 1), CPoint(14, 1)},
        {3, CPoint(1, 18), CPoint(1, 14)},
        {4, CPoint(18, 18), CPoint(14, 18)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLocation);
        surface.Fill(RGB(255, 255, 255));
        helper.m_nBackgroundLocation = c.nLocation;
        helper.DrawBackgroundImage(&surface.m_dc, CRect(0, 0, 20, 20));
        EXPECT_EQ(surface.Pixel(c.ptRed.x, c.ptRed.y), RGB(255, 0, 0));
        if (c.ptWhite.x >= 0)
            EXPECT_EQ(surface.Pixel(c.ptWhite.x, c.ptWhite.y), RGB(255, 255, 255));
        else
            EXPECT_EQ(surface.CountAll(RGB(255, 0, 0)), 400);
    }
}

TEST_F(DialogHelperTest, TrackedPopupMenuClosesOnAltAndOnAClickOutsideIt)
{
    CKVXPDialogHelper& helper = m_dlg.m_helper;
    CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_NONE);
    auto openMenu = [&]() {
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 1000, L"&Alpha");
        ::AppendMenuW(hMenu, MF_STRING, 1001, L"&Beta");
        auto* pPopup = new CKVXPPopupMenu;
        EXPECT_TRUE(pPopup->CreatePopupWindow(&m_dlg, 100, 100, hMenu, FALSE, TRUE));
        helper.SetTrackedPopupMenu(pPopup);
        MSG msg; // the menu sizes itself from posted messages
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        return pPopup->GetSafeHwnd();
    };

    HWND hwndPopup = openMenu();
    ASSERT_TRUE(::IsWindow(hwndPopup));
    MSG msgAlt = {m_dlg.GetSafeHwnd(), WM_SYSKEYDOWN, VK_MENU, static_cast<LPARAM>(KF_ALTDOWN) << 16, 0, {0, 0}};
    EXPECT_TRUE(helper.PreTranslateMessage(&msgAlt));
    EXPECT_FALSE(::IsWindow(hwndPopup));

    // A press outside the menu (and outside the item that opened it) closes it.
    hwndPopup = openMenu();
    ASSERT_TRUE(::IsWindow(hwndPopup));
    CRect rectDialog;
    m_dlg.GetWindowRect(rectDialog);
    helper.ProcessMouseClick(CPoint(rectDialog.right + 50, rectDialog.bottom + 50), 0);
    EXPECT_FALSE(::IsWindow(hwndPopup));

    helper.SetTrackedPopupMenu(nullptr);
    CKVXPPopupMenu::SetAnimationType(CKVXPPopupMenu::ANIMATION_SYSTEM);
}

TEST(DialogHelperTopLevel, ListKeepsEachWindowOnce)
{
    const HWND hwndA = reinterpret_cast<HWND>(0x1230);
    const HWND hwndB = reinterpret_cast<HWND>(0x4560);
    const INT_PTR nBefore = CKVXPDialogHelper::GetTopLevelWindows().GetCount();
    CKVXPDialogHelper::AddTopLevelWindow(hwndA);
    CKVXPDialogHelper::AddTopLevelWindow(hwndA);
    CKVXPDialogHelper::AddTopLevelWindow(hwndB);
    CKVXPDialogHelper::AddTopLevelWindow(nullptr);
    EXPECT_EQ(CKVXPDialogHelper::GetTopLevelWindows().GetCount(), nBefore + 2);
    CKVXPDialogHelper::RemoveTopLevelWindow(hwndA);
    CKVXPDialogHelper::RemoveTopLevelWindow(hwndB);
    CKVXPDialogHelper::RemoveTopLevelWindow(hwndB);
    EXPECT_EQ(CKVXPDialogHelper::GetTopLevelWindows().GetCount(), nBefore);
}
