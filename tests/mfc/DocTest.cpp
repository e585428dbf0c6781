#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

#include <vector>

namespace
{
constexpr UINT kIdrNote = 6000;
constexpr UINT kIdrSheet = 6001;
constexpr UINT kIdsShort = 6002;
constexpr UINT kIdsFormat = 6003;
constexpr LPCTSTR kDocAppName = _T("Paneforge Doc Test");
constexpr LPCTSTR kCompanyKey = _T("Paneforge Tests");

int g_nDocsAlive = 0;

// A document of one string; it can be told to fail halfway through storing.
class CNoteDoc : public CDocument
{
    DECLARE_DYNCREATE(CNoteDoc)
public:
    CNoteDoc() { ++g_nDocsAlive; }
    ~CNoteDoc() override { --g_nDocsAlive; }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_strText;
            if (m_bFailStore)
                AfxThrowArchiveException(CArchiveException::genericException);
        }
        else
        {
            ar >> m_strText;
        }
    }
    void DeleteContents() override
    {
        m_strText.Empty();
        ++m_nDeleteContents;
    }

    CString m_strText;
    BOOL m_bFailStore = FALSE;
    int m_nDeleteContents = 0;
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

class CNoteView : public CView
{
    DECLARE_DYNCREATE(CNoteView)
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override
    {
        ++m_nUpdates;
        m_lLastHint = lHint;
    }
    int m_nUpdates = 0;
    LPARAM m_lLastHint = 0;
};
IMPLEMENT_DYNCREATE(CNoteView, CView)

// Answers the file dialogs with a name chosen beforehand.
class CTestDocManager : public CDocManager
{
public:
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD, BOOL bOpenFileDialog, CDocTemplate* pTemplate) override
    {
        m_strProposed = fileName;
        m_nIDSTitle = nIDSTitle;
        m_bOpenFileDialog = bOpenFileDialog;
        m_pTemplate = pTemplate;
        if (m_strAnswer.IsEmpty())
            return FALSE;
        fileName = m_strAnswer;
        return TRUE;
    }
    CString m_strAnswer;
    CString m_strProposed;
    UINT m_nIDSTitle = 0;
    BOOL m_bOpenFileDialog = FALSE;
    CDocTemplate* m_pTemplate = nullptr;
};

// Records the message boxes instead of showing them, and answers them with m_nAnswer.
class CDocTestApp : public CWinApp
{
public:
    CDocTestApp() : CWinApp(kDocAppName) { m_pDocManager = m_pManager = new CTestDocManager; }

    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT nIDPrompt) override
    {
        m_prompts.push_back(lpszPrompt);
        m_promptIds.push_back(nIDPrompt);
        return m_nAnswer;
    }

    CTestDocManager* m_pManager;
    std::vector<CString> m_prompts;
    std::vector<UINT> m_promptIds;
    int m_nAnswer = IDNO;
};

CString WindowText(CWnd* pWnd)
{
    TCHAR szText[256] = {};
    ::GetWindowText(AfxGetSafeHwnd(pWnd), szText, 256);
    return szText;
}

CView* FirstView(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
}

CFrameWnd* FirstFrame(CDocument* pDoc)
{
    CView* pView = FirstView(pDoc);
    return pView != nullptr ? pView->GetParentFrame() : nullptr;
}

CDocument* FirstDoc(CDocTemplate* pTemplate)
{
    POSITION pos = pTemplate->GetFirstDocPosition();
    return pos != nullptr ? pTemplate->GetNextDoc(pos) : nullptr;
}

// The names in the folder, to see that no temporary file is left behind.
std::vector<CString> FolderContents(const CTestFolder& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATA data;
    HANDLE hFind = ::FindFirstFile(folder.File(_T("*")), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (lstrcmp(data.cFileName, _T(".")) != 0 && lstrcmp(data.cFileName, _T("..")) != 0)
            names.push_back(data.cFileName);
    } while (::FindNextFile(hFind, &data));
    ::FindClose(hFind);
    return names;
}

BOOL SaveNote(const CString& strPath, LPCTSTR lpszText)
{
    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_strText = lpszText;
    return doc.OnSaveDocument(strPath);
}

class DocFixture : public testing::Test
{
protected:
    void SetUp() override { g_nDocsAlive = 0; }
    void TearDown() override
    {
        // The main window's destruction would post a quit message to the test's thread.
        m_app.m_pMainWnd = nullptr;
        m_app.CloseAllDocuments(FALSE);
        EXPECT_EQ(g_nDocsAlive, 0);
    }

