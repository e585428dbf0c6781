// The device-independent drawing interface: one manager draws on one target (a bound DC, a CBitmap or
// an image) through a back end (GDI, GDI+ or Direct2D) that the factory picks. The base class draws
// the composite shapes (polygons, bevels, pies, solids, arrow heads and glyphs) from the back end's
// primitives, and owns the resource list, the off-screen layers, the shadow pass and the mirroring.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"
#include "graphics/GraphicsTypes.h"

#include <initializer_list>

class CKVXPTextFormat;
class CKVXPFilterEffect;
class CKVXPComplexGeometry;

// Only the Direct2D back end reads it.
struct CKVXPGraphicsManagerParams
{
    BOOL bSoftwareTarget = FALSE;
    BOOL bPremultipliedAlpha = FALSE;
    float fDpiX = 0.0f;
    float fDpiY = 0.0f;
};

class CKVXPGraphicsManager;
typedef CKVXPGraphicsManager*(AFXAPI* PFN_KVXPCreateGraphicsManager)(int nType, BOOL bFallback, CKVXPGraphicsManagerParams* pParams);

// Angles are degrees counter-clockwise from the positive x axis, y growing downwards: the point of an
// ellipse at angle a is (cx + rx cos a, cy - ry sin a). 3D solids extend downwards from their top face.
class CKVXPGraphicsManager : public CObject
{
    DECLARE_DYNAMIC(CKVXPGraphicsManager)

public:
    static constexpr int TypeGDI = 1;
    static constexpr int TypeD2D = 2;
    static constexpr int TypeGdiPlus = 3;

    // Face bits of the 3D pie, doughnut and torus solids.
    static constexpr DWORD FaceTop = 0x01;
    static constexpr DWORD FaceOuterStart = 0x02;
    static constexpr DWORD FaceOuterFinish = 0x04;
    static constexpr DWORD FaceCutStart = 0x08;
    static constexpr DWORD FaceCutFinish = 0x10;
    static constexpr DWORD FaceInner = 0x20;

    // Feature bit of the back ends that slice a torus finely (their gradients fit each slice).
    static constexpr DWORD FeatureFineSlicing = 0x08;

    // The kind made for a requested kind of 0.
    static int DefaultType;
    // Asked before the built-in back ends; an unavailable manager it returns is deleted.
    static PFN_KVXPCreateGraphicsManager CreateCallback;
    // The back ends snap straight lines and rectangles to whole pixels while these are set.
    static BOOL SnapLinesToPixels;
    static BOOL SnapRectanglesToPixels;

    // Kind 0 is DefaultType. With bFallback an unavailable Direct2D or GDI+ manager falls back to
    // GDI+ and then GDI, which is always available. The caller deletes the result.
    static CKVXPGraphicsManager* AFXAPI CreateInstance(int nType = 0, BOOL bFallback = TRUE, CKVXPGraphicsManagerParams* pParams = NULL);

    CKVXPGraphicsManager();
    // Off-screen managers: rectDest is the area of the target in the parent's coordinates.
    CKVXPGraphicsManager(const CKVXPRect& rectDest, CKVXPImage* pImageDest);
    CKVXPGraphicsManager(const CKVXPRect& rectDest, CBitmap* pBitmapDest);
    // Open layers are discarded without being composited.
    ~CKVXPGraphicsManager() override;

