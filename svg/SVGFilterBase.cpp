#include "svg/SVGFilterBase.h"

#include "graphics/ColorMatrixEffect.h"
#include "graphics/ConvolveEffect.h"
#include "graphics/FloodEffect.h"
#include "graphics/GaussianBlurEffect.h"
#include "graphics/LightSource.h"
#include "graphics/LightingEffect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

IMPLEMENT_DYNAMIC(CKVXPSVGFilterBase, CKVXPSVGBase)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterGaussianBlur, CKVXPSVGFilterBase)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterDropShadow, CKVXPSVGFilterGaussianBlur)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterOffset, CKVXPSVGFilterBase)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterFlood, CKVXPSVGFilterBase)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterColorMatrix, CKVXPSVGFilterBase)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterComponentTransfer, CKVXPSVGFilterBase)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterConvolveMatrix, CKVXPSVGFilterBase)
IMPLEMENT_DYNAMIC(CKVXPSVGFilterLighting, CKVXPSVGFilterBase)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterDiffuseLighting, CKVXPSVGFilterLighting)
IMPLEMENT_DYNCREATE(CKVXPSVGFilterSpecularLighting, CKVXPSVGFilterLighting)

namespace
{
// The other element as this primitive's class, or NULL.
template <class TPrimitive>
const TPrimitive* AsSVGPrimitive(const CKVXPSVGBase& other)
{
    return dynamic_cast<const TPrimitive*>(&other);
}

// The numbers of a list attribute, split at white space and the separators; "." or "," is the
// decimal point where "," does not separate.
std::vector<double> ReadSVGFilterNumbers(const CString& strText, LPCTSTR lpszSeparators, size_t nMaxCount)
{
    CStringArray arrTokens;
    CKVXPSVGBase::SplitTokens(strText, arrTokens, lpszSeparators);
    std::vector<double> arrValues;
    for (INT_PTR i = 0; i < arrTokens.GetSize() && arrValues.size() < nMaxCount; i++)
        arrValues.push_back(CKVXPSVGBase::ReadLength(arrTokens[i], 0.0));
    return arrValues;
}

double GetSVGFilterDeviceScale(double dblDevice, double dblUser)
{
    return dblDevice != 0.0 && dblUser != 0.0 ? dblDevice / dblUser : 1.0;
}

BOOL AreSVGTransferFunctionsEqual(const CKVXPTransferFunction& a, const CKVXPTransferFunction& b)
{
    if (a.m_nType != b.m_nType || a.m_arrValues.GetSize() != b.m_arrValues.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < a.m_arrValues.GetSize(); i++)
    {
        if (a.m_arrValues[i] != b.m_arrValues[i])
            return FALSE;
    }
    return TRUE;
}
} // namespace

CKVXPSVGFilterBase::CKVXPSVGFilterBase()
{
    m_ptPosition = CKVXPPoint(DBL_MAX, DBL_MAX, 0.0);
}

CKVXPSVGFilterBase::CKVXPSVGFilterBase(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element)
{
    m_ptPosition.x = ReadCoordinate(element, L"x", 1, FALSE, DBL_MAX);
    m_ptPosition.y = ReadCoordinate(element, L"y", 0, FALSE, DBL_MAX);
    m_dblWidth = ReadCoordinate(element, L"width", 1, TRUE, 0.0);
    m_dblHeight = ReadCoordinate(element, L"height", 0, TRUE, 0.0);
    if (const CString strColor = element.GetAttributeText(L"flood-color"); !strColor.IsEmpty())
        ReadColor(&m_colorFlood, strColor);
    m_colorFlood.a = ReadNumberAttribute(element, L"flood-opacity", 1.0);
    m_bSourceAlpha = element.GetAttributeText(L"in") == _T("SourceAlpha");
}

CKVXPRect* CKVXPSVGFilterBase::GetBoundingRect(CKVXPRect* pOut)
{
    *pOut = CKVXPRect();
    return pOut;
}

