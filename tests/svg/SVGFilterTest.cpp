#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/ColorMatrixEffect.h"
#include "graphics/FloodEffect.h"
#include "graphics/GaussianBlurEffect.h"
#include "graphics/GeometryGroup.h"
#include "graphics/LightSource.h"
#include "svg/SVGClipPath.h"
#include "svg/SVGFilter.h"
#include "svg/SVGFilterBase.h"
#include "svg/SVGImage.h"
#include "tests/graphics/RecordingManager.h"
#include "tests/svg/SVGTestPixels.h"
#include "tests/svg/SVGTestTree.h"

#include <cstring>
#include <iterator>
#include <memory>

namespace
{

CKVXPSVGFilter* FindFilter(const CTestSvgDocument& doc, LPCTSTR lpszId = _T("f"))
{
    return DYNAMIC_DOWNCAST(CKVXPSVGFilter, doc.Find(lpszId));
}

// The only primitive of the filter f in a document made of the primitive's markup.
template <class TPrimitive>
struct CSinglePrimitive
{
    explicit CSinglePrimitive(const CString& strPrimitive)
        : doc(L"<svg><filter id='f'>" + strPrimitive + L"</filter></svg>")
    {
        if (CKVXPSVGFilter* pFilter = FindFilter(doc); pFilter != nullptr && pFilter->m_arrChildren.GetSize() == 1)
            pPrimitive = dynamic_cast<TPrimitive*>(pFilter->m_arrChildren[0]);
    }
    CTestSvgDocument doc;
    TPrimitive* pPrimitive = nullptr;
};

// Sets the regions as the group does before it asks for an effect.
void SetRegions(CKVXPSVGFilterBase& primitive, const CKVXPRect& rectUser, const CKVXPRect& rectDevice)
{
    primitive.m_rectUserRegion = rectUser;
    primitive.m_rectDeviceRegion = rectDevice;
}

std::unique_ptr<CKVXPFilterEffect> CreateEffectFor(CKVXPSVGFilterBase& primitive, const CKVXPRect& region = CKVXPRect(0.0, 0.0, 20.0, 10.0))
{
    SetRegions(primitive, region, region);
    return std::unique_ptr<CKVXPFilterEffect>(primitive.CreateEffect(region, CKVXPPoint()));
}

BOOL LoadSvgMarkup(CKVXPSVGImage& image, const char* pszText)
{
    return image.LoadFromBuffer(reinterpret_cast<const BYTE*>(pszText), static_cast<UINT>(strlen(pszText)));
}

} // namespace

TEST(SVGFilterTest, OffsetBlurAndFloodFoldIntoOneDropShadow)
{
    const CTestSvgDocument doc(L"<svg><filter id='f'><feOffset dx='3' dy='4'/><feGaussianBlur stdDeviation='2.5'/>"
                               L"<feFlood flood-color='red' flood-opacity='0.3'/></filter></svg>");
    const CKVXPSVGFilter* pFilter = FindFilter(doc);
    ASSERT_NE(nullptr, pFilter);
    ASSERT_EQ(1, pFilter->m_arrChildren.GetSize());
    const auto* pShadow = DYNAMIC_DOWNCAST(CKVXPSVGFilterDropShadow, pFilter->m_arrChildren[0]);
    ASSERT_NE(nullptr, pShadow);
    EXPECT_EQ(pFilter, pShadow->m_pParent);
    EXPECT_DOUBLE_EQ(3.0, pShadow->m_dblOffsetX);
    EXPECT_DOUBLE_EQ(4.0, pShadow->m_dblOffsetY);
    EXPECT_DOUBLE_EQ(2.5, pShadow->m_dblStdDeviation);
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(pShadow->m_colorFlood));
    EXPECT_DOUBLE_EQ(0.3, pShadow->m_colorFlood.a);
    EXPECT_TRUE(pShadow->m_bSourceAlpha);
    EXPECT_TRUE(doc.Root()->m_arrErrors.IsEmpty());
}

TEST(SVGFilterTest, OnlyTheKnownChainsFold)
{
    const struct
    {
        LPCWSTR lpszPrimitives;
        int nChildren;
        double dblShadowOpacity;
    } cases[] = {
        {L"<feGaussianBlur stdDeviation='2.5'/><feOffset dx='3' dy='4'/><feFlood flood-color='red'/>", 3, -1.0},
        {L"<feOffset dx='3'/><feGaussianBlur stdDeviation='1'/>", 2, -1.0},
        {L"<feFlood flood-color='blue' flood-opacity='0.9'/><feColorMatrix type='matrix' values='0 0 0 0 0'/>"
         L"<feOffset dx='1' dy='1'/><feGaussianBlur stdDeviation='3'/>",
         1, 0.5},
        {L"<feFlood/><feOffset dx='1'/><feColorMatrix/><feGaussianBlur/>", 4, -1.0},
        {L"<feFlood flood-opacity='0.25'/><feOffset dx='2'/><feGaussianBlur stdDeviation='1'/><feFlood/>", 2, -1.0},
    };
    for (const auto& c : cases)
    {
        const CTestSvgDocument doc(CString(L"<svg><filter id='f'>") + c.lpszPrimitives + L"</filter></svg>");
        const CKVXPSVGFilter* pFilter = FindFilter(doc);
        ASSERT_NE(nullptr, pFilter);
        EXPECT_EQ(c.nChildren, pFilter->m_arrChildren.GetSize()) << CStringA(c.lpszPrimitives).GetString();
        if (c.dblShadowOpacity < 0.0)
            continue;
        const auto* pShadow = DYNAMIC_DOWNCAST(CKVXPSVGFilterDropShadow, pFilter->m_arrChildren[0]);
        ASSERT_NE(nullptr, pShadow);
        EXPECT_DOUBLE_EQ(c.dblShadowOpacity, pShadow->m_colorFlood.a);
        EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(pShadow->m_colorFlood));
        EXPECT_DOUBLE_EQ(3.0, pShadow->m_dblStdDeviation);
        EXPECT_DOUBLE_EQ(1.0, pShadow->m_dblOffsetX);
    }
}

