// The light sources of the lighting effects: distant, point and spot lights. Each gives, for a
// surface point, the unit vector towards the light and the light's colour there.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsTypes.h"

#include <cmath>

struct CKVXPVector3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    CKVXPVector3 operator-(const CKVXPVector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    CKVXPVector3 operator+(const CKVXPVector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    double Dot(const CKVXPVector3& other) const { return x * other.x + y * other.y + z * other.z; }
    double Length() const { return std::sqrt(Dot(*this)); }
    // A zero vector stays as it is.
    CKVXPVector3 Normalized() const
    {
        const double dblLength = Length();
        return dblLength == 0.0 ? *this : CKVXPVector3{x / dblLength, y / dblLength, z / dblLength};
    }
};

class CKVXPLightSource
{
public:
    explicit CKVXPLightSource(const CKVXPVector3& color) : m_color(color) {}
    virtual ~CKVXPLightSource() = default;

    virtual CKVXPLightSource* Clone() const = 0;
    // Moves the light into the coordinates the transform maps to.
    virtual void Transform(const CKVXPTransform& /*transform*/) {}

    // The unit vector from the surface point towards the light and the light's colour (0..1) there.
    void GetLight(const CKVXPVector3& ptSurface, CKVXPVector3& vecLight, CKVXPVector3& color) const;

    const CKVXPVector3& GetColor() const { return m_color; }
    const CKVXPVector3& GetVector() const { return m_vector; }

protected:
    virtual CKVXPVector3 GetLightVector(const CKVXPVector3& ptSurface) const = 0;
    virtual CKVXPVector3 GetLightColor(const CKVXPVector3& /*vecLight*/) const { return m_color; }

    CKVXPVector3 m_color;
    // A distant light's direction, a spot light's aim; zero otherwise.
    CKVXPVector3 m_vector;
};

class CKVXPDistantLight : public CKVXPLightSource
{
public:
    // Degrees.
    CKVXPDistantLight(const CKVXPVector3& color, double dblAzimuth, double dblElevation);
    CKVXPLightSource* Clone() const override { return new CKVXPDistantLight(*this); }

protected:
    CKVXPVector3 GetLightVector(const CKVXPVector3& /*ptSurface*/) const override { return m_vector; }

    double m_dblAzimuth;
    double m_dblElevation;
};

class CKVXPPointLight : public CKVXPLightSource
{
public:
    CKVXPPointLight(const CKVXPVector3& color, const CKVXPVector3& ptPosition) : CKVXPLightSource(color), m_ptPosition(ptPosition) {}
    CKVXPLightSource* Clone() const override { return new CKVXPPointLight(*this); }
    void Transform(const CKVXPTransform& transform) override;

    const CKVXPVector3& GetPosition() const { return m_ptPosition; }

protected:
    CKVXPVector3 GetLightVector(const CKVXPVector3& ptSurface) const override { return (m_ptPosition - ptSurface).Normalized(); }

    CKVXPVector3 m_ptPosition;
};

class CKVXPSpotLight : public CKVXPPointLight
{
public:
    // The exponent is limited to 1..128; a cone angle other than 180 (no cone) is reduced to
    // [0, 360) and limited to 90.
    CKVXPSpotLight(const CKVXPVector3& color, const CKVXPVector3& ptPosition, const CKVXPVector3& ptPointsAt, double dblSpecularExponent,
                   double dblConeAngle);
    CKVXPLightSource* Clone() const override { return new CKVXPSpotLight(*this); }
    void Transform(const CKVXPTransform& transform) override;

    double GetConeAngle() const { return m_dblConeAngle; }

protected:
    // The colour falls off with the angle from the axis and reaches 0 at the cone's edge.
    CKVXPVector3 GetLightColor(const CKVXPVector3& vecLight) const override;
    void UpdateDirection() { m_vector = (m_ptPointsAt - m_ptPosition).Normalized(); }

    CKVXPVector3 m_ptPointsAt;
    double m_dblSpecularExponent;
    double m_dblConeAngle;
    double m_dblConeCosine;
};

// x and y through the transform; z scaled with it when the transform scales.
CKVXPVector3 AFXAPI TransformPoint3(const CKVXPTransform& transform, const CKVXPVector3& pt);