BOOL CKVXPSVGFilterBase::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterBase* pOther = AsSVGPrimitive<CKVXPSVGFilterBase>(other);
    return pOther != NULL && GetRuntimeClass() == pOther->GetRuntimeClass() && CKVXPSVGBase::IsEqual(other) &&
           m_dblWidth == pOther->m_dblWidth && m_dblHeight == pOther->m_dblHeight && m_colorFlood == pOther->m_colorFlood &&
           m_bSourceAlpha == pOther->m_bSourceAlpha;
}

void CKVXPSVGFilterBase::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGBase::CopyFrom(other);
    if (const CKVXPSVGFilterBase* pOther = AsSVGPrimitive<CKVXPSVGFilterBase>(other))
    {
        m_dblWidth = pOther->m_dblWidth;
        m_dblHeight = pOther->m_dblHeight;
        m_colorFlood = pOther->m_colorFlood;
        m_bSourceAlpha = pOther->m_bSourceAlpha;
    }
}

double CKVXPSVGFilterBase::GetDeviceScaleX() const
{
    return GetSVGFilterDeviceScale(m_rectDeviceRegion.Width(), m_rectUserRegion.Width());
}

double CKVXPSVGFilterBase::GetDeviceScaleY() const
{
    return GetSVGFilterDeviceScale(m_rectDeviceRegion.Height(), m_rectUserRegion.Height());
}

CKVXPRect CKVXPSVGFilterBase::GetPrimitiveRect(const CKVXPRect& region) const
{
    const double left = m_ptPosition.x != DBL_MAX ? m_ptPosition.x : region.left;
    const double top = m_ptPosition.y != DBL_MAX ? m_ptPosition.y : region.top;
    const double width = m_dblWidth != 0.0 ? m_dblWidth : region.Width();
    const double height = m_dblHeight != 0.0 ? m_dblHeight : region.Height();
    return CKVXPRect(left, top, left + width, top + height);
}

CKVXPColor CKVXPSVGFilterBase::GetEffectiveFloodColor() const
{
    if (!IsMaskPass())
        return m_colorFlood;
    return CKVXPColor(1.0, 1.0, 1.0, m_colorFlood.a);
}

CKVXPSVGFilterGaussianBlur::CKVXPSVGFilterGaussianBlur(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGFilterBase(pParent, element)
{
    m_dblStdDeviation = ReadNumberAttribute(element, L"stdDeviation", 0.0);
}

BOOL CKVXPSVGFilterGaussianBlur::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterGaussianBlur* pOther = AsSVGPrimitive<CKVXPSVGFilterGaussianBlur>(other);
    return pOther != NULL && CKVXPSVGFilterBase::IsEqual(other) && m_dblStdDeviation == pOther->m_dblStdDeviation;
}

void CKVXPSVGFilterGaussianBlur::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterBase::CopyFrom(other);
    if (const CKVXPSVGFilterGaussianBlur* pOther = AsSVGPrimitive<CKVXPSVGFilterGaussianBlur>(other))
        m_dblStdDeviation = pOther->m_dblStdDeviation;
}

CKVXPFilterEffect* CKVXPSVGFilterGaussianBlur::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    if (m_dblStdDeviation < 0.0)
        return NULL;
    CKVXPGaussianBlurEffect* pEffect = new CKVXPGaussianBlurEffect(region, offset);
    pEffect->SetDeviation(m_dblStdDeviation * std::fabs(GetDeviceScaleX()), -1.0);
    return pEffect;
}

CKVXPSVGFilterDropShadow::CKVXPSVGFilterDropShadow()
{
    m_bSourceAlpha = TRUE;
    m_dblStdDeviation = 2.0;
}