    CSingleDocTemplate* AddNoteTemplate()
    {
        auto* pTemplate = new CSingleDocTemplate(kIdrNote, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd),
            RUNTIME_CLASS(CNoteView));
        m_app.AddDocTemplate(pTemplate);
        return pTemplate;
    }
    CMultiDocTemplate* AddSheetTemplate()
    {
        auto* pTemplate = new CMultiDocTemplate(kIdrSheet, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd),
            RUNTIME_CLASS(CNoteView));
        m_app.AddDocTemplate(pTemplate);
        return pTemplate;
    }

    CDocTestApp m_app;
    CTestFolder m_folder{_T("pfdoc")};
};

using DocumentTest = DocFixture;
using DocTemplateTest = DocFixture;
using DocManagerTest = DocFixture;

// ---------------------------------------------------------------------------------------------
// Saving and loading

TEST_F(DocumentTest, SaveAndOpenRoundTrip)
{
    const CString strPath = m_folder.File(_T("round.pfn"));
    {
        CNoteDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.m_strText = _T("Hello, document");
        doc.SetModifiedFlag();
        ASSERT_TRUE(doc.OnSaveDocument(strPath));
        EXPECT_FALSE(doc.IsModified());
    }
    EXPECT_EQ(FolderContents(m_folder), std::vector<CString>{_T("round.pfn")});

    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_strText = _T("stale");
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnOpenDocument(strPath));
    EXPECT_EQ(doc.m_strText, _T("Hello, document"));
    EXPECT_EQ(doc.m_nDeleteContents, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(m_app.m_prompts.empty());
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFile)
{
    const CString strPath = m_folder.File(_T("keep.pfn"));
    ASSERT_TRUE(SaveNote(strPath, _T("old contents")));
    const Bytes before = ReadFileBytes(strPath);
    ASSERT_FALSE(before.empty());

    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_strText = _T("new contents that never arrive");
    doc.m_bFailStore = TRUE;
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(strPath));
    EXPECT_TRUE(doc.IsModified());

    EXPECT_EQ(ReadFileBytes(strPath), before);
    EXPECT_EQ(FolderContents(m_folder), std::vector<CString>{_T("keep.pfn")});
    ASSERT_EQ(m_app.m_promptIds.size(), 1u);
    EXPECT_EQ(m_app.m_promptIds[0], static_cast<UINT>(AFX_IDP_FAILED_TO_SAVE_DOC));
}

