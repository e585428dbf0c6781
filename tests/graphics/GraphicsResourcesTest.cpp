#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsManagerGDI.h"
#include "graphics/GraphicsResources.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <cstring>
#include <vector>

namespace
{
// What a resource writes into an archive.
template <typename TResource>
std::vector<BYTE> ArchiveBytesOf(TResource& resource)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        resource.SerializeResource(ar);
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

template <typename TResource>
void LoadResourceFrom(TResource& resource, const std::vector<BYTE>& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    resource.SerializeResource(ar);
}

template <typename TValue>
TValue ReadArchived(const std::vector<BYTE>& bytes, size_t nOffset)
{
    TValue value{};
    std::memcpy(&value, bytes.data() + nOffset, sizeof(value));
    return value;
}

CKVXPGradientStopArray TwoResourceStops()
{
    CKVXPGradientStopArray arrStops;
    arrStops.Add(CKVXPGradientStop(CKVXPColor(1.0, 0.0, 0.0, 1.0), 0.0));
    arrStops.Add(CKVXPGradientStop(CKVXPColor(0.0, 0.0, 1.0, 0.5), 1.0));
    return arrStops;
}

CKVXPTransformArray OneResourceTransform()
{
    CKVXPTransformArray arrTransforms;
    CKVXPTransform transform;
    transform.SetTranslate(5.0, 6.0);
    arrTransforms.Add(transform);
    return arrTransforms;
}

// A 32-bit DIB section of one colour, owned by the caller.
HBITMAP CreateResourceTestBitmap(int cx, int cy, DWORD dwPixel)
{
    LPVOID pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), &pv);
    if (hbmp != nullptr)
    {
        for (int i = 0; i < cx * cy; i++)
            static_cast<DWORD*>(pv)[i] = dwPixel;
    }
    return hbmp;
}
}  // namespace

TEST(BrushTest, DefaultBrushArchivesItsEightyEightBytes)
{
    CKVXPBrush brush;
    const std::vector<BYTE> bytes = ArchiveBytesOf(brush);
    ASSERT_EQ(bytes.size(), 88u);
    for (size_t i = 0; i < 64; i++)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(ReadArchived<double>(bytes, 64), 1.0);
    EXPECT_EQ(ReadArchived<int>(bytes, 72), 0);
    EXPECT_EQ(ReadArchived<int>(bytes, 76), 0);
    EXPECT_EQ(ReadArchived<int>(bytes, 80), 0);
    EXPECT_EQ(ReadArchived<int>(bytes, 84), -1);
}

TEST(BrushTest, ArchiveRoundTripKeepsColoursAndDropsTheWatermark)
{
    CKVXPBrush brush(CKVXPColor(0.25, 0.5, 0.75, 1.0), CKVXPColor(1.0, 0.0, 0.0, 0.5), CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP, 0.625);
    brush.SetPenCacheKey(3, PS_DOT);
    brush.SetBevelSize(4);
    const std::vector<BYTE> bytes = ArchiveBytesOf(brush);
    ASSERT_EQ(bytes.size(), 88u);
    EXPECT_EQ(ReadArchived<double>(bytes, 8), 0.5);
    EXPECT_EQ(ReadArchived<double>(bytes, 56), 0.5);
    EXPECT_EQ(ReadArchived<int>(bytes, 72), CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP);

    CKVXPBrush loaded;
    loaded.SetImage(CKVXPImage(101, _T("PNG")), CKVXPColor(), TRUE);
    LoadResourceFrom(loaded, bytes);
    EXPECT_EQ(loaded.GetColor(), brush.GetColor());
    EXPECT_EQ(loaded.GetGradientColor(), brush.GetGradientColor());
    EXPECT_EQ(loaded.GetGradientType(), CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP);
    EXPECT_EQ(loaded.GetOpacity(), 0.625);
    EXPECT_EQ(loaded.GetPenWidth(), 3);
    EXPECT_EQ(loaded.GetPenStyle(), PS_DOT);
    EXPECT_EQ(loaded.GetBevelSize(), 4);
    EXPECT_FALSE(loaded.IsWatermarkImage());
}

