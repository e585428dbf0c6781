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
    mutable LPVOID m_hNative = NULL;
    mutable CKVXPGraphicsManager* m_pManager = NULL;
    mutable LPVOID m_hNative2 = NULL;
    mutable LPVOID m_hNative3 = NULL;
    BOOL m_bUnlisted = FALSE;
};

class CKVXPImage;

class CKVXPBrush : public CKVXPGraphicsResource
{
public:
    CKVXPBrush() = default;
    explicit CKVXPBrush(const CKVXPColor& color, double dblOpacity = 1.0);
    CKVXPBrush(const CKVXPBrush&) = delete;
    CKVXPBrush& operator=(const CKVXPBrush&) = delete;
    ~CKVXPBrush() override;

    // No colours, no image with a source.
    BOOL IsEmpty() const override;
    void Destroy(BOOL bDetach = TRUE) override;

    void SetColor(const CKVXPColor& color, double dblOpacity = 1.0) { SetColors(color, CKVXPColor(), 0, dblOpacity); }
    void SetColors(const CKVXPColor& color1, const CKVXPColor& color2, int nGradientType, double dblOpacity = 1.0);

    const CKVXPColor& GetColor() const { return m_color; }
    const CKVXPColor& GetGradientColor() const { return m_colorGradient; }
    int GetGradientType() const { return m_nGradientType; }
    double GetOpacity() const { return m_dblOpacity; }
    int GetBevelSize() const { return m_nBevelSize; }
    const CKVXPImage* GetImage() const { return m_pImage; }

    // The width and style of the GDI pen last made from this brush; 0 for a solid GDI brush.
    void SetPenCacheKey(int nWidth, int nStyle) const
    {
        m_nPenWidth = nWidth;
        m_nPenStyle = nStyle;
    }
    int GetPenWidth() const { return m_nPenWidth; }
    int GetPenStyle() const { return m_nPenStyle; }

protected:
    double m_dblOpacity = 1.0;
    CKVXPColor m_color;
    CKVXPColor m_colorGradient;
    int m_nGradientType = 0;
    mutable int m_nPenWidth = 0;
    mutable int m_nPenStyle = 0;
    int m_nBevelSize = -1;
    CKVXPImage* m_pImage = NULL;
};

// Caps, joins and dash styles take the Direct2D numbering.
class CKVXPStrokeStyle : public CKVXPGraphicsResource
{
public:
    explicit CKVXPStrokeStyle(int nStartCap = 0, int nEndCap = 0, int nDashCap = 0, int nLineJoin = 0, float fMiterLimit = 10.0f,
                              int nDashStyle = 0, float fDashOffset = 0.0f)
        : m_nStartCap(nStartCap), m_nEndCap(nEndCap), m_nDashCap(nDashCap), m_nLineJoin(nLineJoin), m_fMiterLimit(fMiterLimit),
          m_nDashStyle(nDashStyle), m_fDashOffset(fDashOffset)
    {
    }
    CKVXPStrokeStyle(const CKVXPStrokeStyle&) = delete;
    CKVXPStrokeStyle& operator=(const CKVXPStrokeStyle&) = delete;
    ~CKVXPStrokeStyle() override;

    void Destroy(BOOL bDetach = TRUE) override;

    int GetStartCap() const { return m_nStartCap; }
    int GetEndCap() const { return m_nEndCap; }
    int GetDashCap() const { return m_nDashCap; }
    int GetLineJoin() const { return m_nLineJoin; }
    float GetMiterLimit() const { return m_fMiterLimit; }
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom.
    int GetDashStyle() const { return m_nDashStyle; }
    float GetDashOffset() const { return m_fDashOffset; }

protected:
    int m_nStartCap;
    int m_nEndCap;
    int m_nDashCap;
    int m_nLineJoin;
    float m_fMiterLimit;
    int m_nDashStyle;
    float m_fDashOffset;
};

// An image described by its source; the manager that draws it makes the native picture.
class CKVXPImage : public CKVXPGraphicsResource
{
public:
    // Every caller in the library passes (0, NULL, FALSE, FALSE): an empty image.
    explicit CKVXPImage(UINT uiResID = 0, LPCTSTR lpszType = NULL, BOOL bScaleByDpi = FALSE, BOOL bInvertLightness = FALSE);
    // bOwnsHandle makes the image delete the bitmap; otherwise the caller keeps it.
    CKVXPImage(HBITMAP hBitmap, BOOL bNoAlpha, BOOL bOwnsHandle);
    CKVXPImage(const CKVXPImage&) = delete;
    CKVXPImage& operator=(const CKVXPImage&) = delete;
    ~CKVXPImage() override;

    void Destroy(BOOL bDetach = TRUE) override;
    virtual BOOL IsNull() const;

    UINT GetResourceID() const { return m_uiResID; }
    LPCTSTR GetResourceType() const { return m_lpszType; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    BOOL IsIgnoreAlpha() const { return m_bNoAlpha; }
    const CKVXPSize& GetDestSize() const { return m_sizeDest; }
    // The pixel size measured by pManager, else by the owner; zero with neither.
    CKVXPSize GetSize(CKVXPGraphicsManager* pManager = NULL) const;

protected:
    UINT m_uiResID = 0;
    LPCTSTR m_lpszType = NULL;
    HBITMAP m_hBitmap = NULL;
    BOOL m_bNoAlpha = FALSE;
    CKVXPSize m_sizeDest;
    BOOL m_bScaleByDpi = FALSE;
    BOOL m_bOwnsHandles = FALSE;
    BOOL m_bInvertLightness = FALSE;
};

// Outlines that managers fill, outline and clip to.
class CKVXPGeometry : public CKVXPGraphicsResource
{
    DECLARE_DYNAMIC(CKVXPGeometry)

public:
    CKVXPGeometry() = default;
    ~CKVXPGeometry() override;

    void Destroy(BOOL bDetach = TRUE) override;

    // TRUE: non-zero winding; FALSE: alternate.
    BOOL m_bWindingFill = TRUE;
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

    CKVXPPoint m_ptCenter;
    double m_dblRadiusX;
    double m_dblRadiusY;
};
