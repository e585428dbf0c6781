#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/BitmapEffects.h"
#include "themes/DrawHelper.h"

#include <cstring>
#include <functional>
#include <set>

namespace
{

// A 32-bit DIB whose pixel at stored index i holds the value i + 1 (alpha 0xFF).
HBITMAP CreateNumberedDib(int cx, int cy, DWORD** ppBits)
{
    void* pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), &pv);
    if (hbmp == nullptr)
        return nullptr;
    DWORD* pBits = static_cast<DWORD*>(pv);
    const int n = cx * (cy < 0 ? -cy : cy);
    for (int i = 0; i < n; i++)
        pBits[i] = 0xFF000000u | static_cast<DWORD>(i + 1);
    *ppBits = pBits;
    return hbmp;
}

// The colour at (x, y) seen on screen, through a memory DC.
COLORREF VisualPixel(HBITMAP hbmp, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
    const COLORREF clr = ::GetPixel(dc.GetSafeHdc(), x, y);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return clr;
}

CSize SizeOf(HBITMAP hbmp)
{
    BITMAP bm{};
    ::GetObject(hbmp, sizeof(bm), &bm);
    return CSize(bm.bmWidth, bm.bmHeight);
}

}  // namespace

TEST(BitmapEffectsDibAccessor, BottomUpRowsRunBackwards)
{
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(4, 3, &pBits);
    ASSERT_NE(hbmp, nullptr);

    CKVXPDibAccessor access;
    ASSERT_TRUE(access.Attach(hbmp));
    EXPECT_EQ(access.m_nStride, 16u);
    EXPECT_EQ(access.m_nRowStep, -16);
    EXPECT_EQ(access.m_nBytesPerPixel, 4);
    EXPECT_EQ(access.m_nRows, 3);
    // The top visible row is the last stored one.
    EXPECT_EQ(access.m_pCurRow, reinterpret_cast<LPBYTE>(pBits + 8));
    EXPECT_EQ(access.m_pLastRow, reinterpret_cast<LPBYTE>(pBits));
    EXPECT_EQ(*reinterpret_cast<DWORD*>(access.GetPixel(1)), 0xFF00000Au);
    access.NextRow();
    EXPECT_EQ(*reinterpret_cast<DWORD*>(access.GetPixel(0)), 0xFF000005u);

    // A part of the bitmap: rows 1 and 2 from the top, columns 1 to 2.
    const RECT rect{1, 1, 3, 3};
    ASSERT_TRUE(access.Attach(hbmp, FALSE, &rect));
    EXPECT_EQ(access.m_nRows, 2);
    EXPECT_EQ(access.m_nRowBytes, 8);
    EXPECT_EQ(access.m_pFirstRow, reinterpret_cast<LPBYTE>(pBits + 5));
    EXPECT_EQ(access.m_pLastRow, reinterpret_cast<LPBYTE>(pBits + 1));

    // Taken as top-down on request.
    ASSERT_TRUE(access.Attach(hbmp, TRUE));
    EXPECT_EQ(access.m_nRowStep, 16);
    EXPECT_EQ(access.m_pCurRow, reinterpret_cast<LPBYTE>(pBits));
    ::DeleteObject(hbmp);
}

// The system reports a top-down section's height as positive, so its owner says so.
TEST(BitmapEffectsDibAccessor, TopDownRowsRunForwards)
{
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(3, -2, &pBits);
    ASSERT_NE(hbmp, nullptr);

    CKVXPDibAccessor access;
    ASSERT_TRUE(access.Attach(hbmp, TRUE));
    EXPECT_EQ(access.m_nStride, 12u);
    EXPECT_EQ(access.m_nRowStep, 12);
    EXPECT_EQ(access.m_pCurRow, reinterpret_cast<LPBYTE>(pBits));
    EXPECT_EQ(access.m_pLastRow, reinterpret_cast<LPBYTE>(pBits + 3));
    ::DeleteObject(hbmp);
}