TEST(SVGFilterTest, FoldingCanBeSwitchedOff)
{
    CKVXPSVGGroup::s_bFoldDropShadows = FALSE;
    const CTestSvgDocument doc(L"<svg><filter id='f'><feOffset/><feGaussianBlur/><feFlood/></filter></svg>");
    CKVXPSVGGroup::s_bFoldDropShadows = TRUE;
    EXPECT_EQ(3, FindFilter(doc)->m_arrChildren.GetSize());
}

TEST(SVGFilterTest, EveryPrimitiveIsMadeByItsElementName)
{
    const CTestSvgDocument doc(L"<svg><filter id='f'><feGaussianBlur/><feDropShadow/><feOffset/><feFlood/><feColorMatrix/>"
                               L"<feComponentTransfer/><feConvolveMatrix/><feDiffuseLighting/><feSpecularLighting/><feTile/><feFuncR/>"
                               L"</filter></svg>");
    const CKVXPSVGFilter* pFilter = FindFilter(doc);
    ASSERT_NE(nullptr, pFilter);
    EXPECT_TRUE(pFilter->m_bDefinitionsOnly);
    CRuntimeClass* const expected[] = {RUNTIME_CLASS(CKVXPSVGFilterGaussianBlur),      RUNTIME_CLASS(CKVXPSVGFilterDropShadow),
                                       RUNTIME_CLASS(CKVXPSVGFilterOffset),            RUNTIME_CLASS(CKVXPSVGFilterFlood),
                                       RUNTIME_CLASS(CKVXPSVGFilterColorMatrix),       RUNTIME_CLASS(CKVXPSVGFilterComponentTransfer),
                                       RUNTIME_CLASS(CKVXPSVGFilterConvolveMatrix),    RUNTIME_CLASS(CKVXPSVGFilterDiffuseLighting),
                                       RUNTIME_CLASS(CKVXPSVGFilterSpecularLighting)};
    ASSERT_EQ(static_cast<INT_PTR>(std::size(expected)), pFilter->m_arrChildren.GetSize());
    for (size_t i = 0; i < std::size(expected); i++)
        EXPECT_EQ(expected[i], pFilter->m_arrChildren[static_cast<INT_PTR>(i)]->GetRuntimeClass()) << i;
    ASSERT_EQ(2, doc.Root()->m_arrErrors.GetSize());
    EXPECT_EQ(CString(_T("CKVXPSVGImage: Unsupported element: feTile")), doc.Root()->m_arrErrors[0]);
    EXPECT_EQ(CString(_T("CKVXPSVGImage: Unsupported element: feFuncR")), doc.Root()->m_arrErrors[1]);
}

TEST(SVGFilterTest, PrimitivesReadTheirRegionFloodAndInput)
{
    const CSinglePrimitive<CKVXPSVGFilterFlood> flood(L"<feFlood x='4' y='5' width='10' height='6' flood-color='#00FF00' flood-opacity='0.5' in='SourceAlpha'/>");
    ASSERT_NE(nullptr, flood.pPrimitive);
    EXPECT_EQ(CKVXPPoint(4.0, 5.0, 0.0), flood.pPrimitive->m_ptPosition);
    EXPECT_DOUBLE_EQ(10.0, flood.pPrimitive->m_dblWidth);
    EXPECT_DOUBLE_EQ(6.0, flood.pPrimitive->m_dblHeight);
    EXPECT_EQ(RGB(0, 255, 0), static_cast<COLORREF>(flood.pPrimitive->m_colorFlood));
    EXPECT_DOUBLE_EQ(0.5, flood.pPrimitive->m_colorFlood.a);
    EXPECT_TRUE(flood.pPrimitive->m_bSourceAlpha);

    const CSinglePrimitive<CKVXPSVGFilterFlood> plain(L"<feFlood in='SourceGraphic'/>");
    ASSERT_NE(nullptr, plain.pPrimitive);
    EXPECT_EQ(DBL_MAX, plain.pPrimitive->m_ptPosition.x);
    EXPECT_EQ(DBL_MAX, plain.pPrimitive->m_ptPosition.y);
    EXPECT_EQ(CKVXPColor(0.0, 0.0, 0.0, 1.0), plain.pPrimitive->m_colorFlood);
    EXPECT_FALSE(plain.pPrimitive->m_bSourceAlpha);
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(), *plain.pPrimitive->GetBoundingRect(&rect));
}

