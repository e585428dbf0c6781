// Drawing resources of the device-independent drawing interface: a description (colours, image
// source, dash style, outline) plus the native objects that one graphics manager made from it.
#pragma once
#include "mfc/mfc.h"

#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"

class CKVXPGraphicsManager;

// The native objects are a cache of the description: the managers create them on first use, also
// through a const resource, so they and their owner are mutable.
class CKVXPGraphicsResource : public CObject
{
    DECLARE_DYNAMIC(CKVXPGraphicsResource)

public:
    CKVXPGraphicsResource() = default;
    ~CKVXPGraphicsResource() override = default;

    virtual BOOL IsEmpty() const { return m_hNative == NULL; }
    // Releases the native objects through the owning manager; bDetach also takes the resource off
    // that manager's list.
    virtual void Destroy(BOOL bDetach = TRUE) = 0;
    // Releases the native objects but keeps the owner, so the next use re-creates them there.
    virtual void ResetNativeHandle();
    virtual void SerializeResource(CArchive& /*ar*/) {}

    // Stores the native objects and makes pManager (its parent, for an off-screen manager) the owner,
    // moving the resource from a previous owner's list into the new owner's.
    void SetNativeHandle(CKVXPGraphicsManager* pManager, LPVOID hNative, LPVOID hNative2 = NULL, LPVOID hNative3 = NULL) const;
    // Forgets the native objects and the owner without releasing anything: the managers' release
    // operations call it once they have freed the objects.
    void ClearNativeHandle() const
    {
        m_hNative = m_hNative2 = m_hNative3 = NULL;
        m_pManager = NULL;
    }

    LPVOID GetNativeHandle() const { return m_hNative; }
    LPVOID GetNativeHandle2() const { return m_hNative2; }
    LPVOID GetNativeHandle3() const { return m_hNative3; }
    CKVXPGraphicsManager* GetManager() const { return m_pManager; }

    BOOL IsUnlisted() const { return m_bUnlisted; }
    void SetUnlisted(BOOL bUnlisted) { m_bUnlisted = bUnlisted; }

protected:
    // Changes a setting that the native objects were made from: they are released when it really changes.
    template <typename TValue>
    void SetNativeSetting(TValue& value, TValue newValue)
    {
        if (value == newValue)
            return;
        Destroy(TRUE);
        value = newValue;
    }

    mutable LPVOID m_hNative = NULL;
    mutable CKVXPGraphicsManager* m_pManager = NULL;
    mutable LPVOID m_hNative2 = NULL;
    mutable LPVOID m_hNative3 = NULL;
    BOOL m_bUnlisted = FALSE;
};

class CKVXPImage;
class CKVXPImageStrip;

// One stop of a multi-stop gradient: a colour at an offset of 0..1 along the gradient.
struct CKVXPGradientStop
{
    CKVXPGradientStop() = default;
    CKVXPGradientStop(const CKVXPColor& colorIn, double dblOffsetIn) : color(colorIn), dblOffset(dblOffsetIn) {}

    bool operator==(const CKVXPGradientStop& other) const = default;

    CKVXPColor color;
    double dblOffset = 0.0;
};

// A point of a stop gradient, in drawing units or as a fraction of the filled bounds.
struct CKVXPGradientPoint
{
    static constexpr int AbsoluteX = 1;
    static constexpr int AbsoluteY = 2;

    CKVXPGradientPoint() = default;
    CKVXPGradientPoint(double xIn, double yIn, int nAbsoluteUnitsIn = 0) : x(xIn), y(yIn), nAbsoluteUnits(nAbsoluteUnitsIn) {}

    bool operator==(const CKVXPGradientPoint& other) const = default;

    double x = 0.0;
    double y = 0.0;
    // AbsoluteX, AbsoluteY: that value is in drawing units; otherwise a percentage of the bounds.
    int nAbsoluteUnits = 0;
    // Not given: inherited by gradients that refer to another one.
    BOOL bXUnspecified = FALSE;
    BOOL bYUnspecified = FALSE;
};

