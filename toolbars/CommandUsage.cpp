#include "toolbars/CommandUsage.h"

#include "core/GlobalData.h"
#include "toolbars/ToolBar.h"

UINT CKVXPCommandUsage::s_nFrequencyPercent = 5;
UINT CKVXPCommandUsage::s_nMinTotal = 0;

CKVXPCommandUsage::CKVXPCommandUsage() : m_nTotal(0)
{
    m_mapCounts.InitHashTable(17);
}

CKVXPCommandUsage::~CKVXPCommandUsage() = default;

CKVXPCommandUsage* AFXAPI GetCommandUsage()
{
    static CKVXPCommandUsage s_usage;
    return &s_usage;
}

void CKVXPCommandUsage::AddCommandUsage(UINT uiCommand)
{
    // Basic commands are always shown, so their uses would only dilute the others' shares.
    if (CKVXPToolBar::IsCustomizeMode() || uiCommand == 0 || uiCommand == static_cast<UINT>(-1) ||
        CKVXPToolBar::s_lstBasicCommands.Find(uiCommand) != nullptr || IsStandardCommand(uiCommand))
        return;

    UINT nCount = 0;
    m_mapCounts.Lookup(uiCommand, nCount);
    m_mapCounts.SetAt(uiCommand, nCount + 1);
    m_nTotal++;
}

UINT CKVXPCommandUsage::GetCount(UINT uiCommand) const
{
    UINT nCount = 0;
    m_mapCounts.Lookup(uiCommand, nCount);
    return nCount;
}

BOOL CKVXPCommandUsage::IsFrequentlyUsed(UINT uiCommand) const
{
    if (m_nTotal == 0)
        return FALSE;
    const UINT nCount = GetCount(uiCommand);
    if (s_nFrequencyPercent == 0)
        return nCount > 0;
    return s_nFrequencyPercent < nCount * 100 / m_nTotal;
}

BOOL CKVXPCommandUsage::HasEnoughData() const
{
    return m_nTotal >= s_nMinTotal;
}

void CKVXPCommandUsage::Reset()
{
    m_mapCounts.RemoveAll();
    m_nTotal = 0;
}

void CKVXPCommandUsage::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << static_cast<DWORD>(m_nTotal);
    else
    {
        DWORD dwTotal = 0;
        ar >> dwTotal;
        m_mapCounts.RemoveAll();
        m_nTotal = dwTotal;
    }
    m_mapCounts.Serialize(ar);
}
