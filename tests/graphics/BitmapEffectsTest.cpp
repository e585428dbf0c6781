#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/BitmapEffects.h"
#include "themes/DrawHelper.h"

#include <cstring>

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

TEST(BitmapEffectsPixelAccess, BottomUpRowsRunBackwards)
{
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(4, 3, &pBits);
    ASSERT_NE(hbmp, nullptr);

    CKVXPBitmapPixelAccess access;
    ASSERT_TRUE(access.Open(hbmp));
    EXPECT_EQ(access.m_nStride, 16u);
    EXPECT_EQ(access.m_nRowStep, -16);
    EXPECT_EQ(access.m_nBytesPerPixel, 4);
    EXPECT_EQ(access.m_nRows, 3);
    // The top visible row is the last stored one.
    EXPECT_EQ(access.m_pRow, reinterpret_cast<LPBYTE>(pBits + 8));
    EXPECT_EQ(access.m_pLastRow, reinterpret_cast<LPBYTE>(pBits));
    EXPECT_EQ(*reinterpret_cast<DWORD*>(access.GetPixel(1)), 0xFF00000Au);
    access.NextRow();
    EXPECT_EQ(*reinterpret_cast<DWORD*>(access.GetPixel(0)), 0xFF000005u);

    // A part of the bitmap: rows 1 and 2 from the top, columns 1 to 2.
    const RECT rect{1, 1, 3, 3};
    ASSERT_TRUE(access.Open(hbmp, &rect));
    EXPECT_EQ(access.m_nRows, 2);
    EXPECT_EQ(access.m_nRowBytes, 8);
    EXPECT_EQ(access.m_pFirstRow, reinterpret_cast<LPBYTE>(pBits + 5));
    EXPECT_EQ(access.m_pLastRow, reinterpret_cast<LPBYTE>(pBits + 1));

    // Taken as top-down on request.
    ASSERT_TRUE(access.Open(hbmp, nullptr, TRUE));
    EXPECT_EQ(access.m_nRowStep, 16);
    EXPECT_EQ(access.m_pRow, reinterpret_cast<LPBYTE>(pBits));
    ::DeleteObject(hbmp);
}

// The system reports a top-down section's height as positive, so its owner says so.
TEST(BitmapEffectsPixelAccess, TopDownRowsRunForwards)
{
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(3, -2, &pBits);
    ASSERT_NE(hbmp, nullptr);

    CKVXPBitmapPixelAccess access;
    ASSERT_TRUE(access.Open(hbmp, nullptr, TRUE));
    EXPECT_EQ(access.m_nStride, 12u);
    EXPECT_EQ(access.m_nRowStep, 12);
    EXPECT_EQ(access.m_pRow, reinterpret_cast<LPBYTE>(pBits));
    EXPECT_EQ(access.m_pLastRow, reinterpret_cast<LPBYTE>(pBits + 3));
    ::DeleteObject(hbmp);
}

TEST(BitmapEffectsPixelAccess, RefusesWhatItCannotWalk)
{
    CKVXPBitmapPixelAccess access;
    EXPECT_FALSE(access.Open(nullptr));
    EXPECT_EQ(access.m_pRow, nullptr);

    // A device-dependent bitmap has no bits to reach.
    const HDC hdc = ::GetDC(nullptr);
    const HBITMAP hddb = ::CreateCompatibleBitmap(hdc, 4, 4);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_FALSE(access.Open(hddb));
    ::DeleteObject(hddb);

    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(4, 4, &pBits);
    const RECT rectOutside{10, 10, 12, 12};
    EXPECT_FALSE(access.Open(hbmp, &rectOutside));
    ::DeleteObject(hbmp);

    // A stride shorter than a row, or a height short of the rectangle, is refused.
    BYTE bytes[64] = {};
    EXPECT_FALSE(access.Init(bytes, CRect(0, 0, 4, 4), 4, 8, 4, FALSE));
    EXPECT_FALSE(access.Init(bytes, CRect(0, 0, 2, 4), 2, 8, 4, FALSE));
    EXPECT_TRUE(access.Init(bytes, CRect(0, 0, 2, 4), 0, 0, 4, FALSE));
    EXPECT_EQ(access.m_nStride, 8u);
}

TEST(BitmapEffects, RotateBitmap90BothDirections)
{
    // 3 x 2, bottom-up: on screen the top row is stored indices 3, 4, 5 (values 4, 5, 6).
    DWORD* pBits = nullptr;
    const HBITMAP hbmp = CreateNumberedDib(3, 2, &pBits);
    ASSERT_NE(hbmp, nullptr);
    const COLORREF clrTopLeft = VisualPixel(hbmp, 0, 0);
    const COLORREF clrTopRight = VisualPixel(hbmp, 2, 0);
    const COLORREF clrBottomLeft = VisualPixel(hbmp, 0, 1);
    ASSERT_EQ(clrTopLeft, RGB(0, 0, 4));

    const HBITMAP hbmpCw = RotateBitmap90(hbmp, TRUE);
    ASSERT_NE(hbmpCw, nullptr);
    EXPECT_EQ(SizeOf(hbmpCw), CSize(2, 3));
    EXPECT_EQ(VisualPixel(hbmpCw, 1, 0), clrTopLeft);
    EXPECT_EQ(VisualPixel(hbmpCw, 1, 2), clrTopRight);
    EXPECT_EQ(VisualPixel(hbmpCw, 0, 0), clrBottomLeft);

    const HBITMAP hbmpCcw = RotateBitmap90(hbmp, FALSE);
    ASSERT_NE(hbmpCcw, nullptr);
    EXPECT_EQ(SizeOf(hbmpCcw), CSize(2, 3));
    EXPECT_EQ(VisualPixel(hbmpCcw, 0, 2), clrTopLeft);
    EXPECT_EQ(VisualPixel(hbmpCcw, 0, 0), clrTopRight);
    EXPECT_EQ(VisualPixel(hbmpCcw, 1, 2), clrBottomLeft);

    // The turns undo each other, alpha included.
    const HBITMAP hbmpBack = RotateBitmap90(hbmpCw, FALSE);
    ASSERT_NE(hbmpBack, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(hbmpBack, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    EXPECT_EQ(0, std::memcmp(ds.dsBm.bmBits, pBits, 6 * sizeof(DWORD)));

    for (HBITMAP h : {hbmp, hbmpCw, hbmpCcw, hbmpBack})
        ::DeleteObject(h);
    EXPECT_EQ(RotateBitmap90(nullptr, TRUE), nullptr);
}

TEST(BitmapEffects, RotateBitmap90OfDeviceBitmap)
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

    const HBITMAP hbmpCw = RotateBitmap90(hddb, TRUE);
    ASSERT_NE(hbmpCw, nullptr);
    EXPECT_EQ(SizeOf(hbmpCw), CSize(2, 3));
    EXPECT_EQ(VisualPixel(hbmpCw, 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(VisualPixel(hbmpCw, 0, 0), RGB(0, 0, 255));

    const HBITMAP hbmpCcw = RotateBitmap90(hddb, FALSE);
    ASSERT_NE(hbmpCcw, nullptr);
    EXPECT_EQ(VisualPixel(hbmpCcw, 0, 2), RGB(255, 0, 0));

    for (HBITMAP h : {hddb, hbmpCw, hbmpCcw})
        ::DeleteObject(h);
}
