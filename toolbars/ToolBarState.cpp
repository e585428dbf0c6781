// A toolbar's buttons and name kept in the registry, merged with its resource on the way back, and the options
// every toolbar shares.
#include "toolbars/ToolBar.h"

#include <memory>

#include "core/Registry.h"
#include "core/Workspace.h"
#include "docking/DockBar.h"
#include "themes/VisualManager.h"
#include "toolbars/CommandUsage.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarHelpers.h"

namespace
{
constexpr LPCWSTR kToolbarsSection = L"KVXToolBars";
constexpr LPCWSTR kToolbarKeyName = L"KVXToolBar";
constexpr LPCWSTR kParametersKey = L"KVXToolbarParameters";
constexpr UINT kMemFileGrowth = 1024;
// The packed workspace version from which the bar's archive ends with the most recently used length.
constexpr int kVersionWithMRULength = 0x60200;

void DeleteObjects(CObList& lst)
{
    while (!lst.IsEmpty())
        delete lst.RemoveHead();
}

BOOL UsesOriginalItems()
{
    const CKVXPWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr && pWorkspace->m_bResourceSmartUpdate;
}

BOOL ReadsMRULength()
{
    const CKVXPWorkspace* pWorkspace = GetWorkspace();
    const int nVersion = pWorkspace != nullptr ? pWorkspace->GetStoredVersion() : -1;
    return nVersion == -1 || nVersion >= kVersionWithMRULength;
}

CString ParametersKey(LPCWSTR lpszProfileName)
{
    CString strPrefix;
    BuildRegistryPath(&strPrefix, kToolbarsSection, lpszProfileName);
    CString strKey;
    strKey.Format(L"%s%s", strPrefix.GetString(), kParametersKey);
    return strKey;
}

// The profile's parameters key, opened for reading through the provider; nullptr when it is not there.
CKVXPRegistry* OpenParametersKey(CKVXPRegistryProvider& provider, LPCWSTR lpszProfileName)
{
    const CString strKey = ParametersKey(lpszProfileName);
    if (!KVXPIsUsableRegistryPath(strKey))
        return nullptr;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE);
    return pRegistry != nullptr && pRegistry->Open(strKey) ? pRegistry : nullptr;
}

CKVXPToolbarButton* NewCopyOf(const CKVXPToolbarButton& button, BOOL bLocked)
{
    CObject* pObject = button.GetRuntimeClass()->CreateObject();
    auto* pCopy = pObject != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolbarButton, pObject) : nullptr;
    if (pCopy == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    pCopy->CopyButtonFrom(button);
    pCopy->m_bLocked = bLocked;
    return pCopy;
}

BOOL ContainsSameButton(const CObList& lst, const CKVXPToolbarButton& button)
{
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
    {
        if (static_cast<const CKVXPToolbarButton*>(lst.GetNext(pos))->IsSameButton(button))
            return TRUE;
    }
    return FALSE;
}
} // namespace