class CKVXPGradientStopArray : public CArray<CKVXPGradientStop, const CKVXPGradientStop&>
{
public:
    CKVXPGradientStopArray() = default;
    CKVXPGradientStopArray(const CKVXPGradientStopArray& src) : CArray() { Copy(src); }
    CKVXPGradientStopArray& operator=(const CKVXPGradientStopArray& src)
    {
        if (this != &src)
            Copy(src);
        return *this;
    }
};

class CKVXPTransformArray : public CArray<CKVXPTransform, const CKVXPTransform&>
{
public:
    CKVXPTransformArray() = default;
    CKVXPTransformArray(const CKVXPTransformArray& src) : CArray() { Copy(src); }
    CKVXPTransformArray& operator=(const CKVXPTransformArray& src)
    {
        if (this != &src)
            Copy(src);
        return *this;
    }
};

class CKVXPBrush : public CKVXPGraphicsResource
{
public:
    enum GradientType
    {
        BRUSH_GRADIENT_NONE = 0,
        BRUSH_GRADIENT_VERTICAL,
        BRUSH_GRADIENT_HORIZONTAL,
        BRUSH_GRADIENT_DIAGONAL_LEFT,
        BRUSH_GRADIENT_DIAGONAL_RIGHT,
        BRUSH_GRADIENT_CENTER_VERTICAL,
        BRUSH_GRADIENT_CENTER_HORIZONTAL,
        BRUSH_GRADIENT_RADIAL_TOP,
        BRUSH_GRADIENT_RADIAL_CENTER,
        BRUSH_GRADIENT_RADIAL_BOTTOM,
        BRUSH_GRADIENT_RADIAL_LEFT,
        BRUSH_GRADIENT_RADIAL_RIGHT,
        BRUSH_GRADIENT_RADIAL_TOP_LEFT,
        BRUSH_GRADIENT_RADIAL_TOP_RIGHT,
        BRUSH_GRADIENT_RADIAL_BOTTOM_LEFT,
        BRUSH_GRADIENT_RADIAL_BOTTOM_RIGHT,
        BRUSH_GRADIENT_BEVEL,
        BRUSH_GRADIENT_PIPE_HORIZONTAL,
        BRUSH_GRADIENT_PIPE_VERTICAL
    };

    // Spread methods of stop gradients beyond their vector.
    static constexpr int SpreadPad = 0;
    static constexpr int SpreadRepeat = 1;
    static constexpr int SpreadReflect = 2;

    CKVXPBrush() = default;
    explicit CKVXPBrush(const CKVXPColor& color, double dblOpacity = 1.0);
    CKVXPBrush(const CKVXPColor& color1, const CKVXPColor& color2, int nGradientType, double dblOpacity = 1.0);
    // A gradient from the colour to opaque white.
    CKVXPBrush(const CKVXPColor& color, int nGradientType, double dblOpacity = 1.0);
    // The image is copied into one of the brush's own; native objects are not copied.
    CKVXPBrush(const CKVXPBrush& src);
    CKVXPBrush& operator=(const CKVXPBrush&) = delete;
    ~CKVXPBrush() override;

    // No colours, no image with a source and no stops.
    BOOL IsEmpty() const override;
    void Destroy(BOOL bDetach = TRUE) override;
    void SerializeResource(CArchive& ar) override;