CKVXPSVGFilterDropShadow::CKVXPSVGFilterDropShadow(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGFilterGaussianBlur(pParent, element)
{
    m_dblStdDeviation = ReadNumberAttribute(element, L"stdDeviation", 2.0);
    m_dblOffsetX = ReadNumberAttribute(element, L"dx", 2.0);
    m_dblOffsetY = ReadNumberAttribute(element, L"dy", 2.0);
    m_bSourceAlpha = TRUE;
}

BOOL CKVXPSVGFilterDropShadow::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterDropShadow* pOther = AsSVGPrimitive<CKVXPSVGFilterDropShadow>(other);
    return pOther != NULL && CKVXPSVGFilterGaussianBlur::IsEqual(other) && m_dblOffsetX == pOther->m_dblOffsetX &&
           m_dblOffsetY == pOther->m_dblOffsetY;
}

void CKVXPSVGFilterDropShadow::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterGaussianBlur::CopyFrom(other);
    if (const CKVXPSVGFilterDropShadow* pOther = AsSVGPrimitive<CKVXPSVGFilterDropShadow>(other))
    {
        m_dblOffsetX = pOther->m_dblOffsetX;
        m_dblOffsetY = pOther->m_dblOffsetY;
    }
}

void CKVXPSVGFilterDropShadow::OffsetRegion(CKVXPRect& region)
{
    const auto toDevice = [](double dblOffset, double dblScale) {
        return std::fabs(dblOffset) > 0.0 && std::fabs(dblOffset) <= 1.0 ? dblOffset * dblScale : dblOffset;
    };
    region.OffsetRect(toDevice(m_dblOffsetX, GetDeviceScaleX()), toDevice(m_dblOffsetY, GetDeviceScaleY()));
}

CKVXPFilterEffect* CKVXPSVGFilterDropShadow::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    const double dblDeviation = m_dblStdDeviation * std::fabs(GetDeviceScaleX());
    if (m_colorFlood.a == 0.0 || dblDeviation < 0.0)
        return NULL;
    CKVXPDropShadowEffect* pEffect = new CKVXPDropShadowEffect(region, offset);
    pEffect->SetShadow(dblDeviation, GetEffectiveFloodColor(), -1.0);
    return pEffect;
}

CKVXPSVGFilterOffset::CKVXPSVGFilterOffset(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGFilterBase(pParent, element)
{
    m_dblOffsetX = ReadNumberAttribute(element, L"dx", 0.0);
    m_dblOffsetY = ReadNumberAttribute(element, L"dy", 0.0);
}

BOOL CKVXPSVGFilterOffset::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterOffset* pOther = AsSVGPrimitive<CKVXPSVGFilterOffset>(other);
    return pOther != NULL && CKVXPSVGFilterBase::IsEqual(other) && m_dblOffsetX == pOther->m_dblOffsetX &&
           m_dblOffsetY == pOther->m_dblOffsetY;
}

void CKVXPSVGFilterOffset::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterBase::CopyFrom(other);
    if (const CKVXPSVGFilterOffset* pOther = AsSVGPrimitive<CKVXPSVGFilterOffset>(other))
    {
        m_dblOffsetX = pOther->m_dblOffsetX;
        m_dblOffsetY = pOther->m_dblOffsetY;
    }
}

CKVXPFilterEffect* CKVXPSVGFilterFlood::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    const CKVXPRect rectFlood = GetPrimitiveRect(region);
    if (m_colorFlood.a == 0.0 || rectFlood.IsRectEmpty())
        return NULL;
    return new CKVXPFloodEffect(rectFlood, GetEffectiveFloodColor(), offset);
}

CKVXPSVGFilterColorMatrix::CKVXPSVGFilterColorMatrix(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGFilterBase(pParent, element)
{
    const CString strType = element.GetAttributeText(L"type");
    if (strType == _T("saturate"))
        m_nType = CKVXPColorMatrixEffect::TypeSaturate;
    else if (strType == _T("hueRotate"))
        m_nType = CKVXPColorMatrixEffect::TypeHueRotate;
    else if (strType == _T("luminanceToAlpha"))
        m_nType = CKVXPColorMatrixEffect::TypeLuminanceToAlpha;
    const std::vector<double> arrValues = ReadSVGFilterNumbers(element.GetAttributeText(L"values"), _T(""), ValueCount);
    std::copy(arrValues.begin(), arrValues.end(), m_values);
}

BOOL CKVXPSVGFilterColorMatrix::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterColorMatrix* pOther = AsSVGPrimitive<CKVXPSVGFilterColorMatrix>(other);
    return pOther != NULL && CKVXPSVGFilterBase::IsEqual(other) && m_nType == pOther->m_nType &&
           std::equal(std::begin(m_values), std::end(m_values), std::begin(pOther->m_values));
}

