#include "mfc/mfc.h"

#include "controls/ToolTipCtrl.h"
#include "core/Wnd.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr COLORREF kFill = RGB(255, 255, 200);
constexpr COLORREF kBorder = RGB(0, 0, 255);
constexpr COLORREF kImage = RGB(255, 0, 0);
constexpr UINT_PTR kToolId = 7;

// The owner of the tip: it supplies and paints the image through the registered messages.
class CTipOwner : public CWnd
{
public:
    CSize m_sizeImage{0, 0};
    CRect m_rectDrawn{0, 0, 0, 0};

    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"TipOwner", WS_POPUP | WS_VISIBLE, 200, 200, 300, 200, nullptr,
                        nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_GET_TOOLTIP_IMAGE_SIZE)
        {
            if (m_sizeImage == CSize(0, 0))
                return 0;
            *reinterpret_cast<CSize*>(lParam) = m_sizeImage;
            return 1;
        }
        if (message == KVXM_ON_DRAW_TOOLTIP_IMAGE)
        {
            m_rectDrawn = *reinterpret_cast<RECT*>(lParam);
            ::SetBkColor(reinterpret_cast<HDC>(wParam), kImage);
            ::ExtTextOutW(reinterpret_cast<HDC>(wParam), 0, 0, ETO_OPAQUE, &m_rectDrawn, nullptr, 0, nullptr);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Reaches the drawing and measuring steps that the paint and show paths use.
class CTestToolTip : public CKVXPToolTipCtrl
{
public:
    using CKVXPToolTipCtrl::CalcTipSize;
    using CKVXPToolTipCtrl::CKVXPToolTipCtrl;
    using CKVXPToolTipCtrl::DrawTip;
};

CKVXPToolTipParams MakeParams()
{
    CKVXPToolTipParams params;
    params.m_clrFill = kFill;
    params.m_clrBorder = kBorder;
    params.m_clrText = RGB(0, 0, 0);
    return params;
}

class ToolTipCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.Create()); }
    void TearDown() override
    {
        if (m_tip.GetSafeHwnd() != nullptr)
            m_tip.DestroyWindow();
        m_owner.DestroyWindow();
    }

    void CreateTip(LPCWSTR lpszLabel)
    {
        ASSERT_TRUE(m_tip.Create(&m_owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        ti.hwnd = m_owner.GetSafeHwnd();
        ti.uId = kToolId;
        ti.lpszText = const_cast<LPWSTR>(lpszLabel);
        ASSERT_TRUE(m_tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    }

    // The system fetches the label and announces the tip with TTN_SHOW, which the owner reflects.
    void Show()
    {
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = m_owner.GetSafeHwnd();
        ti.uId = kToolId;
        m_tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(250, 250));
        m_tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    }

    // A TTN_SHOW as the system sends it, through the owner; answers the reflected result.
    LRESULT SendShow()
    {
        NMHDR hdr = {m_tip.GetSafeHwnd(), kToolId, TTN_SHOW};
        return m_owner.SendMessage(WM_NOTIFY, kToolId, reinterpret_cast<LPARAM>(&hdr));
    }

    CTipOwner m_owner;
    CKVXPToolTipParams m_params = MakeParams();
    CTestToolTip m_tip{&m_params};
};
} // namespace

TEST_F(ToolTipCtrlTest, CreationDropsTheSystemBorderAndAppliesTheDelays)
{
    m_params.m_dwControlValues[3] = 700; // initial delay
    m_tip.SetParams(&m_params);
    CreateTip(L"Label");
    EXPECT_EQ(m_tip.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(m_tip.GetStyle() & TTS_BALLOON, 0u);
    EXPECT_EQ(m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL), 700);

    // Taking the delays away again restores the system's automatic ones.
    const LRESULT nAutoPop = m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_AUTOPOP);
    m_params.m_dwControlValues[3] = 0;
    m_tip.SetParams(&m_params);
    EXPECT_NE(m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL), 700);
    EXPECT_GT(nAutoPop, 0);

    // The balloon switch follows the record while the window exists.
    m_params.m_bBalloonTooltip = TRUE;
    m_tip.SetParams(&m_params);
    EXPECT_NE(m_tip.GetStyle() & TTS_BALLOON, 0u);
    m_tip.SetParams(nullptr);
    EXPECT_EQ(m_tip.GetStyle() & TTS_BALLOON, 0u);
}

