#include "mfc/mfc.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace
{
// The name after the last separator.
CString FileNamePart(const CString& strPath)
{
    int nSep = strPath.ReverseFind(_T('\\'));
    nSep = std::max(nSep, strPath.ReverseFind(_T('/')));
    nSep = std::max(nSep, strPath.ReverseFind(_T(':')));
    return strPath.Mid(nSep + 1);
}

// The name the shell shows for the file (its extension hidden when the user chose so).
CString DisplayTitle(const CString& strPath)
{
    TCHAR szTitle[MAX_PATH] = {};
    if (::GetFileTitle(strPath, szTitle, static_cast<WORD>(std::size(szTitle))) == 0 && szTitle[0] != 0)
        return szTitle;
    return FileNamePart(strPath);
}

CString FolderPart(const CString& strPath)
{
    const int nSep = std::max(strPath.ReverseFind(_T('\\')), strPath.ReverseFind(_T('/')));
    return nSep >= 0 ? strPath.Left(nSep + 1) : CString(_T(".\\"));
}

// Replaces lpszTarget with the finished lpszSource, keeping the target's attributes when it exists.
BOOL ReplaceWithFinished(LPCTSTR lpszSource, LPCTSTR lpszTarget)
{
    if (::GetFileAttributes(lpszTarget) != INVALID_FILE_ATTRIBUTES &&
        ::ReplaceFile(lpszTarget, lpszSource, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
    {
        return TRUE;
    }
    return ::MoveFileEx(lpszSource, lpszTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
}
}  // namespace

BOOL AFXAPI AfxFullPath(CString& rPathOut, LPCTSTR lpszFileIn)
{
    rPathOut = lpszFileIn;
    if (lpszFileIn == nullptr || *lpszFileIn == 0)
        return FALSE;
    const DWORD nLength = ::GetFullPathName(lpszFileIn, 0, nullptr, nullptr);
    if (nLength == 0)
        return FALSE;
    std::vector<TCHAR> buffer(nLength + 1);
    const DWORD nGot = ::GetFullPathName(lpszFileIn, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (nGot == 0 || nGot >= buffer.size())
        return FALSE;
    rPathOut = CString(buffer.data(), static_cast<int>(nGot));
    return TRUE;
}

BOOL AFXAPI AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    if (lpszPath1 == nullptr || lpszPath2 == nullptr || *lpszPath1 == 0 || *lpszPath2 == 0)
        return FALSE;
    CString strPath1;
    CString strPath2;
    AfxFullPath(strPath1, lpszPath1);
    AfxFullPath(strPath2, lpszPath2);
    return ::CompareStringOrdinal(strPath1, strPath1.GetLength(), strPath2, strPath2.GetLength(), TRUE) == CSTR_EQUAL;
}

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views that outlive their document must not point at it.
    while (!m_viewList.IsEmpty())
        static_cast<CView*>(m_viewList.RemoveHead())->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    AfxFullPath(m_strPathName, lpszPathName);
    SetTitle(DisplayTitle(m_strPathName));
    if (bAddToMRU)
    {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

// Views

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr || m_viewList.Find(pView) != nullptr)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = pView != nullptr ? m_viewList.Find(pView) : nullptr;
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_bAutoDelete && m_viewList.IsEmpty())
    {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr)
    {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    // The frames in the order of their first view; a frame with several views of the document counts once.
    std::vector<CFrameWnd*> frames;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr)
    {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }

    // Hidden frames (not shown yet, or set aside) take no number, so "Doc:2" never appears alone.
    int nVisible = 0;
    for (CFrameWnd* pFrame : frames)
    {
        if (pFrame->IsWindowVisible())
            ++nVisible;
    }
    int nWindow = 0;
    for (CFrameWnd* pFrame : frames)
    {
        if (pFrame->IsWindowVisible())
            pFrame->m_nWindow = nVisible > 1 ? ++nWindow : 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// Life cycle

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    CFile* pFile = new CFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
    {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (pFile == nullptr)
        return;
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

void CDocument::Serialize(CArchive& ar)
{
    CCmdTarget::Serialize(ar);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr)
    {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }

    DeleteContents();
    // Modified while half loaded, so that a failure never passes for a clean document.
    SetModifiedFlag(TRUE);
    CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
    loadArchive.m_pDocument = this;
    try
    {
        CWaitCursor wait;
        if (pFile->GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        loadArchive.Abort();
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The document goes to a new file beside the target, which it replaces only once complete: a
    // failed save leaves the old file as it was.
    CString strTarget;
    AfxFullPath(strTarget, lpszPathName);
    CString strWrite = strTarget;
    TCHAR szTemp[MAX_PATH] = {};
    const BOOL bTemp = ::GetTempFileName(FolderPart(strTarget), _T("pf"), 0, szTemp) != 0;
    if (bTemp)
        strWrite = szTemp;

    CFileException fe;
    CFile* pFile = GetFile(strWrite, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr)
    {
        if (bTemp)
            ::DeleteFile(strWrite);
        fe.m_strFileName = lpszPathName;
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }

    CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
    saveArchive.m_pDocument = this;
    try
    {
        CWaitCursor wait;
        Serialize(saveArchive);
        saveArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        saveArchive.Abort();
        ReleaseFile(pFile, TRUE);
        ::DeleteFile(strWrite);
        if (CFileException* pFileError = dynamic_cast<CFileException*>(e))
            pFileError->m_strFileName = lpszPathName;
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }

    if (bTemp && !ReplaceWithFinished(strWrite, strTarget))
    {
        const LONG lOsError = static_cast<LONG>(::GetLastError());
        ::DeleteFile(strWrite);
        CFileException replaceError(CFileException::OsErrorToException(lOsError), lOsError, lpszPathName);
        ReportSaveLoadException(lpszPathName, &replaceError, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    (void)bSaving;
    // The code that threw a user exception has told the user already.
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;

    UINT nIDP = nIDPDefault;
    CString strPrompt;
    if (e != nullptr)
    {
        if (e->IsKindOf(RUNTIME_CLASS(CFileException)) || e->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        {
            CFileException* pFileError = dynamic_cast<CFileException*>(e);
            CArchiveException* pArchiveError = dynamic_cast<CArchiveException*>(e);
            CString& strName = pFileError != nullptr ? pFileError->m_strFileName : pArchiveError->m_strFileName;
            if (strName.IsEmpty() && lpszPathName != nullptr)
                strName = lpszPathName;
            const int nCause = pFileError != nullptr ? pFileError->m_cause : pArchiveError->m_cause;
            // "No error" and the generic cause say less than the caller's own prompt.
            if (nCause != CFileException::none && nCause != CFileException::genericException)
            {
                TCHAR szMessage[512] = {};
                if (e->GetErrorMessage(szMessage, static_cast<UINT>(std::size(szMessage))))
                    strPrompt = szMessage;
            }
        }
        else if (e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        {
            nIDP = AFX_IDP_FAILED_MEMORY_ALLOC;
        }
    }
    if (strPrompt.IsEmpty())
        strPrompt.LoadString(nIDP);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDP);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;

    CString strName = m_strPathName;
    if (strName.IsEmpty())
    {
        strName = m_strTitle;
        if (strName.IsEmpty())
            strName.LoadString(AFX_IDS_UNTITLED);
    }
    CString strPrompt;
    AfxFormatString1(strPrompt, AFX_IDP_ASK_TO_SAVE, strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Closing one of several frames loses nothing; only the last one asks.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != nullptr && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    // The views go with their frames; the document must survive that until its contents are deleted.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        else
        {
            pView->DestroyWindow();
        }
        // A view that did not leave with its window is let go here, or the loop would never end.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;

    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// Saving

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString strNewName = lpszPathName != nullptr ? lpszPathName : _T("");
    if (strNewName.IsEmpty())
    {
        CDocTemplate* pTemplate = GetDocTemplate();
        strNewName = m_strPathName;
        if (bReplace && strNewName.IsEmpty())
        {
            // The title, cut at the first character a file name cannot hold, with the type's extension.
            strNewName = m_strTitle;
            const int nBad = strNewName.FindOneOf(_T("\\/:*?\"<>|"));
            if (nBad != -1)
                strNewName = strNewName.Left(nBad);
            CString strExt;
            if (pTemplate != nullptr && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty())
            {
                const int nSemicolon = strExt.Find(_T(';'));
                if (nSemicolon != -1)
                    strExt = strExt.Left(nSemicolon);
                strExt.TrimLeft(_T('*'));
                if (!strExt.IsEmpty() && strExt[0] == _T('.'))
                    strNewName += strExt;
            }
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr ||
            !pApp->DoPromptFileName(strNewName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, pTemplate))
        {
            return FALSE;
        }
    }

    CWaitCursor wait;
    if (!OnSaveDocument(strNewName))
        return FALSE;
    if (bReplace)
        SetPathName(strNewName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    const DWORD dwAttrib = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(m_strPathName);
    // A read-only file (or none yet) is saved under a name the user picks.
    if (m_strPathName.IsEmpty() || (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY) != 0))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
