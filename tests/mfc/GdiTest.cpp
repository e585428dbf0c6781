#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

bool IsGdiObject(HGDIOBJ h)
{
    return ::GetObjectType(h) != 0;
}
}  // namespace

TEST(GdiHandleMapTest, TemporaryWrapperIsSharedUntilTheTempMapsAreDeleted)
{
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(hBrush, nullptr);

    CGdiObject* pFirst = CGdiObject::FromHandle(hBrush);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_hObject, hBrush);
    EXPECT_EQ(CGdiObject::FromHandle(hBrush), pFirst);
    EXPECT_EQ(CBrush::FromHandle(hBrush), pFirst);
    EXPECT_EQ(afxMapHGDIOBJ()->LookupTemporary(hBrush), pFirst);
    EXPECT_EQ(afxMapHGDIOBJ()->FromHandlePermanent(hBrush), nullptr);

    AfxDeleteTempGdiMaps();
    // The wrapper is gone, the brush it wrapped is not.
    EXPECT_EQ(afxMapHGDIOBJ()->LookupTemporary(hBrush), nullptr);
    EXPECT_TRUE(IsGdiObject(hBrush));

    CGdiObject* pSecond = CGdiObject::FromHandle(hBrush);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->m_hObject, hBrush);
    EXPECT_EQ(afxMapHGDIOBJ()->LookupTemporary(hBrush), pSecond);

    AfxDeleteTempGdiMaps();
    EXPECT_EQ(afxMapHGDIOBJ()->GetTemporaryCount(), 0);
    EXPECT_TRUE(IsGdiObject(hBrush));
    ::DeleteObject(hBrush);
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
}

TEST(GdiHandleMapTest, PermanentWrapperWinsOverTemporaryOnes)
{
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(9, 9, 9)));
    EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);
    EXPECT_EQ(CPen::FromHandle(pen), &pen);
    EXPECT_EQ(afxMapHGDIOBJ()->FromHandlePermanent(pen.m_hObject), &pen);
    EXPECT_EQ(afxMapHGDIOBJ()->LookupTemporary(pen.m_hObject), nullptr);

    HGDIOBJ hPen = pen.Detach();
    EXPECT_EQ(afxMapHGDIOBJ()->FromHandlePermanent(hPen), nullptr);
    CGdiObject* pTemp = CGdiObject::FromHandle(hPen);
    EXPECT_NE(pTemp, &pen);
    AfxDeleteTempGdiMaps();
    ::DeleteObject(hPen);
}

TEST(GdiHandleMapTest, TemporaryWrappersAreOfTheClassOfTheObject)
{
    struct Case
    {
        const char* name;
        std::function<HGDIOBJ()> create;
        CRuntimeClass* pClass;
    };
    const Case cases[] = {
        {"pen", [] { return HGDIOBJ(::CreatePen(PS_SOLID, 1, 0)); }, RUNTIME_CLASS(CPen)},
        {"extpen",
            [] {
                LOGBRUSH lb = {BS_SOLID, 0, 0};
                return HGDIOBJ(::ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, &lb, 0, nullptr));
            },
            RUNTIME_CLASS(CPen)},
        {"brush", [] { return HGDIOBJ(::CreateSolidBrush(0)); }, RUNTIME_CLASS(CBrush)},
        {"font", [] { return HGDIOBJ(::CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma")); },
            RUNTIME_CLASS(CFont)},
        {"bitmap", [] { return HGDIOBJ(::CreateBitmap(4, 4, 1, 1, nullptr)); }, RUNTIME_CLASS(CBitmap)},
        {"dib section", [] { return HGDIOBJ(CreateTestDib(4, 4)); }, RUNTIME_CLASS(CBitmap)},
        {"region", [] { return HGDIOBJ(::CreateRectRgn(0, 0, 1, 1)); }, RUNTIME_CLASS(CRgn)},
        {"palette",
            [] {
                struct
                {
                    LOGPALETTE lp;
                    PALETTEENTRY more[1];
                } pal = {{0x300, 2, {{1, 2, 3, 0}}}, {{4, 5, 6, 0}}};
                return HGDIOBJ(::CreatePalette(&pal.lp));
            },
            RUNTIME_CLASS(CPalette)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HGDIOBJ h = c.create();
        ASSERT_NE(h, nullptr);
        CGdiObject* pObject = CGdiObject::FromHandle(h);
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), c.pClass);
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CGdiObject)));
        AfxDeleteTempGdiMaps();
        EXPECT_TRUE(IsGdiObject(h));
        ::DeleteObject(h);
    }
}

