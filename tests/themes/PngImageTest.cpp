#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "dialogs/ResourceData.h"
#include "tests/TestSupport.h"
#include "themes/DrawHelper.h"
#include "themes/PngImage.h"

#include <png.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// What a fixture PNG holds; rows are the raw PNG bytes of each row, top row first.
struct PngFixture
{
    png_uint_32 nWidth = 0;
    png_uint_32 nHeight = 0;
    int nBitDepth = 8;
    int nColorType = PNG_COLOR_TYPE_RGB;
    std::vector<png_color> palette;
    std::vector<png_byte> trans;
    double dGamma = 0;
    BOOL bInterlace = FALSE;
    std::vector<Bytes> rows;
};

struct WriterState
{
    png_structp png;
    png_infop info;
};

void PNGCBAPI AppendBytes(png_structp png, png_bytep pData, size_t nLength)
{
    Bytes* pOut = static_cast<Bytes*>(png_get_io_ptr(png));
    pOut->insert(pOut->end(), pData, pData + nLength);
}

void PNGCBAPI NoFlush(png_structp)
{
}

// libpng leaves this frame through longjmp on errors, so it keeps its state in the caller's records.
BOOL EncodeFixture(const PngFixture* pFixture, png_bytep* ppRows, Bytes* pOut, WriterState* pState)
{
    pState->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (pState->png == nullptr)
        return FALSE;
    pState->info = png_create_info_struct(pState->png);
    if (setjmp(png_jmpbuf(pState->png)))
    {
        png_destroy_write_struct(&pState->png, &pState->info);
        return FALSE;
    }
    png_set_write_fn(pState->png, pOut, AppendBytes, NoFlush);
    png_set_IHDR(pState->png, pState->info, pFixture->nWidth, pFixture->nHeight, pFixture->nBitDepth,
        pFixture->nColorType, pFixture->bInterlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!pFixture->palette.empty())
        png_set_PLTE(pState->png, pState->info, pFixture->palette.data(), static_cast<int>(pFixture->palette.size()));
    if (!pFixture->trans.empty())
        png_set_tRNS(pState->png, pState->info, pFixture->trans.data(), static_cast<int>(pFixture->trans.size()), nullptr);
    if (pFixture->dGamma != 0)
        png_set_gAMA(pState->png, pState->info, pFixture->dGamma);
    png_write_info(pState->png, pState->info);
    png_write_image(pState->png, ppRows);
    png_write_end(pState->png, nullptr);
    png_destroy_write_struct(&pState->png, &pState->info);
    return TRUE;
}

Bytes WriteFixture(const PngFixture& fixture)
{
    std::vector<png_bytep> rows;
    for (const Bytes& row : fixture.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    Bytes out;
    WriterState state = {};
    if (!EncodeFixture(&fixture, rows.data(), &out, &state))
        out.clear();
    return out;
}

// An 8x8 RGBA image with a gradient and a gAMA chunk, optionally interlaced.
PngFixture Rgba8x8(BOOL bInterlace)
{
    PngFixture f;
    f.nWidth = 8;
    f.nHeight = 8;
    f.nColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    f.dGamma = 1 / 2.2;
    f.bInterlace = bInterlace;
    for (int y = 0; y < 8; y++)
    {
        Bytes row;
        for (int x = 0; x < 8; x++)
            row.insert(row.end(), {BYTE(x * 32), BYTE(y * 32), BYTE(x * y), BYTE(255 - x * 16)});
        f.rows.push_back(row);
    }
    return f;
}

// A pixel of a loaded bitmap, counted from the top: 0xAARRGGBB, alpha 0 in 24-bit bitmaps.
DWORD PixelAt(HBITMAP hBitmap, int x, int y)
{
    DIBSECTION ds = {};
    if (::GetObject(hBitmap, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)))
        return 0xDEADBEEF;
    ::GdiFlush();
    int nBytes = ds.dsBm.bmBitsPixel / 8;
    int nRow = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
    const BYTE* p = static_cast<const BYTE*>(ds.dsBm.bmBits) + nRow * ds.dsBm.bmWidthBytes + x * nBytes;
    return (nBytes == 4 ? DWORD(p[3]) << 24 : 0) | DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0];
}

DIBSECTION DibOf(HBITMAP hBitmap)
{
    DIBSECTION ds = {};
    ::GetObject(hBitmap, sizeof(ds), &ds);
    return ds;
}

