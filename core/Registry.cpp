#include "mfc/mfc.h"

#include "core/Registry.h"

#include <cwchar>
#include <new>
#include <vector>

namespace
{
constexpr int kArchiveBufferSize = 4096;
constexpr UINT kGrowBytes = 1024;
constexpr UINT kPointGrowBytes = 32;
constexpr DWORD kNameBufferChars = 1024;

CRuntimeClass* g_pRegistryClass = nullptr;

// The roots are shared process-wide handles: a wrapper never closes them.
BOOL IsPredefinedKey(HKEY hKey)
{
    return hKey == HKEY_CLASSES_ROOT || hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE ||
        hKey == HKEY_USERS || hKey == HKEY_PERFORMANCE_DATA || hKey == HKEY_CURRENT_CONFIG || hKey == HKEY_DYN_DATA;
}

void CloseOwnKey(HKEY hKey)
{
    if (hKey != nullptr && !IsPredefinedKey(hKey))
        ::RegCloseKey(hKey);
}

// A key name that ends in a backslash names the same key as without it.
class CKeyName
{
public:
    explicit CKeyName(LPCWSTR lpszKey) : m_bNull(lpszKey == nullptr), m_str(lpszKey)
    {
        const int nLength = m_str.GetLength();
        if (nLength > 0 && m_str[nLength - 1] == L'\\')
            m_str.Truncate(nLength - 1);
    }

