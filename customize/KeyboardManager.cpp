#include "mfc/mfc.h"

#include "customize/KeyboardManager.h"

#include <cwctype>

#include "core/Registry.h"
#include "core/Utilities.h"
#include "customize/KeyHelper.h"
#include "frames/FrameHelper.h"
#include "frames/FrameWnd.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr LPCWSTR kSection = L"KVXPKeyboardManager";
constexpr LPCWSTR kAcceleratorsValue = L"Accelerators";
constexpr UINT kTableMapHashSize = 17;
constexpr INT_PTR kTableMapBlockSize = 10;
constexpr UINT kDefaultFrameTableID = 0;
constexpr UINT kFirstKeypadDigit = 0x60;
constexpr UINT kLastKeypadDigit = 0x69;
// Mode 2 follows the toolbars' option of translating mnemonics through the layout, which the toolbar layer does
// not offer: it counts as off.
constexpr int kModeToolbarLayoutOption = 2;

// The registry value holds the entries as the system copies them out of a table.
static_assert(sizeof(ACCEL) == 6, "saved accelerators are 6-byte records");

CKVXPKeyboardManager* g_pKeyboardManager = nullptr;

// A copy of one table's entries, kept while the table stays the same so that lookups made for every
// key and every menu item do not copy the table each time.
struct CAcceleratorCache
{
    HACCEL hAccel = nullptr;
    CArray<ACCEL, ACCEL&> entries;

    void Refresh(HACCEL hTable)
    {
        if (hTable == hAccel)
            return;
        hAccel = hTable;
        const int nCount = ::CopyAcceleratorTableW(hTable, nullptr, 0);
        entries.SetSize(nCount > 0 ? nCount : 0);
        if (nCount > 0)
            ::CopyAcceleratorTableW(hTable, entries.GetData(), nCount);
    }

    void Free()
    {
        hAccel = nullptr;
        entries.RemoveAll();
    }
};

CAcceleratorCache g_cacheDefaultFrame;
CAcceleratorCache g_cacheOtherFrames;

CAcceleratorCache& CacheFor(HACCEL hAccel, BOOL bDefaultFrame)
{
    CAcceleratorCache& cache = bDefaultFrame ? g_cacheDefaultFrame : g_cacheOtherFrames;
    cache.Refresh(hAccel);
    return cache;
}

// FNOINVERT is obsolete and ignored when a key is translated, so it does not make a key different.
BYTE ModifiersOf(BYTE fVirt)
{
    return static_cast<BYTE>(fVirt & ~FNOINVERT);
}

HACCEL CreateTable(CArray<ACCEL, ACCEL&>& entries)
{
    if (entries.IsEmpty())
        return nullptr;
    return ::CreateAcceleratorTableW(entries.GetData(), static_cast<int>(entries.GetSize()));
}

HACCEL CopyTable(HACCEL hAccel)
{
    CArray<ACCEL, ACCEL&> entries;
    const int nCount = hAccel != nullptr ? ::CopyAcceleratorTableW(hAccel, nullptr, 0) : 0;
    if (nCount <= 0)
        return nullptr;
    entries.SetSize(nCount);
    ::CopyAcceleratorTableW(hAccel, entries.GetData(), nCount);
    return CreateTable(entries);
}

CString ProfilePath(LPCWSTR lpszProfile)
{
    CString strPath;
    BuildRegistryPath(&strPath, kSection, lpszProfile);
    return strPath;
}

CString TableKey(const CString& strProfilePath, UINT nTableID)
{
    CString strKey;
    strKey.Format(L"%sKVXKeyboard-%d", strProfilePath.GetString(), static_cast<int>(nTableID));
    return strKey;
}

// The resource the library's frame was loaded from, 0 for any other frame.
UINT DefaultResourceOf(CFrameWnd* pFrame)
{
    auto* pLibraryFrame = DYNAMIC_DOWNCAST(CKVXPFrameWnd, pFrame);
    return pLibraryFrame != nullptr ? pLibraryFrame->GetHelper().m_nIDResource : 0;
}

