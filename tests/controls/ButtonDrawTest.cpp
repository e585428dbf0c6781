#include "controls/Button.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "mfc/mfc.h"
#include "tests/TestSupport.h"
#include "themes/VisualManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr UINT kDrawButtonId = 1201;

// Records what the paint hands to the content steps, and draws them as the library does.
class CRecordingButton : public CKVXPButton
{
public:
    struct TextCall
    {
        CRect rect;
        CString strText;
        UINT uiFormat;
        COLORREF clrText;
    };

    void OnDrawText(CDC* pDC, CRect rect, CString strText, UINT uiDTFlags, UINT uiState) override
    {
        m_texts.push_back({rect, strText, uiDTFlags, pDC->GetTextColor()});
        CKVXPButton::OnDrawText(pDC, rect, strText, uiDTFlags, uiState);
    }
    void OnDrawImage(CDC* pDC, CRect rectImage, UINT uiState) override
    {
        m_images.push_back(rectImage);
        CKVXPButton::OnDrawImage(pDC, rectImage, uiState);
    }
    void OnDrawFocusRect(CDC* pDC, CRect rectClient) override
    {
        m_focus.push_back(rectClient);
        CKVXPButton::OnDrawFocusRect(pDC, rectClient);
    }
    void Forget()
    {
        m_texts.clear();
        m_images.clear();
        m_focus.clear();
    }

    std::vector<TextCall> m_texts;
    std::vector<CRect> m_images;
    std::vector<CRect> m_focus;
};

class ButtonDrawTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Frames and faces of the classic look, whatever theme the system runs.
        m_pKeepThemes = std::make_unique<CKeep<BOOL>>(CKVXPButton::s_bThemesAvailable, FALSE);
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Button drawing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_pFrame->ShowWindow(SW_SHOW);
    }

    void TearDown() override
    {
        for (auto& pButton : m_buttons)
            if (pButton->GetSafeHwnd() != nullptr)
                pButton->DestroyWindow();
        m_buttons.clear();
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        m_pKeepThemes.reset();
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }

    CRecordingButton* AddButton(DWORD dwStyle, LPCWSTR lpszText, CSize size = CSize(100, 30))
    {
        m_buttons.push_back(std::make_unique<CRecordingButton>());
        CRecordingButton* pButton = m_buttons.back().get();
        EXPECT_TRUE(pButton->Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, CRect(CPoint(10, 10), size), m_pFrame,
                                    kDrawButtonId));
        pButton->m_bNoWindowsTheme = TRUE;
        pButton->m_bVisualManagerStyle = FALSE;
        return pButton;
    }

    // Paints the whole button into a fresh surface the size of its client area.
    std::unique_ptr<CTestSurface> Paint(CRecordingButton* pButton, UINT nState = 0)
    {
        CRect rectClient;
        pButton->GetClientRect(rectClient);
        auto pSurface = std::make_unique<CTestSurface>(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        pButton->Forget();
        pButton->DoDrawItem(&pSurface->m_dc, rectClient, nState);
        ::GdiFlush();
        return pSurface;
    }

    int Hm(CWnd* pWnd) { return GetUtilities()->ScaleByDpi(10, pWnd); }
    int Vm(CWnd* pWnd) { return GetUtilities()->ScaleByDpi(5, pWnd); }

    CFrameWnd* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CRecordingButton>> m_buttons;
    std::unique_ptr<CKeep<BOOL>> m_pKeepThemes;
};

class ButtonDrawLayout : public ButtonDrawTestBase
{
};
class ButtonDrawLook : public ButtonDrawTestBase
{
};
class ButtonDrawMeasure : public ButtonDrawTestBase
{
};