    void SetColor(const CKVXPColor& color, double dblOpacity = 1.0) { SetColors(color, CKVXPColor(), BRUSH_GRADIENT_NONE, dblOpacity); }
    void SetColors(const CKVXPColor& color1, const CKVXPColor& color2, int nGradientType, double dblOpacity = 1.0);
    // The native brush takes the new opacity from its owner; it is not re-created.
    void SetOpacity(double dblOpacity);
    // The brush keeps a copy of the image, never the caller's object; colour is the colour the
    // image is drawn over.
    void SetImage(const CKVXPImage& image, const CKVXPColor& color = CKVXPColor(), BOOL bWatermark = FALSE);
    void SetLinearGradientStops(const CKVXPGradientStopArray& arrStops, const CKVXPGradientPoint& ptStart, const CKVXPGradientPoint& ptEnd,
                                const CKVXPTransformArray& arrTransforms = CKVXPTransformArray(), int nSpreadMethod = SpreadPad);
    void SetRadialGradientStops(const CKVXPGradientStopArray& arrStops, const CKVXPGradientPoint& ptCenter, const CKVXPGradientPoint& ptRadii,
                                const CKVXPGradientPoint& ptFocus, const CKVXPTransformArray& arrTransforms = CKVXPTransformArray(),
                                int nSpreadMethod = SpreadPad);

    // 0 without a change when this brush is empty and bKeepEmptyDestination, or the source is empty
    // and bSkipEmptySource; otherwise non-zero.
    BOOL CopyFrom(const CKVXPBrush& src, BOOL bSkipEmptySource = FALSE, BOOL bKeepEmptyDestination = FALSE);
    // Gradient points and transforms are not compared; stops only when this brush has some.
    BOOL IsEqual(const CKVXPBrush& other) const;
    bool operator==(const CKVXPBrush& other) const { return IsEqual(other) != FALSE; }

    // The colour operations apply to both colours and every stop; the lightness ones reach the image.
    void MakeLighter(double dblRatio = 0.1);
    void MakeDarker(double dblRatio = 0.1);
    void SetLightness(double dblLightness);
    // As SetLightness, but the image is darkened by the value instead.
    void SetLightnessDarkImage(double dblLightness);
    void MultiplyOpacity(double dblFactor);
    void ShiftHls(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness = FALSE);
    void ReplaceColor(COLORREF clrFrom, COLORREF clrTo);
    void Invert();
    void InvertLightness();
    void MakeGray(double dblFactor = 1.0);
    void MakeBlackOrWhite();
    // t 1 keeps this brush's colours, t 0 takes the other's; native objects and stops stay.
    void Mix(const CKVXPBrush& other, double t);
    // White with the opacity made from the factor (negative: the brush opacity), for opacity masks.
    void MakeOpacityMask(double dblFactor = -1.0);

    const CKVXPColor& GetColor() const { return m_color; }
    const CKVXPColor& GetGradientColor() const { return m_colorGradient; }
    int GetGradientType() const { return m_nGradientType; }
    double GetOpacity() const { return m_dblOpacity; }
    int GetBevelSize() const { return m_nBevelSize; }
    void SetBevelSize(int nBevelSize) { m_nBevelSize = nBevelSize; }
    const CKVXPImage* GetImage() const { return m_pImage; }
    BOOL IsWatermarkImage() const { return m_bWatermark; }
    const CKVXPGradientStopArray& GetGradientStops() const { return m_arrGradientStops; }
    const CKVXPGradientPoint& GetGradientPoint1() const { return m_ptGradient1; }
    const CKVXPGradientPoint& GetGradientPoint2() const { return m_ptGradient2; }
    const CKVXPGradientPoint& GetGradientPoint3() const { return m_ptGradient3; }
    const CKVXPTransformArray& GetGradientTransforms() const { return m_arrGradientTransforms; }
    int GetSpreadMethod() const { return m_nSpreadMethod; }

    // Set by a back end once the gradient transforms are in its native brush.
    BOOL AreTransformsApplied() const { return m_bTransformsApplied; }
    void SetTransformsApplied(BOOL bApplied) const { m_bTransformsApplied = bApplied; }

    // The width and style of the GDI pen last made from this brush; 0 for a solid GDI brush.
    void SetPenCacheKey(int nWidth, int nStyle) const
    {
        m_nPenWidth = nWidth;
        m_nPenStyle = nStyle;
    }
    int GetPenWidth() const { return m_nPenWidth; }
    int GetPenStyle() const { return m_nPenStyle; }