TEST_F(DocumentTest, SaveToAMissingFolderFailsWithTheFileNamed)
{
    const CString strPath = m_folder.File(_T("no such folder\\lost.pfn"));
    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_strText = _T("x");
    EXPECT_FALSE(doc.OnSaveDocument(strPath));
    EXPECT_EQ(::GetFileAttributes(strPath), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(m_app.m_prompts.size(), 1u);
    EXPECT_NE(m_app.m_prompts[0].Find(_T("lost.pfn")), -1) << static_cast<LPCTSTR>(m_app.m_prompts[0]);
}

TEST_F(DocumentTest, FailedOpensReportAndLeaveNoDirtyState)
{
    const CString strCorrupt = m_folder.File(_T("corrupt.pfn"));
    const BYTE truncated[] = {0x05, 'a'};  // a string of five characters, cut short
    ASSERT_TRUE(WriteFileBytes(strCorrupt, truncated, sizeof(truncated)));

    struct Case
    {
        CString strPath;
        int nDeleteContents;  // a file that cannot be opened leaves the contents alone
    };
    const Case cases[] = {{m_folder.File(_T("missing.pfn")), 0}, {strCorrupt, 2}};
    for (const Case& c : cases)
    {
        m_app.m_prompts.clear();
        CNoteDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.m_strText = _T("kept");
        EXPECT_FALSE(doc.OnOpenDocument(c.strPath)) << static_cast<LPCTSTR>(c.strPath);
        EXPECT_EQ(doc.m_nDeleteContents, c.nDeleteContents) << static_cast<LPCTSTR>(c.strPath);
        EXPECT_EQ(m_app.m_prompts.size(), 1u) << static_cast<LPCTSTR>(c.strPath);
    }
}

TEST_F(DocumentTest, SaveModifiedFollowsTheAnswer)
{
    const CString strPath = m_folder.File(_T("ask.pfn"));
    struct Case
    {
        int nAnswer;
        BOOL bResult;
        BOOL bSaved;
    };
    const Case cases[] = {{IDYES, TRUE, TRUE}, {IDNO, TRUE, FALSE}, {IDCANCEL, FALSE, FALSE}};
    for (const Case& c : cases)
    {
        ::DeleteFile(strPath);
        m_app.m_prompts.clear();
        m_app.m_nAnswer = c.nAnswer;
        CNoteDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.SetPathName(strPath, FALSE);
        doc.m_strText = _T("answer");
        doc.SetModifiedFlag();
        EXPECT_EQ(doc.SaveModified(), c.bResult) << c.nAnswer;
        EXPECT_EQ(::GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES, c.bSaved) << c.nAnswer;
        ASSERT_EQ(m_app.m_prompts.size(), 1u);
        EXPECT_EQ(m_app.m_prompts[0], _T("Save changes to ") + doc.GetPathName() + _T("?"));
    }

    m_app.m_prompts.clear();
    CNoteDoc clean;
    clean.m_bAutoDelete = FALSE;
    EXPECT_TRUE(clean.SaveModified());
    EXPECT_TRUE(m_app.m_prompts.empty());
}

TEST_F(DocumentTest, SetPathNameMakesTheFullPathAndJoinsTheRecentFiles)
{
    m_app.m_pRecentFileList = new CRecentFileList(0, _T("Recent File List"), _T("File%d"), 4);
    TCHAR szOldDir[MAX_PATH];
    ::GetCurrentDirectory(MAX_PATH, szOldDir);
    ASSERT_TRUE(::SetCurrentDirectory(m_folder.Path()));

    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetPathName(_T("relative.pfn"));
    ::SetCurrentDirectory(szOldDir);

    const CString strFull = m_folder.File(_T("relative.pfn"));
    EXPECT_TRUE(AfxComparePath(doc.GetPathName(), strFull)) << static_cast<LPCTSTR>(doc.GetPathName());
    EXPECT_EQ(doc.GetTitle().Find(_T("relative")), 0) << static_cast<LPCTSTR>(doc.GetTitle());
    EXPECT_EQ((*m_app.m_pRecentFileList)[0], doc.GetPathName());

    // Without bAddToMRU the list stays as it was.
    doc.SetPathName(m_folder.File(_T("second.pfn")), FALSE);
    EXPECT_TRUE(AfxComparePath((*m_app.m_pRecentFileList)[0], strFull));
    EXPECT_TRUE((*m_app.m_pRecentFileList)[1].IsEmpty());
}

TEST_F(DocumentTest, DoSaveAsksForANameProposedFromTheTitle)
{
    CSingleDocTemplate* pTemplate = AddNoteTemplate();
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(pDoc, nullptr);
    auto* pNote = static_cast<CNoteDoc*>(pDoc);
    pNote->m_strText = _T("saved as");

    // Cancelled: nothing written, the document stays untitled.
    EXPECT_FALSE(pDoc->DoFileSave());
    EXPECT_EQ(m_app.m_pManager->m_strProposed, _T("Untitled.pfn"));
    EXPECT_EQ(m_app.m_pManager->m_nIDSTitle, static_cast<UINT>(AFX_IDS_SAVEFILE));
    EXPECT_FALSE(m_app.m_pManager->m_bOpenFileDialog);
    EXPECT_EQ(m_app.m_pManager->m_pTemplate, pTemplate);
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());

    const CString strPath = m_folder.File(_T("chosen.pfn"));
    m_app.m_pManager->m_strAnswer = strPath;
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_TRUE(AfxComparePath(pDoc->GetPathName(), strPath));
    EXPECT_NE(::GetFileAttributes(strPath), INVALID_FILE_ATTRIBUTES);

    // A read-only file is saved under a new name.
    ::SetFileAttributes(strPath, FILE_ATTRIBUTE_READONLY);
    m_app.m_pManager->m_strAnswer.Empty();
    m_app.m_pManager->m_strProposed.Empty();
    EXPECT_FALSE(pDoc->DoFileSave());
    EXPECT_TRUE(AfxComparePath(m_app.m_pManager->m_strProposed, strPath));
    ::SetFileAttributes(strPath, FILE_ATTRIBUTE_NORMAL);
}

// ---------------------------------------------------------------------------------------------
// Views and frames