void CKVXPSVGFilterColorMatrix::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterBase::CopyFrom(other);
    if (const CKVXPSVGFilterColorMatrix* pOther = AsSVGPrimitive<CKVXPSVGFilterColorMatrix>(other))
    {
        m_nType = pOther->m_nType;
        std::copy(std::begin(pOther->m_values), std::end(pOther->m_values), m_values);
    }
}

CKVXPFilterEffect* CKVXPSVGFilterColorMatrix::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    CKVXPColorMatrixEffect* pEffect = new CKVXPColorMatrixEffect(region, offset);
    pEffect->SetMatrix(m_nType, m_values);
    return pEffect;
}

CKVXPSVGFilterComponentTransfer::CKVXPSVGFilterComponentTransfer(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGFilterBase(pParent, element)
{
    static const LPCTSTR functionNames[] = {_T("feFuncR"), _T("feFuncG"), _T("feFuncB"), _T("feFuncA")};
    ForEachChildElement(element, [this](const CKVXPXmlElement& child) {
        const CString strName = child.GetTagName();
        for (int nChannel = 0; nChannel < 4; nChannel++)
        {
            if (strName == functionNames[nChannel])
                ReadFunction(child, m_functions[nChannel]);
        }
    });
}

void AFXAPI CKVXPSVGFilterComponentTransfer::ReadFunction(const CKVXPXmlElement& element, CKVXPTransferFunction& function)
{
    static const LPCTSTR typeNames[] = {_T("identity"), _T("table"), _T("discrete"), _T("linear"), _T("gamma")};
    const CString strType = element.GetAttributeText(L"type");
    for (int nType = 0; nType < static_cast<int>(std::size(typeNames)); nType++)
    {
        if (strType == typeNames[nType])
            function.m_nType = nType;
    }
    switch (function.m_nType)
    {
    case CKVXPTransferFunction::TypeLinear:
        function.m_arrValues.Add(ReadNumberAttribute(element, L"slope", 1.0));
        function.m_arrValues.Add(ReadNumberAttribute(element, L"intercept", 0.0));
        break;
    case CKVXPTransferFunction::TypeGamma:
        function.m_arrValues.Add(ReadNumberAttribute(element, L"amplitude", 1.0));
        function.m_arrValues.Add(ReadNumberAttribute(element, L"exponent", 1.0));
        function.m_arrValues.Add(ReadNumberAttribute(element, L"offset", 0.0));
        break;
    case CKVXPTransferFunction::TypeTable:
    case CKVXPTransferFunction::TypeDiscrete:
        if (const std::vector<double> arrValues = ReadSVGFilterNumbers(element.GetAttributeText(L"tableValues"), _T(""), SIZE_MAX);
            arrValues.size() >= 2)
        {
            function.m_arrValues.RemoveAll();
            for (double dblValue : arrValues)
                function.m_arrValues.Add(dblValue);
        }
        break;
    default:
        break;
    }
}

BOOL CKVXPSVGFilterComponentTransfer::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterComponentTransfer* pOther = AsSVGPrimitive<CKVXPSVGFilterComponentTransfer>(other);
    if (pOther == NULL || !CKVXPSVGFilterBase::IsEqual(other))
        return FALSE;
    for (int i = 0; i < 4; i++)
    {
        if (!AreSVGTransferFunctionsEqual(m_functions[i], pOther->m_functions[i]))
            return FALSE;
    }
    return TRUE;
}

