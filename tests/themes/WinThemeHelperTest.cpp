#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "themes/WinThemeHelper.h"

#include <functional>

namespace
{
// A top-down 32-bit DIB selected into a memory DC; every pixel starts at zero.
class CCanvas
{
public:
    CCanvas(int cx, int cy) : m_cx(cx)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_hBitmap = CKVXPDrawHelper::CreateDib32(CSize(cx, -cy), reinterpret_cast<LPVOID*>(&m_pBits));
        m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    }
    ~CCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD dw = m_pBits[y * m_cx + x];
        return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
    }

    CDC m_dc;

private:
    int m_cx;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
};

// The helper with UxTheme taken away after construction, as on a system without it.
class CNoThemeHelper : public CKVXPWinThemeHelper
{
public:
    CNoThemeHelper()
    {
        ReopenThemes();
        CloseThemeClasses();
        if (m_hThemeDLL != nullptr)
            ::FreeLibrary(m_hThemeDLL);
        m_hThemeDLL = nullptr;
        m_pfnOpenThemeData = nullptr;
        m_pfnCloseThemeData = nullptr;
        m_pfnDrawThemeBackground = nullptr;
        m_pfnGetThemeColor = nullptr;
        m_pfnGetThemeSysColor = nullptr;
        m_pfnGetCurrentThemeName = nullptr;
        m_pfnGetWindowTheme = nullptr;
        m_pfnGetThemePartSize = nullptr;
        m_pfnGetThemeBackgroundRegion = nullptr;
    }
};

BOOL IsBlank(const CCanvas& canvas, int cx, int cy)
{
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            if (canvas.At(x, y) != 0)
                return FALSE;
    return TRUE;
}

// The theme name the stub below answers.
LPCWSTR g_lpszThemeFile = L"";
LPCWSTR g_lpszThemeColor = L"";

HRESULT WINAPI StubGetCurrentThemeName(LPWSTR pszFile, int cchFile, LPWSTR pszColor, int cchColor, LPWSTR, int)
{
    ::lstrcpynW(pszFile, g_lpszThemeFile, cchFile);
    ::lstrcpynW(pszColor, g_lpszThemeColor, cchColor);
    return S_OK;
}

HRESULT WINAPI FailingGetCurrentThemeName(LPWSTR, int, LPWSTR, int, LPWSTR, int)
{
    return E_FAIL;
}
}  // namespace

TEST(ThemeHandleSet, WithoutModuleNothingIsResolvedOrOpened)
{
    CKVXPThemeHandleSet set(nullptr, 144);
    EXPECT_EQ(144u, set.m_nDpi);
    EXPECT_EQ(nullptr, set.m_pfnOpenThemeData);
    EXPECT_EQ(nullptr, set.m_pfnOpenThemeDataForDpi);
    EXPECT_EQ(nullptr, set.m_pfnCloseThemeData);
    EXPECT_EQ(nullptr, set.m_hThemeWindow);
    EXPECT_EQ(nullptr, set.m_hThemeNavigation);
    EXPECT_EQ(nullptr, set.OpenThemeClass(L"BUTTON", 0));

    // Without CloseThemeData a handle is left as it is rather than being forgotten unclosed.
    HTHEME hTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x1234));
    set.CloseThemeHandle(hTheme);
    EXPECT_EQ(reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x1234)), hTheme);
}

TEST(ThemeHandleSet, PerDpiSetOpensOnlyThroughTheDpiEntryPoint)
{
    HMODULE hModule = ::LoadLibraryW(L"uxtheme.dll");
    ASSERT_NE(nullptr, hModule);
    {
        CKVXPThemeHandleSet set(hModule, 192);
        ASSERT_NE(nullptr, set.m_pfnOpenThemeData);
        ASSERT_NE(nullptr, set.m_pfnCloseThemeData);
        if (set.m_pfnOpenThemeDataForDpi != nullptr)
        {
            EXPECT_NE(nullptr, set.m_hThemeWindow);
            EXPECT_NE(nullptr, set.m_hThemeButton);
        }
        else
        {
            EXPECT_EQ(nullptr, set.m_hThemeWindow);
        }
        // Closing clears every handle.
        set.CloseThemeClasses();
        EXPECT_EQ(nullptr, set.m_hThemeWindow);
        EXPECT_EQ(nullptr, set.m_hThemeButton);
    }
    ::FreeLibrary(hModule);
}

