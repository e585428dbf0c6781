// Filter effects: an effect asks for an off-screen layer around its region, the content is drawn into
// that layer, and the effect turns the layer's bitmap into the bitmap drawn in its place.
#pragma once
#include "mfc/mfc.h"

#include "graphics/BitmapEffects.h"
#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"

class CKVXPGraphicsManager;

// Horizontal extent x1..x2 and vertical extent y1..y2 in drawing coordinates.
struct CKVXPEffectBounds
{
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

// Pixels an effect reads beyond its region on each side.
struct CKVXPEffectMargins
{
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

class CKVXPFilterEffect
{
public:
    // The effect reads all four channels of its input.
    static constexpr int ModeColor = 0;
    // The effect reads only the input's alpha and paints in the effect colour.
    static constexpr int ModeAlpha = 1;
    static constexpr int ComposeNone = 0;
    // The result keeps the input's alpha.
    static constexpr int ComposeKeepAlpha = 1;

    // The layer bounds start as the region; derived effects set their parameters and then call
    // UpdateLayerRect, since the margins depend on them.
    explicit CKVXPFilterEffect(const CKVXPRect& rectRegion, const CKVXPPoint& ptOffset = CKVXPPoint(), int nMode = ModeColor);
    // Deletes the layer manager when it is still there, then the layer bitmap.
    virtual ~CKVXPFilterEffect();
    CKVXPFilterEffect(const CKVXPFilterEffect&) = delete;
    CKVXPFilterEffect& operator=(const CKVXPFilterEffect&) = delete;

    // A DIB section with bits and 32 or more bits per pixel.
    virtual BOOL CanProcess(HBITMAP hInput) const;
    virtual BOOL IsPerPixel() const { return FALSE; }
    virtual CKVXPEffectMargins GetMargins() const { return CKVXPEffectMargins(); }
    virtual void PrepareForTransform(const CKVXPTransform& /*transform*/) {}
    // A new 32-bit DIB section of the input's size, or NULL. Colour mode copies the input; alpha mode
    // paints the input's shape in the effect colour, premultiplied.
    virtual HBITMAP Process(HBITMAP hInput, BOOL bTopDown);

    // Whole-pixel layer bounds around the region moved by the offset and grown by the margins, and
    // the shift that centres the region in them. An empty region keeps the bounds as they are.
    void UpdateLayerRect();
    // Process followed by ComposeAlpha; the caller deletes the result.
    HBITMAP Apply(HBITMAP hInput, BOOL bTopDown);
    // In compose mode 1 the result takes the input's alpha, its colour scaled down to match.
    void ComposeAlpha(HBITMAP hInput, HBITMAP hResult, BOOL bTopDown) const;

    // Each component clamped to 0..1.
    void SetColor(const CKVXPColor& color);
    const CKVXPColor& GetColor() const { return m_color; }
    // The colour with red, green and blue (bScaleColor) and the opacity (bScaleOpacity) times 255.
    void GetColor255(CKVXPColor& color, BOOL bScaleColor, BOOL bScaleOpacity) const;

    int GetMode() const { return m_nMode; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetComposeMode() const { return m_nComposeMode; }
    void SetComposeMode(int nComposeMode) { m_nComposeMode = nComposeMode; }
    const CKVXPEffectBounds& GetRegion() const { return m_region; }
    const CKVXPPoint& GetOffset() const { return m_ptOffset; }
    const CKVXPEffectBounds& GetLayerBounds() const { return m_layer; }
    const CKVXPPoint& GetLayerShift() const { return m_ptLayerShift; }

    // The off-screen manager the layer is drawn into; the effect owns it from here on.
    void SetLayerManager(CKVXPGraphicsManager* pManager) { m_pLayerManager = pManager; }
    CKVXPGraphicsManager* GetLayerManager() const { return m_pLayerManager; }
    // The bitmap the layer manager delivers its drawing to; the effect owns it (NULL deletes it).
    void SetLayerBitmap(CBitmap* pBitmap);
    CBitmap* GetLayerBitmap() const { return m_pLayerBitmap; }

protected:
    // Steps shared by every Process: the input walked as passed, the result made of the same size and
    // walked the same way. FALSE (and no result) for an input without pixels.
    BOOL BeginProcess(HBITMAP hInput, BOOL bTopDown, CKVXPDibAccessor& input, CKVXPDibAccessor& result,
                      HBITMAP& hResult, int& nWidth, int& nHeight) const;
    // A result made pixel by pixel: pixelOp(source pixel, result pixel), each four bytes BGRA.
    template <typename TPixelOp>
    HBITMAP ProcessEachPixel(HBITMAP hInput, BOOL bTopDown, TPixelOp pixelOp) const
    {
        CKVXPDibAccessor input;
        CKVXPDibAccessor result;
        HBITMAP hResult = NULL;
        int nWidth = 0;
        int nHeight = 0;
        if (!BeginProcess(hInput, bTopDown, input, result, hResult, nWidth, nHeight))
            return NULL;
        for (int y = 0; y < nHeight; y++, input.NextRow(), result.NextRow())
        {
            for (int x = 0; x < nWidth; x++)
                pixelOp(input.GetPixel(x), result.GetPixel(x));
        }
        return hResult;
    }

    int m_nMode;
    CKVXPEffectBounds m_region;
    CKVXPPoint m_ptOffset;
    CKVXPEffectBounds m_layer;
    CKVXPPoint m_ptLayerShift;
    CKVXPColor m_color{0.0, 0.0, 0.0, 1.0};
    int m_nComposeMode = ComposeNone;
    CKVXPGraphicsManager* m_pLayerManager = NULL;
    CBitmap* m_pLayerBitmap = NULL;
};