TEST(BrushTest, SetColorsKeepsTheNativeBrushOnlyForTheStoredValues)
{
    const CKVXPColor red(1.0, 0.0, 0.0, 1.0);
    CKVXPGraphicsManagerGDI manager;
    // Red, no second colour, a linear stop gradient (kind 2), opacity 1.
    auto makeStopBrush = [&](CKVXPBrush& brush) {
        brush.SetColor(red);
        brush.SetLinearGradientStops(TwoResourceStops(), CKVXPGradientPoint(0, 0), CKVXPGradientPoint(1, 0), OneResourceTransform());
        brush.SetTransformsApplied(TRUE);
        return manager.CreateBrush(brush);
    };

    CKVXPBrush brush;
    const LPVOID hNative = makeStopBrush(brush);
    ASSERT_NE(hNative, nullptr);
    brush.SetColors(red, CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL, 1.0);
    EXPECT_EQ(brush.GetNativeHandle(), hNative);
    EXPECT_EQ(brush.GetGradientStops().GetSize(), 2);
    EXPECT_TRUE(brush.AreTransformsApplied());

    struct
    {
        CKVXPColor color1, color2;
        int nType;
        double dblOpacity;
    } const changes[] = {
        {CKVXPColor(0.0, 1.0, 0.0, 1.0), CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL, 1.0},
        {red, CKVXPColor(0.0, 0.0, 0.0, 1.0), CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL, 1.0},
        {red, CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_VERTICAL, 1.0},
        {red, CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL, 0.5},
    };
    for (const auto& c : changes)
    {
        CKVXPBrush changed;
        ASSERT_NE(makeStopBrush(changed), nullptr);
        changed.SetColors(c.color1, c.color2, c.nType, c.dblOpacity);
        EXPECT_EQ(changed.GetNativeHandle(), nullptr) << c.nType << " " << c.dblOpacity;
        // The owner stays, so the next draw re-creates the brush in the same manager.
        EXPECT_EQ(changed.GetManager(), &manager);
        EXPECT_TRUE(changed.GetGradientStops().IsEmpty());
        EXPECT_EQ(changed.GetGradientTransforms().GetSize(), 1);
        EXPECT_FALSE(changed.AreTransformsApplied());
    }
}

TEST(BrushTest, ImageBrushLosesItsImageToNewColoursButNotToAnOpacity)
{
    HBITMAP hbmp = CreateResourceTestBitmap(4, 4, 0xFF102030u);
    ASSERT_NE(hbmp, nullptr);
    const CKVXPImage image(hbmp, FALSE, FALSE);

    CKVXPBrush brush;
    brush.SetImage(image, CKVXPColor(0.0, 0.0, 1.0, 1.0), TRUE);
    ASSERT_NE(brush.GetImage(), nullptr);
    EXPECT_NE(brush.GetImage(), &image);
    EXPECT_TRUE(brush.GetImage()->IsEqual(image));
    EXPECT_TRUE(brush.IsWatermarkImage());
    EXPECT_EQ(brush.GetGradientType(), CKVXPBrush::BRUSH_GRADIENT_NONE);

    CKVXPGraphicsManagerGDI manager;
    const LPVOID hNative = manager.CreateBrush(brush);
    ASSERT_NE(hNative, nullptr);
    brush.SetColors(CKVXPColor(0.0, 0.0, 1.0, 1.0), CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_NONE, 0.5);
    EXPECT_EQ(brush.GetOpacity(), 0.5);
    EXPECT_EQ(brush.GetNativeHandle(), hNative);
    EXPECT_FALSE(brush.GetImage()->IsNull());

    brush.SetColors(CKVXPColor(0.0, 1.0, 0.0, 1.0), CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_NONE, 0.5);
    ASSERT_NE(brush.GetImage(), nullptr);
    EXPECT_TRUE(brush.GetImage()->IsNull());
    EXPECT_EQ(brush.GetNativeHandle(), nullptr);

    // The same image again changes nothing; an image without a source removes the brush's copy.
    brush.SetImage(image, CKVXPColor(0.0, 0.0, 1.0, 1.0), TRUE);
    const CKVXPImage* pCopy = brush.GetImage();
    brush.SetImage(image, CKVXPColor(0.0, 0.0, 1.0, 1.0), TRUE);
    EXPECT_EQ(brush.GetImage(), pCopy);
    brush.SetImage(CKVXPImage(), CKVXPColor(0.0, 0.0, 1.0, 1.0), TRUE);
    EXPECT_EQ(brush.GetImage(), nullptr);
    ::DeleteObject(hbmp);
}

