// The base of every SVG element: the presentation state all elements share, the parent link,
// the readers of single values and attributes, and the lookups of inherited values.
#pragma once
#include "mfc/mfc.h"

#include "core/XmlDom.h"
#include "graphics/GraphicsResources.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TextFormat.h"

#include <functional>
#include <initializer_list>

class CKVXPGraphicsManager;
class CKVXPSVGStyle;

// A brush with the SVG meaning of a paint: a url(#id) reference, none, currentColor.
class CKVXPSVGPaint : public CKVXPBrush
{
public:
    CKVXPSVGPaint() = default;
    CKVXPSVGPaint(const CKVXPSVGPaint& src) : CKVXPBrush(src) { CopyFlagsFrom(src); }

    // No colour, no image, no stops and no reference; none and currentColor still count.
    BOOL IsUnset() const { return IsEmpty() && m_strReference.IsEmpty(); }
    // The brush (native objects excepted), the reference and the none and currentColor flags.
    void CopyPaintFrom(const CKVXPSVGPaint& src);
    BOOL IsEqualPaint(const CKVXPSVGPaint& other) const;

    CString m_strReference;
    BOOL m_bNone = FALSE;
    BOOL m_bCurrentColor = FALSE;
    // The brush opacity that an inherited opacity replaced during one draw; -1 when none.
    double m_dblSavedOpacity = -1.0;
    // Set on a gradient's own paint when the gradient is laid out in user space.
    BOOL m_bUserSpace = FALSE;

private:
    void CopyFlagsFrom(const CKVXPSVGPaint& src);
};

// A stroke style that knows which of its properties the element set itself.
class CKVXPSVGStrokeStyle : public CKVXPStrokeStyle
{
public:
    CKVXPSVGStrokeStyle() = default;
    CKVXPSVGStrokeStyle(const CKVXPSVGStrokeStyle& src) : CKVXPStrokeStyle(src) { CopyFlagsFrom(src); }

    using CKVXPStrokeStyle::CopyFrom;
    using CKVXPStrokeStyle::IsEqual;
    void CopyFrom(const CKVXPSVGStrokeStyle& src)
    {
        CKVXPStrokeStyle::CopyFrom(src);
        CopyFlagsFrom(src);
    }
    BOOL IsEqual(const CKVXPSVGStrokeStyle& other) const;

    BOOL m_bDashOffsetUnset = TRUE;
    BOOL m_bMiterLimitUnset = TRUE;
    BOOL m_bLineJoinUnset = TRUE;
    BOOL m_bLineCapUnset = TRUE;

private:
    void CopyFlagsFrom(const CKVXPSVGStrokeStyle& src);
};

class CKVXPSVGBase : public CObject
{
    DECLARE_DYNAMIC(CKVXPSVGBase)

public:
    CKVXPSVGBase();
    // Reads every presentation attribute of the element, its transforms replacing any. The tag
    // name is the type selector that style rules are looked up by.
    CKVXPSVGBase(CKVXPSVGBase* pParent, const CKVXPXmlElement& element, LPCTSTR lpszTagName = NULL);
    ~CKVXPSVGBase() override = default;
    CKVXPSVGBase(const CKVXPSVGBase&) = delete;
    CKVXPSVGBase& operator=(const CKVXPSVGBase&) = delete;

