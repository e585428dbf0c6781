// Faces of controls drawn from nine-part images (corners at their own size, stretched sides, filled interior),
// and soft drop shadows cut the same way from a generated shadow square.
#pragma once
#include "mfc/mfc.h"
#include "themes/ImageStrip.h"

// Where a nine-part image comes from and where its parts lie. Corners and sides are margins
// (left, top, right, bottom widths); the interior is relative to the image rectangle's top-left corner.
class CKVXPRendererInfo
{
public:
    CKVXPRendererInfo() { Reset(); }
    CKVXPRendererInfo(UINT uiBmpResID, const CRect& rectImage, const CRect& rectCorners,
                      const CRect& rectSides = CRect(0, 0, 0, 0), const CRect& rectInterior = CRect(0, 0, 0, 0));
    CKVXPRendererInfo(LPCTSTR lpszResID, const CRect& rectImage, const CRect& rectCorners,
                      const CRect& rectSides = CRect(0, 0, 0, 0), const CRect& rectInterior = CRect(0, 0, 0, 0));
    CKVXPRendererInfo(HBITMAP hBitmap, COLORREF clrTransparent, const CRect& rectImage, const CRect& rectCorners,
                      const CRect& rectSides = CRect(0, 0, 0, 0), const CRect& rectInterior = CRect(0, 0, 0, 0),
                      BOOL bPreMultiplyCheck = TRUE);
    CKVXPRendererInfo(const CKVXPRendererInfo& src) { CopyFrom(src); }
    ~CKVXPRendererInfo() {}

    CKVXPRendererInfo& operator=(const CKVXPRendererInfo& src)
    {
        CopyFrom(src);
        return *this;
    }

    void Reset();
    void CopyFrom(const CKVXPRendererInfo& src);
    // Integer resources (up to 0xFFFF) are kept as ids, anything else is copied as a name.
    void SetResource(LPCTSTR lpszResID);
    LPCTSTR GetResourceName() const
    {
        return m_strBmpResID.IsEmpty() ? MAKEINTRESOURCE(m_uiBmpResID) : static_cast<LPCTSTR>(m_strBmpResID);
    }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    void SetRecolor(COLORREF clrSource, COLORREF clrTarget)
    {
        m_clrRecolorSource = clrSource;
        m_clrRecolorTarget = clrTarget;
    }
    // Turns the description by a quarter turn so that it matches an image rotated the same way.
    void RotateRects(BOOL bClockwise);

    // Marks "no transparent colour" in the description (the image strip uses -1).
    static constexpr COLORREF clrNoTransparent = 0xFF000000;
    static constexpr COLORREF clrNone = static_cast<COLORREF>(-1);

    UINT m_uiBmpResID;
    CString m_strBmpResID;
    HBITMAP m_hBitmap;
    CRect m_rectImage;
    CRect m_rectCorners;
    CRect m_rectSides;
    CRect m_rectInter;
    COLORREF m_clrTransparent;
    BOOL m_bPreMultiplyCheck;
    BOOL m_bMapTo3DColors;
    COLORREF m_clrRecolorSource;
    COLORREF m_clrRecolorTarget;
};

class CKVXPControlRenderer : public CObject
{
    DECLARE_DYNCREATE(CKVXPControlRenderer)

public:
    // Part mask bits: which sides, and the corners next to them, DrawFrame draws.
    enum
    {
        partLeft = 1,
        partRight = 2,
        partTop = 4,
        partBottom = 8,
        partAll = 15
    };

    CKVXPControlRenderer();
    virtual ~CKVXPControlRenderer();

    CKVXPControlRenderer(const CKVXPControlRenderer&) = delete;
    CKVXPControlRenderer& operator=(const CKVXPControlRenderer&) = delete;

    // TRUE even when the image cannot be loaded; the renderer then draws nothing.
    virtual BOOL Create(const CKVXPRendererInfo& params, BOOL bFlipVert = FALSE);
    virtual void Draw(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE nAlpha = 255);
    virtual void DrawFrame(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE nAlpha = 255);
    // Alignments: 0 near, 1 centre, 2 far, 3 stretched over the extent.
    virtual void DrawInteriorAligned(CDC* pDC, CRect rect, int nHorzAlign, int nVertAlign, UINT nIndex = 0,
                                     BYTE nAlpha = 255);
    virtual void DrawInterior(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE nAlpha = 255)
    {
        DrawInteriorAligned(pDC, rect, 3, 3, nIndex, nAlpha);
    }
    // After system colour or theme changes.
    virtual void ReloadImages();
    virtual BOOL Mirror();
    virtual void Rotate(BOOL bClockwise);
    virtual void CleanUp();
    virtual BOOL CopyTo(CKVXPControlRenderer& dest);

    BOOL ScaleBy(double dblScale);

    const CKVXPRendererInfo& GetParams() const { return m_Params; }
    CKVXPImageStrip& GetImageStrip() { return m_Images; }
    BOOL IsMirror() const { return m_bMirror; }
    BOOL IsScaled() const { return m_bIsScaled; }
    DWORD GetPartMask() const { return m_dwPartMask; }
    void SetPartMask(DWORD dwMask) { m_dwPartMask = dwMask; }

protected:
    // The nine-part frame with an explicit mask and mirroring, so that a derived renderer can exchange sides.
    void DrawFrameParts(CDC* pDC, const CRect& rect, UINT nIndex, BYTE nAlpha, DWORD dwMask, BOOL bMirror);
    // One image holding its states stacked vertically: the source moves down and image 0 is drawn.
    void AdjustForStackedStates(CRect& rectSrc, UINT& nIndex) const;
    void ApplyTransparentColor(COLORREF clrTransparent);

    CKVXPImageStrip m_Images;
    CKVXPRendererInfo m_Params;
    BOOL m_bMirror = FALSE;
    BOOL m_bIsScaled = FALSE;
    DWORD m_dwPartMask = partAll;
};

class CKVXPShadowRenderer : public CKVXPControlRenderer
{
    DECLARE_DYNCREATE(CKVXPShadowRenderer)

public:
    CKVXPShadowRenderer();
    virtual ~CKVXPShadowRenderer() {}

    // Shadows are only generated.
    virtual BOOL Create(const CKVXPRendererInfo& /*params*/, BOOL /*bFlipVert*/ = FALSE) override { return FALSE; }
    virtual void Draw(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE nAlpha = 255) override;
    virtual void DrawFrame(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE nAlpha = 255) override;
    virtual void ReloadImages() override {}
    virtual BOOL CopyTo(CKVXPControlRenderer& dest) override;

    // A base colour of -1 takes the look's shadow colour; sharpness and colour factor shape the fall-off.
    virtual BOOL CreateShadow(int nDepth, COLORREF clrBase, int nFarPercent, int nNearPercent, BOOL bMirror = FALSE,
                              double dblSharpness = 1.0, double dblColorFactor = 1.0);

    int GetDepth() const { return m_nDepth; }

protected:
    int m_nDepth = 0;
    COLORREF m_clrBase = 0;
    int m_nFarPercent = 0;
    int m_nNearPercent = 100;
};
