// The flood effect: fills its whole layer with one colour.
#pragma once
#include "mfc/mfc.h"

#include "graphics/FilterEffect.h"

class CKVXPFloodEffect : public CKVXPFilterEffect
{
public:
    CKVXPFloodEffect(const CKVXPRect& rectRegion, const CKVXPColor& colorFlood, const CKVXPPoint& ptOffset = CKVXPPoint());

    BOOL IsPerPixel() const override { return TRUE; }
    // The input gives only the size.
    HBITMAP Process(HBITMAP hInput, BOOL bTopDown) override;

    void SetFloodColor(const CKVXPColor& color);
    const CKVXPColor& GetFloodColor() const { return m_colorFlood; }

protected:
    CKVXPColor m_colorFlood;
};