void CKVXPSVGFilterComponentTransfer::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterBase::CopyFrom(other);
    if (const CKVXPSVGFilterComponentTransfer* pOther = AsSVGPrimitive<CKVXPSVGFilterComponentTransfer>(other))
    {
        for (int i = 0; i < 4; i++)
            m_functions[i] = pOther->m_functions[i];
    }
}

CKVXPFilterEffect* CKVXPSVGFilterComponentTransfer::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    CKVXPComponentTransferEffect* pEffect = new CKVXPComponentTransferEffect(region, offset);
    pEffect->SetFunctions(m_functions[0], m_functions[1], m_functions[2], m_functions[3]);
    return pEffect;
}

CKVXPSVGFilterConvolveMatrix::CKVXPSVGFilterConvolveMatrix()
{
    m_arrKernel.resize(static_cast<size_t>(GetKernelSize()));
}

CKVXPSVGFilterConvolveMatrix::CKVXPSVGFilterConvolveMatrix(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGFilterBase(pParent, element)
{
    // Two orders only count when both are given; a single one is square.
    const std::vector<double> arrOrders = ReadSVGFilterNumbers(element.GetAttributeText(L"order"), _T(","), 3);
    if (arrOrders.size() == 1 || arrOrders.size() == 2)
    {
        m_nOrderX = static_cast<int>(arrOrders[0]);
        if (arrOrders.size() == 2)
            m_nOrderY = static_cast<int>(arrOrders[1]);
    }
    // Orders beyond what an effect can take would only make a huge kernel that is never used.
    if (m_nOrderX >= 1 && m_nOrderX <= KVXP_MAX_CONVOLVE_ORDER && m_nOrderY <= KVXP_MAX_CONVOLVE_ORDER)
    {
        m_arrKernel.assign(static_cast<size_t>(GetKernelSize()), 0.0);
        const std::vector<double> arrValues = ReadSVGFilterNumbers(element.GetAttributeText(L"kernelMatrix"), _T(""), m_arrKernel.size());
        std::copy(arrValues.begin(), arrValues.end(), m_arrKernel.begin());
        m_nKernelValuesRead = static_cast<int>(arrValues.size());
    }
    m_dblDivisor = ReadNumberAttribute(element, L"divisor", 0.0);
    m_dblBias = ReadNumberAttribute(element, L"bias", 0.0);
    m_nTargetX = static_cast<int>(ReadNumberAttribute(element, L"targetX", -1.0));
    m_nTargetY = static_cast<int>(ReadNumberAttribute(element, L"targetY", -1.0));
    m_bPreserveAlpha = element.GetBoolAttribute(L"preserveAlpha", FALSE);
}

BOOL CKVXPSVGFilterConvolveMatrix::IsKernelComplete() const
{
    const BOOL bOrdersValid = m_nOrderX >= 1 && m_nOrderX <= KVXP_MAX_CONVOLVE_ORDER &&
                              (m_nOrderY == -1 || (m_nOrderY >= 1 && m_nOrderY <= KVXP_MAX_CONVOLVE_ORDER));
    return bOrdersValid && m_nKernelValuesRead >= GetKernelSize();
}

BOOL CKVXPSVGFilterConvolveMatrix::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterConvolveMatrix* pOther = AsSVGPrimitive<CKVXPSVGFilterConvolveMatrix>(other);
    return pOther != NULL && CKVXPSVGFilterBase::IsEqual(other) && m_nOrderX == pOther->m_nOrderX && m_nOrderY == pOther->m_nOrderY &&
           m_arrKernel == pOther->m_arrKernel && m_nKernelValuesRead == pOther->m_nKernelValuesRead &&
           m_dblDivisor == pOther->m_dblDivisor && m_dblBias == pOther->m_dblBias && m_nTargetX == pOther->m_nTargetX &&
           m_nTargetY == pOther->m_nTargetY && m_bPreserveAlpha == pOther->m_bPreserveAlpha;
}