TEST(WinThemeHelper, WithoutUxThemeEveryThemedOperationAnswersFalseAndDrawsNothing)
{
    CNoThemeHelper helper;
    CCanvas canvas(40, 20);
    CDC* pDC = &canvas.m_dc;
    const CRect rect(0, 0, 40, 20);

    CWnd wndButton;
    ASSERT_TRUE(wndButton.CreateEx(0, L"BUTTON", L"OK", WS_POPUP | BS_DEFPUSHBUTTON, CRect(0, 0, 60, 20), nullptr, 0));

    const std::function<BOOL()> operations[] = {
        [&] { return helper.DrawThemedPushButton(pDC, rect, 0, nullptr); },
        [&] { return helper.DrawThemedPushButton(pDC, rect, 0, &wndButton); },
        [&] { return helper.DrawThemedProgressIndicator(pDC, nullptr, rect, 100, 50, 0, 0, 0, TRUE); },
        [&] { return helper.DrawThemedComboDropButton(pDC, rect, FALSE, TRUE, FALSE); },
        [&] { return helper.DrawThemedComboBorder(pDC, rect, FALSE, FALSE, TRUE); },
        [&] { return helper.DrawCheckBox(pDC, rect, FALSE, 1, TRUE, FALSE); },
        [&] { return helper.DrawRadioButton(pDC, rect, TRUE, TRUE, TRUE, FALSE); },
        [&] { return helper.DrawProgressBar(pDC, rect, CRect(0, 0, 20, 20), FALSE, FALSE, 50, 0, 100); },
    };
    for (size_t i = 0; i < std::size(operations); i++)
    {
        EXPECT_FALSE(operations[i]()) << "operation " << i;
        EXPECT_TRUE(IsBlank(canvas, 40, 20)) << "operation " << i;
    }
    EXPECT_EQ(-1, helper.GetStandardWindowsTheme());
    wndButton.DestroyWindow();
}

TEST(WinThemeHelper, WithoutUxThemeDpiRequestsKeepEmptySetsAndAnswerTheHelper)
{
    CNoThemeHelper helper;
    EXPECT_EQ(&helper, helper.GetThemeHandlesForDpi(192));
    EXPECT_EQ(&helper, helper.GetThemeHandlesForDpi(192));
    EXPECT_EQ(&helper, helper.GetThemeHandlesForDpi(0));
    EXPECT_EQ(1, helper.m_mapDpiSets.GetCount());
    helper.ReopenThemes();
    EXPECT_EQ(0, helper.m_mapDpiSets.GetCount());
}

TEST(WinThemeHelper, WithoutUxThemeTheRebarPaneGetsTheBarFace)
{
    CNoThemeHelper helper;
    CCanvas canvas(20, 20);
    EXPECT_TRUE(helper.FillRebarPane(&canvas.m_dc, nullptr, CRect(2, 2, 10, 10)));
    EXPECT_EQ(GetGlobalData()->m_clrBarFace, canvas.At(5, 5));
    EXPECT_EQ(0u, canvas.At(12, 12));
}