    LPCWSTR Get() const { return m_bNull ? nullptr : m_str.GetString(); }
    const CString& Str() const { return m_str; }

private:
    BOOL m_bNull;
    CString m_str;
};

// The bytes an archive in store mode produces; FALSE when building them throws.
BOOL BuildArchive(UINT nGrowBytes, const std::function<void(CArchive&)>& store, BYTE*& pData, UINT& nBytes)
{
    pData = nullptr;
    nBytes = 0;
    try
    {
        CMemFile file(nGrowBytes);
        {
            CArchive ar(&file, CArchive::store, kArchiveBufferSize);
            store(ar);
            ar.Close();
        }
        nBytes = static_cast<UINT>(file.GetLength());
        pData = file.Detach();
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}
}  // namespace

IMPLEMENT_DYNCREATE(CKVXPRegistry, CObject)

CKVXPRegistry::~CKVXPRegistry()
{
    CloseOwnKey(m_hKey);
}

void CKVXPRegistry::SetCurrentKey(HKEY hKey)
{
    // The new key is open independently of its parent, so the parent handle is no longer needed.
    if (hKey != m_hKey)
        CloseOwnKey(m_hKey);
    m_hKey = hKey;
}

BOOL CKVXPRegistry::ReadValueNames(CStringArray& names)
{
    for (DWORD nIndex = 0;; nIndex++)
    {
        WCHAR szName[kNameBufferChars];
        DWORD cchName = kNameBufferChars;
        const LONG lResult = ::RegEnumValueW(m_hKey, nIndex, szName, &cchName, nullptr, nullptr, nullptr, nullptr);
        if (lResult != ERROR_SUCCESS)
        {
            if (nIndex == 0)
            {
                m_nLastError = lResult;
                return FALSE;
            }
            return TRUE;
        }
        names.SetAtGrow(names.GetSize(), szName);
    }
}

BOOL CKVXPRegistry::ReadKeyNames(CStringArray& names)
{
    for (DWORD nIndex = 0;; nIndex++)
    {
        WCHAR szName[kNameBufferChars];
        DWORD cchName = kNameBufferChars;
        const LONG lResult =
            ::RegEnumKeyExW(m_hKey, nIndex, szName, &cchName, nullptr, nullptr, nullptr, nullptr);
        if (lResult != ERROR_SUCCESS)
        {
            if (nIndex == 0)
                m_nLastError = lResult;
            return nIndex != 0 || lResult != ERROR_NO_MORE_ITEMS;
        }
        names.SetAtGrow(names.GetSize(), szName);
    }
}

BOOL CKVXPRegistry::KeyExists(LPCWSTR lpszKey)
{
    const CKeyName key(lpszKey);
    HKEY hKey = nullptr;
    m_nLastError = ::RegOpenKeyExW(m_hKey, key.Get(), 0, KeyAccess(), &hKey);
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;
    CloseOwnKey(hKey);
    return TRUE;
}

BOOL CKVXPRegistry::ValueExists(LPCWSTR lpszValue)
{
    DWORD dwType = 0;
    DWORD cbData = 0;
    m_nLastError = ::RegQueryValueExW(m_hKey, lpszValue, nullptr, &dwType, nullptr, &cbData);
    m_dwLastType = dwType;
    m_dwLastSize = cbData;
    return m_nLastError == ERROR_SUCCESS;
}

BOOL CKVXPRegistry::CreateKey(LPCWSTR lpszKey)
{
    if (m_bReadOnly)
        return FALSE;
    const CKeyName key(lpszKey);
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    m_nLastError = ::RegCreateKeyExW(m_hKey, key.Get(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
        nullptr, &hKey, &dwDisposition);
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;
    SetCurrentKey(hKey);
    return TRUE;
}

BOOL CKVXPRegistry::Open(LPCWSTR lpszKey)
{
    m_strPath = lpszKey;
    const CKeyName key(lpszKey);
    HKEY hKey = nullptr;
    m_nLastError = ::RegOpenKeyExW(m_hKey, key.Get(), 0, KeyAccess(), &hKey);
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;
    SetCurrentKey(hKey);
    return TRUE;
}

HKEY CKVXPRegistry::GetRootKey()
{
    if (m_hKey == nullptr)
        m_hKey = RootKey(m_bAdmin);
    return m_hKey;
}

void CKVXPRegistry::Close()
{
    CloseOwnKey(m_hKey);
    m_hKey = nullptr;
}

BOOL CKVXPRegistry::DeleteValue(LPCWSTR lpszValue)
{
    if (m_bReadOnly)
        return FALSE;
    m_nLastError = ::RegDeleteValueW(m_hKey, lpszValue);
    return m_nLastError == ERROR_SUCCESS;
}

BOOL CKVXPRegistry::DeleteKey(LPCWSTR lpszKey, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    const CKeyName key(lpszKey);
    // An empty path would open the root itself and empty the whole hive.
    if (key.Str().IsEmpty())
    {
        m_nLastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }

    const HKEY hRoot = RootKey(bAdmin);
    HKEY hKey = nullptr;
    m_nLastError = ::RegOpenKeyExW(hRoot, key.Get(), 0, KEY_ALL_ACCESS, &hKey);
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;

    for (;;)
    {
        DWORD nSubKeys = 0;
        DWORD cchMaxSubKey = 0;
        m_nLastError = ::RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, &nSubKeys, &cchMaxSubKey, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr);
        if (m_nLastError != ERROR_SUCCESS)
            break;
        if (nSubKeys == 0)
        {
            CloseOwnKey(hKey);
            m_nLastError = ::RegDeleteKeyW(hRoot, key.Get());
            return m_nLastError == ERROR_SUCCESS;
        }

        std::vector<WCHAR> name(static_cast<size_t>(cchMaxSubKey) + 1);
        DWORD cchName = static_cast<DWORD>(name.size());
        m_nLastError = ::RegEnumKeyExW(hKey, 0, name.data(), &cchName, nullptr, nullptr, nullptr, nullptr);
        if (m_nLastError != ERROR_SUCCESS)
            break;
        if (!DeleteKey(key.Str() + L"\\" + name.data(), bAdmin))
            break;
    }
    CloseOwnKey(hKey);
    return FALSE;
}

BOOL CKVXPRegistry::WriteArchive(LPCWSTR lpszValue, UINT nGrowBytes, const std::function<void(CArchive&)>& store)
{
    if (m_bReadOnly)
        return FALSE;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!BuildArchive(nGrowBytes, store, pData, nBytes))
        return FALSE;
    const BOOL bResult = WriteBinary(lpszValue, pData, nBytes);
    free(pData);
    return bResult;
}

