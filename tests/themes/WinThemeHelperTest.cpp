#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "tests/TestSupport.h"
#include "tests/themes/GdiSharedManagerScope.h"
#include "themes/ControlRenderer.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "themes/WinThemeHelper.h"

#include <vssym32.h>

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

    BYTE AlphaAt(int x, int y) const
    {
        ::GdiFlush();
        return static_cast<BYTE>(m_pBits[y * m_cx + x] >> 24);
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

BOOL IsNear(COLORREF clr1, COLORREF clr2)
{
    return CKVXPDrawHelper::AreColorsClose(clr1, clr2, 0.02);
}

// A stand-in for the theme's caption button bitmap: eight 8 x 8 state images stacked vertically, each in one
// opaque colour. The theme keeps its bitmaps, so the stub keeps this one too.
constexpr int kStateImageSize = 8;
HBITMAP g_hbmpCaptionButton = nullptr;
int g_nThemeBitmapHeight = 8 * kStateImageSize;
int g_nThemeBitmapCalls = 0;
int g_nThemeBitmapArgs[3] = {};
ULONG g_ulThemeBitmapFlags = 0;

COLORREF StateImageColor(int nImage)
{
    return RGB(20 + nImage * 30, 240 - nImage * 25, 60 + (nImage % 2) * 120);
}

HRESULT WINAPI StubGetThemeBitmap(HTHEME, int iPart, int iState, int iProp, ULONG dwFlags, HBITMAP* phBitmap)
{
    g_nThemeBitmapCalls++;
    g_nThemeBitmapArgs[0] = iPart;
    g_nThemeBitmapArgs[1] = iState;
    g_nThemeBitmapArgs[2] = iProp;
    g_ulThemeBitmapFlags = dwFlags;
    if (g_hbmpCaptionButton == nullptr)
    {
        void* pBits = nullptr;
        g_hbmpCaptionButton = CreateTestDib(kStateImageSize, g_nThemeBitmapHeight, &pBits);
        DWORD* pPixels = static_cast<DWORD*>(pBits);
        for (int y = 0; y < g_nThemeBitmapHeight; y++)
        {
            const COLORREF clr = StateImageColor(y / kStateImageSize);
            for (int x = 0; x < kStateImageSize; x++)
                pPixels[y * kStateImageSize + x] =
                    0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        }
    }
    *phBitmap = g_hbmpCaptionButton;
    return S_OK;
}

HRESULT WINAPI FailingGetThemeBitmap(HTHEME, int, int, int, ULONG, HBITMAP* phBitmap)
{
    *phBitmap = nullptr;
    return E_FAIL;
}

void DeleteCaptionButtonBitmap()
{
    if (g_hbmpCaptionButton != nullptr)
        ::DeleteObject(g_hbmpCaptionButton);
    g_hbmpCaptionButton = nullptr;
}

// Any non-NULL value: without CloseThemeData the helper never hands it to the theme API.
const HTHEME kFakeWindowTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x5678));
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

TEST(WinThemeHelper, OwnRadioButtonIsTheDrawHelpersEllipse)
{
    CNoThemeHelper helper;
    helper.m_bOwnCheckDrawing = TRUE;
    CKeep keepHighContrast(GetGlobalData()->m_bBlackHighContrast, FALSE);
    CKeep keepWhiteContrast(GetGlobalData()->m_bWhiteHighContrast, FALSE);

    struct Case
    {
        BOOL bHighlighted;
        BOOL bPressed;
        int nFillIndex;
        int nLineIndex;
    };
    const Case cases[] = {
        {FALSE, FALSE, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW},
        {TRUE, FALSE, COLOR_BTNFACE, COLOR_BTNTEXT},
        {TRUE, TRUE, COLOR_3DLIGHT, COLOR_BTNTEXT},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(20, 18);
        // 20 x 18 deflated by one pixel and made square: (2, 1)-(18, 17).
        EXPECT_TRUE(helper.DrawRadioButton(&canvas.m_dc, CRect(0, 0, 20, 18), c.bHighlighted, FALSE, TRUE, c.bPressed));
        EXPECT_EQ(::GetSysColor(c.nFillIndex), canvas.At(10, 9)) << c.nFillIndex;
        EXPECT_TRUE(IsNear(::GetSysColor(c.nLineIndex), canvas.At(2, 9))) << c.nFillIndex;
        EXPECT_TRUE(IsNear(::GetSysColor(c.nLineIndex), canvas.At(17, 9))) << c.nFillIndex;
        // The outline is drawn with coverage, so the pixels keep an alpha a glass surface can show: opaque inside,
        // untouched outside the circle.
        EXPECT_EQ(255, canvas.AlphaAt(10, 9));
        EXPECT_EQ(0, canvas.AlphaAt(2, 1));
        EXPECT_EQ(0u, canvas.At(2, 1));
        EXPECT_EQ(0u, canvas.At(1, 9));
    }
}