TEST(WinThemeHelper, OwnCheckBoxDrawing)
{
    CNoThemeHelper helper;
    helper.m_bOwnCheckDrawing = TRUE;
    CKeep keepHighContrast(GetGlobalData()->m_bBlackHighContrast, FALSE);
    CKeep keepWhiteContrast(GetGlobalData()->m_bWhiteHighContrast, FALSE);

    struct Case
    {
        BOOL bHighlighted;
        BOOL bPressed;
        int nCheck;
        int nFillIndex;
        int nLineIndex;
        BOOL bMixed;
    };
    const Case cases[] = {
        {FALSE, FALSE, 0, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, FALSE},
        {TRUE, FALSE, 0, COLOR_BTNFACE, COLOR_BTNTEXT, FALSE},
        {TRUE, TRUE, 0, COLOR_3DLIGHT, COLOR_BTNTEXT, FALSE},
        {FALSE, FALSE, -1, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, FALSE},
        {FALSE, FALSE, 2, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, TRUE},
        {FALSE, FALSE, 5, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, TRUE},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(20, 16);
        // 20 x 16 deflated by one pixel gives 18 x 14, centred as the square (3, 1)-(17, 15).
        EXPECT_TRUE(helper.DrawCheckBox(&canvas.m_dc, CRect(0, 0, 20, 16), c.bHighlighted, c.nCheck, TRUE, c.bPressed));
        const COLORREF clrLine = ::GetSysColor(c.nLineIndex);
        EXPECT_EQ(0u, canvas.At(2, 1)) << c.nCheck;
        EXPECT_EQ(clrLine, canvas.At(3, 1)) << c.nCheck;
        EXPECT_EQ(clrLine, canvas.At(16, 14)) << c.nCheck;
        EXPECT_EQ(0u, canvas.At(17, 8)) << c.nCheck;
        EXPECT_EQ(::GetSysColor(c.nFillIndex), canvas.At(4, 2)) << c.nCheck;
        if (c.bMixed)
        {
            // The checkerboard inside the box deflated by 2: neighbours alternate, one of them in the line colour.
            const COLORREF clrA = canvas.At(8, 8);
            const COLORREF clrB = canvas.At(9, 8);
            EXPECT_NE(clrA, clrB);
            EXPECT_TRUE(clrA == clrLine || clrB == clrLine);
        }
        else
        {
            EXPECT_EQ(::GetSysColor(c.nFillIndex), canvas.At(8, 8));
        }
    }
}

TEST(WinThemeHelper, OwnRadioButtonDrawing)
{
    CNoThemeHelper helper;
    helper.m_bOwnCheckDrawing = TRUE;
    CKeep keepHighContrast(GetGlobalData()->m_bBlackHighContrast, FALSE);
    CKeep keepWhiteContrast(GetGlobalData()->m_bWhiteHighContrast, FALSE);

    CCanvas canvas(18, 18);
    EXPECT_TRUE(helper.DrawRadioButton(&canvas.m_dc, CRect(0, 0, 18, 18), FALSE, FALSE, TRUE, FALSE));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas.At(9, 9));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), canvas.At(9, 1));
    // The corners of the square stay outside the circle.
    EXPECT_EQ(0u, canvas.At(1, 1));
    EXPECT_EQ(0u, canvas.At(0, 9));
}

