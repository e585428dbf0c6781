// The auto-complete candidates of the themed edit: from the file system or from the edit's owner, gathered while
// the user types or presses Down.
#include "controls/AutoComplete.h"

#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"

const UINT KVXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST = ::RegisterWindowMessageW(L"KVXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST");

namespace
{
// Whether a key produces a visible character on the current keyboard layout.
BOOL IsPrintableKey(UINT nChar)
{
    if (nChar >= VK_NUMPAD0 && nChar <= VK_DIVIDE)
        return TRUE;
    const UINT nMapped = ::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) & 0x7FFFFFFF;
    return nMapped >= 0x20 && nMapped != 0x7F;
}

// Whether the browse mode leaves room for the list: a typed key with file-system candidates always does, except
// in the password preview, which never shows what was typed.
BOOL ModeAllowsList(int nMode, BOOL bWholeFieldIsButton, BOOL bKeyboard, int nSource)
{
    if (nMode == CKVXPEdit::BrowseModePasswordPreview)
        return FALSE;
    if (bKeyboard && nSource != 0)
        return TRUE;
    return nMode == CKVXPEdit::BrowseModeNone || nMode == CKVXPEdit::BrowseModeCustom ||
           (nMode == CKVXPEdit::BrowseModePopupDialog && !bWholeFieldIsButton);
}
} // namespace

void CKVXPEdit::EnableFileSystemAutoComplete(BOOL bFoldersOnly, LPCTSTR lpszBaseFolder, LPCTSTR lpszFilter)
{
    m_nAutoCompleteSource = bFoldersOnly ? 1 : 2;
    m_strBaseFolder = lpszBaseFolder != nullptr ? lpszBaseFolder : L"";
    m_lstFilters.RemoveAll();
    if (lpszFilter != nullptr)
        CKVXPUtilities::SplitStringToList(lpszFilter, L";|", m_lstFilters);
}