void CKVXPToolBar::Serialize(CArchive& ar)
{
    CKVXPBaseToolBar::Serialize(ar);
    if (m_bLocked)
        return;

    if (ar.IsStoring())
    {
        CObList lstDraggable;
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        {
            auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos));
            if (pButton != m_pCustomizeButton && pButton->CanDrag())
                lstDraggable.AddTail(pButton);
        }
        lstDraggable.Serialize(ar);
        ar << static_cast<DWORD>(m_bTextLabels);
        CString strName;
        if (GetSafeHwnd() != nullptr)
            GetWindowText(strName);
        ar << strName;
        ar << static_cast<DWORD>(GetMRUWidth());
        return;
    }

    // Sound behaviour: everything is read into locals first, so that a truncated or corrupt value leaves the bar
    // as its resource filled it, chevron included.
    CObList lstRead;
    DWORD dwTextLabels = 0;
    CString strName;
    DWORD dwMRUWidth = 0;
    const BOOL bReadMRU = ReadsMRULength();
    BOOL bEmptyEntry = FALSE;
    try
    {
        lstRead.Serialize(ar);
        for (POSITION pos = lstRead.GetHeadPosition(); pos != nullptr;)
        {
            CObject* pObject = lstRead.GetNext(pos);
            if (pObject == nullptr)
                bEmptyEntry = TRUE;
            else if (!pObject->IsKindOf(RUNTIME_CLASS(CKVXPToolbarButton)))
                AfxThrowArchiveException(CArchiveException::badClass);
        }
        if (!bEmptyEntry)
        {
            ar >> dwTextLabels;
            ar >> strName;
            if (bReadMRU)
                ar >> dwMRUWidth;
        }
    }
    catch (CException* pEx)
    {
        pEx->Delete();
        DeleteObjects(lstRead);
        m_bStateLoadFailed = TRUE;
        return;
    }

    CKVXPToolbarButton* pCustomize = nullptr;
    if (m_pCustomizeButton != nullptr)
        pCustomize = NewCopyOf(*m_pCustomizeButton, m_pCustomizeButton->m_bLocked);
    RemoveAllButtons();

    if (bEmptyEntry)
    {
        DeleteObjects(lstRead);
        delete pCustomize;
        if (HasResetState())
            ResetToDefault();
        AdjustAfterChange();
        return;
    }

    while (!lstRead.IsEmpty())
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(lstRead.RemoveHead());
        pButton->m_nStyle &= ~static_cast<UINT>(TBBS_PRESSED | TBBS_CHECKED);
        m_lstButtons.AddTail(pButton);
        pButton->AttachToParent(this);
    }
    if (AllowsTextLabels())
        m_bTextLabels = static_cast<BOOL>(dwTextLabels);
    if (pCustomize != nullptr)
    {
        m_lstButtons.AddTail(pCustomize);
        pCustomize->AttachToParent(this);
        m_pCustomizeButton = pCustomize;
    }
    AdjustAfterChange();
    if (GetSafeHwnd() != nullptr)
        SetWindowText(strName);

    if (!s_bKeepNonPermittedHidden)
    {
        for (int i = GetButtonCount() - 1; i >= 0; --i)
        {
            const CKVXPToolbarButton* pButton = GetButtonAt(i);
            if (pButton != m_pCustomizeButton && !IsCommandPermitted(pButton->m_nID))
                RemoveButtonAt(i);
        }
    }
    if (bReadMRU)
        SetMRUWidth(static_cast<int>(dwMRUWidth));
    RebuildMnemonicMap();
}

BOOL CKVXPToolBar::SaveBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildBarKey(kToolbarsSection, kToolbarKeyName, lpszProfileName, nIndex, uiID);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    try
    {
        CMemFile file(kMemFileGrowth);
        {
            CArchive ar(&file, CArchive::store, kArchiveBufferSize);
            Serialize(ar);
            ar.Close();
        }
        nBytes = static_cast<UINT>(file.GetLength());
        pData = file.Detach();
    }
    catch (CMemoryException* pEx)
    {
        pEx->Delete();
        std::free(pData);
        pData = nullptr;
    }

    BOOL bWritten = pData != nullptr;
    if (pData != nullptr)
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = OpenBarKey(provider, strKey, FALSE);
        if (pRegistry == nullptr)
            bWritten = FALSE;
        else
        {
            if (GetSafeHwnd() != nullptr)
            {
                CString strName;
                GetWindowText(strName);
                bWritten = pRegistry->WriteString(L"Name", strName);
            }
            const BOOL bButtons = pRegistry->WriteBinary(L"Buttons", pData, nBytes);
            bWritten = bWritten && bButtons;
            if (bButtons && UsesOriginalItems())
                WriteOriginalItems(*pRegistry);
            WriteResetItems(*pRegistry);
        }
        std::free(pData);
    }
    const BOOL bBase = CKVXPBaseToolBar::SaveBarState(lpszProfileName, nIndex, uiID);
    return bBase && bWritten;
}