// A DIB section of any depth with a grey palette, for the bitmaps the writer must refuse.
HBITMAP CreateDib(int cx, int cy, int nBits, void** ppBits)
{
    struct
    {
        BITMAPINFOHEADER bmih;
        RGBQUAD colors[256];
    } bmi = {};
    bmi.bmih.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmih.biWidth = cx;
    bmi.bmih.biHeight = cy;
    bmi.bmih.biPlanes = 1;
    bmi.bmih.biBitCount = static_cast<WORD>(nBits);
    bmi.bmih.biCompression = BI_RGB;
    for (int i = 0; i < 256; i++)
        bmi.colors[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
    return ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, ppBits, nullptr, 0);
}

// The straight RGBA bytes of a PNG, decoded by libpng alone.
Bytes DecodeRgba(const BYTE* pData, size_t nSize, png_uint_32& nWidth, png_uint_32& nHeight)
{
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    Bytes pixels;
    if (!png_image_begin_read_from_memory(&image, pData, nSize))
        return pixels;
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        pixels.clear();
    nWidth = image.width;
    nHeight = image.height;
    png_image_free(&image);
    return pixels;
}

DWORD Crc32(const BYTE* p, size_t n)
{
    DWORD crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; i++)
    {
        crc ^= p[i];
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian(BYTE* p, DWORD dw)
{
    p[0] = BYTE(dw >> 24);
    p[1] = BYTE(dw >> 16);
    p[2] = BYTE(dw >> 8);
    p[3] = BYTE(dw);
}

DWORD GetBigEndian(const BYTE* p)
{
    return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3];
}

// Offsets of the chunks of a PNG (each at its length field), as far as the lengths are sane.
std::vector<size_t> ChunkOffsets(const Bytes& png)
{
    std::vector<size_t> offsets;
    for (size_t pos = 8; pos + 12 <= png.size();)
    {
        offsets.push_back(pos);
        pos += 12 + GetBigEndian(&png[pos]);
    }
    return offsets;
}

// Rewrites the CRC of the chunk at nOffset so that libpng gets past its check.
void FixCrc(Bytes& png, size_t nOffset)
{
    size_t nLength = GetBigEndian(&png[nOffset]);
    if (nOffset + 12 + nLength > png.size())
        return;
    PutBigEndian(&png[nOffset + 8 + nLength], Crc32(&png[nOffset + 4], nLength + 4));
}

struct LoadCase
{
    const char* pszName;
    PngFixture fixture;
    int nBits;
    std::vector<std::pair<POINT, DWORD>> pixels;
};

std::vector<LoadCase> LoadCases()
{
    std::vector<LoadCase> cases;

    PngFixture palette;
    palette.nWidth = 2;
    palette.nHeight = 2;
    palette.nColorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    palette.rows = {{0, 1}, {2, 3}};
    cases.push_back({"palette", palette, 24,
        {{{0, 0}, 0xFF0000}, {{1, 0}, 0x00FF00}, {{0, 1}, 0x0000FF}, {{1, 1}, 0xFFFFFF}}});

    PngFixture paletteTrns = palette;
    paletteTrns.trans = {0, 128};
    cases.push_back({"palette with tRNS", paletteTrns, 32,
        {{{0, 0}, 0x00FF0000}, {{1, 0}, 0x8000FF00}, {{0, 1}, 0xFF0000FF}, {{1, 1}, 0xFFFFFFFF}}});

    PngFixture grey16;
    grey16.nWidth = 2;
    grey16.nHeight = 1;
    grey16.nBitDepth = 16;
    grey16.nColorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    grey16.rows = {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF, 0x00, 0x10}};
    cases.push_back({"16-bit grey with alpha", grey16, 32, {{{0, 0}, 0xAB121212}, {{1, 0}, 0x00FFFFFF}}});

    PngFixture grey1;
    grey1.nWidth = 3;
    grey1.nHeight = 1;
    grey1.nBitDepth = 1;
    grey1.nColorType = PNG_COLOR_TYPE_GRAY;
    grey1.rows = {{0xA0}};
    cases.push_back({"1-bit grey", grey1, 24, {{{0, 0}, 0xFFFFFF}, {{1, 0}, 0x000000}, {{2, 0}, 0xFFFFFF}}});

    PngFixture rgbInterlaced;
    rgbInterlaced.nWidth = 3;
    rgbInterlaced.nHeight = 3;
    rgbInterlaced.bInterlace = TRUE;
    for (int y = 0; y < 3; y++)
        rgbInterlaced.rows.push_back({BYTE(10 * y), 1, 2, BYTE(10 * y + 1), 3, 4, BYTE(10 * y + 2), 5, 6});
    cases.push_back({"interlaced RGB", rgbInterlaced, 24,
        {{{0, 0}, 0x000102}, {{2, 0}, 0x020506}, {{1, 1}, 0x0B0304}, {{2, 2}, 0x160506}}});

    cases.push_back({"RGBA with gAMA 1/2.2", Rgba8x8(FALSE), 32, {{{0, 0}, 0xFF000000}, {{7, 7}, 0x8FE0E031}}});
    return cases;
}
}  // namespace