TEST(BitmapEffectsDibAccessor, RefusesWhatItCannotWalk)
{
    CKVXPDibAccessor access;
    EXPECT_FALSE(access.Attach(nullptr));
    EXPECT_EQ(access.m_pCurRow, nullptr);

    // A device-dependent bitmap has no bits to reach.
    const HDC hdc = ::GetDC(nullptr);
    const HBITMAP hddb = ::CreateCompatibleBitmap(hdc, 4, 4);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_FALSE(access.Attach(hddb));
    ::DeleteObject(hddb);

    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(4, 4, &pBits);
    const RECT rectOutside{10, 10, 12, 12};
    EXPECT_FALSE(access.Attach(hbmp, FALSE, &rectOutside));
    ::DeleteObject(hbmp);

    // A stride shorter than a row, or a height short of the rectangle, is refused.
    BYTE bytes[64] = {};
    EXPECT_FALSE(access.Init(bytes, CRect(0, 0, 4, 4), 4, 8, 4, FALSE));
    EXPECT_FALSE(access.Init(bytes, CRect(0, 0, 2, 4), 2, 8, 4, FALSE));
    EXPECT_TRUE(access.Init(bytes, CRect(0, 0, 2, 4), 0, 0, 4, FALSE));
    EXPECT_EQ(access.m_nStride, 8u);
}

