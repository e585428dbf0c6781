#include "mfc/mfc.h"

#include "core/GlobalData.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/PngImage.h"
#include "themes/VisualManager.h"

#include <gtest/gtest.h>

#include <functional>

#include <cstring>

namespace
{
const UINT IDB_STRIP64 = 9500;
const UINT IDB_STRIP70 = 9501;
const UINT IDB_STRIP8BIT = 9502;
const UINT IDB_STRIP32BIT = 9503;
const UINT IDB_STRIP_PNG = 9504;

using CStripSurface = CTestSurface;

// A bottom-up 32-bit DIB filled by a function of the displayed position (BGRA as a DWORD).
template <class F>
HBITMAP MakeDib32(int cx, int cy, F pixel)
{
    LPVOID pBits = nullptr;
    HBITMAP hbm = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), &pBits);
    DWORD* p = static_cast<DWORD*>(pBits);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            p[(cy - 1 - y) * cx + x] = pixel(x, y);
    return hbm;
}

DWORD DibPixel(HBITMAP hbm, int x, int y)
{
    DIBSECTION ds;
    ::GetObjectW(hbm, sizeof(ds), &ds);
    ::GdiFlush();
    const int cy = ds.dsBm.bmHeight;
    const int nRow = ds.dsBmih.biHeight < 0 ? y : cy - 1 - y;
    return static_cast<const DWORD*>(ds.dsBm.bmBits)[nRow * ds.dsBm.bmWidth + x];
}

int BitmapDepth(HBITMAP hbm)
{
    BITMAP bmp = {};
    ::GetObjectW(hbm, sizeof(bmp), &bmp);
    return bmp.bmBitsPixel;
}

CSize BitmapSize(HBITMAP hbm)
{
    BITMAP bmp = {};
    ::GetObjectW(hbm, sizeof(bmp), &bmp);
    return CSize(bmp.bmWidth, bmp.bmHeight);
}

// Colour of a displayed pixel of any bitmap.
COLORREF BitmapPixel(HBITMAP hbm, int x, int y)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const COLORREF clr = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return clr;
}

// The bytes of a resource of the test program, empty when it is missing.
Bytes ResourceBytes(UINT nID, LPCWSTR lpszType)
{
    HINSTANCE hinst = AfxGetResourceHandle();
    HRSRC hrsrc = ::FindResourceW(hinst, MAKEINTRESOURCEW(nID), lpszType);
    HGLOBAL hData = hrsrc != nullptr ? ::LoadResource(hinst, hrsrc) : nullptr;
    const BYTE* p = hData != nullptr ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    return p != nullptr ? Bytes(p, p + ::SizeofResource(hinst, hrsrc)) : Bytes();
}

BOOL IsPngData(const Bytes& bytes)
{
    static const BYTE signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() > sizeof(signature) && std::memcmp(bytes.data(), signature, sizeof(signature)) == 0;
}

// Checks a strip made from Strip48x15.png: premultiplied, clear column 0, half-transparent column 1.
void ExpectPngStripPixels(const CKVXPImageStrip& strip)
{
    EXPECT_EQ(strip.GetCount(), 3);
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    EXPECT_EQ(BitmapSize(strip.m_hbmImageWell), CSize(48, 15));
    const DWORD cells[] = {0xC81E28, 0x1EA03C, 0x2846DC};
    for (int i = 0; i < 3; i++)
    {
        const DWORD clr = cells[i];
        EXPECT_EQ(DibPixel(strip.m_hbmImageWell, 16 * i, 4), 0u) << i;
        const DWORD dwHalf = DibPixel(strip.m_hbmImageWell, 16 * i + 1, 4);
        EXPECT_EQ(dwHalf >> 24, 128u) << i;
        EXPECT_NEAR(static_cast<int>((dwHalf >> 16) & 0xFF), static_cast<int>(((clr >> 16) & 0xFF) * 128 / 255), 1);
        EXPECT_EQ(DibPixel(strip.m_hbmImageWell, 16 * i + 5, 0), 0xFF000000u | clr) << i;
    }
}

DWORD ReadDword(const Bytes& bytes, size_t nOffset)
{
    DWORD dw = 0;
    std::memcpy(&dw, bytes.data() + nOffset, sizeof(dw));
    return dw;
}
} // namespace

TEST(ImageStripTest, LoadingCountsWholeCells)
{
    struct
    {
        UINT nID;
        int nCount;
    } cases[] = {{IDB_STRIP64, 4}, {IDB_STRIP70, 4}};
    for (const auto& c : cases)
    {
        CKVXPImageStrip strip;
        ASSERT_TRUE(strip.Load(c.nID));
        EXPECT_EQ(strip.GetCount(), c.nCount) << c.nID;
        EXPECT_EQ(strip.GetBitsPerPixel(), 24);
        EXPECT_EQ(strip.m_sizeImage, CSize(16, 15));
        // A replacing load is not recorded, so a reload has nothing to replay.
        EXPECT_TRUE(strip.m_lstResourceIds.IsEmpty());
    }
    CKVXPImageStrip strip;
    EXPECT_FALSE(strip.Load(9599));
    EXPECT_EQ(strip.GetCount(), 0);
}

TEST(ImageStripTest, AddingTheSameIdTwiceAppendsOnce)
{
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64, nullptr, TRUE));
    EXPECT_TRUE(strip.Load(IDB_STRIP64, nullptr, TRUE));
    EXPECT_EQ(strip.GetCount(), 4);
    ASSERT_TRUE(strip.Load(IDB_STRIP70, nullptr, TRUE));
    EXPECT_EQ(strip.GetCount(), 8);
    EXPECT_EQ(strip.m_lstResourceIds.GetCount(), 2);
    int nFirst = -1;
    ASSERT_TRUE(strip.m_mapFirstIndex.Lookup(IDB_STRIP70, nFirst));
    EXPECT_EQ(nFirst, 4);
    // The appended cells keep their pixels: cell 5 of the strip is cell 1 (green) of the second bitmap.
    EXPECT_EQ(BitmapPixel(strip.GetImageWell(), 5 * 16 + 8, 8), RGB(0, 255, 0));
}

TEST(ImageStripTest, ReloadingRightToLeftMirrorsEachImageOnce)
{
    CKeep<BOOL> keep(CKVXPImageStrip::s_bRightToLeft, TRUE);
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64, nullptr, TRUE));
    ASSERT_TRUE(strip.Load(IDB_STRIP70, nullptr, TRUE));
    // The black marker of every cell moves from its first to its last column.
    for (int iCell : {0, 4})
    {
        EXPECT_EQ(BitmapPixel(strip.GetImageWell(), iCell * 16 + 15, 0), RGB(0, 0, 0)) << iCell;
        EXPECT_NE(BitmapPixel(strip.GetImageWell(), iCell * 16, 0), RGB(0, 0, 0)) << iCell;
    }
    strip.ReloadImages();
    EXPECT_EQ(strip.GetCount(), 8);
    for (int iCell : {0, 1, 4, 7})
    {
        EXPECT_EQ(BitmapPixel(strip.GetImageWell(), iCell * 16 + 15, 0), RGB(0, 0, 0)) << iCell;
        EXPECT_NE(BitmapPixel(strip.GetImageWell(), iCell * 16, 0), RGB(0, 0, 0)) << iCell;
    }
}

TEST(ImageStripTest, ScaleResamplesDeepStripsOnly)
{
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    ASSERT_TRUE(strip.Scale(1.5));
    EXPECT_EQ(strip.m_sizeImage, CSize(24, 23));
    EXPECT_EQ(strip.m_sizeImageOriginal, CSize(16, 15));
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    EXPECT_EQ(BitmapDepth(strip.GetImageWell()), 32);
    EXPECT_EQ(BitmapSize(strip.GetImageWell()), CSize(96, 23));
    EXPECT_DOUBLE_EQ(strip.GetScale(), 1.5);
    EXPECT_EQ(strip.GetCount(), 4);
    // The middle of each cell keeps its colour, opaque.
    EXPECT_EQ(DibPixel(strip.GetImageWell(), 12, 12), 0xFFFF0000u);
    EXPECT_EQ(DibPixel(strip.GetImageWell(), 24 + 12, 12), 0xFF00FF00u);

    // Shrinking and growing back multiplies to 1.0 and keeps the first unscaled size.
    ASSERT_TRUE(strip.Scale(0.5));
    ASSERT_TRUE(strip.Scale(2.0));
    EXPECT_DOUBLE_EQ(strip.GetScale(), 1.5);
    EXPECT_EQ(strip.m_sizeImageOriginal, CSize(16, 15));

    CKVXPImageStrip strip8;
    ASSERT_TRUE(strip8.Load(IDB_STRIP8BIT));
    ASSERT_EQ(strip8.GetBitsPerPixel(), 8);
    HBITMAP hbmBefore = strip8.GetImageWell();
    EXPECT_FALSE(strip8.Scale(2.0));
    EXPECT_EQ(strip8.GetImageWell(), hbmBefore);
    EXPECT_EQ(strip8.m_sizeImage, CSize(16, 15));
    EXPECT_DOUBLE_EQ(strip8.GetScale(), 1.0);
}