TEST(SVGFilterTest, BlurDeviationFollowsTheDeviceScale)
{
    CSinglePrimitive<CKVXPSVGFilterGaussianBlur> blur(L"<feGaussianBlur stdDeviation='2'/>");
    ASSERT_NE(nullptr, blur.pPrimitive);
    const CKVXPRect rectUser(0.0, 0.0, 10.0, 10.0);
    const CKVXPRect rectDevice(0.0, 0.0, 20.0, 20.0);
    SetRegions(*blur.pPrimitive, rectUser, rectDevice);
    EXPECT_DOUBLE_EQ(2.0, blur.pPrimitive->GetDeviceScaleX());
    std::unique_ptr<CKVXPFilterEffect> pEffect(blur.pPrimitive->CreateEffect(rectDevice, CKVXPPoint()));
    ASSERT_NE(nullptr, dynamic_cast<CKVXPGaussianBlurEffect*>(pEffect.get()));

    CKVXPGaussianBlurEffect expected(rectDevice);
    expected.SetDeviation(4.0);
    EXPECT_DOUBLE_EQ(expected.GetMargins().left, pEffect->GetMargins().left);
    EXPECT_GT(pEffect->GetMargins().left, 0.0);

    CSinglePrimitive<CKVXPSVGFilterGaussianBlur> negative(L"<feGaussianBlur stdDeviation='-1'/>");
    ASSERT_NE(nullptr, negative.pPrimitive);
    EXPECT_EQ(nullptr, CreateEffectFor(*negative.pPrimitive));
}

TEST(SVGFilterTest, DropShadowDefaultsAndOffsets)
{
    CSinglePrimitive<CKVXPSVGFilterDropShadow> shadow(L"<feDropShadow/>");
    ASSERT_NE(nullptr, shadow.pPrimitive);
    EXPECT_DOUBLE_EQ(2.0, shadow.pPrimitive->m_dblStdDeviation);
    EXPECT_DOUBLE_EQ(2.0, shadow.pPrimitive->m_dblOffsetX);
    EXPECT_DOUBLE_EQ(2.0, shadow.pPrimitive->m_dblOffsetY);
    EXPECT_EQ(CKVXPColor(0.0, 0.0, 0.0, 1.0), shadow.pPrimitive->m_colorFlood);
    EXPECT_TRUE(shadow.pPrimitive->m_bSourceAlpha);
    EXPECT_TRUE(shadow.pPrimitive->DrawSourceOnTop());
    std::unique_ptr<CKVXPFilterEffect> pEffect = CreateEffectFor(*shadow.pPrimitive);
    ASSERT_NE(nullptr, dynamic_cast<CKVXPDropShadowEffect*>(pEffect.get()));
    EXPECT_EQ(CKVXPFilterEffect::ModeAlpha, pEffect->GetMode());

    const struct
    {
        LPCWSTR lpszShadow;
        double dblMovedX;
        double dblMovedY;
    } cases[] = {
        {L"<feDropShadow dx='0.5' dy='-1'/>", 1.5, -3.0},
        {L"<feDropShadow dx='4' dy='0'/>", 4.0, 0.0},
        {L"<feDropShadow dx='-2' dy='1.5'/>", -2.0, 1.5},
    };
    for (const auto& c : cases)
    {
        CSinglePrimitive<CKVXPSVGFilterDropShadow> moved(c.lpszShadow);
        ASSERT_NE(nullptr, moved.pPrimitive);
        SetRegions(*moved.pPrimitive, CKVXPRect(0.0, 0.0, 10.0, 10.0), CKVXPRect(0.0, 0.0, 30.0, 30.0));
        CKVXPRect region(0.0, 0.0, 30.0, 30.0);
        moved.pPrimitive->OffsetRegion(region);
        EXPECT_DOUBLE_EQ(c.dblMovedX, region.left) << CStringA(c.lpszShadow).GetString();
        EXPECT_DOUBLE_EQ(c.dblMovedY, region.top) << CStringA(c.lpszShadow).GetString();
    }

    CSinglePrimitive<CKVXPSVGFilterDropShadow> clear(L"<feDropShadow flood-opacity='0'/>");
    ASSERT_NE(nullptr, clear.pPrimitive);
    EXPECT_EQ(nullptr, CreateEffectFor(*clear.pPrimitive));
}

