#include "mfc/mfc.h"

#include "themes/PngImage.h"

#include "dialogs/ResourceData.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CKVXPPngException, CException)

CString CKVXPPngImage::m_strResourceType(_T("PNG"));

namespace
{
// Images beyond these are refused before anything is allocated: no bitmap of the library comes
// near them, and a corrupt header must not make us reserve gigabytes.
constexpr png_uint_32 kMaxPngSide = 32767;
constexpr ULONGLONG kMaxPngBytes = 256ull * 1024 * 1024;

enum class PngFileFailure
{
    none,
    file,
    memory
};

// Everything libpng's callbacks need, kept plain so that a long jump out of libpng leaves
// nothing to destroy on the way. C++ exceptions never cross libpng's frames: the file calls
// are wrapped below and their failures become libpng errors.
struct CKVXPPngIo
{
    CFile* pFile;
    PngFileFailure failure;
    BOOL bLibError;
    char szMessage[256];
};

// Runs one file operation and turns any exception it raises into a failure code.
template <class F>
PngFileFailure GuardFileCall(F&& fnCall)
{
    try
    {
        fnCall();
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return PngFileFailure::memory;
    }
    catch (CException* e)
    {
        e->Delete();
        return PngFileFailure::file;
    }
    catch (...)
    {
        return PngFileFailure::file;
    }
    return PngFileFailure::none;
}

// Transfers longer than a UINT are split; bShort reports a transfer that stopped early.
PngFileFailure ReadFromFile(CFile* pFile, BYTE* pBuffer, size_t nLength, BOOL& bShort)
{
    bShort = FALSE;
    return GuardFileCall([&] {
        while (nLength > 0 && !bShort)
        {
            const UINT nChunk = nLength > 0x40000000 ? 0x40000000 : static_cast<UINT>(nLength);
            const UINT nRead = pFile->Read(pBuffer, nChunk);
            bShort = nRead != nChunk;
            pBuffer += nRead;
            nLength -= nRead;
        }
    });
}

PngFileFailure WriteToFile(CFile* pFile, const BYTE* pBuffer, size_t nLength, BOOL& bShort)
{
    bShort = FALSE;
    return GuardFileCall([&] {
        while (nLength > 0 && !bShort)
        {
            const UINT nChunk = nLength > 0x40000000 ? 0x40000000 : static_cast<UINT>(nLength);
            const ULONGLONG nBefore = pFile->GetPosition();
            pFile->Write(pBuffer, nChunk);
            bShort = pFile->GetPosition() != nBefore + nChunk;
            pBuffer += nChunk;
            nLength -= nChunk;
        }
    });
}

PngFileFailure FlushFile(CFile* pFile)
{
    return GuardFileCall([&] { pFile->Flush(); });
}

void PNGCBAPI ReadDataCallback(png_structp png, png_bytep pData, size_t nLength)
{
    CKVXPPngIo* pIo = static_cast<CKVXPPngIo*>(png_get_io_ptr(png));
    BOOL bShort = FALSE;
    PngFileFailure failure = ReadFromFile(pIo->pFile, pData, nLength, bShort);
    if (failure != PngFileFailure::none || bShort)
    {
        pIo->failure = failure;
        png_error(png, "Read Error");
    }
}

void PNGCBAPI WriteDataCallback(png_structp png, png_bytep pData, size_t nLength)
{
    CKVXPPngIo* pIo = static_cast<CKVXPPngIo*>(png_get_io_ptr(png));
    BOOL bShort = FALSE;
    PngFileFailure failure = WriteToFile(pIo->pFile, pData, nLength, bShort);
    if (failure != PngFileFailure::none || bShort)
    {
        pIo->failure = failure;
        png_error(png, "Write Error");
    }
}

void PNGCBAPI FlushCallback(png_structp png)
{
    CKVXPPngIo* pIo = static_cast<CKVXPPngIo*>(png_get_io_ptr(png));
    PngFileFailure failure = FlushFile(pIo->pFile);
    if (failure != PngFileFailure::none)
    {
        pIo->failure = failure;
        png_error(png, "Write Error");
    }
}

// Keeps the first message and jumps back to the setjmp of the call that started libpng.
void PNGCBAPI ErrorCallback(png_structp png, png_const_charp pszMessage)
{
    CKVXPPngIo* pIo = static_cast<CKVXPPngIo*>(png_get_error_ptr(png));
    if (pIo != nullptr && !pIo->bLibError)
    {
        pIo->bLibError = TRUE;
        lstrcpynA(pIo->szMessage, pszMessage != nullptr ? pszMessage : "", sizeof(pIo->szMessage));
    }
    png_longjmp(png, 1);
}

// Damaged files are reported through the result; libpng's default would print each warning.
void PNGCBAPI WarningCallback(png_structp, png_const_charp)
{
}

struct CKVXPPngReadState
{
    png_structp png;
    png_infop info;
    BYTE* pImage;
    png_bytep* ppRows;
    png_uint_32 nWidth;
    png_uint_32 nHeight;
    int nChannels;
};

// No C++ object may live in this frame: libpng leaves it through longjmp on every error.
BOOL DecodePng(CKVXPPngIo* pIo, CKVXPPngReadState* pState)
{
    pState->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, pIo, ErrorCallback, WarningCallback);
    if (pState->png == nullptr)
        return FALSE;
    pState->info = png_create_info_struct(pState->png);
    if (pState->info == nullptr)
    {
        png_destroy_read_struct(&pState->png, nullptr, nullptr);
        return FALSE;
    }

