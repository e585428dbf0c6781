#include "mfc/mfc.h"

#include "toolbars/MenuHash.h"

#include "toolbars/ToolBar.h"

CKVXPMenuHash g_menuHash;

namespace
{
constexpr UINT kHashSize = 17;
constexpr INT_PTR kBlockSize = 10;
constexpr int kArchiveBuffer = 4096;

HANDLE CreateStoreFile()
{
    WCHAR szTempPath[MAX_PATH + 1] = {};
    if (::GetTempPathW(MAX_PATH, szTempPath) == 0)
        return INVALID_HANDLE_VALUE;
    WCHAR szTempName[MAX_PATH + 1] = {};
    if (::GetTempFileNameW(szTempPath, L"KVX", 0, szTempName) == 0)
        return INVALID_HANDLE_VALUE;
    const HANDLE hFile = ::CreateFileW(szTempName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_FLAG_DELETE_ON_CLOSE | FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        ::DeleteFileW(szTempName);
    return hFile;
}
} // namespace

CKVXPMenuHash::CKVXPMenuHash() : m_StoredMenues(kBlockSize), m_bIsActive(FALSE)
{
    m_StoredMenues.InitHashTable(kHashSize, FALSE);
}

CKVXPMenuHash::~CKVXPMenuHash()
{
    CleanUp();
}

HANDLE CKVXPMenuHash::GetFileHandle(HMENU hMenu) const
{
    HANDLE hFile = nullptr;
    return m_StoredMenues.Lookup(hMenu, hFile) ? hFile : nullptr;
}

// The new file is written completely before the old one is given up, so a failed save keeps the menu's last
// good state instead of losing it.
BOOL CKVXPMenuHash::SaveButtons(HMENU hMenu, CKVXPToolBar* pBar)
{
    if (pBar == nullptr || pBar->GetButtonCount() == 0)
        return FALSE;

    const HANDLE hNewFile = CreateStoreFile();
    if (hNewFile == INVALID_HANDLE_VALUE)
        return FALSE;

    BOOL bWritten = FALSE;
    try
    {
        CFile file(hNewFile);
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        m_bIsActive = TRUE;
        pBar->Serialize(ar);
        m_bIsActive = FALSE;
        ar.Flush();
        ar.Close();
        bWritten = TRUE;
    }
    catch (CException* pEx)
    {
        pEx->Delete();
    }
    catch (...)
    {
    }
    m_bIsActive = FALSE;

    if (!bWritten)
    {
        ::CloseHandle(hNewFile);
        return FALSE;
    }

    HANDLE hOldFile = nullptr;
    if (m_StoredMenues.Lookup(hMenu, hOldFile) && hOldFile != nullptr)
        ::CloseHandle(hOldFile);
    m_StoredMenues.SetAt(hMenu, hNewFile);
    return TRUE;
}

BOOL CKVXPMenuHash::LoadButtons(HMENU hMenu, CKVXPToolBar* pBar)
{
    HANDLE hFile = nullptr;
    if (pBar == nullptr || !m_StoredMenues.Lookup(hMenu, hFile) || hFile == nullptr)
        return FALSE;
    if (::SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return FALSE;

    BOOL bRead = FALSE;
    try
    {
        CFile file(hFile);
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        m_bIsActive = TRUE;
        // The bar swallows archive errors and reports them through this flag.
        pBar->m_bStateLoadFailed = FALSE;
        pBar->Serialize(ar);
        ar.Close();
        bRead = !pBar->m_bStateLoadFailed;
        pBar->m_bStateLoadFailed = FALSE;
    }
    catch (CException* pEx)
    {
        pEx->Delete();
    }
    catch (...)
    {
    }
    m_bIsActive = FALSE;
    return bRead;
}

BOOL CKVXPMenuHash::RemoveMenu(HMENU hMenu)
{
    HANDLE hFile = nullptr;
    if (!m_StoredMenues.Lookup(hMenu, hFile))
        return FALSE;
    if (hFile != nullptr)
        ::CloseHandle(hFile);
    m_StoredMenues.RemoveKey(hMenu);
    if (m_StoredMenues.IsEmpty())
        m_StoredMenues.RemoveAll();
    return TRUE;
}

void CKVXPMenuHash::CleanUp()
{
    for (POSITION pos = m_StoredMenues.GetStartPosition(); pos != nullptr;)
    {
        HMENU hMenu = nullptr;
        HANDLE hFile = nullptr;
        m_StoredMenues.GetNextAssoc(pos, hMenu, hFile);
        if (hFile != nullptr)
            ::CloseHandle(hFile);
    }
    m_StoredMenues.RemoveAll();
}
