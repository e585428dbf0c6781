#include "controls/extended/Static.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "themes/VisualManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
const UINT kMsgChangeUnderline = ::RegisterWindowMessageW(L"KVXM_ONCHANGEUNDERLINE");
const UINT kMsgEnableTranslation = ::RegisterWindowMessageW(L"KVXM_ENABLECONTROLTRANSLATION");
const UINT kMsgBackstage = ::RegisterWindowMessageW(L"KVXM_ONSETCONTROBACKSTAGEMMODE");

class StaticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pParent = new CFrameWnd;
        ASSERT_TRUE(m_pParent->Create(nullptr, L"Static test", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }

    void TearDown() override
    {
        if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
            m_pParent->DestroyWindow();
    }

    std::unique_ptr<CKVXPStatic> Make(LPCWSTR lpszText, DWORD dwStyle, const CRect& rect, DWORD dwExStyle = 0)
    {
        auto pStatic = std::make_unique<CKVXPStatic>();
        EXPECT_TRUE(pStatic->Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rect, m_pParent, 100));
        if (dwExStyle != 0)
            pStatic->ModifyStyleEx(0, dwExStyle, SWP_FRAMECHANGED);
        return pStatic;
    }

    // The control's client area as it prints itself.
    static void PrintClient(CKVXPStatic& ctrl, CTestSurface& surface)
    {
        ctrl.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.m_dc.GetSafeHdc()), PRF_CLIENT);
    }

    CFrameWnd* m_pParent = nullptr;
};

CSize TextSize(CWnd* pWnd, CFont* pFont, LPCWSTR lpsz)
{
    CClientDC dc(pWnd);
    CFont* pOld = dc.SelectObject(pFont);
    CRect rect(0, 0, INT_MAX, 0);
    dc.DrawText(lpsz, -1, rect, DT_CALCRECT);
    dc.SelectObject(pOld);
    return rect.Size();
}
} // namespace

TEST_F(StaticTest, OwnerDrawOnlyWithOwnFeatures)
{
    CKeep<BOOL> keepVM(GetGlobalData()->m_bControlsUseVisualManager, FALSE);
    const std::pair<const char*, std::function<void(CKVXPStatic&)>> cases[] = {
        {"text colour", [](CKVXPStatic& s) { s.m_clrText = RGB(1, 2, 3); }},
        {"background", [](CKVXPStatic& s) { s.m_clrBackground = RGB(1, 2, 3); }},
        {"large font", [](CKVXPStatic& s) { s.SetLargeFont(TRUE, FALSE); }},
        {"caption font", [](CKVXPStatic& s) { s.SetCaptionFont(TRUE, FALSE); }},
        {"manager style", [](CKVXPStatic& s) { s.SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE); }},
        {"glass", [](CKVXPStatic& s) { s.SendMessage(KVXM_ONSETCONTROLAERO, TRUE); }},
        {"translation", [](CKVXPStatic& s) { s.SendMessage(kMsgEnableTranslation, TRUE); }},
    };
    auto plain = Make(L"Plain", SS_LEFT, CRect(0, 0, 100, 20));
    EXPECT_FALSE(plain->IsOwnerDraw());
    plain->DestroyWindow();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        auto pStatic = Make(L"Text", SS_LEFT, CRect(0, 0, 100, 20));
        c.second(*pStatic);
        EXPECT_TRUE(pStatic->IsOwnerDraw());
        pStatic->DestroyWindow();
    }
}

TEST_F(StaticTest, PaintsBackgroundAndTextInItsColours)
{
    auto pStatic = Make(L"WWWW", SS_LEFT, CRect(0, 0, 80, 24));
    pStatic->m_clrBackground = RGB(0, 200, 0);
    pStatic->m_clrText = RGB(255, 0, 0);
    CTestSurface surface(80, 24, RGB(255, 255, 255));
    PrintClient(*pStatic, surface);
    EXPECT_EQ(surface.Pixel(79, 23), RGB(0, 200, 0));
    EXPECT_GT(surface.CountAll(RGB(255, 0, 0)), 10);
    EXPECT_EQ(surface.CountAll(RGB(255, 255, 255)), 0);
    pStatic->DestroyWindow();
}

