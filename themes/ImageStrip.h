// A set of equally sized images side by side in one bitmap, drawn in every button state.
#pragma once
#include "mfc/mfc.h"

class CKVXPSVGImage;
class CKVXPSVGImageList;

// Zero-filled by the caller and handed to BeginDrawing and EndDrawing of one pass.
struct CKVXPImageDrawState
{
    HBITMAP hbmMono;
    HBITMAP hbmMonoOld;
    HBITMAP hbmOldImage;
    BOOL bGrayed;
};

class CKVXPImageStrip : public CObject
{
public:
    typedef BOOL(WINAPI* PFN_AlphaBlend)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    typedef BOOL(WINAPI* PFN_TransparentBlt)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

    // Kinds of CreateStateBitmap.
    enum { StateFaded = 0, StateShadow = 1, StateDisabled = 2 };

    CKVXPImageStrip();
    virtual ~CKVXPImageStrip();
    CKVXPImageStrip(const CKVXPImageStrip&) = delete;
    CKVXPImageStrip& operator=(const CKVXPImageStrip&) = delete;

    // --- Life cycle and settings
    // Releases the state shared by every strip of the process.
    static void AFXAPI CleanUp();
    static void AFXAPI SetRightToLeft(BOOL bRightToLeft) { s_bRightToLeft = bRightToLeft; }
    static BOOL AFXAPI IsBlendingSupported();
    void AllowMirroring(BOOL bAllow) { m_bAllowMirroring = bAllow; }
    void SetAutoScale(BOOL bAutoScale)
    {
        if (m_nCount <= 0)
            m_bAutoScale = bAutoScale;
    }
    void SetKeepSvgSource(BOOL bKeep)
    {
        if (m_nCount <= 0)
            m_bKeepSvgSource = bKeep;
    }
    void SetMirrorTransparentImages(BOOL bMirror) { m_bMirrorTransparent = bMirror; }
    CSize* GetImageSize(CSize* pOut, BOOL bScaled = FALSE, CWnd* pWnd = nullptr) const;
    int GetCount() const { return m_nCount; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    HBITMAP GetImageWell() const { return m_hbmImageWell; }
    BOOL IsAllSvg() const { return m_nSvgCount > 0 && m_nCount == m_nSvgCount; }

    // --- Loading and adding
    BOOL Load(UINT nResID, HINSTANCE hinst = nullptr, BOOL bAdd = FALSE, LPCWSTR lpszKind = nullptr)
    {
        return LoadFromResource(MAKEINTRESOURCEW(LOWORD(nResID)), hinst, bAdd, lpszKind);
    }
    BOOL LoadFromResource(LPCWSTR lpszName, HINSTANCE hinst = nullptr, BOOL bAdd = FALSE, LPCWSTR lpszKind = nullptr);
    int AddImage(HBITMAP hbm, BOOL bSetBitDepth = FALSE, BOOL bCentre = FALSE, BOOL bPremultiply = FALSE);
    int AddSvgList(CKVXPSVGImageList* pList);
    int AddImageFromStrip(CKVXPImageStrip* pSrc, int iImage);
    BOOL SetSvgImage(int iImage, CKVXPSVGImage* pSvg);
    CKVXPSVGImage* GetSvgImage(int iImage) const;
    BOOL AttachBitmap(HBITMAP hbm, CSize* pImageSize = nullptr);
    HBITMAP DetachBitmap();
    void SetSingleImage(BOOL bUpdateDerived = TRUE);
    BOOL ReplaceImage(int iImage, HBITMAP hbm, BOOL bCentre = FALSE, BOOL bPremultiply = FALSE);
    BOOL DeleteImage(int iImage);

    // --- Maintenance
    void UpdateImageCount();
    void ReloadImages();
    int Clear();
    void DeleteSvgImages();
    void DeleteDerivedBitmaps();
    BOOL CopyTo(CKVXPImageStrip& dst);
    void ShareTo(CKVXPImageStrip* pDst);

    // --- Drawing passes
    BOOL BeginDrawing(CKVXPImageDrawState& ds, int cxDest = 0, int cyDest = 0, BOOL bFadeInactive = FALSE,
                      BOOL bAllowScaling = FALSE);
    BOOL Draw(CDC* pDC, int x, int y, int iImage, BOOL bHilite = FALSE, BOOL bDisabled = FALSE,
              BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE, BOOL bInactive = FALSE, BYTE alpha = 255,
              BOOL bIgnoreAlpha = FALSE, int nSvgMode = 0);
    void EndDrawing(CKVXPImageDrawState& ds);
    // Alignment 0 left/top, 1 centre, 2 right/bottom, other values keep the rectangle's extent.
    BOOL DrawAligned(CDC* pDC, CRect rectDest, int iImage, int nHorzAlign = 1, int nVertAlign = 1,
                     CRect rectSrc = CRect(0, 0, 0, 0), BYTE alpha = 255, BOOL bIgnoreAlpha = FALSE,
                     int nSvgMode = 0);
    void CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow);
    // cxDest and cyDest of -1 mean the source size.
    static void AFXAPI TransparentBlit(HDC hdcDest, int x, int y, int cx, int cy, CDC* pSrc, int xSrc, int ySrc,
                                       COLORREF clrTransparent, int cxDest = -1, int cyDest = -1, int nDepth = 0);
    static void AFXAPI BlitMirrored(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                                    DWORD rop, int nDepth);
    // The checked-button background.
    static void AFXAPI FillDitheredRect(CDC* pDC, RECT* pRect);