    if (setjmp(png_jmpbuf(pState->png)))
    {
        png_destroy_read_struct(&pState->png, &pState->info, nullptr);
        free(pState->ppRows);
        pState->ppRows = nullptr;
        free(pState->pImage);
        pState->pImage = nullptr;
        return FALSE;
    }

    png_structp png = pState->png;
    png_infop info = pState->info;
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    png_set_read_fn(png, pIo, ReadDataCallback);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 nWidth = 0;
    png_uint_32 nHeight = 0;
    int nBitDepth = 0;
    int nColorType = 0;
    png_get_IHDR(png, info, &nWidth, &nHeight, &nBitDepth, &nColorType, nullptr, nullptr, nullptr);

    if (nBitDepth == 16)
        png_set_strip_16(png);
    if (nColorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if (nBitDepth < 8)
        png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (nColorType == PNG_COLOR_TYPE_GRAY || nColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    double dGamma = 0;
    if (png_get_gAMA(png, info, &dGamma))
        png_set_gamma(png, 2.2, dGamma);
    // libpng must know before the update that png_read_image is to combine the interlace passes.
    png_set_interlace_handling(png);

    png_read_update_info(png, info);
    png_get_IHDR(png, info, &nWidth, &nHeight, &nBitDepth, &nColorType, nullptr, nullptr, nullptr);
    size_t nRowBytes = png_get_rowbytes(png, info);
    int nChannels = png_get_channels(png, info);
    if (nBitDepth != 8 || (nChannels != 3 && nChannels != 4) || nWidth == 0 || nHeight == 0)
        png_error(png, "Visual PNG: unsupported format");
    if (nRowBytes < static_cast<size_t>(nWidth) * nChannels
        || static_cast<ULONGLONG>(nRowBytes) * nHeight > kMaxPngBytes)
        png_error(png, "Visual PNG: image too large");

    pState->pImage = static_cast<BYTE*>(malloc(nRowBytes * nHeight));
    pState->ppRows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * nHeight));
    if (pState->pImage == nullptr || pState->ppRows == nullptr)
        png_error(png, "Visual PNG: out of memory");
    for (png_uint_32 i = 0; i < nHeight; i++)
        pState->ppRows[i] = pState->pImage + i * nRowBytes;

    png_read_image(png, pState->ppRows);
    png_read_end(png, nullptr);

    png_destroy_read_struct(&pState->png, &pState->info, nullptr);
    free(pState->ppRows);
    pState->ppRows = nullptr;
    pState->nWidth = nWidth;
    pState->nHeight = nHeight;
    pState->nChannels = nChannels;
    return TRUE;
}

struct CKVXPPngWriteState
{
    png_structp png;
    png_infop info;
};

