// Drawing effects that plain GDI cannot give, bound to one DC for the length of a drawing call, and the
// colour arithmetic shared by the visual managers and the controls.
#pragma once
#include "mfc/mfc.h"

class CKVXPDrawHelper : public CObject
{
public:
    explicit CKVXPDrawHelper(CDC& dc) : m_pDC(&dc) {}
    virtual ~CKVXPDrawHelper() {}

    // --- Colour arithmetic (pure functions of their arguments)
    static COLORREF AFXAPI InvertColor(COLORREF clr);
    // Hue, saturation and lightness, each 0..1; greys have hue and saturation 0.
    static void AFXAPI RgbToHls(COLORREF clr, double* pH, double* pS, double* pL);
    static double AFXAPI HueToChannel(double m1, double m2, double h);
    static COLORREF AFXAPI HlsToRgb(double H, double L, double S);
    // x minus its integer part, in [0, 1).
    static double AFXAPI FractionalPart(double x);
    // Perceived brightness, 0..255.
    static int AFXAPI GetLuminance(COLORREF clr);
    // A colour with luminance 143 to 178 is neither dark nor light.
    static BOOL AFXAPI IsDarkColor(COLORREF clr) { return GetLuminance(clr) < 143; }
    static BOOL AFXAPI IsLightColor(COLORREF clr) { return GetLuminance(clr) > 178; }
    static BOOL AFXAPI IsVeryLightColor(COLORREF clr) { return GetLuminance(clr) >= 230; }
    // Lightness (and, unless kept, saturation) multiplied by 1 + factor; black becomes a grey.
    static COLORREF AFXAPI LightenColor(COLORREF clr, double dFactor, BOOL bKeepSaturation);
    // Lightness (and, unless kept, saturation) multiplied by 1 - factor, not below 0.
    static COLORREF AFXAPI DarkenColor(COLORREF clr, double dFactor, BOOL bKeepSaturation);
    static COLORREF AFXAPI SetLightness(COLORREF clr, double L);
    // Lightness replaced by 1 - L; with bCorrectContrast the result is pushed away from the middle.
    static COLORREF AFXAPI InvertLightness(COLORREF clr, BOOL bCorrectContrast);
    // Lightness, or hue with wrap-around, further apart than the threshold.
    static BOOL AFXAPI IsColorDifferent(COLORREF clr1, COLORREF clr2, double dThreshold);
    // Every channel times nPercent / 100, at most 255.
    static COLORREF AFXAPI ScaleColor(COLORREF clr, int nPercent);
    // Per-channel factors; a zero channel scaled above 1 grows from 0 so that black can be lightened.
    static COLORREF AFXAPI ScaleColorChannels(COLORREF clr, double dRed, double dGreen, double dBlue);
    static COLORREF AFXAPI MixColorsByPercent(COLORREF clr1, COLORREF clr2, int nPercent1);
    // clrFrom at t = 0, clrTo at t = 1.
    static COLORREF AFXAPI InterpolateColor(COLORREF clrFrom, COLORREF clrTo, double t);
    // Hue of the weighted average, value of clr2, saturation mixed by the weights; lightness scaled unless 1.
    static COLORREF AFXAPI BlendColorsWeighted(COLORREF clr1, COLORREF clr2, double dLightness, int nWeight1,
                                               int nWeight2);
    // Hue in degrees; unlike HlsToRgb a lightness of exactly 0.5 takes the lower formula and greys truncate.
    static COLORREF AFXAPI HlsToRgbDegrees(double H, double L, double S);
    static int AFXAPI HueToChannelDegrees(double m1, double m2, double h);
    // Hue in degrees (-1 for black, 60 for other greys), saturation and value 0..1.
    static void AFXAPI RgbToHsv(COLORREF clr, double* pH, double* pS, double* pV);
    static COLORREF AFXAPI HsvToRgb(double H, double S, double V);
    // A slightly different shade for borders and hot states; -1 stays -1.
    static COLORREF AFXAPI GetShadedColor(COLORREF clr, BOOL bDarkenDark);
    // A grey of dLevel contrast on clrBack, or -1 when clrOther is not on the same (dark or light) side.
    static COLORREF AFXAPI GrayForBackground(COLORREF clrBack, COLORREF clrOther, double dLevel);
    // Every channel within dTolerance * 255.
    static BOOL AFXAPI AreColorsClose(COLORREF clr1, COLORREF clr2, double dTolerance);