TEST(ImageStripTest, ResizeKeepsAVerticalStackOfCells)
{
    // One image stored as four stacked 16x16 cells, each of its own colour.
    const DWORD colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    HBITMAP hbm = MakeDib32(16, 64, [&](int, int y) { return colours[y / 16]; });
    CKVXPImageStrip strip;
    CSize size(16, 16);
    ASSERT_TRUE(strip.AttachBitmap(hbm, &size));
    ASSERT_EQ(strip.GetCount(), 1);
    ASSERT_TRUE(strip.ResizeImages(CSize(24, 24)));
    EXPECT_EQ(BitmapSize(strip.GetImageWell()), CSize(24, 96));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(DibPixel(strip.GetImageWell(), 12, i * 24 + 12), colours[i]) << i;
}

TEST(ImageStripTest, ImagesAppendedAfterScalingAreScaled)
{
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    ASSERT_TRUE(strip.Scale(2.0));
    HBITMAP hbm = MakeDib32(16, 15, [](int, int) { return 0xFF0000FFu; });
    EXPECT_EQ(strip.AddImage(hbm, FALSE, FALSE, FALSE), 4);
    EXPECT_EQ(BitmapSize(strip.GetImageWell()), CSize(5 * 32, 30));
    EXPECT_EQ(DibPixel(strip.GetImageWell(), 4 * 32 + 16, 15), 0xFF0000FFu);
    // The caller keeps its bitmap.
    EXPECT_EQ(BitmapSize(hbm), CSize(16, 15));
    ::DeleteObject(hbm);
}

TEST(ImageStripTest, SharedViewRefusesChangesAndLeavesTheSourceAlone)
{
    CKVXPImageStrip source;
    ASSERT_TRUE(source.Load(IDB_STRIP64));
    {
        CKVXPImageStrip view;
        source.ShareTo(&view);
        EXPECT_EQ(view.GetImageWell(), source.GetImageWell());
        EXPECT_EQ(view.GetCount(), 4);
        EXPECT_FALSE(view.Load(IDB_STRIP70));
        HBITMAP hbm = MakeDib32(16, 15, [](int, int) { return 0xFF000000u; });
        EXPECT_EQ(view.AddImage(hbm), -1);
        ::DeleteObject(hbm);
        view.Clear();
        EXPECT_EQ(view.GetCount(), 4);
        EXPECT_FALSE(view.Save(L"view.bmp"));
        CStripSurface surface(16, 15);
        CKVXPImageDrawState ds = {};
        ASSERT_TRUE(view.BeginDrawing(ds));
        EXPECT_TRUE(view.Draw(&surface.m_dc, 0, 0, 2));
        view.EndDrawing(ds);
        EXPECT_EQ(surface.Pixel(8, 8), RGB(0, 0, 255));
    }
    EXPECT_EQ(BitmapSize(source.GetImageWell()), CSize(64, 15));
}

TEST(ImageStripTest, SettingsChangeOnlyWhileEmpty)
{
    CKVXPImageStrip strip;
    strip.SetAutoScale(TRUE);
    EXPECT_TRUE(strip.m_bAutoScale);
    strip.SetAutoScale(FALSE);
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    strip.SetAutoScale(TRUE);
    strip.SetKeepSvgSource(TRUE);
    EXPECT_FALSE(strip.m_bAutoScale);
    EXPECT_FALSE(strip.m_bKeepSvgSource);
}

TEST(ImageStripTest, DrawsEachImageInItsPlace)
{
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    CStripSurface surface(40, 20);
    CKVXPImageDrawState ds = {};
    ASSERT_TRUE(strip.BeginDrawing(ds));
    EXPECT_TRUE(strip.Draw(&surface.m_dc, 0, 0, 1));
    EXPECT_TRUE(strip.Draw(&surface.m_dc, 20, 0, 3));
    EXPECT_FALSE(strip.Draw(&surface.m_dc, 0, 0, 4));
    EXPECT_EQ(strip.m_rectLastImage, CRect(20, 0, 36, 15));
    strip.EndDrawing(ds);
    EXPECT_EQ(surface.Pixel(8, 8), RGB(0, 255, 0));
    EXPECT_EQ(surface.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(28, 8), RGB(255, 255, 0));
    EXPECT_EQ(surface.Pixel(18, 8), RGB(255, 255, 255));

    // A transparent colour leaves the background showing through.
    strip.m_clrTransparent = RGB(0, 255, 0);
    CStripSurface blue(16, 15, RGB(0, 0, 255));
    CKVXPImageDrawState ds2 = {};
    ASSERT_TRUE(strip.BeginDrawing(ds2));
    strip.Draw(&blue.m_dc, 0, 0, 1);
    strip.EndDrawing(ds2);
    EXPECT_EQ(blue.Pixel(8, 8), RGB(0, 0, 255));
    EXPECT_EQ(blue.Pixel(0, 0), RGB(0, 0, 0));
}

TEST(ImageStripTest, RightToLeftCopiesOnly24BitImagesMirrored)
{
    CKeep<BOOL> keep(CKVXPImageStrip::s_bRightToLeft, FALSE);
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    CKVXPImageStrip::s_bRightToLeft = TRUE;
    CStripSurface surface(16, 15);
    CKVXPImageDrawState ds = {};
    ASSERT_TRUE(strip.BeginDrawing(ds));
    strip.Draw(&surface.m_dc, 0, 0, 0);
    strip.EndDrawing(ds);
    EXPECT_EQ(surface.Pixel(15, 0), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 0, 0));
}

TEST(ImageStripTest, DisabledDeepImagesBlendAtTheDisabledAlpha)
{
    CKVXPImageStrip blendResolver;
    if (CKVXPImageStrip::s_pfnAlphaBlend == nullptr)
        GTEST_SKIP() << "AlphaBlend is not available";
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP32BIT));
    ASSERT_EQ(strip.GetBitsPerPixel(), 32);
    strip.m_sizeImage = CSize(16, 16);
    strip.UpdateImageCount();
    ASSERT_EQ(strip.GetCount(), 2);
    CStripSurface surface(32, 16);
    CKVXPImageDrawState ds = {};
    ASSERT_TRUE(strip.BeginDrawing(ds));
    strip.Draw(&surface.m_dc, 0, 0, 0, FALSE, TRUE);
    strip.Draw(&surface.m_dc, 16, 0, 1);
    strip.EndDrawing(ds);
    // Red at 127 of 255 over white; transparent pixels leave the white alone.
    const COLORREF clr = surface.Pixel(2, 8);
    EXPECT_EQ(GetRValue(clr), 255);
    EXPECT_NEAR(GetGValue(clr), 128, 1);
    EXPECT_EQ(surface.Pixel(12, 8), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(18, 8), RGB(255, 0, 0));
}

TEST(ImageStripTest, DrawAlignedCentresAndClips)
{
    // Each pixel names its own position.
    HBITMAP hbm = MakeDib32(16, 16, [](int x, int y) { return 0xFF000000u | (x << 16) | (y << 8); });
    CKVXPImageStrip strip;
    CSize size(16, 16);
    ASSERT_TRUE(strip.AttachBitmap(hbm, &size));
    CStripSurface surface(20, 20, RGB(0, 0, 255));
    struct
    {
        int nHorz, nVert;
        CPoint ptDest;
        COLORREF clrExpected;
    } cases[] = {
        {1, 1, CPoint(5, 5), RGB(3, 3, 0)},   // centred: the middle 10x10 of the image
        {1, 1, CPoint(14, 14), RGB(12, 12, 0)},
        {0, 0, CPoint(5, 5), RGB(0, 0, 0)},   // left and top
        {2, 2, CPoint(14, 14), RGB(15, 15, 0)}, // right and bottom
    };
    for (const auto& c : cases)
    {
        surface.m_dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));
        EXPECT_TRUE(strip.DrawAligned(&surface.m_dc, CRect(5, 5, 15, 15), 0, c.nHorz, c.nVert));
        EXPECT_EQ(surface.Pixel(c.ptDest.x, c.ptDest.y), c.clrExpected) << c.nHorz;
        EXPECT_EQ(surface.Pixel(4, 4), RGB(0, 0, 255));
        EXPECT_EQ(surface.Pixel(15, 15), RGB(0, 0, 255));
    }
    EXPECT_FALSE(strip.DrawAligned(&surface.m_dc, CRect(0, 0, 10, 10), -1));
    EXPECT_FALSE(strip.DrawAligned(&surface.m_dc, CRect(0, 0, 0, 0), 0, 1, 1));
}