    // The GDI back end's picture of the image brush, made on first use.
    CKVXPImageStrip* GetImageStrip() const;
    void ReleaseImageStrip() const;

protected:
    // Replaces the brush's image by a copy of the given one (none when it has no source).
    void AssignImage(const CKVXPImage* pImage);
    // Applies a colour operation to both colours and every stop; TRUE when any changed.
    template <typename TOperation>
    BOOL ForEachColor(TOperation operation);
    void SetGradientStops(int nGradientType, const CKVXPGradientStopArray& arrStops, const CKVXPTransformArray& arrTransforms, int nSpreadMethod);

    double m_dblOpacity = 1.0;
    CKVXPColor m_color;
    CKVXPColor m_colorGradient;
    int m_nGradientType = BRUSH_GRADIENT_NONE;
    mutable int m_nPenWidth = 0;
    mutable int m_nPenStyle = 0;
    int m_nBevelSize = -1;
    CKVXPImage* m_pImage = NULL;
    mutable CKVXPImageStrip* m_pImageStrip = NULL;
    BOOL m_bWatermark = FALSE;
    CKVXPGradientStopArray m_arrGradientStops;
    CKVXPGradientPoint m_ptGradient1;
    CKVXPGradientPoint m_ptGradient2;
    CKVXPGradientPoint m_ptGradient3;
    CKVXPTransformArray m_arrGradientTransforms;
    mutable BOOL m_bTransformsApplied = FALSE;
    int m_nSpreadMethod = SpreadPad;
};

class CKVXPFloatArray : public CArray<float, float>
{
public:
    CKVXPFloatArray() = default;
    CKVXPFloatArray(const CKVXPFloatArray& src) : CArray() { Copy(src); }
    CKVXPFloatArray& operator=(const CKVXPFloatArray& src)
    {
        if (this != &src)
            Copy(src);
        return *this;
    }
};

// Caps, joins and dash styles take the Direct2D numbering.
class CKVXPStrokeStyle : public CKVXPGraphicsResource
{
public:
    // The names of dash styles 0 to 4, one a line, as line-style pickers list them.
    static constexpr UINT DashStyleNamesTextID = 17244;

    enum DashStyle
    {
        DASH_STYLE_SOLID = 0,
        DASH_STYLE_DASH,
        DASH_STYLE_DOT,
        DASH_STYLE_DASH_DOT,
        DASH_STYLE_DASH_DOT_DOT,
        DASH_STYLE_CUSTOM
    };

    explicit CKVXPStrokeStyle(int nStartCap = 0, int nEndCap = 0, int nDashCap = 0, int nLineJoin = 0, float fMiterLimit = 10.0f,
                              int nDashStyle = DASH_STYLE_SOLID, float fDashOffset = 0.0f)
        : m_nStartCap(nStartCap), m_nEndCap(nEndCap), m_nDashCap(nDashCap), m_nLineJoin(nLineJoin), m_fMiterLimit(fMiterLimit),
          m_nDashStyle(nDashStyle), m_fDashOffset(fDashOffset)
    {
    }
    CKVXPStrokeStyle(const CKVXPStrokeStyle& src) : CKVXPGraphicsResource() { CopyFrom(src); }
    CKVXPStrokeStyle& operator=(const CKVXPStrokeStyle&) = delete;
    ~CKVXPStrokeStyle() override;

    void Destroy(BOOL bDetach = TRUE) override;
    void SerializeResource(CArchive& ar) override;

    void CopyFrom(const CKVXPStrokeStyle& src);
    BOOL IsEqual(const CKVXPStrokeStyle& other) const;
    bool operator==(const CKVXPStrokeStyle& other) const { return IsEqual(other) != FALSE; }
    // Back ends make no native object for the default style: flat caps, miter joins, solid.
    BOOL IsDefault() const;