TEST(BrushTest, CopyFromHonoursEmptyBrushesAndCopiesEverythingElse)
{
    CKVXPBrush source(CKVXPColor(0.5, 0.5, 0.5, 1.0));
    source.SetRadialGradientStops(TwoResourceStops(), CKVXPGradientPoint(0.5, 0.5), CKVXPGradientPoint(0.25, 0.75),
                                  CKVXPGradientPoint(0.4, 0.6), OneResourceTransform(), CKVXPBrush::SpreadReflect);

    CKVXPBrush empty;
    EXPECT_FALSE(empty.CopyFrom(source, FALSE, TRUE));
    EXPECT_TRUE(empty.IsEmpty());
    CKVXPBrush solid(CKVXPColor(0.0, 1.0, 0.0, 1.0));
    EXPECT_FALSE(solid.CopyFrom(CKVXPBrush(), TRUE, FALSE));
    EXPECT_EQ(solid.GetColor(), CKVXPColor(0.0, 1.0, 0.0, 1.0));

    CKVXPGraphicsManagerGDI manager;
    ASSERT_NE(manager.CreateBrush(solid), nullptr);
    EXPECT_TRUE(solid.CopyFrom(source));
    EXPECT_EQ(solid.GetNativeHandle(), nullptr);
    EXPECT_EQ(solid.GetManager(), nullptr);
    EXPECT_TRUE(solid.IsEqual(source));
    EXPECT_EQ(solid.GetGradientType(), CKVXPBrush::BRUSH_GRADIENT_RADIAL_CENTER);
    EXPECT_EQ(solid.GetGradientStops().GetSize(), 2);
    EXPECT_EQ(solid.GetGradientPoint1(), CKVXPGradientPoint(0.5, 0.5));
    EXPECT_EQ(solid.GetGradientPoint2(), CKVXPGradientPoint(0.4, 0.6));
    EXPECT_EQ(solid.GetGradientPoint3(), CKVXPGradientPoint(0.25, 0.75));
    EXPECT_EQ(solid.GetGradientTransforms().GetSize(), 1);
    EXPECT_EQ(solid.GetSpreadMethod(), CKVXPBrush::SpreadReflect);

    // An equal brush is left alone, native brush included.
    CKVXPBrush same(CKVXPColor(0.0, 1.0, 0.0, 1.0));
    const LPVOID hNative = manager.CreateBrush(same);
    EXPECT_TRUE(same.CopyFrom(CKVXPBrush(CKVXPColor(0.0, 1.0, 0.0, 1.0))));
    EXPECT_EQ(same.GetNativeHandle(), hNative);

    // A copy constructed from a brush has its own image.
    HBITMAP hbmp = CreateResourceTestBitmap(2, 2, 0xFF000000u);
    CKVXPBrush imageBrush;
    imageBrush.SetImage(CKVXPImage(hbmp, FALSE, FALSE));
    const CKVXPBrush copy(imageBrush);
    ASSERT_NE(copy.GetImage(), nullptr);
    EXPECT_NE(copy.GetImage(), imageBrush.GetImage());
    EXPECT_TRUE(copy.IsEqual(imageBrush));
    ::DeleteObject(hbmp);
}

