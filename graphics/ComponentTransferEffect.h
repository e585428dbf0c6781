// Maps each channel of a layer through its own 256-entry table, built from a transfer function
// (table, discrete, linear or gamma), on unpremultiplied 0..255 channels.
#pragma once
#include "mfc/mfc.h"

#include "graphics/FilterEffect.h"
#include "graphics/GraphicsTypes.h"

// One transfer function: its type and the values it needs.
class CKVXPTransferFunction
{
public:
    static constexpr int TypeIdentity = 0;
    static constexpr int TypeTable = 1;
    static constexpr int TypeDiscrete = 2;
    // Values: slope, intercept.
    static constexpr int TypeLinear = 3;
    // Values: amplitude, exponent, offset.
    static constexpr int TypeGamma = 4;

    CKVXPTransferFunction() = default;
    CKVXPTransferFunction(int nType, const CKVXPDoubleArray& arrValues) : m_nType(nType), m_arrValues(arrValues) {}

    // A function without the values its type needs is the identity; an unknown type leaves the
    // table as it is.
    void BuildTable(BYTE table[256]) const;

    int m_nType = TypeIdentity;
    CKVXPDoubleArray m_arrValues;
};

class CKVXPComponentTransferEffect : public CKVXPFilterEffect
{
public:
    explicit CKVXPComponentTransferEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint(), int nMode = ModeColor);

    BOOL IsPerPixel() const override { return TRUE; }
    HBITMAP Process(HBITMAP hInput, BOOL bTopDown) override;

    void SetFunctions(const CKVXPTransferFunction& funcRed, const CKVXPTransferFunction& funcGreen, const CKVXPTransferFunction& funcBlue,
                      const CKVXPTransferFunction& funcAlpha);

protected:
    void TransferPixel(const BYTE* pSource, BYTE* pTarget) const;

    // Red, green, blue, alpha.
    BYTE m_tables[4][256];
};
