#include "controls/Button.h"
#include "core/Wnd.h"
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr UINT kButtonId = 1001;

// Exposes the caption as the button draws it.
class CTestButton : public CKVXPButton
{
public:
    using CKVXPButton::GetDisplayText;
};

// A frame that records the commands and the end-of-disable notices its buttons send.
class CButtonTestFrame : public CFrameWnd
{
public:
    struct Notice
    {
        UINT nID;
        UINT nCode;
        LPARAM lParam;
    };

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam});
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_ENABLE_TEMP_DISABLED_BTN)
        {
            m_enabled.push_back({(UINT)wParam, 0, lParam});
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    size_t CountClicks(UINT nID) const
    {
        size_t n = 0;
        for (const Notice& notice : m_commands)
            if (notice.nID == nID && notice.nCode == BN_CLICKED)
                n++;
        return n;
    }

    std::vector<Notice> m_commands;
    std::vector<Notice> m_enabled;
};

// One frame serves a whole suite: creating and destroying a shown top-level window is slow under Wine.
class ButtonTestBase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFrame = new CButtonTestFrame;
        ASSERT_TRUE(s_pFrame->Create(nullptr, L"Button test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        s_pFrame->ShowWindow(SW_SHOW);
        s_pFrame->UpdateWindow();
    }

    static void TearDownTestSuite()
    {
        if (s_pFrame != nullptr && s_pFrame->GetSafeHwnd() != nullptr)
            s_pFrame->DestroyWindow();
        s_pFrame = nullptr;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }

    void SetUp() override
    {
        ASSERT_NE(s_pFrame, nullptr);
        m_pFrame = s_pFrame;
        m_pFrame->m_commands.clear();
        m_pFrame->m_enabled.clear();
        m_pFrame->SetFocus();
    }

    void TearDown() override
    {
        for (auto& pButton : m_buttons)
            if (pButton->GetSafeHwnd() != nullptr)
                pButton->DestroyWindow();
        m_buttons.clear();
        Pump();
    }

    CTestButton* AddButton(DWORD dwStyle, LPCWSTR lpszText = L"OK", UINT nID = kButtonId,
        CRect rect = CRect(10, 10, 110, 40))
    {
        m_buttons.push_back(std::make_unique<CTestButton>());
        CTestButton* pButton = m_buttons.back().get();
        EXPECT_TRUE(pButton->Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rect, m_pFrame, nID));
        return pButton;
    }

    // Runs the queue as the application's pump does: the window tree may take a message before dispatch.
    void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr
                && CWnd::WalkPreTranslateTree(m_pFrame->GetSafeHwnd(), &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    void PressKey(CWnd* pWnd, UINT vk)
    {
        pWnd->PostMessage(WM_KEYDOWN, vk, 1);
        pWnd->PostMessage(WM_KEYUP, vk, 0xC0000001);
        Pump();
    }

    static inline CButtonTestFrame* s_pFrame = nullptr;
    CButtonTestFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CTestButton>> m_buttons;
};

class ButtonTest : public ButtonTestBase
{
};

class ButtonBehaviour : public ButtonTestBase
{
};

} // namespace

TEST_F(ButtonTest, EndOfDisableMessageIsRegisteredByName)
{
    EXPECT_GE(KVXM_ENABLE_TEMP_DISABLED_BTN, 0xC000u);
    EXPECT_EQ(KVXM_ENABLE_TEMP_DISABLED_BTN, ::RegisterWindowMessageW(L"KVXM_ENABLE_TEMP_DISABLED_BTN"));
}

