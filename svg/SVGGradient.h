// The linear and radial gradients: the brushes that elements referring to them paint with, read with
// their stops and inherited along their chains of references.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"

#include <vector>

class CKVXPSVGGradient : public CKVXPSVGBase
{
    DECLARE_DYNAMIC(CKVXPSVGGradient)

public:
    static constexpr int KindLinear = 0;
    static constexpr int KindRadial = 1;

    CKVXPSVGGradient() = default;
    CKVXPSVGGradient(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGBase(pParent, element) {}

    // Gradients are drawn only through the elements that refer to them.
    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
    // The document's id filter does not limit what a colour operation does to a gradient.
    void Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness) override;
    void ReplaceColor(COLORREF clrFrom, COLORREF clrTo) override;
    void InvertColors() override;
    void InvertLightness() override;
    void ConvertToGrayscale(double dblFactor) override;
    void MakeLighter(double dblRatio) override;
    void MakeDarker(double dblRatio) override;
    void MakeMonochrome() override;
    void MultiplyOpacity(double dblFactor) override;
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    CKVXPRect* GetViewBox(CKVXPRect* pOut) override { return GetBoundingRect(pOut); }
    // Completes a gradient that referred to one further on in the document.
    void ResolveReferences() override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    virtual void CreateBrush() {}

    // From the root, then from each ancestor.
    CKVXPSVGBase* FindGradient(const CString& strId);
    static int AFXAPI ReadStops(const CKVXPXmlElement& element, CKVXPGradientStopArray& arrStops);
    // Takes the missing coordinates of the point from the gradients referred to, then from the
    // defaults; TRUE when anything was taken.
    BOOL InheritPoint(CKVXPGradientPoint& point, int nWhich, const CKVXPGradientPoint* pDefaults);

    CKVXPSVGPaint m_paintGradient;
    CKVXPGradientStopArray m_arrStops;
    CKVXPSVGGradient* m_pReferenced = NULL;
    BOOL m_bUserSpace = FALSE;
    BOOL m_bUnitsMissing = TRUE;
    int m_nSpread = 0;
    BOOL m_bSpreadMissing = TRUE;
    CString m_strUnresolvedReference;
    int m_nKind = -1;

protected:
    // The reading every gradient shares, before its own geometry.
    void ReadCommon(const CKVXPXmlElement& element, int nKind);
    // The gradients referred to, nearest first; a chain that comes back to a gradient ends there.
    std::vector<CKVXPSVGGradient*> GetReferenceChain();
    // Transforms, stops and spread of the gradients referred to, where this one has none.
    void InheritFromChain();
    template <typename TOperation>
    void ForEachStopColor(TOperation operation)
    {
        for (INT_PTR i = 0; i < m_arrStops.GetSize(); i++)
            operation(m_arrStops[i].color);
    }
};

class CKVXPSVGLinearGradient : public CKVXPSVGGradient
{
    DECLARE_DYNCREATE(CKVXPSVGLinearGradient)

public:
    CKVXPSVGLinearGradient() { m_nKind = KindLinear; }
    CKVXPSVGLinearGradient(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    void CreateBrush() override;
    // A coordinate pair of the gradient; in user space the values written without % are absolute.
    void ReadPoint(CKVXPGradientPoint& point, const CKVXPXmlElement& element, LPCWSTR lpszX, LPCWSTR lpszY, double dblDefaultX,
                   double dblDefaultY) const;
};

class CKVXPSVGRadialGradient : public CKVXPSVGGradient
{
    DECLARE_DYNCREATE(CKVXPSVGRadialGradient)

public:
    CKVXPSVGRadialGradient()
    {
        m_nKind = KindRadial;
        m_bRotationCenterMarker = FALSE;
    }
    CKVXPSVGRadialGradient(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    void CreateBrush() override;
};
