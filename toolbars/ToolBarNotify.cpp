// The registered messages of the toolbar unit and the toolbar's answers to the library's own messages.
#include "toolbars/ToolBar.h"

#include "core/LocalizationManager.h"
#include "core/Wnd.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarHelpers.h"

const UINT KVXTOOLBAR_CUSTOMIZE = ::RegisterWindowMessageW(L"KVXTOOLBAR_CUSTOMIZE");
const UINT KVXTOOLBAR_CUSTOMIZEHELP = ::RegisterWindowMessageW(L"KVXTOOLBAR_CUSTOMIZEHELP");
const UINT KVXTOOLBAR_RESETTOOLBAR = ::RegisterWindowMessageW(L"KVXTOOLBAR_RESETTOOLBAR");
const UINT KVXTOOLBAR_RESETMENU = ::RegisterWindowMessageW(L"KVXTOOLBAR_RESETMENU");
const UINT KVXTOOLBAR_SHOWREGULARMENU = ::RegisterWindowMessageW(L"KVXTOOLBAR_SHOWREGULARMENU");
const UINT KVXTOOLBAR_RESETCONTEXTMENU = ::RegisterWindowMessageW(L"KVXTOOLBAR_RESETCONTEXTMENU");
// The name keeps its historical spelling: applications register it by this text.
const UINT KVXTOOLBAR_RESETKEYBAORD = ::RegisterWindowMessageW(L"KVXTOOLBAR_RESETKEYBAORD");
const UINT KVXTOOLBAR_RESETRPROMPT = ::RegisterWindowMessageW(L"KVXTOOLBAR_RESETRPROMPT");

namespace
{
constexpr UINT kIdsResetToolbarPrompt = 16111;
} // namespace

void CKVXPToolBar::OnResetPrompt()
{
    CString strName;
    GetWindowText(strName);
    strName.Trim();
    if (strName.IsEmpty())
    {
        strName = CKVXPLibraryResourceScope::LoadLibraryString(kIdsUntitled, L"<Untitled>");
    }
    else if (CKVXPLocalizationManager* pManager = GetLocalizationManager(); pManager != nullptr)
    {
        pManager->TranslateText(strName, KVXPLocalizedMessage, nullptr, TRUE);
    }

    CString strPrompt;
    strPrompt.Format(
        CKVXPLibraryResourceScope::LoadLibraryString(kIdsResetToolbarPrompt,
                        L"All your changes will be lost! Do you really want to reset the toolbar '%s'?"),
        static_cast<LPCWSTR>(strName));

    const HWND hWndSelf = m_hWnd;
    if (AskResetQuestion(strPrompt) == IDYES && ::IsWindow(hWndSelf))
        ResetToDefault();
}

int CKVXPToolBar::AskResetQuestion(const CString& strText)
{
    // The themed message box comes with the dialogs; until then the bar's standard message box asks.
    return MessageBox(strText, nullptr, MB_YESNO | MB_ICONWARNING);
}

LRESULT CKVXPToolBar::OnResetPromptMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnResetPrompt();
    return 0;
}