TEST_F(ButtonTest, StyleDecodingGivesKindAndOwnerDrawType)
{
    struct Case
    {
        DWORD dwStyle;
        BOOL bCheckBox, bThreeState, bRadio, bAuto, bDefault, bCommandLink;
        DWORD dwTypeAfter;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, BS_OWNERDRAW},
        {BS_DEFPUSHBUTTON, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, BS_OWNERDRAW},
        {BS_CHECKBOX, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, BS_OWNERDRAW},
        {BS_AUTOCHECKBOX, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, BS_OWNERDRAW},
        {BS_3STATE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, BS_TYPEMASK},
        {BS_AUTO3STATE, TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, BS_TYPEMASK},
        {BS_RADIOBUTTON, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, BS_TYPEMASK},
        {BS_AUTORADIOBUTTON, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, BS_OWNERDRAW},
        {BS_COMMANDLINK, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, BS_OWNERDRAW},
        {BS_DEFCOMMANDLINK, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, BS_OWNERDRAW},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle);
        CTestButton* pButton = AddButton(c.dwStyle);
        EXPECT_EQ(pButton->m_bCheckBox, c.bCheckBox);
        EXPECT_EQ(pButton->m_bThreeState, c.bThreeState);
        EXPECT_EQ(pButton->m_bRadioButton, c.bRadio);
        EXPECT_EQ(pButton->m_bAutoCheck, c.bAuto);
        EXPECT_EQ(pButton->m_bDefaultButton, c.bDefault);
        EXPECT_EQ(pButton->m_bCommandLink, c.bCommandLink);
        EXPECT_EQ(pButton->GetStyle() & BS_TYPEMASK, c.dwTypeAfter);
        EXPECT_EQ(pButton->IsPushButton(), !c.bCheckBox && !c.bRadio);
        pButton->DestroyWindow();
    }
}

TEST_F(ButtonTest, CheckBoxAlignmentAndLeftText)
{
    struct Case
    {
        DWORD dwStyle;
        int nAlign;
        BOOL bTextOnLeft;
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, 0, FALSE},
        {BS_AUTOCHECKBOX | BS_RIGHT, 1, FALSE},
        {BS_AUTOCHECKBOX | BS_CENTER, 2, FALSE},
        {BS_AUTORADIOBUTTON | BS_LEFTTEXT, 0, TRUE},
        // A push-like box keeps the push button's centred text.
        {BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_LEFTTEXT, 2, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle);
        CTestButton* pButton = AddButton(c.dwStyle);
        EXPECT_EQ(pButton->m_nTextAlign, c.nAlign);
        EXPECT_EQ(pButton->m_bTextOnLeft, c.bTextOnLeft);
        pButton->DestroyWindow();
    }
}

TEST_F(ButtonTest, SubclassedThreeStateBoxKeepsItsIndeterminateState)
{
    HWND hWnd = ::CreateWindowExW(0, L"BUTTON", L"Maybe", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, 10, 10, 120, 24,
        m_pFrame->GetSafeHwnd(), (HMENU)(UINT_PTR)kButtonId, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::SendMessageW(hWnd, BM_SETCHECK, BST_INDETERMINATE, 0);

    m_buttons.push_back(std::make_unique<CTestButton>());
    CTestButton* pButton = m_buttons.back().get();
    ASSERT_TRUE(pButton->SubclassWindow(hWnd));
    EXPECT_TRUE(pButton->m_bThreeState);
    EXPECT_TRUE(pButton->m_bAutoCheck);
    EXPECT_TRUE(pButton->m_bChecked);
    EXPECT_TRUE(pButton->m_bIndeterminate);
    EXPECT_EQ(pButton->GetCheck(), BST_INDETERMINATE);
    EXPECT_EQ(pButton->GetStyle() & BS_TYPEMASK, (DWORD)BS_TYPEMASK);
    // Painted by the button itself in WM_PAINT; must survive a full repaint.
    pButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(pButton->GetCheck(), BST_INDETERMINATE);
}

TEST_F(ButtonBehaviour, SpaceCyclesAutomaticThreeStateBoxWithOneCommandPerPress)
{
    CTestButton* pButton = AddButton(BS_AUTO3STATE | WS_TABSTOP);
    pButton->SetFocus();
    const int expected[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED};
    size_t nPresses = 0;
    for (int nCheck : expected)
    {
        PressKey(pButton, VK_SPACE);
        nPresses++;
        EXPECT_EQ(pButton->GetCheck(), nCheck) << "press " << nPresses;
        EXPECT_EQ(m_pFrame->CountClicks(kButtonId), nPresses);
    }
}

TEST_F(ButtonBehaviour, SetCheckChangesOnlyWhatTheKindAllows)
{
    struct Case
    {
        DWORD dwStyle;
        int nInitial;
        WPARAM wNew;
        int nExpected;
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED, BST_CHECKED},
        {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_INDETERMINATE, BST_UNCHECKED},
        {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_CHECKED, BST_CHECKED},
        {BS_AUTO3STATE, BST_UNCHECKED, BST_INDETERMINATE, BST_INDETERMINATE},
        {BS_AUTO3STATE, BST_INDETERMINATE, BST_CHECKED, BST_CHECKED},
        {BS_AUTO3STATE, BST_CHECKED, 7, BST_CHECKED},
        {BS_PUSHBUTTON, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " new " << c.wNew);
        CTestButton* pButton = AddButton(c.dwStyle);
        pButton->SetCheck(c.nInitial);
        EXPECT_EQ(pButton->SendMessage(BM_SETCHECK, c.wNew), 0);
        EXPECT_EQ(pButton->GetCheck(), c.nExpected);
        pButton->DestroyWindow();
    }
}

