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

// ---------------------------------------------------------------------------------------------
// The list window

IMPLEMENT_DYNAMIC(CKVXPEditDropDownList, CKVXPDropDownList)

CKVXPEditDropDownList::CKVXPEditDropDownList(CKVXPEdit* pEdit) : CKVXPDropDownList(pEdit), m_pEdit(pEdit)
{
}

void CKVXPEditDropDownList::PutItemIntoEdit(int nIndex)
{
    CKVXPEdit* pEdit = m_pEdit;
    if (nIndex < 0 || nIndex >= GetCount() || pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return;
    CString strItem;
    GetItemText(nIndex, strItem);
    pEdit->m_bSettingTextFromList = TRUE;
    pEdit->SetWindowText(strItem);
    pEdit->SendMessage(WM_KEYDOWN, VK_END, 0);
    pEdit->m_bSettingTextFromList = FALSE;
}

void CKVXPEditDropDownList::NotifyItemChosen(UINT nID)
{
    CKVXPDropDownList::NotifyItemChosen(nID);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && m_pEdit->m_nAutoCompleteSource == 0)
        PutItemIntoEdit(IndexFromCommand(nID));
}

void CKVXPEditDropDownList::NotifyHighlightChanged(int iIndex)
{
    CKVXPDropDownList::NotifyHighlightChanged(iIndex);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && iIndex >= 0 &&
        (m_pEdit->m_nAutoCompleteSource == 1 || m_pEdit->m_nAutoCompleteSource == 2))
        PutItemIntoEdit(iIndex);
}

CFont* CKVXPEditDropDownList::GetMenuFont()
{
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        return CFont::FromHandle(reinterpret_cast<HFONT>(m_pEdit->SendMessage(WM_GETFONT)));
    return CKVXPDropDownList::GetMenuFont();
}

BOOL CKVXPEditDropDownList::IsSameList(const CStringList& lstItems) const
{
    if (GetCount() != static_cast<int>(lstItems.GetCount()))
        return FALSE;
    int nIndex = 0;
    for (POSITION pos = lstItems.GetHeadPosition(); pos != nullptr; ++nIndex)
    {
        CString strItem;
        GetItemText(nIndex, strItem);
        if (strItem.Compare(lstItems.GetNext(pos)) != 0)
            return FALSE;
    }
    return TRUE;
}

void CKVXPEditDropDownList::PostNcDestroy()
{
    // The edit keeps a plain reference to its open list; it must not outlive the window.
    if (m_pEdit != nullptr && m_pEdit->m_pAutoCompleteList == this)
        m_pEdit->m_pAutoCompleteList = nullptr;
    m_pEdit = nullptr;
    CKVXPDropDownList::PostNcDestroy();
}

// ---------------------------------------------------------------------------------------------
// Candidates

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

void CKVXPEdit::ShowAutoCompleteList(const CStringList& lstItems)
{
    CloseAutoCompleteList();
    if (GetSafeHwnd() == nullptr)
        return;

    auto* pList = new CKVXPEditDropDownList(this);
    m_pAutoCompleteList = pList;
    UpdateAutoCompleteHighlight();
    for (POSITION pos = lstItems.GetHeadPosition(); pos != nullptr;)
        pList->AddString(lstItems.GetNext(pos));

    const int nTextHeight = GetUtilities()->GetTextHeight(this, TRUE);
    pList->SetMaxHeight(15 * nTextHeight);

    CRect rectWindow;
    GetWindowRect(rectWindow);
    const int x = (GetExStyle() & WS_EX_RTLREADING) != 0 ? rectWindow.right : rectWindow.left;
    if (!pList->Track(x, rectWindow.bottom, GetOwner()))
    {
        // The list is gone with its window; only the reference is left to drop.
        if (m_pAutoCompleteList == pList)
            m_pAutoCompleteList = nullptr;
        return;
    }
    if (m_pAutoCompleteList == pList && pList->GetSafeHwnd() != nullptr)
    {
        pList->SetSideStripWidth(2 * nTextHeight);
        pList->RecalcLayout();
        pList->RefreshShadow();
    }
}

void CKVXPEdit::CloseAutoCompleteList(BOOL bApplySelection)
{
    CKVXPEditDropDownList* pList = m_pAutoCompleteList;
    if (pList == nullptr)
        return;
    m_pAutoCompleteList = nullptr;
    if (bApplySelection && pList->GetSafeHwnd() != nullptr && GetSafeHwnd() != nullptr)
    {
        const int nSel = pList->GetCurSel();
        if (nSel >= 0)
        {
            CString strItem;
            pList->GetItemText(nSel, strItem);
            m_bSettingTextFromList = TRUE;
            SetWindowText(strItem);
            m_bSettingTextFromList = FALSE;
        }
    }
    pList->m_pEdit = nullptr;
    if (pList->GetSafeHwnd() != nullptr)
        pList->DestroyWindow();
}

BOOL CKVXPEdit::UpdateAutoCompleteHighlight()
{
    if (m_clrHighlightText == static_cast<COLORREF>(-1) && m_clrHighlightBack == static_cast<COLORREF>(-1))
        return FALSE;
    if (m_pAutoCompleteList == nullptr)
        return FALSE;
    CString strText;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strText);
    strText.Trim();
    CStringArray arWords;
    if (!strText.IsEmpty())
        arWords.Add(strText);
    m_pAutoCompleteList->SetHighlightedWords(arWords, m_clrHighlightBack, m_clrHighlightText);
    return TRUE;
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
                if (!FillAutoCompleteList(strText, lstItems) || lstItems.IsEmpty())
                {
                    CloseAutoCompleteList();
                }
                else if (m_pAutoCompleteList != nullptr && m_pAutoCompleteList->GetSafeHwnd() != nullptr &&
                         m_pAutoCompleteList->IsSameList(lstItems))
                {
                    // The same candidates: only the typed text's highlight changes.
                    if (UpdateAutoCompleteHighlight())
                        m_pAutoCompleteList->RedrawWindow(nullptr, nullptr,
                                                          RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE |
                                                              RDW_INVALIDATE);
                }
                else
                {
                    ShowAutoCompleteList(lstItems);
                }
            }
        }
    }

    UpdatePromptOnTextChange();
    return FALSE;
}