// A 16 x 16 image beside, after or above a short caption of a 3-D push button whose frame takes 2 pixels.
TEST_F(ButtonDrawLayout, ImageLeftRightAndTopOfTheCaption)
{
    struct Case
    {
        const char* pszName;
        BOOL bOnRight;
        BOOL bOnTop;
    };
    const Case cases[] = {{"left", FALSE, FALSE}, {"right", TRUE, FALSE}, {"top", FALSE, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRecordingButton* pButton = AddButton(BS_PUSHBUTTON, L"Go", CSize(100, 60));
        pButton->m_sizeImage = CSize(16, 16);
        pButton->m_bImageOnRight = c.bOnRight;
        pButton->m_bImageOnTop = c.bOnTop;
        Paint(pButton);

        ASSERT_EQ(1u, pButton->m_images.size());
        ASSERT_EQ(1u, pButton->m_texts.size());
        const CRect rectContent(2, 2, 98, 58);
        const CRect rectImage = pButton->m_images[0];
        const CRect rectText = pButton->m_texts[0].rect;
        const int hm = Hm(pButton);
        const int vm = Vm(pButton);
        EXPECT_EQ(CSize(16, 16), rectImage.Size());
        if (c.bOnTop)
        {
            EXPECT_EQ(rectContent.left + (rectContent.Width() - 16) / 2, rectImage.left);
            EXPECT_EQ(rectContent.top + vm / 2, rectImage.top);
            EXPECT_EQ(rectContent.top + vm + 16, rectText.top);
            EXPECT_EQ(rectContent.bottom - vm, rectText.bottom);
        }
        else if (c.bOnRight)
        {
            EXPECT_EQ(rectContent.right - hm / 2 - 16, rectImage.left);
            EXPECT_EQ(rectContent.right - 16 - hm / 2, rectText.right);
            EXPECT_EQ(rectContent.top + (rectContent.Height() - 16) / 2, rectImage.top);
        }
        else
        {
            EXPECT_EQ(rectContent.left + hm / 2, rectImage.left);
            EXPECT_EQ(rectContent.left + 16 + hm / 2, rectText.left);
            EXPECT_EQ(rectContent.top + (rectContent.Height() - 16) / 2, rectImage.top);
        }
        EXPECT_NE(0u, pButton->m_texts[0].uiFormat & DT_CENTER);
    }
}

// Without a caption a push button shows no image rectangle at all.
TEST_F(ButtonDrawLayout, ImageNeedsACaptionOnPushButtons)
{
    CRecordingButton* pButton = AddButton(BS_PUSHBUTTON, L"");
    pButton->m_sizeImage = CSize(16, 16);
    Paint(pButton);
    EXPECT_TRUE(pButton->m_images.empty());
}

// The glyph of a check box sits at the left, or at the right with the text on the left; the text keeps a
// 2-pixel gap to it and follows the box's alignment.
TEST_F(ButtonDrawLayout, CheckBoxGlyphAndTextPosition)
{
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        BOOL bTextOnLeft;
        UINT uiAlign;
    };
    const Case cases[] = {
        {"plain", BS_AUTOCHECKBOX, FALSE, 0},
        {"text on left", BS_AUTOCHECKBOX | BS_LEFTTEXT, TRUE, 0},
        {"text on left, right-aligned", BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT, TRUE, DT_RIGHT},
        {"radio, centred", BS_AUTORADIOBUTTON | BS_CENTER, FALSE, DT_CENTER},
    };
    const CSize sizeGlyph = CKVXPVisualManager::GetCurrent()->CKVXPVisualManager::GetCheckBoxSize();
    const int nGap = GetUtilities()->ScaleByDpi(2, m_pFrame);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRecordingButton* pButton = AddButton(c.dwStyle, L"Option", CSize(120, 24));
        auto pSurface = Paint(pButton);
        ASSERT_EQ(1u, pButton->m_texts.size());
        const CRecordingButton::TextCall& call = pButton->m_texts[0];
        if (c.bTextOnLeft)
        {
            EXPECT_EQ(0, call.rect.left);
            EXPECT_EQ(120 - sizeGlyph.cx - nGap, call.rect.right);
        }
        else
        {
            EXPECT_EQ(sizeGlyph.cx + nGap, call.rect.left);
            EXPECT_EQ(120, call.rect.right);
        }
        EXPECT_EQ(c.uiAlign, call.uiFormat & (DT_RIGHT | DT_CENTER));
        EXPECT_NE(0u, call.uiFormat & DT_SINGLELINE);

        // The glyph is drawn inside its own strip only.
        const CRect rectGlyph = c.bTextOnLeft ? CRect(120 - sizeGlyph.cx, 0, 120, 24) : CRect(0, 0, sizeGlyph.cx, 24);
        EXPECT_LT(pSurface->Count(rectGlyph, RGB(1, 2, 3)), rectGlyph.Width() * rectGlyph.Height());
    }
}

