#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/FilterEffect.h"
#include "graphics/FloodEffect.h"
#include "graphics/GraphicsManagerGDI.h"
#include "themes/DrawHelper.h"

namespace
{
// A 32-bit DIB of one stored pixel value; bTopDown makes a top-down section.
HBITMAP CreateUniformEffectDib(int cx, int cy, DWORD dwPixel, BOOL bTopDown, DWORD** ppBits)
{
    LPVOID pv = nullptr;
    const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, bTopDown ? -cy : cy), &pv);
    if (hbmp == nullptr)
        return nullptr;
    DWORD* pBits = static_cast<DWORD*>(pv);
    for (int i = 0; i < cx * cy; i++)
        pBits[i] = dwPixel;
    *ppBits = pBits;
    return hbmp;
}

DWORD* BitsOfEffectResult(HBITMAP hbmp)
{
    DIBSECTION ds{};
    if (::GetObject(hbmp, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)))
        return nullptr;
    ::GdiFlush();
    return static_cast<DWORD*>(ds.dsBm.bmBits);
}

// Margins of a blur-like effect, to see them widen the layer.
class CMarginEffect : public CKVXPFilterEffect
{
public:
    CMarginEffect(const CKVXPRect& rect, const CKVXPPoint& ptOffset) : CKVXPFilterEffect(rect, ptOffset) { UpdateLayerRect(); }
    CKVXPEffectMargins GetMargins() const override { return CKVXPEffectMargins{2.0, 3.0, 1.0, 4.0}; }
};
}  // namespace

TEST(FilterEffectTest, LayerCoversTheRegionInWholePixelsAndCentresIt)
{
    // CKVXPRect takes left, top, right, bottom: x1 10.5, x2 20.2, y1 3.3, y2 7.9.
    CKVXPFilterEffect effect(CKVXPRect(10.5, 3.3, 20.2, 7.9));
    const CKVXPEffectBounds& layer = effect.GetLayerBounds();
    EXPECT_DOUBLE_EQ(layer.x1, 10.0);
    EXPECT_DOUBLE_EQ(layer.x2, 21.0);
    EXPECT_DOUBLE_EQ(layer.y1, 3.0);
    EXPECT_DOUBLE_EQ(layer.y2, 8.0);
    EXPECT_NEAR(effect.GetLayerShift().x, -0.15, 1e-12);
    EXPECT_NEAR(effect.GetLayerShift().y, 0.1, 1e-12);
    EXPECT_EQ(effect.GetLayerShift().z, 0.0);

    CMarginEffect widened(CKVXPRect(10.5, 3.3, 20.2, 7.9), CKVXPPoint(1.0, -1.0));
    const CKVXPEffectBounds& layerWide = widened.GetLayerBounds();
    EXPECT_DOUBLE_EQ(layerWide.x1, 9.0);   // 10.5 + 1 - 2
    EXPECT_DOUBLE_EQ(layerWide.x2, 25.0);  // 20.2 + 1 + 3
    EXPECT_DOUBLE_EQ(layerWide.y1, 1.0);   // 3.3 - 1 - 1
    EXPECT_DOUBLE_EQ(layerWide.y2, 11.0);  // 7.9 - 1 + 4

    // An empty region keeps the layer equal to it.
    CMarginEffect flat(CKVXPRect(5.5, 3.0, 5.5, 9.0), CKVXPPoint(1.0, 1.0));
    EXPECT_DOUBLE_EQ(flat.GetLayerBounds().x1, 5.5);
    EXPECT_DOUBLE_EQ(flat.GetLayerBounds().y2, 9.0);
    EXPECT_EQ(flat.GetLayerShift(), CKVXPPoint());
}

TEST(FilterEffectTest, FloodOfHalfOpaqueRedFillsEveryPixel)
{
    for (BOOL bTopDown : {FALSE, TRUE})
    {
        CKVXPFloodEffect flood(CKVXPRect(0, 0, 3, 2), CKVXPColor(1.0, 0.0, 0.0, 0.5));
        EXPECT_TRUE(flood.IsPerPixel());
        DWORD* pInput = nullptr;
        const HBITMAP hInput = CreateUniformEffectDib(3, 2, 0x12345678u, bTopDown, &pInput);
        ASSERT_NE(hInput, nullptr);
        const HBITMAP hResult = flood.Apply(hInput, bTopDown);
        ASSERT_NE(hResult, nullptr);
        const DWORD* pBits = BitsOfEffectResult(hResult);
        ASSERT_NE(pBits, nullptr);
        for (int i = 0; i < 6; i++)
        {
            const BYTE* pPixel = reinterpret_cast<const BYTE*>(&pBits[i]);
            EXPECT_EQ(pPixel[0], 0) << i;
            EXPECT_EQ(pPixel[1], 0) << i;
            EXPECT_EQ(pPixel[2], 127) << i;
            EXPECT_EQ(pPixel[3], 127) << i;
        }
        ::DeleteObject(hResult);
        ::DeleteObject(hInput);
    }
}