TEST(WinThemeHelper, OwnCheckBoxOnGlassKeepsItsAlpha)
{
    CNoThemeHelper helper;
    helper.m_bOwnCheckDrawing = TRUE;
    CKeep keepHighContrast(GetGlobalData()->m_bBlackHighContrast, FALSE);
    CKeep keepWhiteContrast(GetGlobalData()->m_bWhiteHighContrast, FALSE);
    CKeep keepGlass(CKVXPImageStrip::s_bDrawWithAlpha, TRUE);

    CCanvas canvas(20, 16);
    EXPECT_TRUE(helper.DrawCheckBox(&canvas.m_dc, CRect(0, 0, 20, 16), TRUE, 2, TRUE, FALSE));
    const COLORREF clrLine = ::GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(clrLine, canvas.At(3, 1));
    EXPECT_EQ(255, canvas.AlphaAt(3, 1));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.At(4, 2));
    EXPECT_EQ(255, canvas.AlphaAt(4, 2));
    // The mixed state is a solid square in the line colour, not a pattern.
    for (const CPoint& pt : {CPoint(5, 3), CPoint(8, 8), CPoint(9, 8), CPoint(14, 12)})
    {
        EXPECT_EQ(clrLine, canvas.At(pt.x, pt.y)) << pt.x << "," << pt.y;
        EXPECT_EQ(255, canvas.AlphaAt(pt.x, pt.y)) << pt.x << "," << pt.y;
    }
    EXPECT_EQ(0, canvas.AlphaAt(2, 1));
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
        // The draw helper's frame leaves the inside transparent and makes its own pixels opaque.
        EXPECT_EQ(c.bFrame ? 255 : 0, canvas.AlphaAt(10, 6));
        EXPECT_EQ(0u, canvas.At(5, 5));
        EXPECT_EQ(0, canvas.AlphaAt(5, 5));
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

TEST(WinThemeHelper, FillAndFrameRectWithCornersIsRounded)
{
    CGdiSharedManagerScope pixelPath;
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
        CCanvas canvas(24, 24);
        helper.FillAndFrameRect(&canvas.m_dc, CRect(0, 0, 24, 24), clrBorder, clrFill, nullptr, CSize(8, 8));
        // The corner pixel lies outside the rounding; the edges' middles carry the border, as wide as the scale.
        EXPECT_EQ(0u, canvas.At(0, 0)) << c.nWidth;
        EXPECT_EQ(0u, canvas.At(23, 23)) << c.nWidth;
        EXPECT_TRUE(IsNear(clrBorder, canvas.At(12, 0))) << c.nWidth;
        EXPECT_TRUE(IsNear(clrBorder, canvas.At(0, 12))) << c.nWidth;
        EXPECT_TRUE(IsNear(c.nWidth == 2 ? clrBorder : clrFill, canvas.At(12, 1))) << c.nWidth;
        EXPECT_EQ(clrFill, canvas.At(12, 12)) << c.nWidth;
    }
}