TEST(SVGFilterTest, FloodCoversThePrimitiveRectangle)
{
    CSinglePrimitive<CKVXPSVGFilterFlood> sized(L"<feFlood width='10' height='5' flood-color='red'/>");
    ASSERT_NE(nullptr, sized.pPrimitive);
    std::unique_ptr<CKVXPFilterEffect> pEffect = CreateEffectFor(*sized.pPrimitive, CKVXPRect(3.0, 4.0, 43.0, 24.0));
    auto* pFlood = dynamic_cast<CKVXPFloodEffect*>(pEffect.get());
    ASSERT_NE(nullptr, pFlood);
    EXPECT_DOUBLE_EQ(3.0, pFlood->GetRegion().x1);
    EXPECT_DOUBLE_EQ(13.0, pFlood->GetRegion().x2);
    EXPECT_DOUBLE_EQ(4.0, pFlood->GetRegion().y1);
    EXPECT_DOUBLE_EQ(9.0, pFlood->GetRegion().y2);
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(pFlood->GetFloodColor()));

    CSinglePrimitive<CKVXPSVGFilterFlood> clear(L"<feFlood flood-opacity='0'/>");
    ASSERT_NE(nullptr, clear.pPrimitive);
    EXPECT_EQ(nullptr, CreateEffectFor(*clear.pPrimitive));
    CSinglePrimitive<CKVXPSVGFilterFlood> flat(L"<feFlood/>");
    ASSERT_NE(nullptr, flat.pPrimitive);
    EXPECT_EQ(nullptr, CreateEffectFor(*flat.pPrimitive, CKVXPRect(5.0, 5.0, 5.0, 20.0)));
}

TEST(SVGFilterTest, ColorMatrixReadsItsTypeAndUpToTwentyValues)
{
    const struct
    {
        LPCWSTR lpszMatrix;
        int nType;
        std::vector<double> values;
    } cases[] = {
        {L"<feColorMatrix type='saturate'/>", CKVXPColorMatrixEffect::TypeSaturate, {0.0}},
        {L"<feColorMatrix type='matrix' values='1 2 3'/>", CKVXPColorMatrixEffect::TypeMatrix, {1.0, 2.0, 3.0, 0.0}},
        {L"<feColorMatrix type='hueRotate' values='90'/>", CKVXPColorMatrixEffect::TypeHueRotate, {90.0, 0.0}},
        {L"<feColorMatrix type='luminanceToAlpha'/>", CKVXPColorMatrixEffect::TypeLuminanceToAlpha, {0.0}},
        {L"<feColorMatrix type='other' values='0,5\t1'/>", CKVXPColorMatrixEffect::TypeMatrix, {0.5, 1.0}},
    };
    for (const auto& c : cases)
    {
        CSinglePrimitive<CKVXPSVGFilterColorMatrix> matrix(c.lpszMatrix);
        ASSERT_NE(nullptr, matrix.pPrimitive);
        EXPECT_EQ(c.nType, matrix.pPrimitive->m_nType) << CStringA(c.lpszMatrix).GetString();
        for (size_t i = 0; i < c.values.size(); i++)
            EXPECT_DOUBLE_EQ(c.values[i], matrix.pPrimitive->m_values[i]) << CStringA(c.lpszMatrix).GetString() << " " << i;
        EXPECT_DOUBLE_EQ(0.0, matrix.pPrimitive->m_values[19]);
        EXPECT_NE(nullptr, CreateEffectFor(*matrix.pPrimitive));
    }

    CString strMany = L"<feColorMatrix values='";
    for (int i = 1; i <= 22; i++)
        strMany.AppendFormat(L"%d ", i);
    CSinglePrimitive<CKVXPSVGFilterColorMatrix> many(strMany + L"'/>");
    ASSERT_NE(nullptr, many.pPrimitive);
    EXPECT_DOUBLE_EQ(20.0, many.pPrimitive->m_values[19]);
}

TEST(SVGFilterTest, TransferFunctionsReadTheValuesOfTheirType)
{
    CSinglePrimitive<CKVXPSVGFilterComponentTransfer> transfer(
        L"<feComponentTransfer><feFuncR type='table' tableValues='0.5'/><feFuncG type='linear' slope='2'/>"
        L"<feFuncB type='gamma' amplitude='3' exponent='0.5' offset='0.1'/><feFuncA type='discrete' tableValues='0 1 0,5'/>"
        L"<feFuncX type='table'/></feComponentTransfer>");
    ASSERT_NE(nullptr, transfer.pPrimitive);
    const CKVXPTransferFunction* functions = transfer.pPrimitive->m_functions;
    EXPECT_EQ(CKVXPTransferFunction::TypeTable, functions[0].m_nType);
    EXPECT_EQ(0, functions[0].m_arrValues.GetSize());
    EXPECT_EQ(CKVXPTransferFunction::TypeLinear, functions[1].m_nType);
    ASSERT_EQ(2, functions[1].m_arrValues.GetSize());
    EXPECT_DOUBLE_EQ(2.0, functions[1].m_arrValues[0]);
    EXPECT_DOUBLE_EQ(0.0, functions[1].m_arrValues[1]);
    EXPECT_EQ(CKVXPTransferFunction::TypeGamma, functions[2].m_nType);
    ASSERT_EQ(3, functions[2].m_arrValues.GetSize());
    EXPECT_DOUBLE_EQ(0.1, functions[2].m_arrValues[2]);
    EXPECT_EQ(CKVXPTransferFunction::TypeDiscrete, functions[3].m_nType);
    ASSERT_EQ(3, functions[3].m_arrValues.GetSize());
    EXPECT_DOUBLE_EQ(0.5, functions[3].m_arrValues[2]);
    EXPECT_NE(nullptr, CreateEffectFor(*transfer.pPrimitive));
    EXPECT_TRUE(transfer.doc.Root()->m_arrErrors.IsEmpty());
}

