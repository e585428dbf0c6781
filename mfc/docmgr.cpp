#include "mfc/mfc.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocManager, CObject)

namespace
{
constexpr LPCTSTR kClassesKey = _T("Software\\Classes");

// The extensions of a filterExt field (".txt;.text" or "*.txt;*.text"), each with its dot.
std::vector<CString> FilterExtensions(const CString& strFilterExt)
{
    std::vector<CString> extensions;
    int nStart = 0;
    while (nStart <= strFilterExt.GetLength())
    {
        int nEnd = strFilterExt.Find(_T(';'), nStart);
        if (nEnd == -1)
            nEnd = strFilterExt.GetLength();
        CString strExt = strFilterExt.Mid(nStart, nEnd - nStart);
        strExt.Trim();
        strExt.TrimLeft(_T('*'));
        if (strExt.GetLength() > 1 && strExt[0] == _T('.') && strExt != _T(".*"))
            extensions.push_back(strExt);
        nStart = nEnd + 1;
    }
    return extensions;
}

// Adds the template's "Name|*.a;*.b|" to the filter; the first extension becomes the default one.
void AppendFilterSuffix(CString& strFilter, const CDocTemplate* pTemplate, CString* pstrDefaultExt)
{
    CString strFilterExt;
    CString strFilterName;
    if (!pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.IsEmpty() ||
        !pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) || strFilterName.IsEmpty())
    {
        return;
    }
    const std::vector<CString> extensions = FilterExtensions(strFilterExt);
    if (extensions.empty())
        return;
    CString strPatterns;
    for (const CString& strExt : extensions)
    {
        if (!strPatterns.IsEmpty())
            strPatterns += _T(';');
        strPatterns += _T('*') + strExt;
    }
    if (pstrDefaultExt != nullptr && pstrDefaultExt->IsEmpty())
        *pstrDefaultExt = extensions.front().Mid(1);
    strFilter += strFilterName + _T('|') + strPatterns + _T('|');
}

BOOL SetClassesValue(const CString& strKey, LPCTSTR lpszValue)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, CString(kClassesKey) + _T('\\') + strKey, 0, nullptr,
            REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
    {
        return FALSE;
    }
    const LONG lResult = ::RegSetValueEx(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
        static_cast<DWORD>((::lstrlen(lpszValue) + 1) * sizeof(TCHAR)));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

CString GetClassesValue(const CString& strKey)
{
    TCHAR szValue[256] = {};
    LONG nSize = sizeof(szValue);
    if (::RegQueryValue(HKEY_CURRENT_USER, CString(kClassesKey) + _T('\\') + strKey, szValue, &nSize) != ERROR_SUCCESS)
        return CString();
    return szValue;
}

CString ModulePath()
{
    std::vector<TCHAR> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD nLength = ::GetModuleFileName(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (nLength < buffer.size())
            return CString(buffer.data(), static_cast<int>(nLength));
        buffer.resize(buffer.size() * 2);
    }
}
}  // namespace

