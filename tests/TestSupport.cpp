#include "tests/TestSupport.h"

#include <algorithm>

namespace
{
void RemoveTree(const CString& strDir)
{
    WIN32_FIND_DATA fd;
    HANDLE hFind = FindFirstFile(strDir + _T("\\*"), &fd);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            const CString strName(fd.cFileName);
            if (strName == _T(".") || strName == _T(".."))
                continue;
            const CString strPath = strDir + _T("\\") + strName;
            SetFileAttributes(strPath, FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(strPath);
            else
                DeleteFile(strPath);
        } while (FindNextFile(hFind, &fd));
        FindClose(hFind);
    }
    RemoveDirectory(strDir);
}
}

CTestFolder::CTestFolder(LPCTSTR lpszPrefix)
{
    TCHAR szTemp[MAX_PATH];
    GetTempPath(MAX_PATH, szTemp);
    static LONG s_nNext = 0;
    m_strPath.Format(_T("%s%s_%lu_%ld_%llu"), szTemp, lpszPrefix, GetCurrentProcessId(), InterlockedIncrement(&s_nNext),
        static_cast<unsigned long long>(GetTickCount64()));
    CreateDirectory(m_strPath, nullptr);
}

CTestFolder::~CTestFolder()
{
    RemoveTree(m_strPath);
}

Bytes ReadFileBytes(const CString& strPath)
{
    Bytes bytes;
    HANDLE h = CreateFile(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    GetFileSizeEx(h, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD dwRead = 0;
    if (!bytes.empty())
        ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead, nullptr);
    CloseHandle(h);
    bytes.resize(dwRead);
    return bytes;
}

BOOL WriteFileBytes(const CString& strPath, const BYTE* pData, size_t nSize)
{
    HANDLE h = CreateFile(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwWritten = 0;
    if (nSize > 0)
        WriteFile(h, pData, static_cast<DWORD>(nSize), &dwWritten, nullptr);
    CloseHandle(h);
    return dwWritten == nSize;
}

HBITMAP CreateTestDib(int cx, int cy, void** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (ppBits != nullptr)
        *ppBits = pBits;
    return hBitmap;
}

CTestSurface::CTestSurface(int cx, int cy, COLORREF clrFill) : m_cx(cx), m_cy(cy)
{
    m_hbm = CreateTestDib(cx, cy, reinterpret_cast<void**>(&m_pBits));
    m_dc.CreateCompatibleDC(nullptr);
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbm);
    Fill(clrFill);
}

CTestSurface::~CTestSurface()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    m_dc.DeleteDC();
    ::DeleteObject(m_hbm);
}

void CTestSurface::FillRaw(DWORD dwPixel)
{
    ::GdiFlush();
    std::fill(m_pBits, m_pBits + m_cx * m_cy, dwPixel);
}

DWORD CTestSurface::Raw(int x, int y)
{
    ::GdiFlush();
    return m_pBits[y * m_cx + x];
}

COLORREF CTestSurface::Pixel(int x, int y)
{
    const DWORD dw = Raw(x, y);
    return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
}

int CTestSurface::Count(const CRect& rect, COLORREF clr)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += Pixel(x, y) == clr ? 1 : 0;
    return n;
}

BOOL CTestSurface::SameAs(CTestSurface& other)
{
    ::GdiFlush();
    return m_cx == other.m_cx && m_cy == other.m_cy &&
        memcmp(m_pBits, other.m_pBits, sizeof(DWORD) * m_cx * m_cy) == 0;
}

RawRegValue QueryRegValue(LPCWSTR lpszKey, LPCWSTR lpszValue, HKEY hRoot)
{
    RawRegValue value;
    HKEY hKey = nullptr;
    value.lResult = ::RegOpenKeyExW(hRoot, lpszKey, 0, KEY_READ, &hKey);
    if (value.lResult != ERROR_SUCCESS)
        return value;
    DWORD cbData = 0;
    value.lResult = ::RegQueryValueExW(hKey, lpszValue, nullptr, &value.dwType, nullptr, &cbData);
    if (value.lResult == ERROR_SUCCESS)
    {
        value.data.resize(cbData);
        value.lResult = ::RegQueryValueExW(hKey, lpszValue, nullptr, &value.dwType, value.data.data(), &cbData);
    }
    ::RegCloseKey(hKey);
    return value;
}

BOOL SetRegValue(LPCWSTR lpszKey, LPCWSTR lpszValue, DWORD dwType, const Bytes& data)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, lpszKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
    {
        return FALSE;
    }
    const LONG lResult = ::RegSetValueExW(hKey, lpszValue, 0, dwType, data.data(), static_cast<DWORD>(data.size()));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

BOOL RegKeyExists(LPCWSTR lpszKey, HKEY hRoot)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(hRoot, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

Bytes DWordBytes(DWORD dwValue)
{
    return Bytes{static_cast<BYTE>(dwValue), static_cast<BYTE>(dwValue >> 8), static_cast<BYTE>(dwValue >> 16),
        static_cast<BYTE>(dwValue >> 24)};
}

void PumpPendingMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

BOOL SetCursorPosAndWait(int x, int y)
{
    // The desktop may still move the pointer once on its own (it centres it when it starts): the point counts
    // only once it has held for a few checks in a row.
    int nSteady = 0;
    for (int nTry = 0; nTry < 100; nTry++)
    {
        POINT pt = {};
        if (::GetCursorPos(&pt) && pt.x == x && pt.y == y)
        {
            if (++nSteady == 5)
                return TRUE;
        }
        else
        {
            nSteady = 0;
            ::SetCursorPos(x, y);
        }
        ::Sleep(10);
    }
    return FALSE;
}