TEST(BrushTest, EqualityLooksAtStopsBothWays)
{
    CKVXPBrush plain(CKVXPColor(1.0, 0.0, 0.0, 1.0), CKVXPColor(), CKVXPBrush::BRUSH_GRADIENT_HORIZONTAL);
    CKVXPBrush stops(CKVXPColor(1.0, 0.0, 0.0, 1.0));
    stops.SetLinearGradientStops(TwoResourceStops(), CKVXPGradientPoint(), CKVXPGradientPoint(1, 1));
    EXPECT_FALSE(plain.IsEqual(stops));
    EXPECT_FALSE(stops.IsEqual(plain));
    // Copying a stop gradient into a brush equal but for the stops copies the stops.
    EXPECT_TRUE(plain.CopyFrom(stops));
    EXPECT_EQ(plain.GetGradientStops().GetSize(), 2);

    struct
    {
        const char* pszWhat;
        void (*pfnChange)(CKVXPBrush&);
    } const differences[] = {
        {"pen", [](CKVXPBrush& b) { b.SetPenCacheKey(2, 0); }},
        {"bevel", [](CKVXPBrush& b) { b.SetBevelSize(3); }},
        {"opacity", [](CKVXPBrush& b) { b.SetOpacity(0.25); }},
        {"stop colour", [](CKVXPBrush& b) { b.MakeGray(); }},
    };
    for (const auto& d : differences)
    {
        CKVXPBrush changed(stops);
        d.pfnChange(changed);
        EXPECT_FALSE(changed.IsEqual(stops)) << d.pszWhat;
    }
    // Gradient points are not compared.
    CKVXPBrush moved(CKVXPColor(1.0, 0.0, 0.0, 1.0));
    moved.SetLinearGradientStops(TwoResourceStops(), CKVXPGradientPoint(5, 5), CKVXPGradientPoint(9, 9));
    EXPECT_TRUE(moved.IsEqual(stops));
}

TEST(BrushTest, OpacityMaskIsWhiteWithTheFactoredOpacity)
{
    CKVXPBrush solid(CKVXPColor(1.0, 0.0, 0.0, 0.5), 0.8);
    solid.MakeOpacityMask(0.5);
    EXPECT_EQ(solid.GetColor(), CKVXPColor(1.0, 1.0, 1.0, 1.0));
    EXPECT_DOUBLE_EQ(solid.GetOpacity(), 0.25);

    CKVXPBrush opaque(CKVXPColor(1.0, 0.0, 0.0, 1.0), 0.8);
    opaque.MakeOpacityMask();
    EXPECT_DOUBLE_EQ(opaque.GetOpacity(), 0.8);

    CKVXPBrush gradient(CKVXPColor(1.0, 0.0, 0.0, 1.0), 0.6);
    gradient.SetLinearGradientStops(TwoResourceStops(), CKVXPGradientPoint(), CKVXPGradientPoint(1, 0));
    gradient.MakeOpacityMask();
    ASSERT_EQ(gradient.GetGradientStops().GetSize(), 2);
    EXPECT_EQ(gradient.GetGradientStops()[0].color, CKVXPColor(1.0, 1.0, 1.0, 0.6));
    EXPECT_EQ(gradient.GetGradientStops()[1].color, CKVXPColor(1.0, 1.0, 1.0, 0.3));
}