void CKVXPSVGFilterConvolveMatrix::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterBase::CopyFrom(other);
    if (const CKVXPSVGFilterConvolveMatrix* pOther = AsSVGPrimitive<CKVXPSVGFilterConvolveMatrix>(other))
    {
        m_nOrderX = pOther->m_nOrderX;
        m_nOrderY = pOther->m_nOrderY;
        m_arrKernel = pOther->m_arrKernel;
        m_nKernelValuesRead = pOther->m_nKernelValuesRead;
        m_dblDivisor = pOther->m_dblDivisor;
        m_dblBias = pOther->m_dblBias;
        m_nTargetX = pOther->m_nTargetX;
        m_nTargetY = pOther->m_nTargetY;
        m_bPreserveAlpha = pOther->m_bPreserveAlpha;
    }
}

CKVXPFilterEffect* CKVXPSVGFilterConvolveMatrix::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    const CKVXPRect rectPrimitive = GetPrimitiveRect(region);
    if (rectPrimitive.IsRectEmpty() || !IsKernelComplete())
        return NULL;
    CKVXPConvolveMatrixEffect* pEffect = new CKVXPConvolveMatrixEffect(rectPrimitive, offset);
    pEffect->SetMatrix(m_arrKernel.data(), m_nOrderX, m_nOrderY, m_dblDivisor, m_dblBias, m_nTargetX, m_nTargetY, m_bPreserveAlpha);
    return pEffect;
}

CKVXPSVGFilterLighting::CKVXPSVGFilterLighting(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGFilterBase(pParent, element)
{
    m_dblSurfaceScale = ReadNumberAttribute(element, L"surfaceScale", 1.0);
    if (const CString strColor = element.GetAttributeText(L"lighting-color"); !strColor.IsEmpty())
        ReadColor(&m_colorLighting, strColor);
    // The first light source ends the search.
    ForEachChildElement(element, [this](const CKVXPXmlElement& child) {
        if (m_pLight == NULL)
            m_pLight = CreateLight(child);
    });
}

CKVXPSVGFilterLighting::~CKVXPSVGFilterLighting()
{
    delete m_pLight;
}

CKVXPLightSource* CKVXPSVGFilterLighting::CreateLight(const CKVXPXmlElement& element)
{
    const CKVXPVector3 color{m_colorLighting.r, m_colorLighting.g, m_colorLighting.b};
    const CString strName = element.GetTagName();
    if (strName == _T("feDistantLight"))
        return new CKVXPDistantLight(color, ReadNumberAttribute(element, L"azimuth", 0.0), ReadNumberAttribute(element, L"elevation", 0.0));
    if (strName != _T("fePointLight") && strName != _T("feSpotLight"))
        return NULL;

    const CKVXPVector3 ptPosition{ReadHorizontalLength(element, L"x", 0.0), ReadVerticalLength(element, L"y", 0.0),
                                  ReadMeanLength(element, L"z", 0.0)};
    if (strName == _T("fePointLight"))
        return new CKVXPPointLight(color, ptPosition);
    const CKVXPVector3 ptPointsAt{ReadHorizontalLength(element, L"pointsAtX", 0.0), ReadVerticalLength(element, L"pointsAtY", 0.0),
                                  ReadMeanLength(element, L"pointsAtZ", 0.0)};
    return new CKVXPSpotLight(color, ptPosition, ptPointsAt, ReadNumberAttribute(element, L"specularExponent", 1.0),
                              ReadNumberAttribute(element, L"limitingConeAngle", 180.0));
}

BOOL CKVXPSVGFilterLighting::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterLighting* pOther = AsSVGPrimitive<CKVXPSVGFilterLighting>(other);
    return pOther != NULL && CKVXPSVGFilterBase::IsEqual(other) && m_dblSurfaceScale == pOther->m_dblSurfaceScale &&
           m_colorLighting == pOther->m_colorLighting && (m_pLight == NULL) == (pOther->m_pLight == NULL);
}

