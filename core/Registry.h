// The registry wrapper through which the library saves and loads its user-interface state,
// the scope object that hands one out, and the rule for the application's settings path.
#pragma once

#include "mfc/mfc.h"

#include <functional>

// Typed values relative to a current key: strings, 32-bit and 8-byte numbers, raw bytes, and
// objects and containers kept as binary values holding an archive.
class CKVXPRegistry : public CObject
{
    DECLARE_DYNCREATE(CKVXPRegistry)
public:
    CKVXPRegistry() = default;
    ~CKVXPRegistry() override;

    virtual BOOL ReadValueNames(CStringArray& names);
    virtual BOOL KeyExists(LPCWSTR lpszKey);
    virtual BOOL ValueExists(LPCWSTR lpszValue);
    // Both make the new key current; on failure the current key stays.
    virtual BOOL CreateKey(LPCWSTR lpszKey);
    virtual BOOL Open(LPCWSTR lpszKey);
    // The current key; the root when there is none.
    virtual HKEY GetRootKey();
    virtual void Close();
    virtual BOOL DeleteValue(LPCWSTR lpszValue);
    // Deletes the key and everything below it; the path is taken from the root chosen by bAdmin.
    virtual BOOL DeleteKey(LPCWSTR lpszKey, BOOL bAdmin);

    virtual BOOL WriteObject(LPCWSTR lpszValue, CObject* pObject);
    virtual BOOL WriteSerializable(LPCWSTR lpszValue, CObject& obj);
    virtual BOOL WriteObList(LPCWSTR lpszValue, CObList& list);
    virtual BOOL WriteBinary(LPCWSTR lpszValue, LPBYTE pData, UINT nBytes);
    virtual BOOL WritePoint(LPCWSTR lpszValue, const POINT& pt);
    virtual BOOL WriteRect(LPCWSTR lpszValue, const RECT& rect);
    virtual BOOL WriteWordArray(LPCWSTR lpszValue, CWordArray& arr);
    virtual BOOL WriteByteArray(LPCWSTR lpszValue, CByteArray& arr);
    virtual BOOL WriteStringArray(LPCWSTR lpszValue, CStringArray& arr);
    virtual BOOL WriteDWordArray(LPCWSTR lpszValue, CDWordArray& arr);
    virtual BOOL WriteStringList(LPCWSTR lpszValue, CStringList& list);
    virtual BOOL WriteString(LPCWSTR lpszValue, LPCWSTR lpszText);
    virtual BOOL WriteSize(LPCWSTR lpszValue, const SIZE& size);
    virtual BOOL WriteDWord(LPCWSTR lpszValue, DWORD dwValue);
    virtual BOOL WriteInt(LPCWSTR lpszValue, int nValue);

    // The object read is the caller's; pObject is left alone on failure.
    virtual BOOL ReadObject(LPCWSTR lpszValue, CObject*& pObject);
    // The same, failing unless the object read is of pExpectedClass or derived from it.
    BOOL ReadObject(LPCWSTR lpszValue, CObject*& pObject, CRuntimeClass* pExpectedClass);
    virtual BOOL ReadSerializable(LPCWSTR lpszValue, CObject& obj);
    // Deletes the objects the list holds before reading.
    virtual BOOL ReadObList(LPCWSTR lpszValue, CObList& list);
    // *ppData is allocated with new[]: the caller frees it with delete[]. An empty value gives NULL.
    virtual BOOL ReadBinary(LPCWSTR lpszValue, LPBYTE* ppData, UINT* pnBytes);
    virtual BOOL ReadRect(LPCWSTR lpszValue, RECT& rect);
    virtual BOOL ReadPoint(LPCWSTR lpszValue, POINT& pt);
    virtual BOOL ReadByteArray(LPCWSTR lpszValue, CByteArray& arr);
    virtual BOOL ReadWordArray(LPCWSTR lpszValue, CWordArray& arr);
    virtual BOOL ReadDWordArray(LPCWSTR lpszValue, CDWordArray& arr);
    virtual BOOL ReadStringArray(LPCWSTR lpszValue, CStringArray& arr);
    virtual BOOL ReadStringList(LPCWSTR lpszValue, CStringList& list);
    virtual BOOL ReadString(LPCWSTR lpszValue, CString& str);
    virtual BOOL ReadSize(LPCWSTR lpszValue, SIZE& size);
    virtual BOOL ReadInt(LPCWSTR lpszValue, int& nValue);
    virtual BOOL ReadDWord(LPCWSTR lpszValue, DWORD& dwValue);
    virtual BOOL ReadKeyNames(CStringArray& names);

    LONG m_nLastError = 0;
    DWORD m_dwLastType = 0;
    DWORD m_dwLastSize = 0;  // characters for strings written, bytes otherwise
    HKEY m_hKey = HKEY_CURRENT_USER;
    BOOL m_bAdmin = FALSE;
    CString m_strPath;
    BOOL m_bReadOnly = FALSE;

protected:
    HKEY RootKey(BOOL bAdmin) const { return bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    REGSAM KeyAccess() const
    {
        return m_bReadOnly ? (KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) : KEY_ALL_ACCESS;
    }
    // Makes hKey current, closing the key it replaces unless that is a root.
    void SetCurrentKey(HKEY hKey);
    // Stores what the callback writes into an archive as a binary value.
    BOOL WriteArchive(LPCWSTR lpszValue, UINT nGrowBytes, const std::function<void(CArchive&)>& store);
    // Loads the binary value through an archive; the callback gets the value's size and answers
    // whether what it read is well formed.
    BOOL ReadArchive(LPCWSTR lpszValue, const std::function<BOOL(CArchive&, UINT)>& load);
    // A value of any type holding exactly cbData bytes (at most 8).
    BOOL ReadFixed(LPCWSTR lpszValue, void* pData, DWORD cbData);
};

// Hands out one registry wrapper per use and deletes it when it goes out of scope.
class CKVXPRegistryProvider
{
public:
    CKVXPRegistryProvider() = default;
    ~CKVXPRegistryProvider();
    CKVXPRegistryProvider(const CKVXPRegistryProvider&) = delete;
    CKVXPRegistryProvider& operator=(const CKVXPRegistryProvider&) = delete;

    // Once a wrapper exists the arguments are ignored and the same wrapper is returned.
    CKVXPRegistry* GetRegistry(BOOL bAdmin, BOOL bReadOnly, BOOL bIgnoreClass = FALSE);

private:
    CKVXPRegistry* m_pRegistry = nullptr;
    void* m_pReserved = nullptr;
};

// The class providers create their wrappers from; NULL for CKVXPRegistry itself. The class must
// be creatable and derive from CKVXPRegistry, else it is refused and FALSE returned.
BOOL AFXAPI KVXPSetRegistryClass(CRuntimeClass* pClass);
CRuntimeClass* AFXAPI KVXPGetRegistryClass();

// "SOFTWARE\<registry key>\<profile name>\<base>\" from the application object, or the explicit
// path when it is not empty; empty when the application keeps no registry settings.
CString* AFXAPI BuildRegistryPath(CString* pOut, LPCWSTR lpszBase, LPCWSTR lpszExplicitPath = nullptr);

// TRUE for a key path that names a key below the root: not empty and without an empty component
// (one trailing backslash allowed). Savers and loaders refuse any other path, which would reach
// the root of the hive itself.
BOOL AFXAPI KVXPIsUsableRegistryPath(const CString& strPath);
