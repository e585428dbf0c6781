// A group with its own user coordinate system (viewBox, x, y, width, height), the symbol that is
// drawn only through a copy, and the root of a document.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGGroup.h"

class CKVXPSVGText;

class CKVXPSVGViewBox : public CKVXPSVGGroup
{
    DECLARE_DYNCREATE(CKVXPSVGViewBox)

public:
    CKVXPSVGViewBox() = default;
    // Reads the view box attributes first, then the children, whose percentages resolve against it.
    CKVXPSVGViewBox(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);

    BOOL IsPreserveAspectRatio() const override { return m_bPreserveAspectRatio; }
    // Maps the view box onto the viewport from its top-left corner; the smaller scale when the
    // aspect ratio is kept.
    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    CKVXPRect* GetViewBox(CKVXPRect* pOut) override;
    BOOL ResolvePercentage(double& dblValue, int nAxis, BOOL bNoOffset) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    virtual double GetScaleX() const { return 1.0; }
    virtual double GetScaleY() const { return 1.0; }

    BOOL IsViewBoxValid() const { return m_rectViewBox.left != m_rectViewBox.right && m_rectViewBox.top != m_rectViewBox.bottom; }
    // Reads viewBox, preserveAspectRatio, x, y, width and height.
    void ReadViewBoxAttributes(const CKVXPXmlElement& element);
    // The view box attributes, the presentation attributes, then the children; a top-level
    // document also applies its class rules to the whole tree.
    BOOL ReadFromXml(const CKVXPXmlElement& element, BOOL bTopLevel);

    CKVXPRect m_rectViewBox;
    BOOL m_bPreserveAspectRatio = FALSE;
    double m_dblWidth = 0.0;
    double m_dblHeight = 0.0;
    // The viewport's size over the view box's, when both are known.
    double m_dblViewScaleX = 1.0;
    double m_dblViewScaleY = 1.0;
    // The element's XML text, kept only while images keep their source so they can be written back.
    CString m_strSource;
    // Drawn mirrored about the middle of the view box.
    BOOL m_bMirror = FALSE;
};

class CKVXPSVGSymbol : public CKVXPSVGViewBox
{
    DECLARE_DYNCREATE(CKVXPSVGSymbol)

public:
    CKVXPSVGSymbol() = default;
    CKVXPSVGSymbol(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGViewBox(pParent, element) {}

    BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
};

class CKVXPSVG : public CKVXPSVGViewBox
{
    DECLARE_DYNCREATE(CKVXPSVG)

public:
    CKVXPSVG();
    CKVXPSVG(CKVXPSVGBase* pParent, const CKVXPXmlElement& element) : CKVXPSVGViewBox(pParent, element) {}

    CStringArray* GetErrorList() override;
    BOOL IsMaskPass() const override;
    void Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness) override;
    void ReplaceColor(COLORREF clrFrom, COLORREF clrTo) override;
    void SetBackgroundColor(const CKVXPColor& color) override { m_colorBackground = color; }
    double GetScaleX() const override { return m_dblRenderScaleX; }
    double GetScaleY() const override { return m_dblRenderScaleY > 0.0 ? m_dblRenderScaleY : m_dblRenderScaleX; }

    // The format of text that names no font: the library's regular interface font unless set.
    CKVXPTextFormat& GetDefaultTextFormat();
    // The text element of a glyph icon: the only child, a text with the glyph icon id and no runs
    // of its own; NULL for any other document.
    const CKVXPSVGText* GetGlyphIconText() const;

    // The id that marks a document's single text element as a glyph icon.
    static const LPCTSTR s_lpszGlyphIconId;

    CKVXPTextFormat m_textFormatDefault;
    CStringArray m_arrErrors;
    CKVXPColor m_colorDefaultFill{0.0, 0.0, 0.0, 1.0};
    CKVXPColor m_colorBackground;
    // Ids that limit the colour operations to those elements and their descendants; empty: all.
    CStringList m_lstIdFilter;
    double m_dblRenderScaleX = 1.0;
    double m_dblRenderScaleY = 0.0;
    BOOL m_bMaskPass = FALSE;
};
