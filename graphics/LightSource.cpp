#include "mfc/mfc.h"

#include "graphics/LightSource.h"

#include "graphics/GraphicsManager.h"

#include <algorithm>
#include <cmath>

void CKVXPLightSource::GetLight(const CKVXPVector3& ptSurface, CKVXPVector3& vecLight, CKVXPVector3& color) const
{
    vecLight = GetLightVector(ptSurface);
    color = GetLightColor(vecLight);
}

CKVXPDistantLight::CKVXPDistantLight(const CKVXPVector3& color, double dblAzimuth, double dblElevation)
    : CKVXPLightSource(color), m_dblAzimuth(dblAzimuth), m_dblElevation(dblElevation)
{
    const double a = DegreesToRadians(dblAzimuth);
    const double e = DegreesToRadians(dblElevation);
    m_vector = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
}

CKVXPVector3 AFXAPI TransformPoint3(const CKVXPTransform& transform, const CKVXPVector3& pt)
{
    if (transform.m_Matrix.GetSize() < 6)
        return pt;

    CKVXPPoint ptPlane(pt.x, pt.y);
    transform.TransformPoint(ptPlane);
    double z = pt.z;
    if (std::fabs(1.0 - transform.m_Matrix[0]) > 1e-13 || std::fabs(1.0 - transform.m_Matrix[3]) > 1e-13)
    {
        CKVXPPoint ptDepth(pt.z, pt.z);
        transform.TransformPoint(ptDepth);
        z = (ptDepth.x + ptDepth.y) / 2.0;
    }
    return {ptPlane.x, ptPlane.y, z};
}

void CKVXPPointLight::Transform(const CKVXPTransform& transform)
{
    m_ptPosition = TransformPoint3(transform, m_ptPosition);
}

CKVXPSpotLight::CKVXPSpotLight(const CKVXPVector3& color, const CKVXPVector3& ptPosition, const CKVXPVector3& ptPointsAt,
                               double dblSpecularExponent, double dblConeAngle)
    : CKVXPPointLight(color, ptPosition), m_ptPointsAt(ptPointsAt), m_dblSpecularExponent(std::clamp(dblSpecularExponent, 1.0, 128.0))
{
    m_dblConeAngle = NormalizeAngleDegrees(dblConeAngle);
    if (m_dblConeAngle != 180.0)
        m_dblConeAngle = std::min(m_dblConeAngle, 90.0);
    m_dblConeCosine = std::cos(DegreesToRadians(m_dblConeAngle));
    UpdateDirection();
}

void CKVXPSpotLight::Transform(const CKVXPTransform& transform)
{
    CKVXPPointLight::Transform(transform);
    m_ptPointsAt = TransformPoint3(transform, m_ptPointsAt);
    UpdateDirection();
}

CKVXPVector3 CKVXPSpotLight::GetLightColor(const CKVXPVector3& vecLight) const
{
    if (m_dblConeAngle == 180.0)
        return m_color;

    const double c = m_dblConeCosine;
    const double d = -vecLight.Dot(m_vector);
    double f = 0.0;
    if (c > 0.0 && d > c)
        f = std::pow(d, m_dblSpecularExponent) * (1.0 - (1.0 - d) / (1.0 - c));
    return {m_color.x * f, m_color.y * f, m_color.z * f};
}