TEST_F(DocumentTest, ViewsAttachAndTheLastOneTakesTheDocument)
{
    CMultiDocTemplate* pTemplate = AddSheetTemplate();
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CView* pView1 = FirstView(pDoc);
    ASSERT_NE(pView1, nullptr);
    EXPECT_EQ(pView1->GetDocument(), pDoc);
    CFrameWnd* pFrame1 = pView1->GetParentFrame();

    CFrameWnd* pFrame2 = pTemplate->CreateNewFrame(pDoc, pFrame1);
    ASSERT_NE(pFrame2, nullptr);
    pTemplate->InitialUpdateFrame(pFrame2, pDoc);
    auto* pView2 = static_cast<CNoteView*>(pFrame2->GetActiveView());
    ASSERT_NE(pView2, nullptr);
    EXPECT_EQ(pView2->GetDocument(), pDoc);

    // Two frames of one document are told apart by number.
    EXPECT_EQ(WindowText(pFrame1), _T("Sheet1:1 - Sheet App"));
    EXPECT_EQ(WindowText(pFrame2), _T("Sheet1:2 - Sheet App"));

    // The sender is not told about its own change.
    auto* pNoteView1 = static_cast<CNoteView*>(pView1);
    const int nUpdates1 = pNoteView1->m_nUpdates;
    const int nUpdates2 = pView2->m_nUpdates;
    pDoc->UpdateAllViews(pView1, 7);
    EXPECT_EQ(pView2->m_nUpdates, nUpdates2 + 1);
    EXPECT_EQ(pView2->m_lLastHint, 7);
    EXPECT_EQ(pNoteView1->m_nUpdates, nUpdates1);

    pFrame2->DestroyWindow();
    EXPECT_EQ(g_nDocsAlive, 1);
    EXPECT_EQ(WindowText(pFrame1), _T("Sheet1 - Sheet App"));

    const HWND hWnd1 = pFrame1->m_hWnd;
    pFrame1->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd1));
    EXPECT_EQ(g_nDocsAlive, 0);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(DocumentTest, CommandsReachTheDocumentThroughItsFrame)
{
    CMultiDocTemplate* pTemplate = AddSheetTemplate();
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pFrame = FirstFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);

    for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE})
    {
        AFX_CMDHANDLERINFO info = {};
        EXPECT_TRUE(pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, &info)) << nID;
        EXPECT_EQ(info.pTarget, pDoc) << nID;
    }

    // Modified and the user cancels: the document stays.
    pDoc->SetModifiedFlag();
    m_app.m_nAnswer = IDCANCEL;
    pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(g_nDocsAlive, 1);
    EXPECT_EQ(m_app.m_prompts.size(), 1u);

    const HWND hWnd = pFrame->m_hWnd;
    pDoc->SetModifiedFlag(FALSE);
    pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(g_nDocsAlive, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
}

// ---------------------------------------------------------------------------------------------
// Templates

TEST_F(DocTemplateTest, DocStringsAreTheFieldsOfTheResource)
{
    CMultiDocTemplate sheet(kIdrSheet, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CNoteView));
    CMultiDocTemplate shortOne(kIdsShort, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CNoteView));
    struct Case
    {
        CDocTemplate* pTemplate;
        CDocTemplate::DocStringIndex index;
        BOOL bFound;
        LPCTSTR lpszValue;
    };
    const Case cases[] = {
        {&sheet, CDocTemplate::windowTitle, TRUE, _T("Sheet App")},
        {&sheet, CDocTemplate::docName, TRUE, _T("Sheet")},
        {&sheet, CDocTemplate::fileNewName, TRUE, _T("Sheet")},
        {&sheet, CDocTemplate::filterName, TRUE, _T("Sheet Files (*.pfs)")},
        {&sheet, CDocTemplate::filterExt, TRUE, _T(".pfs;.pfs2")},
        {&sheet, CDocTemplate::regFileTypeId, TRUE, _T("Paneforge.Sheet")},
        {&sheet, CDocTemplate::regFileTypeName, TRUE, _T("Paneforge Sheet")},
        {&shortOne, CDocTemplate::docName, TRUE, _T("Only")},
        {&shortOne, CDocTemplate::filterExt, FALSE, _T("")},
    };
    for (const Case& c : cases)
    {
        CString str = _T("junk");
        EXPECT_EQ(c.pTemplate->GetDocString(str, c.index), c.bFound) << c.index;
        EXPECT_EQ(str, c.lpszValue) << c.index;
    }
    EXPECT_NE(sheet.m_hMenuShared, nullptr);
    EXPECT_NE(sheet.m_hAccelTable, nullptr);
}