    // --- The element tree ---
    virtual CStringArray* GetErrorList();
    virtual BOOL IsMaskPass() const;
    virtual BOOL IsPreserveAspectRatio() const { return FALSE; }
    virtual BOOL Draw(CKVXPGraphicsManager* pGM) = 0;
    virtual void ApplyClassStyles();
    virtual void Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness);
    virtual void ReplaceColor(COLORREF clrFrom, COLORREF clrTo);
    virtual void InvertColors();
    virtual void InvertLightness();
    virtual void ConvertToGrayscale(double dblFactor);
    virtual void MakeLighter(double dblRatio);
    virtual void MakeDarker(double dblRatio);
    virtual void MakeMonochrome();
    virtual void MultiplyOpacity(double dblFactor);
    virtual CKVXPRect* GetBoundingRect(CKVXPRect* pOut) = 0;
    virtual void PrepareToDraw(CKVXPGraphicsManager* /*pGM*/) {}
    virtual CKVXPSVGBase* FindById(const CString& strId, BOOL bRestricted);
    virtual BOOL FindStyle(const CString& /*strSelector*/, CKVXPSVGStyle& /*style*/) { return FALSE; }
    virtual CKVXPRect* GetViewBox(CKVXPRect* pOut);
    virtual void ResolveReferences() {}
    // axis 0 vertical, 1 horizontal, 2 the normalised diagonal; bNoOffset: a size, no origin added.
    virtual BOOL ResolvePercentage(double& dblValue, int nAxis, BOOL bNoOffset);
    virtual BOOL IsEqual(const CKVXPSVGBase& other) const;
    virtual void CopyFrom(const CKVXPSVGBase& other);
    // A new geometry owned by the caller; NULL for elements without an outline.
    virtual CKVXPGeometry* CreateGeometry() { return NULL; }
    virtual CKVXPGeometry* GetGeometry() { return NULL; }
    virtual void SetBackgroundColor(const CKVXPColor& /*color*/) {}
    // Keeps an order that is already stored.
    virtual void SetPaintOrder(const CString& strValue);
    virtual BOOL HasTransform() const { return m_arrTransforms.GetSize() > 0; }
    // The number of world transforms pushed (0 or 1); the caller pops as many after drawing.
    virtual int PushTransforms(CKVXPGraphicsManager* pGM);

    void ResetAttributes();
    CKVXPSVGBase* GetRoot();
    // A symbol copies as a plain view box, so that the copy is drawn. NULL for classes that
    // cannot be created by class.
    CKVXPSVGBase* CreateCopy(CKVXPSVGBase* pParent) const;
    // TRUE when the root limits nothing or the element or an ancestor carries a listed id.
    BOOL IsInIdFilter();

    // Calls visit for every element child in document order; text, comments and other nodes are skipped.
    static void AFXAPI ForEachChildElement(const CKVXPXmlElement& element, const std::function<void(const CKVXPXmlElement& child)>& visit);

    // --- Attributes and style ---
    void ReadAttributes(const CKVXPXmlElement& element, BOOL bAppendTransform);
    void ReadStyleAttribute(const CKVXPXmlElement& element, LPCWSTR lpszName);
    BOOL ApplyStyleText(const CString& strDeclarations);
    void ApplyStyle(const CKVXPSVGStyle& style);
    BOOL ReadStrokeAttributes(const CKVXPXmlElement& element);
    BOOL ReadFontAttributes(const CKVXPXmlElement& element);
    // Gives the element its own copy of the text format it inherits, once.
    void EnsureOwnTextFormat();

    // --- Single values ---
    // Space, tab, carriage return and line feed.
    static BOOL AFXAPI IsWhiteSpace(TCHAR ch) { return ch == _T(' ') || ch == _T('\t') || ch == _T('\r') || ch == _T('\n'); }
    static int AFXAPI TokenizeNumbers(const CString& strText, CStringArray& arrTokens, const CString& strSeparators);
    static int AFXAPI SplitTokens(const CString& strText, CStringArray& arrTokens, const CString& strSeparators);
    static BOOL AFXAPI ReadNextNumber(const CStringArray& arrTokens, int& nIndex, double& dblValue, BOOL& bPercent, BOOL bAllowWords);
    static BOOL AFXAPI ReadNextNumber(const CStringArray& arrTokens, int& nIndex, double& dblValue, BOOL bAllowWords);
    static double AFXAPI ReadLength(const CString& strText, double dblDefault);
    static double AFXAPI ReadNumberAttribute(const CKVXPXmlElement& element, LPCWSTR lpszName, double dblDefault,
                                             BOOL* pbNotPercent = NULL, int nPercentMode = 0);
    double ReadCoordinate(const CKVXPXmlElement& element, LPCWSTR lpszName, int nAxis, BOOL bNoOffset, double dblDefault);
    double ReadHorizontalLength(const CKVXPXmlElement& element, LPCWSTR lpszName, double dblDefault)
    {
        return ReadCoordinate(element, lpszName, 1, FALSE, dblDefault);
    }
    double ReadVerticalLength(const CKVXPXmlElement& element, LPCWSTR lpszName, double dblDefault)
    {
        return ReadCoordinate(element, lpszName, 0, FALSE, dblDefault);
    }
    double ReadMeanLength(const CKVXPXmlElement& element, LPCWSTR lpszName, double dblDefault)
    {
        return (ReadHorizontalLength(element, lpszName, dblDefault) + ReadVerticalLength(element, lpszName, dblDefault)) / 2.0;
    }
    static CKVXPColor* AFXAPI ReadColor(CKVXPColor* pOut, const CString& strText);
    static int AFXAPI ReadColorComponent(const CString& strText);
    static void AFXAPI ReadUrlReference(const CString& strText, CString& strId);
    static BOOL AFXAPI ReadPaint(const CString& strText, CKVXPSVGPaint& paint);
    static BOOL AFXAPI ReadPaintAttribute(const CKVXPXmlElement& element, LPCWSTR lpszName, CKVXPSVGPaint& paint);
    static BOOL AFXAPI ReadLineCap(const CString& strText, CKVXPSVGStrokeStyle& style);
    static BOOL AFXAPI ReadLineJoin(const CString& strText, CKVXPSVGStrokeStyle& style);
    static BOOL AFXAPI ReadMiterLimit(const CString& strText, CKVXPSVGStrokeStyle& style);
    static BOOL AFXAPI ReadDashArray(CKVXPSVGBase* pElement, const CString& strText, CKVXPSVGStrokeStyle& style);
    static BOOL AFXAPI ReadDashOffset(CKVXPSVGBase* pElement, const CString& strText, CKVXPSVGStrokeStyle& style);
    BOOL ReadTransform(const CKVXPXmlElement& element, LPCWSTR lpszName, BOOL bAppend);
    // The next two numbers into pt (added to it when relative); FALSE when either is missing, the first
    // then staying consumed.
    static BOOL AFXAPI ReadPoint(const CStringArray& arrTokens, int& nIndex, CKVXPPoint& pt, BOOL bRelative);
    static BOOL AFXAPI ReadSize(const CStringArray& arrTokens, int& nIndex, CKVXPSize& size);
    // Radians; a horizontal segment pointing left gives -pi, so that both ends of it agree.
    static double AFXAPI SegmentAngle(double dx, double dy);
    static constexpr double DegreesPerRadian = 57.29577951308232;

    // --- Inherited values, resolved through the parents at every draw ---
    // Never NULL; owned by this element, an ancestor or a gradient. A paint whose saved opacity is
    // not negative after drawing gets that opacity back (RestorePaintOpacity).
    CKVXPSVGPaint* GetPaint(BOOL bFill, BOOL bApplyDefault);
    static void AFXAPI RestorePaintOpacity(CKVXPSVGPaint& paint);
    double GetFillOpacity() const;
    double GetStrokeOpacity() const;
    double GetStrokeWidth(BOOL bDefault) const;
    CKVXPSVGStrokeStyle* GetStrokeStyle();
    static BOOL AFXAPI IsDefaultStrokeStyle(const CKVXPStrokeStyle& style);
    void InheritStrokeStyle(CKVXPSVGStrokeStyle& style);
    // bCreated TRUE: the caller deletes the result.
    CKVXPSVGStrokeStyle* GetScaledStrokeStyle(double dblScale, BOOL& bCreated);
    CString GetFillRule() const;
    BOOL IsNonZeroFillRule() const { return GetFillRule() != _T("evenodd"); }
    CKVXPTextFormat* GetTextFormat();
    CString GetPaintOrder() const;
    int GetFillPaintOrder() const;
    int GetStrokePaintOrder() const;
    // The markers referred to, at the positions and angles the shape set; TRUE when one was drawn.
    BOOL DrawMarkers(CKVXPGraphicsManager* pGM);
    void GetGeometryBounds(CKVXPRect* pOut);

    CKVXPSVGBase* m_pParent = NULL;
    CString m_strId;
    CString m_strClassSelector;
    CString m_strTagName;
    double m_dblOpacity = -1.0;
    double m_dblStrokeOpacity = -1.0;
    CKVXPSVGPaint m_paintStroke;
    CKVXPSVGPaint m_paintStrokeEffective;
    double m_dblStrokeWidth = -1.0;
    CKVXPSVGStrokeStyle m_strokeStyle;
    double m_dblFillOpacity = -1.0;
    CKVXPSVGPaint m_paintFill;
    CString m_strFillRule;
    CKVXPSVGPaint m_paintFillEffective;
    CKVXPSVGPaint m_paintColor;
    CKVXPPoint m_ptPosition;
    CKVXPTextFormat m_textFormat;
    double m_dblBaselineShift = 0.0;
    BOOL m_bOwnTextFormat = FALSE;
    BOOL m_bVisible = TRUE;
    CKVXPTransformArray m_arrTransforms;
    CString m_strClipPathRef;
    CString m_strMaskRef;
    CString m_strFilterRef;
    CString m_strMarkerStartRef;
    CKVXPPoint m_ptMarkerStart;
    double m_dblMarkerStartAngle = 0.0;
    CString m_strMarkerEndRef;
    CKVXPPoint m_ptMarkerEnd;
    double m_dblMarkerEndAngle = 0.0;
    CString m_strTitle;
    CString m_strDescription;
    CString m_strPaintOrder;
    BOOL m_bRotationCenterMarker = TRUE;

    // Raised around a group's own fill: paints are then drawn as they are, even in the mask pass.
    static BOOL s_bPlainPaint;

