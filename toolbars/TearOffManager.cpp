#include "toolbars/TearOffManager.h"

#include "toolbars/ToolbarHelpers.h"

#include <cwchar>

namespace
{
CKVXPTearOffManager* g_pTearOffManager = nullptr;

constexpr WCHAR kCodeMark = 1;

CString MenuText(HMENU hMenu, int iPos)
{
    CString strText;
    const int nLen = ::GetMenuStringW(hMenu, static_cast<UINT>(iPos), nullptr, 0, MF_BYPOSITION);
    if (nLen >= 1)
    {
        ::GetMenuStringW(hMenu, static_cast<UINT>(iPos), strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
        strText.ReleaseBuffer();
    }
    return strText;
}
} // namespace

CKVXPTearOffManager* AFXAPI GetTearOffManager()
{
    return g_pTearOffManager;
}

void AFXAPI SetTearOffManager(CKVXPTearOffManager* pManager)
{
    g_pTearOffManager = pManager;
}

CKVXPTearOffManager::CKVXPTearOffManager(UINT uiFirstID, UINT uiLastID) : m_uiFirstID(0), m_uiLastID(0)
{
    Initialize(uiFirstID, uiLastID);
}

CKVXPTearOffManager::~CKVXPTearOffManager()
{
    if (g_pTearOffManager == this)
        g_pTearOffManager = nullptr;
}

BOOL CKVXPTearOffManager::Initialize(UINT uiFirstID, UINT uiLastID)
{
    m_uiFirstID = uiFirstID;
    m_uiLastID = uiLastID;
    m_arIdUse.RemoveAll();
    // Signed on purpose: a reversed range counts as empty instead of wrapping to a huge one.
    const INT_PTR nCount = static_cast<INT_PTR>(static_cast<long long>(uiLastID) - uiFirstID + 1);
    if (uiFirstID == 0 || uiLastID == 0 || nCount <= 0)
        return FALSE;
    m_arIdUse.SetSize(nCount);
    for (INT_PTR i = 0; i < nCount; i++)
        m_arIdUse[i] = 0;
    return TRUE;
}

BOOL CKVXPTearOffManager::IsInRange(UINT uiID) const
{
    return uiID - m_uiFirstID < static_cast<UINT>(m_arIdUse.GetSize());
}

int CKVXPTearOffManager::GetIdUse(UINT uiID) const
{
    return IsInRange(uiID) ? m_arIdUse[static_cast<INT_PTR>(uiID - m_uiFirstID)] : 0;
}

UINT CKVXPTearOffManager::AllocateId()
{
    if (m_uiFirstID == 0 || m_uiLastID == 0)
        return 0;
    for (INT_PTR i = 0; i < m_arIdUse.GetSize(); i++)
    {
        if (m_arIdUse[i] == 0)
        {
            m_arIdUse[i] = 1;
            return m_uiFirstID + static_cast<UINT>(i);
        }
    }
    return 0;
}

void CKVXPTearOffManager::ChangeIdUse(UINT uiID, BOOL bAdd)
{
    if (!IsInRange(uiID))
        return;
    int& nUse = m_arIdUse[static_cast<INT_PTR>(uiID - m_uiFirstID)];
    if (bAdd)
        nUse++;
    else if (nUse > 0)
        nUse--;
}

void CKVXPTearOffManager::AssignMenuIds(HMENU hMenu)
{
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        if (::GetMenuItemID(hMenu, i) != kSubMenuId)
            continue;
        if ((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_MENUBARBREAK) != 0)
        {
            CString strText = MenuText(hMenu, i);
            if (!IsCodedText(strText))
            {
                const UINT uiID = AllocateId();
                if (uiID == 0)
                    return;
                EncodeText(uiID, strText);
                // Only the text and the mark change: replacing the item would destroy its sub-menu.
                MENUITEMINFOW info = {};
                info.cbSize = sizeof(info);
                info.fMask = MIIM_FTYPE;
                ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
                info.fMask = MIIM_FTYPE | MIIM_STRING;
                info.fType &= ~static_cast<UINT>(MFT_MENUBARBREAK);
                info.dwTypeData = strText.GetBuffer();
                ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
                strText.ReleaseBuffer();
            }
        }
        AssignMenuIds(::GetSubMenu(hMenu, i));
    }
}

void CKVXPTearOffManager::ReleaseMenuIds(HMENU hMenu)
{
    if (hMenu == nullptr)
    {
        for (INT_PTR i = 0; i < m_arIdUse.GetSize(); i++)
            m_arIdUse[i] = 0;
        return;
    }
    if (!::IsMenu(hMenu))
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        CString strText = MenuText(hMenu, i);
        const UINT uiID = DecodeText(strText);
        if (IsInRange(uiID))
            m_arIdUse[static_cast<INT_PTR>(uiID - m_uiFirstID)] = 0;
        if (::GetMenuItemID(hMenu, i) == kSubMenuId)
        {
            if (HMENU hSub = ::GetSubMenu(hMenu, i); hSub != nullptr)
                ReleaseMenuIds(hSub);
        }
    }
}

UINT CKVXPTearOffManager::DecodeText(CString& strText)
{
    if (!IsCodedText(strText))
        return 0;
    const UINT uiID = static_cast<UINT>(std::wcstol(static_cast<LPCWSTR>(strText) + 1, nullptr, 10));
    strText = strText.Mid(strText.ReverseFind(kCodeMark) + 1);
    return uiID;
}

void CKVXPTearOffManager::EncodeText(UINT uiID, CString& strText)
{
    CString strCoded;
    strCoded.Format(L"%c%d%c%s", kCodeMark, static_cast<int>(uiID), kCodeMark, static_cast<LPCWSTR>(strText));
    strText = strCoded;
}