    // --- Derived bitmaps and colour transformations
    BOOL CreateStateBitmap(int nKind);
    // A new transparent colour (-1 for none) rebuilds the faded and shadow bitmaps made with the old one.
    void SetTransparentColor(COLORREF clrTransparent);
    static COLORREF AFXAPI MapColorToSystem(COLORREF clr, BOOL bRgbQuad);
    static COLORREF AFXAPI MapSystemToColor(COLORREF clr, BOOL bRgbQuad);
    static COLORREF AFXAPI TintGrayToFace(COLORREF clr);
    static BOOL AFXAPI MapTo3dColors(HBITMAP* phbm, BOOL bRgbQuad, COLORREF clrSrc, COLORREF clrDst);
    BOOL MapTo3dColors(BOOL bRgbQuad = TRUE, COLORREF clrSrc = (COLORREF)-1, COLORREF clrDst = (COLORREF)-1);
    BOOL NeedsColorConversion(BOOL bAskVisualManager) const;
    BOOL IsColorConversionChanged() const;
    void* GetConversionOwner() const { return m_pConversionOwner; }
    void RecolorImages(COLORREF clrSrc, COLORREF clrDst, BOOL bKeepLightness = FALSE);
    BOOL GrayImages(int nLuminancePercentage);
    void InvertColors();
    void InvertLightness();
    // bRemember has ReloadImages grey the reloaded images again with the same factor.
    void ConvertToGrayscale(double dblFactor = 1.0, BOOL bRemember = FALSE);
    void MakeLighter(double dblRatio = 0.25);
    void MakeDarker(double dblRatio = 0.25);
    // A transparent colour of -1 leaves the button face colour alone.
    static BOOL AFXAPI GrayBitmap(HBITMAP* phbm, COLORREF clrTransparent, double dblLightness = 1.0);
    BOOL MakeMonochrome();
    HICON CreateMonochromeImageIcon(int iImage, int cx = 0, int cy = 0);
    static HICON AFXAPI CreateMonochromeIcon(HICON hIcon, BOOL bDefaultSize = TRUE);
    static BOOL AFXAPI PremultiplyAlpha(HBITMAP hbm, BOOL bCheck);
    BOOL PremultiplyBitmap(HBITMAP hbm) { return PremultiplyAlpha(hbm, m_bCheckPremultiplied); }
    static BOOL AFXAPI UnpremultiplyAlpha(HBITMAP hbm);
    BOOL ConvertTo32Bits(COLORREF clrTransparent = (COLORREF)-1);
    BOOL UpgradeBitDepth(HBITMAP hbmNew);
    static HBITMAP AFXAPI CopyBitmap(HBITMAP hbm);
    static BOOL AFXAPI MirrorBitmap(HBITMAP* phbm, int cxImage);
    BOOL MirrorImages();
    static BOOL AFXAPI MirrorBitmapVert(HBITMAP* phbm, int cyImage);
    BOOL MirrorImagesVert();
    BOOL FlipImagesVertically() { return MirrorImagesVert(); }

    // --- Files, clipboard, icons and image lists
    BOOL LoadFromFile(LPCWSTR lpszPath);
    BOOL Save(LPCWSTR lpszPath = nullptr);
    static BOOL AFXAPI WriteBmpFile(LPCWSTR lpszPath, HGLOBAL hDib);
    // A packed DIB in global memory the caller frees with GlobalFree; NULL on failure.
    static HGLOBAL AFXAPI BitmapToDib(HBITMAP hbm, DWORD dwCompression = BI_RGB);
    BOOL CopyImageToClipboard(int iImage);
    int AddIcon(HICON hIcon, BOOL bAlpha = FALSE);
    HICON CreateImageIcon(int iImage, int cx = 0, int cy = 0, BOOL bDirect = FALSE);
    HBITMAP ExtractImageBitmap(int iImage, int cx = 0, int cy = 0);
    BOOL LoadFromImageList(CImageList* pList);
    BOOL CopyToImageList(CImageList* pList, BOOL bForceMask = FALSE);
    void RenderSvgImages();
    static HRGN AFXAPI CreateRegion(HBITMAP hbm, COLORREF clrTransparent, SIZE sizeExtra);

    // --- Scaling and DPI
    BOOL Scale(double dblRatio, BOOL bCheckAutoScale = FALSE);
    BOOL ResizeImages(CSize size, BOOL bCheckAutoScale = FALSE);
    BOOL CreateScaledBitmap(CSize sizeDest);
    double GetScale() const { return m_dblScale; }