BOOL CKVXPRegistry::ReadArchive(LPCWSTR lpszValue, const std::function<BOOL(CArchive&, UINT)>& load)
{
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!ReadBinary(lpszValue, &pData, &nBytes))
        return FALSE;

    BOOL bResult = FALSE;
    // An empty value holds no archive at all.
    if (pData != nullptr)
    {
        try
        {
            CMemFile file(pData, nBytes);
            CArchive ar(&file, CArchive::load, kArchiveBufferSize);
            bResult = load(ar, nBytes);
            ar.Close();
        }
        catch (CException* e)
        {
            e->Delete();
            bResult = FALSE;
        }
    }
    delete[] pData;
    if (!bResult)
        m_nLastError = ERROR_INVALID_DATA;
    return bResult;
}

BOOL CKVXPRegistry::WriteObject(LPCWSTR lpszValue, CObject* pObject)
{
    return WriteArchive(lpszValue, kGrowBytes, [pObject](CArchive& ar) { ar.WriteObject(pObject); });
}

BOOL CKVXPRegistry::WriteSerializable(LPCWSTR lpszValue, CObject& obj)
{
    return WriteArchive(lpszValue, kGrowBytes, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CKVXPRegistry::WriteObList(LPCWSTR lpszValue, CObList& list)
{
    return WriteSerializable(lpszValue, list);
}

BOOL CKVXPRegistry::WriteBinary(LPCWSTR lpszValue, LPBYTE pData, UINT nBytes)
{
    if (m_bReadOnly)
        return FALSE;
    m_nLastError = ::RegSetValueExW(m_hKey, lpszValue, 0, REG_BINARY, pData, nBytes);
    m_dwLastType = REG_BINARY;
    m_dwLastSize = nBytes;
    return m_nLastError == ERROR_SUCCESS;
}

BOOL CKVXPRegistry::WritePoint(LPCWSTR lpszValue, const POINT& pt)
{
    return WriteArchive(lpszValue, kPointGrowBytes, [&pt](CArchive& ar) {
        CDWordArray arr;
        arr.SetSize(2);
        arr[0] = static_cast<DWORD>(pt.x);
        arr[1] = static_cast<DWORD>(pt.y);
        arr.Serialize(ar);
    });
}

BOOL CKVXPRegistry::WriteRect(LPCWSTR lpszValue, const RECT& rect)
{
    return WriteArchive(lpszValue, kGrowBytes, [&rect](CArchive& ar) {
        ar << rect.left << rect.top << rect.right << rect.bottom;
    });
}

BOOL CKVXPRegistry::WriteWordArray(LPCWSTR lpszValue, CWordArray& arr)
{
    return WriteArchive(lpszValue, kGrowBytes, [&arr](CArchive& ar) {
        const INT_PTR nCount = arr.GetSize();
        ar << static_cast<DWORD>(nCount);
        for (INT_PTR i = 0; i < nCount; i++)
            ar << arr[i];
    });
}

BOOL CKVXPRegistry::WriteByteArray(LPCWSTR lpszValue, CByteArray& arr)
{
    return WriteSerializable(lpszValue, arr);
}

BOOL CKVXPRegistry::WriteStringArray(LPCWSTR lpszValue, CStringArray& arr)
{
    return WriteSerializable(lpszValue, arr);
}

BOOL CKVXPRegistry::WriteDWordArray(LPCWSTR lpszValue, CDWordArray& arr)
{
    return WriteSerializable(lpszValue, arr);
}

BOOL CKVXPRegistry::WriteStringList(LPCWSTR lpszValue, CStringList& list)
{
    return WriteSerializable(lpszValue, list);
}

BOOL CKVXPRegistry::WriteString(LPCWSTR lpszValue, LPCWSTR lpszText)
{
    if (m_bReadOnly)
        return FALSE;
    if (lpszText == nullptr)
        lpszText = L"";
    const DWORD cchText = static_cast<DWORD>(std::wcslen(lpszText)) + 1;
    m_nLastError = ::RegSetValueExW(m_hKey, lpszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszText),
        cchText * static_cast<DWORD>(sizeof(WCHAR)));
    m_dwLastType = REG_SZ;
    m_dwLastSize = cchText;
    return m_nLastError == ERROR_SUCCESS;
}

BOOL CKVXPRegistry::WriteSize(LPCWSTR lpszValue, const SIZE& size)
{
    if (m_bReadOnly)
        return FALSE;
    const LONG values[2] = {size.cx, size.cy};
    return ::RegSetValueExW(m_hKey, lpszValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(values),
               static_cast<DWORD>(sizeof(values))) == ERROR_SUCCESS;
}

BOOL CKVXPRegistry::WriteDWord(LPCWSTR lpszValue, DWORD dwValue)
{
    if (m_bReadOnly)
        return FALSE;
    return ::RegSetValueExW(m_hKey, lpszValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
               static_cast<DWORD>(sizeof(dwValue))) == ERROR_SUCCESS;
}

BOOL CKVXPRegistry::WriteInt(LPCWSTR lpszValue, int nValue)
{
    if (m_bReadOnly)
        return FALSE;
    const DWORD dwValue = static_cast<DWORD>(nValue);
    m_nLastError = ::RegSetValueExW(m_hKey, lpszValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
        static_cast<DWORD>(sizeof(dwValue)));
    m_dwLastType = REG_DWORD;
    m_dwLastSize = static_cast<DWORD>(sizeof(dwValue));
    return m_nLastError == ERROR_SUCCESS;
}

BOOL CKVXPRegistry::ReadObject(LPCWSTR lpszValue, CObject*& pObject)
{
    return ReadObject(lpszValue, pObject, nullptr);
}

BOOL CKVXPRegistry::ReadObject(LPCWSTR lpszValue, CObject*& pObject, CRuntimeClass* pExpectedClass)
{
    CObject* pRead = nullptr;
    const BOOL bRead = ReadArchive(lpszValue, [&pRead, pExpectedClass](CArchive& ar, UINT) {
        // The archive refuses an object of another class before it is handed out.
        pRead = ar.ReadObject(pExpectedClass);
        return TRUE;
    });
    if (bRead)
        pObject = pRead;
    return bRead;
}

BOOL CKVXPRegistry::ReadSerializable(LPCWSTR lpszValue, CObject& obj)
{
    return ReadArchive(lpszValue, [&obj](CArchive& ar, UINT) {
        obj.Serialize(ar);
        return TRUE;
    });
}

BOOL CKVXPRegistry::ReadObList(LPCWSTR lpszValue, CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        delete list.GetNext(pos);
    list.RemoveAll();
    return ReadSerializable(lpszValue, list);
}

BOOL CKVXPRegistry::ReadBinary(LPCWSTR lpszValue, LPBYTE* ppData, UINT* pnBytes)
{
    *ppData = nullptr;
    *pnBytes = 0;
    DWORD dwType = 0;
    DWORD cbData = 0;
    m_nLastError = ::RegQueryValueExW(m_hKey, lpszValue, nullptr, &dwType, nullptr, &cbData);
    m_dwLastType = dwType;
    m_dwLastSize = cbData;
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;
    if (cbData == 0)
        return TRUE;
    if (dwType != REG_BINARY)
    {
        m_nLastError = ERROR_DATATYPE_MISMATCH;
        return FALSE;
    }

    LPBYTE pData = new (std::nothrow) BYTE[cbData];
    if (pData == nullptr)
    {
        m_nLastError = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    m_nLastError = ::RegQueryValueExW(m_hKey, lpszValue, nullptr, &dwType, pData, &cbData);
    if (m_nLastError == ERROR_SUCCESS && dwType != REG_BINARY)
        m_nLastError = ERROR_DATATYPE_MISMATCH;
    if (m_nLastError != ERROR_SUCCESS)
    {
        delete[] pData;
        return FALSE;
    }
    m_dwLastSize = cbData;
    *ppData = pData;
    *pnBytes = cbData;
    return TRUE;
}

BOOL CKVXPRegistry::ReadRect(LPCWSTR lpszValue, RECT& rect)
{
    return ReadArchive(lpszValue, [&rect](CArchive& ar, UINT) {
        LONG values[4] = {};
        if (ar.Read(values, static_cast<UINT>(sizeof(values))) != sizeof(values))
            return FALSE;
        rect = {values[0], values[1], values[2], values[3]};
        return TRUE;
    });
}

BOOL CKVXPRegistry::ReadPoint(LPCWSTR lpszValue, POINT& pt)
{
    return ReadArchive(lpszValue, [&pt](CArchive& ar, UINT) {
        CDWordArray arr;
        arr.Serialize(ar);
        if (arr.GetSize() != 2)
            return FALSE;
        pt = {static_cast<LONG>(arr[0]), static_cast<LONG>(arr[1])};
        return TRUE;
    });
}

BOOL CKVXPRegistry::ReadByteArray(LPCWSTR lpszValue, CByteArray& arr)
{
    arr.SetSize(0);
    return ReadSerializable(lpszValue, arr);
}

BOOL CKVXPRegistry::ReadWordArray(LPCWSTR lpszValue, CWordArray& arr)
{
    arr.SetSize(0);
    return ReadArchive(lpszValue, [&arr](CArchive& ar, UINT nBytes) {
        DWORD nCount = 0;
        ar >> nCount;
        // The stored count is not trusted: it must fit the bytes that follow it.
        if (nCount > (nBytes - sizeof(DWORD)) / sizeof(WORD))
            return FALSE;
        arr.SetSize(static_cast<INT_PTR>(nCount));
        for (DWORD i = 0; i < nCount; i++)
            ar >> arr[static_cast<INT_PTR>(i)];
        return TRUE;
    });
}

BOOL CKVXPRegistry::ReadDWordArray(LPCWSTR lpszValue, CDWordArray& arr)
{
    arr.SetSize(0);
    return ReadSerializable(lpszValue, arr);
}

BOOL CKVXPRegistry::ReadStringArray(LPCWSTR lpszValue, CStringArray& arr)
{
    arr.SetSize(0);
    return ReadSerializable(lpszValue, arr);
}

BOOL CKVXPRegistry::ReadStringList(LPCWSTR lpszValue, CStringList& list)
{
    list.RemoveAll();
    return ReadSerializable(lpszValue, list);
}

BOOL CKVXPRegistry::ReadString(LPCWSTR lpszValue, CString& str)
{
    str.Empty();
    DWORD dwType = 0;
    DWORD cbData = 0;
    m_nLastError = ::RegQueryValueExW(m_hKey, lpszValue, nullptr, &dwType, nullptr, &cbData);
    m_dwLastType = dwType;
    m_dwLastSize = cbData;
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;
    if (cbData == 0)
        return TRUE;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
    {
        m_nLastError = ERROR_DATATYPE_MISMATCH;
        return FALSE;
    }

    // Room for an odd trailing byte; the text need not end in a zero.
    std::vector<WCHAR> text(cbData / sizeof(WCHAR) + 1, L'\0');
    m_nLastError = ::RegQueryValueExW(m_hKey, lpszValue, nullptr, &dwType, reinterpret_cast<LPBYTE>(text.data()),
        &cbData);
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;
    m_dwLastSize = cbData;
    const size_t cchData = cbData / sizeof(WCHAR);
    str = CString(text.data(), static_cast<int>(wcsnlen(text.data(), cchData)));
    return TRUE;
}

BOOL CKVXPRegistry::ReadFixed(LPCWSTR lpszValue, void* pData, DWORD cbData)
{
    BYTE buffer[8] = {};
    if (cbData > sizeof(buffer))
        return FALSE;
    DWORD dwType = 0;
    DWORD cbRead = cbData;
    m_nLastError = ::RegQueryValueExW(m_hKey, lpszValue, nullptr, &dwType, buffer, &cbRead);
    m_dwLastType = dwType;
    m_dwLastSize = cbRead;
    if (m_nLastError != ERROR_SUCCESS)
        return FALSE;
    // A shorter value would leave part of the number undefined.
    if (cbRead != cbData)
    {
        m_nLastError = ERROR_INVALID_DATA;
        return FALSE;
    }
    std::memcpy(pData, buffer, cbData);
    return TRUE;
}

BOOL CKVXPRegistry::ReadSize(LPCWSTR lpszValue, SIZE& size)
{
    LONG values[2] = {};
    if (!ReadFixed(lpszValue, values, static_cast<DWORD>(sizeof(values))))
        return FALSE;
    size.cx = values[0];
    size.cy = values[1];
    return TRUE;
}

BOOL CKVXPRegistry::ReadInt(LPCWSTR lpszValue, int& nValue)
{
    return ReadFixed(lpszValue, &nValue, static_cast<DWORD>(sizeof(nValue)));
}

BOOL CKVXPRegistry::ReadDWord(LPCWSTR lpszValue, DWORD& dwValue)
{
    return ReadFixed(lpszValue, &dwValue, static_cast<DWORD>(sizeof(dwValue)));
}

// ---------------------------------------------------------------------------

CKVXPRegistryProvider::~CKVXPRegistryProvider()
{
    delete m_pRegistry;
}

CKVXPRegistry* CKVXPRegistryProvider::GetRegistry(BOOL bAdmin, BOOL bReadOnly, BOOL bIgnoreClass)
{
    if (m_pRegistry != nullptr)
        return m_pRegistry;

    CRuntimeClass* pClass = g_pRegistryClass;
    if (pClass == nullptr || bIgnoreClass)
        m_pRegistry = new CKVXPRegistry;
    else
        m_pRegistry = static_cast<CKVXPRegistry*>(pClass->CreateObject());
    if (m_pRegistry == nullptr)
        return nullptr;

    m_pRegistry->m_bReadOnly = bReadOnly;
    m_pRegistry->m_bAdmin = bAdmin;
    m_pRegistry->m_hKey = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    return m_pRegistry;
}

BOOL AFXAPI KVXPSetRegistryClass(CRuntimeClass* pClass)
{
    if (pClass != nullptr &&
        (pClass->m_pfnCreateObject == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPRegistry))))
        return FALSE;
    g_pRegistryClass = pClass;
    return TRUE;
}

