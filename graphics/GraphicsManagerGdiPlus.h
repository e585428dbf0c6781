// The GDI+ back end of the drawing interface: anti-aliased vector drawing, gradients, textures, paths,
// regions, images and formatted text through GDI+, into a DC (double-buffered for window DCs) or into
// an off-screen image or bitmap.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsManager.h"

#include <functional>

namespace Gdiplus
{
class Graphics;
class Matrix;
class Brush;
class Pen;
class GraphicsPath;
class Image;
class Region;
class RectF;
class PointF;
}  // namespace Gdiplus

class CKVXPBufferedDC;
class CKVXPArcSegment;
class CKVXPGdiPlusStartup;

// The native object of a geometry: a path, or (made by combining geometries) a region.
struct GdiPlusNativeGeometry
{
    Gdiplus::GraphicsPath* pPath = NULL;
    Gdiplus::Region* pRegion = NULL;
    BOOL bRegion = FALSE;
};

class CKVXPGraphicsManagerGdiPlus : public CKVXPGraphicsManager
{
    DECLARE_DYNCREATE(CKVXPGraphicsManagerGdiPlus)

public:
    // The parameters are not used by GDI+. A DC given here is bound and drawing begins at once.
    explicit CKVXPGraphicsManagerGdiPlus(CDC* pDC = NULL, BOOL bAllowDoubleBuffer = TRUE, CKVXPGraphicsManagerParams* pParams = NULL);
    CKVXPGraphicsManagerGdiPlus(const CKVXPRect& rectDest, CKVXPImage* pImageDest);
    CKVXPGraphicsManagerGdiPlus(const CKVXPRect& rectDest, CBitmap* pBitmapDest);
    // GDI+ stays started: the global data's clean-up shuts it down.
    ~CKVXPGraphicsManagerGdiPlus() override;

    static BOOL AFXAPI StartupGdiPlus();
    static void AFXAPI ShutdownGdiPlus();
    // The process-wide start-up record.
    static CKVXPGdiPlusStartup& AFXAPI GetStartup();

    // Image files are read whole into memory before decoding, so that the file is not kept open.
    static BOOL m_bLoadImageFilesFromMemory;

    CKVXPGraphicsManager* CreateBitmapOffScreenManager(const CKVXPRect& rect, CBitmap* pBitmap, BOOL bNoBackgroundCopy = FALSE) override;
    CKVXPGraphicsManager* CreateImageOffScreenManager(const CKVXPRect& rect, CKVXPImage& image) override;
    BOOL IsAvailable() const override;
    void BindDCWithRect(CDC* pDC, const CKVXPRect& rect) override;
    void BindDC(CDC* pDC, BOOL bAllowDoubleBuffer = TRUE) override;
    BOOL BeginDraw() override;
    void EndDraw() override;
    void Clear(const CKVXPColor& color = CKVXPColor()) override;
    void DrawLine(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                  const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void DrawLines(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                   const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void DrawScatter(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblPointSize, UINT nStyle = 0) override;
    void DrawRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                       const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillRectangle(const CKVXPRect& rect, const CKVXPBrush& brush) override;
    void DrawRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                              const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush) override;
    void DrawEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                     const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush) override;
    void DrawArcBetweenPoints(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, CKVXPSize sizeRadius, BOOL bIsClockwise, BOOL bIsLargeArc,
                              const CKVXPBrush& brush, double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void DrawArc(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise, const CKVXPBrush& brush,
                 double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void DrawGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                      const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush) override;
    void DrawImage(const CKVXPImage& image, const CKVXPPoint& ptDest, const CKVXPSize& sizeDest = CKVXPSize(), double dblOpacity = 1.0,
                   int nInterpolationMode = 1, const CKVXPRect& rectSrc = CKVXPRect()) override;
    void DrawTextRaw(LPCWSTR lpszText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush) override;
    void DrawText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush) override;
    CKVXPSize GetTextSize(const CString& strText, const CKVXPTextFormat& textFormat, double dblMaxWidth = 0.0,
                          BOOL bIgnoreTextRotation = FALSE) override;
    CKVXPSize GetTextSizeRaw(LPCWSTR lpszText, const CKVXPTextFormat& textFormat, double dblMaxWidth = 0.0,
                             BOOL bIgnoreTextRotation = FALSE) override;
    BOOL SetClipArea(const CKVXPGeometry& geometry, int nCombineMode = RGN_AND) override;
    void ReleaseClipArea() override;
    // GDI+ has no layers.
    void PushGeometryLayer(const CKVXPGeometry& /*geometry*/, double /*dblOpacity*/ = 1.0, const CKVXPTransform* /*pTransform*/ = NULL) override {}
    void PushBrushLayer(const CKVXPGeometry& /*geometry*/, const CKVXPBrush& /*brOpacity*/, const CKVXPTransform* /*pTransform*/ = NULL) override {}
    void PopLayer() override {}
    BOOL CombineGeometry(CKVXPGeometry& geometryDest, const CKVXPGeometry& geometrySrc1, const CKVXPGeometry& geometrySrc2,
                         int nCombineMode) override;
    BOOL GetGeometryBoundingRect(const CKVXPGeometry& geometry, CKVXPRect& rect) override;
    LPVOID CreateGeometry(const CKVXPGeometry& geometry) override;
    BOOL DestroyGeometry(const CKVXPGeometry& geometry) override;
    LPVOID CreateTextFormat(const CKVXPTextFormat& textFormat) override;
    BOOL DestroyTextFormat(const CKVXPTextFormat& textFormat) override;
    LPVOID CreateBrush(const CKVXPBrush& brush) override;
    BOOL DestroyBrush(const CKVXPBrush& brush) override;
    // GDI+ brushes carry their colours: a changed opacity re-creates them.
    void SetBrushOpacity(const CKVXPBrush& brush) override;
    LPVOID CreateImage(const CKVXPImage& image) override;
    BOOL DestroyImage(const CKVXPImage& image) override;
    CKVXPSize GetImageSize(const CKVXPImage& image) override;
    BOOL CopyImage(const CKVXPImage& imageSrc, CKVXPImage& imageDest, const CKVXPRect& rectSrc) override;
    HBITMAP ExportImageToBitmap(const CKVXPImage& /*image*/) override { return NULL; }
    // Stroke styles are applied to the pens.
    LPVOID CreateStrokeStyle(const CKVXPStrokeStyle& /*strokeStyle*/) override { return NULL; }
    BOOL DestroyStrokeStyle(const CKVXPStrokeStyle& /*strokeStyle*/) override { return FALSE; }
    void EnableAntialiasing(BOOL bEnable = TRUE) override;
    BOOL IsAntialiasingEnabled() const override;
    BOOL IsExtendedBackEnd() const override { return TRUE; }
    void PushTransform() override;
    BOOL PopTransform() override;
    void ResetTransform() override;
    void SetRotateTransform(double dblAngle, const CKVXPPoint& ptCenter) override;
    void SetScaleTransform(CKVXPSize sizeScale, const CKVXPPoint& ptCenter = CKVXPPoint()) override;
    void SetTranslateTransform(CKVXPSize sizeOffset) override;
    BOOL ApplyTransform(const CKVXPTransform& transform) override;
    void GetTransform(CKVXPTransform& transform) override;
    void TransformPoint(CKVXPPoint& pt) override;
    BOOL SetMirrorTransform(const CKVXPRect& rect) override;