TEST(BrushTest, ColourOperationsReachStopsAndReleaseOnlyOnChange)
{
    CKVXPGraphicsManagerGDI manager;
    CKVXPBrush empty;
    ASSERT_NE(manager.CreateBrush(empty), nullptr);
    const LPVOID hNative = empty.GetNativeHandle();
    empty.Invert();
    empty.MakeGray();
    EXPECT_EQ(empty.GetNativeHandle(), hNative);

    CKVXPBrush brush(CKVXPColor(1.0, 0.0, 0.0, 1.0), CKVXPColor(0.0, 0.0, 0.0, 1.0), CKVXPBrush::BRUSH_GRADIENT_VERTICAL);
    brush.SetLinearGradientStops(TwoResourceStops(), CKVXPGradientPoint(), CKVXPGradientPoint(1, 0));
    ASSERT_NE(manager.CreateBrush(brush), nullptr);
    brush.Invert();
    EXPECT_EQ(brush.GetNativeHandle(), nullptr);
    EXPECT_EQ(static_cast<COLORREF>(brush.GetGradientStops()[0].color), RGB(0, 255, 255));
    EXPECT_EQ(static_cast<COLORREF>(brush.GetGradientColor()), RGB(255, 255, 255));

    brush.MultiplyOpacity(0.5);
    EXPECT_EQ(brush.GetGradientStops()[1].color.a, 0.25);
    EXPECT_EQ(brush.GetOpacity(), 1.0);

    CKVXPBrush other(CKVXPColor(0.0, 0.0, 0.0, 1.0), 0.0);
    CKVXPBrush mixed(CKVXPColor(1.0, 1.0, 1.0, 1.0), 1.0);
    mixed.Mix(other, 0.25);
    EXPECT_DOUBLE_EQ(mixed.GetOpacity(), 0.25);

    CKVXPBrush lighter;
    lighter.SetImage(CKVXPImage(7, RT_BITMAP));
    lighter.MakeLighter(0.4);
    EXPECT_DOUBLE_EQ(lighter.GetImage()->GetLightRatio(), 1.4);
    lighter.MakeDarker(0.3);
    EXPECT_DOUBLE_EQ(lighter.GetImage()->GetLightRatio(), 0.3);
}

TEST(StrokeStyleTest, DefaultIsFlatMiterSolidWithoutDashes)
{
    CKVXPStrokeStyle style;
    EXPECT_TRUE(style.IsDefault());
    EXPECT_TRUE(CKVXPStrokeStyle(0, 0, 0, 0, 10.0f, 0, 0.0f).IsDefault());
    EXPECT_FALSE(CKVXPStrokeStyle(0, 0, 0, 0, 10.0f, 1, 0.0f).IsDefault());
    CKVXPFloatArray arrDashes;
    style.SetDashes(arrDashes);
    EXPECT_FALSE(style.IsDefault());
    EXPECT_EQ(style.GetDashStyle(), CKVXPStrokeStyle::DASH_STYLE_CUSTOM);
}

TEST(StrokeStyleTest, DashStylesHaveTheirNamesInTheLibraryTexts)
{
    WCHAR szText[128] = {};
    ASSERT_GT(::LoadStringW(::GetModuleHandleW(nullptr), CKVXPStrokeStyle::DashStyleNamesTextID, szText, 128), 0);
    EXPECT_STREQ(szText, L"Solid\nDash\nDot\nDash Dot\nDash Dot Dot");
}