CRuntimeClass* AFXAPI KVXPGetRegistryClass()
{
    return g_pRegistryClass;
}

CString* AFXAPI BuildRegistryPath(CString* pOut, LPCWSTR lpszBase, LPCWSTR lpszExplicitPath)
{
    if (lpszExplicitPath != nullptr && *lpszExplicitPath != L'\0')
    {
        *pOut = lpszExplicitPath;
        return pOut;
    }

    pOut->Empty();
    const CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pszRegistryKey == nullptr || pApp->m_pszProfileName == nullptr)
        return pOut;

    CString strPath = L"SOFTWARE\\";
    if (*pApp->m_pszRegistryKey != L'\0')
    {
        strPath += pApp->m_pszRegistryKey;
        strPath += L"\\";
    }
    strPath += pApp->m_pszProfileName;
    strPath += L"\\";
    if (lpszBase != nullptr)
        strPath += lpszBase;
    strPath += L"\\";
    *pOut = strPath;
    return pOut;
}

BOOL AFXAPI KVXPIsUsableRegistryPath(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    const int nLength = strPath.GetLength();
    const int nEnd = strPath[nLength - 1] == L'\\' ? nLength - 1 : nLength;
    int nStart = 0;
    while (nStart <= nEnd)
    {
        int nSep = strPath.Find(L'\\', nStart);
        if (nSep < 0 || nSep > nEnd)
            nSep = nEnd;
        if (nSep == nStart)
            return FALSE;
        nStart = nSep + 1;
    }
    return TRUE;
}