TEST_F(ToolTipCtrlTest, DescriptionIsShownAsTheParametersSay)
{
    CreateTip(L"Paste");
    Show();
    ASSERT_EQ(m_tip.GetLabel(), CString(L"Paste"));

    const struct
    {
        LPCWSTR lpszDescription;
        BOOL bDrawDescription;
        BOOL bHideSame;
        BOOL bExpected;
    } cases[] = {
        {L"Inserts the clipboard", TRUE, FALSE, TRUE},
        {L"", TRUE, FALSE, FALSE},
        {L"Inserts the clipboard", FALSE, FALSE, FALSE},
        {L"PASTE", TRUE, FALSE, TRUE},
        {L"PASTE", TRUE, TRUE, FALSE},
        {L"Paste it", TRUE, TRUE, TRUE},
    };
    for (const auto& c : cases)
    {
        m_params.m_bDrawDescription = c.bDrawDescription;
        m_params.m_dwControlValues[7] = c.bHideSame;
        m_tip.SetParams(&m_params);
        m_tip.SetDescription(c.lpszDescription);
        EXPECT_EQ(m_tip.HasDescription(), c.bExpected) << c.lpszDescription << " " << c.bHideSame;
    }

    m_tip.SetDescription(L"a\tb");
    EXPECT_EQ(m_tip.GetDescription(), CString(L"a    b"));
}

TEST_F(ToolTipCtrlTest, FixedWidthWidensOnlyTipsWithADescription)
{
    m_owner.m_sizeImage = CSize(16, 16);
    CreateTip(L"Cut");
    m_tip.SetFixedWidth(300, 400);
    Show();

    m_tip.SetDescription(L"Moves the selection");
    ASSERT_EQ(SendShow(), 0);
    CRect rect;
    m_tip.GetWindowRect(rect);
    EXPECT_GE(rect.Width(), 300);

    m_tip.SetDescription(L"");
    EXPECT_LT(m_tip.CalcTipSize().cx, 300);

    // A wide image selects the second width.
    m_owner.m_sizeImage = CSize(40, 40);
    m_tip.SetDescription(L"Moves the selection");
    SendShow();
    EXPECT_GE(m_tip.CalcTipSize().cx, 400);
    EXPECT_GE(m_tip.CalcTipSize().cy, 40 + 2 * m_tip.GetHorzVertMargins().cy);
}

TEST_F(ToolTipCtrlTest, SizeGrowsByImageDescriptionAndFooter)
{
    CreateTip(L"Open");
    Show();
    SendShow();
    const CSize sizeLabel = m_tip.CalcTipSize();
    const CSize margins = m_tip.GetHorzVertMargins();
    EXPECT_EQ(margins, CSize(6, 4));

    m_owner.m_sizeImage = CSize(20, 60);
    SendShow();
    const CSize sizeImage = m_tip.CalcTipSize();
    EXPECT_EQ(sizeImage.cx, sizeLabel.cx + 20 + margins.cx);
    EXPECT_EQ(sizeImage.cy, 60 + 2 * margins.cy);

    m_tip.SetDescription(L"Opens an existing document that was saved before");
    const CSize sizeDescription = m_tip.CalcTipSize();
    EXPECT_GE(sizeDescription.cx, 200 + 20 + 3 * margins.cx);

    m_tip.SetFooter(L"Press F1 for help");
    EXPECT_GT(m_tip.CalcTipSize().cy, sizeDescription.cy);
}