// A button font twice the height of the dialog font doubles the glyph (less 2 pixels) and the gap.
TEST_F(ButtonDrawLayout, LargeFontScalesTheGlyph)
{
    CFont* pDialogFont = GetUtilities()->GetDialogFont(m_pFrame);
    ASSERT_NE(nullptr, pDialogFont);
    LOGFONT lf = {};
    ASSERT_TRUE(pDialogFont->GetLogFont(&lf));
    lf.lfHeight *= 2;
    CFont fontLarge;
    ASSERT_TRUE(fontLarge.CreateFontIndirect(&lf));

    CRecordingButton* pButton = AddButton(BS_AUTOCHECKBOX, L"Big", CSize(200, 60));
    pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fontLarge.GetSafeHandle()), 0);
    Paint(pButton);
    const CSize sizeGlyph = CKVXPVisualManager::GetCurrent()->CKVXPVisualManager::GetCheckBoxSize();
    ASSERT_EQ(1u, pButton->m_texts.size());
    EXPECT_EQ(sizeGlyph.cx * 2 - 2 + 4, pButton->m_texts[0].rect.left);
    pButton->SendMessage(WM_SETFONT, 0, 0);
}

// A pressed classic 3-D button moves its content by the push offset; flat ones draw no frame until hot.
TEST_F(ButtonDrawLook, ClassicFramesAndPressedOffset)
{
    CKVXPGlobalData* pData = GetGlobalData();
    struct Case
    {
        const char* pszName;
        int nBorderStyle;
        BOOL bHot;
        BOOL bPushed;
        CPoint ptContent;
        COLORREF clrCorner;
    };
    const Case cases[] = {
        {"3-D", 0, FALSE, FALSE, CPoint(2, 2), pData->m_clrBtnHilite},
        {"3-D pressed", 0, TRUE, TRUE, CPoint(4, 4), pData->m_clrBtnDkShadow},
        {"flat", 1, FALSE, FALSE, CPoint(2, 2), pData->m_clrBtnFace},
        {"flat hot", 1, TRUE, FALSE, CPoint(2, 2), pData->m_clrBtnHilite},
        {"no frame", 3, TRUE, FALSE, CPoint(0, 0), pData->m_clrBtnFace},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRecordingButton* pButton = AddButton(BS_PUSHBUTTON, L"Push");
        pButton->m_nBorderStyle = c.nBorderStyle;
        pButton->m_bHighlighted = c.bHot;
        pButton->m_bPushed = c.bPushed;
        auto pSurface = Paint(pButton);
        ASSERT_EQ(1u, pButton->m_texts.size());
        EXPECT_EQ(c.ptContent, pButton->m_texts[0].rect.TopLeft());
        EXPECT_EQ(c.clrCorner, pSurface->Pixel(0, 0));
        EXPECT_EQ(pData->m_clrBtnFace, pSurface->Pixel(50, 3));
    }
}