TEST(ImageStripTest, MirroringSwapsColumnsWithinEachCell)
{
    HBITMAP hbm = MakeDib32(15, 2, [](int x, int y) { return static_cast<DWORD>(x + 100 * y); });
    ASSERT_TRUE(CKVXPImageStrip::MirrorBitmap(&hbm, 5));
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 15; x++)
            EXPECT_EQ(DibPixel(hbm, x, y), static_cast<DWORD>((x / 5) * 5 + 4 - x % 5 + 100 * y)) << x;
    ASSERT_TRUE(CKVXPImageStrip::MirrorBitmapVert(&hbm, 2));
    EXPECT_EQ(DibPixel(hbm, 0, 0), 104u);
    EXPECT_EQ(DibPixel(hbm, 0, 1), 4u);
    ::DeleteObject(hbm);
    HBITMAP hbmNull = nullptr;
    EXPECT_TRUE(CKVXPImageStrip::MirrorBitmap(&hbmNull, 5));
}

TEST(ImageStripTest, PremultiplyChecksAndClampsToAlpha)
{
    struct
    {
        DWORD dwIn;
        BOOL bCheck;
        DWORD dwOut;
    } cases[] = {
        {0x80400000, TRUE, 0x80400000},  // already premultiplied: left alone
        {0x00FF0000, TRUE, 0x00000000},  // alpha 0 with red: red goes
        {0x80FF8040, FALSE, 0x80804020}, // each channel times 128 / 255, rounded
    };
    for (const auto& c : cases)
    {
        HBITMAP hbm = MakeDib32(1, 1, [&](int, int) { return c.dwIn; });
        EXPECT_TRUE(CKVXPImageStrip::PremultiplyAlpha(hbm, c.bCheck));
        EXPECT_EQ(DibPixel(hbm, 0, 0), c.dwOut) << std::hex << c.dwIn;
        ::DeleteObject(hbm);
    }
    HBITMAP hbm = MakeDib32(1, 1, [](int, int) { return 0x80402010u; });
    EXPECT_TRUE(CKVXPImageStrip::UnpremultiplyAlpha(hbm));
    EXPECT_EQ(DibPixel(hbm, 0, 0), 0x80804020u);
    ::DeleteObject(hbm);
    EXPECT_FALSE(CKVXPImageStrip::PremultiplyAlpha(nullptr, FALSE));
}

TEST(ImageStripTest, ClassicColoursMapToSystemColoursAndBack)
{
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(CKVXPImageStrip::MapColorToSystem(RGB(192, 192, 192), FALSE), clrFace);
    EXPECT_EQ(CKVXPImageStrip::MapColorToSystem(RGB(1, 2, 3), FALSE), RGB(1, 2, 3));
    EXPECT_EQ(CKVXPImageStrip::MapSystemToColor(clrFace, FALSE), RGB(192, 192, 192));

    LPVOID pBits = nullptr;
    HBITMAP hbm = CKVXPDrawHelper::CreateDib24(CSize(2, 1), &pBits);
    BYTE* p = static_cast<BYTE*>(pBits);
    const BYTE pixels[] = {0xC0, 0xC0, 0xC0, 205, 195, 200};
    std::memcpy(p, pixels, sizeof(pixels));
    ASSERT_TRUE(CKVXPImageStrip::MapTo3dColors(&hbm, TRUE, (COLORREF)-1, (COLORREF)-1));
    EXPECT_EQ(BitmapPixel(hbm, 0, 0), clrFace);
    // A near grey is only tinted from the bar face colour when the table is switched off.
    EXPECT_EQ(BitmapPixel(hbm, 1, 0), RGB(200, 195, 205));
    {
        CKeep<BOOL> keep(CKVXPImageStrip::s_bMapByColorTable, FALSE);
        ASSERT_TRUE(CKVXPImageStrip::MapTo3dColors(&hbm, TRUE, (COLORREF)-1, (COLORREF)-1));
    }
    EXPECT_EQ(BitmapPixel(hbm, 1, 0),
              CKVXPImageStrip::TintGrayToFace(RGB(200, 195, 205)));
    EXPECT_EQ(CKVXPImageStrip::TintGrayToFace(RGB(255, 0, 0)), RGB(255, 0, 0));
    ::DeleteObject(hbm);
}

TEST(ImageStripTest, SavesBitmapFilesWithClassicColourTable)
{
    CTestFolder folder;
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP8BIT));
    const CString strPath = folder.File(L"x.bmp");
    ASSERT_TRUE(strip.Save(strPath));
    const Bytes bytes = ReadFileBytes(strPath);
    ASSERT_GT(bytes.size(), 54u + 1024u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(ReadDword(bytes, 2), bytes.size());
    EXPECT_EQ(ReadDword(bytes, 10), 14u + 40u + 256u * 4u);
    // The first four table entries come back as the classic greys, in RGBQUAD order.
    const DWORD classic[] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ReadDword(bytes, 54 + 4 * i), classic[i]) << i;

    CKVXPImageStrip strip24;
    ASSERT_TRUE(strip24.Load(IDB_STRIP64));
    const CString strPath24 = folder.File(L"y.bmp");
    ASSERT_TRUE(strip24.Save(strPath24));
    const Bytes bytes24 = ReadFileBytes(strPath24);
    ASSERT_EQ(bytes24.size(), 54u + 64u * 3u * 15u);
    EXPECT_EQ(ReadDword(bytes24, 10), 54u);
}

TEST(ImageStripTest, UserImageFilesSaveOnlyWhenNeeded)
{
    CTestFolder folder;
    CKVXPImageStrip source;
    ASSERT_TRUE(source.Load(IDB_STRIP64));
    const CString strPath = folder.File(L"user.bmp");
    ASSERT_TRUE(source.Save(strPath));

    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.LoadFromFile(strPath));
    EXPECT_TRUE(strip.m_bUserImages);
    EXPECT_EQ(strip.GetCount(), 4);
    // Unmodified and saved to its own path: nothing is written.
    const BYTE marker[] = {'n', 'o'};
    ASSERT_TRUE(WriteFileBytes(strPath, marker, sizeof(marker)));
    EXPECT_TRUE(strip.Save());
    EXPECT_EQ(ReadFileBytes(strPath).size(), 2u);
    // User strips accept replacing and deleting; the change is written.
    HBITMAP hbm = MakeDib32(16, 15, [](int, int) { return 0xFF00FFFFu; });
    EXPECT_TRUE(strip.ReplaceImage(0, hbm));
    ::DeleteObject(hbm);
    EXPECT_TRUE(strip.DeleteImage(3));
    EXPECT_EQ(strip.GetCount(), 3);
    EXPECT_TRUE(strip.Save());
    EXPECT_EQ(ReadFileBytes(strPath).size(), 54u + 48u * 3u * 15u);

    const CString strReadOnly = folder.File(L"readonly.bmp");
    ASSERT_TRUE(source.Save(strReadOnly));
    ASSERT_TRUE(::SetFileAttributesW(strReadOnly, FILE_ATTRIBUTE_READONLY));
    CKVXPImageStrip readOnly;
    EXPECT_TRUE(readOnly.LoadFromFile(strReadOnly));
    EXPECT_TRUE(readOnly.m_bReadOnly);
    readOnly.m_bModified = TRUE;
    EXPECT_FALSE(readOnly.Save());
    ::SetFileAttributesW(strReadOnly, FILE_ATTRIBUTE_NORMAL);

    CKVXPImageStrip missing;
    EXPECT_FALSE(missing.LoadFromFile(folder.File(L"none.bmp")));
    EXPECT_FALSE(missing.Save(folder.File(L"none.bmp")));
}