    void SetStartCap(int nCap);
    void SetEndCap(int nCap);
    void SetDashCap(int nCap);
    void SetLineJoin(int nLineJoin);
    void SetMiterLimit(float fMiterLimit);
    void SetDashOffset(float fDashOffset);
    void SetDashStyle(int nDashStyle, float fDashOffset = 0.0f);
    // Dashes and gaps in line widths; the style becomes custom.
    void SetDashes(const CKVXPFloatArray& arrDashes);

    int GetStartCap() const { return m_nStartCap; }
    int GetEndCap() const { return m_nEndCap; }
    int GetDashCap() const { return m_nDashCap; }
    int GetLineJoin() const { return m_nLineJoin; }
    float GetMiterLimit() const { return m_fMiterLimit; }
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom.
    int GetDashStyle() const { return m_nDashStyle; }
    float GetDashOffset() const { return m_fDashOffset; }
    const CKVXPFloatArray& GetDashes() const { return m_arrDashes; }

protected:
    int m_nStartCap = 0;
    int m_nEndCap = 0;
    int m_nDashCap = 0;
    int m_nLineJoin = 0;
    float m_fMiterLimit = 10.0f;
    int m_nDashStyle = DASH_STYLE_SOLID;
    float m_fDashOffset = 0.0f;
    CKVXPFloatArray m_arrDashes;
};

// An image described by its source and colour effects; the manager that draws it makes the native
// picture.
class CKVXPImage : public CKVXPGraphicsResource
{
public:
    // Every caller in the library passes (0, NULL, FALSE, FALSE): an empty image.
    explicit CKVXPImage(UINT uiResID = 0, LPCTSTR lpszType = NULL, BOOL bScaleByDpi = FALSE, BOOL bInvertLightness = FALSE);
    // bOwnsHandle makes the image delete the bitmap; otherwise the caller keeps it.
    CKVXPImage(HBITMAP hBitmap, BOOL bNoAlpha, BOOL bOwnsHandle);
    // sizeIcon is the picture size the icon is drawn into; bAlpha adds it with its alpha channel.
    CKVXPImage(HICON hIcon, const CSize& sizeIcon, BOOL bAlpha, BOOL bOwnsHandle);
    CKVXPImage(const CKVXPImage& src);
    CKVXPImage& operator=(const CKVXPImage& src);
    ~CKVXPImage() override;

    void Destroy(BOOL bDetach = TRUE) override;
    // No resource id, icon, bitmap, path or data.
    virtual BOOL IsNull() const;

    // A string type ("PNG", "SVG") is copied; an integer type is kept as it is.
    void Load(UINT uiResID, LPCTSTR lpszType, BOOL bInvertLightness = FALSE);
    void SetPath(const CString& strPath, BOOL bInvertLightness = FALSE);
    // bCopy keeps a private copy of the bytes; otherwise the caller keeps them alive.
    void SetData(const BYTE* pData, UINT nLength, BOOL bCopy = TRUE, BOOL bInvertLightness = FALSE);
    void Clear() { *this = CKVXPImage(); }

    // The icon size is not compared; a string resource type is compared by its text.
    BOOL IsEqual(const CKVXPImage& other) const;
    bool operator==(const CKVXPImage& other) const { return IsEqual(other) != FALSE; }

    // 0..1 darker (mixed with black), 1..2 lighter (mixed with white), 2..3 lightness set.
    void SetDarkerRatio(double dblRatio, BOOL bLightnessMode = FALSE);
    void SetLighterRatio(double dblRatio, BOOL bLightnessMode = FALSE);
    void SetLightnessRatio(double dblRatio, BOOL bLightnessMode = FALSE);
    // A tint: its opacity × 100 is the saturation in percent.
    void SetColorTheme(const CKVXPColor& color) { m_colorTheme = color; }
    void SetGrayFactor(double dblFactor) { m_dblGrayFactor = dblFactor; }
    void SetMapTo3DColors(BOOL bMap) { m_bMapTo3DColors = bMap; }
    // 0 leaves the image mirrored in a right-to-left manager; any other value mirrors it back.
    void SetRightToLeftMode(int nMode) { m_nRTLMode = nMode; }
    void ClearEffects();