TEST_F(ButtonBehaviour, DraggingOutAndReleasingSendsNoClick)
{
    CTestButton* pButton = AddButton(BS_AUTOCHECKBOX);
    const LPARAM ptIn = MAKELPARAM(20, 10);
    const LPARAM ptOut = MAKELPARAM(300, 200);
    pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ptIn);
    EXPECT_TRUE(pButton->IsPressed());
    pButton->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ptOut);
    EXPECT_FALSE(pButton->m_bPushed);
    pButton->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ptIn);
    EXPECT_TRUE(pButton->m_bPushed) << "dragging back in shows the press again";
    pButton->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ptOut);
    pButton->SendMessage(WM_LBUTTONUP, 0, ptOut);
    Pump();
    EXPECT_EQ(pButton->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(m_pFrame->CountClicks(kButtonId), 0u);
    EXPECT_FALSE(pButton->m_bCaptured);

    // A press released inside toggles once and clicks once.
    pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ptIn);
    pButton->SendMessage(WM_LBUTTONUP, 0, ptIn);
    Pump();
    EXPECT_EQ(pButton->GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_pFrame->CountClicks(kButtonId), 1u);
}

TEST_F(ButtonBehaviour, AutoRepeatComesSoonerByStepDownToOneMillisecond)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON);
    pButton->SetAutoRepeatMode(500, 100);
    const LPARAM ptIn = MAKELPARAM(20, 10);

    for (int nPress = 0; nPress < 2; nPress++)
    {
        SCOPED_TRACE(testing::Message() << "press " << nPress);
        m_pFrame->m_commands.clear();
        pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ptIn);
        EXPECT_EQ(pButton->m_nRepeatInterval, 500u);
        // Each tick sends one command and schedules the next one sooner.
        const UINT expectedNext[] = {400, 300, 200, 100, 1, 1};
        int nElapsed = (int)pButton->m_nRepeatInterval;
        std::vector<int> fired;
        for (size_t i = 0; i < std::size(expectedNext); i++)
        {
            fired.push_back(nElapsed);
            pButton->SendMessage(WM_TIMER, CKVXPButton::TimerAutoRepeat);
            EXPECT_EQ(m_pFrame->CountClicks(kButtonId), i + 1);
            EXPECT_EQ(pButton->m_nRepeatInterval, expectedNext[i]);
            nElapsed += (int)pButton->m_nRepeatInterval;
        }
        EXPECT_EQ(fired, (std::vector<int>{500, 900, 1200, 1400, 1500, 1501}));

        pButton->SendMessage(WM_LBUTTONUP, 0, ptIn);
        Pump();
        const size_t nAfterRelease = m_pFrame->CountClicks(kButtonId);
        pButton->SendMessage(WM_TIMER, CKVXPButton::TimerAutoRepeat);
        EXPECT_EQ(m_pFrame->CountClicks(kButtonId), nAfterRelease) << "released: no more repeats";
    }
}