TEST_F(DocTemplateTest, MatchDocTypeByExtensionAndOpenDocument)
{
    CMultiDocTemplate* pTemplate = AddSheetTemplate();
    struct Case
    {
        LPCTSTR lpszName;
        CDocTemplate::Confidence confidence;
    };
    const Case cases[] = {
        {_T("a.pfs"), CDocTemplate::yesAttemptNative},
        {_T("B.PFS2"), CDocTemplate::yesAttemptNative},
        {_T("c.txt"), CDocTemplate::yesAttemptForeign},
        {_T("pfs"), CDocTemplate::yesAttemptForeign},
    };
    for (const Case& c : cases)
    {
        CDocument* pMatch = reinterpret_cast<CDocument*>(1);
        EXPECT_EQ(pTemplate->MatchDocType(m_folder.File(c.lpszName), pMatch), c.confidence) << c.lpszName;
        EXPECT_EQ(pMatch, nullptr);
    }

    const CString strPath = m_folder.File(_T("open.pfs"));
    ASSERT_TRUE(SaveNote(strPath, _T("sheet")));
    CDocument* pDoc = pTemplate->OpenDocumentFile(strPath, FALSE);
    ASSERT_NE(pDoc, nullptr);
    CString strOther = strPath;
    strOther.MakeUpper();
    CDocument* pMatch = nullptr;
    EXPECT_EQ(pTemplate->MatchDocType(strOther, pMatch), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(pMatch, pDoc);
}

TEST_F(DocTemplateTest, SingleTemplateNewDocumentIsUntitled)
{
    CSingleDocTemplate* pTemplate = AddNoteTemplate();
    m_app.OnFileNew();
    CDocument* pDoc = FirstDoc(pTemplate);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetTitle(), _T("Untitled"));
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    CFrameWnd* pFrame = FirstFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(m_app.m_pMainWnd, pFrame);
    EXPECT_EQ(WindowText(pFrame), _T("Untitled - Doc Test App"));
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
}