CFrameWnd* DefaultFrameOr(CFrameWnd* pFrame)
{
    return pFrame != nullptr ? pFrame : DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

// Calls fn for every multiple-document template of the application.
template <typename Fn> void ForEachMultiDocTemplate(Fn fn)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;)
    {
        if (auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos)))
            fn(pTemplate);
    }
}

HKL ApplicationKeyboardLayout()
{
    const CWinApp* pApp = AfxGetApp();
    return ::GetKeyboardLayout(pApp != nullptr ? pApp->m_nThreadID : 0);
}

// The characters the key types, or 0 when none; ToUnicodeEx flags as the caller needs them.
int TranslateKey(UINT nVirtKey, UINT nFlags, WCHAR (&szChars)[3])
{
    BYTE keyState[256] = {};
    if (!::GetKeyboardState(keyState))
        return 0;
    const HKL hkl = ApplicationKeyboardLayout();
    const UINT nScanCode = ::MapVirtualKeyExW(nVirtKey, MAPVK_VK_TO_VSC, hkl);
    const int nResult = ::ToUnicodeEx(nVirtKey, nScanCode, keyState, szChars, 2, nFlags, hkl);
    if (nResult <= 0)
        return 0;
    szChars[nResult > 2 ? 2 : nResult] = L'\0';
    return nResult;
}

// Replaces the frame's table by hAccel; the old table is destroyed unless another frame still uses it.
void SetFrameTable(CFrameWnd* pFrame, HACCEL hAccel, CList<HACCEL, HACCEL>& lstReplaced)
{
    if (pFrame->m_hAccelTable != nullptr && pFrame->m_hAccelTable != hAccel &&
        lstReplaced.Find(pFrame->m_hAccelTable) == nullptr)
        lstReplaced.AddTail(pFrame->m_hAccelTable);
    pFrame->m_hAccelTable = hAccel;
}

void DestroyReplacedTables(const CList<HACCEL, HACCEL>& lstReplaced)
{
    for (POSITION pos = lstReplaced.GetHeadPosition(); pos != nullptr;)
        ::DestroyAcceleratorTable(lstReplaced.GetNext(pos));
}
} // namespace

BOOL CKVXPKeyboardManager::s_bAllowReassign = TRUE;
BOOL CKVXPKeyboardManager::s_bAllowPrintableKeys = TRUE;

CKVXPKeyboardManager* AFXAPI GetKeyboardManager()
{
    return g_pKeyboardManager;
}

CKVXPKeyboardManager::CKVXPKeyboardManager() : m_mapEmptiedTables(kTableMapBlockSize)
{
    m_mapEmptiedTables.InitHashTable(kTableMapHashSize);
    g_pKeyboardManager = this;
}

CKVXPKeyboardManager::~CKVXPKeyboardManager()
{
    if (g_pKeyboardManager == this)
        g_pKeyboardManager = nullptr;
    CleanUp();
}

void AFXAPI CKVXPKeyboardManager::CleanUp()
{
    g_cacheDefaultFrame.Free();
    g_cacheOtherFrames.Free();
}

UINT CKVXPKeyboardManager::TableID(const CMultiDocTemplate* pTemplate)
{
    return pTemplate != nullptr ? pTemplate->m_nIDResource : kDefaultFrameTableID;
}

BOOL CKVXPKeyboardManager::HasTable(CMultiDocTemplate* pTemplate, CFrameWnd* pFrame) const
{
    const HACCEL hAccel = pTemplate != nullptr ? pTemplate->m_hAccelTable : pFrame->m_hAccelTable;
    BOOL bEmptied = FALSE;
    return hAccel != nullptr || m_mapEmptiedTables.Lookup(TableID(pTemplate), bEmptied);
}

void CKVXPKeyboardManager::SetEmptied(UINT nTableID, BOOL bEmptied)
{
    if (bEmptied)
        m_mapEmptiedTables.SetAt(nTableID, TRUE);
    else
        m_mapEmptiedTables.RemoveKey(nTableID);
}

// ---- Replacing tables ----