TEST_F(ButtonBehaviour, AutoRepeatPausesWhileThePointerIsOutside)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON);
    pButton->SetAutoRepeatMode(500, 100);
    pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    pButton->SendMessage(WM_TIMER, CKVXPButton::TimerAutoRepeat);
    pButton->SendMessage(WM_TIMER, CKVXPButton::TimerAutoRepeat);
    EXPECT_EQ(m_pFrame->CountClicks(kButtonId), 2u);
    pButton->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
    pButton->SendMessage(WM_TIMER, CKVXPButton::TimerAutoRepeat);
    EXPECT_EQ(m_pFrame->CountClicks(kButtonId), 2u);
    EXPECT_EQ(pButton->m_nRepeatCount, 0);
    pButton->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pButton->m_bCaptured);
}

TEST_F(ButtonBehaviour, TemporaryDisableCountsDownAndNotifiesOnce)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON | WS_TABSTOP);
    pButton->SetFocus();
    ASSERT_EQ(::GetFocus(), pButton->GetSafeHwnd());

    pButton->DisableTemporarily(3, L" (%d)");
    EXPECT_FALSE(pButton->IsWindowEnabled());
    std::vector<CString> shown;
    shown.push_back(pButton->GetDisplayText());
    for (int i = 0; i < 3; i++)
    {
        pButton->SendMessage(WM_TIMER, CKVXPButton::TimerDisable);
        shown.push_back(pButton->GetDisplayText());
    }
    EXPECT_EQ(shown, (std::vector<CString>{L"OK (3)", L"OK (2)", L"OK (1)", L"OK"}));
    EXPECT_TRUE(pButton->IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), pButton->GetSafeHwnd());
    EXPECT_EQ(pButton->GetDisabledSecondsLeft(), 0);
    Pump();
    ASSERT_EQ(m_pFrame->m_enabled.size(), 1u);
    EXPECT_EQ(m_pFrame->m_enabled[0].nID, kButtonId);
    EXPECT_EQ((HWND)m_pFrame->m_enabled[0].lParam, pButton->GetSafeHwnd());

    // On a disabled button the call does nothing.
    pButton->EnableWindow(FALSE);
    pButton->DisableTemporarily(3, L" (%d)");
    EXPECT_EQ(pButton->GetDisabledSecondsLeft(), 0);
    EXPECT_EQ(pButton->GetDisplayText(), CString(L"OK"));
}

TEST_F(ButtonBehaviour, EnablingDuringTheCountdownEndsItWithOneNotice)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON);
    pButton->DisableTemporarily(5, L"%d: ", FALSE);
    EXPECT_EQ(pButton->GetDisplayText(), CString(L"5: OK"));
    pButton->EnableWindow(TRUE);
    EXPECT_EQ(pButton->GetDisabledSecondsLeft(), 0);
    EXPECT_EQ(pButton->GetDisplayText(), CString(L"OK"));
    Pump();
    EXPECT_EQ(m_pFrame->m_enabled.size(), 1u);
}

TEST_F(ButtonBehaviour, PendingDisableStartsWhenTheWindowIsCreated)
{
    m_buttons.push_back(std::make_unique<CTestButton>());
    CTestButton* pButton = m_buttons.back().get();
    pButton->DisableTemporarily(2);
    ASSERT_TRUE(pButton->Create(L"Go", WS_CHILD | WS_VISIBLE, CRect(10, 10, 80, 30), m_pFrame, kButtonId));
    EXPECT_FALSE(pButton->IsWindowEnabled());
    pButton->SendMessage(WM_TIMER, CKVXPButton::TimerDisable);
    EXPECT_FALSE(pButton->IsWindowEnabled());
    pButton->SendMessage(WM_TIMER, CKVXPButton::TimerDisable);
    EXPECT_TRUE(pButton->IsWindowEnabled());
}