    // Fits the native brush (its own transform already saved) to the bounds of the shape to be drawn.
    void PrepareBrushForBounds(const CKVXPBrush& brush, Gdiplus::Brush* pNative, const CKVXPRect& rectBounds);
    // A new path (the caller's) of the geometry.
    Gdiplus::GraphicsPath* CreatePathFromGeometry(const CKVXPGeometry& geometry);
    void UpdateStringFormat(const CKVXPTextFormat& textFormat);

    CDC* GetDrawingDC() const { return m_pDCDraw; }
    Gdiplus::Graphics* GetGraphics() const { return m_pGraphics; }

protected:
    class COriginOffsetScope;
    class CBrushOpacityScope;
    class CBrushTransformScope;

    // The outline and fill protocol: brush opacity, native brush, fitting to the bounds (when given),
    // a pen for outlines, the origin offset; then the GDI+ call.
    struct CKVXPGdiPlusStroke
    {
        double dblWidth;
        const CKVXPStrokeStyle* pStyle;
    };
    void PaintWithBrush(const CKVXPBrush& brush, const CKVXPRect* pBounds, const CKVXPGdiPlusStroke* pStroke,
                        const std::function<void(Gdiplus::Brush*, Gdiplus::Pen*)>& paint);
    void PaintGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, const CKVXPGdiPlusStroke* pStroke);
    Gdiplus::Pen* CreatePen(Gdiplus::Brush* pBrush, double dblWidth, const CKVXPStrokeStyle* pStrokeStyle) const;
    Gdiplus::PointF ConvertPoint(const CKVXPPoint& pt, BOOL bSnap = FALSE) const;
    Gdiplus::RectF ConvertRect(const CKVXPRect& rect, BOOL bSnap = FALSE) const;
    // The composition order of the transform operations (append while the origin offset is applied).
    int GetMatrixOrder() const;
    const CKVXPRect* GetGeometryFitBounds(const CKVXPGeometry& geometry, const CKVXPBrush& brush, CKVXPRect& rect);
    void AddArcSegmentToPath(Gdiplus::GraphicsPath& path, const CKVXPArcSegment& arc, const CKVXPPoint& ptStart);
    void FillBevelledEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush);
    LPVOID CreateBrushNatives(const CKVXPBrush& brush);
    Gdiplus::Brush* CreateGradientBrush(const CKVXPBrush& brush);
    Gdiplus::Image* LoadImageSource(const CKVXPImage& image, double& dblScale);
    Gdiplus::Image* LoadResourceImage(const CKVXPImage& image, double& dblScale);
    // The rendered SVG picture as a GDI+ bitmap (the rendering is deleted); the scale becomes 1 once it is taken.
    static Gdiplus::Image* AFXAPI TakeSvgPicture(const CKVXPImage& image, HBITMAP hbmSvg, double& dblScale);
    Gdiplus::Image* RenderImageAgain(const CKVXPImage& image, Gdiplus::Image* pBitmap, const CKVXPSize& sizeTarget);
    BOOL IsOffScreen() const { return m_pImageDest != NULL || m_pBitmapDest != NULL; }

    CDC* m_pDCBound = NULL;
    CDC* m_pDCDraw = NULL;
    CKVXPBufferedDC* m_pPaintBuffer = NULL;
    BOOL m_bDoubleBuffer = FALSE;
    CBitmap m_bmpOffScreen;
    CGdiObject* m_pBitmapPrev = NULL;
    CDC m_dcMem;
    Gdiplus::Graphics* m_pGraphics = NULL;
    CList<Gdiplus::Matrix*, Gdiplus::Matrix*> m_lstTransforms{10};
};
