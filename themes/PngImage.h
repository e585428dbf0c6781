// PNG images read into 24- or 32-bit DIB sections and written back, over libpng.
#pragma once
#include "mfc/mfc.h"

// A libpng failure while writing; the catcher reads the text with GetErrorMessage and calls Delete.
class CKVXPPngException : public CException
{
    DECLARE_DYNAMIC(CKVXPPngException)
public:
    explicit CKVXPPngException(LPCTSTR lpszMessage = nullptr) : m_strMessage(lpszMessage) {}

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    CString m_strMessage;
};

// A bitmap filled from PNG data: bottom-up, 32 bits with straight alpha when the image has an
// alpha channel (or a tRNS chunk), else 24 bits.
class CKVXPPngImage : public CBitmap
{
public:
    CKVXPPngImage() = default;

    // Every load answers FALSE on any failure and leaves the object without a bitmap.
    // hinstRes NULL searches the application and its resource modules.
    BOOL LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes = nullptr);
    BOOL LoadFromResource(UINT uiResID, HINSTANCE hinstRes = nullptr)
    {
        return LoadFromResource(MAKEINTRESOURCE(LOWORD(uiResID)), hinstRes);
    }
    BOOL LoadFromFile(LPCTSTR lpszPath);
    BOOL LoadFromBuffer(const BYTE* pData, UINT nSize);
    // pFile is positioned at the PNG signature.
    BOOL Load(CFile* pFile);

    // The bitmap must be a DIB section of 24 or 32 bits; 32-bit pixels are taken as premultiplied.
    // libpng failures are thrown as CKVXPPngException*. The existing file is replaced only once
    // the whole image has been encoded.
    BOOL SaveToFile(LPCTSTR lpszPath);
    BOOL Save(CFile* pFile);
    // The PNG in a new block the caller releases with free(); 0 when nothing was encoded.
    int SaveToBuffer(BYTE** ppData);

    // The resource type LoadFromResource searches, "PNG" unless the application changes it.
    static CString m_strResourceType;

protected:
    // Decodes the whole image into a malloc'ed buffer of height rows of width x channels bytes.
    static BOOL ReadPng(CFile* pFile, BYTE*& pImage, UINT& nWidth, UINT& nHeight, int& nChannels);
    static HBITMAP CreateBitmapFromRows(const BYTE* pImage, UINT nWidth, UINT nHeight, int nChannels);
    // Top row first, straight alpha; NULL unless hBitmap is a DIB section of 24 bits or more.
    static BYTE** GetBitmapRows(HBITMAP hBitmap, BITMAPINFOHEADER& bmih);
    static void FreeBitmapRows(BYTE** ppRows, UINT nRows);
    // FALSE with bLibError set and strError filled when libpng failed, else on a failure of
    // the file (bOutOfMemory when it was memory) or of libpng's set-up.
    static BOOL WritePng(CFile* pFile, BYTE** ppRows, UINT nWidth, UINT nHeight, int nChannels,
        BOOL& bLibError, BOOL& bOutOfMemory, CString& strError);
};