BOOL CKVXPToolBar::LoadBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildBarKey(kToolbarsSection, kToolbarKeyName, lpszProfileName, nIndex, uiID);
    BOOL bLoaded = FALSE;
    {
        CKVXPRegistryProvider provider;
        CKVXPRegistry* pRegistry = OpenBarKey(provider, strKey, TRUE);
        if (pRegistry == nullptr)
            return FALSE;
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        if (!pRegistry->ReadBinary(L"Buttons", &pData, &nBytes))
            return FALSE;

        m_bStateLoadFailed = FALSE;
        try
        {
            CMemFile file(pData, nBytes);
            CArchive ar(&file, CArchive::load, kArchiveBufferSize);
            Serialize(ar);
        }
        catch (CException* pEx)
        {
            pEx->Delete();
            m_bStateLoadFailed = TRUE;
        }
        delete[] pData;
        bLoaded = !m_bStateLoadFailed;
        m_bStateLoadFailed = FALSE;

        ReadResetItems(*pRegistry);
        if (bLoaded && UsesOriginalItems())
            ReadOriginalItems(*pRegistry);
    }

    const BOOL bBase = CKVXPBaseToolBar::LoadBarState(lpszProfileName, nIndex, uiID);
    if (GetSafeHwnd() != nullptr)
    {
        AdjustAfterChange();
        CKVXPDockBar* pDockBar = GetParentDockBar();
        CKVXPDockBarRow* pRow = GetDockBarRow();
        if (pDockBar != nullptr && pRow != nullptr)
        {
            const BOOL bHorz = IsHorizontalBar();
            const CSize size = ComputeStretchSize(FALSE, bHorz);
            pDockBar->ResizeRowBy(pRow, bHorz ? size.cy : size.cx);
        }
    }
    // Sound behaviour: a value that could not be read is reported even though the bar keeps working.
    return bLoaded && bBase;
}

BOOL CKVXPToolBar::RemoveSavedState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildBarKey(kToolbarsSection, kToolbarKeyName, lpszProfileName, nIndex, uiID);
    if (!KVXPIsUsableRegistryPath(strKey))
        return FALSE;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    return pRegistry != nullptr && pRegistry->DeleteKey(strKey, FALSE);
}

BOOL CKVXPToolBar::WriteOriginalItems(CKVXPRegistry& reg)
{
    if (m_lstOrigButtons.IsEmpty())
        return FALSE;
    return reg.WriteObList(L"OriginalItems", m_lstOrigButtons);
}

BOOL CKVXPToolBar::ReadOriginalItems(CKVXPRegistry& reg)
{
    CObList lstSaved;
    if (!reg.ReadObList(L"OriginalItems", lstSaved))
    {
        DeleteObjects(lstSaved);
        return FALSE;
    }
    SetButtonsFromList(lstSaved);
    DeleteObjects(lstSaved);
    return TRUE;
}

BOOL CKVXPToolBar::WriteResetItems(CKVXPRegistry& reg)
{
    if (!m_lstResetButtons.IsEmpty())
        reg.WriteObList(L"OrigResetItems", m_lstResetButtons);
    return TRUE;
}

BOOL CKVXPToolBar::ReadResetItems(CKVXPRegistry& reg)
{
    CObList lstRead;
    if (reg.ValueExists(L"OrigResetItems") && reg.ReadObList(L"OrigResetItems", lstRead))
    {
        CObList lstButtons;
        while (!lstRead.IsEmpty())
        {
            CObject* pObject = lstRead.RemoveHead();
            if (pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CKVXPToolbarButton)))
                lstButtons.AddTail(pObject);
            else
                delete pObject;
        }
        if (!lstButtons.IsEmpty())
        {
            DeleteButtonList(m_lstResetButtons);
            m_lstResetButtons.AddTail(&lstButtons);
        }
    }
    DeleteObjects(lstRead);
    return TRUE;
}

void CKVXPToolBar::SetOriginalItems(CObList& lst)
{
    DeleteButtonList(m_lstOrigButtons);
    m_lstOrigButtons.AddTail(&lst);
    lst.RemoveAll();
}