    // --- DIB sections, pixel effects, gradients and shadows
    // 32-bit BI_RGB DIB section, zero-filled; a negative height gives a top-down DIB.
    static HBITMAP AFXAPI CreateDib32(const CSize& size, LPVOID* ppBits);
    static HBITMAP AFXAPI CreateDib24(const CSize& size, LPVOID* ppBits);
    // Per-pixel alpha blend (premultiplied source) when the system blends, else a plain copy.
    static void AFXAPI AlphaBlendOrCopy(CDC* pDCDest, const CRect& rectDest, CDC* pDCSrc, const CRect& rectSrc,
                                        BYTE nAlpha);
    // Caller owns the result; alpha made opaque, keyed by clrTransparent, or kept when the source has any.
    static HBITMAP AFXAPI CreateDib32FromBitmap(HBITMAP hbmp, COLORREF clrTransparent, BOOL bDetectAlpha);
    static void AFXAPI SetBitmapAlpha(const CRect* pRect, HBITMAP hbmp, BYTE nAlpha);
    // nPercent -1 mixes in the 3D highlight; with clrBlend the pixels move towards it by nPercent.
    BOOL AdjustRectLightness(CRect rect, int nPercent, COLORREF clrTransparent = (COLORREF)-1, int nTolerance = 0,
                             COLORREF clrBlend = (COLORREF)-1);
    // nPercent -1 tints the greys halfway towards clrTint (-1: the 3D highlight).
    BOOL GrayRect(CRect rect, int nPercent = -1, COLORREF clrTransparent = (COLORREF)-1,
                  COLORREF clrTint = (COLORREF)-1);
    BOOL InvertRectLightness(CRect rect);
    void FlipRect(CRect rect, BOOL bHorizontal);
    void SetRectAlpha(const CRect& rect, BYTE nAlpha);
    // 64 bands; with bHorz clrStart is at the bottom, else at the left.
    void FillGradientRect(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bHorz = TRUE,
                          int nStartFlatPercent = 0, int nEndFlatPercent = 0);
    void FillGradientBands(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bHorz = TRUE,
                           int nStartFlatPercent = 0, int nEndFlatPercent = 0);
    // Angle in degrees: 0 runs clr1 to clr2 from left to right, 90 from bottom to top.
    void FillGradientByAngle(CRect rect, COLORREF clr1, COLORREF clr2, int nAngle);
    void FillTwoPartGradient(CRect rect, COLORREF clr1, COLORREF clr2, COLORREF clr3, COLORREF clr4, BOOL bHorz = TRUE,
                             int nSplitPercent = 50);
    // Upper half from clr1 to clr2, lower half from clr3 to clr4, one row at a time.
    static void AFXAPI FillTwoPartGradientRows(CDC* pDC, int left, int top, int right, int bottom, COLORREF clr1,
                                               COLORREF clr2, COLORREF clr3, COLORREF clr4);
    static void AFXAPI DrawTwoPartGradientFrame(CDC* pDC, int left, int top, int right, int bottom, COLORREF clr1,
                                                COLORREF clr2, COLORREF clr3, COLORREF clr4);
    // Shadow below and to the right (or left) of rect; the saved strips, when given, make the next call a copy.
    BOOL DrawDropShadow(CRect rect, int nDepth = 5, int nOuterPercent = 100, int nInnerPercent = 75,
                        CBitmap* pSavedBottom = nullptr, CBitmap* pSavedRight = nullptr,
                        COLORREF clrBase = (COLORREF)-1, BOOL bRightShadow = TRUE);
    // Premultiplied soft disc of (2n + 1) pixels square, n = max(nDepth, 3); caller owns it.
    static HBITMAP AFXAPI CreateShadowBitmap(int nDepth, COLORREF clrBase, int nFarPercent, int nNearPercent,
                                             double dblSharpness = 1.0, double dblColorFactor = 1.0);
    // (x, y) counted from the top-left of the bottom-up DIB that rect measures.
    static void AFXAPI SetShadowPixel(DWORD* pBits, CRect rect, int x, int y, int nPercent, int nDepth,
                                      COLORREF clrBase, BOOL bLeftShadow);
    // Shifts the hues near clrFrom towards clrTo; may replace *phbmp (the old bitmap is then deleted).
    static BOOL AFXAPI RecolorBitmap(HBITMAP* phbmp, COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness = FALSE,
                                     COLORREF clrTransparent = (COLORREF)-1, int nBitsPerPixel = 0);