// Caption colours for the states of a push button.
TEST_F(ButtonDrawLook, TextColours)
{
    CKVXPGlobalData* pData = GetGlobalData();
    struct Case
    {
        const char* pszName;
        COLORREF clrText;
        COLORREF clrTextHot;
        BOOL bHot;
        UINT nState;
        COLORREF clrExpected;
    };
    const COLORREF kNone = static_cast<COLORREF>(-1);
    const Case cases[] = {
        {"system", kNone, kNone, FALSE, 0, pData->m_clrBtnText},
        {"own colour", RGB(0, 128, 0), kNone, FALSE, 0, RGB(0, 128, 0)},
        {"hot colour", RGB(0, 128, 0), RGB(200, 0, 0), TRUE, 0, RGB(200, 0, 0)},
        {"disabled", RGB(0, 128, 0), kNone, FALSE, ODS_DISABLED, pData->m_clrGrayedText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRecordingButton* pButton = AddButton(BS_PUSHBUTTON, L"Colour");
        pButton->m_clrText = c.clrText;
        pButton->m_clrTextHot = c.clrTextHot;
        pButton->m_bHighlighted = c.bHot;
        Paint(pButton, c.nState);
        ASSERT_EQ(1u, pButton->m_texts.size());
        EXPECT_EQ(c.clrExpected, pButton->m_texts[0].clrText);
        EXPECT_EQ(static_cast<COLORREF>(-1), pButton->m_clrTextPainted);
    }
}

// The default button of the visual manager's look gets a dark outer frame; checked and indeterminate boxes
// draw different glyphs.
TEST_F(ButtonDrawLook, ManagerStyleDefaultButtonAndCheckStates)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CRecordingButton* pDefault = AddButton(BS_DEFPUSHBUTTON, L"OK");
    pDefault->m_bVisualManagerStyle = TRUE;
    CRecordingButton* pPlain = AddButton(BS_PUSHBUTTON, L"Cancel");
    pPlain->m_bVisualManagerStyle = TRUE;
    EXPECT_EQ(pData->m_clrBarDkShadow, Paint(pDefault)->Pixel(0, 0));
    EXPECT_EQ(pData->m_clrBarLight, Paint(pPlain)->Pixel(0, 0));

    CRecordingButton* pBox = AddButton(BS_AUTO3STATE, L"Three", CSize(120, 24));
    pBox->m_bVisualManagerStyle = TRUE;
    const CSize sizeGlyph = CKVXPVisualManager::GetCurrent()->GetCheckBoxSize();
    const CRect rectGlyph(0, 0, sizeGlyph.cx, 24);
    std::vector<std::unique_ptr<CTestSurface>> surfaces;
    for (int nCheck = 0; nCheck < 3; nCheck++)
    {
        pBox->m_bChecked = nCheck != 0;
        pBox->m_bIndeterminate = nCheck == 2;
        surfaces.push_back(Paint(pBox));
    }
    EXPECT_FALSE(surfaces[0]->SameAs(*surfaces[1]));
    EXPECT_FALSE(surfaces[1]->SameAs(*surfaces[2]));
    EXPECT_FALSE(surfaces[0]->SameAs(*surfaces[2]));
}