TEST(GdiObjectTest, AttachAndDetachMoveOwnership)
{
    HBRUSH hOwned = ::CreateSolidBrush(RGB(10, 20, 30));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(hOwned));
        EXPECT_EQ(static_cast<HBRUSH>(brush), hOwned);
        EXPECT_EQ(brush.GetSafeHandle(), hOwned);
    }
    // The wrapper deleted what it owned.
    EXPECT_FALSE(IsGdiObject(hOwned));

    HBRUSH hKept = ::CreateSolidBrush(RGB(40, 50, 60));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(hKept));
        EXPECT_EQ(brush.Detach(), hKept);
        EXPECT_EQ(brush.m_hObject, nullptr);
        EXPECT_EQ(afxMapHGDIOBJ()->FromHandlePermanent(hKept), nullptr);
    }
    EXPECT_TRUE(IsGdiObject(hKept));

    CBrush other;
    EXPECT_FALSE(other.Attach(nullptr));
    EXPECT_FALSE(other.DeleteObject());
    ASSERT_TRUE(other.Attach(hKept));
    EXPECT_EQ(other.GetObjectType(), static_cast<UINT>(OBJ_BRUSH));
    EXPECT_TRUE(other.DeleteObject());
    EXPECT_EQ(other.m_hObject, nullptr);
    EXPECT_FALSE(IsGdiObject(hKept));
}

TEST(GdiObjectTest, StockObjectsAndDynamicCreation)
{
    CGdiObject stock;
    ASSERT_TRUE(stock.CreateStockObject(BLACK_BRUSH));
    EXPECT_EQ(stock.m_hObject, ::GetStockObject(BLACK_BRUSH));
    LOGBRUSH lb = {};
    EXPECT_EQ(stock.GetObject(sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbColor, RGB(0, 0, 0));

    CObject* pObject = RUNTIME_CLASS(CGdiObject)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CGdiObject)));
    delete pObject;
    EXPECT_TRUE(RUNTIME_CLASS(CPen)->IsDerivedFrom(RUNTIME_CLASS(CGdiObject)));
    EXPECT_TRUE(RUNTIME_CLASS(CPalette)->IsDerivedFrom(RUNTIME_CLASS(CGdiObject)));
}

TEST(GdiPenTest, CosmeticAndGeometricPensReportTheirAttributes)
{
    CPen cosmetic(PS_DASH, 1, RGB(200, 10, 20));
    LOGPEN lp = {};
    ASSERT_EQ(cosmetic.GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(200, 10, 20));

    LOGBRUSH lb = {BS_SOLID, RGB(1, 100, 2), 0};
    CPen geometric;
    ASSERT_TRUE(geometric.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &lb));
    EXTLOGPEN elp = {};
    EXPECT_GT(geometric.GetExtLogPen(&elp), 0);
    EXPECT_EQ(elp.elpWidth, 5u);
    EXPECT_EQ(elp.elpColor, RGB(1, 100, 2));
    EXPECT_EQ(elp.elpPenStyle & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));

    LOGPEN indirect = {PS_SOLID, {2, 0}, RGB(7, 8, 9)};
    CPen fromLogPen;
    ASSERT_TRUE(fromLogPen.CreatePenIndirect(&indirect));
    ASSERT_GT(fromLogPen.GetLogPen(&lp), 0);
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(7, 8, 9));
}

