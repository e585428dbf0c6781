// A module of resources made at run time for the toolbar loading tests: toolbar resources (type 241), bitmap
// strips and XML descriptions are written into a copy of a system DLL, which is then loaded as a data file and
// made the application's resource handle while a test runs.
#pragma once
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/TestSupport.h"

class CToolbarResourceModule
{
public:
    CToolbarResourceModule() : m_folder(L"tbres")
    {
        WCHAR szSystem[MAX_PATH] = {};
        ::GetSystemDirectoryW(szSystem, MAX_PATH);
        m_strPath = m_folder.File(L"tbres.dll");
        const CString strSource = CString(szSystem) + L"\\msimg32.dll";
        m_bCopied = ::CopyFileW(strSource, m_strPath, FALSE);
        m_hUpdate = m_bCopied ? ::BeginUpdateResourceW(m_strPath, FALSE) : nullptr;
    }
    ~CToolbarResourceModule()
    {
        Unuse();
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
        if (m_hUpdate != nullptr)
            ::EndUpdateResourceW(m_hUpdate, TRUE);
        ::DeleteFileW(m_strPath);
    }
    CToolbarResourceModule(const CToolbarResourceModule&) = delete;
    CToolbarResourceModule& operator=(const CToolbarResourceModule&) = delete;

    // The type-241 layout: version, image width and height, count, then the command ids (0: separator).
    void AddToolbar(UINT nID, int cx, int cy, const std::vector<WORD>& ids)
    {
        std::vector<WORD> words = {1, static_cast<WORD>(cx), static_cast<WORD>(cy), static_cast<WORD>(ids.size())};
        words.insert(words.end(), ids.begin(), ids.end());
        Add(MAKEINTRESOURCEW(241), nID, words.data(), static_cast<DWORD>(words.size() * sizeof(WORD)));
    }

    // A 24-bit strip of nImages images of cx x cy, image i filled with RGB(i * 20, 100, 200).
    void AddBitmap(UINT nID, int nImages, int cx, int cy)
    {
        const int nWidth = nImages * cx;
        const int nStride = ((nWidth * 3) + 3) & ~3;
        std::vector<BYTE> data(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(nStride) * cy);
        auto* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(data.data());
        pHeader->biSize = sizeof(BITMAPINFOHEADER);
        pHeader->biWidth = nWidth;
        pHeader->biHeight = cy;
        pHeader->biPlanes = 1;
        pHeader->biBitCount = 24;
        pHeader->biCompression = BI_RGB;
        BYTE* pBits = data.data() + sizeof(BITMAPINFOHEADER);
        for (int y = 0; y < cy; ++y)
        {
            for (int x = 0; x < nWidth; ++x)
            {
                BYTE* pPixel = pBits + static_cast<size_t>(y) * nStride + static_cast<size_t>(x) * 3;
                pPixel[0] = 200;
                pPixel[1] = 100;
                pPixel[2] = static_cast<BYTE>((x / cx) * 20);
            }
        }
        Add(RT_BITMAP, nID, data.data(), static_cast<DWORD>(data.size()));
    }

    void AddXml(UINT nID, const char* pszUtf8)
    {
        Add(L"KVXP_TOOLBAR_XML", nID, pszUtf8, static_cast<DWORD>(::strlen(pszUtf8)));
    }

    // Writes the resources and loads the module.
    bool Activate()
    {
        if (m_hUpdate == nullptr || !::EndUpdateResourceW(m_hUpdate, FALSE))
            return false;
        m_hUpdate = nullptr;
        m_hModule = ::LoadLibraryExW(m_strPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        return m_hModule != nullptr;
    }

    // The module is the application's resource handle until Unuse or destruction.
    void Use()
    {
        m_hSavedResource = AfxGetResourceHandle();
        AfxSetResourceHandle(m_hModule);
    }
    void Unuse()
    {
        if (m_hModule != nullptr && AfxGetResourceHandle() == m_hModule)
            AfxSetResourceHandle(m_hSavedResource);
    }

    HMODULE Module() const { return m_hModule; }

private:
    void Add(LPCWSTR lpszType, UINT nID, const void* pData, DWORD cbData)
    {
        ASSERT_NE(m_hUpdate, nullptr);
        ASSERT_TRUE(::UpdateResourceW(m_hUpdate, lpszType, MAKEINTRESOURCEW(nID),
                                      MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), const_cast<void*>(pData), cbData));
    }

    CTestFolder m_folder;
    CString m_strPath;
    BOOL m_bCopied = FALSE;
    HANDLE m_hUpdate = nullptr;
    HMODULE m_hModule = nullptr;
    HINSTANCE m_hSavedResource = nullptr;
};

// Counts the "KVXTOOLBAR_RESETTOOLBAR" messages a window receives, by subclassing it for its lifetime.
class CResetToolbarRecorder
{
public:
    struct Record
    {
        WPARAM wParam;
        LPARAM lParam;
    };

    void Attach(HWND hWnd)
    {
        s_pCurrent = this;
        m_hWnd = hWnd;
        m_pfnPrevious = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CResetToolbarRecorder::Proc)));
    }
    void Detach()
    {
        if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPrevious));
        m_hWnd = nullptr;
        s_pCurrent = nullptr;
    }

    std::vector<Record> m_records;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        CResetToolbarRecorder* pThis = s_pCurrent;
        if (message == ::RegisterWindowMessageW(L"KVXTOOLBAR_RESETTOOLBAR"))
            pThis->m_records.push_back({wParam, lParam});
        return ::CallWindowProcW(pThis->m_pfnPrevious, hWnd, message, wParam, lParam);
    }

    static inline CResetToolbarRecorder* s_pCurrent = nullptr;
    HWND m_hWnd = nullptr;
    WNDPROC m_pfnPrevious = nullptr;
};