TEST_F(ButtonBehaviour, ArrowKeysMoveThroughEnabledVisibleRadioButtons)
{
    CTestButton* pFirst = AddButton(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, L"A", 2001, CRect(10, 10, 100, 30));
    CTestButton* pSecond = AddButton(BS_AUTORADIOBUTTON, L"B", 2002, CRect(10, 40, 100, 60));
    CTestButton* pThird = AddButton(BS_AUTORADIOBUTTON, L"C", 2003, CRect(10, 70, 100, 90));
    AddButton(BS_PUSHBUTTON | WS_GROUP, L"Other", 2004, CRect(10, 100, 100, 130));
    pFirst->SetCheck(BST_CHECKED);
    pFirst->SetFocus();

    // All others disabled or hidden: nothing changes.
    pSecond->EnableWindow(FALSE);
    pThird->ShowWindow(SW_HIDE);
    PressKey(pFirst, VK_RIGHT);
    EXPECT_EQ(pFirst->GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_pFrame->CountClicks(2002) + m_pFrame->CountClicks(2003), 0u);

    // One visible enabled unchecked one: it becomes checked, focused and notified; the first is cleared.
    pThird->ShowWindow(SW_SHOW);
    PressKey(pFirst, VK_DOWN);
    EXPECT_EQ(pThird->GetCheck(), BST_CHECKED);
    EXPECT_EQ(pFirst->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(::GetFocus(), pThird->GetSafeHwnd());
    EXPECT_EQ(m_pFrame->CountClicks(2003), 1u);
    EXPECT_TRUE((pThird->GetStyle() & WS_TABSTOP) != 0);
    EXPECT_TRUE((pFirst->GetStyle() & WS_TABSTOP) == 0);

    // Left wraps back to the first.
    PressKey(pThird, VK_LEFT);
    EXPECT_EQ(pFirst->GetCheck(), BST_CHECKED);
    EXPECT_EQ(pThird->GetCheck(), BST_UNCHECKED);
}

TEST_F(ButtonBehaviour, EnterOnAFocusedPushButtonClicksAtOnce)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON);
    CTestButton* pCheck = AddButton(BS_AUTOCHECKBOX, L"Box", 2001, CRect(10, 50, 100, 70));
    pButton->SetFocus();
    PressKey(pButton, VK_RETURN);
    EXPECT_EQ(m_pFrame->CountClicks(kButtonId), 1u);
    pCheck->SetFocus();
    PressKey(pCheck, VK_RETURN);
    EXPECT_EQ(m_pFrame->CountClicks(2001), 0u);
}

TEST_F(ButtonBehaviour, FocusedPushButtonTakesTheDefaultLook)
{
    CTestButton* pDefault = AddButton(BS_DEFPUSHBUTTON, L"OK", 2001, CRect(10, 10, 100, 30));
    CTestButton* pOther = AddButton(BS_PUSHBUTTON, L"Cancel", 2002, CRect(10, 40, 100, 60));
    CTestButton* pCheck = AddButton(BS_AUTOCHECKBOX, L"Box", 2003, CRect(10, 70, 100, 90));
    pDefault->SetFocus();
    EXPECT_TRUE(pDefault->IsDefaultButton(TRUE));
    pOther->SetFocus();
    EXPECT_FALSE(pDefault->IsDefaultButton(TRUE));
    EXPECT_TRUE(pDefault->IsDefaultButton(FALSE));
    pCheck->SetFocus();
    EXPECT_TRUE(pDefault->IsDefaultButton(TRUE));
    pDefault->SetDefaultButton(FALSE);
    EXPECT_FALSE(pDefault->IsDefaultButton(FALSE));
}