TEST(StrokeStyleTest, ArchiveLayoutAndRoundTrip)
{
    CKVXPStrokeStyle style(1, 2, 3, 1, 4.5f, 0, 0.0f);
    CKVXPFloatArray arrDashes;
    arrDashes.Add(2.0f);
    arrDashes.Add(0.5f);
    style.SetDashes(arrDashes);
    style.SetDashOffset(1.25f);
    const std::vector<BYTE> bytes = ArchiveBytesOf(style);
    // 7 four-byte values, a 2-byte count, two floats.
    ASSERT_EQ(bytes.size(), 7u * 4 + 2 + 2 * 4);
    EXPECT_EQ(ReadArchived<int>(bytes, 0), 1);
    EXPECT_EQ(ReadArchived<int>(bytes, 8), 3);
    EXPECT_EQ(ReadArchived<float>(bytes, 16), 4.5f);
    EXPECT_EQ(ReadArchived<int>(bytes, 20), CKVXPStrokeStyle::DASH_STYLE_CUSTOM);
    EXPECT_EQ(ReadArchived<float>(bytes, 24), 1.25f);
    EXPECT_EQ(ReadArchived<WORD>(bytes, 28), 2);
    EXPECT_EQ(ReadArchived<float>(bytes, 34), 0.5f);

    CKVXPStrokeStyle loaded;
    LoadResourceFrom(loaded, bytes);
    EXPECT_TRUE(loaded.IsEqual(style));
    const CKVXPStrokeStyle copy(style);
    EXPECT_TRUE(copy.IsEqual(style));
    arrDashes[1] = 0.75f;
    loaded.SetDashes(arrDashes);
    EXPECT_FALSE(loaded.IsEqual(style));
}

TEST(StrokeStyleTest, SettersReleaseTheNativeStyleOnlyOnChange)
{
    // GDI makes no native stroke style: a stand-in handle shows whether Destroy ran.
    CKVXPGraphicsManagerGDI manager;
    CKVXPStrokeStyle style;
    auto attach = [&]() { style.SetNativeHandle(&manager, reinterpret_cast<LPVOID>(1)); };
    struct
    {
        const char* pszWhat;
        void (*pfnSet)(CKVXPStrokeStyle&);
        BOOL bChanges;
    } const cases[] = {
        {"same start cap", [](CKVXPStrokeStyle& s) { s.SetStartCap(s.GetStartCap()); }, FALSE},
        {"end cap", [](CKVXPStrokeStyle& s) { s.SetEndCap(s.GetEndCap() + 1); }, TRUE},
        {"same miter", [](CKVXPStrokeStyle& s) { s.SetMiterLimit(s.GetMiterLimit()); }, FALSE},
        {"miter", [](CKVXPStrokeStyle& s) { s.SetMiterLimit(s.GetMiterLimit() + 1.0f); }, TRUE},
        {"same dash style", [](CKVXPStrokeStyle& s) { s.SetDashStyle(s.GetDashStyle(), s.GetDashOffset()); }, FALSE},
        {"dash offset", [](CKVXPStrokeStyle& s) { s.SetDashStyle(s.GetDashStyle(), s.GetDashOffset() + 1.0f); }, TRUE},
        {"join", [](CKVXPStrokeStyle& s) { s.SetLineJoin(s.GetLineJoin() + 1); }, TRUE},
    };
    for (const auto& c : cases)
    {
        attach();
        c.pfnSet(style);
        EXPECT_EQ(style.GetNativeHandle() == nullptr, c.bChanges != FALSE) << c.pszWhat;
    }
    style.Destroy(TRUE);
}

TEST(ImageTest, StringResourceTypeIsKeptAsACopy)
{
    TCHAR szType[8];
    ::lstrcpy(szType, _T("PNG"));
    CKVXPImage image(100, szType);
    CKVXPImage later;
    later.Load(100, szType);
    ::lstrcpy(szType, _T("XYZ"));
    EXPECT_STREQ(image.GetResourceType(), _T("PNG"));
    EXPECT_STREQ(later.GetResourceType(), _T("PNG"));
    EXPECT_NE(image.GetResourceType(), szType);

    const CKVXPImage other(100, _T("PNG"));
    EXPECT_TRUE(image.IsEqual(other));
    EXPECT_FALSE(image.IsEqual(CKVXPImage(100, _T("SVG"))));
    const CKVXPImage copy(image);
    EXPECT_STREQ(copy.GetResourceType(), _T("PNG"));
    EXPECT_NE(copy.GetResourceType(), image.GetResourceType());
    EXPECT_TRUE(copy.IsEqual(image));

    // An integer type stays a value.
    const CKVXPImage bitmap(100, RT_BITMAP);
    EXPECT_EQ(bitmap.GetResourceType(), RT_BITMAP);
    EXPECT_TRUE(bitmap.IsEqual(CKVXPImage(100, RT_BITMAP)));
    EXPECT_FALSE(bitmap.IsEqual(CKVXPImage(100, RT_RCDATA)));
    EXPECT_FALSE(bitmap.IsEqual(image));
}