TEST_F(StaticTest, ImageIsScaledDownNeverUp)
{
    struct Case
    {
        CSize sizeClient;
        CRect rectExpected; // empty: nothing drawn
    };
    const Case cases[] = {
        {CSize(16, 24), CRect(0, 4, 16, 20)},
        {CSize(64, 64), CRect(0, 0, 32, 32)},
        {CSize(40, 1), CRect(0, 0, 0, 0)},
    };
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sizeClient.cx << "x" << c.sizeClient.cy);
        auto pStatic = Make(L"", SS_LEFT, CRect(CPoint(0, 0), c.sizeClient));
        void* pBits = nullptr;
        HBITMAP hbm = CreateTestDib(32, 32, &pBits);
        ASSERT_NE(hbm, nullptr);
        DWORD* pPixels = static_cast<DWORD*>(pBits);
        for (int i = 0; i < 32 * 32; ++i)
            pPixels[i] = 0xFF0000FF;
        CSize sizeImage(32, 32);
        ASSERT_TRUE(pStatic->m_Images.AttachBitmap(hbm, &sizeImage));
        ASSERT_GT(pStatic->m_Images.GetCount(), 0);

        CTestSurface surface(c.sizeClient.cx, c.sizeClient.cy, RGB(255, 255, 255));
        PrintClient(*pStatic, surface);
        const CRect& r = c.rectExpected;
        EXPECT_EQ(surface.CountAll(kBlue), r.Width() * r.Height());
        if (!r.IsRectEmpty())
        {
            EXPECT_EQ(surface.Pixel(r.left, r.top), kBlue);
            EXPECT_EQ(surface.Pixel(r.right - 1, r.bottom - 1), kBlue);
        }
        pStatic->DestroyWindow();
    }
}

TEST_F(StaticTest, SizeToContentFitsTheText)
{
    auto pStatic = Make(L"Fit this text", SS_LEFT, CRect(0, 0, 20, 10));
    pStatic->SizeToContent(1);
    CRect rect;
    pStatic->GetWindowRect(rect);
    EXPECT_EQ(rect.Size(), TextSize(pStatic.get(), pStatic->GetFont(), L"Fit this text"));

    // A heading measures in its own font and loses its mnemonic.
    pStatic->SetWindowText(L"&Heading");
    pStatic->SetLargeFont(TRUE, TRUE);
    pStatic->GetWindowRect(rect);
    EXPECT_EQ(rect.Size(), TextSize(pStatic.get(), pStatic->GetFont(), L"Heading"));

    // Mode 2 wraps within the current width.
    pStatic->SetLargeFont(FALSE, FALSE);
    pStatic->SetWindowText(L"one two three four five six seven eight nine ten");
    pStatic->SetWindowPos(nullptr, 0, 0, 60, 10, SWP_NOMOVE | SWP_NOZORDER);
    pStatic->SizeToContent(2);
    pStatic->GetWindowRect(rect);
    EXPECT_LE(rect.Width(), 60);
    EXPECT_GT(rect.Height(), 2 * TextSize(pStatic.get(), pStatic->GetFont(), L"one").cy);
    pStatic->DestroyWindow();
}

TEST_F(StaticTest, BorderAddsToTheFittedSize)
{
    auto pStatic = Make(L"Edge", SS_LEFT | WS_BORDER, CRect(0, 0, 20, 10));
    const CRect rectBorder = pStatic->GetNcBorderRect();
    EXPECT_FALSE(rectBorder.IsRectNull());
    pStatic->SizeToContent(1);
    CRect rect;
    pStatic->GetWindowRect(rect);
    const CSize sizeText = TextSize(pStatic.get(), pStatic->GetFont(), L"Edge");
    EXPECT_EQ(rect.Width(), sizeText.cx + rectBorder.right - rectBorder.left);
    EXPECT_EQ(rect.Height(), sizeText.cy + rectBorder.bottom - rectBorder.top);
    pStatic->DestroyWindow();
}

TEST_F(StaticTest, IconScaledToTheWindowDpi)
{
    auto pStatic = Make(L"", SS_ICON, CRect(0, 0, 10, 10));
    HICON hIcon = ::LoadIcon(nullptr, IDI_INFORMATION);
    ASSERT_NE(hIcon, nullptr);
    pStatic->SetIcon(hIcon);
    pStatic->m_bScaleIcon = TRUE;
    pStatic->SizeToContent(0);
    CSize sizeIcon;
    GetUtilities()->GetIconSize(&sizeIcon, hIcon);
    CSize sizeExpected;
    CKVXPUtilities::ScaleSizeByRatio(&sizeExpected, sizeIcon.cx, sizeIcon.cy, GetUtilities()->GetSystemDpi(),
                                     GetUtilities()->GetWindowDpi(pStatic.get()));
    CRect rect;
    pStatic->GetWindowRect(rect);
    EXPECT_EQ(rect.Size(), sizeExpected);
    pStatic->DestroyWindow();
}