TEST_F(ButtonBehaviour, CommandLinkNoteMessages)
{
    CTestButton* pLink = AddButton(BS_COMMANDLINK, L"Install", kButtonId, CRect(10, 10, 300, 70));
    CTestButton* pPush = AddButton(BS_PUSHBUTTON, L"Push", 2001, CRect(10, 80, 100, 100));
    EXPECT_TRUE(pLink->SendMessage(BCM_SETNOTE, 0, (LPARAM)L"Recommended"));
    EXPECT_FALSE(pPush->SendMessage(BCM_SETNOTE, 0, (LPARAM)L"Recommended"));
    EXPECT_EQ(pLink->SendMessage(BCM_GETNOTELENGTH), 11);
    EXPECT_EQ(pPush->SendMessage(BCM_GETNOTELENGTH), 0);

    WCHAR sz[32] = {};
    UINT cch = 12;
    EXPECT_TRUE(pLink->SendMessage(BCM_GETNOTE, (WPARAM)&cch, (LPARAM)sz));
    EXPECT_STREQ(sz, L"Recommended");

    cch = 11;
    ::SetLastError(0);
    EXPECT_FALSE(pLink->SendMessage(BCM_GETNOTE, (WPARAM)&cch, (LPARAM)sz));
    EXPECT_EQ(::GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(cch, 12u);

    EXPECT_TRUE(pLink->SendMessage(BCM_SETSHIELD, 0, TRUE));
    EXPECT_TRUE(pLink->m_bShield);
}

TEST_F(ButtonBehaviour, OwnerMessagesSetModesAndFlags)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON, L"&Save");
    pButton->SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(pButton->m_bVisualManagerStyle);
    pButton->SendMessage(KVXM_ONSETCONTROLAERO, TRUE);
    EXPECT_TRUE(pButton->m_bOnGlass);

    const UINT msgUnderline = ::RegisterWindowMessageW(L"KVXM_ONCHANGEUNDERLINE");
    pButton->SendMessage(msgUnderline, TRUE, TRUE);
    EXPECT_EQ(pButton->GetDisplayText(), CString(L"&Save"));
    pButton->SendMessage(msgUnderline, FALSE, TRUE);
    EXPECT_EQ(pButton->GetDisplayText(), CString(L"Save"));

    const UINT msgRounded = ::RegisterWindowMessageW(L"KVXM_ROUNDED_CORNERS_ALLOWED");
    EXPECT_EQ(pButton->SendMessage(msgRounded), TRUE);
    pButton->m_bNoRoundedCorners = TRUE;
    EXPECT_EQ(pButton->SendMessage(msgRounded), FALSE);

    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    pButton->SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    EXPECT_EQ((HFONT)pButton->SendMessage(WM_GETFONT), hFont);

    CTestButton* pRadio = AddButton(BS_AUTORADIOBUTTON, L"R", 2001, CRect(10, 50, 100, 70));
    EXPECT_TRUE((pRadio->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) != 0);
}

TEST_F(ButtonBehaviour, TooltipIsCreatedForTheButtonAndDeactivatedByNull)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON);
    pButton->SetTooltipText(L"Saves the file", L"Writes it to disk");
    CToolTipCtrl* pTip = pButton->GetToolTipCtrl();
    ASSERT_NE(pTip, nullptr);
    ASSERT_NE(pTip->GetSafeHwnd(), nullptr);
    EXPECT_EQ(pTip->GetToolCount(), 1);
    EXPECT_EQ(pButton->m_strToolTipDescription, CString(L"Writes it to disk"));
    pButton->SetTooltipText(nullptr);
    EXPECT_TRUE(pButton->m_strToolTip.IsEmpty());
    pButton->DestroyWindow();
    EXPECT_EQ(pButton->GetToolTipCtrl(), nullptr);
}

TEST_F(ButtonBehaviour, IconImageSetsTheImageSizeAndEmptyIconClearsTheSet)
{
    CTestButton* pButton = AddButton(BS_PUSHBUTTON);
    HICON hIcon = (HICON)::LoadImageW(nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, 16, 16, LR_SHARED);
    ASSERT_NE(hIcon, nullptr);
    EXPECT_TRUE(pButton->SetImage(hIcon, FALSE));
    EXPECT_EQ(pButton->m_sizeImage, CSize(16, 16));
    EXPECT_EQ(pButton->m_arImages[CKVXPButton::ImageNormal].GetCount(), 1);
    EXPECT_FALSE(pButton->SetImage((HICON)nullptr, FALSE));
    EXPECT_EQ(pButton->m_arImages[CKVXPButton::ImageNormal].GetCount(), 0);
    EXPECT_EQ(pButton->m_sizeImage, CSize(0, 0));
}