BOOL CKVXPKeyboardManager::UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, const ACCEL* pEntries,
                                                  int nEntries, CFrameWnd* pDefaultFrame)
{
    if (nEntries < 0 || (nEntries > 0 && pEntries == nullptr))
        return FALSE;

    // The system makes no table without entries: removing the last shortcut leaves the owner without one.
    HACCEL hAccel = nullptr;
    if (nEntries > 0)
    {
        CArray<ACCEL, ACCEL&> entries;
        entries.SetSize(nEntries);
        memcpy(entries.GetData(), pEntries, sizeof(ACCEL) * static_cast<size_t>(nEntries));
        hAccel = CreateTable(entries);
        if (hAccel == nullptr)
            return FALSE;
    }

    if (!InstallTable(pTemplate, hAccel, pDefaultFrame))
    {
        if (hAccel != nullptr)
            ::DestroyAcceleratorTable(hAccel);
        return FALSE;
    }
    SetEmptied(TableID(pTemplate), hAccel == nullptr);
    return TRUE;
}

BOOL CKVXPKeyboardManager::InstallTable(CMultiDocTemplate* pTemplate, HACCEL hAccel, CFrameWnd* pDefaultFrame)
{
    if (pTemplate != nullptr)
        InstallInTemplate(pTemplate, hAccel);
    else if (pDefaultFrame == nullptr && GetUtilities()->IsMultiFrameApp() &&
             !CKVXPFrameHelper::GetFrameList().IsEmpty())
        InstallInAllFrames(hAccel);
    else
    {
        CFrameWnd* pFrame = DefaultFrameOr(pDefaultFrame);
        if (pFrame == nullptr)
            return FALSE;
        CList<HACCEL, HACCEL> lstReplaced;
        SetFrameTable(pFrame, hAccel, lstReplaced);
        DestroyReplacedTables(lstReplaced);
    }
    // A destroyed table's handle may come back for another table: the copies are taken again.
    CleanUp();
    return TRUE;
}

void CKVXPKeyboardManager::InstallInTemplate(CMultiDocTemplate* pTemplate, HACCEL hAccel)
{
    const HACCEL hOld = pTemplate->m_hAccelTable;
    pTemplate->m_hAccelTable = hAccel;
    for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;)
    {
        CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
        for (POSITION posView = pDoc != nullptr ? pDoc->GetFirstViewPosition() : nullptr; posView != nullptr;)
        {
            CView* pView = pDoc->GetNextView(posView);
            CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
            if (pFrame != nullptr && pFrame->m_hAccelTable == hOld)
                pFrame->m_hAccelTable = hAccel;
        }
    }
    if (hOld != nullptr && hOld != hAccel)
        ::DestroyAcceleratorTable(hOld);
}

void CKVXPKeyboardManager::InstallInAllFrames(HACCEL hAccel)
{
    // Each frame owns its table, so every frame after the first gets a copy of its own.
    CList<HACCEL, HACCEL> lstReplaced;
    const CList<CFrameWnd*, CFrameWnd*>& lstFrames = CKVXPFrameHelper::GetFrameList();
    BOOL bFirst = TRUE;
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
    {
        CFrameWnd* pFrame = lstFrames.GetNext(pos);
        SetFrameTable(pFrame, bFirst ? hAccel : CopyTable(hAccel), lstReplaced);
        bFirst = FALSE;
    }
    DestroyReplacedTables(lstReplaced);
}

// ---- Registry ----

BOOL CKVXPKeyboardManager::SaveTable(const CString& strProfilePath, UINT nTableID, HACCEL hAccel)
{
    CArray<ACCEL, ACCEL&> entries;
    const int nCount = hAccel != nullptr ? ::CopyAcceleratorTableW(hAccel, nullptr, 0) : 0;
    if (nCount > 0)
    {
        entries.SetSize(nCount);
        ::CopyAcceleratorTableW(hAccel, entries.GetData(), nCount);
    }
    else
    {
        BOOL bEmptied = FALSE;
        // An empty value records that the user removed every shortcut; other owners without a table
        // have nothing to save.
        if (!m_mapEmptiedTables.Lookup(nTableID, bEmptied))
            return FALSE;
    }

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    if (!pRegistry->CreateKey(TableKey(strProfilePath, nTableID)))
        return FALSE;
    return pRegistry->WriteBinary(kAcceleratorsValue, reinterpret_cast<LPBYTE>(entries.GetData()),
                                  static_cast<UINT>(entries.GetSize() * sizeof(ACCEL)));
}