TEST(GdiBrushTest, BrushesReportStyleAndColor)
{
    CBitmap pattern;
    const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, bits));

    CBrush solid(RGB(1, 2, 3));
    CBrush hatch(HS_CROSS, RGB(4, 5, 6));
    CBrush patterned(&pattern);
    CBrush system;
    ASSERT_TRUE(system.CreateSysColorBrush(COLOR_WINDOW));
    LOGBRUSH indirectLogBrush = {BS_SOLID, RGB(7, 8, 9), 0};
    CBrush indirect;
    ASSERT_TRUE(indirect.CreateBrushIndirect(&indirectLogBrush));

    struct Case
    {
        const char* name;
        CBrush* pBrush;
        UINT style;
        COLORREF color;  // CLR_INVALID: not checked
    };
    const Case cases[] = {
        {"solid", &solid, BS_SOLID, RGB(1, 2, 3)},
        {"hatch", &hatch, BS_HATCHED, RGB(4, 5, 6)},
        {"pattern", &patterned, BS_PATTERN, CLR_INVALID},
        {"system", &system, BS_SOLID, ::GetSysColor(COLOR_WINDOW)},
        {"indirect", &indirect, BS_SOLID, RGB(7, 8, 9)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LOGBRUSH lb = {};
        ASSERT_EQ(c.pBrush->GetLogBrush(&lb), static_cast<int>(sizeof(LOGBRUSH)));
        EXPECT_EQ(lb.lbStyle, c.style);
        if (c.color != CLR_INVALID)
        {
            EXPECT_EQ(lb.lbColor, c.color);
        }
    }

    // A pattern brush from an empty bitmap cannot be made: the constructor throws.
    CBitmap empty;
    bool bThrown = false;
    try
    {
        CBrush failing(&empty);
    }
    catch (CResourceException* e)
    {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(GdiBrushTest, DibPatternBrushFromPackedDib)
{
    // A 2x2 32-bit packed DIB: header followed by the pixels.
    struct
    {
        BITMAPINFOHEADER header;
        DWORD pixels[4];
    } dib = {};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 2;
    dib.header.biHeight = 2;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 32;
    dib.header.biCompression = BI_RGB;
    for (DWORD& pixel : dib.pixels)
        pixel = 0x00FF0000;  // blue-green-red order: red

    CBrush fromPointer;
    ASSERT_TRUE(fromPointer.CreateDIBPatternBrush(&dib, DIB_RGB_COLORS));
    LOGBRUSH lb = {};
    ASSERT_GT(fromPointer.GetLogBrush(&lb), 0);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_DIBPATTERN));

    HGLOBAL hDib = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(dib));
    ASSERT_NE(hDib, nullptr);
    memcpy(::GlobalLock(hDib), &dib, sizeof(dib));
    ::GlobalUnlock(hDib);
    CBrush fromGlobal;
    EXPECT_TRUE(fromGlobal.CreateDIBPatternBrush(hDib, DIB_RGB_COLORS));
    fromGlobal.DeleteObject();
    ::GlobalFree(hDib);

    // The pattern paints red.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateTestDib(4, 4);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rect = {0, 0, 4, 4};
    ::FillRect(hDC, &rect, fromPointer);
    EXPECT_EQ(::GetPixel(hDC, 1, 1), RGB(255, 0, 0));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

TEST(GdiFontTest, CreateFontAndLogFontRoundTrip)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(-15, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    LOGFONT lf = {};
    ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(lf.lfHeight, -15);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");

    lf.lfHeight = -30;
    CFont indirect;
    ASSERT_TRUE(indirect.CreateFontIndirect(&lf));
    LOGFONT lf2 = {};
    indirect.GetLogFont(&lf2);
    EXPECT_EQ(lf2.lfHeight, -30);
}

TEST(GdiFontTest, PointFontHeightFollowsTheDeviceResolution)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const int nDpi = dc.GetDeviceCaps(LOGPIXELSY);
    ASSERT_GT(nDpi, 0);

    for (int nTenths : {80, 90, 120, 240})
    {
        SCOPED_TRACE(nTenths);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(nTenths, L"Tahoma", &dc));
        LOGFONT lf = {};
        font.GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, -::MulDiv(nDpi, nTenths, 720));
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
        EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    }

    // Without a DC the screen's resolution counts.
    HDC hScreen = ::GetDC(nullptr);
    const int nScreenDpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    CFont screenFont;
    ASSERT_TRUE(screenFont.CreatePointFont(100, L"Tahoma"));
    LOGFONT lf = {};
    screenFont.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -::MulDiv(nScreenDpi, 100, 720));

    // In a metric mapping mode the height comes out in logical units: 0.1 mm.
    dc.SetMapMode(MM_LOMETRIC);
    LOGFONT request = {};
    request.lfHeight = 720;  // 72 points: one inch, 254 tenths of a millimetre
    ::lstrcpy(request.lfFaceName, L"Tahoma");
    CFont metric;
    ASSERT_TRUE(metric.CreatePointFontIndirect(&request, &dc));
    metric.GetLogFont(&lf);
    EXPECT_LE(std::abs(lf.lfHeight + 254), 2) << lf.lfHeight;
}