// No C++ object may live in this frame: libpng leaves it through longjmp on every error.
BOOL EncodePng(CKVXPPngIo* pIo, CKVXPPngWriteState* pState, BYTE** ppRows, UINT nWidth, UINT nHeight, int nChannels)
{
    pState->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, pIo, ErrorCallback, WarningCallback);
    if (pState->png == nullptr)
        return FALSE;
    pState->info = png_create_info_struct(pState->png);
    if (pState->info == nullptr)
    {
        png_destroy_write_struct(&pState->png, nullptr);
        return FALSE;
    }

    if (setjmp(png_jmpbuf(pState->png)))
    {
        png_destroy_write_struct(&pState->png, &pState->info);
        return FALSE;
    }

    png_structp png = pState->png;
    png_infop info = pState->info;
    png_set_write_fn(png, pIo, WriteDataCallback, FlushCallback);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, nWidth, nHeight, 8, nChannels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_packing(png);
    png_write_image(png, ppRows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&pState->png, &pState->info);
    return TRUE;
}

CKVXPPngIo MakeIo(CFile* pFile)
{
    CKVXPPngIo io;
    io.pFile = pFile;
    io.failure = PngFileFailure::none;
    io.bLibError = FALSE;
    io.szMessage[0] = '\0';
    return io;
}
}  // namespace

BOOL CKVXPPngException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT) const
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    lstrcpyn(lpszError, m_strMessage, static_cast<int>(nMaxError));
    return TRUE;
}

BOOL CKVXPPngImage::ReadPng(CFile* pFile, BYTE*& pImage, UINT& nWidth, UINT& nHeight, int& nChannels)
{
    pImage = nullptr;
    BYTE sig[8] = {};
    BOOL bShort = FALSE;
    if (ReadFromFile(pFile, sig, sizeof(sig), bShort) != PngFileFailure::none || bShort)
        return FALSE;
    if (png_sig_cmp(sig, 0, sizeof(sig)) != 0)
        return FALSE;

    CKVXPPngIo io = MakeIo(pFile);
    CKVXPPngReadState state = {};
    if (!DecodePng(&io, &state))
        return FALSE;

    pImage = state.pImage;
    nWidth = state.nWidth;
    nHeight = state.nHeight;
    nChannels = state.nChannels;
    return TRUE;
}

HBITMAP CKVXPPngImage::CreateBitmapFromRows(const BYTE* pImage, UINT nWidth, UINT nHeight, int nChannels)
{
    if (pImage == nullptr || nWidth == 0 || nHeight == 0 || (nChannels != 3 && nChannels != 4)
        || nWidth > kMaxPngSide || nHeight > kMaxPngSide)
        return nullptr;

    const int nDstBits = nChannels == 4 ? 32 : 24;
    const size_t nDstStride = nChannels == 4 ? nWidth * 4 : (nWidth * 3 + 3) & ~size_t(3);
    const size_t nSrcStride = static_cast<size_t>(nWidth) * nChannels;

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = static_cast<LONG>(nWidth);
    bmi.bmiHeader.biHeight = static_cast<LONG>(nHeight);
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(nDstBits);
    bmi.bmiHeader.biCompression = BI_RGB;
    bmi.bmiHeader.biSizeImage = static_cast<DWORD>(nDstStride * nHeight);

    void* pvBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hBitmap == nullptr || pvBits == nullptr)
    {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }

    BYTE* pBits = static_cast<BYTE*>(pvBits);
    for (UINT r = 0; r < nHeight; r++)
    {
        // The first decoded row is the top one, stored last in a bottom-up DIB.
        const BYTE* pSrc = pImage + r * nSrcStride;
        BYTE* pDst = pBits + (nHeight - 1 - r) * nDstStride;
        for (UINT x = 0; x < nWidth; x++, pSrc += nChannels, pDst += nChannels)
        {
            pDst[0] = pSrc[2];
            pDst[1] = pSrc[1];
            pDst[2] = pSrc[0];
            if (nChannels == 4)
                pDst[3] = pSrc[3];
        }
    }
    return hBitmap;
}

void CKVXPPngImage::FreeBitmapRows(BYTE** ppRows, UINT nRows)
{
    if (ppRows == nullptr)
        return;
    for (UINT i = 0; i < nRows; i++)
        free(ppRows[i]);
    free(ppRows);
}