TEST(WinThemeHelper, ClassicButtonFaceIsAFrameOnlyWhenLitAndNotPressed)
{
    CNoThemeHelper helper;
    CKVXPGlobalData* pData = GetGlobalData();
    CKeep keepDepth(pData->m_nBitsPerPixel, 8);

    struct Case
    {
        BOOL bPressed;
        BOOL bHighlighted;
        BOOL bChecked;
        BOOL bFrame;
    };
    const Case cases[] = {
        {FALSE, FALSE, FALSE, FALSE},
        {FALSE, TRUE, FALSE, TRUE},
        {FALSE, FALSE, TRUE, TRUE},
        {TRUE, TRUE, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(12, 12);
        EXPECT_TRUE(helper.DrawThemedButtonFace(&canvas.m_dc, CRect(1, 1, 11, 11), c.bPressed, c.bHighlighted,
                                                c.bChecked, TRUE));
        EXPECT_EQ(c.bFrame ? pData->m_clrBarDkShadow : 0u, canvas.At(1, 1));
        EXPECT_EQ(c.bFrame ? pData->m_clrBarDkShadow : 0u, canvas.At(10, 6));
        EXPECT_EQ(0u, canvas.At(5, 5));
    }
}

TEST(WinThemeHelper, ModernButtonFaceIsFilledFromTheAccentColour)
{
    CNoThemeHelper helper;
    CKVXPGlobalData* pData = GetGlobalData();
    CKeep keepDepth(pData->m_nBitsPerPixel, 32);
    CKeep keepBlack(pData->m_bBlackHighContrast, FALSE);
    CKeep keepWhite(pData->m_bWhiteHighContrast, FALSE);
    CKeep keepWin10(pData->m_bIsWin10OrLater, TRUE);
    CKeep keepAccent(pData->m_clrSystemAccent, RGB(0, 120, 215));

    struct Case
    {
        BOOL bHighlighted;
        BOOL bEnabled;
        COLORREF clrExpected;
    };
    const Case cases[] = {
        // A dark accent is scaled by 124 %, and lightened again while highlighted.
        {FALSE, TRUE, RGB(0, 148, 255)},
        {TRUE, TRUE, CKVXPDrawHelper::LightenColor(RGB(0, 148, 255), 0.1, FALSE)},
        // Disabled faces are made from white: scaled by 90 %, darkened while highlighted.
        {FALSE, FALSE, RGB(229, 229, 229)},
        {TRUE, FALSE, CKVXPDrawHelper::DarkenColor(RGB(229, 229, 229), 0.1, FALSE)},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(12, 12);
        EXPECT_TRUE(helper.DrawThemedButtonFace(&canvas.m_dc, CRect(1, 1, 11, 11), FALSE, c.bHighlighted, TRUE,
                                                c.bEnabled));
        EXPECT_EQ(c.clrExpected, canvas.At(1, 1));
        EXPECT_EQ(c.clrExpected, canvas.At(5, 5));
        EXPECT_EQ(0u, canvas.At(11, 11));
    }
}

TEST(WinThemeHelper, FillAndFrameRectBorderFollowsTheScale)
{
    CNoThemeHelper helper;
    CKVXPGlobalData* pData = GetGlobalData();
    const COLORREF clrBorder = RGB(200, 0, 0);
    const COLORREF clrFill = RGB(0, 0, 200);

    struct Case
    {
        double dblScale;
        int nWidth;
    };
    const Case cases[] = {{1.0, 1}, {2.0, 2}};
    for (const Case& c : cases)
    {
        CKeep keepScale(pData->m_dblScale, c.dblScale);
        EXPECT_EQ(c.nWidth, CKVXPWinThemeHelper::GetScaledBorderWidth(nullptr));
        CCanvas canvas(12, 12);
        helper.FillAndFrameRect(&canvas.m_dc, CRect(0, 0, 12, 12), clrBorder, clrFill, nullptr);
        EXPECT_EQ(clrBorder, canvas.At(0, 0));
        EXPECT_EQ(c.nWidth == 2 ? clrBorder : clrFill, canvas.At(1, 1));
        EXPECT_EQ(clrFill, canvas.At(2, 2));
        EXPECT_EQ(clrFill, canvas.At(6, 6));
        EXPECT_EQ(clrBorder, canvas.At(11, 6));
    }

    CCanvas canvas(12, 12);
    helper.FillAndFrameRect(&canvas.m_dc, CRect(0, 0, 12, 12), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                            nullptr);
    helper.FillAndFrameRect(&canvas.m_dc, CRect(4, 4, 4, 10), clrBorder, clrFill, nullptr);
    EXPECT_TRUE(IsBlank(canvas, 12, 12));
}

TEST(WinThemeHelper, StandardThemeDetectionByFileAndColourName)
{
    CNoThemeHelper helper;
    helper.m_pfnGetCurrentThemeName = StubGetCurrentThemeName;

    struct Case
    {
        LPCWSTR lpszFile;
        LPCWSTR lpszColor;
        int nExpected;
    };
    const Case cases[] = {
        {L"C:\\Windows\\Resources\\Themes\\Aero\\Aero.msstyles", L"NormalColor", 1},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\luna.msstyles", L"NORMALCOLOR", 1},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"HomeStead", 2},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic", 3},
        {L"C:\\Windows\\Resources\\Themes\\Royale\\Luna.msstyles", L"Metallic", 0},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"Other", 0},
        {L"C:\\Windows\\Resources\\Themes\\Light\\light.msstyles", L"NormalColor", 0},
    };
    for (const Case& c : cases)
    {
        g_lpszThemeFile = c.lpszFile;
        g_lpszThemeColor = c.lpszColor;
        EXPECT_EQ(c.nExpected, helper.GetStandardWindowsTheme()) << c.lpszFile << " " << c.lpszColor;
    }

    helper.m_pfnGetCurrentThemeName = FailingGetCurrentThemeName;
    EXPECT_EQ(-1, helper.GetStandardWindowsTheme());
}

