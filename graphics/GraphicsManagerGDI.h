// The GDI back end of the drawing interface: pens, brushes and regions on an MFC CDC, with the draw
// helper's anti-aliased primitives for thin outlines.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsManager.h"

class CKVXPDrawHelper;
class CKVXPBufferedDC;
class CKVXPImageStrip;
class CKVXPPolygonGeometry;
class CKVXPComplexGeometry;
class CKVXPGeometryGroup;

class CKVXPGraphicsManagerGDI : public CKVXPGraphicsManager
{
    DECLARE_DYNCREATE(CKVXPGraphicsManagerGDI)

public:
    // The parameters are not used by GDI. A DC given here is bound and drawing begins at once.
    explicit CKVXPGraphicsManagerGDI(CDC* pDC = NULL, BOOL bDoubleBuffering = TRUE, CKVXPGraphicsManagerParams* pParams = NULL);
    CKVXPGraphicsManagerGDI(const CKVXPRect& rectDest, CKVXPImage* pImageDest);
    CKVXPGraphicsManagerGDI(const CKVXPRect& rectDest, CBitmap* pBitmapDest);
    ~CKVXPGraphicsManagerGDI() override;

    CKVXPGraphicsManager* CreateBitmapOffScreenManager(const CKVXPRect& rect, CBitmap* pBitmap, BOOL bNoBackgroundCopy = FALSE) override;
    // A bitmap manager takes the offset as its window origin.
    void SetOriginOffset(double x, double y) override;
    BOOL IsAvailable() const override { return TRUE; }
    void BindDCWithRect(CDC* pDC, const CKVXPRect& rect) override;
    void BindDC(CDC* pDC, BOOL bDoubleBuffering = TRUE) override;
    BOOL BeginDraw() override;
    void EndDraw() override;
    void DrawRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                              const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush) override;
    void DrawImage(const CKVXPImage& image, const CKVXPPoint& ptDest, const CKVXPSize& sizeDest = CKVXPSize(), double dblOpacity = 1.0,
                   int nInterpolationMode = 1, const CKVXPRect& rectSrc = CKVXPRect()) override;
    BOOL SetClipArea(const CKVXPGeometry& geometry, int nCombineMode = RGN_AND) override;
    void ReleaseClipArea() override;
    LPVOID CreateGeometry(const CKVXPGeometry& geometry) override;
    BOOL DestroyGeometry(const CKVXPGeometry& geometry) override;
    BOOL GetGeometryBoundingRect(const CKVXPGeometry& geometry, CKVXPRect& rect) override;
    // A font made from the format's LOGFONT; a format with neither a size nor a family takes the user-interface font.
    LPVOID CreateTextFormat(const CKVXPTextFormat& textFormat) override;
    BOOL DestroyTextFormat(const CKVXPTextFormat& textFormat) override;
    LPVOID CreateBrush(const CKVXPBrush& brush) override;
    BOOL DestroyBrush(const CKVXPBrush& brush) override;
    // GDI brushes are solid colours without an opacity: nothing to apply.
    void SetBrushOpacity(const CKVXPBrush& /*brush*/) override {}
    LPVOID CreateImage(const CKVXPImage& image) override;
    BOOL DestroyImage(const CKVXPImage& image) override;
    CKVXPSize GetImageSize(const CKVXPImage& image) override;
    // A non-empty source rectangle copies that part of the image.
    BOOL CopyImage(const CKVXPImage& imageSrc, CKVXPImage& imageDest, const CKVXPRect& rectSrc) override;
    // GDI has no native stroke styles.
    LPVOID CreateStrokeStyle(const CKVXPStrokeStyle& /*strokeStyle*/) override { return NULL; }
    BOOL DestroyStrokeStyle(const CKVXPStrokeStyle& /*strokeStyle*/) override { return FALSE; }
    void EnableAntialiasing(BOOL bEnable = TRUE) override { m_bAntialiasing = bEnable; }
    BOOL IsAntialiasingEnabled() const override { return m_bAntialiasing; }

    CKVXPGraphicsManager* CreateImageOffScreenManager(const CKVXPRect& rect, CKVXPImage& image) override;
    void Clear(const CKVXPColor& color = CKVXPColor()) override;
    void DrawLine(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                  const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void DrawLines(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                   const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    // Every marker style draws a cross.
    void DrawScatter(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblPointSize, UINT nStyle = 0) override;
    void DrawRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                       const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillRectangle(const CKVXPRect& rect, const CKVXPBrush& brush) override;
    void DrawEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                     const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush) override;
    void DrawArcBetweenPoints(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, CKVXPSize sizeRadius, BOOL bIsClockwise, BOOL bIsLargeArc,
                              const CKVXPBrush& brush, double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    // Angles in degrees, counter-clockwise from the positive x axis as seen on the screen.
    void DrawArc(const CKVXPEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise, const CKVXPBrush& brush,
                 double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void DrawGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                      const CKVXPStrokeStyle* pStrokeStyle = NULL) override;
    void FillGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush) override;
    void DrawText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush) override;
    CKVXPSize GetTextSize(const CString& strText, const CKVXPTextFormat& textFormat, double dblMaxWidth = 0.0,
                          BOOL bIgnoreTextRotation = FALSE) override;
    // GDI has no layers: content meant for a masked layer is drawn unmasked.
    void PushGeometryLayer(const CKVXPGeometry& /*geometry*/, double /*dblOpacity*/ = 1.0, const CKVXPTransform* /*pTransform*/ = NULL) override {}
    void PushBrushLayer(const CKVXPGeometry& /*geometry*/, const CKVXPBrush& /*brOpacity*/, const CKVXPTransform* /*pTransform*/ = NULL) override {}
    void PopLayer() override {}
    BOOL CombineGeometry(CKVXPGeometry& geometryDest, const CKVXPGeometry& geometrySrc1, const CKVXPGeometry& geometrySrc2,
                         int nCombineMode) override;
    HBITMAP ExportImageToBitmap(const CKVXPImage& /*image*/) override { return NULL; }

    // Stored only where the system blends with alpha; FALSE elsewhere.
    static void AFXAPI EnableTransparency(BOOL bEnable = TRUE);
    static BOOL AFXAPI IsTransparencyEnabled() { return s_bTransparency; }

    // Double to device integer, halves rounded up (2.5 gives 3, -2.5 gives -2).
    static int AFXAPI RoundCoordinate(double dbl);

    CDC* GetDrawingDC() const { return m_pDCDraw; }