    // --- Lines and shapes
    // Colour -1 draws nothing. Pixels go through a 32-bit DIB so that surfaces with alpha keep it.
    // A one-pixel line including both end points, dashed by the pen style.
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF clr, int nPenStyle = PS_SOLID);
    // TRUE when pixel nIndex of a line falls in a gap of the pen style's dash pattern.
    static BOOL AFXAPI IsPatternGap(int nPenStyle, int nIndex);
    // Without bUseDib a GDI pen draws it, leaving out the end point as GDI lines do.
    void DrawStyledLine(int x1, int y1, int x2, int y2, COLORREF clr, int nPenStyle, BOOL bUseDib);
    // Anti-aliased; dashed lines leave out the end-point pixels.
    void DrawSmoothLine(double x1, double y1, double x2, double y2, COLORREF clr, int nPenStyle = PS_SOLID);
    // Anti-aliased outline; a border of -1 takes the fill colour. Needs more than 2 pixels each way.
    void DrawEllipse(const CRect& rect, COLORREF clrFill, COLORREF clrBorder, int nPenStyle = PS_SOLID);
    // Angles in degrees, 0 at the right and counter-clockwise on the screen; bClockwise takes the other way
    // from the start to the end angle.
    void DrawArc(const CRect& rect, double dblStartAngle, double dblEndAngle, BOOL bClockwise, COLORREF clr,
                 int nPenStyle = PS_SOLID);
    // Without a fill the inside stays transparent.
    void DrawRect(const CRect& rect, COLORREF clrFill, COLORREF clrBorder);
    void DrawDottedRect(const CRect& rect, COLORREF clr);
    // nBorderWidth concentric rings, the fill only inside the outermost.
    void DrawRoundedRect(const CRect& rect, const CSize& sizeCorner, COLORREF clrFill, COLORREF clrBorder,
                         const CRect* pClip = nullptr, int nBorderWidth = 1);
    // A tab outline drawn by the shared graphics manager; the flags are its foot and closed-edge switches.
    void DrawRoundedShape(const CRect& rect, const CSize& sizeCorner, COLORREF clrFill, COLORREF clrBorder,
                          BOOL bShapeFlag1, BOOL bShapeFlag2, BOOL bShapeFlag3);
    // Edges in the manner of ::DrawEdge; 0xFF000000 takes the system colour of each argument. FALSE for
    // diagonal edges or no edge bits. BF_ADJUST writes the rectangle inside the edges back.
    BOOL DrawEdge(CRect* pRect, UINT nEdge, UINT nFlags, BOOL bUseDib = TRUE,
                  COLORREF clrHighlight = 0xFF000000, COLORREF clrShadow = 0xFF000000,
                  COLORREF clrLight = 0xFF000000, COLORREF clrDarkShadow = 0xFF000000);
    // nCount round dots centred in the rectangle, spaced by its height (or width for a column).
    void DrawDots(const CRect& rect, COLORREF clr, int nCount, CWnd* pWnd, BOOL bHorizontalRow = TRUE);
    void DrawCheckMark(const CRect& rect, COLORREF clr, int nWidth);
    // Source columns become rows of the rectangle; bMirror reverses them.
    void CopyTransposed(int left, int top, int right, int bottom, CDC* pDCSrc, BOOL bMirror);
    // The largest square of the top-left corner cut to a circle; the caller deletes the result.
    static HBITMAP AFXAPI CreateCircularBitmap(HBITMAP hbmp);
    static void AFXAPI DestroySharedGraphicsManager();

    // One manager for the whole process spares a GDI+ or Direct2D start-up per rounded shape.
    static class CKVXPGraphicsManager* m_pSharedGraphicsManager;
    // Guards the shared manager's creation and every drawing pass made with it.
    static CCriticalSection m_csSharedManager;

    CDC* m_pDC;

private:
    BOOL DrawRenderedShadow(const CRect& rectWork, int nDepth, int nOuterPercent, int nInnerPercent,
                            COLORREF clrBase);
    BOOL DrawShadowRings(const CRect& rectWork, int nDepth, int nOuterPercent, int nInnerPercent, COLORREF clrBase,
                         BOOL bLeftShadow);
};