BOOL CKVXPKeyboardManager::LoadTable(const CString& strProfilePath, UINT nTableID, HACCEL& hAccel)
{
    hAccel = nullptr;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    if (!pRegistry->Open(TableKey(strProfilePath, nTableID)))
        return FALSE;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pRegistry->ReadBinary(kAcceleratorsValue, &pData, &nBytes))
        return FALSE;

    CArray<ACCEL, ACCEL&> entries;
    entries.SetSize(nBytes / sizeof(ACCEL));
    if (!entries.IsEmpty())
        memcpy(entries.GetData(), pData, static_cast<size_t>(entries.GetSize()) * sizeof(ACCEL));
    delete[] pData;
    if (entries.IsEmpty())
        return TRUE;

    // Commands hidden on the toolbars keep their keys, but the keys do nothing.
    for (INT_PTR i = 0; i < entries.GetSize(); i++)
    {
        if (!CKVXPToolBar::IsCommandPermitted(entries[i].cmd))
            entries[i].cmd = 0;
    }
    hAccel = CreateTable(entries);
    return hAccel != nullptr;
}

BOOL CKVXPKeyboardManager::SaveState(LPCWSTR lpszProfile, CFrameWnd* pDefaultFrame)
{
    const CString strPath = ProfilePath(lpszProfile);
    if (!KVXPIsUsableRegistryPath(strPath))
        return TRUE;

    ForEachMultiDocTemplate([&](CMultiDocTemplate* pTemplate) {
        if (HasTable(pTemplate, nullptr))
            SaveTable(strPath, TableID(pTemplate), pTemplate->m_hAccelTable);
    });
    if (CFrameWnd* pFrame = DefaultFrameOr(pDefaultFrame))
    {
        if (HasTable(nullptr, pFrame))
            SaveTable(strPath, kDefaultFrameTableID, pFrame->m_hAccelTable);
    }
    return TRUE;
}

BOOL CKVXPKeyboardManager::LoadState(LPCWSTR lpszProfile, CFrameWnd* pDefaultFrame)
{
    const CString strPath = ProfilePath(lpszProfile);
    if (!KVXPIsUsableRegistryPath(strPath))
        return TRUE;

    ForEachMultiDocTemplate([&](CMultiDocTemplate* pTemplate) {
        HACCEL hAccel = nullptr;
        if (HasTable(pTemplate, nullptr) && LoadTable(strPath, TableID(pTemplate), hAccel))
        {
            InstallInTemplate(pTemplate, hAccel);
            SetEmptied(TableID(pTemplate), hAccel == nullptr);
        }
    });

    CFrameWnd* pFrame = DefaultFrameOr(pDefaultFrame);
    HACCEL hAccel = nullptr;
    if (pFrame != nullptr && HasTable(nullptr, pFrame) && LoadTable(strPath, kDefaultFrameTableID, hAccel))
    {
        InstallTable(nullptr, hAccel, pFrame);
        SetEmptied(kDefaultFrameTableID, hAccel == nullptr);
    }
    CleanUp();
    return TRUE;
}

// ---- Reset ----