BOOL CKVXPToolBar::SetButtonsFromList(CObList& lstSavedOriginal)
{
    m_bOriginalItemsChanged = FALSE;
    for (POSITION pos = lstSavedOriginal.GetHeadPosition(); pos != nullptr;)
    {
        const CObject* pObject = lstSavedOriginal.GetNext(pos);
        if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CKVXPToolbarButton)))
            return FALSE;
    }

    BOOL bChanged = FALSE;
    for (POSITION pos = lstSavedOriginal.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pSaved = static_cast<const CKVXPToolbarButton*>(lstSavedOriginal.GetNext(pos));
        if (ContainsSameButton(m_lstOrigButtons, *pSaved))
            continue;
        bChanged = TRUE;
        const int iIndex = FindCommandIndex(pSaved->m_nID);
        if (iIndex >= 0 && GetButtonAt(iIndex) != m_pCustomizeButton)
            RemoveButtonAt(iIndex);
    }

    // The XML description can give a command a richer button than the plain one; it is read once, on demand.
    std::unique_ptr<CKVXPToolBar> pXmlBar;
    BOOL bXmlTried = FALSE;
    int iOriginal = 0;
    for (POSITION pos = m_lstOrigButtons.GetHeadPosition(); pos != nullptr; ++iOriginal)
    {
        const auto* pCurrent = static_cast<const CKVXPToolbarButton*>(m_lstOrigButtons.GetNext(pos));
        if (ContainsSameButton(lstSavedOriginal, *pCurrent))
            continue;
        bChanged = TRUE;
        const int iInsertAt = std::min(iOriginal, GetButtonCount());
        if (pCurrent->m_nID == 0)
        {
            InsertSeparator(iInsertAt);
            continue;
        }
        if (!bXmlTried)
        {
            bXmlTried = TRUE;
            pXmlBar = std::make_unique<CKVXPToolBar>();
            pXmlBar->m_bLocked = m_bLocked;
            pXmlBar->m_iImagesOffset = m_iImagesOffset;
            if (!pXmlBar->LoadFromXmlResource(m_uiOriginalResID))
                pXmlBar.reset();
        }
        const CKVXPToolbarButton* pXmlButton = pXmlBar != nullptr ? pXmlBar->FindButtonById(pCurrent->m_nID) : nullptr;
        CKVXPToolbarButton* pNew = nullptr;
        if (pXmlButton != nullptr)
        {
            pNew = NewCopyOf(*pXmlButton, m_bLocked);
        }
        else
        {
            int iImage = -1;
            if (!s_DefaultImages.Lookup(pCurrent->m_nID, iImage))
                iImage = -1;
            pNew = new CKVXPToolbarButton(pCurrent->m_nID, iImage, nullptr, FALSE, m_bLocked);
        }
        if (pNew != nullptr && InsertButtonObject(pNew, iInsertAt) < 0)
            delete pNew;
    }

    if (lstSavedOriginal.GetCount() == m_lstOrigButtons.GetCount())
    {
        POSITION posSaved = lstSavedOriginal.GetHeadPosition();
        POSITION posCurrent = m_lstOrigButtons.GetHeadPosition();
        while (posSaved != nullptr && posCurrent != nullptr)
        {
            const auto* pSaved = static_cast<const CKVXPToolbarButton*>(lstSavedOriginal.GetNext(posSaved));
            const auto* pCurrent = static_cast<const CKVXPToolbarButton*>(m_lstOrigButtons.GetNext(posCurrent));
            if (!pSaved->IsSameButton(*pCurrent))
                bChanged = TRUE;
        }
    }
    else
    {
        bChanged = TRUE;
    }

    if (bChanged)
        RebuildMnemonicMap();
    m_bOriginalItemsChanged = bChanged;
    return bChanged;
}