    // --- Fields (the plain settings are set by the owner directly)
    CSize m_sizeImage;
    CSize m_sizeImageOriginal;
    CSize m_sizeImageDest;
    HBITMAP m_hbmImageWell;
    HBITMAP m_hbmImageLight;
    HBITMAP m_hbmImageShadow;
    HBITMAP m_hbmImageGray;
    HBITMAP m_hbmImageScaled;
    BOOL m_bUserImages;
    CString m_strFilePath;
    BOOL m_bModified;
    int m_nCount;
    CList<UINT, UINT> m_lstResourceIds;
    CList<HINSTANCE, HINSTANCE> m_lstResourceInstances;
    CMap<UINT, UINT, int, int> m_mapFirstIndex;
    CArray<CKVXPSVGImage*, CKVXPSVGImage*> m_arSvgImages;
    int m_nSvgCount;
    BOOL m_bSvgKeepAspect;
    BOOL m_bSvgRenderToSize;
    BOOL m_bStretch;
    CDC m_dcStretch;
    CBitmap m_bmpStretch;
    CBitmap* m_pOldStretchBitmap;
    COLORREF m_clrTransparent;
    COLORREF m_clrTransparentOriginal;
    BOOL m_bReadOnly;
    BOOL m_bShared;
    COLORREF m_clrImageShadow;
    BOOL m_bFadedPass;
    int m_nBitsPerPixel;
    BOOL m_bGrayRemembered;
    int m_nGrayPercentage;
    int m_nLightPercentage;
    BOOL m_bMapTo3DColors;
    int m_nImageCategory;
    BOOL m_bNoColorMapping;
    BOOL m_bAlwaysFade;
    CRect m_rectLastImage;
    CRect m_rectSource;
    BOOL m_bCheckPremultiplied;
    BOOL m_bCreateMask;
    double m_dblScale;
    BOOL m_bGrayscaleRemembered;
    double m_dblGrayscaleFactor;
    BOOL m_bKeepSvgSource;
    BOOL m_bAutoScale;
    BOOL m_bScaledPass;
    BOOL m_bCountSvg;
    BOOL m_bColorsConverted;
    BOOL m_bNoReloadList;
    void* m_pConversionOwner;
    BOOL m_bAllowMirroring;
    BOOL m_bMirrorTransparent;

    // Library-wide state: the pass DCs and the blending entry points are set up by the first strip.
    static HDC s_hdcImage;
    static HDC s_hdcMask;
    static HMODULE s_hinstBlend;
    static PFN_AlphaBlend s_pfnAlphaBlend;
    static PFN_TransparentBlt s_pfnTransparentBlt;
    static BOOL s_bStaticsReady;
    static CRITICAL_SECTION s_lock;
    static BOOL s_bMultiThreaded;
    static BOOL s_bRightToLeft;
    // Set around drawing on surfaces that keep alpha (glass).
    static BOOL s_bDrawWithAlpha;
    static BOOL s_bAlwaysShadow;
    static BYTE s_nDisabledAlpha;
    static BYTE s_nInactiveAlpha;
    static BOOL s_bMapByColorTable;

protected:
    // Applies an operation to every SVG image of the strip.
    template <typename TOperation>
    void ForEachSvgImage(TOperation operation)
    {
        for (INT_PTR i = 0; i < m_arSvgImages.GetSize(); i++)
        {
            if (m_arSvgImages[i] != nullptr)
                operation(*m_arSvgImages[i]);
        }
    }
    // The transparent colour, or the button face colour when there is none.
    COLORREF GetTransparentOrFace() const;
    BOOL IsPerMonitorScaling() const;
    void PadSvgArray();
    void DrawSvgSlot(CDC* pDC, CKVXPSVGImage& image, const CRect& rect, int nAlpha, BOOL bDisabled, BOOL bKeepAspect, BOOL bRenderToSize,
                     int nSvgMode);
    // Appends a copy of the image, lightness inverted when the strip converts its colours.
    void AppendSvgCopy(const CKVXPSVGImage& image);
    // Takes the images of an SVG resource into new slots; their blank cells, or NULL when there are none.
    HBITMAP LoadSvgResource(LPCWSTR lpszName, HINSTANCE hinst);
    HBITMAP TakeSvgImages(const CKVXPSVGImageList& list);
    void EnterLock();
    void LeaveLock();
    // The pass transparent colour: none for 32-bit strips that AlphaBlend draws.
    COLORREF GetPassTransparentColor() const;
    // Applies a pixel operation to the strip bitmap through a 32-bit top-down copy.
    static HBITMAP AFXAPI CopyTo32(HBITMAP hbm, COLORREF clrTransparent);
    // FALSE on any failure, the encoder's included; the file at lpszPath is then left as it was.
    BOOL SavePng(LPCWSTR lpszPath) const;

private:
    static void AFXAPI PrepareSharedState();
};

// Registered at start-up; the image editor sends it to the main window for an updated SVG icon.
extern UINT KVXM_ONUPDATESVGICON;