TEST(FilterEffectTest, BaseProcessCopiesOrPaintsTheAlphaShape)
{
    DWORD* pInput = nullptr;
    const HBITMAP hInput = CreateUniformEffectDib(2, 2, 0x80402010u, FALSE, &pInput);
    ASSERT_NE(hInput, nullptr);

    CKVXPFilterEffect copy(CKVXPRect(0, 0, 2, 2));
    const HBITMAP hCopy = copy.Apply(hInput, FALSE);
    ASSERT_NE(hCopy, nullptr);
    EXPECT_EQ(BitsOfEffectResult(hCopy)[3], 0x80402010u);
    ::DeleteObject(hCopy);

    // Alpha mode: alpha 128 at opacity 0.5 gives 64, and the colour (0, 1, 1) premultiplied by it.
    CKVXPFilterEffect shadow(CKVXPRect(0, 0, 2, 2), CKVXPPoint(), CKVXPFilterEffect::ModeAlpha);
    shadow.SetColor(CKVXPColor(-1.0, 1.0, 2.0, 0.5));
    EXPECT_EQ(shadow.GetColor(), CKVXPColor(0.0, 1.0, 1.0, 0.5));
    const HBITMAP hShadow = shadow.Apply(hInput, FALSE);
    ASSERT_NE(hShadow, nullptr);
    const BYTE* pPixel = reinterpret_cast<const BYTE*>(BitsOfEffectResult(hShadow));
    EXPECT_EQ(pPixel[0], 64);
    EXPECT_EQ(pPixel[1], 64);
    EXPECT_EQ(pPixel[2], 0);
    EXPECT_EQ(pPixel[3], 64);
    ::DeleteObject(hShadow);
    ::DeleteObject(hInput);

    CKVXPColor color255;
    shadow.GetColor255(color255, TRUE, TRUE);
    EXPECT_EQ(color255, CKVXPColor(0.0, 255.0, 255.0, 127.5));
}

TEST(FilterEffectTest, ComposeKeepsTheInputAlpha)
{
    struct
    {
        BYTE nInputAlpha;
        DWORD dwExpected;
    } const cases[] = {
        {100, 0x64283C50u},  // colour halved (h = 100 / 200), alpha 100
        {250, 0xFA5078A0u},  // colour kept, alpha 250
        {0, 0x00000000u},
    };
    for (const auto& c : cases)
    {
        DWORD* pInput = nullptr;
        DWORD* pResult = nullptr;
        const HBITMAP hInput = CreateUniformEffectDib(2, 1, static_cast<DWORD>(c.nInputAlpha) << 24, FALSE, &pInput);
        const HBITMAP hResult = CreateUniformEffectDib(2, 1, 0xC85078A0u, FALSE, &pResult);
        ASSERT_TRUE(hInput != nullptr && hResult != nullptr);
        CKVXPFilterEffect effect(CKVXPRect(0, 0, 2, 1));
        effect.ComposeAlpha(hInput, hResult, FALSE);
        EXPECT_EQ(pResult[1], 0xC85078A0u) << "compose mode 0 leaves the result alone";
        effect.SetComposeMode(CKVXPFilterEffect::ComposeKeepAlpha);
        effect.ComposeAlpha(hInput, hResult, FALSE);
        ::GdiFlush();
        EXPECT_EQ(pResult[1], c.dwExpected) << int(c.nInputAlpha);
        ::DeleteObject(hInput);
        ::DeleteObject(hResult);
    }
}

TEST(FilterEffectTest, OnlyThirtyTwoBitSectionsAreProcessedAndTheLayerManagerIsOwned)
{
    CKVXPFloodEffect flood(CKVXPRect(0, 0, 4, 4), CKVXPColor(0.0, 0.0, 1.0, 1.0));
    EXPECT_EQ(flood.Apply(nullptr, FALSE), nullptr);
    CBitmap ddb;
    CClientDC dcScreen(nullptr);
    ASSERT_TRUE(ddb.CreateCompatibleBitmap(&dcScreen, 4, 4));
    EXPECT_FALSE(flood.CanProcess(static_cast<HBITMAP>(ddb.GetSafeHandle())));
    EXPECT_EQ(flood.Apply(static_cast<HBITMAP>(ddb.GetSafeHandle()), FALSE), nullptr);

    // Deleting the effect deletes the manager it was given for its layer.
    auto* pEffect = new CKVXPFloodEffect(CKVXPRect(0, 0, 4, 4), CKVXPColor(0.0, 0.0, 1.0, 1.0));
    pEffect->SetLayerManager(new CKVXPGraphicsManagerGDI);
    EXPECT_NE(pEffect->GetLayerManager(), nullptr);
    delete pEffect;
}