TEST(WinThemeHelper, FillAndFrameRectOnGlassKeepsItsAlpha)
{
    CNoThemeHelper helper;
    CKeep keepScale(GetGlobalData()->m_dblScale, 1.0);
    const COLORREF clrBorder = RGB(200, 0, 0);

    for (const BOOL bGlass : {FALSE, TRUE})
    {
        CKeep keepGlass(CKVXPImageStrip::s_bDrawWithAlpha, bGlass);
        CCanvas canvas(12, 12);
        helper.FillAndFrameRect(&canvas.m_dc, CRect(0, 0, 12, 12), clrBorder, static_cast<COLORREF>(-1), nullptr);
        EXPECT_EQ(clrBorder, canvas.At(0, 0));
        EXPECT_EQ(clrBorder, canvas.At(11, 6));
        EXPECT_EQ(0u, canvas.At(6, 6));
        // GDI leaves the alpha byte alone; the draw helper makes the frame opaque.
        EXPECT_EQ(bGlass ? 255 : 0, canvas.AlphaAt(0, 0));
        EXPECT_EQ(0, canvas.AlphaAt(6, 6));
    }
}

TEST(WinThemeHelper, ThemedButtonFaceIsCutFromTheCaptionButtonBitmap)
{
    CNoThemeHelper helper;
    CKVXPGlobalData* pData = GetGlobalData();
    CKeep keepDepth(pData->m_nBitsPerPixel, 32);
    CKeep keepBlack(pData->m_bBlackHighContrast, FALSE);
    CKeep keepWhite(pData->m_bWhiteHighContrast, FALSE);
    CKeep keepWin10(pData->m_bIsWin10OrLater, FALSE);
    CKeep keepGlass(CKVXPImageStrip::s_bDrawWithAlpha, FALSE);
    CKeep keepThemeBitmap(pData->m_pfnGetThemeBitmap, StubGetThemeBitmap);
    CKeep keepHeight(g_nThemeBitmapHeight, 8 * kStateImageSize);
    g_nThemeBitmapCalls = 0;
    helper.m_hThemeWindow = kFakeWindowTheme;

    struct Case
    {
        BOOL bPressed;
        BOOL bHighlighted;
        BOOL bChecked;
        BOOL bEnabled;
        int nImage;
        int nAlpha;
    };
    const Case cases[] = {
        {FALSE, FALSE, FALSE, TRUE, 0, 198}, {FALSE, TRUE, FALSE, TRUE, 0, 198}, {FALSE, FALSE, TRUE, TRUE, 1, 198},
        {FALSE, TRUE, TRUE, TRUE, 2, 198},   {TRUE, TRUE, TRUE, TRUE, 3, 198},   {TRUE, TRUE, TRUE, FALSE, 7, 120},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(20, 20);
        ASSERT_TRUE(helper.DrawThemedButtonFace(&canvas.m_dc, CRect(2, 2, 18, 18), c.bPressed, c.bHighlighted,
                                                c.bChecked, c.bEnabled));
        // Drawn over black, the image's colour is scaled by the constant alpha.
        const COLORREF clr = StateImageColor(c.nImage);
        const COLORREF clrExpected = RGB(GetRValue(clr) * c.nAlpha / 255, GetGValue(clr) * c.nAlpha / 255,
                                         GetBValue(clr) * c.nAlpha / 255);
        for (const CPoint& pt : {CPoint(2, 2), CPoint(10, 10), CPoint(17, 17)})
            EXPECT_TRUE(IsNear(clrExpected, canvas.At(pt.x, pt.y)))
                << "image " << c.nImage << " at " << pt.x << "," << pt.y << ": " << std::hex << canvas.At(pt.x, pt.y);
        EXPECT_EQ(0u, canvas.At(1, 10));
        EXPECT_EQ(0u, canvas.At(18, 10));
    }
    // The maximise button's image data, taken directly from the theme, once.
    EXPECT_EQ(1, g_nThemeBitmapCalls);
    EXPECT_EQ(WP_MAXBUTTON, g_nThemeBitmapArgs[0]);
    EXPECT_EQ(TMT_DIBDATA, g_nThemeBitmapArgs[2]);
    EXPECT_EQ(static_cast<ULONG>(GBF_DIRECT), g_ulThemeBitmapFlags);
    ASSERT_NE(nullptr, helper.m_pButtonFaceRenderer);
    EXPECT_EQ(CSize(kStateImageSize, kStateImageSize), helper.m_pButtonFaceRenderer->GetParams().m_rectImage.Size());
    EXPECT_EQ(CRect(2, 2, 2, 2), helper.m_pButtonFaceRenderer->GetParams().m_rectCorners);

    // A theme change drops the images; the next face cuts them again.
    helper.ReopenThemes();
    EXPECT_EQ(nullptr, helper.m_pButtonFaceRenderer);
    helper.m_hThemeWindow = kFakeWindowTheme;
    CCanvas canvas(20, 20);
    EXPECT_TRUE(helper.DrawThemedButtonFace(&canvas.m_dc, CRect(2, 2, 18, 18), FALSE, FALSE, FALSE, TRUE));
    EXPECT_EQ(2, g_nThemeBitmapCalls);
    helper.m_hThemeWindow = nullptr;
    DeleteCaptionButtonBitmap();
}