TEST(SVGFilterTest, ConvolveMatrixNeedsSoundOrdersAndAWholeKernel)
{
    const struct
    {
        LPCWSTR lpszMatrix;
        size_t nKernelSize;
        BOOL bEffect;
    } cases[] = {
        {L"<feConvolveMatrix order='3 2' kernelMatrix='1 2 3 4 5 6'/>", 6, TRUE},
        {L"<feConvolveMatrix kernelMatrix='0 1 0 1 -4 1 0 1 0'/>", 9, TRUE},
        {L"<feConvolveMatrix order='2,2' kernelMatrix='1 1 1 1 9'/>", 4, TRUE},
        {L"<feConvolveMatrix order='3 0' kernelMatrix='1 1 1 1 1 1 1 1 1'/>", 9, FALSE},
        {L"<feConvolveMatrix order='3' kernelMatrix='1 1 1 1'/>", 9, FALSE},
        {L"<feConvolveMatrix order='0' kernelMatrix='1'/>", 0, FALSE},
        {L"<feConvolveMatrix order='33' kernelMatrix='1'/>", 0, FALSE},
        {L"<feConvolveMatrix order='-2 -2' kernelMatrix='1 1 1 1'/>", 0, FALSE},
        {L"<feConvolveMatrix order='3 40' kernelMatrix='1 1 1'/>", 0, FALSE},
        {L"<feConvolveMatrix order='100000' kernelMatrix='1'/>", 0, FALSE},
        {L"<feConvolveMatrix order='1 2 3' kernelMatrix='1 1 1 1 1 1 1 1 1'/>", 9, TRUE},
    };
    for (const auto& c : cases)
    {
        CSinglePrimitive<CKVXPSVGFilterConvolveMatrix> matrix(c.lpszMatrix);
        ASSERT_NE(nullptr, matrix.pPrimitive);
        EXPECT_EQ(c.nKernelSize, matrix.pPrimitive->m_arrKernel.size()) << CStringA(c.lpszMatrix).GetString();
        EXPECT_EQ(c.bEffect, CreateEffectFor(*matrix.pPrimitive) != nullptr) << CStringA(c.lpszMatrix).GetString();
    }

    CSinglePrimitive<CKVXPSVGFilterConvolveMatrix> read(
        L"<feConvolveMatrix order='2' kernelMatrix='1 2 3 4' divisor='5' bias='0.25' targetX='1.7' targetY='0' preserveAlpha='true'/>");
    ASSERT_NE(nullptr, read.pPrimitive);
    EXPECT_EQ(2, read.pPrimitive->m_nOrderX);
    EXPECT_EQ(-1, read.pPrimitive->m_nOrderY);
    EXPECT_DOUBLE_EQ(4.0, read.pPrimitive->m_arrKernel[3]);
    EXPECT_DOUBLE_EQ(5.0, read.pPrimitive->m_dblDivisor);
    EXPECT_DOUBLE_EQ(0.25, read.pPrimitive->m_dblBias);
    EXPECT_EQ(1, read.pPrimitive->m_nTargetX);
    EXPECT_EQ(0, read.pPrimitive->m_nTargetY);
    EXPECT_TRUE(read.pPrimitive->m_bPreserveAlpha);
    EXPECT_EQ(nullptr, CreateEffectFor(*read.pPrimitive, CKVXPRect(0.0, 0.0, 0.0, 10.0)));
}

TEST(SVGFilterTest, LightingTakesTheFirstLightSource)
{
    CSinglePrimitive<CKVXPSVGFilterSpecularLighting> spot(
        L"<feSpecularLighting specularExponent='4' surfaceScale='2' lighting-color='red'><desc/>"
        L"<feSpotLight x='1' y='2' z='3' pointsAtX='4'/><feDistantLight/></feSpecularLighting>");
    ASSERT_NE(nullptr, spot.pPrimitive);
    const auto* pSpot = dynamic_cast<const CKVXPSpotLight*>(spot.pPrimitive->m_pLight);
    ASSERT_NE(nullptr, pSpot);
    EXPECT_DOUBLE_EQ(180.0, pSpot->GetConeAngle());
    EXPECT_DOUBLE_EQ(3.0, pSpot->GetPosition().z);
    EXPECT_NEAR(1.0, pSpot->GetColor().x, 1e-6);
    EXPECT_NEAR(0.0, pSpot->GetColor().y, 1e-6);
    EXPECT_DOUBLE_EQ(4.0, spot.pPrimitive->m_dblSpecularExponent);
    EXPECT_DOUBLE_EQ(2.0, spot.pPrimitive->m_dblSurfaceScale);
    EXPECT_NE(nullptr, CreateEffectFor(*spot.pPrimitive));

    CSinglePrimitive<CKVXPSVGFilterDiffuseLighting> point(L"<feDiffuseLighting diffuseConstant='0.5'><fePointLight x='5'/></feDiffuseLighting>");
    ASSERT_NE(nullptr, point.pPrimitive);
    ASSERT_NE(nullptr, dynamic_cast<const CKVXPPointLight*>(point.pPrimitive->m_pLight));
    EXPECT_DOUBLE_EQ(0.5, point.pPrimitive->m_dblDiffuseConstant);
    EXPECT_NE(nullptr, CreateEffectFor(*point.pPrimitive));

    CSinglePrimitive<CKVXPSVGFilterDiffuseLighting> dark(L"<feDiffuseLighting><feFlood/></feDiffuseLighting>");
    ASSERT_NE(nullptr, dark.pPrimitive);
    EXPECT_EQ(nullptr, dark.pPrimitive->m_pLight);
    EXPECT_EQ(nullptr, CreateEffectFor(*dark.pPrimitive));
}

