#include "mfc/mfc.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMessage, UINT nCode, UINT nID)
{
    for (; lpEntry->pfnInvoke != nullptr; ++lpEntry)
    {
        const UINT nEntryMessage = lpEntry->pnRegistered != nullptr ? *lpEntry->pnRegistered : lpEntry->nMessage;
        if (nEntryMessage == nMessage && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, nMessage, nCode, nID))
            return pEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::InvokeMessageEntry(const AFX_MSGMAP_ENTRY* pEntry, AFX_MSG_CALL& call)
{
    return pEntry->pfnInvoke(this, pEntry, call);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMessage = WM_COMMAND;
    UINT nEntryCode = static_cast<UINT>(nCode);
    // The negative CN_ codes stand as they are; others may carry their message in the high word.
    if (HIWORD(nEntryCode) != 0 && HIWORD(nEntryCode) != 0xFFFF)
    {
        nMessage = HIWORD(nEntryCode);
        nEntryCode = LOWORD(nEntryCode);
    }

    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMessage, nEntryCode, nID);
    if (pEntry == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr)
    {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }

    AFX_MSG_CALL call = {nMessage, 0, 0, nID, static_cast<int>(nEntryCode), pExtra, 0};
    BOOL bHandled = InvokeMessageEntry(pEntry, call);
    if (nEntryCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr)
    {
        // A handler that calls ContinueRouting lets the next target in the chain answer as well.
        auto pCmdUI = static_cast<CCmdUI*>(pExtra);
        bHandled = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
    }
    return bHandled;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;  // separators and invalid ids are not updated

    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info = {nullptr, nullptr};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}