protected:
    // The paint the element draws with before any opacity: its own, the colour property's, an
    // ancestor's, the document default or a gradient's.
    CKVXPSVGPaint* ResolvePaint(BOOL bFill, BOOL bApplyDefault);
    // Gives an element that has no fill anywhere in its ancestry the document's default fill, so
    // that colour operations reach an implicit black.
    void ApplyDefaultFill();
    // The base part of every colour operation: nothing outside the id filter, the stroke, the
    // implicit fill, the fill and the colour paint, then the referenced mask.
    template <typename TOperation>
    void ApplyColorOperation(TOperation operation);
    // The position of the text in the keywords, or -1.
    static int AFXAPI FindKeyword(const CString& strText, std::initializer_list<LPCTSTR> keywords);
    // The reference id of a clip-path, mask or filter value, whose white space is dropped first.
    static CString AFXAPI ReadCompactReference(const CString& strText);
    // One font property (a CKVXPSVGStyle property) into the element's own text format.
    void SetTextProperty(int nProperty, const CString& strValue);
    // The element's own class, id or tag rules; TRUE when one applied.
    BOOL ApplyOwnClassStyles();

    typedef std::function<void(const CKVXPBrush& brush)> FillStep;
    typedef std::function<void(const CKVXPBrush& brush, double dblWidth, const CKVXPStrokeStyle* pStyle)> OutlineStep;
    // The drawing of every shape: the resolved paints, the stroke, gradients laid out in user space
    // over the document, fill and outline in paint order, the markers when asked, and every paint,
    // style and manager setting changed on the way put back.
    void PaintShape(CKVXPGraphicsManager* pGM, const FillStep& fill, const OutlineStep& outline, BOOL bMarkers);
    typedef std::function<void(CKVXPSVGPaint& paintFill, CKVXPSVGPaint& paintStroke, double dblWidth, const CKVXPStrokeStyle* pStyle)>
        PaintStep;
    // The part of PaintShape before its fill and outline: the resolved paints, the stroke width and
    // style, gradients laid out in user space; all of it put back after the step.
    void PaintWithResolvedPaints(CKVXPGraphicsManager* pGM, const PaintStep& paint);

    // The element's style attribute: class rules applied after loading do not override it.
    CString m_strStyleAttribute;
};