    // The requested drawing size, not the pixel size; a change releases the native picture.
    void SetSize(const CKVXPSize& size);
    const CKVXPSize& GetDestSize() const { return m_sizeDest; }
    // The pixel size measured by pManager, else by the owner; zero with neither.
    CKVXPSize GetSize(CKVXPGraphicsManager* pManager = NULL) const;

    UINT GetResourceID() const { return m_uiResID; }
    LPCTSTR GetResourceType() const { return m_lpszType; }
    const CString& GetPath() const { return m_strPath; }
    HICON GetIcon() const { return m_hIcon; }
    const CSize& GetIconSize() const { return m_sizeIcon; }
    BOOL IsIconAlpha() const { return m_bIconAlpha; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    BOOL IsIgnoreAlpha() const { return m_bNoAlpha; }
    const BYTE* GetData() const { return m_pData; }
    UINT GetDataLength() const { return m_nDataLength; }
    BOOL IsOwnHandles() const { return m_bOwnsHandles; }
    double GetLightRatio() const { return m_dblLightRatio; }
    BOOL IsLightnessMode() const { return m_bLightnessMode; }
    BOOL IsMapTo3DColors() const { return m_bMapTo3DColors; }
    const CKVXPColor& GetColorTheme() const { return m_colorTheme; }
    double GetGrayFactor() const { return m_dblGrayFactor; }
    BOOL IsScaleByDpi() const { return m_bScaleByDpi; }
    BOOL IsInvertLightness() const { return m_bInvertLightness; }
    int GetRightToLeftMode() const { return m_nRTLMode; }

protected:
    void SetResourceType(LPCTSTR lpszType);
    void SetLightRatio(double dblRatio, BOOL bLightnessMode);
    // Destroys the icon and bitmap and frees the data when the image owns them.
    void FreeOwnedSources();

    UINT m_uiResID = 0;
    // Points into m_strType for a string type; holds the value of an integer type.
    LPCTSTR m_lpszType = NULL;
    CString m_strType;
    CString m_strPath;
    HICON m_hIcon = NULL;
    CSize m_sizeIcon;
    BOOL m_bIconAlpha = FALSE;
    HBITMAP m_hBitmap = NULL;
    BOOL m_bNoAlpha = FALSE;
    double m_dblLightRatio = 1.0;
    BOOL m_bLightnessMode = FALSE;
    BOOL m_bMapTo3DColors = FALSE;
    CKVXPColor m_colorTheme;
    CKVXPSize m_sizeDest;
    BOOL m_bScaleByDpi = FALSE;
    BOOL m_bOwnsHandles = FALSE;
    BYTE* m_pData = NULL;
    UINT m_nDataLength = 0;
    BOOL m_bInvertLightness = FALSE;
    int m_nRTLMode = 2;
    double m_dblGrayFactor = 0.0;
};

// The one empty image, alive from start-up to exit, that back ends use where a brush needs an
// image and has none.
extern CKVXPImage CKVXPDefaultImage;

// Outlines that managers fill, outline and clip to.
class CKVXPGeometry : public CKVXPGraphicsResource
{
    DECLARE_DYNAMIC(CKVXPGeometry)

public:
    CKVXPGeometry() = default;
    ~CKVXPGeometry() override;

    void Destroy(BOOL bDetach = TRUE) override;

    // The owning manager's bounds of the native geometry; empty without an owner.
    virtual CKVXPRect GetBoundingRect() const;
    // Scales about ptCenter; z is never scaled. Always releases the native object.
    virtual void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint());
    // Replaces the arrays by the outline as integer points and one count per closed figure; with
    // bLPtoDP and a DC the points are converted to device units.
    virtual void GetPoints(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, BOOL bLPtoDP = FALSE, CDC* pDC = NULL) const;
    // Nothing for a zero vector; otherwise releases the native object and moves the outline.
    virtual void Offset(const CKVXPPoint& ptOffset);