TEST(WinThemeHelper, WithUxThemeHandlesOpenPerDpi)
{
    CKVXPWinThemeHelper helper;
    ASSERT_NE(nullptr, helper.m_hThemeDLL);
    ASSERT_NE(nullptr, helper.m_pfnDrawThemeBackground);
    EXPECT_EQ(nullptr, helper.m_pfnOpenThemeDataForDpi);
    EXPECT_EQ(GetGlobalData()->GetWindowDpi(nullptr), helper.m_nDpi);

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Probe", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // A window at the main window's DPI, no window and a window without a handle all get the helper's own set.
    EXPECT_EQ(&helper, helper.GetThemeHandles(&wnd));
    EXPECT_EQ(&helper, helper.GetThemeHandles(nullptr));
    CWnd wndEmpty;
    EXPECT_EQ(&helper, helper.GetThemeHandles(&wndEmpty));
    EXPECT_EQ(0, helper.m_mapDpiSets.GetCount());
    wnd.DestroyWindow();

    const UINT nOtherDpi = helper.m_nDpi * 2;
    CKVXPThemeHandleSet* pSet = helper.GetThemeHandlesForDpi(nOtherDpi);
    EXPECT_EQ(1, helper.m_mapDpiSets.GetCount());
    if (helper.m_hThemeWindow != nullptr)
    {
        // With a visual style active the set opened for the other DPI is used, not the helper's own.
        ASSERT_NE(&helper, pSet);
        EXPECT_EQ(nOtherDpi, pSet->m_nDpi);
        EXPECT_NE(nullptr, pSet->m_hThemeWindow);
        EXPECT_EQ(helper.m_hThemeDLL, pSet->m_hThemeDLL);
    }
    EXPECT_EQ(pSet, helper.GetThemeHandlesForDpi(nOtherDpi));
    EXPECT_EQ(1, helper.m_mapDpiSets.GetCount());

    helper.ReopenThemes();
    EXPECT_EQ(0, helper.m_mapDpiSets.GetCount());
}

TEST(WinThemeHelper, WithUxThemeTheThemedOperationsDraw)
{
    CKVXPWinThemeHelper helper;
    if (helper.m_hThemeButton == nullptr || helper.m_hThemeProgress == nullptr)
        GTEST_SKIP() << "no active visual style";

    // Wine's own visual style is neither Luna nor Aero.
    EXPECT_EQ(0, helper.GetStandardWindowsTheme());

    const std::function<BOOL(CDC*)> operations[] = {
        [&](CDC* pDC) { return helper.DrawThemedPushButton(pDC, CRect(0, 0, 40, 20), 0, nullptr); },
        [&](CDC* pDC) { return helper.DrawCheckBox(pDC, CRect(0, 0, 40, 20), FALSE, 1, TRUE, FALSE); },
        [&](CDC* pDC) { return helper.DrawRadioButton(pDC, CRect(0, 0, 40, 20), FALSE, TRUE, TRUE, FALSE); },
        [&](CDC* pDC) {
            return helper.DrawProgressBar(pDC, CRect(0, 0, 40, 20), CRect(0, 0, 20, 20), FALSE, FALSE, 50, 0, 100);
        },
    };
    for (size_t i = 0; i < std::size(operations); i++)
    {
        CCanvas canvas(40, 20);
        EXPECT_TRUE(operations[i](&canvas.m_dc)) << "operation " << i;
        EXPECT_FALSE(IsBlank(canvas, 40, 20)) << "operation " << i;
    }
}