TEST(SVGFilterTest, CopiedFiltersKeepTheirPrimitives)
{
    const CTestSvgDocument doc(L"<svg><filter id='f'><feDropShadow dx='5' stdDeviation='1'/><feConvolveMatrix order='1' kernelMatrix='2'/>"
                               L"<feSpecularLighting><fePointLight z='7'/></feSpecularLighting></filter></svg>");
    const CKVXPSVGFilter* pFilter = FindFilter(doc);
    ASSERT_NE(nullptr, pFilter);
    std::unique_ptr<CKVXPSVGBase> pCopy(pFilter->CreateCopy(nullptr));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_TRUE(pCopy->IsEqual(*pFilter));
    const auto* pCopiedFilter = DYNAMIC_DOWNCAST(CKVXPSVGFilter, pCopy.get());
    ASSERT_NE(nullptr, pCopiedFilter);
    ASSERT_EQ(3, pCopiedFilter->m_arrChildren.GetSize());
    EXPECT_DOUBLE_EQ(5.0, static_cast<CKVXPSVGFilterDropShadow*>(pCopiedFilter->m_arrChildren[0])->m_dblOffsetX);
    EXPECT_TRUE(static_cast<CKVXPSVGFilterConvolveMatrix*>(pCopiedFilter->m_arrChildren[1])->IsKernelComplete());
    const auto* pLighting = static_cast<CKVXPSVGFilterLighting*>(pCopiedFilter->m_arrChildren[2]);
    ASSERT_NE(nullptr, pLighting->m_pLight);
    EXPECT_NE(static_cast<CKVXPSVGFilterLighting*>(pFilter->m_arrChildren[2])->m_pLight, pLighting->m_pLight);

    static_cast<CKVXPSVGFilterDropShadow*>(pCopiedFilter->m_arrChildren[0])->m_dblOffsetY = 9.0;
    EXPECT_FALSE(pCopy->IsEqual(*pFilter));
}

TEST(SVGFilterTest, FilteredElementsAreDrawnThroughEffectLayers)
{
    const struct
    {
        LPCWSTR lpszPrimitives;
        int nImages;
        int nDirectFills;
    } cases[] = {
        {L"<feFlood flood-color='red'/>", 1, 0},
        {L"<feDropShadow/>", 1, 1},
        {L"<feFlood/><feColorMatrix type='saturate'/>", 2, 0},
        {L"<feGaussianBlur stdDeviation='-1'/>", 0, 1},
        {L"<feOffset dx='2'/>", 0, 1},
        {L"", 0, 1},
    };
    for (const auto& c : cases)
    {
        const CTestSvgDocument doc(CString(L"<svg><filter id='f'>") + c.lpszPrimitives +
                                   L"</filter><rect x='2' y='3' width='10' height='5' fill='blue' filter='url(#f)'/></svg>");
        CRecordingManager gm;
        doc.Root()->Draw(&gm);
        EXPECT_EQ(c.nImages, gm.Count(_T("DrawImage"))) << CStringA(c.lpszPrimitives).GetString();
        EXPECT_EQ(c.nDirectFills, gm.Count(_T("FillRectangle"))) << CStringA(c.lpszPrimitives).GetString();
        EXPECT_EQ(0, gm.GetLayerCount());
    }

    const CTestSvgDocument missing(L"<svg><rect width='4' height='4' filter='url(#none)'/><g id='f'/><rect width='4' height='4' filter='url(#f)'/></svg>");
    CRecordingManager gm;
    missing.Root()->Draw(&gm);
    EXPECT_EQ(2, gm.Count(_T("FillRectangle")));
}

TEST(SVGFilterTest, PrimitivesGetTheRegionOfTheFilteredElement)
{
    const CTestSvgDocument doc(L"<svg><filter id='f'><feDropShadow dx='3' dy='1'/></filter>"
                               L"<rect x='2' y='3' width='10' height='5' filter='url(#f)'/></svg>");
    CRecordingManager gm;
    doc.Root()->Draw(&gm);
    const auto* pShadow = static_cast<CKVXPSVGFilterDropShadow*>(FindFilter(doc)->m_arrChildren[0]);
    EXPECT_EQ(CKVXPRect(2.0, 3.0, 12.0, 8.0), pShadow->m_rectUserRegion);
    EXPECT_EQ(CKVXPRect(2.0, 3.0, 12.0, 8.0), pShadow->m_rectDeviceRegion);
    // The shadow layer lies where the moved shadow falls.
    const CDrawRecord* pImage = gm.Find(_T("DrawImage"));
    ASSERT_NE(nullptr, pImage);
    EXPECT_GT(pImage->points[0].x, 0.0);
}