void CKVXPSVGFilterLighting::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterBase::CopyFrom(other);
    if (const CKVXPSVGFilterLighting* pOther = AsSVGPrimitive<CKVXPSVGFilterLighting>(other))
    {
        delete m_pLight;
        m_pLight = pOther->m_pLight != NULL ? pOther->m_pLight->Clone() : NULL;
        m_dblSurfaceScale = pOther->m_dblSurfaceScale;
        m_colorLighting = pOther->m_colorLighting;
    }
}

CKVXPSVGFilterDiffuseLighting::CKVXPSVGFilterDiffuseLighting(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGFilterLighting(pParent, element)
{
    m_dblDiffuseConstant = ReadNumberAttribute(element, L"diffuseConstant", 1.0);
}

BOOL CKVXPSVGFilterDiffuseLighting::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterDiffuseLighting* pOther = AsSVGPrimitive<CKVXPSVGFilterDiffuseLighting>(other);
    return pOther != NULL && CKVXPSVGFilterLighting::IsEqual(other) && m_dblDiffuseConstant == pOther->m_dblDiffuseConstant;
}

void CKVXPSVGFilterDiffuseLighting::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterLighting::CopyFrom(other);
    if (const CKVXPSVGFilterDiffuseLighting* pOther = AsSVGPrimitive<CKVXPSVGFilterDiffuseLighting>(other))
        m_dblDiffuseConstant = pOther->m_dblDiffuseConstant;
}

CKVXPFilterEffect* CKVXPSVGFilterDiffuseLighting::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    const CKVXPRect rectPrimitive = GetPrimitiveRect(region);
    if (!CanLight(rectPrimitive))
        return NULL;
    CKVXPDiffuseLightingEffect* pEffect = new CKVXPDiffuseLightingEffect(rectPrimitive, offset);
    pEffect->SetDiffuse(m_pLight, m_dblDiffuseConstant, m_dblSurfaceScale, 1, 0.0, -1.0);
    return pEffect;
}

CKVXPSVGFilterSpecularLighting::CKVXPSVGFilterSpecularLighting(CKVXPSVGBase* pParent, const CKVXPXmlElement& element)
    : CKVXPSVGFilterLighting(pParent, element)
{
    m_dblSpecularConstant = ReadNumberAttribute(element, L"specularConstant", 1.0);
    m_dblSpecularExponent = ReadNumberAttribute(element, L"specularExponent", 1.0);
}

BOOL CKVXPSVGFilterSpecularLighting::IsEqual(const CKVXPSVGBase& other) const
{
    const CKVXPSVGFilterSpecularLighting* pOther = AsSVGPrimitive<CKVXPSVGFilterSpecularLighting>(other);
    return pOther != NULL && CKVXPSVGFilterLighting::IsEqual(other) && m_dblSpecularConstant == pOther->m_dblSpecularConstant &&
           m_dblSpecularExponent == pOther->m_dblSpecularExponent;
}

void CKVXPSVGFilterSpecularLighting::CopyFrom(const CKVXPSVGBase& other)
{
    CKVXPSVGFilterLighting::CopyFrom(other);
    if (const CKVXPSVGFilterSpecularLighting* pOther = AsSVGPrimitive<CKVXPSVGFilterSpecularLighting>(other))
    {
        m_dblSpecularConstant = pOther->m_dblSpecularConstant;
        m_dblSpecularExponent = pOther->m_dblSpecularExponent;
    }
}

CKVXPFilterEffect* CKVXPSVGFilterSpecularLighting::CreateEffect(const CKVXPRect& region, const CKVXPPoint& offset)
{
    const CKVXPRect rectPrimitive = GetPrimitiveRect(region);
    if (!CanLight(rectPrimitive))
        return NULL;
    CKVXPSpecularLightingEffect* pEffect = new CKVXPSpecularLightingEffect(rectPrimitive, offset);
    pEffect->SetSpecular(m_pLight, m_dblSpecularConstant, m_dblSpecularExponent, m_dblSurfaceScale, 1, 0.0, -1.0);
    return pEffect;
}