BYTE** CKVXPPngImage::GetBitmapRows(HBITMAP hBitmap, BITMAPINFOHEADER& bmih)
{
    memset(&bmih, 0, sizeof(bmih));
    DIBSECTION ds = {};
    if (hBitmap == nullptr || ::GetObject(hBitmap, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)))
        return nullptr;
    bmih = ds.dsBmih;
    if (ds.dsBm.bmBits == nullptr || ds.dsBm.bmBitsPixel < 24 || ds.dsBm.bmWidth <= 0 || ds.dsBm.bmHeight <= 0)
        return nullptr;

    const UINT nBytesPerPixel = ds.dsBm.bmBitsPixel / 8;
    const UINT nWidth = static_cast<UINT>(ds.dsBm.bmWidth);
    const UINT nHeight = static_cast<UINT>(ds.dsBm.bmHeight);
    const size_t nRowLength = static_cast<size_t>(nWidth) * nBytesPerPixel;
    const size_t nStride = (nRowLength + 3) & ~size_t(3);
    if ((static_cast<ULONGLONG>(nWidth) * nBytesPerPixel + 3) * nHeight > kMaxPngBytes)
        return nullptr;

    // The system copies the pixels out top row first whatever the storage order: GetObject
    // does not reliably tell a top-down section from a bottom-up one.
    BYTE* pBits = static_cast<BYTE*>(malloc(nStride * nHeight));
    if (pBits == nullptr)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = static_cast<LONG>(nWidth);
    bmi.bmiHeader.biHeight = -static_cast<LONG>(nHeight);
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(nBytesPerPixel * 8);
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    int nCopied = hdc == nullptr ? 0 : ::GetDIBits(hdc, hBitmap, 0, nHeight, pBits, &bmi, DIB_RGB_COLORS);
    if (hdc != nullptr)
        ::DeleteDC(hdc);
    if (nCopied != static_cast<int>(nHeight))
    {
        free(pBits);
        return nullptr;
    }

    BYTE** ppRows = static_cast<BYTE**>(calloc(nHeight, sizeof(BYTE*)));
    if (ppRows == nullptr)
    {
        free(pBits);
        return nullptr;
    }
    for (UINT r = 0; r < nHeight; r++)
    {
        BYTE* pRow = static_cast<BYTE*>(malloc(nRowLength));
        if (pRow == nullptr)
        {
            FreeBitmapRows(ppRows, r);
            free(pBits);
            return nullptr;
        }
        ppRows[r] = pRow;
        const BYTE* pSrc = pBits + r * nStride;
        if (nBytesPerPixel != 4)
        {
            memcpy(pRow, pSrc, nRowLength);
            continue;
        }
        // The bitmap holds premultiplied pixels; PNG stores straight alpha.
        for (UINT x = 0; x < nWidth; x++, pSrc += 4, pRow += 4)
        {
            const UINT a = pSrc[3];
            for (int c = 0; c < 3; c++)
            {
                UINT v = a == 0 ? 0 : (pSrc[c] * 255u * 2 + a) / (2 * a);
                pRow[c] = static_cast<BYTE>(v > 255 ? 255 : v);
            }
            pRow[3] = static_cast<BYTE>(a);
        }
    }
    free(pBits);
    return ppRows;
}

BOOL CKVXPPngImage::WritePng(CFile* pFile, BYTE** ppRows, UINT nWidth, UINT nHeight, int nChannels,
    BOOL& bLibError, BOOL& bOutOfMemory, CString& strError)
{
    bLibError = FALSE;
    bOutOfMemory = FALSE;
    strError.Empty();

    CKVXPPngIo io = MakeIo(pFile);
    CKVXPPngWriteState state = {};
    if (EncodePng(&io, &state, ppRows, nWidth, nHeight, nChannels))
        return TRUE;

    if (io.failure == PngFileFailure::memory)
        bOutOfMemory = TRUE;
    else if (io.bLibError)
    {
        bLibError = TRUE;
        strError = AfxMultiByteToWide(io.szMessage);
    }
    return FALSE;
}