TEST(PngImageLoad, DecodesEachFormatToTheExpectedBitmap)
{
    for (const LoadCase& c : LoadCases())
    {
        SCOPED_TRACE(c.pszName);
        Bytes png = WriteFixture(c.fixture);
        ASSERT_FALSE(png.empty());

        CKVXPPngImage image;
        ASSERT_TRUE(image.LoadFromBuffer(png.data(), static_cast<UINT>(png.size())));
        DIBSECTION ds = DibOf(image);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, c.nBits);
        EXPECT_EQ(ds.dsBm.bmWidth, static_cast<LONG>(c.fixture.nWidth));
        EXPECT_EQ(ds.dsBmih.biHeight, static_cast<LONG>(c.fixture.nHeight));  // bottom-up
        for (const auto& [pt, dwExpected] : c.pixels)
            EXPECT_EQ(PixelAt(image, pt.x, pt.y), dwExpected) << "pixel " << pt.x << "," << pt.y;
    }
}

TEST(PngImageLoad, BrokenInputAnswersFalseWithoutBitmap)
{
    Bytes good = WriteFixture(Rgba8x8(FALSE));
    Bytes badSignature = good;
    badSignature[1] = 'Q';
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes noEnd(good.begin(), good.end() - 5);
    Bytes signatureOnly(good.begin(), good.begin() + 8);
    Bytes text = {'h', 'e', 'l', 'l', 'o'};
    struct
    {
        const char* pszName;
        const Bytes& bytes;
    } cases[] = {{"bad signature", badSignature}, {"half", truncated}, {"without IEND", noEnd},
        {"signature only", signatureOnly}, {"text", text}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKVXPPngImage image;
        EXPECT_FALSE(image.LoadFromBuffer(c.bytes.data(), static_cast<UINT>(c.bytes.size())));
        EXPECT_EQ(image.GetSafeHandle(), nullptr);
    }
    CKVXPPngImage image;
    EXPECT_FALSE(image.LoadFromBuffer(nullptr, 10));
    EXPECT_FALSE(image.LoadFromBuffer(good.data(), 0));
}

TEST(PngImageLoad, RefusesAbsurdSizesBeforeAllocating)
{
    // Headers claiming huge images, with valid CRCs so that only the size can stop them.
    Bytes base = WriteFixture(Rgba8x8(FALSE));
    const png_uint_32 sizes[][2] = {{30000, 30000}, {100000, 1}, {1, 0x7FFFFFFF}};
    for (const auto& size : sizes)
    {
        Bytes png = base;
        PutBigEndian(&png[16], size[0]);
        PutBigEndian(&png[20], size[1]);
        FixCrc(png, 8);
        CKVXPPngImage image;
        EXPECT_FALSE(image.LoadFromBuffer(png.data(), static_cast<UINT>(png.size()))) << size[0] << "x" << size[1];
        EXPECT_EQ(image.GetSafeHandle(), nullptr);
    }
}

TEST(PngImageLoad, KeepsTheBitmapItHolds)
{
    Bytes png = WriteFixture(Rgba8x8(FALSE));
    CKVXPPngImage image;
    ASSERT_TRUE(image.LoadFromBuffer(png.data(), static_cast<UINT>(png.size())));
    HGDIOBJ hFirst = image.GetSafeHandle();
    EXPECT_FALSE(image.LoadFromBuffer(png.data(), static_cast<UINT>(png.size())));
    EXPECT_EQ(image.GetSafeHandle(), hFirst);
}