TEST(GdiBitmapTest, CreateQueryAndBits)
{
    CBitmap bitmap;
    const BYTE bits[8] = {0xF0, 0, 0x0F, 0, 0xFF, 0, 0x00, 0};  // 4 rows of 8 pixels, word-aligned
    ASSERT_TRUE(bitmap.CreateBitmap(8, 4, 1, 1, bits));
    BITMAP bm = {};
    ASSERT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    BYTE readBack[8] = {};
    EXPECT_EQ(bitmap.GetBitmapBits(sizeof(readBack), readBack), 8u);
    EXPECT_EQ(memcmp(readBack, bits, sizeof(bits)), 0);
    const BYTE newBits[8] = {1, 0, 2, 0, 3, 0, 4, 0};
    EXPECT_EQ(bitmap.SetBitmapBits(sizeof(newBits), newBits), 8u);
    bitmap.GetBitmapBits(sizeof(readBack), readBack);
    EXPECT_EQ(readBack[4], 3);

    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(0, 0));
    bitmap.SetBitmapDimension(30, 40);
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(30, 40));

    BITMAP request = {0, 16, 2, 4, 1, 1, nullptr};
    CBitmap indirect;
    ASSERT_TRUE(indirect.CreateBitmapIndirect(&request));
    indirect.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 16);
}

TEST(GdiBitmapTest, CompatibleAndDibSectionBitmaps)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap compatible;
    ASSERT_TRUE(compatible.CreateCompatibleBitmap(&dc, 10, 6));
    CBitmap discardable;
    ASSERT_TRUE(discardable.CreateDiscardableBitmap(&dc, 3, 3));
    BITMAP bm = {};
    compatible.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 6);

    void* pBits = nullptr;
    CBitmap dib;
    ASSERT_TRUE(dib.Attach(CreateTestDib(5, 7, &pBits)));
    DIBSECTION ds = {};
    EXPECT_EQ(dib.GetObject(sizeof(ds), &ds), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(ds.dsBm.bmBits, pBits);
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    dib.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 7);
}

TEST(GdiBitmapTest, OemBitmapLoadsAndMissingResourceFails)
{
    CBitmap oem;
    EXPECT_TRUE(oem.LoadOEMBitmap(32760));  // the check-box image of the system bitmaps
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(4711));
    EXPECT_EQ(missing.m_hObject, nullptr);
}

TEST(GdiRgnTest, CombinationModesGiveTheExpectedPoints)
{
    CRgn left, right;
    ASSERT_TRUE(left.CreateRectRgn(0, 0, 20, 10));
    ASSERT_TRUE(right.CreateRectRgn(10, 0, 30, 10));

    struct Case
    {
        int mode;
        int kind;
        bool inLeftOnly, inBoth, inRightOnly;
    };
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, false, true, false},
        {RGN_OR, SIMPLEREGION, true, true, true},
        {RGN_XOR, COMPLEXREGION, true, false, true},
        {RGN_DIFF, SIMPLEREGION, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CRgn result;
        ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(result.CombineRgn(&left, &right, c.mode), c.kind);
        EXPECT_EQ(!!result.PtInRegion(5, 5), c.inLeftOnly);
        EXPECT_EQ(!!result.PtInRegion(CPoint(15, 5)), c.inBoth);
        EXPECT_EQ(!!result.PtInRegion(25, 5), c.inRightOnly);
        EXPECT_FALSE(result.PtInRegion(15, 15));
    }

    CRgn copy;
    copy.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(copy.CopyRgn(&left), SIMPLEREGION);
    EXPECT_TRUE(copy.EqualRgn(&left));
    EXPECT_EQ(copy.OffsetRgn(CPoint(5, 5)), SIMPLEREGION);
    EXPECT_FALSE(copy.EqualRgn(&left));
    CRect box;
    EXPECT_EQ(copy.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(5, 5, 25, 15));
    CRect inside(6, 6, 8, 8), outside(40, 40, 50, 50);
    EXPECT_TRUE(copy.RectInRegion(&inside));
    EXPECT_FALSE(copy.RectInRegion(&outside));
    copy.SetRectRgn(CRect(1, 2, 3, 4));
    copy.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(1, 2, 3, 4));
    copy.SetRectRgn(0, 0, 5, 5);
    EXPECT_TRUE(copy.PtInRegion(4, 4));
}