BOOL CKVXPPngImage::Load(CFile* pFile)
{
    // Loading over a held bitmap would leak it or leave it half replaced.
    if (pFile == nullptr || m_hObject != nullptr)
        return FALSE;

    BYTE* pImage = nullptr;
    try
    {
        UINT nWidth = 0;
        UINT nHeight = 0;
        int nChannels = 0;
        if (!ReadPng(pFile, pImage, nWidth, nHeight, nChannels))
            return FALSE;

        HBITMAP hBitmap = CreateBitmapFromRows(pImage, nWidth, nHeight, nChannels);
        free(pImage);
        pImage = nullptr;
        if (hBitmap == nullptr)
            return FALSE;
        if (!Attach(hBitmap))
        {
            ::DeleteObject(hBitmap);
            return FALSE;
        }
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    free(pImage);
    return FALSE;
}

BOOL CKVXPPngImage::LoadFromBuffer(const BYTE* pData, UINT nSize)
{
    if (pData == nullptr || nSize == 0)
        return FALSE;
    try
    {
        // Growth 0: the file only reads the caller's bytes, it never writes to them.
        CMemFile file(const_cast<BYTE*>(pData), nSize, 0);
        return Load(&file);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return FALSE;
}

BOOL CKVXPPngImage::LoadFromFile(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr)
        return FALSE;
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    return Load(&file);
}

BOOL CKVXPPngImage::LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes)
{
    CKVXPResourceData data(lpszResourceName, m_strResourceType, hinstRes);
    if (data.GetData() == nullptr || data.GetSize() == 0)
        return FALSE;
    return LoadFromBuffer(static_cast<const BYTE*>(data.GetData()), data.GetSize());
}

int CKVXPPngImage::SaveToBuffer(BYTE** ppData)
{
    if (ppData == nullptr)
        return 0;
    *ppData = nullptr;

    BITMAPINFOHEADER bmih;
    BYTE** ppRows = GetBitmapRows(static_cast<HBITMAP>(m_hObject), bmih);
    if (ppRows == nullptr)
        return 0;
    const UINT nWidth = static_cast<UINT>(bmih.biWidth);
    const UINT nHeight = static_cast<UINT>(bmih.biHeight < 0 ? -bmih.biHeight : bmih.biHeight);

    int nSize = 0;
    BOOL bLibError = FALSE;
    CString strError;
    try
    {
        CMemFile file(1024);
        BOOL bOutOfMemory = FALSE;
        if (WritePng(&file, ppRows, nWidth, nHeight, bmih.biBitCount / 8, bLibError, bOutOfMemory, strError))
        {
            nSize = static_cast<int>(file.GetLength());
            *ppData = file.Detach();
            if (*ppData == nullptr)
                nSize = 0;
        }
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    FreeBitmapRows(ppRows, nHeight);

    // Raised here, outside libpng, once everything libpng and the rows held is released.
    if (bLibError)
        throw new CKVXPPngException(strError);
    return nSize;
}

BOOL CKVXPPngImage::Save(CFile* pFile)
{
    if (pFile == nullptr)
        return FALSE;
    BYTE* pData = nullptr;
    int nSize = SaveToBuffer(&pData);
    if (nSize <= 0 || pData == nullptr)
    {
        free(pData);
        return FALSE;
    }

    BOOL bResult = FALSE;
    try
    {
        pFile->Write(pData, static_cast<UINT>(nSize));
        bResult = TRUE;
    }
    catch (CFileException* e)
    {
        e->Delete();
    }
    catch (...)
    {
        free(pData);
        throw;
    }
    free(pData);
    return bResult;
}

BOOL CKVXPPngImage::SaveToFile(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == 0)
        return FALSE;

    // The image goes to a new file beside the old one, which it replaces only once it is complete.
    CString strFolder(lpszPath);
    int nSlash = std::max(strFolder.ReverseFind(_T('\\')), strFolder.ReverseFind(_T('/')));
    strFolder = nSlash < 0 ? CString(_T(".")) : strFolder.Left(nSlash + 1);
    TCHAR szTemp[MAX_PATH + 1] = {};
    if (::GetTempFileName(strFolder, _T("png"), 0, szTemp) == 0)
        return FALSE;

    BOOL bResult = FALSE;
    {
        CFile file;
        if (!file.Open(szTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone))
        {
            ::DeleteFile(szTemp);
            return FALSE;
        }
        try
        {
            bResult = Save(&file);
        }
        catch (...)
        {
            file.Abort();
            ::DeleteFile(szTemp);
            throw;
        }
        if (bResult)
        {
            try
            {
                file.Close();
            }
            catch (CException* e)
            {
                e->Delete();
                bResult = FALSE;
            }
        }
        if (!bResult)
            file.Abort();
    }
    if (bResult && !::MoveFileEx(szTemp, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        bResult = FALSE;
    if (!bResult)
        ::DeleteFile(szTemp);
    return bResult;
}