TEST(PngImageLoad, FromFile)
{
    CTestFolder folder;
    Bytes png = WriteFixture(Rgba8x8(TRUE));
    CString strPath = folder.File(_T("image.png"));
    ASSERT_TRUE(WriteFileBytes(strPath, png));

    CKVXPPngImage image;
    EXPECT_TRUE(image.LoadFromFile(strPath));
    EXPECT_EQ(DibOf(image).dsBm.bmWidth, 8);
    EXPECT_EQ(PixelAt(image, 7, 7), 0x8FE0E031u);

    CKVXPPngImage missing;
    EXPECT_FALSE(missing.LoadFromFile(folder.File(_T("missing.png"))));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

TEST(PngImageLoad, FromResource)
{
    CKVXPPngImage image;
    ASSERT_TRUE(image.LoadFromResource(9400));
    DIBSECTION ds = DibOf(image);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(ds.dsBm.bmWidth, 3);
    EXPECT_EQ(ds.dsBm.bmHeight, 2);
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0x8000FF00u);
    EXPECT_EQ(PixelAt(image, 2, 0), 0x000000FFu);
    EXPECT_EQ(PixelAt(image, 2, 1), 0xFFFFFFFFu);

    CKVXPPngImage byName;
    EXPECT_TRUE(byName.LoadFromResource(MAKEINTRESOURCE(9400), ::GetModuleHandle(nullptr)));

    // Only the low word of an id names the resource.
    CKVXPPngImage highWord;
    EXPECT_TRUE(highWord.LoadFromResource(0x10000u + 9400));

    for (UINT nId : {9401u, 9499u})
    {
        CKVXPPngImage bad;
        EXPECT_FALSE(bad.LoadFromResource(nId)) << nId;
        EXPECT_EQ(bad.GetSafeHandle(), nullptr);
    }
}

TEST(PngImageSave, PremultipliedPixelsAreWrittenStraight)
{
    LPVOID pvBits = nullptr;
    CKVXPPngImage image;
    ASSERT_TRUE(image.Attach(CKVXPDrawHelper::CreateDib32(CSize(4, 1), &pvBits)));
    DWORD* pBits = static_cast<DWORD*>(pvBits);
    pBits[0] = 0x80000040;  // blue 64, alpha 128
    pBits[1] = 0x00000000;
    pBits[2] = 0x64000000 | 200;  // more colour than alpha: limited to 255
    pBits[3] = 0xFF102030;

    BYTE* pData = nullptr;
    int nSize = image.SaveToBuffer(&pData);
    ASSERT_GT(nSize, 0);
    ASSERT_NE(pData, nullptr);
    png_uint_32 nWidth = 0;
    png_uint_32 nHeight = 0;
    Bytes rgba = DecodeRgba(pData, static_cast<size_t>(nSize), nWidth, nHeight);
    free(pData);
    ASSERT_EQ(rgba.size(), 16u);
    EXPECT_EQ(nWidth, 4u);
    EXPECT_EQ(nHeight, 1u);
    EXPECT_EQ(rgba, (Bytes{0, 0, 128, 128, 0, 0, 0, 0, 0, 0, 255, 100, 0x10, 0x20, 0x30, 0xFF}));
}