TEST(WinThemeHelper, ThemedButtonFaceWithoutImagesAnswersFalse)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CKeep keepDepth(pData->m_nBitsPerPixel, 32);
    CKeep keepBlack(pData->m_bBlackHighContrast, FALSE);
    CKeep keepWhite(pData->m_bWhiteHighContrast, FALSE);
    CKeep keepWin10(pData->m_bIsWin10OrLater, FALSE);

    struct Case
    {
        HTHEME hWindowTheme;
        CKVXPGlobalData::PFN_GetThemeBitmap pfn;
        int nBitmapHeight;
    };
    const Case cases[] = {
        {nullptr, StubGetThemeBitmap, 8 * kStateImageSize},
        {kFakeWindowTheme, FailingGetThemeBitmap, 8 * kStateImageSize},
        {kFakeWindowTheme, nullptr, 8 * kStateImageSize},
        // Fewer than eight rows leave no room for a state image.
        {kFakeWindowTheme, StubGetThemeBitmap, 7},
    };
    for (const Case& c : cases)
    {
        CNoThemeHelper helper;
        CKeep keepThemeBitmap(pData->m_pfnGetThemeBitmap, c.pfn);
        CKeep keepHeight(g_nThemeBitmapHeight, c.nBitmapHeight);
        helper.m_hThemeWindow = c.hWindowTheme;
        CCanvas canvas(20, 20);
        EXPECT_FALSE(helper.DrawThemedButtonFace(&canvas.m_dc, CRect(2, 2, 18, 18), FALSE, TRUE, TRUE, TRUE))
            << c.nBitmapHeight;
        EXPECT_EQ(nullptr, helper.m_pButtonFaceRenderer);
        EXPECT_TRUE(IsBlank(canvas, 20, 20));
        helper.m_hThemeWindow = nullptr;
        DeleteCaptionButtonBitmap();
    }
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
    // The face images come from the active style's caption button, where the style has one as an image.
    CKVXPGlobalData* pData = GetGlobalData();
    CKeep keepDepth(pData->m_nBitsPerPixel, 32);
    CKeep keepBlack(pData->m_bBlackHighContrast, FALSE);
    CKeep keepWhite(pData->m_bWhiteHighContrast, FALSE);
    CKeep keepWin10(pData->m_bIsWin10OrLater, FALSE);
    const BOOL bHasImage =
        pData->GetThemeBitmap(helper.m_hThemeWindow, WP_MAXBUTTON, 0, TMT_DIBDATA, GBF_DIRECT) != nullptr;
    CCanvas canvas(40, 20);
    EXPECT_EQ(bHasImage, helper.DrawThemedButtonFace(&canvas.m_dc, CRect(0, 0, 40, 20), FALSE, TRUE, TRUE, TRUE));
    EXPECT_EQ(bHasImage, !IsBlank(canvas, 40, 20));
}