protected:
    // A layer that starts transparent instead of as a copy of what lies beneath it.
    BOOL IsTransparentLayer() const { return m_pBitmapDest != NULL && m_bNoBackgroundCopy; }
    // Dash styles 1 to 4 map to the GDI pen styles of the same numbers; anything else is solid.
    static int AFXAPI GetPenStyle(const CKVXPStrokeStyle* pStrokeStyle);
    HPEN GetPen(const CKVXPBrush& brush, double dblLineWidth, const CKVXPStrokeStyle* pStrokeStyle);
    // Off-screen into a bitmap: clip regions are built in device units.
    BOOL NeedDeviceCoordinates() const;
    void FillRectWithBrush(const CRect& rect, const CKVXPBrush& brush);
    // Two-colour fills with GDI and the draw helper's gradients; no alpha.
    void FillRectPlain(const CRect& rect, const CKVXPBrush& brush);
    // Tiles of the brush's image, cut (not scaled) at the right and bottom edges.
    void FillRectWithImageTiles(const CRect& rect, const CKVXPImage& image, double dblOpacity);
    // The brush's gradient picture stretched over the rectangle with alpha; FALSE when none can be made.
    BOOL FillRectWithGradientImage(const CRect& rect, const CKVXPBrush& brush);
    BOOL CreateGradientImage(const CKVXPBrush& brush);
    static HBITMAP AFXAPI CreateDib8(const CSize& size, LPVOID* ppBits);
    void FillClippedToGeometry(CKVXPGeometry& geometry, const CRect& rectBounds, const CKVXPBrush& brush);
    // The pen or solid brush a brush holds, released without its gradient picture.
    static void AFXAPI ReleaseBrushGdiObjects(const CKVXPBrush& brush);
    // Scales the strip's picture to the requested size, or by the scale when no size is requested.
    static BOOL AFXAPI ResizeImageStrip(CKVXPImageStrip* pStrip, int nWidth, int nHeight, double dblScale);
    // A PNG or a bitmap file image held in memory, as a DIB section; NULL when the bytes are neither.
    static HBITMAP AFXAPI CreateBitmapFromMemory(const BYTE* pData, UINT nSize);
    // A bitmap file image ("BM") in memory; NULL unless its headers, colour table and sizes are sound.
    static HBITMAP AFXAPI CreateBitmapFromFileImage(const BYTE* pData, UINT nSize);
    // An "SVG" resource is rendered at the scale, which then becomes 1.
    static void AFXAPI LoadImageResource(CKVXPImageStrip* pStrip, const CKVXPImage& image, double& dblScale);
    static void AFXAPI AddBitmapToStrip(CKVXPImageStrip* pStrip, HBITMAP hbmp);
    // The point of the ellipse in the direction of the angle (degrees, y up), rounded to the device grid.
    static CPoint AFXAPI GetArcRadialPoint(const CKVXPEllipse& ellipse, double dblAngle);
    static UINT AFXAPI GetDrawTextFlags(const CKVXPTextFormat& textFormat, const CString& strText);
    void DrawPolygonGeometry(const CKVXPPolygonGeometry& polygon, const CKVXPBrush& brush, double dblLineWidth,
                             const CKVXPStrokeStyle* pStrokeStyle);
    void DrawPolyBezier(const CKVXPPointsArray& arPoints, BOOL bClosed, const CKVXPBrush& brush, double dblLineWidth,
                        const CKVXPStrokeStyle* pStrokeStyle);
    void DrawComplexGeometry(const CKVXPComplexGeometry& path, const CKVXPBrush& brush, double dblLineWidth,
                             const CKVXPStrokeStyle* pStrokeStyle);
    void DrawGeometryGroup(const CKVXPGeometryGroup& group, const CKVXPBrush& brush, double dblLineWidth,
                           const CKVXPStrokeStyle* pStrokeStyle);
    void FrameGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth);
    void DrawRotatedText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, double dblAngle);
    int GetFontDescent() const;
    void ResetState();
    BOOL IsDrawing() const { return m_pDrawHelper != NULL && m_pDCDraw != NULL; }

    CDC* m_pDCBound = NULL;
    CDC* m_pDCDraw = NULL;
    CKVXPBufferedDC* m_pPaintBuffer = NULL;
    CKVXPDrawHelper* m_pDrawHelper = NULL;
    BOOL m_bDoubleBuffering = FALSE;
    CDC m_dcMem;
    CBitmap m_bmpDib;
    HGDIOBJ m_hbmpPrev = NULL;
    BOOL m_bAntialiasing = TRUE;
    BOOL m_bAxisSnapping = FALSE;

    static BOOL s_bTransparency;
};
