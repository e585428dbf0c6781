#include "mfc/mfc.h"

namespace
{
constexpr LPCTSTR kRecentFileSection = _T("Recent File List");
constexpr LPCTSTR kRecentFileEntry = _T("File%d");
constexpr LPCTSTR kSettingsSection = _T("Settings");
constexpr LPCTSTR kPreviewPagesEntry = _T("PreviewPages");

// One pass over the string, so that a "%2" inside the first argument stays as it is.
void FormatStrings(CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString)
{
    CString strFormat;
    strFormat.LoadString(nIDS);
    rString.Empty();
    const int nLength = strFormat.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        const TCHAR ch = strFormat[i];
        if (ch == _T('%') && i + 1 < nLength && strFormat[i + 1] >= _T('1') && strFormat[i + 1] <= _T('9'))
        {
            const int nArg = strFormat[i + 1] - _T('1');
            if (nArg < nString)
            {
                if (rglpsz[nArg] != nullptr)
                    rString += rglpsz[nArg];
                ++i;
                continue;
            }
        }
        rString += ch;
    }
}
}  // namespace

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    FormatStrings(rString, nIDS, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    LPCTSTR rglpsz[] = {lpsz1, lpsz2};
    FormatStrings(rString, nIDS, rglpsz, 2);
}

// Templates and documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    if (m_pDocManager == nullptr)
    {
        pos = nullptr;
        return nullptr;
    }
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return OpenDocumentFile(lpszFileName, TRUE);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName, bAddToMRU) : nullptr;
}

BOOL CWinApp::SaveAllModified()
{
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager != nullptr ? m_pDocManager->GetDocumentCount() : 0;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
    CDocTemplate* pTemplate)
{
    if (m_pDocManager != nullptr)
        return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
    // Without templates the dialog still offers every file.
    CDocManager manager;
    return manager.DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

// Recent files and settings

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    // The list has no more commands than ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16.
    const UINT nMaxCount = ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1;
    if (nMaxMRU > nMaxCount)
        nMaxMRU = nMaxCount;
    if (nMaxMRU != 0)
    {
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr || nID < ID_FILE_MRU_FILE1)
        return FALSE;
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // Opening moves the entry to the top, so the name is taken before.
    const CString strPath = (*m_pRecentFileList)[nIndex];
    if (OpenDocumentFile(strPath) == nullptr && m_pRecentFileList != nullptr && nIndex < m_pRecentFileList->GetSize() &&
        AfxComparePath((*m_pRecentFileList)[nIndex], strPath))
    {
        m_pRecentFileList->Remove(nIndex);
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

// The command line

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // The application's own ID_FILE_NEW handler, if it has one, else the document manager's.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        if (m_pMainWnd == nullptr)
            bResult = FALSE;
        break;

    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr)
            bResult = FALSE;
        break;

    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing from the shell shows nothing and ends the program afterwards.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        bResult = FALSE;
        break;

    case CCommandLineInfo::AppRegister:
        if (m_pDocManager != nullptr)
            m_pDocManager->RegisterShellFileTypes(TRUE);
        bResult = FALSE;
        break;

    case CCommandLineInfo::AppUnregister:
        if (m_pDocManager != nullptr)
            m_pDocManager->UnregisterShellFileTypes();
        bResult = FALSE;
        break;

    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
    default:
        break;
    }
    return bResult;
}