TEST(ImageTest, EachSourceMakesTheImageNonNull)
{
    const BYTE data[] = {1, 2, 3};
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    HBITMAP hbmp = CreateResourceTestBitmap(2, 2, 0xFF000000u);
    EXPECT_TRUE(CKVXPImage().IsNull());
    EXPECT_TRUE(CKVXPDefaultImage.IsNull());
    EXPECT_FALSE(CKVXPImage(5).IsNull());
    EXPECT_FALSE(CKVXPImage(hbmp, FALSE, FALSE).IsNull());
    EXPECT_FALSE(CKVXPImage(hIcon, CSize(16, 16), TRUE, FALSE).IsNull());
    CKVXPImage path;
    path.SetPath(_T("C:\\pictures\\a.svg"));
    EXPECT_FALSE(path.IsNull());
    CKVXPImage bytes;
    bytes.SetData(data, sizeof(data), TRUE);
    EXPECT_FALSE(bytes.IsNull());
    EXPECT_NE(bytes.GetData(), data);
    EXPECT_TRUE(bytes.IsOwnHandles());
    bytes.SetData(data, sizeof(data), FALSE);
    EXPECT_EQ(bytes.GetData(), data);
    EXPECT_FALSE(bytes.IsOwnHandles());
    bytes.Clear();
    EXPECT_TRUE(bytes.IsNull());
    ::DeleteObject(hbmp);
}