// The focus rectangle follows the item state and the button's own switch.
TEST_F(ButtonDrawLook, FocusRectangle)
{
    struct Case
    {
        const char* pszName;
        UINT nState;
        BOOL bDrawFocus;
        size_t nCalls;
    };
    const Case cases[] = {
        {"focused", ODS_FOCUS, TRUE, 1},
        {"focus hidden", ODS_FOCUS | ODS_NOFOCUSRECT, TRUE, 0},
        {"no focus", 0, TRUE, 0},
        {"switched off", ODS_FOCUS, FALSE, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRecordingButton* pButton = AddButton(BS_PUSHBUTTON, L"Focus");
        pButton->m_bDrawFocus = c.bDrawFocus;
        auto pSurface = Paint(pButton, c.nState);
        EXPECT_EQ(c.nCalls, pButton->m_focus.size());
        if (c.nCalls != 0)
        {
            EXPECT_EQ(CRect(2, 2, 98, 28), pButton->m_focus[0]);
            // Dotted frame two pixels inside the content: alternate pixels along its top edge.
            EXPECT_NE(pSurface->Pixel(5, 4), pSurface->Pixel(6, 4));
        }
    }
}

// During a temporary disable that hides the button only the parent background is painted.
TEST_F(ButtonDrawLook, HiddenWhileTemporarilyDisabled)
{
    CRecordingButton* pButton = AddButton(BS_PUSHBUTTON, L"Wait");
    pButton->m_nDisabledSeconds = 3;
    pButton->m_bHideWhileDisabled = TRUE;
    Paint(pButton, ODS_DISABLED);
    EXPECT_TRUE(pButton->m_texts.empty());
    pButton->m_nDisabledSeconds = 0;
}

// A command link 60 pixels high centres its title; with a note the title moves to the top and the note
// follows below it.
TEST_F(ButtonDrawLook, CommandLinkTitleAndNote)
{
    // Whatever the parent paints behind the link: the text never reaches the right end of the button.
    auto isBackground = [](CTestSurface& surface, int x, int y) {
        return surface.Pixel(x, y) == surface.Pixel(surface.Width() - 1, surface.Height() / 2);
    };
    auto firstInkRow = [&](CTestSurface& surface, int x0) {
        for (int y = 0; y < surface.Height(); y++)
            for (int x = x0; x < surface.Width(); x++)
                if (!isBackground(surface, x, y))
                    return y;
        return -1;
    };
    auto lastInkRow = [&](CTestSurface& surface, int x0) {
        for (int y = surface.Height() - 1; y >= 0; y--)
            for (int x = x0; x < surface.Width(); x++)
                if (!isBackground(surface, x, y))
                    return y;
        return -1;
    };

    CRecordingButton* pLink = AddButton(BS_COMMANDLINK, L"Title", CSize(240, 60));
    ASSERT_TRUE(pLink->IsCommandLink());
    pLink->m_sizeImage = CSize(0, 0);
    pLink->m_bDrawFocus = FALSE;
    auto pPlain = Paint(pLink);
    ASSERT_EQ(1u, pLink->m_texts.size());
    const int nTopPlain = firstInkRow(*pPlain, 4);
    const int nBottomPlain = lastInkRow(*pPlain, 4);
    ASSERT_GE(nTopPlain, 0);
    // Centred: the free space above and below the title differs by the rounding only.
    EXPECT_LE(std::abs((nTopPlain - 2) - (57 - nBottomPlain)), 4);
    const int nContentPlain = pLink->m_nContentBottom;

    pLink->SetNote(L"More words below");
    auto pNoted = Paint(pLink);
    const int nTopNoted = firstInkRow(*pNoted, 4);
    EXPECT_LT(nTopNoted, nTopPlain);
    EXPECT_GT(lastInkRow(*pNoted, 4), nBottomPlain);
    EXPECT_GT(pLink->m_nContentBottom, nContentPlain + Vm(pLink));
}

// The size that fits: the caption plus margins, an image above adds its height, a check box adds its glyph.
TEST_F(ButtonDrawMeasure, SizeToContent)
{
    CRecordingButton* pPush = AddButton(BS_PUSHBUTTON, L"Measure me");
    const int hm = Hm(pPush);
    const int vm = Vm(pPush);

    CClientDC dc(pPush);
    CFont* pOld = dc.SelectObject(GetUtilities()->GetCtrlFont(pPush, FALSE));
    const CSize sizeText = dc.GetTextExtent(CString(L"Measure me"));
    dc.SelectObject(pOld);

    const CSize sizePush = pPush->SizeToContent();
    EXPECT_EQ(CSize(hm + sizeText.cx + hm, sizeText.cy + 2 * vm), sizePush);
    CRect rectClient;
    pPush->GetClientRect(rectClient);
    EXPECT_EQ(sizePush, rectClient.Size());

    pPush->m_sizeImage = CSize(16, 16);
    pPush->m_bImageOnTop = TRUE;
    const CSize sizeTop = pPush->SizeToContent(TRUE);
    EXPECT_EQ(CSize(sizeText.cx + 2 * hm, 16 + 2 * vm + sizeText.cy + vm), sizeTop);
    pPush->GetClientRect(rectClient);
    EXPECT_EQ(sizePush, rectClient.Size());

    CRecordingButton* pBox = AddButton(BS_AUTOCHECKBOX, L"Measure me");
    const CSize sizeGlyph = CKVXPVisualManager::GetCurrent()->CKVXPVisualManager::GetCheckBoxSize();
    const CSize sizeBox = pBox->SizeToContent(TRUE);
    EXPECT_EQ(sizeText.cx + sizeGlyph.cx + hm, sizeBox.cx);
    EXPECT_EQ(std::max(static_cast<int>(sizeText.cy) + 2 * vm, static_cast<int>(sizeGlyph.cy)), sizeBox.cy);
}

// With the automatic tool tip a caption that does not fit becomes the tool tip after a resize and paint;
// widening the button removes it.
TEST_F(ButtonDrawMeasure, AutoToolTipWhenTheCaptionIsCut)
{
    const CString strCaption = L"A caption much longer than the button is wide";
    CRecordingButton* pButton = AddButton(BS_PUSHBUTTON, strCaption, CSize(60, 30));
    pButton->m_bAutoTextToolTip = TRUE;
    pButton->SetWindowPos(nullptr, 0, 0, 70, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Paint(pButton);
    EXPECT_EQ(strCaption, pButton->m_strToolTip);

    pButton->SetWindowPos(nullptr, 0, 0, 480, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Paint(pButton);
    EXPECT_TRUE(pButton->m_strToolTip.IsEmpty());
}
}  // namespace