TEST(SVGFilterTest, ClipPathsCacheTheOutlinesOfTheirChildren)
{
    const CTestSvgDocument doc(L"<svg><clipPath id='c'><rect width='5' height='5'/><ellipse rx='2' ry='3'/><g/></clipPath>"
                               L"<clipPath id='empty'><g/></clipPath></svg>");
    auto* pClip = DYNAMIC_DOWNCAST(CKVXPSVGClipPath, doc.Find(_T("c")));
    ASSERT_NE(nullptr, pClip);
    EXPECT_TRUE(pClip->m_bUserSpaceUnits);
    std::unique_ptr<CKVXPGeometry> pFirst(pClip->CreateGeometry());
    auto* pGroup = DYNAMIC_DOWNCAST(CKVXPGeometryGroup, pFirst.get());
    ASSERT_NE(nullptr, pGroup);
    ASSERT_EQ(2, pGroup->GetGeometries().GetSize());
    std::unique_ptr<CKVXPGeometry> pSecond(pClip->CreateGeometry());
    auto* pAgain = DYNAMIC_DOWNCAST(CKVXPGeometryGroup, pSecond.get());
    ASSERT_NE(nullptr, pAgain);
    EXPECT_NE(pGroup, pAgain);
    EXPECT_EQ(pGroup->GetGeometries()[0], pAgain->GetGeometries()[0]);
    EXPECT_EQ(pGroup->GetGeometries()[1], pAgain->GetGeometries()[1]);

    auto* pEmpty = DYNAMIC_DOWNCAST(CKVXPSVGClipPath, doc.Find(_T("empty")));
    ASSERT_NE(nullptr, pEmpty);
    EXPECT_EQ(nullptr, pEmpty->CreateGeometry());

    CRecordingManager gm;
    doc.Root()->Draw(&gm);
    EXPECT_TRUE(gm.m_records.empty());
}

TEST(SVGFilterTest, ClipPathUnitsDecideBetweenOutlineAndBounds)
{
    // Answers every bounds question with one rectangle.
    class CBoundsManager : public CRecordingManager
    {
    public:
        explicit CBoundsManager(const CKVXPRect& rectBounds) : m_rectBounds(rectBounds) {}
        BOOL GetGeometryBoundingRect(const CKVXPGeometry& /*geometry*/, CKVXPRect& rect) override
        {
            rect = m_rectBounds;
            return TRUE;
        }
        CKVXPRect m_rectBounds;
    };

    const CTestSvgDocument doc(L"<svg><clipPath id='user'><circle cx='10' cy='10' r='4'/></clipPath>"
                               L"<clipPath id='box' clipPathUnits='objectBoundingBox'><circle cx='10' cy='10' r='4'/></clipPath>"
                               L"<rect width='20' height='20' clip-path='url(#user)'/><rect width='20' height='20' clip-path='url(#box)'/>"
                               L"<rect width='20' height='20' clip-path='url(#missing)'/></svg>");
    EXPECT_FALSE(DYNAMIC_DOWNCAST(CKVXPSVGClipPath, doc.Find(_T("box")))->m_bUserSpaceUnits);
    const struct
    {
        CKVXPRect rectBounds;
        CKVXPRect rectBoxClip;
    } cases[] = {
        {CKVXPRect(6.0, 6.0, 14.0, 14.0), CKVXPRect(6.0, 6.0, 14.0, 14.0)},
        {CKVXPRect(6.0, 6.0, 6.0, 14.0), CKVXPRect()},
        {CKVXPRect(6.0, 6.0, 14.0, 6.0), CKVXPRect()},
    };
    for (const auto& c : cases)
    {
        CBoundsManager gm(c.rectBounds);
        doc.Root()->Draw(&gm);
        ASSERT_EQ(2, gm.Count(_T("SetClipArea")));
        EXPECT_EQ(2, gm.Count(_T("ReleaseClipArea")));
        EXPECT_EQ(3, gm.Count(_T("FillRectangle")));
        const CDrawRecord* pOutline = gm.Find(_T("SetClipArea"), 0);
        EXPECT_EQ(CKVXPRect(), pOutline->rect);
        EXPECT_EQ(RGN_COPY, pOutline->nCombineMode);
        const CDrawRecord* pBox = gm.Find(_T("SetClipArea"), 1);
        EXPECT_EQ(c.rectBoxClip, pBox->rect);
        EXPECT_EQ(RGN_COPY, pBox->nCombineMode);
    }
}

TEST(SVGFilterTest, ClipPathsPushTheirOwnAndTheirChildrensTransforms)
{
    const CTestSvgDocument doc(L"<svg><clipPath id='c' transform='scale(2)'><rect width='5' height='5' transform='translate(1 1)'/><rect/></clipPath>"
                               L"<clipPath id='plain'><rect width='5' height='5'/></clipPath></svg>");
    auto* pClip = DYNAMIC_DOWNCAST(CKVXPSVGClipPath, doc.Find(_T("c")));
    ASSERT_NE(nullptr, pClip);
    EXPECT_TRUE(pClip->HasTransform());
    CRecordingManager gm;
    EXPECT_EQ(2, pClip->PushTransforms(&gm));
    EXPECT_FALSE(DYNAMIC_DOWNCAST(CKVXPSVGClipPath, doc.Find(_T("plain")))->HasTransform());

    std::unique_ptr<CKVXPSVGBase> pCopy(doc.Find(_T("c"))->CreateCopy(nullptr));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CKVXPSVGClipPath, pCopy.get())->m_arrGeometryCache.IsEmpty());
}