TEST(PngImageSave, RefusesBitmapsItCannotWrite)
{
    struct
    {
        const char* pszName;
        int nBits;  // 0: no bitmap, -1: a device-dependent bitmap
    } cases[] = {{"no bitmap", 0}, {"8-bit DIB", 8}, {"16-bit DIB", 16}, {"DDB", -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKVXPPngImage image;
        if (c.nBits > 0)
        {
            void* pBits = nullptr;
            ASSERT_TRUE(image.Attach(CreateDib(4, 4, c.nBits, &pBits)));
        }
        else if (c.nBits < 0)
        {
            ASSERT_TRUE(image.CreateBitmap(4, 4, 1, 32, nullptr));
        }

        BYTE* pData = reinterpret_cast<BYTE*>(1);
        EXPECT_EQ(image.SaveToBuffer(&pData), 0);
        EXPECT_EQ(pData, nullptr);
        CMemFile file;
        EXPECT_FALSE(image.Save(&file));
        EXPECT_EQ(file.GetLength(), 0u);
    }
}

TEST(PngImageSave, FileRoundTripKeepsPixels)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("round.png"));

    // 32 bits, top-down and premultiplied in; bottom-up and straight out.
    LPVOID pvBits = nullptr;
    CKVXPPngImage image32;
    ASSERT_TRUE(image32.Attach(CKVXPDrawHelper::CreateDib32(CSize(3, -2), &pvBits)));
    DWORD* pBits = static_cast<DWORD*>(pvBits);
    const DWORD premultiplied[6] = {0x80102040, 0xFF0000FF, 0x00000000, 0x40202020, 0xFFFFFFFF, 0x01010101};
    const DWORD straight[6] = {0x80204080, 0xFF0000FF, 0x00000000, 0x40808080, 0xFFFFFFFF, 0x01FFFFFF};
    memcpy(pBits, premultiplied, sizeof(premultiplied));
    ASSERT_TRUE(image32.SaveToFile(strPath));

    CKVXPPngImage loaded32;
    ASSERT_TRUE(loaded32.LoadFromFile(strPath));
    EXPECT_EQ(DibOf(loaded32).dsBm.bmBitsPixel, 32);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(PixelAt(loaded32, i % 3, i / 3), straight[i]) << i;

    // 24 bits with padded rows, saved over the previous file.
    CKVXPPngImage image24;
    ASSERT_TRUE(image24.Attach(CKVXPDrawHelper::CreateDib24(CSize(3, 2), &pvBits)));
    BYTE* p24 = static_cast<BYTE*>(pvBits);
    for (int i = 0; i < 8 * 2; i++)
        p24[i] = BYTE(i * 13);
    ASSERT_TRUE(image24.SaveToFile(strPath));
    CKVXPPngImage loaded24;
    ASSERT_TRUE(loaded24.LoadFromFile(strPath));
    EXPECT_EQ(DibOf(loaded24).dsBm.bmBitsPixel, 24);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(PixelAt(loaded24, x, y), PixelAt(image24, x, y)) << x << "," << y;

    // Nothing but the image is left in the folder.
    CFileFind find;
    int nFiles = 0;
    for (BOOL bMore = find.FindFile(folder.File(_T("*"))); bMore;)
    {
        bMore = find.FindNextFile();
        if (!find.IsDots())
        {
            nFiles++;
            EXPECT_EQ(find.GetFileName(), CString(_T("round.png")));
        }
    }
    EXPECT_EQ(nFiles, 1);
}

TEST(PngImageSave, FailedSaveLeavesTheOldFile)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("old.png"));
    const Bytes old = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

    // Nothing to encode.
    ASSERT_TRUE(WriteFileBytes(strPath, old));
    CKVXPPngImage empty;
    EXPECT_FALSE(empty.SaveToFile(strPath));
    EXPECT_EQ(ReadFileBytes(strPath), old);

    // libpng refuses the image (wider than its limit): the exception reaches the caller.
    LPVOID pvBits = nullptr;
    CKVXPPngImage wide;
    ASSERT_TRUE(wide.Attach(CKVXPDrawHelper::CreateDib24(CSize(PNG_USER_WIDTH_MAX + 1, 1), &pvBits)));
    CString strMessage;
    try
    {
        wide.SaveToFile(strPath);
        ADD_FAILURE() << "no exception";
    }
    catch (CKVXPPngException* e)
    {
        TCHAR szMessage[256];
        EXPECT_TRUE(e->GetErrorMessage(szMessage, 256));
        strMessage = szMessage;
        e->Delete();
    }
    EXPECT_FALSE(strMessage.IsEmpty());
    EXPECT_EQ(ReadFileBytes(strPath), old);

    CFileFind find;
    int nFiles = 0;
    for (BOOL bMore = find.FindFile(folder.File(_T("*"))); bMore;)
    {
        bMore = find.FindNextFile();
        if (!find.IsDots())
            nFiles++;
    }
    EXPECT_EQ(nFiles, 1);

    // A folder that does not exist.
    CKVXPPngImage image;
    ASSERT_TRUE(image.Attach(CKVXPDrawHelper::CreateDib24(CSize(2, 2), &pvBits)));
    EXPECT_FALSE(image.SaveToFile(folder.File(_T("missing\\new.png"))));
}