TEST(ImageStripTest, IconsAndImageListsRoundTrip)
{
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    CImageList list;
    ASSERT_TRUE(strip.CopyToImageList(&list));
    EXPECT_EQ(list.GetImageCount(), 4);

    CKVXPImageStrip copy;
    ASSERT_TRUE(copy.LoadFromImageList(&list));
    EXPECT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy.m_sizeImage, CSize(16, 15));
    EXPECT_EQ(BitmapPixel(copy.GetImageWell(), 2 * 16 + 8, 8), RGB(0, 0, 255));

    HICON hIcon = strip.CreateImageIcon(1);
    ASSERT_NE(hIcon, nullptr);
    CKVXPImageStrip fromIcon;
    fromIcon.m_sizeImage = CSize(16, 15);
    EXPECT_EQ(fromIcon.AddIcon(hIcon), 0);
    EXPECT_EQ(BitmapPixel(fromIcon.GetImageWell(), 8, 8), RGB(0, 255, 0));
    ::DestroyIcon(hIcon);
    EXPECT_EQ(strip.CreateImageIcon(4), nullptr);

    HBITMAP hbm = strip.ExtractImageBitmap(3);
    ASSERT_NE(hbm, nullptr);
    EXPECT_EQ(BitmapSize(hbm), CSize(16, 15));
    EXPECT_EQ(BitmapPixel(hbm, 8, 8), RGB(255, 255, 0));
    ::DeleteObject(hbm);
}

TEST(ImageStripTest, CopyToTakesTheImagesAndTheirRecords)
{
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64, nullptr, TRUE));
    strip.m_clrTransparent = RGB(1, 2, 3);
    CKVXPImageStrip copy;
    ASSERT_TRUE(copy.Load(IDB_STRIP70));
    ASSERT_TRUE(strip.CopyTo(copy));
    EXPECT_NE(copy.GetImageWell(), strip.GetImageWell());
    EXPECT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy.m_clrTransparent, RGB(1, 2, 3));
    EXPECT_EQ(copy.m_lstResourceIds.GetCount(), 1);
    EXPECT_EQ(BitmapPixel(copy.GetImageWell(), 3 * 16 + 8, 8), RGB(255, 255, 0));
}

TEST(ImageStripTest, DerivedBitmaps)
{
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    // The base look does not fade images, and 24-bit strips are only faded on request.
    EXPECT_FALSE(strip.CreateStateBitmap(CKVXPImageStrip::StateFaded));
    EXPECT_EQ(strip.m_hbmImageLight, nullptr);
    EXPECT_TRUE(strip.CreateStateBitmap(CKVXPImageStrip::StateDisabled));
    EXPECT_NE(strip.m_hbmImageGray, nullptr);

    CKeep<BOOL> keep(CKVXPImageStrip::s_bAlwaysShadow, TRUE);
    HBITMAP hbm = MakeDib32(2, 1, [](int x, int) { return x == 0 ? 0x80800000u : 0u; });
    CKVXPImageStrip strip32;
    CSize size(2, 1);
    ASSERT_TRUE(strip32.AttachBitmap(hbm, &size));
    if (GetGlobalData()->m_nBitsPerPixel > 8 && GetGlobalData()->m_bIsWin2000OrLater)
    {
        CKVXPImageStrip blendResolver;
        ASSERT_TRUE(strip32.CreateStateBitmap(CKVXPImageStrip::StateShadow));
        ASSERT_NE(strip32.m_hbmImageShadow, nullptr);
        const COLORREF clrShadow = CKVXPDrawHelper::ScaleColor(GetGlobalData()->m_clrBarFace, 67);
        const DWORD dwShadow = DibPixel(strip32.m_hbmImageShadow, 0, 0);
        EXPECT_EQ(dwShadow >> 24, 0x80u);
        EXPECT_EQ((dwShadow >> 16) & 0xFF, GetRValue(clrShadow) * 128u / 255u);
        EXPECT_EQ(DibPixel(strip32.m_hbmImageShadow, 1, 0), 0u);
    }
    // Every change of the strip bitmap drops them.
    strip.DeleteDerivedBitmaps();
    EXPECT_EQ(strip.m_hbmImageGray, nullptr);
}

TEST(ImageStripTest, MonochromeAndGreyImages)
{
    if (GetGlobalData()->m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "needs more than 256 colours";
    CKVXPImageStrip blendResolver;
    if (CKVXPImageStrip::s_pfnAlphaBlend == nullptr)
        GTEST_SKIP() << "AlphaBlend is not available";
    // A dark glyph pixel, a very light pixel and a half-transparent dark one.
    const DWORD pixels[] = {0xFF202020, 0xFFE6E6E6, 0x80100000};
    HBITMAP hbm = MakeDib32(3, 1, [&](int x, int) { return pixels[x]; });
    CKVXPImageStrip strip;
    CSize size(3, 1);
    ASSERT_TRUE(strip.AttachBitmap(hbm, &size));
    ASSERT_TRUE(strip.MakeMonochrome());
    EXPECT_EQ(DibPixel(strip.GetImageWell(), 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(DibPixel(strip.GetImageWell(), 1, 0), 0u);
    EXPECT_EQ(DibPixel(strip.GetImageWell(), 2, 0), 0x80808080u);

    HBITMAP hbmColour = MakeDib32(1, 1, [](int, int) { return 0xFFFF0000u; });
    CKVXPImageStrip grey;
    CSize one(1, 1);
    ASSERT_TRUE(grey.AttachBitmap(hbmColour, &one));
    ASSERT_TRUE(grey.GrayImages(100));
    const DWORD dw = DibPixel(grey.GetImageWell(), 0, 0);
    EXPECT_EQ(dw >> 24, 0xFFu);
    EXPECT_EQ((dw >> 16) & 0xFF, dw & 0xFF);
    EXPECT_EQ((dw >> 8) & 0xFF, dw & 0xFF);
    EXPECT_TRUE(grey.m_bGrayRemembered);
}

TEST(ImageStripTest, RegionLeavesOutTransparentPixels)
{
    HBITMAP hbm = MakeDib32(4, 4, [](int, int y) { return y < 2 ? 0u : 0xFF000000u; });
    HRGN hrgn = CKVXPImageStrip::CreateRegion(hbm, (COLORREF)-1, CSize(0, 0));
    ASSERT_NE(hrgn, nullptr);
    RECT rect = {};
    EXPECT_EQ(::GetRgnBox(hrgn, &rect), SIMPLEREGION);
    EXPECT_EQ(CRect(rect), CRect(0, 2, 4, 4));
    ::DeleteObject(hrgn);
    ::DeleteObject(hbm);
    EXPECT_EQ(CKVXPImageStrip::CreateRegion(nullptr, 0, CSize(0, 0)), nullptr);
}

TEST(ImageStripTest, FillDitheredRectUsesTheLightBrush)
{
    CStripSurface surface(8, 8, RGB(0, 0, 0));
    RECT rect = {0, 0, 8, 8};
    CKVXPImageStrip::FillDitheredRect(&surface.m_dc, &rect);
    CStripSurface expected(8, 8, RGB(0, 0, 0));
    ::FillRect(expected.m_dc.GetSafeHdc(), &rect,
               static_cast<HBRUSH>(GetGlobalData()->m_brLight.GetSafeHandle()));
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(surface.Pixel(i, i), expected.Pixel(i, i)) << i;
}

TEST(ImageStripTest, PngResourcesLoadByKind)
{
    struct
    {
        UINT nID;
        LPCWSTR lpszKind;
        BOOL bLoads;
        int nDepth;
    } cases[] = {
        {IDB_STRIP_PNG, nullptr, TRUE, 32},     {IDB_STRIP_PNG, L"png", TRUE, 32},
        {IDB_STRIP_PNG, L"PNG", TRUE, 32},      {IDB_STRIP_PNG, L"other", TRUE, 32},
        {IDB_STRIP_PNG, L"bitmap", FALSE, 0},   {IDB_STRIP_PNG, RT_BITMAP, FALSE, 0},
        {IDB_STRIP_PNG, L"svg", FALSE, 0},      {IDB_STRIP64, L"png", FALSE, 0},
        {IDB_STRIP64, nullptr, TRUE, 24},
    };
    for (const auto& c : cases)
    {
        CKVXPImageStrip strip;
        EXPECT_EQ(strip.LoadFromResource(MAKEINTRESOURCEW(c.nID), nullptr, FALSE, c.lpszKind), c.bLoads)
            << c.nID << " " << (IS_INTRESOURCE(c.lpszKind) ? L"#" : c.lpszKind);
        EXPECT_EQ(strip.GetBitsPerPixel(), c.nDepth) << c.nID;
    }

    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP_PNG));
    ExpectPngStripPixels(strip);

    // Appended after a 24-bit strip, the PNG lifts the whole strip to 32 bits.
    CKVXPImageStrip mixed;
    ASSERT_TRUE(mixed.Load(IDB_STRIP64, nullptr, TRUE));
    ASSERT_TRUE(mixed.Load(IDB_STRIP_PNG, nullptr, TRUE));
    EXPECT_EQ(mixed.GetCount(), 7);
    EXPECT_EQ(mixed.GetBitsPerPixel(), 32);
    EXPECT_EQ(DibPixel(mixed.m_hbmImageWell, 64 + 5, 0), 0xFFC81E28u);
}

TEST(ImageStripTest, PngFilesLoadAsUserImages)
{
    CTestFolder folder;
    const Bytes png = ResourceBytes(IDB_STRIP_PNG, L"PNG");
    ASSERT_TRUE(IsPngData(png));
    const CString strPath = folder.File(L"user.PNG");
    ASSERT_TRUE(WriteFileBytes(strPath, png.data(), png.size()));

    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.LoadFromFile(strPath));
    EXPECT_TRUE(strip.m_bUserImages);
    EXPECT_EQ(strip.m_strFilePath, strPath);
    ExpectPngStripPixels(strip);

    // A file with a PNG name but other contents leaves the strip empty.
    const CString strBad = folder.File(L"bad.png");
    const BYTE garbage[] = {'B', 'M', 0, 0};
    ASSERT_TRUE(WriteFileBytes(strBad, garbage, sizeof(garbage)));
    EXPECT_FALSE(strip.LoadFromFile(strBad));
    EXPECT_EQ(strip.m_hbmImageWell, nullptr);
    EXPECT_EQ(strip.GetCount(), 0);
}