TEST_F(DocTemplateTest, SingleTemplateReusesItsDocumentAndFrame)
{
    CSingleDocTemplate* pTemplate = AddNoteTemplate();
    auto* pDoc = static_cast<CNoteDoc*>(pTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pFrame = FirstFrame(pDoc);
    pDoc->m_strText = _T("draft");
    pDoc->SetModifiedFlag();

    // Cancelled at the question: nothing changes.
    m_app.m_nAnswer = IDCANCEL;
    EXPECT_EQ(pTemplate->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(pDoc->m_strText, _T("draft"));

    m_app.m_nAnswer = IDNO;
    const int nDeleted = pDoc->m_nDeleteContents;
    EXPECT_EQ(pTemplate->OpenDocumentFile(nullptr), pDoc);
    EXPECT_EQ(FirstFrame(pDoc), pFrame);
    EXPECT_TRUE(pDoc->m_strText.IsEmpty());
    EXPECT_GT(pDoc->m_nDeleteContents, nDeleted);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(m_app.m_prompts.size(), 2u);

    // A file replaces the contents in the same frame, whose title follows.
    const CString strPath = m_folder.File(_T("story.pfn"));
    ASSERT_TRUE(SaveNote(strPath, _T("once upon a time")));
    EXPECT_EQ(m_app.OpenDocumentFile(strPath), pDoc);
    EXPECT_EQ(pDoc->m_strText, _T("once upon a time"));
    EXPECT_EQ(FirstFrame(pDoc), pFrame);
    EXPECT_EQ(WindowText(pFrame), pDoc->GetTitle() + _T(" - Doc Test App"));
    EXPECT_EQ(pDoc->GetTitle().Find(_T("story")), 0);
    EXPECT_EQ(g_nDocsAlive, 1);
}

TEST_F(DocTemplateTest, SingleTemplateFailedFirstOpenLeavesNothing)
{
    CSingleDocTemplate* pTemplate = AddNoteTemplate();
    const CString strPath = m_folder.File(_T("bad.pfn"));
    const BYTE truncated[] = {0x09, 'x'};
    ASSERT_TRUE(WriteFileBytes(strPath, truncated, sizeof(truncated)));

    EXPECT_EQ(m_app.OpenDocumentFile(strPath), nullptr);
    EXPECT_EQ(g_nDocsAlive, 0);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(m_app.m_prompts.size(), 1u);
}

TEST_F(DocTemplateTest, MultiTemplateNumbersUntitledDocuments)
{
    CMultiDocTemplate* pTemplate = AddSheetTemplate();
    m_app.OnFileNew();
    m_app.OnFileNew();
    ASSERT_EQ(m_app.GetOpenDocumentCount(), 2);
    POSITION pos = pTemplate->GetFirstDocPosition();
    CDocument* pFirst = pTemplate->GetNextDoc(pos);
    CDocument* pSecond = pTemplate->GetNextDoc(pos);
    EXPECT_EQ(pFirst->GetTitle(), _T("Sheet1"));
    EXPECT_EQ(pSecond->GetTitle(), _T("Sheet2"));
    EXPECT_NE(FirstFrame(pFirst), FirstFrame(pSecond));
    EXPECT_EQ(WindowText(FirstFrame(pSecond)), _T("Sheet2 - Sheet App"));
}

// ---------------------------------------------------------------------------------------------
// The document manager and the application

TEST_F(DocManagerTest, OpenChoosesTheTemplateByExtension)
{
    CSingleDocTemplate* pNotes = AddNoteTemplate();
    CMultiDocTemplate* pSheets = AddSheetTemplate();
    const CString strSheet = m_folder.File(_T("numbers.pfs"));
    ASSERT_TRUE(SaveNote(strSheet, _T("1 2 3")));

    CDocument* pDoc = m_app.OpenDocumentFile(strSheet);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetDocTemplate(), pSheets);
    EXPECT_EQ(FirstDoc(pNotes), nullptr);

    // Already open: the same document comes back.
    EXPECT_EQ(m_app.OpenDocumentFile(_T("\"") + strSheet + _T("\"")), pDoc);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
    EXPECT_TRUE(m_app.m_prompts.empty());

    for (const CString& strBad : {m_folder.Path(), m_folder.File(_T("absent.pfs"))})
    {
        m_app.m_promptIds.clear();
        EXPECT_EQ(m_app.OpenDocumentFile(strBad), nullptr);
        ASSERT_EQ(m_app.m_promptIds.size(), 1u);
        EXPECT_EQ(m_app.m_promptIds[0], static_cast<UINT>(AFX_IDP_FAILED_TO_OPEN_DOC));
    }
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
}

TEST_F(DocManagerTest, FileOpenAsksForANameWithEveryTemplate)
{
    AddNoteTemplate();
    m_app.OnFileOpen();
    EXPECT_TRUE(m_app.m_pManager->m_bOpenFileDialog);
    EXPECT_EQ(m_app.m_pManager->m_nIDSTitle, static_cast<UINT>(AFX_IDS_OPENFILE));
    EXPECT_EQ(m_app.m_pManager->m_pTemplate, nullptr);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 0);

    const CString strPath = m_folder.File(_T("picked.pfn"));
    ASSERT_TRUE(SaveNote(strPath, _T("picked")));
    m_app.m_pManager->m_strAnswer = strPath;
    m_app.OnFileOpen();
    ASSERT_EQ(m_app.GetOpenDocumentCount(), 1);
}

TEST_F(DocManagerTest, ProcessShellCommand)
{
    AddNoteTemplate();
    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(m_app.ProcessShellCommand(nothing));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);

    CCommandLineInfo open;
    open.m_nShellCommand = CCommandLineInfo::FileOpen;
    open.m_strFileName = m_folder.File(_T("nowhere.pfn"));
    EXPECT_FALSE(m_app.ProcessShellCommand(open));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);

    CCommandLineInfo fileNew;
    EXPECT_TRUE(m_app.ProcessShellCommand(fileNew));
    ASSERT_NE(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(::IsWindow(m_app.m_pMainWnd->m_hWnd));
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
}