BOOL CKVXPEdit::FillAutoCompleteList(const CString& strText, CStringList& lstItems)
{
    if (m_nAutoCompleteSource == 0)
    {
        CWnd* pOwner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
        const HWND hWndOwner = AfxGetSafeHwnd(pOwner);
        if (hWndOwner != nullptr)
            ::SendMessage(hWndOwner, KVXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST, static_cast<WPARAM>(GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(&lstItems));
        return !lstItems.IsEmpty();
    }

    if (strText.IsEmpty())
        return FALSE;
    const BOOL bFromRoot = strText[0] == L'/';
    const int nColon = strText.Find(L':');
    // A bare drive ("C:") is short but names its root, which is listed.
    const BOOL bBareDrive = strText.GetLength() == 2 && nColon == 1;
    if (!bFromRoot && strText.GetLength() < 3 && !bBareDrive)
        return FALSE;
    const BOOL bNetwork = strText.GetLength() >= 2 && strText[0] == L'\\' && strText[1] == L'\\';

    CString strPattern;
    if (nColon < 0 && !bNetwork)
    {
        CString strBase = m_strBaseFolder;
        if (strBase.IsEmpty())
        {
            WCHAR szCurrent[MAX_PATH + 1] = {};
            ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
            strBase = szCurrent;
        }
        CKVXPUtilities::AppendBackslash(strBase, TRUE);
        if (bFromRoot)
            strPattern = (strBase.GetLength() >= 2 && strBase[1] == L':' ? strBase.Left(2) : CString()) + L"\\";
        else
            strPattern = strBase;
    }
    strPattern += strText;
    if (nColon >= 0 && nColon == strText.GetLength() - 1 && strText.Find(L':', nColon + 1) < 0)
        strPattern += L'\\';
    strPattern += L'*';

    CFileFind finder;
    BOOL bWorking = finder.FindFile(strPattern);
    while (bWorking)
    {
        bWorking = finder.FindNextFile();
        const BOOL bDirectory = finder.IsDirectory();
        if (m_nAutoCompleteSource == 1 && !bDirectory)
            continue;

        CString strPath = finder.GetFilePath();
        const int nLength = strPath.GetLength();
        if (nLength >= 2 && strPath[nLength - 1] == L'.')
        {
            const WCHAR chBefore = strPath[nLength - 2];
            if (chBefore == L'.')
                continue;
            if (chBefore == L'\\' || chBefore == L'/')
                strPath.Truncate(nLength - 1);
        }

        BOOL bAdd = bDirectory || m_lstFilters.IsEmpty();
        for (POSITION pos = m_lstFilters.GetHeadPosition(); !bAdd && pos != nullptr;)
            bAdd = GetGlobalData()->PathMatchSpec(strPath, m_lstFilters.GetNext(pos));
        if (bAdd)
            lstItems.AddTail(strPath);
    }
    finder.Close();
    return !lstItems.IsEmpty();
}

void CKVXPEdit::ShowAutoCompleteList(const CStringList& /*lstItems*/)
{
    // The drop-down list is a popup menu, which the library does not have yet: only a stale list is closed.
    CloseAutoCompleteList();
}

void CKVXPEdit::CloseAutoCompleteList(BOOL /*bApplySelection*/)
{
    // No list is ever opened while the popup-menu based drop-down list is missing; the reference is all there is.
    m_pAutoCompleteList = nullptr;
}

BOOL CKVXPEdit::UpdateAutoCompleteHighlight()
{
    // Without highlight colours, or without an open list to carry them, nothing is updated.
    return FALSE;
}

void CKVXPEdit::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // The open list moves its own selection with the arrows.
    if (m_pAutoCompleteList != nullptr && (nChar == VK_UP || nChar == VK_DOWN))
        return;

    if (m_pAutoCompleteList == nullptr && nChar == VK_DOWN && (GetStyle() & ES_MULTILINE) == 0 &&
        ModeAllowsList(m_nBrowseMode, m_bWholeFieldIsButton, TRUE, m_nAutoCompleteSource))
    {
        CString strText;
        GetWindowText(strText);
        CStringList lstItems;
        if (FillAutoCompleteList(strText, lstItems) && !lstItems.IsEmpty())
            ShowAutoCompleteList(lstItems);
    }

    const DWORD dwSelBefore = GetSel();
    Default();
    m_bLastKeyPrintable = nChar != VK_TAB && IsPrintableKey(nChar);
    if (GetSafeHwnd() != nullptr && GetSel() != dwSelBefore)
        CloseBalloon();
}

BOOL CKVXPEdit::OnEditChange()
{
    CloseBalloon();
    if (m_bOnGlass)
    {
        Invalidate();
        UpdateWindow();
    }

    if (m_pOwningCombo != nullptr && AfxGetSafeHwnd(m_pOwningCombo) != nullptr && m_bLastKeyPrintable)
    {
        // Cleared first: setting the completed text comes back here.
        m_bLastKeyPrintable = FALSE;
        CString strTyped;
        GetWindowText(strTyped);
        CString strCompleted;
        if (m_pOwningCombo->FindAutoCompleteString(strTyped, strCompleted) >= 0 && !strCompleted.IsEmpty())
        {
            SetWindowText(strCompleted);
            SetSel(strTyped.GetLength(), -1);
        }
    }
    m_bLastKeyPrintable = FALSE;

    if (!m_bInSetText)
    {
        if (ModeAllowsList(m_nBrowseMode, m_bWholeFieldIsButton, m_bKeyboardMessage, m_nAutoCompleteSource) &&
            !m_bSettingTextFromList)
        {
            CString strText;
            GetWindowText(strText);
            if (strText.IsEmpty() || (GetStyle() & ES_MULTILINE) != 0)
            {
                CloseAutoCompleteList();
            }
            else
            {
                CStringList lstItems;
                if (FillAutoCompleteList(strText, lstItems) && !lstItems.IsEmpty())
                    ShowAutoCompleteList(lstItems);
                else
                    CloseAutoCompleteList();
            }
        }
    }

    UpdatePromptOnTextChange();
    return FALSE;
}