TEST(ImageStripTest, SavingToPngNamesWritesPngData)
{
    CTestFolder folder;
    struct
    {
        UINT nID;
        BOOL bKeyed;
        int nFileDepth;
    } cases[] = {
        {IDB_STRIP8BIT, FALSE, 32}, {IDB_STRIP8BIT, TRUE, 32}, {IDB_STRIP64, FALSE, 24}, {IDB_STRIP_PNG, FALSE, 32}};
    for (const auto& c : cases)
    {
        CKVXPImageStrip strip;
        ASSERT_TRUE(strip.Load(c.nID));
        const COLORREF clrKey = BitmapPixel(strip.m_hbmImageWell, 0, 0);
        if (c.bKeyed)
            strip.m_clrTransparent = clrKey;
        strip.m_bModified = TRUE;
        const CString strPath = folder.File(L"saved.png");
        ASSERT_TRUE(strip.Save(strPath)) << c.nID;
        EXPECT_FALSE(strip.m_bModified);
        // Saving works on a copy: the strip keeps its depth and bitmap.
        EXPECT_EQ(BitmapDepth(strip.m_hbmImageWell), c.nID == IDB_STRIP8BIT ? 8 : c.nFileDepth);
        ASSERT_TRUE(IsPngData(ReadFileBytes(strPath))) << c.nID;

        CKVXPPngImage png;
        ASSERT_TRUE(png.LoadFromFile(strPath)) << c.nID;
        HBITMAP hbmPng = static_cast<HBITMAP>(png.GetSafeHandle());
        EXPECT_EQ(BitmapDepth(hbmPng), c.nFileDepth) << c.nID;
        const CSize size = BitmapSize(strip.m_hbmImageWell);
        ASSERT_EQ(BitmapSize(hbmPng), size);
        int nMismatches = 0;
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx; x++)
            {
                const COLORREF clr = BitmapPixel(strip.m_hbmImageWell, x, y);
                if (c.nFileDepth == 24)
                    nMismatches += BitmapPixel(hbmPng, x, y) != clr;
                else if (c.nID == IDB_STRIP_PNG)
                    // The file holds straight alpha and the strip premultiplied colours: alpha must agree.
                    nMismatches += (DibPixel(hbmPng, x, y) >> 24) != (DibPixel(strip.m_hbmImageWell, x, y) >> 24);
                else
                {
                    const DWORD dwOpaque =
                        0xFF000000u | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
                    nMismatches += DibPixel(hbmPng, x, y) != (c.bKeyed && clr == clrKey ? 0u : dwOpaque);
                }
            }
        EXPECT_EQ(nMismatches, 0) << c.nID << " keyed " << c.bKeyed;
    }
}

