#include "mfc/mfc.h"

#include "core/CommandManager.h"

#include "core/Registry.h"

namespace
{
constexpr int kBlockSize = 10;
constexpr UINT kHashSize = 17;
constexpr int kMaxBadgeNumber = 99;

constexpr LPCWSTR kCommandsWithoutImages = L"CommandsWithoutImages";
constexpr LPCWSTR kMenuUserImages = L"MenuUserImages";

// FALSE when there is no settings path or it would reach the root of the hive.
BOOL BuildSectionPath(LPCWSTR lpszProfile, CString& strSection)
{
    CString strBase;
    BuildRegistryPath(&strBase, L"KVXToolBars", lpszProfile);
    if (!KVXPIsUsableRegistryPath(strBase))
        return FALSE;
    strSection.Format(L"%sKVXCommandManager", strBase.GetString());
    return TRUE;
}

// Made while the other statics start, and reached through a function so that a static of another file
// that registers images during its own start-up still finds it constructed.
CKVXPCommandManager& TheCommandManager()
{
    static CKVXPCommandManager manager;
    return manager;
}

[[maybe_unused]] CKVXPCommandManager* const g_pCommandManagerAtStart = &TheCommandManager();

}  // namespace

CKVXPCommandManager* GetCommandManager()
{
    return &TheCommandManager();
}

int GetCmdImage(UINT nCmdID, BOOL bUserImage)
{
    return GetCommandManager()->GetCmdImage(nCmdID, bUserImage);
}

CKVXPCommandManager::CKVXPCommandManager()
    : m_mapStdImages(kBlockSize),
      m_mapUserImages(kBlockSize),
      m_lstCommandsWithoutImages(kBlockSize),
      m_mapMenuUserImages(kBlockSize),
      m_mapBadgeNumbers(kBlockSize),
      m_mapBadgeExtras(kBlockSize),
      m_nMaxBadgeNumber(kMaxBadgeNumber)
{
    // The tables are allocated on the first entry, so an unused manager holds no memory.
    m_mapStdImages.InitHashTable(kHashSize, FALSE);
    m_mapUserImages.InitHashTable(kHashSize, FALSE);
    m_mapMenuUserImages.InitHashTable(kHashSize, FALSE);
    m_mapBadgeNumbers.InitHashTable(kHashSize, FALSE);
    m_mapBadgeExtras.InitHashTable(kHashSize, FALSE);
}

CKVXPCommandManager::~CKVXPCommandManager() = default;

void CKVXPCommandManager::SetCmdImage(UINT nCmdID, int nImage, BOOL bUserImage)
{
    if (nCmdID == 0 || nCmdID == static_cast<UINT>(-1))
        return;

    int nOther = 0;
    if (bUserImage)
    {
        if (!m_mapStdImages.Lookup(nCmdID, nOther))
            m_mapUserImages.SetAt(nCmdID, nImage);
    }
    else
    {
        if (!m_mapUserImages.Lookup(nCmdID, nOther))
            m_mapStdImages.SetAt(nCmdID, nImage);
    }
}

int CKVXPCommandManager::GetCmdImage(UINT nCmdID, BOOL bUserImage) const
{
    int nImage = -1;
    if (!(bUserImage ? m_mapUserImages : m_mapStdImages).Lookup(nCmdID, nImage))
        return -1;
    return nImage;
}

void CKVXPCommandManager::ClearUserCmdImage(UINT nCmdID)
{
    // Removing the last entry also frees the map's table and blocks.
    m_mapUserImages.RemoveKey(nCmdID);
}

void CKVXPCommandManager::EnableMenuItemImage(UINT nCmdID, BOOL bEnable, int nUserImage)
{
    if (!bEnable)
    {
        m_mapMenuUserImages.RemoveKey(nCmdID);
        if (m_lstCommandsWithoutImages.Find(nCmdID) == nullptr)
            m_lstCommandsWithoutImages.AddTail(nCmdID);
        return;
    }

    // Saved settings edited by hand may name a command twice: every occurrence goes.
    for (POSITION pos = m_lstCommandsWithoutImages.Find(nCmdID); pos != nullptr;
         pos = m_lstCommandsWithoutImages.Find(nCmdID))
        m_lstCommandsWithoutImages.RemoveAt(pos);

    if (nUserImage < 0)
        m_mapMenuUserImages.RemoveKey(nCmdID);
    else
        m_mapMenuUserImages.SetAt(nCmdID, nUserImage);
}

BOOL CKVXPCommandManager::IsMenuItemWithoutImage(UINT nCmdID) const
{
    return m_lstCommandsWithoutImages.Find(nCmdID) != nullptr;
}

int CKVXPCommandManager::GetMenuItemUserImage(UINT nCmdID) const
{
    int nImage = -1;
    if (!m_mapMenuUserImages.Lookup(nCmdID, nImage))
        return -1;
    return nImage;
}

VARIANT* CKVXPCommandManager::GetCommandValue(VARIANT* pOut, UINT nCmdID, VARTYPE vt, DWORD dwFlags)
{
    if (pOut == nullptr)
        return nullptr;

    // A value the caller left in pOut is released rather than overwritten.
    ::VariantClear(pOut);
    ::VariantInit(pOut);

    // The permanent toolbars are asked first, then the ribbon bars of the top-level frames; the
    // first control that has the command answers. Until those controls exist no command is bound.
    static_cast<void>(nCmdID);
    static_cast<void>(vt);
    static_cast<void>(dwFlags);
    return pOut;
}

BOOL CKVXPCommandManager::LoadState(LPCWSTR lpszProfile)
{
    CString strSection;
    if (!BuildSectionPath(lpszProfile, strSection))
        return FALSE;

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    if (pRegistry == nullptr || !pRegistry->Open(strSection))
        return FALSE;

    // Each value is taken whole or not at all: a damaged one leaves the list empty and the menu
    // images as they were, and the next save writes them afresh.
    m_lstCommandsWithoutImages.RemoveAll();
    CList<UINT, UINT> commands(10);
    if (!pRegistry->ReadSerializable(kCommandsWithoutImages, commands))
        return FALSE;
    m_lstCommandsWithoutImages.AddTail(&commands);

    CMap<UINT, UINT, int, int> menuImages(10);
    if (!pRegistry->ReadSerializable(kMenuUserImages, menuImages))
        return FALSE;
    // The saved menu images add to those already set, as the map's own loading does.
    for (POSITION pos = menuImages.GetStartPosition(); pos != nullptr;)
    {
        UINT nCmdID = 0;
        int nImage = 0;
        menuImages.GetNextAssoc(pos, nCmdID, nImage);
        m_mapMenuUserImages[nCmdID] = nImage;
    }
    return TRUE;
}

BOOL CKVXPCommandManager::SaveState(LPCWSTR lpszProfile)
{
    CString strSection;
    if (!BuildSectionPath(lpszProfile, strSection))
        return FALSE;

    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    if (pRegistry == nullptr || !pRegistry->CreateKey(strSection))
        return FALSE;

    if (!pRegistry->WriteSerializable(kCommandsWithoutImages, m_lstCommandsWithoutImages))
        return FALSE;
    return pRegistry->WriteSerializable(kMenuUserImages, m_mapMenuUserImages);
}

void CKVXPCommandManager::CleanUp()
{
    m_mapStdImages.RemoveAll();
    m_mapUserImages.RemoveAll();
    m_lstCommandsWithoutImages.RemoveAll();
    m_mapMenuUserImages.RemoveAll();
}
