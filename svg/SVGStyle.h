// One block of CSS declarations: the text of every property the SVG elements read, empty when the
// block does not declare it.
#pragma once
#include "mfc/mfc.h"

class CKVXPSVGStyle
{
public:
    enum Property
    {
        Fill,
        FillRule,
        Opacity,
        FillOpacity,
        Stroke,
        StrokeWidth,
        StrokeDashArray,
        StrokeDashOffset,
        StrokeOpacity,
        StrokeLineCap,
        StrokeLineJoin,
        StrokeMiterLimit,
        ClipPath,
        Mask,
        FontFamily,
        FontSize,
        FontWeight,
        FontStyle,
        TextDecoration,
        TextAnchor,
        DominantBaseline,
        Visibility,
        Display,
        MarkerStart,
        MarkerEnd,
        BackgroundColor,
        BaselineShift,
        PaintOrder,
        Filter,
        PropertyCount
    };

    static LPCTSTR AFXAPI GetPropertyName(int nProperty);

    // Replaces every value by the declarations of the text.
    void Parse(const CString& strDeclarations);
    // Copies every declared value of the other block over this one.
    void MergeFrom(const CKVXPSVGStyle& other);
    BOOL IsEqual(const CKVXPSVGStyle& other) const;

    const CString& Get(int nProperty) const { return m_arrValues[nProperty]; }
    void Set(int nProperty, const CString& strValue) { m_arrValues[nProperty] = strValue; }

protected:
    CString m_arrValues[PropertyCount];
};