TEST(GdiRgnTest, ShapedRegionsAndRegionData)
{
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    const POINT twoSquares[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {10, 10}, {14, 10}, {14, 14}, {10, 14}};
    const INT counts[] = {4, 4};

    CRgn ellipse, ellipse2, polygon, polyPolygon, roundRect;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 20, 20));
    ASSERT_TRUE(ellipse2.CreateEllipticRgnIndirect(CRect(0, 0, 20, 20)));
    ASSERT_TRUE(polygon.CreatePolygonRgn(triangle, 3, ALTERNATE));
    ASSERT_TRUE(polyPolygon.CreatePolyPolygonRgn(twoSquares, counts, 2, ALTERNATE));
    ASSERT_TRUE(roundRect.CreateRoundRectRgn(0, 0, 20, 20, 10, 10));

    EXPECT_TRUE(ellipse.EqualRgn(&ellipse2));
    EXPECT_TRUE(ellipse.PtInRegion(10, 10));
    EXPECT_FALSE(ellipse.PtInRegion(1, 1));
    EXPECT_TRUE(polygon.PtInRegion(3, 3));
    EXPECT_FALSE(polygon.PtInRegion(18, 18));
    EXPECT_TRUE(polyPolygon.PtInRegion(2, 2));
    EXPECT_TRUE(polyPolygon.PtInRegion(12, 12));
    EXPECT_FALSE(polyPolygon.PtInRegion(7, 7));
    EXPECT_TRUE(roundRect.PtInRegion(10, 1));
    EXPECT_FALSE(roundRect.PtInRegion(0, 0));

    // Region data round trip: the size first, then the data, then a region made from it.
    const int nSize = polyPolygon.GetRegionData(nullptr, 0);
    ASSERT_GT(nSize, static_cast<int>(sizeof(RGNDATAHEADER)));
    std::vector<BYTE> buffer(nSize);
    auto* pData = reinterpret_cast<RGNDATA*>(buffer.data());
    ASSERT_EQ(polyPolygon.GetRegionData(pData, nSize), nSize);
    EXPECT_EQ(pData->rdh.nCount, 2u);
    CRgn rebuilt;
    ASSERT_TRUE(rebuilt.CreateFromData(nullptr, nSize, pData));
    EXPECT_TRUE(rebuilt.EqualRgn(&polyPolygon));
}

TEST(GdiRgnTest, RegionFromPath)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc.BeginPath());
    dc.Rectangle(2, 2, 12, 8);
    ASSERT_TRUE(dc.EndPath());
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateFromPath(&dc));
    EXPECT_TRUE(rgn.PtInRegion(2, 2));
    EXPECT_TRUE(rgn.PtInRegion(10, 6));
    EXPECT_FALSE(rgn.PtInRegion(1, 5));
    EXPECT_FALSE(rgn.PtInRegion(13, 5));
    EXPECT_FALSE(rgn.PtInRegion(5, 9));
}

TEST(GdiPaletteTest, EntriesAndNearestIndex)
{
    struct
    {
        LOGPALETTE lp;
        PALETTEENTRY more[2];
    } request = {{0x300, 3, {{255, 0, 0, 0}}}, {{0, 255, 0, 0}, {0, 0, 255, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&request.lp));
    EXPECT_EQ(palette.GetEntryCount(), 3);

    PALETTEENTRY entries[3] = {};
    EXPECT_EQ(palette.GetPaletteEntries(0, 3, entries), 3u);
    EXPECT_EQ(entries[1].peGreen, 255);
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(10, 10, 240)), 2u);
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 5, 5)), 0u);

    PALETTEENTRY grey = {128, 128, 128, 0};
    EXPECT_EQ(palette.SetPaletteEntries(1, 1, &grey), 1u);
    palette.GetPaletteEntries(1, 1, entries);
    EXPECT_EQ(entries[0].peRed, 128);
    EXPECT_TRUE(palette.ResizePalette(5));
    EXPECT_EQ(palette.GetEntryCount(), 5);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPalette halftone;
    ASSERT_TRUE(halftone.CreateHalftonePalette(&dc));
    EXPECT_GT(halftone.GetEntryCount(), 0);
}