TEST_F(StaticTest, UnderlineMessageChangesOnlyAPlainText)
{
    auto pStatic = Make(L"&Save", SS_LEFT, CRect(0, 0, 100, 20));
    const BOOL bInitial = pStatic->IsShowUnderlines();
    pStatic->SendMessage(kMsgChangeUnderline, bInitial, TRUE);
    EXPECT_EQ(pStatic->IsShowUnderlines(), bInitial);
    pStatic->SendMessage(kMsgChangeUnderline, !bInitial, FALSE);
    EXPECT_EQ(pStatic->IsShowUnderlines(), !bInitial);

    // A heading never shows underlines, whatever it is told.
    for (BOOL bLarge : {TRUE, FALSE})
    {
        SCOPED_TRACE(bLarge);
        if (bLarge)
            pStatic->SetLargeFont(TRUE, FALSE);
        else
            pStatic->SetCaptionFont(TRUE, FALSE);
        pStatic->SendMessage(kMsgChangeUnderline, FALSE, FALSE);
        const BOOL bBefore = pStatic->IsShowUnderlines();
        pStatic->SendMessage(kMsgChangeUnderline, !bBefore, FALSE);
        EXPECT_EQ(pStatic->IsShowUnderlines(), bBefore);
    }
    EXPECT_FALSE(pStatic->IsCaptionFont() && pStatic->IsLargeFont());
    pStatic->DestroyWindow();
}

TEST_F(StaticTest, TextColourFollowsStateAndHeading)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    auto pStatic = Make(L"Text", SS_LEFT, CRect(0, 0, 100, 20));
    EXPECT_EQ(pStatic->GetTextColor(), GetGlobalData()->m_clrBtnText);
    pStatic->SetLargeFont(TRUE, FALSE);
    EXPECT_EQ(pStatic->GetTextColor(), pManager->CKVXPVisualManager::GetLinkTextColor());
    pStatic->EnableWindow(FALSE);
    EXPECT_EQ(pStatic->GetTextColor(), pManager->GetDisabledTextColor());
    pStatic->EnableWindow(TRUE);
    pStatic->SetLargeFont(FALSE, FALSE);
    pStatic->m_clrText = RGB(10, 20, 30);
    EXPECT_EQ(pStatic->GetTextColor(), RGB(10, 20, 30));
    pStatic->m_clrText = static_cast<COLORREF>(-1);
    pStatic->SendMessage(kMsgBackstage);
    EXPECT_TRUE(pStatic->IsBackstageMode());
    EXPECT_EQ(pStatic->GetTextColor(), pManager->GetDialogClientTextColor());
    pStatic->DestroyWindow();
}

TEST_F(StaticTest, FontIsKeptUntilDestroyed)
{
    auto pStatic = Make(L"Text", SS_LEFT, CRect(0, 0, 100, 20));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, L"Arial"));
    pStatic->SetFont(&font, FALSE);
    EXPECT_EQ(pStatic->GetFont()->GetSafeHandle(), font.GetSafeHandle());
    pStatic->SetTextNoRedraw(L"Quiet", FALSE);
    CString str;
    pStatic->GetWindowText(str);
    EXPECT_EQ(str, CString(L"Quiet"));
    pStatic->DestroyWindow();
    EXPECT_NE(pStatic->GetFont()->GetSafeHandle(), font.GetSafeHandle());
}

TEST_F(StaticTest, SeparatorLineDrawnByTheManagerInItsStyle)
{
    auto pStatic = Make(L"", SS_ETCHEDHORZ, CRect(0, 0, 100, 6));
    BOOL bHorz = FALSE;
    EXPECT_TRUE(pStatic->IsSeparatorDrawnByManager(bHorz));
    EXPECT_TRUE(bHorz);
    CWindowDC dc(pStatic.get());
    EXPECT_FALSE(pStatic->OnDrawNonClient(&dc));
    pStatic->SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    CTestSurface surface(100, 6, RGB(1, 2, 3));
    EXPECT_TRUE(pStatic->OnDrawNonClient(&surface.m_dc));
    pStatic->DestroyWindow();
}