TEST(ImageStripTest, FailedPngSaveKeepsTheOldFile)
{
    CTestFolder folder;
    const CString strPath = folder.File(L"locked.png");
    const BYTE old[] = {'o', 'l', 'd'};
    ASSERT_TRUE(WriteFileBytes(strPath, old, sizeof(old)));
    ASSERT_TRUE(::SetFileAttributesW(strPath, FILE_ATTRIBUTE_READONLY));

    for (UINT nID : {IDB_STRIP8BIT, IDB_STRIP64})
    {
        CKVXPImageStrip strip;
        ASSERT_TRUE(strip.Load(nID));
        strip.m_bModified = TRUE;
        EXPECT_FALSE(strip.Save(strPath)) << nID;
        EXPECT_TRUE(strip.m_bModified);
        EXPECT_EQ(ReadFileBytes(strPath), Bytes(old, old + sizeof(old))) << nID;
    }
    // Encoded but not put in place: a folder of that name stays as it was.
    const CString strFolder = folder.File(L"folder.png");
    ASSERT_TRUE(::CreateDirectoryW(strFolder, nullptr));
    CKVXPImageStrip strip;
    ASSERT_TRUE(strip.Load(IDB_STRIP64));
    EXPECT_FALSE(strip.Save(strFolder));
    EXPECT_NE(::GetFileAttributesW(strFolder) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_TRUE(::RemoveDirectoryW(strFolder));
    // No temporary file is left behind.
    WIN32_FIND_DATAW fd = {};
    HANDLE hFind = ::FindFirstFileW(folder.File(L"*"), &fd);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    int nFiles = 0;
    do
        nFiles += (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    while (::FindNextFileW(hFind, &fd));
    ::FindClose(hFind);
    EXPECT_EQ(nFiles, 1);
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
}

TEST(ImageStripTest, FillDitheredRectOnGlassIsOpaque)
{
    CStripSurface surface(8, 8, RGB(0, 0, 0));
    // Glass starts out fully transparent.
    ::GdiFlush();
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            ASSERT_EQ(surface.Raw(x, y) >> 24, 0u);
    LOGBRUSH lb = {};
    ASSERT_TRUE(GetGlobalData()->m_brLight.GetLogBrush(&lb));
    RECT rect = {2, 1, 6, 5};
    CKVXPImageStrip::s_bDrawWithAlpha = TRUE;
    CKVXPImageStrip::FillDitheredRect(&surface.m_dc, &rect);
    CKVXPImageStrip::s_bDrawWithAlpha = FALSE;
    const DWORD dwLight = 0xFF000000u | (GetRValue(lb.lbColor) << 16) | (GetGValue(lb.lbColor) << 8) |
                          GetBValue(lb.lbColor);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(surface.Raw(x, y), ::PtInRect(&rect, POINT{x, y}) ? dwLight : 0u) << x << "," << y;
}

namespace
{
BOOL IsGrey(COLORREF clr)
{
    return GetRValue(clr) == GetGValue(clr) && GetGValue(clr) == GetBValue(clr);
}

// How many displayed pixels of the bitmap are not grey.
int CountColouredPixels(HBITMAP hbm)
{
    const CSize size = BitmapSize(hbm);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    int nColoured = 0;
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            nColoured += IsGrey(::GetPixel(hdc, x, y)) ? 0 : 1;
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return nColoured;
}
}  // namespace

// Each colour operation changes the strip bitmap in place and drops the derived bitmaps built from it.
TEST(ImageStripEffects, ColourOperationsPerPixel)
{
    struct Case
    {
        const char* pszName;
        void (*pfnApply)(CKVXPImageStrip&);
        DWORD dwIn;
        DWORD dwOut;
    };
    const Case cases[] = {
        {"invert colours", [](CKVXPImageStrip& s) { s.InvertColors(); }, 0xFF102030, 0xFFEFDFCF},
        {"invert lightness", [](CKVXPImageStrip& s) { s.InvertLightness(); }, 0xFF202020,
         0xFF000000 | CKVXPDrawHelper::InvertLightness(RGB(32, 32, 32), FALSE)},
        {"greyscale", [](CKVXPImageStrip& s) { s.ConvertToGrayscale(); }, 0xFFFF0000, 0xFF4C4C4C},
        {"lighter", [](CKVXPImageStrip& s) { s.MakeLighter(0.5); }, 0xFF808080,
         0xFF000000 | CKVXPDrawHelper::LightenColor(RGB(128, 128, 128), 0.5, TRUE)},
        {"darker", [](CKVXPImageStrip& s) { s.MakeDarker(0.5); }, 0xFF808080,
         0xFF000000 | CKVXPDrawHelper::DarkenColor(RGB(128, 128, 128), 0.5, TRUE)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The second pixel is fully transparent and must stay so.
        HBITMAP hbm = MakeDib32(2, 1, [&](int x, int) { return x == 0 ? c.dwIn : 0u; });
        CKVXPImageStrip strip;
        CSize size(2, 1);
        ASSERT_TRUE(strip.AttachBitmap(hbm, &size));
        ASSERT_TRUE(strip.CreateStateBitmap(CKVXPImageStrip::StateDisabled));
        ASSERT_NE(strip.m_hbmImageGray, nullptr);
        c.pfnApply(strip);
        EXPECT_EQ(DibPixel(strip.GetImageWell(), 0, 0), c.dwOut);
        EXPECT_EQ(DibPixel(strip.GetImageWell(), 1, 0), 0u);
        EXPECT_EQ(strip.m_hbmImageGray, nullptr);
    }
    // Lighter and darker really move the lightness.
    EXPECT_GT(CKVXPDrawHelper::LightenColor(RGB(128, 128, 128), 0.5, TRUE) & 0xFF, 128u);
    EXPECT_LT(CKVXPDrawHelper::DarkenColor(RGB(128, 128, 128), 0.5, TRUE) & 0xFF, 128u);
}

TEST(ImageStripEffects, DisabledBitmapIsGreyAndLeavesTheStripInColour)
{
    HBITMAP hbm = MakeDib32(2, 1, [](int x, int) { return x == 0 ? 0xFF00FF00u : 0x80800000u; });
    CKVXPImageStrip strip;
    CSize size(2, 1);
    ASSERT_TRUE(strip.AttachBitmap(hbm, &size));
    ASSERT_TRUE(strip.CreateStateBitmap(CKVXPImageStrip::StateDisabled));
    ASSERT_NE(strip.m_hbmImageGray, nullptr);
    EXPECT_NE(strip.m_hbmImageGray, strip.GetImageWell());
    EXPECT_EQ(DibPixel(strip.GetImageWell(), 0, 0), 0xFF00FF00u);

    const DWORD dwOpaque = DibPixel(strip.m_hbmImageGray, 0, 0);
    const DWORD dwHalf = DibPixel(strip.m_hbmImageGray, 1, 0);
    EXPECT_EQ(dwOpaque, 0xFF959595u);  // 255 * 0.587
    EXPECT_EQ(dwHalf >> 24, 0x80u);
    EXPECT_TRUE(IsGrey(dwHalf & 0xFFFFFF));
    EXPECT_LE(dwHalf & 0xFF, 0x80u);
}

TEST(ImageStripEffects, GrayBitmapLeavesTheTransparentColour)
{
    LPVOID pBits = nullptr;
    HBITMAP hbm24 = CKVXPDrawHelper::CreateDib24(CSize(2, 1), &pBits);
    BYTE* p = static_cast<BYTE*>(pBits);
    const BYTE bytes[6] = {255, 0, 255, 0, 0, 255};  // magenta, red
    std::memcpy(p, bytes, sizeof(bytes));
    EXPECT_TRUE(CKVXPImageStrip::GrayBitmap(&hbm24, RGB(255, 0, 255), 1.0));
    EXPECT_EQ(BitmapPixel(hbm24, 0, 0), RGB(255, 0, 255));
    EXPECT_EQ(BitmapPixel(hbm24, 1, 0), RGB(76, 76, 76));
    ::DeleteObject(hbm24);

    HBITMAP hbmNone = nullptr;
    EXPECT_FALSE(CKVXPImageStrip::GrayBitmap(&hbmNone, (COLORREF)-1, 1.0));
}

// A remembered greyscale survives a reload of the recorded resources; a forgotten one does not.
TEST(ImageStripEffects, ReloadReappliesRememberedGreyscale)
{
    for (BOOL bRemember : {TRUE, FALSE})
    {
        SCOPED_TRACE(bRemember ? "remembered" : "not remembered");
        CKVXPImageStrip strip;
        ASSERT_TRUE(strip.Load(IDB_STRIP64, nullptr, TRUE));
        ASSERT_GT(CountColouredPixels(strip.GetImageWell()), 0);
        strip.ConvertToGrayscale(1.0, bRemember);
        EXPECT_EQ(CountColouredPixels(strip.GetImageWell()), 0);
        EXPECT_EQ(strip.m_bGrayscaleRemembered, bRemember);

        strip.ReloadImages();
        EXPECT_EQ(strip.GetCount(), 4);
        if (bRemember)
            EXPECT_EQ(CountColouredPixels(strip.GetImageWell()), 0);
        else
            EXPECT_GT(CountColouredPixels(strip.GetImageWell()), 0);
    }
}

namespace
{
// A look that asks for dark-background images of every category.
class CDarkImagesManager : public CKVXPVisualManager
{
public:
    BOOL UsesDarkThemeImages(int) override { return TRUE; }
};
}  // namespace

// While the look wants images for dark backgrounds, a replacing load inverts the lightness of every
// pixel except the transparent colour.
TEST(ImageStripEffects, LoadInvertsLightnessForDarkLooks)
{
    CKVXPImageStrip reference;
    ASSERT_TRUE(reference.Load(IDB_STRIP64));
    EXPECT_FALSE(reference.m_bColorsConverted);

    CKVXPVisualManager::DestroyInstance();
    CDarkImagesManager* pManager = new CDarkImagesManager;
    ASSERT_EQ(CKVXPVisualManager::GetCurrent(), pManager);
    CKVXPImageStrip strip;
    strip.m_nImageCategory = 1;
    const BOOL bLoaded = strip.Load(IDB_STRIP64);
    CKVXPVisualManager::DestroyInstance();
    ASSERT_TRUE(bLoaded);
    EXPECT_TRUE(strip.m_bColorsConverted);

    const CSize size = BitmapSize(reference.GetImageWell());
    ASSERT_EQ(BitmapSize(strip.GetImageWell()), size);
    const COLORREF clrTransparent =
        reference.m_clrTransparent == (COLORREF)-1 ? GetGlobalData()->m_clrBtnFace : reference.m_clrTransparent;
    int nChanged = 0;
    for (int y = 0; y < size.cy; y++)
    {
        for (int x = 0; x < size.cx; x++)
        {
            const COLORREF clr = BitmapPixel(reference.GetImageWell(), x, y);
            const COLORREF clrExpected = clr == clrTransparent ? clr : CKVXPDrawHelper::InvertLightness(clr, FALSE);
            ASSERT_EQ(BitmapPixel(strip.GetImageWell(), x, y), clrExpected) << x << ", " << y;
            nChanged += clrExpected != clr ? 1 : 0;
        }
    }
    EXPECT_GT(nChanged, 0);
}

TEST(ImageStripTest, SvgResourcesBecomeSlotsThatDrawThemselves)
{
    const UINT IDS_SVG_RED = 9510;
    const UINT IDS_SVG_LIST = 9512;
    CKVXPImageStrip single;
    single.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(single.Load(IDS_SVG_RED, nullptr, FALSE, L"SVG"));
    EXPECT_EQ(1, single.GetCount());
    EXPECT_TRUE(single.IsAllSvg());

    // The list names a missing resource between the two images; its slot stays empty.
    CKVXPImageStrip list;
    list.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(list.Load(IDS_SVG_LIST, nullptr, FALSE, L"SVG"));
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ(nullptr, list.GetSvgImage(1));
    ASSERT_NE(nullptr, list.GetSvgImage(2));
    EXPECT_EQ(32, list.GetBitsPerPixel());

    CStripSurface surface(40, 20);
    CKVXPImageDrawState ds = {};
    ASSERT_TRUE(single.BeginDrawing(ds));
    EXPECT_TRUE(single.Draw(&surface.m_dc, 0, 0, 0));
    EXPECT_TRUE(single.Draw(&surface.m_dc, 20, 0, 0, FALSE, TRUE));
    single.EndDrawing(ds);
    EXPECT_EQ(RGB(255, 0, 0), surface.Pixel(8, 8));
    const COLORREF clrDisabled = surface.Pixel(28, 8);
    EXPECT_EQ(GetRValue(clrDisabled), GetBValue(clrDisabled));
    EXPECT_NE(RGB(255, 255, 255), clrDisabled);

    CKVXPImageStrip copy;
    copy.m_sizeImage = CSize(16, 16);
    EXPECT_EQ(0, copy.AddImageFromStrip(&list, 2));
    ASSERT_NE(nullptr, copy.GetSvgImage(0));
    EXPECT_NE(list.GetSvgImage(2), copy.GetSvgImage(0));
}

TEST(ImageStripTest, SvgFilesGiveOneSlotPerGridImage)
{
    const CTestFolder folder;
    const char szText[] = "<svg xmlns='http://www.w3.org/2000/svg'><svg x='16' width='16' height='16'><rect width='16' height='16' fill='blue'/></svg>"
                          "<svg x='0' width='16' height='16'><rect width='16' height='16' fill='red'/></svg></svg>";
    const CString strPath = folder.File(_T("images.svg"));
    ASSERT_TRUE(WriteFileBytes(strPath, reinterpret_cast<const BYTE*>(szText), strlen(szText)));
    CKVXPImageStrip strip;
    strip.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(strip.LoadFromFile(strPath));
    EXPECT_EQ(2, strip.GetCount());
    EXPECT_TRUE(strip.IsAllSvg());

    CStripSurface surface(16, 16);
    CKVXPImageDrawState ds = {};
    ASSERT_TRUE(strip.BeginDrawing(ds));
    EXPECT_TRUE(strip.Draw(&surface.m_dc, 0, 0, 0));
    strip.EndDrawing(ds);
    EXPECT_EQ(RGB(255, 0, 0), surface.Pixel(8, 8));
}

namespace
{
const char kRedBlueGrid[] = "<svg xmlns='http://www.w3.org/2000/svg'>"
                            "<svg x='16' width='16' height='16'><rect width='16' height='16' fill='blue'/></svg>"
                            "<svg x='0' width='16' height='16'><rect width='16' height='16' fill='red'/></svg></svg>";

// A strip of the red and the blue square, read from a grid document in the folder.
BOOL LoadRedBlueStrip(CKVXPImageStrip& strip, const CTestFolder& folder, BOOL bKeepSource)
{
    const CString strPath = folder.File(_T("redblue.svg"));
    if (!WriteFileBytes(strPath, reinterpret_cast<const BYTE*>(kRedBlueGrid), strlen(kRedBlueGrid)))
        return FALSE;
    strip.m_sizeImage = CSize(16, 16);
    strip.SetKeepSvgSource(bKeepSource);
    return strip.LoadFromFile(strPath);
}

COLORREF DrawnSvgPixel(CKVXPImageStrip& strip, int iImage, CPoint pt = CPoint(8, 8))
{
    CStripSurface surface(16, 16);
    CKVXPImageDrawState ds = {};
    if (!strip.BeginDrawing(ds))
        return CLR_INVALID;
    strip.Draw(&surface.m_dc, 0, 0, iImage);
    strip.EndDrawing(ds);
    return surface.Pixel(pt.x, pt.y);
}
} // namespace

TEST(ImageStripTest, CopiesOwnTheirSvgImagesAndSharedViewsBorrowThem)
{
    const UINT IDS_SVG_LIST = 9512;
    CKVXPImageStrip copy;
    CKVXPImageStrip view;
    {
        CKVXPImageStrip source;
        source.m_sizeImage = CSize(16, 16);
        ASSERT_TRUE(source.Load(IDS_SVG_LIST, nullptr, FALSE, L"SVG"));
        ASSERT_TRUE(source.CopyTo(copy));
        EXPECT_EQ(3, copy.GetCount());
        ASSERT_NE(nullptr, copy.GetSvgImage(0));
        EXPECT_NE(source.GetSvgImage(0), copy.GetSvgImage(0));
        EXPECT_EQ(nullptr, copy.GetSvgImage(1));
        ASSERT_NE(nullptr, copy.GetSvgImage(2));
        EXPECT_NE(source.GetSvgImage(2), copy.GetSvgImage(2));
        // Copying again replaces the copies instead of adding to them.
        ASSERT_TRUE(source.CopyTo(copy));
        EXPECT_EQ(3, copy.GetCount());

        source.ShareTo(&view);
        EXPECT_EQ(source.GetSvgImage(0), view.GetSvgImage(0));
        EXPECT_EQ(source.GetSvgImage(2), view.GetSvgImage(2));
        EXPECT_EQ(RGB(255, 0, 0), DrawnSvgPixel(view, 0));
        view.Clear();
    }
    // The copy outlives its source.
    EXPECT_EQ(RGB(255, 0, 0), DrawnSvgPixel(copy, 0));
    EXPECT_EQ(RGB(0, 0, 255), DrawnSvgPixel(copy, 2));
}

TEST(ImageStripTest, SvgImagesRenderIntoTheirCells)
{
    const CTestFolder folder;
    CKVXPImageStrip strip;
    ASSERT_TRUE(LoadRedBlueStrip(strip, folder, FALSE));
    EXPECT_EQ(0u, DibPixel(strip.GetImageWell(), 8, 8));
    strip.RenderSvgImages();
    EXPECT_EQ(0xFFFF0000u, DibPixel(strip.GetImageWell(), 8, 8));
    EXPECT_EQ(0xFF0000FFu, DibPixel(strip.GetImageWell(), 24, 8));
}

TEST(ImageStripTest, SvgSlotsGiveIconsBitmapsAndImageListsAtAnySize)
{
    const CTestFolder folder;
    CKVXPImageStrip strip;
    ASSERT_TRUE(LoadRedBlueStrip(strip, folder, FALSE));

    const HBITMAP hbmLarge = strip.ExtractImageBitmap(1, 32, 24);
    ASSERT_NE(nullptr, hbmLarge);
    EXPECT_EQ(CSize(32, 24), BitmapSize(hbmLarge));
    EXPECT_EQ(0xFF0000FFu, DibPixel(hbmLarge, 16, 12));
    ::DeleteObject(hbmLarge);
    const HBITMAP hbmOwn = strip.ExtractImageBitmap(0, 0, 0);
    ASSERT_NE(nullptr, hbmOwn);
    EXPECT_EQ(CSize(16, 16), BitmapSize(hbmOwn));
    ::DeleteObject(hbmOwn);

    const struct
    {
        HICON hIcon;
        CSize size;
    } icons[] = {
        {strip.CreateImageIcon(0, 24, 24, FALSE), CSize(24, 24)},
        {strip.CreateImageIcon(1, 0, 0, TRUE), CSize(16, 16)},
        {strip.CreateMonochromeImageIcon(0, 0, 0), CSize(16, 16)},
    };
    for (const auto& icon : icons)
    {
        ASSERT_NE(nullptr, icon.hIcon);
        ICONINFO ii = {};
        ASSERT_TRUE(::GetIconInfo(icon.hIcon, &ii));
        EXPECT_EQ(icon.size, BitmapSize(ii.hbmColor));
        ::DeleteObject(ii.hbmColor);
        ::DeleteObject(ii.hbmMask);
        ::DestroyIcon(icon.hIcon);
    }

    CImageList list;
    ASSERT_TRUE(strip.CopyToImageList(&list));
    ASSERT_EQ(2, list.GetImageCount());
    CStripSurface surface(32, 16);
    ::ImageList_Draw(list.GetSafeHandle(), 0, surface.m_dc.GetSafeHdc(), 0, 0, ILD_NORMAL);
    ::ImageList_Draw(list.GetSafeHandle(), 1, surface.m_dc.GetSafeHdc(), 16, 0, ILD_NORMAL);
    EXPECT_EQ(RGB(255, 0, 0), surface.Pixel(8, 8));
    EXPECT_EQ(RGB(0, 0, 255), surface.Pixel(24, 8));
}

TEST(ImageStripTest, SvgStripsSaveAsGridDocumentsOnlyWithTheirSource)
{
    const CTestFolder folder;
    CKVXPImageStrip strip;
    ASSERT_TRUE(LoadRedBlueStrip(strip, folder, TRUE));
    const CString strSaved = folder.File(_T("saved.svg"));
    ASSERT_TRUE(strip.Save(strSaved));
    CKVXPImageStrip reloaded;
    reloaded.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(reloaded.LoadFromFile(strSaved));
    EXPECT_EQ(2, reloaded.GetCount());
    EXPECT_TRUE(reloaded.IsAllSvg());
    EXPECT_EQ(RGB(255, 0, 0), DrawnSvgPixel(reloaded, 0));
    EXPECT_EQ(RGB(0, 0, 255), DrawnSvgPixel(reloaded, 1));

    // Images loaded without their source cannot be written back as SVG.
    CKVXPImageStrip plain;
    ASSERT_TRUE(LoadRedBlueStrip(plain, folder, FALSE));
    EXPECT_FALSE(plain.Save(folder.File(_T("plain.svg"))));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(folder.File(_T("plain.svg"))));

    // Resources keep their source too; the list's missing entry is left out.
    const UINT IDS_SVG_LIST = 9512;
    CKVXPImageStrip resources;
    resources.m_sizeImage = CSize(16, 16);
    resources.SetKeepSvgSource(TRUE);
    ASSERT_TRUE(resources.Load(IDS_SVG_LIST, nullptr, FALSE, L"SVG"));
    EXPECT_FALSE(CKVXPImageStrip().m_bKeepSvgSource);
    const CString strList = folder.File(_T("list.svg"));
    ASSERT_TRUE(resources.Save(strList));
    CKVXPImageStrip fromList;
    fromList.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(fromList.LoadFromFile(strList));
    EXPECT_EQ(2, fromList.GetCount());
}

TEST(ImageStripTest, SvgStripsSaveAsBitmapsWithTheirPictures)
{
    const CTestFolder folder;
    CKVXPImageStrip strip;
    ASSERT_TRUE(LoadRedBlueStrip(strip, folder, FALSE));
    for (LPCTSTR lpszName : {_T("saved.bmp"), _T("saved.png")})
    {
        const CString strPath = folder.File(lpszName);
        ASSERT_TRUE(strip.Save(strPath)) << lpszName;
        CKVXPImageStrip reloaded;
        reloaded.m_sizeImage = CSize(16, 16);
        ASSERT_TRUE(reloaded.LoadFromFile(strPath)) << lpszName;
        EXPECT_EQ(2, reloaded.GetCount());
        EXPECT_EQ(RGB(255, 0, 0), BitmapPixel(reloaded.GetImageWell(), 8, 8)) << lpszName;
        EXPECT_EQ(RGB(0, 0, 255), BitmapPixel(reloaded.GetImageWell(), 24, 8)) << lpszName;
    }
    // The strip's own cells stay blank: only the written copy was rendered.
    EXPECT_EQ(0u, DibPixel(strip.GetImageWell(), 8, 8));
}

TEST(ImageStripTest, ColourOperationsReachTheSvgImages)
{
    const struct
    {
        const char* pszName;
        void (*pfnApply)(CKVXPImageStrip&);
        COLORREF clrLeft;
    } cases[] = {
        {"invert colours", [](CKVXPImageStrip& strip) { strip.InvertColors(); }, RGB(0, 255, 255)},
        {"recolour", [](CKVXPImageStrip& strip) { strip.RecolorImages(RGB(255, 0, 0), RGB(0, 0, 255), FALSE); }, RGB(0, 0, 255)},
        {"grey", [](CKVXPImageStrip& strip) { strip.ConvertToGrayscale(1.0, TRUE); }, CLR_INVALID},
        {"grey by percentage", [](CKVXPImageStrip& strip) { strip.GrayImages(100); }, CLR_INVALID},
        {"monochrome", [](CKVXPImageStrip& strip) { strip.MakeMonochrome(); }, CLR_INVALID},
        // The left half is red; mirrored about its view box, the right half is.
        {"mirror", [](CKVXPImageStrip& strip) { strip.MirrorImages(); }, RGB(0, 255, 0)},
    };
    const char szHalves[] = "<svg width='16' height='16' viewBox='0 0 16 16'><rect width='8' height='16' fill='red'/>"
                            "<rect x='8' width='8' height='16' fill='lime'/></svg>";
    for (const auto& c : cases)
    {
        const CTestFolder folder;
        const CString strPath = folder.File(_T("halves.svg"));
        ASSERT_TRUE(WriteFileBytes(strPath, reinterpret_cast<const BYTE*>(szHalves), strlen(szHalves)));
        CKVXPImageStrip strip;
        strip.m_sizeImage = CSize(16, 16);
        ASSERT_TRUE(strip.LoadFromFile(strPath));
        ASSERT_EQ(RGB(255, 0, 0), DrawnSvgPixel(strip, 0, CPoint(4, 8)));
        c.pfnApply(strip);
        const COLORREF clrLeft = DrawnSvgPixel(strip, 0, CPoint(4, 8));
        if (c.clrLeft != CLR_INVALID)
            EXPECT_EQ(c.clrLeft, clrLeft) << c.pszName;
        else
        {
            EXPECT_EQ(GetRValue(clrLeft), GetGValue(clrLeft)) << c.pszName;
            EXPECT_EQ(GetRValue(clrLeft), GetBValue(clrLeft)) << c.pszName;
        }
        // An all-SVG strip has no bitmap pixels to grey, so it remembers no factor.
        EXPECT_FALSE(strip.m_bGrayscaleRemembered) << c.pszName;
    }
}

TEST(ImageStripTest, ASingleSvgImageTakesItsDocumentSize)
{
    const CTestFolder folder;
    const char szWide[] = "<svg width='20.7' height='10'><rect width='20' height='10' fill='red'/></svg>";
    const CString strPath = folder.File(_T("wide.svg"));
    ASSERT_TRUE(WriteFileBytes(strPath, reinterpret_cast<const BYTE*>(szWide), strlen(szWide)));
    CKVXPImageStrip single;
    single.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(single.LoadFromFile(strPath));
    single.SetSingleImage(FALSE);
    EXPECT_EQ(1, single.GetCount());
    EXPECT_EQ(CSize(20, 10), single.m_sizeImage);
    EXPECT_EQ(CSize(20, 10), BitmapSize(single.GetImageWell()));
    EXPECT_EQ(32, BitmapDepth(single.GetImageWell()));
    ASSERT_NE(nullptr, single.GetSvgImage(0));

    // Several images made one: the strip's whole bitmap is the image and the SVG images go.
    CKVXPImageStrip pair;
    ASSERT_TRUE(LoadRedBlueStrip(pair, folder, FALSE));
    pair.SetSingleImage(FALSE);
    EXPECT_EQ(1, pair.GetCount());
    EXPECT_EQ(CSize(32, 16), pair.m_sizeImage);
    EXPECT_EQ(nullptr, pair.GetSvgImage(0));
}

TEST(ImageStripTest, SvgSlotsTakeCopiesColourOperationsAndIcons)
{
    const UINT IDS_SVG_RED = 9510;
    CKVXPImageStrip strip;
    strip.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(strip.Load(IDS_SVG_RED, nullptr, FALSE, L"SVG"));

    // A copy owns copies of the SVG images: changing it leaves the original as it was.
    CKVXPImageStrip copy;
    ASSERT_TRUE(strip.CopyTo(copy));
    ASSERT_TRUE(copy.IsAllSvg());
    ASSERT_NE(nullptr, copy.GetSvgImage(0));
    EXPECT_NE(strip.GetSvgImage(0), copy.GetSvgImage(0));
    copy.RecolorImages(RGB(255, 0, 0), RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), DrawnSvgPixel(copy, 0));
    EXPECT_EQ(RGB(255, 0, 0), DrawnSvgPixel(strip, 0));

    struct Case
    {
        const char* pszName;
        std::function<void(CKVXPImageStrip&)> apply;
        COLORREF clrExpected;
    } cases[] = {
        {"invert colours", [](CKVXPImageStrip& s) { s.InvertColors(); }, RGB(255, 127, 255)},
        {"invert lightness", [](CKVXPImageStrip& s) { s.InvertLightness(); }, RGB(127, 255, 127)},
        {"grey", [](CKVXPImageStrip& s) { s.ConvertToGrayscale(1.0); }, CLR_INVALID},
        {"darker", [](CKVXPImageStrip& s) { s.MakeDarker(0.5); }, CLR_INVALID},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKVXPImageStrip changed;
        ASSERT_TRUE(copy.CopyTo(changed));
        c.apply(changed);
        const COLORREF clr = DrawnSvgPixel(changed, 0);
        if (c.clrExpected != CLR_INVALID)
        {
            EXPECT_NEAR(GetRValue(c.clrExpected), GetRValue(clr), 2) << std::hex << clr;
            EXPECT_NEAR(GetGValue(c.clrExpected), GetGValue(clr), 2) << std::hex << clr;
            EXPECT_NEAR(GetBValue(c.clrExpected), GetBValue(clr), 2) << std::hex << clr;
        }
        else
            EXPECT_NE(RGB(0, 128, 0), clr) << std::hex << clr;
    }

    // An SVG slot becomes an icon of the image size, or of the size asked for.
    for (const CSize& size : {CSize(0, 0), CSize(24, 24)})
    {
        HICON hIcon = strip.CreateImageIcon(0, size.cx, size.cy);
        ASSERT_NE(nullptr, hIcon);
        ICONINFO info = {};
        ASSERT_TRUE(::GetIconInfo(hIcon, &info));
        BITMAP bm = {};
        ::GetObjectW(info.hbmColor, sizeof(bm), &bm);
        EXPECT_EQ(size.cx == 0 ? 16 : size.cx, bm.bmWidth);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(hIcon);
    }
}