CDocManager::~CDocManager()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
    {
        const POSITION posTemplate = pos;
        CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        if (pTemplate->m_bAutoDelete)
        {
            m_templateList.RemoveAt(posTemplate);
            delete pTemplate;
        }
    }
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr || m_templateList.Find(pTemplate) != nullptr)
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetDocumentCount()
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != nullptr)
        {
            pTemplate->GetNextDoc(posDoc);
            ++nCount;
        }
    }
    return nCount;
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
    {
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return OpenDocumentFile(lpszFileName, TRUE);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
    if (lpszFileName == nullptr)
        return nullptr;
    // The shell quotes names with spaces.
    CString strName = lpszFileName;
    strName.Trim();
    if (strName.GetLength() >= 2 && strName[0] == _T('"') && strName[strName.GetLength() - 1] == _T('"'))
        strName = strName.Mid(1, strName.GetLength() - 2);
    CString strPath;
    AfxFullPath(strPath, strName);

    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(strPath, pMatch);
        if (match > bestMatch)
        {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen)
        {
            pOpenDocument = pMatch;
            break;
        }
    }

    if (pOpenDocument != nullptr)
    {
        POSITION posView = pOpenDocument->GetFirstViewPosition();
        if (posView != nullptr)
        {
            CFrameWnd* pFrame = pOpenDocument->GetNextView(posView)->GetParentFrame();
            if (pFrame != nullptr)
            {
                pFrame->ActivateFrame();
                // A child frame's document shows once its main frame is in front too.
                if (CFrameWnd* pAppFrame = pFrame->GetParentFrame())
                    pAppFrame->ActivateFrame();
            }
        }
        return pOpenDocument;
    }

    // Checked before any template touches its open document, so a bad name leaves everything as it was.
    const DWORD dwAttrib = ::GetFileAttributes(strPath);
    if (pBestTemplate == nullptr || dwAttrib == INVALID_FILE_ATTRIBUTES || (dwAttrib & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(strPath, bAddToMRU, TRUE);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
    CDocTemplate* pTemplate)
{
    CString strFilter;
    CString strDefaultExt;
    if (pTemplate != nullptr)
    {
        AppendFilterSuffix(strFilter, pTemplate, &strDefaultExt);
    }
    else
    {
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != nullptr)
            AppendFilterSuffix(strFilter, GetNextDocTemplate(pos), &strDefaultExt);
    }
    CString strAllFilter;
    if (!strAllFilter.LoadString(AFX_IDS_ALLFILTER))
        strAllFilter = _T("All Files (*.*)");
    strFilter += strAllFilter + _T("|*.*|");

    CString strTitle;
    strTitle.LoadString(nIDSTitle);
    CFileDialog dlg(bOpenFileDialog, strDefaultExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strDefaultExt),
        fileName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(fileName), lFlags | OFN_HIDEREADONLY, strFilter);
    if (!strTitle.IsEmpty())
        dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.nFilterIndex = 1;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // With several templates the first one makes the document; there is no chooser of types.
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString strNewName;
    if (!DoPromptFileName(strNewName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strNewName);
}

BOOL CDocManager::OnDDECommand(LPTSTR lpszCommand)
{
    (void)lpszCommand;
    return FALSE;
}

void CDocManager::RegisterShellFileTypes(BOOL bCompat)
{
    const CString strQuotedExe = _T('"') + ModulePath() + _T('"');
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString strTypeId;
        CString strTypeName;
        CString strFilterExt;
        if (!pTemplate->GetDocString(strTypeId, CDocTemplate::regFileTypeId) || strTypeId.IsEmpty())
            continue;
        if (!pTemplate->GetDocString(strTypeName, CDocTemplate::regFileTypeName) || strTypeName.IsEmpty())
            strTypeName = strTypeId;
        if (!SetClassesValue(strTypeId, strTypeName))
            continue;
        SetClassesValue(strTypeId + _T("\\DefaultIcon"), ModulePath() + _T(",0"));
        SetClassesValue(strTypeId + _T("\\shell\\open\\command"), strQuotedExe + _T(" \"%1\""));
        if (bCompat)
        {
            SetClassesValue(strTypeId + _T("\\shell\\print\\command"), strQuotedExe + _T(" /p \"%1\""));
            SetClassesValue(strTypeId + _T("\\shell\\printto\\command"),
                strQuotedExe + _T(" /pt \"%1\" \"%2\" \"%3\" \"%4\""));
        }
        if (pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt))
        {
            for (const CString& strExt : FilterExtensions(strFilterExt))
            {
                // An extension another program owns stays with it.
                const CString strOwner = GetClassesValue(strExt);
                if (strOwner.IsEmpty() || strOwner == strTypeId)
                    SetClassesValue(strExt, strTypeId);
            }
        }
    }
}

void CDocManager::UnregisterShellFileTypes()
{
    CWinApp* pApp = AfxGetApp();
    HKEY hClasses = nullptr;
    if (pApp == nullptr || ::RegOpenKeyEx(HKEY_CURRENT_USER, kClassesKey, 0, KEY_READ | KEY_WRITE, &hClasses) != ERROR_SUCCESS)
        return;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString strTypeId;
        if (!pTemplate->GetDocString(strTypeId, CDocTemplate::regFileTypeId) || strTypeId.IsEmpty())
            continue;
        CString strFilterExt;
        if (pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt))
        {
            for (const CString& strExt : FilterExtensions(strFilterExt))
            {
                if (GetClassesValue(strExt) == strTypeId)
                    pApp->DelRegTree(hClasses, strExt);
            }
        }
        pApp->DelRegTree(hClasses, strTypeId);
    }
    ::RegCloseKey(hClasses);
}