TEST(SVGFilterTest, MasksKeepTheirPosition)
{
    const CTestSvgDocument doc(L"<svg><mask id='m' x='3' y='4'><rect width='2' height='2'/></mask><mask id='n'/></svg>");
    EXPECT_EQ(CKVXPPoint(3.0, 4.0, 0.0), doc.Find(_T("m"))->m_ptPosition);
    EXPECT_EQ(CKVXPPoint(), doc.Find(_T("n"))->m_ptPosition);
}

TEST(SVGFilterTest, RenderedFiltersShowTheirEffect)
{
    const char* const pszFlooded = "<svg width='20' height='20'><filter id='f'><feFlood flood-color='#FF0000'/></filter>"
                                   "<rect x='5' y='5' width='10' height='10' fill='#0000FF' filter='url(#f)'/></svg>";
    const char* const pszShadowed = "<svg width='20' height='20'><filter id='f'><feDropShadow dx='4' dy='4' stdDeviation='0'/></filter>"
                                    "<rect x='2' y='2' width='8' height='8' fill='#0000FF' filter='url(#f)'/></svg>";
    const int managerTypes[] = {CKVXPGraphicsManager::TypeGdiPlus, CKVXPGraphicsManager::TypeGDI};
    for (int nType : managerTypes)
    {
        std::unique_ptr<CKVXPGraphicsManager> pGM(CKVXPGraphicsManager::CreateInstance(nType, FALSE));
        ASSERT_NE(nullptr, pGM) << nType;

        CKVXPSVGImage flooded;
        flooded.m_pGM = pGM.get();
        ASSERT_TRUE(LoadSvgMarkup(flooded, pszFlooded));
        const HBITMAP hFlooded = flooded.ExportToBitmap(CSize(20, 20));
        ASSERT_NE(nullptr, hFlooded) << nType;
        const BYTE* pInside = GetSvgTestPixel(hFlooded, 10, 10);
        EXPECT_EQ(255, pInside[2]) << nType;
        EXPECT_EQ(0, pInside[0]) << nType;
        EXPECT_EQ(255, pInside[3]) << nType;
        EXPECT_EQ(0, GetSvgTestPixel(hFlooded, 2, 2)[3]) << nType;
        ::DeleteObject(hFlooded);

        CKVXPSVGImage shadowed;
        shadowed.m_pGM = pGM.get();
        ASSERT_TRUE(LoadSvgMarkup(shadowed, pszShadowed));
        const HBITMAP hShadowed = shadowed.ExportToBitmap(CSize(20, 20));
        ASSERT_NE(nullptr, hShadowed) << nType;
        const BYTE* pSource = GetSvgTestPixel(hShadowed, 5, 5);
        EXPECT_EQ(255, pSource[0]) << nType;
        EXPECT_EQ(255, pSource[3]) << nType;
        const BYTE* pShadow = GetSvgTestPixel(hShadowed, 12, 12);
        EXPECT_GT(pShadow[3], 128) << nType;
        EXPECT_LT(pShadow[0], 64) << nType;
        EXPECT_EQ(0, GetSvgTestPixel(hShadowed, 16, 16)[3]) << nType;
        ::DeleteObject(hShadowed);
    }
}

TEST(SVGFilterTest, ScaledRenderingsPlaceTheLayersInDevicePixels)
{
    std::unique_ptr<CKVXPGraphicsManager> pGM(CKVXPGraphicsManager::CreateInstance(CKVXPGraphicsManager::TypeGdiPlus, FALSE));
    ASSERT_NE(nullptr, pGM);
    CKVXPSVGImage image;
    image.m_pGM = pGM.get();
    ASSERT_TRUE(LoadSvgMarkup(image, "<svg width='20' height='20'><filter id='f'><feFlood flood-color='#FF0000'/></filter>"
                                     "<rect x='5' y='5' width='10' height='10' fill='#0000FF' filter='url(#f)'/></svg>"));
    const HBITMAP hBitmap = image.ExportToBitmap(CSize(40, 40));
    ASSERT_NE(nullptr, hBitmap);
    const POINT inside[] = {{11, 11}, {20, 20}, {28, 28}};
    for (const POINT& pt : inside)
    {
        const BYTE* pPixel = GetSvgTestPixel(hBitmap, pt.x, pt.y);
        EXPECT_EQ(255, pPixel[2]) << pt.x << "," << pt.y;
        EXPECT_EQ(255, pPixel[3]) << pt.x << "," << pt.y;
    }
    EXPECT_EQ(0, GetSvgTestPixel(hBitmap, 8, 8)[3]);
    EXPECT_EQ(0, GetSvgTestPixel(hBitmap, 32, 32)[3]);
    ::DeleteObject(hBitmap);
}