void CKVXPKeyboardManager::ResetAll()
{
    // Tables come from the module that holds the owner's menu, as the frames load them.
    auto loadResourceTable = [](UINT nResourceID) {
        const LPCWSTR lpszName = MAKEINTRESOURCEW(nResourceID);
        return ::LoadAcceleratorsW(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
    };

    ForEachMultiDocTemplate([&](CMultiDocTemplate* pTemplate) {
        if (!HasTable(pTemplate, nullptr))
            return;
        if (const HACCEL hAccel = loadResourceTable(pTemplate->m_nIDResource))
        {
            InstallInTemplate(pTemplate, hAccel);
            SetEmptied(TableID(pTemplate), FALSE);
        }
    });

    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame != nullptr && HasTable(nullptr, pFrame))
    {
        const UINT nResourceID = DefaultResourceOf(pFrame);
        if (const HACCEL hAccel = nResourceID != 0 ? loadResourceTable(nResourceID) : nullptr)
        {
            InstallTable(nullptr, hAccel, pFrame);
            SetEmptied(kDefaultFrameTableID, FALSE);
        }
    }
    CleanUp();
}

// ---- Lookups ----

BOOL AFXAPI CKVXPKeyboardManager::GetShortcutText(UINT nCmdID, CString& strText, CFrameWnd* pFrame,
                                                 BOOL bDefaultFrame, ACCEL* pFound)
{
    strText.Empty();
    const HACCEL hAccel = pFrame != nullptr ? pFrame->GetDefaultAccelerator() : nullptr;
    if (hAccel == nullptr)
        return FALSE;
    CAcceleratorCache& cache = CacheFor(hAccel, bDefaultFrame);
    for (INT_PTR i = 0; i < cache.entries.GetSize(); i++)
    {
        const ACCEL& entry = cache.entries[i];
        if (entry.cmd != nCmdID)
            continue;
        if (pFound != nullptr)
            *pFound = entry;
        CKVXPKeyHelper(&entry).Format(strText);
        return TRUE;
    }
    return FALSE;
}

UINT AFXAPI CKVXPKeyboardManager::FindCommandForKey(WORD key, BYTE fVirt, CFrameWnd* pFrame, BOOL bDefaultFrame)
{
    const HACCEL hAccel = pFrame != nullptr ? pFrame->GetDefaultAccelerator() : nullptr;
    if (hAccel == nullptr)
        return 0;
    const CAcceleratorCache& cache = CacheFor(hAccel, bDefaultFrame);
    for (INT_PTR i = 0; i < cache.entries.GetSize(); i++)
    {
        const ACCEL& entry = cache.entries[i];
        if (entry.key == key && ModifiersOf(entry.fVirt) == ModifiersOf(fVirt))
            return entry.cmd;
    }
    return 0;
}

// ---- Keys and characters ----

BOOL AFXAPI CKVXPKeyboardManager::IsPrintableKey(UINT nVirtKey, BOOL bExcludeEnterEscape)
{
    CString strChar;
    return GetKeyCharacter(nVirtKey, strChar, bExcludeEnterEscape);
}

BOOL AFXAPI CKVXPKeyboardManager::GetKeyCharacter(UINT nVirtKey, CString& strChar, BOOL bExcludeEnterEscape)
{
    strChar.Empty();
    if (bExcludeEnterEscape && (nVirtKey == VK_RETURN || nVirtKey == VK_ESCAPE))
        return FALSE;
    WCHAR szChars[3] = {};
    if (TranslateKey(nVirtKey, 0, szChars) > 0)
        strChar = szChars;
    return !strChar.IsEmpty();
}

UINT AFXAPI CKVXPKeyboardManager::TranslateCharToUpper(UINT nChar, int nMode)
{
    const BOOL bAltHeld = ::GetKeyState(VK_MENU) < 0;
    const BOOL bKeypadDigit = nChar >= kFirstKeypadDigit && nChar <= kLastKeypadDigit && !bAltHeld;
    const BOOL bModeAsksLayout = nMode != 0 && nMode != kModeToolbarLayoutOption;
    if (bKeypadDigit || bModeAsksLayout)
    {
        WCHAR szChars[3] = {};
        if (TranslateKey(nChar, 1, szChars) > 0)
        {
            ::CharUpperW(szChars);
            return szChars[0];
        }
    }
    if ((nChar >= 'A' && nChar <= 'Z') || bAltHeld)
        return nChar;
    return static_cast<UINT>(std::towupper(static_cast<wint_t>(nChar)));
}