    // TRUE: non-zero winding; FALSE: alternate.
    BOOL m_bWindingFill = TRUE;
    // Applied by the back ends that build their native geometry transformed.
    CKVXPTransform m_Transform;

protected:
    // The points of one closed figure appended as a figure: converted when asked, then counted.
    static void AFXAPI AppendFigure(CArray<CPoint, CPoint>& arrPoints, CArray<int, int>& arrCounts, INT_PTR nFirst, BOOL bLPtoDP, CDC* pDC);
};

class CKVXPRectangleGeometry : public CKVXPGeometry
{
    DECLARE_DYNAMIC(CKVXPRectangleGeometry)

public:
    explicit CKVXPRectangleGeometry(const CKVXPRect& rect = CKVXPRect()) : m_rect(rect) {}

    BOOL IsEmpty() const override
    {
        return m_rect.left == 0.0 && m_rect.top == 0.0 && m_rect.right == 0.0 && m_rect.bottom == 0.0 && m_hNative == NULL;
    }
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    void Offset(const CKVXPPoint& ptOffset) override;

    CKVXPRect m_rect;
};

class CKVXPRoundedRectangleGeometry : public CKVXPGeometry
{
    DECLARE_DYNAMIC(CKVXPRoundedRectangleGeometry)

public:
    explicit CKVXPRoundedRectangleGeometry(const CKVXPRoundedRect& rect = CKVXPRoundedRect())
        : m_rect(rect.rect), m_dblRadiusX(rect.radiusX), m_dblRadiusY(rect.radiusY)
    {
    }

    // The native object is not looked at.
    BOOL IsEmpty() const override
    {
        return m_rect.left == m_rect.right || m_rect.top == m_rect.bottom || m_dblRadiusX == 0.0 || m_dblRadiusY == 0.0;
    }
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    void Offset(const CKVXPPoint& ptOffset) override;

    CKVXPRect m_rect;
    double m_dblRadiusX;
    double m_dblRadiusY;
};

class CKVXPEllipseGeometry : public CKVXPGeometry
{
    DECLARE_DYNAMIC(CKVXPEllipseGeometry)

public:
    explicit CKVXPEllipseGeometry(const CKVXPEllipse& ellipse = CKVXPEllipse())
        : m_ptCenter(ellipse.point), m_dblRadiusX(ellipse.radiusX), m_dblRadiusY(ellipse.radiusY)
    {
    }

    BOOL IsEmpty() const override { return !(m_dblRadiusX > 0.0 && m_dblRadiusY > 0.0) && m_hNative == NULL; }
    void Scale(double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    void Offset(const CKVXPPoint& ptOffset) override;

    CKVXPPoint m_ptCenter;
    double m_dblRadiusX;
    double m_dblRadiusY;
};

// A point scaled about a centre in x and y; z stays.
CKVXPPoint AFXAPI ScalePointAbout(const CKVXPPoint& pt, double dblFactorX, double dblFactorY, const CKVXPPoint& ptCenter);
// Halves go up.
int AFXAPI RoundToNearest(double dbl);
// atan2(dy, dx), except that a dy of 0 gives exactly 0 for a dx of 0 or more and -pi otherwise. Callers
// pass the upward difference as dy, so that angles turn counter-clockwise on a y-down surface.
double AFXAPI GetDirectionAngle(double dy, double dx);
// The integer points of a cubic Bezier: its start, samples about one unit apart along the control
// polygon and its end, without repeating a point. The array is emptied first.
void AFXAPI FlattenBezier(const CKVXPPoint& pt0, const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3,
                          CArray<CPoint, CPoint>& arrPoints);