TEST_F(ToolTipCtrlTest, ExplicitLocationPlacesTheTipAndPopClearsIt)
{
    CreateTip(L"Save");
    Show();
    m_tip.SetLocation(120, 130);
    m_tip.SetDescription(L"Saves");
    ASSERT_EQ(SendShow(), 1);
    CRect rect;
    m_tip.GetWindowRect(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(120, 130));
    // The description column is at least the default 200 pixels wide.
    EXPECT_GE(rect.Width(), 200 + 2 * m_tip.GetHorzVertMargins().cx);

    NMHDR hdr = {m_tip.GetSafeHwnd(), kToolId, TTN_POP};
    m_owner.SendMessage(WM_NOTIFY, kToolId, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(m_tip.GetLocation(), CPoint(-1, -1));
    EXPECT_TRUE(m_tip.GetDescription().IsEmpty());
}

TEST_F(ToolTipCtrlTest, TipNearTheWorkAreaEdgesMovesBack)
{
    CreateTip(L"A rather long label for the edge");
    Show();
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);

    // Past the right edge without anything else: pulled left to end one pixel before the edge.
    m_tip.SetWindowPos(nullptr, rectWork.right - 10, rectWork.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetCursorPosAndWait(rectWork.left + 5, rectWork.top + 5);
    ASSERT_EQ(SendShow(), 1);
    CRect rect;
    m_tip.GetWindowRect(rect);
    EXPECT_EQ(rect.right, rectWork.right - 1);
}

TEST_F(ToolTipCtrlTest, PaintsBackgroundBorderImageAndSeparator)
{
    m_owner.m_sizeImage = CSize(16, 16);
    m_params.m_bDrawSeparator = TRUE;
    m_tip.SetParams(&m_params);
    CreateTip(L"Print");
    Show();
    m_tip.SetDescription(L"Prints the document");
    m_tip.SetLocation(10, 10);
    SendShow();

    const CSize size = m_tip.CalcTipSize();
    CTestSurface surface(size.cx, size.cy, RGB(0, 0, 0));
    m_tip.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_tip.DrawTip(&surface.m_dc);

    CRect rectMargin;
    m_tip.SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(&rectMargin)));
    const CSize margins = m_tip.GetHorzVertMargins();
    const CPoint ptImage(rectMargin.left + margins.cx, rectMargin.top + margins.cy);

    EXPECT_EQ(surface.Pixel(0, 0), kBorder);
    EXPECT_EQ(surface.Pixel(size.cx - 1, size.cy - 1), kBorder);
    EXPECT_EQ(surface.Pixel(2, size.cy - 2), kFill);
    EXPECT_EQ(m_owner.m_rectDrawn, CRect(ptImage, CSize(16, 16)));
    EXPECT_EQ(surface.Pixel(ptImage.x + 8, ptImage.y + 8), kImage);
    EXPECT_EQ(surface.Count(CRect(0, 0, size.cx, size.cy), kImage), 16 * 16);
    // The separator runs in the border colour across the text column.
    const int xText = ptImage.x + 16 + margins.cx;
    int nSeparatorPixels = 0;
    for (int y = 1; y < size.cy - 1; ++y)
        nSeparatorPixels = std::max(nSeparatorPixels, surface.Count(CRect(xText, y, size.cx - 1, y + 1), kBorder));
    EXPECT_GE(nSeparatorPixels, size.cx - 1 - xText - margins.cx - rectMargin.right - 1);
}

TEST_F(ToolTipCtrlTest, CreatedThroughTheTooltipManagerByKind)
{
    CKVXPTooltipManager manager;
    CKVXPToolTipParams params = MakeParams();
    manager.SetTooltipParams(KVXPTooltipKindToolbar, RUNTIME_CLASS(CKVXPToolTipCtrl), &params);

    CToolTipCtrl* pTip = nullptr;
    ASSERT_TRUE(CKVXPTooltipManager::CreateToolTip(pTip, &m_owner, KVXPTooltipKindToolbar));
    ASSERT_NE(pTip, nullptr);
    EXPECT_TRUE(pTip->IsKindOf(RUNTIME_CLASS(CKVXPToolTipCtrl)));
    EXPECT_EQ(pTip->GetStyle() & WS_BORDER, 0u);
    CKVXPTooltipManager::DeleteToolTip(pTip);
    EXPECT_EQ(pTip, nullptr);
}