BOOL AFXAPI CKVXPToolBar::SaveParameters(LPCWSTR lpszProfileName)
{
    const CString strKey = ParametersKey(lpszProfileName);
    if (!KVXPIsUsableRegistryPath(strKey))
        return FALSE;
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, FALSE);
    if (pRegistry == nullptr || !pRegistry->CreateKey(strKey))
        return FALSE;
    CKVXPCommandUsage* pUsage = GetCommandUsage();
    CKVXPCommandUsage usageEmpty;
    return pRegistry->WriteInt(L"Tooltips", s_bShowTooltips) &&
           pRegistry->WriteInt(L"ShortcutKeys", s_bShowShortcutKeys) &&
           pRegistry->WriteInt(L"LargeIcons", s_bLargeIcons) &&
           pRegistry->WriteInt(L"MenuAnimation", CKVXPPopupMenu::GetAnimationType(TRUE)) &&
           pRegistry->WriteInt(L"RecentlyUsedMenus", s_bRecentlyUsedMenus) &&
           pRegistry->WriteInt(L"MenuShadows", CKVXPPopupMenu::AreMenuShadows()) &&
           pRegistry->WriteInt(L"ShowAllMenusAfterDelay", s_bShowAllMenusAfterDelay) &&
           pRegistry->WriteInt(L"Look2000", CKVXPVisualManager::GetCurrent()->IsLook2000()) &&
           pRegistry->WriteSerializable(L"CommandsUsage", pUsage != nullptr ? *pUsage : usageEmpty);
}

BOOL AFXAPI CKVXPToolBar::LoadParameters(LPCWSTR lpszProfileName)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = OpenParametersKey(provider, lpszProfileName);
    if (pRegistry == nullptr)
        return FALSE;

    int nTooltips = s_bShowTooltips;
    int nShortcuts = s_bShowShortcutKeys;
    int nLargeIcons = s_bLargeIcons;
    int nAnimation = 0;
    int nRecentlyUsed = s_bRecentlyUsedMenus;
    int nShadows = CKVXPPopupMenu::AreMenuShadows();
    int nShowAllAfterDelay = s_bShowAllMenusAfterDelay;
    int nLook2000 = 0;
    BOOL bAnimationRead = FALSE;
    BOOL bLook2000Read = FALSE;
    // The values are read in order until the first missing one.
    if (pRegistry->ReadInt(L"Tooltips", nTooltips) && pRegistry->ReadInt(L"ShortcutKeys", nShortcuts) &&
        pRegistry->ReadInt(L"LargeIcons", nLargeIcons) &&
        (bAnimationRead = pRegistry->ReadInt(L"MenuAnimation", nAnimation)) != FALSE &&
        pRegistry->ReadInt(L"RecentlyUsedMenus", nRecentlyUsed) && pRegistry->ReadInt(L"MenuShadows", nShadows) &&
        pRegistry->ReadInt(L"ShowAllMenusAfterDelay", nShowAllAfterDelay) &&
        (bLook2000Read = pRegistry->ReadInt(L"Look2000", nLook2000)) != FALSE)
    {
        if (CKVXPCommandUsage* pUsage = GetCommandUsage(); pUsage != nullptr)
            pRegistry->ReadSerializable(L"CommandsUsage", *pUsage);
    }

    s_bShowTooltips = nTooltips;
    s_bShowShortcutKeys = nShortcuts;
    s_bRecentlyUsedMenus = nRecentlyUsed;
    CKVXPPopupMenu::EnableMenuShadows(nShadows);
    s_bShowAllMenusAfterDelay = nShowAllAfterDelay;
    CKVXPPopupMenu::SetAnimationType(bAnimationRead ? nAnimation : 0);
    // Toolbars already at the sizes of the option read keep their layout.
    if (!AreLargeIconsApplied(nLargeIcons))
        SetLargeIcons(nLargeIcons);
    CKVXPVisualManager::GetCurrent()->SetLook2000(bLook2000Read ? nLook2000 : FALSE);
    return TRUE;
}

BOOL AFXAPI CKVXPToolBar::LoadLargeIconsParameter(LPCWSTR lpszProfileName)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = OpenParametersKey(provider, lpszProfileName);
    if (pRegistry == nullptr)
        return FALSE;
    int nLargeIcons = s_bLargeIcons;
    if (!pRegistry->ReadInt(L"LargeIcons", nLargeIcons))
        return FALSE;
    s_bLargeIcons = nLargeIcons;
    return TRUE;
}
