// One resource of a module, found, loaded and locked for reading its bytes.
#pragma once
#include "mfc/mfc.h"

// Win32 resources stay mapped as long as their module is loaded, so the record owns nothing.
class CKVXPResourceData
{
public:
    CKVXPResourceData(LPCTSTR lpszName, LPCTSTR lpszType, HINSTANCE hInst = nullptr)
    {
        Load(lpszName, lpszType, hInst);
    }
    CKVXPResourceData(UINT nResId, LPCTSTR lpszType, HINSTANCE hInst = nullptr)
    {
        Load(MAKEINTRESOURCE(nResId), lpszType, hInst);
    }
    ~CKVXPResourceData()
    {
        m_lpData = nullptr;
        m_hResource = nullptr;
    }
    CKVXPResourceData(const CKVXPResourceData&) = delete;
    CKVXPResourceData& operator=(const CKVXPResourceData&) = delete;

    // hInst NULL searches the application and its resource modules. The caller tests GetData().
    void Load(LPCTSTR lpszName, LPCTSTR lpszType, HINSTANCE hInst);

    // The bytes as text, FALSE without data. A byte-order mark (UTF-8, UTF-16 LE) or an XML declaration of
    // UTF-8 decides the encoding and the whole size is read; other text is ANSI. The text ends at a zero character.
    BOOL GetText(CString& str) const;

    const void* GetData() const { return m_lpData; }
    DWORD GetSize() const { return m_dwSize; }
    HINSTANCE GetModule() const { return m_hInstance; }
    HGLOBAL GetResourceHandle() const { return m_hResource; }

    HGLOBAL m_hResource = nullptr;
    HINSTANCE m_hInstance = nullptr;
    const void* m_lpData = nullptr;
    DWORD m_dwSize = 0;
};

// The string resource nID from the library's resources or the application's; empty when there is none.
CString AFXAPI LoadResourceString(UINT nID);
