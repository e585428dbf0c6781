#include "mfc/mfc.h"

#include <vector>

namespace
{
// The folder part of a path that names no file: "C:\" or "\\server\share\", else empty.
int RootLength(const CString& strPath)
{
    if (strPath.GetLength() >= 3 && strPath[1] == _T(':') && strPath[2] == _T('\\'))
        return 3;
    if (strPath.Left(2) == _T("\\\\"))
    {
        // Past the server and the share.
        int nSep = strPath.Find(_T('\\'), 2);
        if (nSep != -1)
            nSep = strPath.Find(_T('\\'), nSep + 1);
        return nSep != -1 ? nSep + 1 : strPath.GetLength();
    }
    return 0;
}

// The path within nMax characters: the root, "...", and as many of the last folders as fit before the
// file name. When even the name is too long it stands alone (bAtLeastName) or nothing does.
CString AbbreviatePath(const CString& strPath, int nMax, BOOL bAtLeastName)
{
    if (strPath.GetLength() <= nMax)
        return strPath;
    const int nLastSep = strPath.ReverseFind(_T('\\'));
    const CString strName = strPath.Mid(nLastSep + 1);
    if (strName.GetLength() > nMax)
        return bAtLeastName ? strName : CString();

    const int nRoot = RootLength(strPath);
    const CString strRoot = strPath.Left(nRoot);
    // The longest tail that starts at a separator and fits after the root and the ellipsis.
    for (int nSep = strPath.Find(_T('\\'), nRoot); nSep != -1 && nSep <= nLastSep; nSep = strPath.Find(_T('\\'), nSep + 1))
    {
        const CString strCandidate = strRoot + _T("...") + strPath.Mid(nSep);
        if (strCandidate.GetLength() <= nMax)
            return strCandidate;
    }
    return strName;
}

// The menu being updated is often a temporary object, which CMenu::DeleteMenu by command would free
// under the caller's feet: the item goes through the handle instead.
void DeleteItem(CMenu* pMenu, UINT nID)
{
    ::DeleteMenu(AfxGetSafeHmenu(pMenu), nID, MF_BYCOMMAND);
}

// The entry name of index nIndex (0-based) from a format with one %d.
CString EntryName(const CString& strFormat, int nIndex)
{
    CString strNumber;
    strNumber.Format(_T("%d"), nIndex + 1);
    CString strEntry = strFormat;
    strEntry.Replace(_T("%d"), strNumber);
    return strEntry;
}
}  // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
    int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1),
      m_arrNames(new CString[static_cast<size_t>(nSize > 0 ? nSize : 1)]),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || *lpszPathName == 0)
        return;
    CString strPath;
    AfxFullPath(strPath, lpszPathName);

    // The file moves up from where it was, or the last entry drops off.
    int nIndex = 0;
    while (nIndex < m_nSize - 1 && !AfxComparePath(m_arrNames[nIndex], strPath))
        ++nIndex;
    for (; nIndex > 0; --nIndex)
        m_arrNames[nIndex] = m_arrNames[nIndex - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
    BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;

    const CString& strPath = m_arrNames[nIndex];
    CString strDisplay = strPath;
    // A file in the current folder goes by its name alone.
    if (lpszCurDir != nullptr && nCurDir > 0)
    {
        CString strCurDir(lpszCurDir, nCurDir);
        strCurDir.TrimRight(_T('\\'));
        const int nSep = strPath.ReverseFind(_T('\\'));
        if (nSep > 0 && nSep == strCurDir.GetLength() &&
            ::CompareStringOrdinal(strPath, nSep, strCurDir, nSep, TRUE) == CSTR_EQUAL)
        {
            strDisplay = strPath.Mid(nSep + 1);
        }
    }
    if (m_nMaxDisplayLength > 0)
        strDisplay = AbbreviatePath(strDisplay, m_nMaxDisplayLength, bAtLeastName);
    if (strDisplay.IsEmpty())
        return FALSE;
    // A menu would take a single '&' for a mnemonic.
    strDisplay.Replace(_T("&"), _T("&&"));
    strName = strDisplay;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (pMenu == nullptr)
        return;
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);

    if (m_arrNames[0].IsEmpty())
    {
        // The entries a longer list showed go; the first item stays as the placeholder.
        for (int i = 1; i < m_nSize; ++i)
            DeleteItem(pMenu, pCmdUI->m_nID + static_cast<UINT>(i));
        pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }

    for (int i = 0; i < m_nSize; ++i)
        DeleteItem(pMenu, pCmdUI->m_nID + static_cast<UINT>(i));

    std::vector<TCHAR> curDir(MAX_PATH);
    DWORD nCurDir = ::GetCurrentDirectory(static_cast<DWORD>(curDir.size()), curDir.data());
    if (nCurDir >= curDir.size())
    {
        curDir.resize(nCurDir + 1);
        nCurDir = ::GetCurrentDirectory(static_cast<DWORD>(curDir.size()), curDir.data());
    }

    CString strName;
    for (int i = 0; i < m_nSize; ++i)
    {
        if (!GetDisplayName(strName, i, curDir.data(), static_cast<int>(nCurDir)))
            break;
        // Items 1-9 get their digit as the mnemonic, the tenth its 0.
        const int nNumber = i + 1;
        CString strItem;
        if (nNumber < 10)
            strItem.Format(_T("&%d %s"), nNumber, static_cast<LPCTSTR>(strName));
        else if (nNumber == 10)
            strItem.Format(_T("1&0 %s"), static_cast<LPCTSTR>(strName));
        else
            strItem.Format(_T("%d %s"), nNumber, static_cast<LPCTSTR>(strName));
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strItem);
    }

    // The caller's walk over the menu goes on after the last item added, which needs no update of its own.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i)
        m_arrNames[i] = pApp->GetProfileString(m_strSectionName, EntryName(m_strEntryFormat, i), _T(""));
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // The section is written afresh, so entries of a longer list or removed files do not linger.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i)
    {
        if (!m_arrNames[i].IsEmpty())
            pApp->WriteProfileString(m_strSectionName, EntryName(m_strEntryFormat, i), m_arrNames[i]);
    }
}