TEST(ImageTest, CopyOfAnOwningImageDuplicatesItsSources)
{
    const BYTE data[] = {9, 8, 7, 6};
    auto* pFirst = new CKVXPImage(CreateResourceTestBitmap(3, 2, 0xFF336699u), TRUE, TRUE);
    CKVXPImage copy(*pFirst);
    ASSERT_NE(copy.GetBitmap(), nullptr);
    EXPECT_NE(copy.GetBitmap(), pFirst->GetBitmap());
    EXPECT_TRUE(copy.IsOwnHandles());
    EXPECT_TRUE(copy.IsIgnoreAlpha());
    const HBITMAP hFirst = pFirst->GetBitmap();
    {
        CKVXPImage second(*pFirst);
        EXPECT_NE(second.GetBitmap(), hFirst);
    }
    BITMAP bm{};
    EXPECT_EQ(::GetObject(hFirst, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    delete pFirst;
    EXPECT_EQ(::GetObject(copy.GetBitmap(), sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);

    CKVXPImage owningData;
    owningData.SetData(data, sizeof(data));
    CKVXPImage dataCopy;
    dataCopy = owningData;
    EXPECT_NE(dataCopy.GetData(), owningData.GetData());
    EXPECT_EQ(std::memcmp(dataCopy.GetData(), data, sizeof(data)), 0);

    CKVXPImage sharing;
    sharing.SetData(data, sizeof(data), FALSE);
    CKVXPImage sharingCopy(sharing);
    EXPECT_EQ(sharingCopy.GetData(), data);
    EXPECT_TRUE(sharingCopy.IsEqual(sharing));
}

TEST(ImageTest, RatioSettersClampTheirRanges)
{
    struct
    {
        int nSetter;
        double dblValue;
        double dblExpected;
    } const cases[] = {
        {0, 0.4, 0.4}, {0, -1.0, 0.0}, {0, 2.0, 1.0}, {1, 0.4, 1.4}, {1, -1.0, 1.0},
        {1, 3.0, 2.0}, {2, 0.5, 2.5}, {2, -0.5, 2.0}, {2, 5.0, 3.0},
    };
    for (const auto& c : cases)
    {
        CKVXPImage image;
        if (c.nSetter == 0)
            image.SetDarkerRatio(c.dblValue);
        else if (c.nSetter == 1)
            image.SetLighterRatio(c.dblValue);
        else
            image.SetLightnessRatio(c.dblValue);
        EXPECT_DOUBLE_EQ(image.GetLightRatio(), c.dblExpected) << c.nSetter << " " << c.dblValue;
    }
    CKVXPImage image;
    image.SetLightnessRatio(0.5);
    image.SetColorTheme(CKVXPColor(1.0, 0.0, 0.0, 0.5));
    image.SetGrayFactor(0.7);
    EXPECT_FALSE(image.IsEqual(CKVXPImage()));
    image.ClearEffects();
    EXPECT_TRUE(image.IsEqual(CKVXPImage()));
}

TEST(ImageTest, GdiDrawsAnIconSourceAtTheIconSize)
{
    HICON hIcon = static_cast<HICON>(::CopyIcon(::LoadIcon(nullptr, IDI_APPLICATION)));
    ASSERT_NE(hIcon, nullptr);
    CKVXPGraphicsManagerGDI manager;
    struct
    {
        CSize sizeIcon;
        BOOL bAlpha;
    } const cases[] = {{CSize(20, 20), TRUE}, {CSize(16, 16), FALSE}};
    for (const auto& c : cases)
    {
        const CKVXPImage image(hIcon, c.sizeIcon, c.bAlpha, FALSE);
        EXPECT_EQ(image.GetSize(&manager), CKVXPSize(c.sizeIcon.cx, c.sizeIcon.cy)) << c.bAlpha;
        const CKVXPImageStrip* pStrip = static_cast<const CKVXPImageStrip*>(image.GetNativeHandle());
        ASSERT_NE(pStrip, nullptr);
        EXPECT_EQ(pStrip->GetCount(), 1);
    }
    const CKVXPImage natural(hIcon, CSize(), TRUE, TRUE);
    const CKVXPSize sizeNatural = natural.GetSize(&manager);
    EXPECT_GT(sizeNatural.width, 0.0);
    EXPECT_EQ(sizeNatural.width, sizeNatural.height);
}

TEST(ImageTest, NativeImagesAreCopiedAndReleasedThroughTheOwner)
{
    HBITMAP hbmp = CreateResourceTestBitmap(5, 4, 0xFF204080u);
    CKVXPGraphicsManagerGDI manager;
    CKVXPImage image(hbmp, FALSE, FALSE);
    ASSERT_NE(manager.CreateImage(image), nullptr);
    EXPECT_EQ(image.GetSize(), CKVXPSize(5, 4));

    CKVXPImage copy(image);
    ASSERT_NE(copy.GetNativeHandle(), nullptr);
    EXPECT_NE(copy.GetNativeHandle(), image.GetNativeHandle());
    EXPECT_EQ(copy.GetManager(), &manager);
    EXPECT_EQ(copy.GetSize(), CKVXPSize(5, 4));

    // A new destination size releases the native image and takes the image off the owner's list,
    // so that the list never holds an image that has forgotten its owner.
    copy.SetSize(CKVXPSize(10, 8));
    EXPECT_EQ(copy.GetNativeHandle(), nullptr);
    EXPECT_FALSE(manager.IsResourceListed(&copy));
    EXPECT_EQ(copy.GetDestSize(), CKVXPSize(10, 8));
    EXPECT_EQ(copy.GetSize(), CKVXPSize());

    image.Load(3, RT_BITMAP);
    EXPECT_EQ(image.GetNativeHandle(), nullptr);
    EXPECT_FALSE(manager.IsResourceListed(&image));
    ::DeleteObject(hbmp);
}
