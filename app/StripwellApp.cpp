#include "mfc/mfc.h"

#include "app/StripwellApp.h"

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/StripwellDoc.h"
#include "app/StripwellView.h"
#include "core/GlobalData.h"

namespace
{
// Dialog templates of hosted controls get the dialog font by this face name.
CKVXPOccManager g_occManager(L"MS Shell Dlg");

// The group of theme commands the "&Application Theme" menu lists: Windows XP, Visual Studio 2010,
// Office 2010, Office 2022, Visual Studio 2022 and 2026, and the entry that follows the Windows app mode.
constexpr DWORD kThemeGroups = 0xF0501;
// The Visual Studio 2026 look in its light and dark styles.
constexpr int kLightTheme = 43;
constexpr int kDarkTheme = 44;
} // namespace

void ReportHandlerFailure(CException* pException)
{
    pException->ReportError();
    pException->Delete();
}

void ReportHandlerFailure(LPCWSTR lpszWhat)
{
    CString strText = L"An unexpected error occurred; the action was not completed.";
    if (*lpszWhat != L'\0')
        strText += CString(L"\n\n") + lpszWhat;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

CStripwellApp::CStripwellApp()
    : CKVXPWinApp(TRUE), m_dateValue(COleDateTime::GetCurrentTime()), m_timeValue(m_dateValue)
{
    EnableThemeMenu(ID_VIEW_APP_THEME, kThemeGroups, TRUE, 0, 0);
    SetSystemThemes(kLightTheme, kDarkTheme);
    ApplyTheme(kSystemTheme);

    CKVXPToolbarOptions options;
    options.nCustomizeCmd = ID_VIEW_CUSTOMIZE;
    options.nToolbarsMenuCmd = ID_VIEW_TOOLBARS;
    options.strCustomizeText = L"Customize...";
    SetToolbarOptions(options, FALSE);
}

void CStripwellApp::SetLibraryOptions()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pGlobal->m_bDialogsUseVisualManager = TRUE;
    pGlobal->m_bDialogSystemFrameMetrics = TRUE;
    pGlobal->m_bMiniFrameOption = TRUE;
    // Window corner preferences (1 square, 2 round, 3 round small).
    pGlobal->m_nCornerTypeMenu = 2;
    pGlobal->m_nCornerTypeDialog = 2;
    pGlobal->m_nCornerTypeFrame = 2;
    pGlobal->m_nCornerTypePopup = 3;
    pGlobal->m_nDarkThemeImageCategories = 2;
}

BOOL CStripwellApp::InitInstance()
{
    if (!CKVXPWinApp::InitInstance())
        return FALSE;
    SetLibraryOptions();

    if (!AfxOleInit())
    {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK, 0);
        return FALSE;
    }
    AfxEnableControlContainer(&g_occManager);

    SetRegistryKey(L"Harrowind\\Tessaline\\Samples");
    LoadStdProfileSettings(4);
    SetRegistryBase(L"Settings60");

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CStripwellDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CStripwellView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CStripwellApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return static_cast<BOOL>(CallHandlerSafely(
        [&] { return static_cast<LRESULT>(CKVXPWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)); }));
}