TEST(BitmapEffects, Rotate90BothDirections)
{
    // 3 x 2, bottom-up: on screen the top row is stored indices 3, 4, 5 (values 4, 5, 6).
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(3, 2, &pBits);
    ASSERT_NE(hbmp, nullptr);
    const COLORREF clrTopLeft = VisualPixel(hbmp, 0, 0);
    const COLORREF clrTopRight = VisualPixel(hbmp, 2, 0);
    const COLORREF clrBottomLeft = VisualPixel(hbmp, 0, 1);
    ASSERT_EQ(clrTopLeft, RGB(0, 0, 4));

    const HBITMAP hbmpCw = CKVXPBitmapEffects::Rotate90(hbmp, TRUE);
    ASSERT_NE(hbmpCw, nullptr);
    EXPECT_EQ(SizeOf(hbmpCw), CSize(2, 3));
    EXPECT_EQ(VisualPixel(hbmpCw, 1, 0), clrTopLeft);
    EXPECT_EQ(VisualPixel(hbmpCw, 1, 2), clrTopRight);
    EXPECT_EQ(VisualPixel(hbmpCw, 0, 0), clrBottomLeft);

    const HBITMAP hbmpCcw = CKVXPBitmapEffects::Rotate90(hbmp, FALSE);
    ASSERT_NE(hbmpCcw, nullptr);
    EXPECT_EQ(SizeOf(hbmpCcw), CSize(2, 3));
    EXPECT_EQ(VisualPixel(hbmpCcw, 0, 2), clrTopLeft);
    EXPECT_EQ(VisualPixel(hbmpCcw, 0, 0), clrTopRight);
    EXPECT_EQ(VisualPixel(hbmpCcw, 1, 2), clrBottomLeft);

    // The turns undo each other, alpha included.
    const HBITMAP hbmpBack = CKVXPBitmapEffects::Rotate90(hbmpCw, FALSE);
    ASSERT_NE(hbmpBack, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(hbmpBack, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    EXPECT_EQ(0, std::memcmp(ds.dsBm.bmBits, pBits, 6 * sizeof(DWORD)));

    for (HBITMAP h : {hbmp, hbmpCw, hbmpCcw, hbmpBack})
        ::DeleteObject(h);
    EXPECT_EQ(CKVXPBitmapEffects::Rotate90(nullptr, TRUE), nullptr);
}

TEST(BitmapEffects, Rotate90OfDeviceBitmap)
{
    const HDC hdc = ::GetDC(nullptr);
    const HBITMAP hddb = ::CreateCompatibleBitmap(hdc, 3, 2);
    ::ReleaseDC(nullptr, hdc);
    ASSERT_NE(hddb, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hddb);
        dc.FillSolidRect(0, 0, 3, 2, RGB(0, 0, 255));
        ::SetPixel(dc.GetSafeHdc(), 0, 0, RGB(255, 0, 0));
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }

    const HBITMAP hbmpCw = CKVXPBitmapEffects::Rotate90(hddb, TRUE);
    ASSERT_NE(hbmpCw, nullptr);
    EXPECT_EQ(SizeOf(hbmpCw), CSize(2, 3));
    EXPECT_EQ(VisualPixel(hbmpCw, 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(VisualPixel(hbmpCw, 0, 0), RGB(0, 0, 255));

    const HBITMAP hbmpCcw = CKVXPBitmapEffects::Rotate90(hddb, FALSE);
    ASSERT_NE(hbmpCcw, nullptr);
    EXPECT_EQ(VisualPixel(hbmpCcw, 0, 2), RGB(255, 0, 0));

    for (HBITMAP h : {hddb, hbmpCw, hbmpCcw})
        ::DeleteObject(h);
}

namespace
{

// A 32-bit DIB holding the given BGRA pixels in stored order.
HBITMAP CreateDib32Of(std::initializer_list<DWORD> pixels, DWORD** ppBits)
{
    void* pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(static_cast<int>(pixels.size()), 1), &pv);
    if (hbmp == nullptr)
        return nullptr;
    DWORD* pBits = static_cast<DWORD*>(pv);
    std::copy(pixels.begin(), pixels.end(), pBits);
    *ppBits = pBits;
    return hbmp;
}

// A 24-bit DIB of one row holding the given colours.
HBITMAP CreateDib24Of(std::initializer_list<COLORREF> colors, BYTE** ppBits)
{
    void* pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib24(CSize(static_cast<int>(colors.size()), 1), &pv);
    if (hbmp == nullptr)
        return nullptr;
    BYTE* p = static_cast<BYTE*>(pv);
    for (COLORREF clr : colors)
    {
        *p++ = GetBValue(clr);
        *p++ = GetGValue(clr);
        *p++ = GetRValue(clr);
    }
    *ppBits = static_cast<BYTE*>(pv);
    return hbmp;
}

COLORREF Pixel24(const BYTE* pBits, int x)
{
    return RGB(pBits[x * 3 + 2], pBits[x * 3 + 1], pBits[x * 3]);
}

}  // namespace

TEST(BitmapEffects, ClampColorToAlphaScalesByOneRatio)
{
    struct Case
    {
        BYTE in[3];
        BYTE nAlpha;
        BYTE out[3];
    };
    const Case cases[] = {
        {{200, 100, 50}, 128, {128, 64, 32}},
        {{100, 120, 90}, 128, {100, 120, 90}},  // within alpha: untouched
        {{255, 255, 10}, 255, {255, 255, 10}},  // opaque: untouched
        {{10, 255, 0}, 51, {2, 51, 0}},
    };
    for (const Case& c : cases)
    {
        BYTE pixel[4] = {c.in[0], c.in[1], c.in[2], c.nAlpha};
        CKVXPBitmapEffects::ClampColorToAlpha(pixel, c.nAlpha);
        EXPECT_EQ(pixel[0], c.out[0]);
        EXPECT_EQ(pixel[1], c.out[1]);
        EXPECT_EQ(pixel[2], c.out[2]);
        EXPECT_EQ(pixel[3], c.nAlpha);
    }
}

TEST(BitmapEffects, IsDib32)
{
    DWORD* p32 = nullptr;
    BYTE* p24 = nullptr;
    const HBITMAP hbmp32 = CreateDib32Of({0xFF000000}, &p32);
    const HBITMAP hbmp24 = CreateDib24Of({RGB(1, 2, 3)}, &p24);
    const HDC hdc = ::GetDC(nullptr);
    const HBITMAP hddb = ::CreateCompatibleBitmap(hdc, 2, 2);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_TRUE(CKVXPBitmapEffects::IsDib32(hbmp32));
    EXPECT_FALSE(CKVXPBitmapEffects::IsDib32(hbmp24));
    EXPECT_FALSE(CKVXPBitmapEffects::IsDib32(hddb));
    EXPECT_FALSE(CKVXPBitmapEffects::IsDib32(nullptr));
    for (HBITMAP h : {hbmp32, hbmp24, hddb})
        ::DeleteObject(h);
}

// Every effect on premultiplied pixels: alpha 0 keeps all four bytes, partial alpha stays premultiplied.
TEST(BitmapEffects, PremultipliedPixelsPerEffect)
{
    CKVXPChannelTables tablesInvert;
    for (int i = 0; i < 256; i++)
        tablesInvert.m_table[0][i] = tablesInvert.m_table[1][i] = tablesInvert.m_table[2][i] = static_cast<BYTE>(255 - i);

    struct Case
    {
        const char* pszName;
        std::function<BOOL(HBITMAP)> fnEffect;
        DWORD dwOpaqueIn;
        DWORD dwOpaqueOut;
    };
    const Case cases[] = {
        {"grey", [](HBITMAP h) { return CKVXPBitmapEffects::Grayscale(h, (COLORREF)-1, FALSE, 1.0); }, 0xFFFF0000, 0xFF4C4C4C},
        {"grey x2.5", [](HBITMAP h) { return CKVXPBitmapEffects::Grayscale(h, (COLORREF)-1, FALSE, 2.5); }, 0xFF640000,
         0xFF3B3B3B},
        {"grey x-1", [](HBITMAP h) { return CKVXPBitmapEffects::Grayscale(h, (COLORREF)-1, FALSE, -1.0); }, 0xFFFFFFFF,
         0xFF000000},
        {"tables", [&](HBITMAP h) { return CKVXPBitmapEffects::ApplyChannelTables(h, (COLORREF)-1, FALSE, tablesInvert, FALSE); },
         0xFF102030, 0xFFEFDFCF},
        {"tables grey first",
         [&](HBITMAP h) { return CKVXPBitmapEffects::ApplyChannelTables(h, (COLORREF)-1, FALSE, tablesInvert, TRUE); }, 0xFFFF0000,
         0xFFB3B3B3},
        {"white 50%", [](HBITMAP h) { return CKVXPBitmapEffects::MixWithBlackOrWhite(h, (COLORREF)-1, FALSE, 1.5); }, 0xFF000064,
         0xFF7F7FB1},
        {"black 25%", [](HBITMAP h) { return CKVXPBitmapEffects::MixWithBlackOrWhite(h, (COLORREF)-1, FALSE, 0.25); }, 0xFFC8C8C8,
         0xFF969696},
        {"negative", [](HBITMAP h) { return CKVXPBitmapEffects::InvertColors(h, (COLORREF)-1, FALSE); }, 0xFF102030, 0xFFEFDFCF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        DWORD* pBits = nullptr;
        const HBITMAP hbmp = CreateDib32Of({0x00FF8040, c.dwOpaqueIn, 0x80707070}, &pBits);
        ASSERT_NE(hbmp, nullptr);
        ASSERT_TRUE(c.fnEffect(hbmp));
        EXPECT_EQ(pBits[0], 0x00FF8040u);
        EXPECT_EQ(pBits[1], c.dwOpaqueOut);
        const BYTE* p = reinterpret_cast<const BYTE*>(pBits + 2);
        EXPECT_EQ(p[3], 0x80);
        EXPECT_LE(p[0], 0x80);
        EXPECT_LE(p[1], 0x80);
        EXPECT_LE(p[2], 0x80);
        ::DeleteObject(hbmp);
    }
}

// A pixel counted as not premultiplied, or a 24-bit one, is skipped when it is the transparent colour.
TEST(BitmapEffects, TransparentColorIsSkipped)
{
    BYTE* p24 = nullptr;
    const HBITMAP hbmp24 = CreateDib24Of({RGB(255, 0, 255), RGB(255, 0, 0)}, &p24);
    ASSERT_TRUE(CKVXPBitmapEffects::Grayscale(hbmp24, RGB(255, 0, 255), FALSE, 1.0));
    EXPECT_EQ(Pixel24(p24, 0), RGB(255, 0, 255));
    EXPECT_EQ(Pixel24(p24, 1), RGB(76, 76, 76));
    ASSERT_TRUE(CKVXPBitmapEffects::InvertColors(hbmp24, RGB(255, 0, 255), FALSE));
    EXPECT_EQ(Pixel24(p24, 0), RGB(255, 0, 255));
    EXPECT_EQ(Pixel24(p24, 1), RGB(179, 179, 179));
    ::DeleteObject(hbmp24);

    DWORD* p32 = nullptr;
    const HBITMAP hbmp32 = CreateDib32Of({0x00FF00FF, 0x000000FF}, &p32);
    ASSERT_TRUE(CKVXPBitmapEffects::MixWithBlackOrWhite(hbmp32, RGB(255, 0, 255), TRUE, 1.0));
    EXPECT_EQ(p32[0], 0x00FF00FFu);
    EXPECT_EQ(p32[1], 0x00000000u);
    ::DeleteObject(hbmp32);
}

TEST(BitmapEffects, AdjustLightness)
{
    DWORD* p32 = nullptr;
    const HBITMAP hbmp32 = CreateDib32Of({0xFF808080, 0x00123456}, &p32);
    // A factor of 1 changes nothing, even for what the effect cannot handle.
    EXPECT_TRUE(CKVXPBitmapEffects::AdjustLightness(nullptr, (COLORREF)-1, 1.0));
    EXPECT_TRUE(CKVXPBitmapEffects::AdjustLightness(hbmp32, (COLORREF)-1, 1.0));
    EXPECT_EQ(p32[0], 0xFF808080u);

    ASSERT_TRUE(CKVXPBitmapEffects::AdjustLightness(hbmp32, (COLORREF)-1, 0.5));
    EXPECT_EQ(p32[0], 0xFF000000u | CKVXPBitmapEffects::AdjustColorLightness(RGB(128, 128, 128), 0.5));
    EXPECT_EQ(p32[1], 0x00123456u);
    ::DeleteObject(hbmp32);

    BYTE* p24 = nullptr;
    const HBITMAP hbmp24 = CreateDib24Of({RGB(0, 0, 255), RGB(100, 50, 0)}, &p24);
    ASSERT_TRUE(CKVXPBitmapEffects::AdjustLightness(hbmp24, RGB(0, 0, 255), 1.5));
    EXPECT_EQ(Pixel24(p24, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel24(p24, 1), CKVXPDrawHelper::LightenColor(RGB(100, 50, 0), 0.5, TRUE));
    ::DeleteObject(hbmp24);

    const HDC hdc = ::GetDC(nullptr);
    const HBITMAP hddb = ::CreateCompatibleBitmap(hdc, 2, 2);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_FALSE(CKVXPBitmapEffects::AdjustLightness(hddb, (COLORREF)-1, 0.5));
    ::DeleteObject(hddb);

    EXPECT_EQ(CKVXPBitmapEffects::AdjustColorLightness(RGB(10, 20, 30), 2.5), CKVXPDrawHelper::SetLightness(RGB(10, 20, 30), 0.5));
    EXPECT_EQ(CKVXPBitmapEffects::AdjustColorLightness(RGB(10, 20, 30), 0.3), CKVXPDrawHelper::DarkenColor(RGB(10, 20, 30), 0.3, TRUE));
}

TEST(BitmapEffects, InvertLightnessKeepsHueOfPremultipliedPixel)
{
    DWORD* p32 = nullptr;
    const HBITMAP hbmp = CreateDib32Of({0xFF202020, 0xFFE0E0E0}, &p32);
    ASSERT_TRUE(CKVXPBitmapEffects::InvertColors(hbmp, (COLORREF)-1, TRUE));
    EXPECT_EQ(p32[0] & 0xFFFFFF, CKVXPDrawHelper::InvertLightness(RGB(32, 32, 32), FALSE));
    EXPECT_EQ(p32[1] & 0xFFFFFF, CKVXPDrawHelper::InvertLightness(RGB(224, 224, 224), FALSE));
    EXPECT_EQ(p32[0] >> 24, 0xFFu);
    ::DeleteObject(hbmp);

    // A device bitmap has no bits to invert.
    const HDC hdc = ::GetDC(nullptr);
    const HBITMAP hddb = ::CreateCompatibleBitmap(hdc, 2, 2);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_FALSE(CKVXPBitmapEffects::InvertColors(hddb, (COLORREF)-1, FALSE));
    ::DeleteObject(hddb);
    EXPECT_FALSE(CKVXPBitmapEffects::InvertColors(nullptr, (COLORREF)-1, FALSE));
}

// Bitmaps without reachable bits go through a memory DC; palette ones end in four colours.
TEST(BitmapEffects, GrayscaleOfPaletteBitmapUsesFourColors)
{
    struct
    {
        BITMAPINFOHEADER bmih;
        RGBQUAD colors[16];
    } bmi{};
    bmi.bmih.biSize = sizeof(bmi.bmih);
    bmi.bmih.biWidth = 8;
    bmi.bmih.biHeight = 2;
    bmi.bmih.biPlanes = 1;
    bmi.bmih.biBitCount = 4;
    bmi.bmih.biCompression = BI_RGB;
    const COLORREF palette[16] = {RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                  RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                  RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
                                  RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    for (int i = 0; i < 16; i++)
        bmi.colors[i] = RGBQUAD{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
    void* pv = nullptr;
    const HBITMAP hbmp = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_NE(hbmp, nullptr);
    BYTE* p = static_cast<BYTE*>(pv);
    for (int i = 0; i < 8; i++)
        p[i] = static_cast<BYTE>((2 * i) << 4 | (2 * i + 1));

    ASSERT_TRUE(CKVXPBitmapEffects::Grayscale(hbmp, (COLORREF)-1, FALSE, 1.0));
    std::set<COLORREF> seen;
    for (int y = 0; y < 2; y++)
    {
        for (int x = 0; x < 8; x++)
            seen.insert(VisualPixel(hbmp, x, y));
    }
    for (COLORREF clr : seen)
    {
        EXPECT_TRUE(clr == RGB(0, 0, 0) || clr == RGB(128, 128, 128) || clr == RGB(192, 192, 192) || clr == RGB(255, 255, 255))
            << std::hex << clr;
    }
    EXPECT_GT(seen.size(), 2u);
    ::DeleteObject(hbmp);
}

TEST(BitmapEffects, GrayscaleOfDeviceBitmap)
{
    const HDC hdc = ::GetDC(nullptr);
    const HBITMAP hddb = ::CreateCompatibleBitmap(hdc, 2, 1);
    ::ReleaseDC(nullptr, hdc);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hddb);
        ::SetPixel(dc.GetSafeHdc(), 0, 0, RGB(0, 255, 0));
        ::SetPixel(dc.GetSafeHdc(), 1, 0, RGB(0, 0, 255));
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    ASSERT_TRUE(CKVXPBitmapEffects::Grayscale(hddb, RGB(0, 0, 255), FALSE, 1.0));
    EXPECT_EQ(VisualPixel(hddb, 0, 0), RGB(149, 149, 149));
    EXPECT_EQ(VisualPixel(hddb, 1, 0), RGB(0, 0, 255));
    ::DeleteObject(hddb);
    EXPECT_FALSE(CKVXPBitmapEffects::Grayscale(nullptr, (COLORREF)-1, FALSE, 1.0));
}

TEST(BitmapEffects, ChannelTables)
{
    CKVXPChannelTables tables;
    EXPECT_EQ(tables.m_table[0][7], 7);
    EXPECT_EQ(tables.m_table[2][255], 255);

    // No tint at 0 percent; a full red tint keeps black and white and tints the middle.
    tables.Colorize(RGB(255, 0, 0), 0);
    EXPECT_EQ(tables.m_table[1][128], 128);
    tables.Colorize(RGB(255, 0, 0), 150);
    EXPECT_EQ(tables.m_table[2][0], 0);
    EXPECT_EQ(tables.m_table[0][0], 0);
    EXPECT_GT(tables.m_table[2][128], tables.m_table[1][128]);
    EXPECT_EQ(tables.m_table[1][128], tables.m_table[0][128]);
    tables.Reset();
    EXPECT_EQ(tables.m_table[1][128], 128);
}

TEST(BitmapEffects, MemoryBitmapRemadeOnlyForNewSize)
{
    struct CCountingBitmap : CKVXPMemoryBitmap
    {
        int m_nReady = 0;
        void OnBitmapReady() override { m_nReady++; }
    } bmp;
    bmp.Prepare(CSize(4, 3));
    ASSERT_NE(bmp.GetBitmap(), nullptr);
    ASSERT_NE(bmp.GetBits(), nullptr);
    EXPECT_EQ(::GetCurrentObject(bmp.GetDC()->GetSafeHdc(), OBJ_BITMAP), bmp.GetBitmap());
    const HBITMAP hFirst = bmp.GetBitmap();
    bmp.Prepare(CSize(4, 3));
    EXPECT_EQ(bmp.GetBitmap(), hFirst);
    EXPECT_EQ(bmp.m_nReady, 1);
    bmp.Prepare(CSize(8, 2));
    EXPECT_EQ(bmp.m_nReady, 2);
    EXPECT_EQ(SizeOf(bmp.GetBitmap()), CSize(8, 2));
    EXPECT_EQ(bmp.GetSize(), CSize(8, 2));
}

TEST(BitmapEffects, IconToBitmap32TakesAlphaFromMask)
{
    // A 2 x 1 monochrome icon: black and opaque on the left, transparent on the right.
    const BYTE andBits[4] = {0x40, 0, 0, 0};
    const BYTE xorBits[4] = {0x00, 0, 0, 0};
    const HICON hIcon = ::CreateIcon(AfxGetInstanceHandle(), 2, 1, 1, 1, andBits, xorBits);
    ASSERT_NE(hIcon, nullptr);
    const HBITMAP hbmp = CKVXPBitmapEffects::IconToBitmap32(hIcon);
    ASSERT_NE(hbmp, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(hbmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    EXPECT_EQ(SizeOf(hbmp), CSize(2, 1));
    const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
    EXPECT_EQ(p[0] >> 24, 0xFFu);
    EXPECT_EQ(p[1] >> 24, 0u);
    ::DeleteObject(hbmp);
    ::DestroyIcon(hIcon);

    EXPECT_EQ(CKVXPBitmapEffects::IconToBitmap32(nullptr), nullptr);
}

TEST(BitmapEffects, IconToBitmap32KeepsAlpha)
{
    void* pv = nullptr;
    const HBITMAP hbmpColor = CKVXPDrawHelper::CreateDib32(CSize(2, 2), &pv);
    DWORD* pColor = static_cast<DWORD*>(pv);
    for (int i = 0; i < 4; i++)
        pColor[i] = i < 2 ? 0x80400000u : 0xFF00FF00u;
    const HBITMAP hbmpMask = ::CreateBitmap(2, 2, 1, 1, nullptr);
    ICONINFO ii{TRUE, 0, 0, hbmpMask, hbmpColor};
    const HICON hIcon = ::CreateIconIndirect(&ii);
    ASSERT_NE(hIcon, nullptr);
    const HBITMAP hbmp = CKVXPBitmapEffects::IconToBitmap32(hIcon);
    ASSERT_NE(hbmp, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(hbmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
    std::set<DWORD> alphas;
    for (int i = 0; i < 4; i++)
        alphas.insert(p[i] >> 24);
    EXPECT_EQ(alphas, (std::set<DWORD>{0x80u, 0xFFu}));
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(hbmp), static_cast<HGDIOBJ>(hbmpColor), static_cast<HGDIOBJ>(hbmpMask)})
        ::DeleteObject(h);
    ::DestroyIcon(hIcon);
}