TEST_F(DocManagerTest, ProcessShellCommandFileNewFailsWithoutTemplates)
{
    CCommandLineInfo fileNew;
    EXPECT_FALSE(m_app.ProcessShellCommand(fileNew));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST(DocFormatStringTest, ReplacesThePlaceholdersOnce)
{
    CString str;
    AfxFormatString2(str, kIdsFormat, _T("a%2"), _T("b"));
    EXPECT_EQ(str, _T("Copy a%2 to b (%3)"));
    AfxFormatString1(str, kIdsFormat, _T("x"));
    EXPECT_EQ(str, _T("Copy x to %2 (%3)"));
}

// ---------------------------------------------------------------------------------------------
// The recent-file list

TEST(RecentFileListTest, AddMovesToTheTopAndDropsTheOldest)
{
    CRecentFileList list(0, _T("Recent File List"), _T("File%d"), 3);
    for (LPCTSTR lpsz : {_T("C:\\docs\\a.pfn"), _T("C:\\docs\\b.pfn"), _T("C:\\docs\\c.pfn"), _T("C:\\docs\\d.pfn")})
        list.Add(lpsz);
    EXPECT_EQ(list[0], _T("C:\\docs\\d.pfn"));
    EXPECT_EQ(list[1], _T("C:\\docs\\c.pfn"));
    EXPECT_EQ(list[2], _T("C:\\docs\\b.pfn"));

    list.Add(_T("C:\\DOCS\\B.PFN"));
    EXPECT_EQ(list[0], _T("C:\\DOCS\\B.PFN"));
    EXPECT_EQ(list[1], _T("C:\\docs\\d.pfn"));
    EXPECT_EQ(list[2], _T("C:\\docs\\c.pfn"));

    list.Remove(0);
    EXPECT_EQ(list[0], _T("C:\\docs\\d.pfn"));
    EXPECT_EQ(list[1], _T("C:\\docs\\c.pfn"));
    EXPECT_TRUE(list[2].IsEmpty());
}

TEST(RecentFileListTest, DisplayNames)
{
    CRecentFileList list(0, _T("Recent File List"), _T("File%d"), 6, 24);
    const LPCTSTR kCurDir = _T("C:\\work");
    struct Case
    {
        LPCTSTR lpszPath;
        BOOL bAtLeastName;
        BOOL bResult;
        LPCTSTR lpszDisplay;
    };
    const Case cases[] = {
        {_T("C:\\work\\note.pfn"), TRUE, TRUE, _T("note.pfn")},
        {_T("C:\\other\\note.pfn"), TRUE, TRUE, _T("C:\\other\\note.pfn")},
        {_T("C:\\work\\sub\\note.pfn"), TRUE, TRUE, _T("C:\\work\\sub\\note.pfn")},
        {_T("C:\\one\\two\\three\\four\\note.pfn"), TRUE, TRUE, _T("C:\\...\\four\\note.pfn")},
        {_T("C:\\one\\a_file_name_longer_than_the_limit.pfn"), TRUE, TRUE, _T("a_file_name_longer_than_the_limit.pfn")},
        {_T("C:\\one\\a_file_name_longer_than_the_limit.pfn"), FALSE, FALSE, _T("")},
        {_T("C:\\R&D\\plan.pfn"), TRUE, TRUE, _T("C:\\R&&D\\plan.pfn")},
    };
    for (const Case& c : cases)
    {
        list[0] = c.lpszPath;
        CString strName;
        EXPECT_EQ(list.GetDisplayName(strName, 0, kCurDir, lstrlen(kCurDir), c.bAtLeastName), c.bResult) << c.lpszPath;
        EXPECT_EQ(strName, c.lpszDisplay) << c.lpszPath;
    }
    CString strName;
    EXPECT_FALSE(list.GetDisplayName(strName, 1, kCurDir, lstrlen(kCurDir)));
}

TEST_F(DocManagerTest, RecentFileMenuFollowsTheList)
{
    m_app.m_pRecentFileList = new CRecentFileList(0, _T("Recent File List"), _T("File%d"), 4);
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(kIdrNote, WS_OVERLAPPEDWINDOW));
    const HWND hWnd = pFrame->m_hWnd;
    HMENU hPopup = ::GetSubMenu(::GetMenu(hWnd), 0);
    auto initPopup = [&] { ::SendMessage(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0); };
    auto itemText = [&](int nPos) {
        TCHAR sz[128] = {};
        ::GetMenuString(hPopup, static_cast<UINT>(nPos), sz, 128, MF_BYPOSITION);
        return CString(sz);
    };

    initPopup();
    EXPECT_EQ(itemText(1), _T("Recent File"));
    EXPECT_TRUE(::GetMenuState(hPopup, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);

    const CString strFirst = m_folder.File(_T("first.pfn"));
    const CString strSecond = m_folder.File(_T("second.pfn"));
    m_app.AddToRecentFileList(strFirst);
    m_app.AddToRecentFileList(strSecond);
    initPopup();
    ASSERT_EQ(::GetMenuItemCount(hPopup), 5);
    EXPECT_EQ(itemText(1).Left(3), _T("&1 "));
    EXPECT_NE(itemText(1).Find(_T("second.pfn")), -1);
    EXPECT_EQ(itemText(2).Left(3), _T("&2 "));
    EXPECT_NE(itemText(2).Find(_T("first.pfn")), -1);
    EXPECT_EQ(::GetMenuItemID(hPopup, 2), static_cast<UINT>(ID_FILE_MRU_FILE2));
    EXPECT_FALSE(::GetMenuState(hPopup, ID_FILE_MRU_FILE2, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(::GetMenuItemID(hPopup, 4), static_cast<UINT>(ID_APP_EXIT));

    // The second entry is gone from the disk: choosing it reports and drops it.
    pFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2);
    EXPECT_EQ(m_app.m_prompts.size(), 1u);
    EXPECT_EQ((*m_app.m_pRecentFileList)[0], strSecond);
    EXPECT_TRUE((*m_app.m_pRecentFileList)[1].IsEmpty());

    ::DestroyWindow(hWnd);
}

class RecentFileListProfileTest : public testing::Test
{
protected:
    static void DeleteAppKey()
    {
        HKEY hCompany = nullptr;
        if (::RegOpenKeyEx(HKEY_CURRENT_USER, CString(_T("Software\\")) + kCompanyKey, 0, KEY_ALL_ACCESS, &hCompany) !=
            ERROR_SUCCESS)
        {
            return;
        }
        CWinApp app(kDocAppName);
        app.DelRegTree(hCompany, kDocAppName);
        ::RegCloseKey(hCompany);
        // The company key goes too when nothing else is kept under it.
        HKEY hSoftware = nullptr;
        if (::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software"), 0, KEY_ALL_ACCESS, &hSoftware) == ERROR_SUCCESS)
        {
            ::RegDeleteKey(hSoftware, kCompanyKey);
            ::RegCloseKey(hSoftware);
        }
    }
    void SetUp() override { DeleteAppKey(); }
    void TearDown() override { DeleteAppKey(); }
};

TEST_F(RecentFileListProfileTest, ListAndPreviewPagesRoundTrip)
{
    {
        CDocTestApp app;
        app.SetRegistryKey(kCompanyKey);
        // A stale entry from a longer list must not survive the next write.
        ASSERT_TRUE(app.WriteProfileString(_T("Recent File List"), _T("File7"), _T("C:\\old\\stale.pfn")));
        app.LoadStdProfileSettings(3);
        ASSERT_NE(app.m_pRecentFileList, nullptr);
        EXPECT_EQ(app.m_pRecentFileList->GetSize(), 3);
        EXPECT_TRUE((*app.m_pRecentFileList)[0].IsEmpty());
        app.AddToRecentFileList(_T("C:\\docs\\one.pfn"));
        app.AddToRecentFileList(_T("C:\\docs\\two.pfn"));
        app.m_nNumPreviewPages = 2;
        app.SaveStdProfileSettings();
        EXPECT_EQ(app.GetProfileString(_T("Recent File List"), _T("File1")), _T("C:\\docs\\two.pfn"));
        EXPECT_EQ(app.GetProfileString(_T("Recent File List"), _T("File2")), _T("C:\\docs\\one.pfn"));
        EXPECT_EQ(app.GetProfileString(_T("Recent File List"), _T("File3"), _T("none")), _T("none"));
        EXPECT_EQ(app.GetProfileString(_T("Recent File List"), _T("File7"), _T("none")), _T("none"));
    }

    CDocTestApp app;
    app.SetRegistryKey(kCompanyKey);
    app.LoadStdProfileSettings(4);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    EXPECT_EQ((*app.m_pRecentFileList)[0], _T("C:\\docs\\two.pfn"));
    EXPECT_EQ((*app.m_pRecentFileList)[1], _T("C:\\docs\\one.pfn"));
    EXPECT_TRUE((*app.m_pRecentFileList)[2].IsEmpty());
    EXPECT_EQ(app.m_nNumPreviewPages, 2u);

    app.LoadStdProfileSettings(0);
    EXPECT_EQ(app.m_pRecentFileList, nullptr);
}
}  // namespace