TEST(PngException, ReportsTheLibraryMessage)
{
    CKVXPPngException* e = new CKVXPPngException(_T("Write Error"));
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, "CKVXPPngException");

    TCHAR sz[16];
    UINT nHelp = 77;
    EXPECT_FALSE(e->GetErrorMessage(nullptr, 16, &nHelp));
    EXPECT_FALSE(e->GetErrorMessage(sz, 0, &nHelp));
    EXPECT_TRUE(e->GetErrorMessage(sz, 6, &nHelp));
    EXPECT_STREQ(sz, _T("Write"));
    EXPECT_TRUE(e->GetErrorMessage(sz, 16, &nHelp));
    EXPECT_STREQ(sz, _T("Write Error"));
    EXPECT_EQ(nHelp, 77u);
    e->Delete();
}

TEST(PngImageFuzz, MutatedFilesNeverCrash)
{
    const Bytes bases[] = {WriteFixture(Rgba8x8(TRUE)), WriteFixture(LoadCases()[1].fixture)};
    std::mt19937 random(20261217);
    for (int i = 0; i < 400; i++)
    {
        Bytes png = bases[i % 2];
        std::vector<size_t> chunks = ChunkOffsets(png);
        size_t nChunk = chunks[random() % chunks.size()];
        switch (random() % 4)
        {
        case 0:  // flipped bytes, the chunk's CRC made right again half of the time
            for (int n = 1 + random() % 6; n > 0; n--)
                png[8 + random() % (png.size() - 8)] ^= BYTE(1 + random() % 255);
            if (random() % 2)
                FixCrc(png, nChunk);
            break;
        case 1:  // truncated
            png.resize(random() % png.size());
            break;
        case 2:  // a chunk length changed
            PutBigEndian(&png[nChunk], random() % 3 == 0 ? DWORD(random()) : GetBigEndian(&png[nChunk]) + random() % 9 - 4);
            break;
        default:  // a byte inside a chunk's data changed with a valid CRC
            if (GetBigEndian(&png[nChunk]) > 0)
            {
                png[nChunk + 8 + random() % GetBigEndian(&png[nChunk])] = BYTE(random());
                FixCrc(png, nChunk);
            }
            break;
        }

        CKVXPPngImage image;
        if (image.LoadFromBuffer(png.data(), static_cast<UINT>(png.size())))
        {
            DIBSECTION ds = DibOf(image);
            EXPECT_TRUE(ds.dsBm.bmBitsPixel == 24 || ds.dsBm.bmBitsPixel == 32) << i;
        }
        else
        {
            EXPECT_EQ(image.GetSafeHandle(), nullptr) << i;
        }
    }
}

TEST(ResourceData, FindsLoadsAndReadsResources)
{
    const HINSTANCE hExe = ::GetModuleHandle(nullptr);
    struct
    {
        UINT nId;
        LPCTSTR lpszType;
        DWORD dwSize;  // 0: reported as missing
        LPCTSTR lpszText;
    } cases[] = {
        {9402, _T("KVXPTEXT"), 10, _T("plain text")},
        {9403, _T("KVXPTEXT"), 12, _T("before")},  // cut at the zero byte
        {9404, _T("KVXPTEXT"), 0, nullptr},         // found, but empty
        {9499, _T("KVXPTEXT"), 0, nullptr},         // no such resource
        {9402, _T("PNG"), 0, nullptr},              // no such type for that id
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nId);
        for (HINSTANCE hInst : {static_cast<HINSTANCE>(nullptr), hExe})
        {
            CKVXPResourceData data(c.nId, c.lpszType, hInst);
            EXPECT_EQ(data.GetModule(), hExe);
            EXPECT_EQ(data.GetSize(), c.dwSize);
            EXPECT_EQ(data.GetData() != nullptr, c.dwSize != 0);
            CString str = _T("unchanged");
            EXPECT_EQ(data.GetText(str), c.lpszText != nullptr);
            EXPECT_EQ(str, CString(c.lpszText != nullptr ? c.lpszText : _T("unchanged")));
        }
    }

    CKVXPResourceData png(MAKEINTRESOURCE(9400), _T("PNG"));
    ASSERT_NE(png.GetData(), nullptr);
    ASSERT_GT(png.GetSize(), 8u);
    EXPECT_EQ(png_sig_cmp(static_cast<png_const_bytep>(png.GetData()), 0, 8), 0);
}