    // A manager of the same kind drawing into a new bitmap of the rectangle's size that is attached
    // to pBitmap when the returned manager is deleted; NULL for an empty rectangle or no bound DC.
    virtual CKVXPGraphicsManager* CreateBitmapOffScreenManager(const CKVXPRect& rect, CBitmap* pBitmap, BOOL bNoBackgroundCopy = FALSE);
    virtual CKVXPGraphicsManager* CreateImageOffScreenManager(const CKVXPRect& rect, CKVXPImage& image) = 0;
    virtual BOOL IsDirect2D() const { return FALSE; }
    virtual BOOL IsAvailable() const = 0;
    virtual void BindDCWithRect(CDC* pDC, const CKVXPRect& rect) = 0;
    // NULL unbinds. A window DC that is not printing gets an off-screen buffer when allowed.
    virtual void BindDC(CDC* pDC, BOOL bDoubleBuffering = TRUE) = 0;
    virtual BOOL BeginDraw() = 0;
    virtual void EndDraw() = 0;
    // An empty colour clears to the window colour.
    virtual void Clear(const CKVXPColor& color = CKVXPColor()) = 0;
    virtual void DrawLineByCoordinates(double x1, double y1, double x2, double y2, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                                       const CKVXPStrokeStyle* pStrokeStyle = NULL);
    virtual void DrawLine(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                          const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    // An open polyline of two points or more.
    virtual void DrawLines(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                           const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    // One marker per point.
    virtual void DrawScatter(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblPointSize, UINT nStyle = 0) = 0;
    virtual void DrawRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                               const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    // A brush of the bevel gradient is drawn by FillBeveledRectangle.
    virtual void FillRectangle(const CKVXPRect& rect, const CKVXPBrush& brush) = 0;
    virtual void DrawRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                                      const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush) = 0;
    virtual void DrawEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                             const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush) = 0;
    virtual void DrawArcBetweenPoints(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, CKVXPSize sizeRadius, BOOL bIsClockwise,
                                      BOOL bIsLargeArc, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                                      const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawArc(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise, const CKVXPBrush& brush,
                         double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void DrawGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                              const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush) = 0;
    // An empty size draws at the natural size; an empty source rectangle takes the whole image.
    virtual void DrawImage(const CKVXPImage& image, const CKVXPPoint& ptDest, const CKVXPSize& sizeDest = CKVXPSize(),
                           double dblOpacity = 1.0, int nInterpolationMode = 1, const CKVXPRect& rectSrc = CKVXPRect()) = 0;
    // A NULL text draws nothing.
    virtual void DrawTextRaw(LPCWSTR lpszText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush);
    virtual void DrawText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush) = 0;
    // A maximum width of 0 does not wrap.
    virtual CKVXPSize GetTextSize(const CString& strText, const CKVXPTextFormat& textFormat, double dblMaxWidth = 0.0,
                                  BOOL bIgnoreTextRotation = FALSE) = 0;
    // A NULL text measures 0 x 0.
    virtual CKVXPSize GetTextSizeRaw(LPCWSTR lpszText, const CKVXPTextFormat& textFormat, double dblMaxWidth = 0.0,
                                     BOOL bIgnoreTextRotation = FALSE);
    virtual void DrawPolygonSimple(const CKVXPPointsArray& arPoints, const CKVXPBrush& brFill, const CKVXPBrush& brLine);
    // Filled as one closed figure, then outlined edge by edge, the closing edge last.
    virtual void DrawPolygonPoints(const CKVXPPoint* pPoints, int nCount, const CKVXPBrush& brFill, const CKVXPBrush& brLine,
                                   double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL);
    virtual void DrawPolygon(const CKVXPPointsArray& arPoints, const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblLineWidth = 1.0,
                             const CKVXPStrokeStyle* pStrokeStyle = NULL);
    // A negative bevel size picks one from the rectangle's size (3 to 10).
    virtual void FillBeveledRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, int nBevelSize = -1, BOOL bInset = FALSE);
    virtual void DrawPieSimple(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, const CKVXPBrush& brFill,
                               const CKVXPBrush& brLine, double dblOffsetFromCenter);
    virtual void DrawPie(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, const CKVXPBrush& brFill,
                         const CKVXPBrush& brLine, double dblOffsetFromCenter, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    virtual void Draw3DPieSimple(const CKVXPEllipse& ellipse, double dblHeight, double dblStartAngle, double dblFinishAngle,
                                 const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine,
                                 double dblOffsetFromCenter, DWORD dwFaces);
    virtual void Draw3DPie(const CKVXPEllipse& ellipse, double dblHeight, double dblStartAngle, double dblFinishAngle,
                           const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine, double dblOffsetFromCenter,
                           DWORD dwFaces, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    virtual void DrawDoughnutSimple(const CKVXPEllipse& ellipse, double dblHolePercent, double dblStartAngle, double dblFinishAngle,
                                    const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblOffsetFromCenter);
    // The hole is a fraction of the radii; the offset moves a sector out along its middle angle.
    virtual void DrawDoughnut(const CKVXPEllipse& ellipse, double dblHolePercent, double dblStartAngle, double dblFinishAngle,
                              const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblOffsetFromCenter, double dblLineWidth,
                              const CKVXPStrokeStyle* pStrokeStyle);
    virtual void Draw3DDoughnutSimple(const CKVXPEllipse& ellipse, double dblHolePercent, double dblHeight, double dblStartAngle,
                                      double dblFinishAngle, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine,
                                      double dblOffsetFromCenter, DWORD dwFaces);
    virtual void Draw3DDoughnut(const CKVXPEllipse& ellipse, double dblHolePercent, double dblHeight, double dblStartAngle,
                                double dblFinishAngle, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine,
                                double dblOffsetFromCenter, DWORD dwFaces, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    virtual void Draw3DTorus(const CKVXPEllipse& ellipse, double dblTubeSize, double dblStartAngle, double dblFinishAngle,
                             const CKVXPBrush& brFill, const CKVXPBrush& brSideFill, const CKVXPBrush& brLine, double dblOffsetFromCenter,
                             DWORD dwFaces);
    virtual void DrawFunnelSimple(const CKVXPRect& rect, double dblNeckHeight, double dblNeckWidth, const CKVXPBrush& brFill,
                                  const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom);
    virtual void DrawFunnel(const CKVXPRect& rect, double dblNeckHeight, double dblNeckWidth, const CKVXPBrush& brFill,
                            const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom, double dblLineWidth,
                            const CKVXPStrokeStyle* pStrokeStyle);
    virtual void Draw3DFunnelSimple(const CKVXPRect& rect, double dblDepth, double dblNeckHeight, double dblNeckWidth, const CKVXPBrush& brFill,
                                    const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom, DWORD dwFaces,
                                    const CKVXPBrush& brSideFill);
    // The segment between the two offsets from the funnel's top; the face mask is not used.
    virtual void Draw3DFunnel(const CKVXPRect& rect, double dblDepth, double dblNeckHeight, double dblNeckWidth, const CKVXPBrush& brFill,
                              const CKVXPBrush& brLine, double dblSegmentTop, double dblSegmentBottom, DWORD dwFaces,
                              const CKVXPBrush& brSideFill, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    virtual void DrawPyramidSimple(const CKVXPRect& rect, const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblSegmentTop,
                                   double dblSegmentBottom);
    virtual void DrawPyramid(const CKVXPRect& rect, const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblSegmentTop,
                             double dblSegmentBottom, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    virtual void Draw3DPyramidSimple(const CKVXPRect& rect, double dblDepth, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill,
                                     const CKVXPBrush& brLine, double dblRotationOffset, double dblSegmentTop, double dblSegmentBottom,
                                     BOOL bCircularBase, const CKVXPBrush& brTopFill);
    // The slice between the two offsets from the apex; with bCircularBase in 3D a cone.
    virtual void Draw3DPyramid(const CKVXPRect& rect, double dblDepth, const CKVXPBrush& brFill, const CKVXPBrush& brSideFill,
                               const CKVXPBrush& brLine, double dblRotationOffset, double dblSegmentTop, double dblSegmentBottom,
                               BOOL bCircularBase, const CKVXPBrush& brTopFill, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    virtual void DrawArrowHeadSimple(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                     const CKVXPBrush& brLine, double dblAngle, int nPlacement);
    // The head sits at ptTo (placement 1 moves it on by half its size, 2 by its size); the angle lies
    // between the line's forward direction and each wing.
    virtual void DrawArrowHead(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                               const CKVXPBrush& brLine, double dblAngle, int nPlacement, double dblLineWidth,
                               const CKVXPStrokeStyle* pStrokeStyle);
    virtual void DrawNotchedArrowHeadSimple(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                            const CKVXPBrush& brLine, double dblAngle, int nPlacement);
    virtual void DrawNotchedArrowHead(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill,
                                      const CKVXPBrush& brLine, double dblAngle, int nPlacement, double dblLineWidth,
                                      const CKVXPStrokeStyle* pStrokeStyle);
    virtual void DrawQuadrangle(const CKVXPPoint& pt1, const CKVXPPoint& pt2, const CKVXPPoint& pt3, const CKVXPPoint& pt4,
                                const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblLineWidth = 1.0);
    // State 1 draws the check mark; any other state the frame only.
    virtual void DrawCheckBox(const CKVXPRect& rect, int nState, const CKVXPColor& color, const CKVXPBrush& brFill);
    virtual void DrawRadioButton(const CKVXPRect& rect, BOOL bSelected, const CKVXPColor& color, const CKVXPBrush& brFill);
    // A tab outline: the edge at y1 is closed when bClosedEdgeAtY1, the other edge is open and gets
    // outward-turning feet at x1 and x2 unless they are switched off.
    virtual void DrawTab(double x1, double x2, double y1, double y2, const CKVXPSize& sizeRadius, const CKVXPBrush& brLine,
                         const CKVXPBrush& brFill, double dblLineWidth = 1.0, BOOL bNoFootAtX1 = FALSE, BOOL bNoFootAtX2 = FALSE,
                         BOOL bClosedEdgeAtY1 = TRUE);
    // The combine modes are GDI's: RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5.
    virtual void SetClipRect(const CKVXPRect& rect, int nCombineMode = RGN_COPY);
    virtual void SetClipEllipse(const CKVXPEllipse& ellipse, int nCombineMode = RGN_COPY);
    virtual void SetClipRoundedRect(const CKVXPRoundedRect& rect, int nCombineMode = RGN_COPY);
    virtual BOOL SetClipArea(const CKVXPGeometry& geometry, int nCombineMode = RGN_AND) = 0;
    virtual void ReleaseClipArea() = 0;
    // Layers masked by a geometry or an opacity brush: only Direct2D has them.
    virtual void PushGeometryLayer(const CKVXPGeometry& geometry, double dblOpacity = 1.0, const CKVXPTransform* pTransform = NULL) = 0;
    virtual void PushBrushLayer(const CKVXPGeometry& geometry, const CKVXPBrush& brOpacity, const CKVXPTransform* pTransform = NULL) = 0;
    virtual void PopLayer() = 0;
    virtual BOOL CombineGeometry(CKVXPGeometry& geometryDest, const CKVXPGeometry& geometrySrc1, const CKVXPGeometry& geometrySrc2,
                                 int nCombineMode) = 0;
    virtual BOOL GetGeometryBoundingRect(const CKVXPGeometry& geometry, CKVXPRect& rect) = 0;
    // Even-odd test against the geometry's outline points.
    virtual BOOL IsPointInGeometry(const CKVXPGeometry& geometry, const CKVXPPoint& pt);
    // The create operations make the native object on first use, store it in the resource and
    // return it (NULL on failure); the destroy operations release it.
    virtual LPVOID CreateGeometry(const CKVXPGeometry& geometry) = 0;
    virtual BOOL DestroyGeometry(const CKVXPGeometry& geometry) = 0;
    virtual LPVOID CreateTextFormat(const CKVXPTextFormat& textFormat) = 0;
    virtual BOOL DestroyTextFormat(const CKVXPTextFormat& textFormat) = 0;
    virtual LPVOID CreateBrush(const CKVXPBrush& brush) = 0;
    virtual BOOL DestroyBrush(const CKVXPBrush& brush) = 0;
    // Applies a changed brush opacity to the native objects without re-creating them.
    virtual void SetBrushOpacity(const CKVXPBrush& brush) = 0;
    virtual LPVOID CreateImage(const CKVXPImage& image) = 0;
    virtual BOOL DestroyImage(const CKVXPImage& image) = 0;
    virtual CKVXPSize GetImageSize(const CKVXPImage& image) = 0;
    // Gives imageDest a native copy of imageSrc's (an empty rectangle: the whole image).
    virtual BOOL CopyImage(const CKVXPImage& imageSrc, CKVXPImage& imageDest, const CKVXPRect& rectSrc) = 0;
    virtual HBITMAP ExportImageToBitmap(const CKVXPImage& image) = 0;
    virtual LPVOID CreateStrokeStyle(const CKVXPStrokeStyle& strokeStyle) = 0;
    virtual BOOL DestroyStrokeStyle(const CKVXPStrokeStyle& strokeStyle) = 0;
    virtual void EnableAntialiasing(BOOL bEnable = TRUE) = 0;
    virtual BOOL IsAntialiasingEnabled() const = 0;
    // Binding to the DC failed.
    virtual BOOL IsBindFailed() const { return FALSE; }
    virtual BOOL IsExtendedBackEnd() const { return FALSE; }
    // The base tracks only the scale pair of the world transform; back ends with a world
    // transform override these.
    virtual void PushTransform() {}
    virtual BOOL PopTransform() { return FALSE; }
    virtual void ResetTransform();
    virtual void SetRotateTransform(double /*dblAngle*/, const CKVXPPoint& /*ptCenter*/) {}
    virtual void SetScaleTransform(CKVXPSize sizeScale, const CKVXPPoint& ptCenter = CKVXPPoint());
    virtual void SetTranslateTransform(CKVXPSize /*sizeOffset*/) {}
    // FALSE for an incomplete matrix.
    virtual BOOL ApplyTransform(const CKVXPTransform& /*transform*/) { return FALSE; }
    virtual void GetTransform(CKVXPTransform& transform) { transform.Reset(); }
    virtual void TransformPoint(CKVXPPoint& /*pt*/) {}
    virtual void CopyTransformFrom(CKVXPGraphicsManager* pOther);
    // Mirrors the drawing horizontally about the middle of the rectangle's x range.
    virtual BOOL SetMirrorTransform(const CKVXPRect& /*rect*/) { return FALSE; }
    // Fills the first geometry with a darkening bevel gradient and the second with a lighter one.
    virtual void FillGeometryPairWithGradient(const CKVXPBrush& brush, const CKVXPGeometry& geometry1, const CKVXPGeometry& geometry2);
    virtual void InheritSettings(CKVXPGraphicsManager* pParent, BOOL bNoBackgroundCopy);

    // The draw helper's name for DrawTab over a rectangle.
    void DrawTabShape(const CKVXPRect& rect, const CKVXPSize& sizeRadius, const CKVXPBrush& brBorder, const CKVXPBrush& brFill,
                      double dblLineWidth, BOOL bNoFootAtX1, BOOL bNoFootAtX2, BOOL bClosedEdgeAtY1)
    {
        DrawTab(rect.left, rect.right, rect.top, rect.bottom, sizeRadius, brBorder, brFill, dblLineWidth, bNoFootAtX1, bNoFootAtX2,
                bClosedEdgeAtY1);
    }

    // Releases the native objects of every listed resource (the resources survive) and empties the list.
    void DestroyResources(BOOL bDetach = FALSE);
    void RemoveResource(CKVXPGraphicsResource* pResource);
    BOOL IsResourceListed(const CKVXPGraphicsResource* pResource) const { return m_lstResources.Find(const_cast<CKVXPGraphicsResource*>(pResource)) != NULL; }
    INT_PTR GetResourceCount() const { return m_lstResources.GetCount(); }

    // While the shadow pass is on, the back ends draw every primitive moved by the offset with the
    // shadow brush. An empty shadow brush becomes a translucent dark grey.
    void EnableShadow(BOOL bEnable, const CKVXPPoint& ptOffset = CKVXPPoint(2.0, 2.0));
    // Transparency in percent, angle in degrees, distance in drawing units.
    void SetShadow(BOOL bEnable, COLORREF clrShadow = RGB(0, 0, 0), int nTransparency = 50, int nAngle = 315, int nDistance = 2);
    BOOL IsShadowEnabled() const { return m_bShadow; }
    const CKVXPPoint& GetShadowOffset() const { return m_ptShadowOffset; }
    const CKVXPBrush& GetShadowBrush() const { return m_brShadow; }

    // Opens a layer whose content the effect processes when the layer is ended; the manager takes
    // the effect. The result draws into the layer, or is NULL when no layer manager could be made.
    CKVXPGraphicsManager* BeginOffScreenLayer(CKVXPFilterEffect* pEffect);
    // Composites the newest nCount layers (-1: all), the older first, and removes them.
    void EndOffScreenLayers(int nCount = -1);
    // Removes the newest nCount layers (-1: all) without compositing them.
    void RemoveLayers(int nCount = -1);
    INT_PTR GetLayerCount() const { return m_lstLayers.GetCount(); }

    // The point of the ellipse about ptCenter at the angle, and the centre moved out by dblOffset along
    // the middle angle of a sector.
    static CKVXPPoint AFXAPI GetEllipsePoint(const CKVXPPoint& ptCenter, double rx, double ry, double dblAngle);
    static CKVXPPoint AFXAPI GetSectorCenter(const CKVXPPoint& ptCenter, double dblOffset, double dblStartAngle, double dblFinishAngle);
    // The light colour has the lightness 0.97, the dark one is 0.1 darker.
    static void AFXAPI GetBevelColors(const CKVXPColor& color, CKVXPColor& colorLight, CKVXPColor& colorDark);
    // The image's tint, lightness and grey effects applied to its decoded bitmap; TRUE when any ran.
    static BOOL AFXAPI ApplyImageEffects(const CKVXPImage& image, HBITMAP hBitmap);

    int GetType() const { return m_nType; }
    CKVXPGraphicsManager* GetParent() const { return m_pParent; }
    CBitmap* GetBitmapDest() const { return m_pBitmapDest; }
    CKVXPImage* GetImageDest() const { return m_pImageDest; }
    const CKVXPRect& GetDestRect() const { return m_rectDest; }
    DWORD GetFeatures() const { return m_dwFeatures; }
    BOOL IsRightToLeft() const { return m_bRightToLeft; }
    void SetRightToLeft(BOOL bRightToLeft) { m_bRightToLeft = bRightToLeft; }
    const CKVXPRect& GetMirrorRect() const { return m_rectMirror; }
    const CKVXPRect& GetGradientBounds() const { return m_rectGradientBounds; }
    // Gradients fit this rectangle instead of each filled shape until it is set back empty.
    void SetGradientBounds(const CKVXPRect& rect) { m_rectGradientBounds = rect; }
    // A value of 0 or more multiplies the opacity of every brush; -1 is none.
    void SetOpacity(double dblOpacity) { m_dblOpacity = dblOpacity; }
    double GetOpacity() const { return m_dblOpacity; }
    double GetScaleX() const { return m_dblScaleX; }
    double GetScaleY() const { return m_dblScaleY; }
    // Subtracted from every coordinate by the back ends.
    virtual void SetOriginOffset(double x, double y)
    {
        m_dblOriginOffsetX = x;
        m_dblOriginOffsetY = y;
    }
    double GetOriginOffsetX() const { return m_dblOriginOffsetX; }
    double GetOriginOffsetY() const { return m_dblOriginOffsetY; }
    BOOL IsInheritedSetting() const { return m_bInheritedSetting; }
    void SetInheritedSetting(BOOL bSet) { m_bInheritedSetting = bSet; }
    BOOL IsNoBackgroundCopy() const { return m_bNoBackgroundCopy; }
    double GetBufferScale() const { return m_dblBufferScale; }
    void SetBufferScale(double dblScale) { m_dblBufferScale = dblScale; }

protected:
    friend class CKVXPGraphicsResource;
    friend class CKVXPMirrorScope;

    // The picture of an image's SVG source at the scale, lightness inverted when the image asks for
    // it: an "SVG" resource (a document or a list, its images side by side), the bytes of an SVG
    // document or an SVG file; NULL when the source is not SVG. The caller deletes the bitmap.
    static HBITMAP AFXAPI RenderSvgResource(const CKVXPImage& image, HINSTANCE hinst, double dblScale);
    static HBITMAP AFXAPI RenderSvgData(const CKVXPImage& image, double dblScale);
    static HBITMAP AFXAPI RenderSvgFile(const CKVXPImage& image, double dblScale);
    static BOOL AFXAPI IsSvgFile(const CString& strPath);
    static BOOL AFXAPI IsSvgResourceType(LPCTSTR lpszType);
    // The module of an image's resource. An image without a type takes the first of the candidate
    // types the resource exists as; lpszType receives the type (NULL when none is found).
    static HINSTANCE AFXAPI FindImageResource(const CKVXPImage& image, std::initializer_list<LPCTSTR> candidates, LPCTSTR& lpszType);

    // The outline of a pie or doughnut sector about ptCenter, its inner edge on the hole's ellipse.
    static void AFXAPI BuildSectorPath(CKVXPComplexGeometry& path, const CKVXPPoint& ptCenter, double rx, double ry, double irx, double iry,
                                       double dblStartAngle, double dblFinishAngle);
    void SetGradientBoundsFor(const CKVXPBrush& brush, const CKVXPRect& rect);
    void ClearGradientBounds() { m_rectGradientBounds.SetRectEmpty(); }
    void DrawArrowHeadPath(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, double dblSize, const CKVXPBrush& brFill, const CKVXPBrush& brLine,
                           double dblAngle, int nPlacement, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle, BOOL bNotched);
    void CompositeLayer(CKVXPFilterEffect* pEffect);
    void Draw3DDoughnutWalls(const CKVXPEllipse& ellipse, const CKVXPPoint& ptCenter, double irx, double iry, double dblHeight, double dblStart,
                             double dblFinish, BOOL bFullCircle, const CKVXPBrush& brSide, const CKVXPBrush& brLine, DWORD dwFaces,
                             double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    void Draw3DDoughnutTop(const CKVXPEllipse& ellipse, const CKVXPPoint& ptCenter, double irx, double iry, double dblStart, double dblFinish,
                           BOOL bFullCircle, const CKVXPBrush& brFill, const CKVXPBrush& brLine, double dblLineWidth,
                           const CKVXPStrokeStyle* pStrokeStyle);
    void DrawFullDoughnut(const CKVXPEllipse& ellipse, double irx, double iry, const CKVXPBrush& brFill, const CKVXPBrush& brLine,
                          double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    void Draw3DCone(double cx, double yUpper, double yLower, double fUpper, double fLower, double dblTop, double dblWidth, double dblDepth,
                    const CKVXPBrush& brFill, const CKVXPBrush& brLine, const CKVXPBrush& brTopFill, const CKVXPBrush& brFaint,
                    double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);

    CList<CKVXPGraphicsResource*, CKVXPGraphicsResource*> m_lstResources{10};
    DWORD m_dwFeatures = 0;
    int m_nType = -1;
    // Gradients fit this rectangle instead of the filled shape's bounds while it is not empty.
    CKVXPRect m_rectGradientBounds;
    CKVXPImage* m_pImageDest = NULL;
    CBitmap* m_pBitmapDest = NULL;
    CKVXPRect m_rectDest;
    CKVXPGraphicsManager* m_pParent = NULL;
    // Copied to off-screen managers; the windows that host visual objects set it, GDI clears it.
    BOOL m_bInheritedSetting = TRUE;
    double m_dblBufferScale = 0.0;
    BOOL m_bShadow = FALSE;
    CKVXPPoint m_ptShadowOffset{2.0, 2.0, 0.0};
    CKVXPBrush m_brShadow;
    double m_dblOpacity = -1.0;
    // Open off-screen layers, oldest first; the manager owns the effects.
    CList<CKVXPFilterEffect*, CKVXPFilterEffect*> m_lstLayers{10};
    // Set by back ends while their world transform carries the origin offset.
    BOOL m_bTransformPending = FALSE;
    double m_dblScaleX = 1.0;
    double m_dblScaleY = 1.0;
    double m_dblOriginOffsetX = 0.0;
    double m_dblOriginOffsetY = 0.0;
    BOOL m_bNoBackgroundCopy = FALSE;
    BOOL m_bRightToLeft = FALSE;
    CKVXPRect m_rectMirror;
};

// Mirrors a manager's drawing about a rectangle while a right-to-left window is drawn. Only the
// outermost scope acts: it clears the manager's right-to-left flag until it ends.
class CKVXPMirrorScope
{
public:
    CKVXPMirrorScope(CKVXPGraphicsManager* pManager, const CKVXPRect& rect, BOOL bEnable = TRUE);
    ~CKVXPMirrorScope();
    CKVXPMirrorScope(const CKVXPMirrorScope&) = delete;
    CKVXPMirrorScope& operator=(const CKVXPMirrorScope&) = delete;

    BOOL IsActive() const { return m_bActive; }

private:
    CKVXPGraphicsManager* m_pManager;
    BOOL m_bActive = FALSE;
};

// Angles brought into [0, 2 pi) and [0, 360): whole turns are dropped, then a negative angle gets one
// turn added.
double AFXAPI NormalizeAngleRadians(double dblAngle);
double AFXAPI NormalizeAngleDegrees(double dblAngle);
// Whether a sweep from dblStart to dblFinish closes the circle. With bClockwise (the form the
// composite shapes use) a sweep that, in increasing angle, comes within dblTolerance of a full
// turn counts as well.
BOOL AFXAPI IsFullCircle(double dblStart, double dblFinish, BOOL bClockwise = TRUE, double dblTolerance = 0.1);
// TRUE when pOther is NULL or both managers end at the same root through their parent links.
BOOL AFXAPI IsSameManagerTree(const CKVXPGraphicsManager* pManager, const CKVXPGraphicsManager* pOther);
