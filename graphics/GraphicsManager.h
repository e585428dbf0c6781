// The device-independent drawing interface: one manager draws on one target (a bound DC, a CBitmap or
// an image) through a back end (GDI, GDI+ or Direct2D) that the factory picks.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"
#include "graphics/GraphicsTypes.h"

class CKVXPTextFormat;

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

class CKVXPGraphicsManager : public CObject
{
    DECLARE_DYNAMIC(CKVXPGraphicsManager)

public:
    static constexpr int TypeGDI = 1;
    static constexpr int TypeD2D = 2;
    static constexpr int TypeGdiPlus = 3;

    // The kind made for a requested kind of 0.
    static int DefaultType;
    // Asked before the built-in back ends; an unavailable manager it returns is deleted.
    static PFN_KVXPCreateGraphicsManager CreateCallback;

    // Kind 0 is DefaultType. With bFallback an unavailable Direct2D or GDI+ manager falls back to
    // GDI+ and then GDI, which is always available. The caller deletes the result.
    static CKVXPGraphicsManager* AFXAPI CreateInstance(int nType = 0, BOOL bFallback = TRUE, CKVXPGraphicsManagerParams* pParams = NULL);

    CKVXPGraphicsManager();
    // Off-screen managers: rectDest is the area of the target in the parent's coordinates.
    CKVXPGraphicsManager(const CKVXPRect& rectDest, CKVXPImage* pImageDest);
    CKVXPGraphicsManager(const CKVXPRect& rectDest, CBitmap* pBitmapDest);
    ~CKVXPGraphicsManager() override;

    // A manager of the same kind drawing into a new bitmap of the rectangle's size that is attached
    // to pBitmap when the returned manager is deleted; NULL for an empty rectangle or no bound DC.
    virtual CKVXPGraphicsManager* CreateBitmapOffScreenManager(const CKVXPRect& rect, CBitmap* pBitmap, BOOL bNoBackgroundCopy = FALSE);
    virtual BOOL IsAvailable() const = 0;
    virtual void BindDCWithRect(CDC* pDC, const CKVXPRect& rect) = 0;
    // NULL unbinds. A window DC that is not printing gets an off-screen buffer when allowed.
    virtual void BindDC(CDC* pDC, BOOL bDoubleBuffering = TRUE) = 0;
    virtual BOOL BeginDraw() = 0;
    virtual void EndDraw() = 0;
    virtual void DrawRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                                      const CKVXPStrokeStyle* pStrokeStyle = NULL) = 0;
    virtual void FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush) = 0;
    // An empty size draws at the natural size; an empty source rectangle takes the whole image.
    virtual void DrawImage(const CKVXPImage& image, const CKVXPPoint& ptDest, const CKVXPSize& sizeDest = CKVXPSize(),
                           double dblOpacity = 1.0, int nInterpolationMode = 1, const CKVXPRect& rectSrc = CKVXPRect()) = 0;
    // A tab outline: the edge at y1 is closed when bClosedEdgeAtY1, the other edge is open and gets
    // outward-turning feet at x1 and x2 unless they are switched off.
    virtual void DrawTab(double x1, double x2, double y1, double y2, const CKVXPSize& sizeRadius, const CKVXPBrush& brLine,
                         const CKVXPBrush& brFill, double dblLineWidth = 1.0, BOOL bNoFootAtX1 = FALSE, BOOL bNoFootAtX2 = FALSE,
                         BOOL bClosedEdgeAtY1 = TRUE);
    // The combine modes are GDI's: RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5.
    virtual void SetClipRect(const CKVXPRect& rect, int nCombineMode = RGN_COPY);
    virtual void SetClipEllipse(const CKVXPEllipse& ellipse, int nCombineMode = RGN_COPY);
    virtual BOOL SetClipArea(const CKVXPGeometry& geometry, int nCombineMode = RGN_AND) = 0;
    virtual void ReleaseClipArea() = 0;
    // The create operations make the native object on first use, store it in the resource and
    // return it (NULL on failure); the destroy operations release it.
    virtual LPVOID CreateGeometry(const CKVXPGeometry& geometry) = 0;
    virtual BOOL DestroyGeometry(const CKVXPGeometry& geometry) = 0;
    virtual BOOL GetGeometryBoundingRect(const CKVXPGeometry& geometry, CKVXPRect& rect) = 0;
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
    virtual LPVOID CreateStrokeStyle(const CKVXPStrokeStyle& strokeStyle) = 0;
    virtual BOOL DestroyStrokeStyle(const CKVXPStrokeStyle& strokeStyle) = 0;
    virtual void EnableAntialiasing(BOOL bEnable = TRUE) = 0;
    virtual BOOL IsAntialiasingEnabled() const = 0;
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

    int GetType() const { return m_nType; }
    CKVXPGraphicsManager* GetParent() const { return m_pParent; }
    CBitmap* GetBitmapDest() const { return m_pBitmapDest; }
    CKVXPImage* GetImageDest() const { return m_pImageDest; }
    const CKVXPRect& GetDestRect() const { return m_rectDest; }
    DWORD GetFeatures() const { return m_dwFeatures; }
    BOOL IsRightToLeft() const { return m_bRightToLeft; }
    void SetRightToLeft(BOOL bRightToLeft) { m_bRightToLeft = bRightToLeft; }

protected:
    friend class CKVXPGraphicsResource;

    CList<CKVXPGraphicsResource*, CKVXPGraphicsResource*> m_lstResources{10};
    DWORD m_dwFeatures = 0;
    int m_nType = -1;
    CKVXPImage* m_pImageDest = NULL;
    CBitmap* m_pBitmapDest = NULL;
    CKVXPRect m_rectDest;
    CKVXPGraphicsManager* m_pParent = NULL;
    BOOL m_bInheritedSetting = TRUE;
    double m_dblBufferScale = 0.0;
    // Fills that need blending always blend; the GDI back end clears it.
    BOOL m_bAlwaysBlend = TRUE;
    BOOL m_bNoBackgroundCopy = FALSE;
    BOOL m_bRightToLeft = FALSE;
    CKVXPRect m_rectMirror;
};

// Angles brought into [0, 2 pi) and [0, 360): whole turns are dropped, then a negative angle gets one
// turn added.
double AFXAPI NormalizeAngleRadians(double dblAngle);
double AFXAPI NormalizeAngleDegrees(double dblAngle);
