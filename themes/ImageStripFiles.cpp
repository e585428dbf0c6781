#include "mfc/mfc.h"

#include "themes/ImageStrip.h"

#include <algorithm>

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "graphics/BitmapEffects.h"
#include "svg/SVGImageList.h"
#include "themes/DrawHelper.h"
#include "themes/PngImage.h"
#include "toolbars/LibraryResourceScope.h"

namespace
{
CString GetExtension(const CString& strPath)
{
    CString strExt;
    CKVXPUtilities::GetFileExtension(strPath, strExt);
    return strExt;
}

UINT ImageListColorFlag(int nDepth)
{
    switch (nDepth)
    {
    case 8: return ILC_COLOR8;
    case 16: return ILC_COLOR16;
    case 24: return ILC_COLOR24;
    case 32: return ILC_COLOR32;
    default: return ILC_COLOR4;
    }
}

void ShowClipboardError()
{
    AfxMessageBox(CKVXPLibraryResourceScope::LoadLibraryString(16010, L"Cannot copy bitmap image into the clipboard!"),
                  MB_OK);
}
} // namespace

BOOL CKVXPImageStrip::LoadFromFile(LPCWSTR lpszPath)
{
    if (m_bShared || lpszPath == nullptr)
        return FALSE;
    m_bColorsConverted = FALSE;
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = nullptr;
    DeleteSvgImages();
    // A failed load leaves an empty strip, not the old count over no bitmap.
    UpdateImageCount();
    DeleteDerivedBitmaps();

    CString strPath = lpszPath;
    if (strPath.FindOneOf(L"\\/:") < 0)
    {
        WCHAR szModule[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
        WCHAR szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szName[_MAX_FNAME], szExt[_MAX_EXT];
        WCHAR szFileName[_MAX_FNAME], szFileExt[_MAX_EXT];
        CKVXPUtilities::SplitPath(szModule, szDrive, szDir, szName, szExt);
        CKVXPUtilities::SplitPath(lpszPath, nullptr, nullptr, szFileName, szFileExt);
        WCHAR szFull[MAX_PATH] = {};
        CKVXPUtilities::MakePath(szFull, szDrive, szDir, szFileName, szFileExt);
        strPath = szFull;
    }

    const CString strExt = GetExtension(strPath);
    const BOOL bSvgFile = strExt.CompareNoCase(L".svg") == 0;
    HBITMAP hbm = nullptr;
    if (bSvgFile)
    {
        CKVXPSVGImageList list;
        if (list.LoadFromFile(strPath))
            hbm = TakeSvgImages(list);
    }
    else if (strExt.CompareNoCase(L".png") == 0)
    {
        CKVXPPngImage png;
        if (png.LoadFromFile(strPath))
            hbm = static_cast<HBITMAP>(png.Detach());
    }
    else
    {
        UINT nFlags = LR_CREATEDIBSECTION | LR_LOADFROMFILE;
        if (m_bMapTo3DColors)
            nFlags |= LR_LOADMAP3DCOLORS;
        hbm = static_cast<HBITMAP>(::LoadImageW(nullptr, strPath, IMAGE_BITMAP, 0, 0, nFlags));
    }
    if (hbm == nullptr)
        return FALSE;
    BITMAP bmp;
    if (::GetObjectW(hbm, sizeof(BITMAP), &bmp) == 0)
    {
        ::DeleteObject(hbm);
        return FALSE;
    }

    m_bUserImages = TRUE;
    m_strFilePath = strPath;
    const DWORD dwAttributes = ::GetFileAttributesW(strPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        m_bReadOnly = TRUE;
    m_nBitsPerPixel = bmp.bmBitsPixel;
    if (m_nBitsPerPixel > 31)
        PremultiplyBitmap(hbm);
    else if (m_nBitsPerPixel > 8 && m_bMapTo3DColors)
        MapTo3dColors(&hbm, TRUE, kNoColor, kNoColor);
    // Inverted once the pixels are premultiplied, which the effect takes them to be; SVG images
    // were converted as they were taken.
    if (!bSvgFile && NeedsColorConversion(TRUE))
    {
        CKVXPBitmapEffects::InvertColors(hbm, GetTransparentOrFace(), TRUE);
        m_bColorsConverted = TRUE;
    }
    m_hbmImageWell = hbm;
    m_bModified = FALSE;
    UpdateImageCount();
    DeleteDerivedBitmaps();
    PadSvgArray();
    return TRUE;
}

BOOL CKVXPImageStrip::Save(LPCWSTR lpszPath)
{
    if (m_hbmImageWell == nullptr || m_bReadOnly)
        return FALSE;
    const CString strTarget = lpszPath != nullptr ? CString(lpszPath) : m_strFilePath;
    if (strTarget.IsEmpty())
        return FALSE;
    if (!m_bModified && strTarget == m_strFilePath && m_nSvgCount == 0)
        return TRUE;
    const CString strExt = GetExtension(strTarget);
    if (strExt.CompareNoCase(L".svg") == 0 && m_nSvgCount > 0)
        return FALSE;
    if (strExt.CompareNoCase(L".png") == 0)
    {
        const BOOL bResult = SavePng(strTarget);
        if (bResult)
            m_bModified = FALSE;
        return bResult;
    }

    HGLOBAL hDib = BitmapToDib(m_hbmImageWell, BI_RGB);
    const BOOL bResult = WriteBmpFile(strTarget, hDib);
    if (hDib != nullptr)
        ::GlobalFree(hDib);
    if (bResult)
        m_bModified = FALSE;
    return bResult;
}

BOOL CKVXPImageStrip::SavePng(LPCWSTR lpszPath) const
{
    // Windows refuses to replace a read-only file; asking first gives that answer on every system.
    const DWORD dwAttributes = ::GetFileAttributesW(lpszPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        return FALSE;
    DIBSECTION ds = {};
    const int nInfo = ::GetObjectW(m_hbmImageWell, sizeof(DIBSECTION), &ds);
    if (nInfo == 0)
        return FALSE;
    const BOOL bDibSection = nInfo == static_cast<int>(sizeof(DIBSECTION)) && ds.dsBm.bmBits != nullptr;
    const int nDepth = ds.dsBm.bmBitsPixel;
    // A PNG name always gets PNG data: shallow strips (and bitmaps the encoder cannot read directly)
    // are written from a 32-bit copy whose transparent colour becomes alpha 0, as the strip draws it.
    HBITMAP hbmCopy = nullptr;
    if (nDepth < 24 || !bDibSection)
    {
        hbmCopy = CKVXPDrawHelper::CreateDib32FromBitmap(m_hbmImageWell, nDepth < 32 ? m_clrTransparent
                                                                                     : kNoColor, FALSE);
        if (hbmCopy == nullptr)
            return FALSE;
    }

    CKVXPPngImage png;
    png.Attach(hbmCopy != nullptr ? hbmCopy : m_hbmImageWell);
    BOOL bResult = FALSE;
    try
    {
        bResult = png.SaveToFile(lpszPath);
    }
    catch (CKVXPPngException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    catch (...)
    {
        if (hbmCopy == nullptr)
            png.Detach();
        throw;
    }
    // The strip keeps its own bitmap; only the copy dies with the image.
    if (hbmCopy == nullptr)
        png.Detach();
    return bResult;
}

BOOL AFXAPI CKVXPImageStrip::WriteBmpFile(LPCWSTR lpszPath, HGLOBAL hDib)
{
    if (hDib == nullptr || lpszPath == nullptr)
        return FALSE;
    const SIZE_T nSize = ::GlobalSize(hDib);
    const BITMAPINFOHEADER* pHeader = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
    if (pHeader == nullptr || nSize < sizeof(BITMAPINFOHEADER) || nSize > 0x7FFFFFF0)
    {
        if (pHeader != nullptr)
            ::GlobalUnlock(hDib);
        return FALSE;
    }
    HANDLE hFile = ::CreateFileW(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        ::GlobalUnlock(hDib);
        return FALSE;
    }
    const DWORD nColors = pHeader->biBitCount <= 8 ? (1u << pHeader->biBitCount) : 0;
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    bfh.bfSize = static_cast<DWORD>(nSize + sizeof(BITMAPFILEHEADER));
    bfh.bfOffBits = static_cast<DWORD>(pHeader->biSize + nColors * sizeof(RGBQUAD) + sizeof(BITMAPFILEHEADER));
    DWORD dwWritten = 0;
    BOOL bOk = ::WriteFile(hFile, &bfh, sizeof(bfh), &dwWritten, nullptr) && dwWritten == sizeof(bfh);
    bOk = bOk && ::WriteFile(hFile, pHeader, static_cast<DWORD>(nSize), &dwWritten, nullptr) && dwWritten == nSize;
    ::CloseHandle(hFile);
    ::GlobalUnlock(hDib);
    return bOk;
}

HGLOBAL AFXAPI CKVXPImageStrip::BitmapToDib(HBITMAP hbm, DWORD dwCompression)
{
    BITMAP bm;
    if (dwCompression == BI_BITFIELDS || hbm == nullptr || ::GetObjectW(hbm, sizeof(BITMAP), &bm) == 0)
        return nullptr;
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof(BITMAPINFOHEADER);
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
    bi.biCompression = dwCompression;
    const DWORD nColors = bi.biBitCount <= 8 ? (1u << bi.biBitCount) : 0;
    const SIZE_T nHeader = bi.biSize + nColors * sizeof(RGBQUAD);

    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (hdc == nullptr)
        return nullptr;
    HBITMAP hbmOne = ::CreateBitmap(1, 1, bm.bmPlanes, bm.bmBitsPixel, nullptr);
    HGDIOBJ hOldBitmap = hbmOne != nullptr ? ::SelectObject(hdc, hbmOne) : nullptr;
    HPALETTE hOldPal = ::SelectPalette(hdc, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
    ::RealizePalette(hdc);

    HGLOBAL hDib = ::GlobalAlloc(GMEM_FIXED, nHeader);
    BOOL bOk = hDib != nullptr;
    if (bOk)
    {
        BITMAPINFO* pbi = static_cast<BITMAPINFO*>(::GlobalLock(hDib));
        pbi->bmiHeader = bi;
        ::GetDIBits(hdc, hbm, 0, static_cast<UINT>(bm.bmHeight), nullptr, pbi, DIB_RGB_COLORS);
        bi = pbi->bmiHeader;
        ::GlobalUnlock(hDib);
        if (bi.biSizeImage == 0)
        {
            bi.biSizeImage = ((bi.biBitCount * static_cast<DWORD>(bi.biWidth) + 31) & ~31u) / 8 * abs(bi.biHeight);
            if (dwCompression != BI_RGB)
                bi.biSizeImage = bi.biSizeImage * 3 / 2;
        }
        HGLOBAL hBigger = ::GlobalReAlloc(hDib, nHeader + bi.biSizeImage, GMEM_MOVEABLE);
        if (hBigger == nullptr)
            bOk = FALSE;
        else
        {
            hDib = hBigger;
            pbi = static_cast<BITMAPINFO*>(::GlobalLock(hDib));
            pbi->bmiHeader = bi;
            bOk = ::GetDIBits(hdc, hbm, 0, static_cast<UINT>(bm.bmHeight), reinterpret_cast<BYTE*>(pbi) + nHeader,
                              pbi, DIB_RGB_COLORS) != 0;
            // Current system colours go back to the classic 3D colours the file format expects.
            DWORD* pTable = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(pbi) + pbi->bmiHeader.biSize);
            for (DWORD i = 0; i < nColors; i++)
                pTable[i] = MapSystemToColor(pTable[i], TRUE);
            ::GlobalUnlock(hDib);
        }
    }
    ::SelectPalette(hdc, hOldPal, FALSE);
    if (hOldBitmap != nullptr)
        ::SelectObject(hdc, hOldBitmap);
    if (hbmOne != nullptr)
        ::DeleteObject(hbmOne);
    ::DeleteDC(hdc);
    if (!bOk && hDib != nullptr)
    {
        ::GlobalFree(hDib);
        hDib = nullptr;
    }
    return hDib;
}

BOOL CKVXPImageStrip::CopyImageToClipboard(int iImage)
{
    if (iImage < 0 || iImage >= m_nCount)
        return FALSE;
    try
    {
        const BOOL bSvg = GetSvgImage(iImage) != nullptr;
        const CSize size = bSvg && m_sizeImageOriginal != CSize(0, 0) ? m_sizeImageOriginal : m_sizeImage;
        HDC hdcScreen = ::GetDC(nullptr);
        HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
        ::ReleaseDC(nullptr, hdcScreen);
        if (hbm == nullptr)
        {
            ShowClipboardError();
            return FALSE;
        }
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
        if (m_nBitsPerPixel != 32)
        {
            RECT rect = {0, 0, size.cx, size.cy};
            ::FillRect(dc.GetSafeHdc(), &rect, static_cast<HBRUSH>(GetGlobalData()->m_brBtnFace.GetSafeHandle()));
        }
        CKVXPImageDrawState ds = {};
        if (BeginDrawing(ds, bSvg ? size.cx : 0, bSvg ? size.cy : 0, FALSE, FALSE))
        {
            Draw(&dc, 0, 0, iImage, FALSE, FALSE, FALSE, FALSE, FALSE, 255, FALSE, 0);
            EndDrawing(ds);
        }
        ::SelectObject(dc.GetSafeHdc(), hOld);

        CWnd* pMain = AfxGetMainWnd();
        if (!::OpenClipboard(AfxGetSafeHwnd(pMain)))
        {
            ::DeleteObject(hbm);
            ShowClipboardError();
            return FALSE;
        }
        if (!::EmptyClipboard() || ::SetClipboardData(CF_BITMAP, hbm) == nullptr)
        {
            ::CloseClipboard();
            ::DeleteObject(hbm);
            ShowClipboardError();
            return FALSE;
        }
        ::CloseClipboard();
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        AfxMessageBox(CKVXPLibraryResourceScope::LoadLibraryString(
                          16008, L"Paneforge internal error. Please contact your application vendor."),
                      MB_OK);
        return FALSE;
    }
}

int CKVXPImageStrip::AddIcon(HICON hIcon, BOOL bAlpha)
{
    const CSize size = m_dblScale != 1.0 && m_sizeImageOriginal != CSize(0, 0) ? m_sizeImageOriginal : m_sizeImage;
    HBITMAP hbm = nullptr;
    if (hIcon != nullptr && bAlpha)
    {
        LPVOID pBits = nullptr;
        hbm = CKVXPDrawHelper::CreateDib32(size, &pBits);
        if (hbm == nullptr)
            return -1;
        if (m_nBitsPerPixel == 0)
            m_nBitsPerPixel = 32;
    }
    else
    {
        HDC hdcScreen = ::GetDC(nullptr);
        hbm = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
        ::ReleaseDC(nullptr, hdcScreen);
        if (hbm == nullptr)
            return -1;
    }
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    if (!(hIcon != nullptr && bAlpha))
    {
        RECT rect = {0, 0, size.cx, size.cy};
        ::FillRect(hdc, &rect, static_cast<HBRUSH>(GetGlobalData()->m_brBtnFace.GetSafeHandle()));
    }
    if (hIcon != nullptr && bAlpha)
        ::DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, 0, 0, size.cx, size.cy, DST_ICON);
    else if (hIcon != nullptr)
    {
        ICONINFO ii = {};
        if (::GetIconInfo(hIcon, &ii))
        {
            BITMAP bmp = {};
            CSize sizeIcon(0, 0);
            int nDepth = 0;
            if (ii.hbmColor != nullptr && ::GetObjectW(ii.hbmColor, sizeof(BITMAP), &bmp))
            {
                sizeIcon = CSize(bmp.bmWidth, bmp.bmHeight);
                nDepth = bmp.bmBitsPixel;
            }
            else if (ii.hbmMask != nullptr && ::GetObjectW(ii.hbmMask, sizeof(BITMAP), &bmp))
                sizeIcon = CSize(bmp.bmWidth, bmp.bmHeight / 2);
            if (sizeIcon.cx > 0 && sizeIcon.cy > 0)
            {
                UINT nFlags = ImageListColorFlag(nDepth);
                if (ii.hbmMask != nullptr)
                    nFlags |= ILC_MASK;
                HIMAGELIST hList = ::ImageList_Create(sizeIcon.cx, sizeIcon.cy, nFlags, 0, 1);
                if (hList != nullptr)
                {
                    ::ImageList_ReplaceIcon(hList, -1, hIcon);
                    ::ImageList_Draw(hList, 0, hdc, 0, 0, ILD_NORMAL);
                    ::ImageList_Destroy(hList);
                }
            }
            if (ii.hbmColor != nullptr)
                ::DeleteObject(ii.hbmColor);
            if (ii.hbmMask != nullptr)
                ::DeleteObject(ii.hbmMask);
        }
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    if (hIcon != nullptr && bAlpha && m_nBitsPerPixel == 32)
        PremultiplyAlpha(hbm, TRUE);
    const int nResult = AddImage(hbm, FALSE, FALSE, FALSE);
    ::DeleteObject(hbm);
    return nResult;
}

HICON CKVXPImageStrip::CreateImageIcon(int iImage, int cx, int cy, BOOL bDirect)
{
    if (iImage < 0 || iImage >= m_nCount)
        return nullptr;
    const BOOL bRightToLeft = s_bRightToLeft;
    s_bRightToLeft = s_bRightToLeft && m_bAllowMirroring;
    HICON hIcon = nullptr;
    if (CKVXPSVGImage* pSvg = GetSvgImage(iImage); pSvg != nullptr)
        hIcon = pSvg->ExportToIcon(cx != 0 || cy != 0 ? CSize(cx, cy) : m_sizeImage);
    else if (bDirect || cx == 0 || cy == 0 || CSize(cx, cy) == m_sizeImage || m_nBitsPerPixel < 24)
    {
        CImageList list;
        if (CopyToImageList(&list, FALSE))
            hIcon = ::ImageList_GetIcon(list.GetSafeHandle(), iImage, ILD_NORMAL);
    }
    else
    {
        HBITMAP hbm = ExtractImageBitmap(iImage, 0, 0);
        if (hbm != nullptr)
        {
            CKVXPImageStrip strip;
            strip.AllowMirroring(m_bAllowMirroring);
            strip.m_sizeImage = m_sizeImage;
            strip.AddImage(hbm, TRUE, FALSE, FALSE);
            ::DeleteObject(hbm);
            strip.ResizeImages(CSize(cx, cy), TRUE);
            hIcon = strip.CreateImageIcon(0, 0, 0, TRUE);
        }
    }
    s_bRightToLeft = bRightToLeft;
    return hIcon;
}

HBITMAP CKVXPImageStrip::ExtractImageBitmap(int iImage, int cx, int cy)
{
    UNREFERENCED_PARAMETER(cx);
    UNREFERENCED_PARAMETER(cy);
    if (iImage < 0 || iImage >= m_nCount)
        return nullptr;
    const BOOL bRightToLeft = s_bRightToLeft;
    s_bRightToLeft = s_bRightToLeft && m_bAllowMirroring;
    HBITMAP hbm = nullptr;
    HICON hIcon = CreateImageIcon(iImage, 0, 0, TRUE);
    if (hIcon != nullptr)
    {
        if (m_nBitsPerPixel >= 32)
        {
            LPVOID pBits = nullptr;
            hbm = CKVXPDrawHelper::CreateDib32(m_sizeImage, &pBits);
        }
        else
        {
            HDC hdcScreen = ::GetDC(nullptr);
            hbm = ::CreateCompatibleBitmap(hdcScreen, m_sizeImage.cx, m_sizeImage.cy);
            ::ReleaseDC(nullptr, hdcScreen);
        }
        if (hbm != nullptr)
        {
            HDC hdc = ::CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = ::SelectObject(hdc, hbm);
            if (m_nBitsPerPixel < 32)
            {
                RECT rect = {0, 0, m_sizeImage.cx, m_sizeImage.cy};
                ::FillRect(hdc, &rect, static_cast<HBRUSH>(GetGlobalData()->m_brBtnFace.GetSafeHandle()));
            }
            ::DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, 0, 0, m_sizeImage.cx,
                         m_sizeImage.cy, DST_ICON);
            ::SelectObject(hdc, hOld);
            ::DeleteDC(hdc);
            if (m_nBitsPerPixel >= 32)
                PremultiplyAlpha(hbm, TRUE);
        }
        ::DestroyIcon(hIcon);
    }
    s_bRightToLeft = bRightToLeft;
    return hbm;
}

BOOL CKVXPImageStrip::LoadFromImageList(CImageList* pList)
{
    Clear();
    HIMAGELIST hList = pList != nullptr ? pList->GetSafeHandle() : nullptr;
    const int nCount = hList != nullptr ? ::ImageList_GetImageCount(hList) : 0;
    if (nCount <= 0)
        return FALSE;
    IMAGEINFO info = {};
    if (!::ImageList_GetImageInfo(hList, 0, &info))
        return FALSE;
    m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    BITMAP bmp = {};
    const BOOL b32 = info.hbmImage != nullptr && ::GetObjectW(info.hbmImage, sizeof(BITMAP), &bmp) != 0 &&
                     bmp.bmBitsPixel == 32;
    for (int i = 0; i < nCount; i++)
    {
        HICON hIcon = ::ImageList_GetIcon(hList, i, ILD_NORMAL);
        AddIcon(hIcon, b32);
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
    }
    return TRUE;
}

BOOL CKVXPImageStrip::CopyToImageList(CImageList* pList, BOOL bForceMask)
{
    if (pList == nullptr)
        return FALSE;
    if (pList->GetSafeHandle() != nullptr)
        pList->DeleteImageList();
    BITMAP bmp;
    if (m_hbmImageWell == nullptr || ::GetObjectW(m_hbmImageWell, sizeof(BITMAP), &bmp) == 0)
        return FALSE;
    UINT nFlags = ImageListColorFlag(bmp.bmBitsPixel);
    if (bmp.bmBitsPixel < 32 || bForceMask)
        nFlags |= ILC_MASK;
    if (s_bRightToLeft && !m_bAllowMirroring)
        nFlags |= ILC_MIRROR | ILC_PERITEMMIRROR;
    if (!pList->Create(m_sizeImage.cx, m_sizeImage.cy, nFlags, 0, 0))
        return FALSE;
    const COLORREF clrMask = GetTransparentOrFace();
    HBITMAP hbmCopy = CopyBitmap(m_hbmImageWell);
    if (hbmCopy == nullptr)
    {
        ::ImageList_AddMasked(pList->GetSafeHandle(), m_hbmImageWell, clrMask);
        return TRUE;
    }
    if ((nFlags & ILC_COLOR32) == ILC_COLOR32)
    {
        UnpremultiplyAlpha(hbmCopy);
        ::ImageList_Add(pList->GetSafeHandle(), hbmCopy, nullptr);
    }
    else
        ::ImageList_AddMasked(pList->GetSafeHandle(), hbmCopy, clrMask);
    ::DeleteObject(hbmCopy);
    return TRUE;
}

void CKVXPImageStrip::RenderSvgImages()
{
    // Slots hold no SVG image until the SVG classes exist, so there is nothing to render.
}

HRGN AFXAPI CKVXPImageStrip::CreateRegion(HBITMAP hbm, COLORREF clrTransparent, SIZE sizeExtra)
{
    DIBSECTION ds;
    const int nInfo = hbm != nullptr ? ::GetObjectW(hbm, sizeof(DIBSECTION), &ds) : 0;
    if (nInfo == 0)
        return nullptr;
    const int cx = ds.dsBm.bmWidth, cy = abs(ds.dsBm.bmHeight);
    HRGN hrgn = ::CreateRectRgn(0, 0, cx + sizeExtra.cx, cy + sizeExtra.cy);
    if (hrgn == nullptr)
        return nullptr;
    auto removePixel = [hrgn](int x, int y)
    {
        HRGN hrgnPixel = ::CreateRectRgn(x, y, x + 1, y + 1);
        ::CombineRgn(hrgn, hrgn, hrgnPixel, RGN_DIFF);
        ::DeleteObject(hrgnPixel);
    };
    if (nInfo == sizeof(DIBSECTION) && ds.dsBm.bmBitsPixel > 24 && ds.dsBm.bmBits != nullptr)
    {
        ::GdiFlush();
        const BOOL bTopDown = ds.dsBmih.biHeight < 0;
        const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
        for (int y = 0; y < cy; y++)
        {
            const DWORD* pRow = pBits + static_cast<size_t>(bTopDown ? y : cy - 1 - y) * cx;
            for (int x = 0; x < cx; x++)
                if ((pRow[x] >> 24) == 0)
                    removePixel(x, y);
        }
        return hrgn;
    }
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            if (::GetPixel(hdc, x, y) == clrTransparent)
                removePixel(x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hrgn;
}
