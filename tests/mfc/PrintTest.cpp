// Printing through the test prefix's PostScript printer, and print preview in a frame.
#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Message boxes are recorded instead of shown.
class CPrintTestApp : public CWinApp
{
public:
    CPrintTestApp() : CWinApp(_T("Paneforge Print Test")) {}
    int DoMessageBox(LPCTSTR, UINT, UINT nIDPrompt) override
    {
        m_prompts.push_back(nIDPrompt);
        return IDOK;
    }

    std::vector<UINT> m_prompts;
};

class CPrintTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CPrintTestDoc)
public:
    CPrintTestDoc()
    {
        m_bAutoDelete = FALSE;
        SetTitle(_T("Print Test Document"));
    }
};
IMPLEMENT_DYNCREATE(CPrintTestDoc, CDocument)

// A two-page document: each page is a rectangle and a line of text in the view's mapping mode.
class CPrintTestView : public CView
{
    DECLARE_DYNCREATE(CPrintTestView)
public:
    static CString s_strOutput;  // where the next print job goes
    static UINT s_nMaxPage;
    static int s_nMapMode;
    static UINT s_nLastPage;  // the page after which OnPrepareDC ends the job; 0: the page range decides
    static BOOL s_bScreenDC;  // the job gets a memory DC instead of the printer's

    std::vector<UINT> m_printedPages;
    std::vector<CRect> m_drawRects;
    int m_nBegin = 0;
    int m_nEnd = 0;
    BOOL m_bLastPreview = FALSE;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(s_nMaxPage);
        pInfo->m_strOutput = s_strOutput;
        if (!DoPreparePrinting(pInfo))
            return FALSE;
        if (s_bScreenDC)
        {
            // A DC that is no printer cannot start a print job.
            ::DeleteDC(pInfo->m_pPD->m_pd.hDC);
            pInfo->m_pPD->m_pd.hDC = ::CreateCompatibleDC(nullptr);
        }
        return TRUE;
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override
    {
        ++m_nBegin;
        m_bLastPreview = pInfo->m_bPreview;
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEnd; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        pDC->SetMapMode(s_nMapMode);
        // By default a job of unknown length ends after its first page.
        if (pInfo != nullptr && s_nLastPage != 0)
            pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= s_nLastPage;
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_printedPages.push_back(pInfo->m_nCurPage);
        m_drawRects.push_back(pInfo->m_rectDraw);
        CView::OnPrint(pDC, pInfo);
    }
    void OnDraw(CDC* pDC) override
    {
        pDC->Rectangle(100, -100, 300, -300);
        pDC->TextOut(100, -400, _T("Paneforge"));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
CString CPrintTestView::s_strOutput;
UINT CPrintTestView::s_nMaxPage = 2;
int CPrintTestView::s_nMapMode = MM_LOENGLISH;
UINT CPrintTestView::s_nLastPage = 0;
BOOL CPrintTestView::s_bScreenDC = FALSE;
IMPLEMENT_DYNCREATE(CPrintTestView, CView)

BEGIN_MESSAGE_MAP(CPrintTestView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

// Records the prompts the preview shows in the message bar.
class CPrintTestFrame : public CFrameWnd
{
public:
    CString m_strLastMessage;
    WPARAM m_nLastMessageID = 0;

protected:
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam)
    {
        m_nLastMessageID = wParam;
        m_strLastMessage = lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : _T("");
        return CFrameWnd::OnSetMessageString(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPrintTestFrame, CFrameWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

// A DEVNAMES naming a printer that does not exist.
HGLOBAL MissingPrinterDevNames()
{
    const CString strDriver(_T("winspool")), strDevice(_T("Paneforge Missing Printer")), strPort(_T("NUL:"));
    const size_t cch = strDriver.GetLength() + strDevice.GetLength() + strPort.GetLength() + 3;
    HGLOBAL hDevNames = ::GlobalAlloc(GHND, sizeof(DEVNAMES) + cch * sizeof(TCHAR));
    auto pDevNames = static_cast<DEVNAMES*>(::GlobalLock(hDevNames));
    auto pszChars = reinterpret_cast<LPTSTR>(pDevNames);
    WORD nOffset = sizeof(DEVNAMES) / sizeof(TCHAR);
    for (auto [str, pOffset] : {std::pair{&strDriver, &DEVNAMES::wDriverOffset},
             std::pair{&strDevice, &DEVNAMES::wDeviceOffset}, std::pair{&strPort, &DEVNAMES::wOutputOffset}})
    {
        pDevNames->*pOffset = nOffset;
        lstrcpy(pszChars + nOffset, *str);
        nOffset = static_cast<WORD>(nOffset + str->GetLength() + 1);
    }
    ::GlobalUnlock(hDevNames);
    return hDevNames;
}

class PrintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CPrintTestView::s_strOutput.Empty();
        CPrintTestView::s_nMaxPage = 2;
        CPrintTestView::s_nMapMode = MM_LOENGLISH;
        CPrintTestView::s_nLastPage = 0;
        CPrintTestView::s_bScreenDC = FALSE;
    }

    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        delete m_pDoc;
        CPrintTestView::s_strOutput.Empty();
        AfxDeleteTempMaps();
    }

    // A frame showing a CPrintTestView of a fresh document.
    void CreateFrame()
    {
        m_pDoc = new CPrintTestDoc;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPrintTestView);
        context.m_pCurrentDoc = m_pDoc;
        m_pFrame = new CPrintTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Print"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 520), nullptr,
            nullptr, 0, &context));
        m_hWndFrame = m_pFrame->m_hWnd;
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = DYNAMIC_DOWNCAST(CPrintTestView, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(m_pView, nullptr);
        ASSERT_EQ(m_pFrame->GetActiveView(), m_pView);
    }

    CPreviewView* MainPreviewPane() const
    {
        return DYNAMIC_DOWNCAST(CPreviewView, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    }

    CPrintTestApp m_app;
    CPrintTestDoc* m_pDoc = nullptr;
    CPrintTestFrame* m_pFrame = nullptr;
    CPrintTestView* m_pView = nullptr;
    HWND m_hWndFrame = nullptr;
};

TEST_F(PrintTest, ApplicationFindsTheDefaultPrinterOnce)
{
    PRINTDLG pd = {};
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    EXPECT_NE(pd.hDevNames, nullptr);
    EXPECT_EQ(pd.hDevNames, m_app.m_hDevNames);
    EXPECT_EQ(pd.hDevMode, m_app.m_hDevMode);
    auto pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(m_app.m_hDevNames));
    ASSERT_NE(pDevNames, nullptr);
    EXPECT_TRUE(pDevNames->wDefault & DN_DEFAULTPRN);
    ::GlobalUnlock(m_app.m_hDevNames);

    // Asked again, the application keeps the handles it has.
    const HGLOBAL hDevNames = m_app.m_hDevNames;
    PRINTDLG pd2 = {};
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd2));
    EXPECT_EQ(pd2.hDevNames, hDevNames);

    CDC dc;
    ASSERT_TRUE(m_app.CreatePrinterDC(dc));
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSX), 0);
}

TEST_F(PrintTest, MissingPrinterGivesNoDcAndNoPreparedJob)
{
    m_app.SelectPrinter(MissingPrinterDevNames(), nullptr);
    CDC dc;
    EXPECT_FALSE(m_app.CreatePrinterDC(dc));
    EXPECT_EQ(dc.m_hDC, nullptr);

    CreateFrame();
    CPrintInfo info;
    info.m_bDirect = TRUE;
    EXPECT_FALSE(m_pView->OnPreparePrinting(&info));
    EXPECT_EQ(info.m_pPD->m_pd.hDC, nullptr);
}

TEST_F(PrintTest, PrintInfoStartsWithTheWholeRangeAndTheApplicationsPageCount)
{
    struct Case
    {
        UINT nAppPages;
        UINT nExpected;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}})
    {
        m_app.m_nNumPreviewPages = c.nAppPages;
        CPrintInfo info;
        EXPECT_EQ(info.m_nNumPreviewPages, c.nExpected) << c.nAppPages;
        EXPECT_EQ(info.GetMinPage(), 1u);
        EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
        EXPECT_EQ(info.GetFromPage(), 1u);
        EXPECT_EQ(info.GetToPage(), 0xFFFFu);
        EXPECT_EQ(info.m_nCurPage, 1u);
        EXPECT_TRUE(info.m_bContinuePrinting);
        EXPECT_FALSE(info.m_bPreview);
        EXPECT_FALSE(info.m_bDirect);
        EXPECT_EQ(info.m_strPageDesc, _T("Page %u\nPages %u-%u\n"));
        EXPECT_FALSE(info.m_pPD->m_pd.Flags & PD_NOPAGENUMS);
        EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_NOSELECTION);
        EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_USEDEVMODECOPIES);
    }
    CPrintInfo info;
    info.SetMinPage(3);
    info.SetMaxPage(9);
    EXPECT_EQ(info.GetMinPage(), 3u);
    EXPECT_EQ(info.GetMaxPage(), 9u);
}

TEST_F(PrintTest, DirectPrintWritesEveryPageToThePostScriptFile)
{
    CreateFrame();
    CTestFolder folder(_T("pfprint"));
    CPrintTestView::s_strOutput = folder.File(_T("job.ps"));

    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);

    EXPECT_TRUE(m_app.m_prompts.empty());
    EXPECT_EQ(m_pView->m_nBegin, 1);
    EXPECT_EQ(m_pView->m_nEnd, 1);
    EXPECT_FALSE(m_pView->m_bLastPreview);
    EXPECT_EQ(m_pView->m_printedPages, (std::vector<UINT>{1, 2}));
    // The drawing rectangle is the printable area in the view's units: hundredths of an inch, y upwards.
    ASSERT_FALSE(m_pView->m_drawRects.empty());
    const CRect rectDraw = m_pView->m_drawRects.front();
    EXPECT_EQ(rectDraw.left, 0);
    EXPECT_EQ(rectDraw.top, 0);
    EXPECT_GT(rectDraw.right, 500);   // wider than five inches
    EXPECT_LT(rectDraw.bottom, -500); // taller than five inches
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());

    const Bytes bytes = ReadFileBytes(CPrintTestView::s_strOutput);
    ASSERT_GE(bytes.size(), 4u) << "no output file";
    EXPECT_EQ(0, memcmp(bytes.data(), "%!PS", 4));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("%%Page: 1"), std::string::npos);
    EXPECT_NE(text.find("%%Page: 2"), std::string::npos);
    EXPECT_EQ(text.find("%%Page: 3"), std::string::npos);
    EXPECT_NE(text.find("Print Test Document"), std::string::npos);
}

TEST_F(PrintTest, PrintStopsWhenTheViewEndsTheJob)
{
    // A document of unknown length: the view ends it as it prepares page 3.
    CreateFrame();
    CPrintTestView::s_nMaxPage = 0xFFFF;
    CPrintTestView::s_nLastPage = 2;
    CTestFolder folder(_T("pfprint"));
    CPrintTestView::s_strOutput = folder.File(_T("open.ps"));

    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);

    EXPECT_EQ(m_pView->m_printedPages, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(m_pView->m_nEnd, 1);
    EXPECT_FALSE(ReadFileBytes(CPrintTestView::s_strOutput).empty());
}

TEST_F(PrintTest, FailedStartReportsAndEndsThePrinting)
{
    CreateFrame();
    CTestFolder folder(_T("pfprint"));
    CPrintTestView::s_strOutput = folder.File(_T("never.ps"));
    CPrintTestView::s_bScreenDC = TRUE;

    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);

    EXPECT_EQ(m_app.m_prompts, (std::vector<UINT>{AFX_IDP_FAILED_TO_START_PRINT}));
    EXPECT_TRUE(m_pView->m_printedPages.empty());
    EXPECT_TRUE(ReadFileBytes(CPrintTestView::s_strOutput).empty());
    EXPECT_EQ(m_pView->m_nBegin, 1);
    EXPECT_EQ(m_pView->m_nEnd, 1);
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
}

TEST_F(PrintTest, PreviewReplacesTheMainPaneUntilClosed)
{
    CreateFrame();
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_FILE_PRINT, _T("&Print")));
    ASSERT_TRUE(::SetMenu(m_hWndFrame, menu.m_hMenu));
    const HMENU hMenu = menu.Detach();  // the frame's window destroys it
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);

    CPreviewView* pPreview = MainPreviewPane();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(m_app.m_prompts.empty());
    EXPECT_EQ(m_pFrame->GetActiveView(), pPreview);
    EXPECT_EQ(pPreview->m_pPrintView, m_pView);
    EXPECT_EQ(pPreview->m_pOrigView, m_pView);
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_FALSE(m_pView->IsWindowVisible());
    EXPECT_TRUE(pPreview->IsWindowVisible());
    EXPECT_EQ(::GetMenu(m_hWndFrame), nullptr);
    EXPECT_TRUE(m_pView->m_bLastPreview);
    EXPECT_EQ(m_pView->m_nBegin, 1);

    // The bar sits above the preview pane.
    CWnd* pBar = m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_NE(pBar->GetDlgItem(AFX_ID_PREVIEW_CLOSE), nullptr);
    CRect rectBar, rectPreview;
    pBar->GetWindowRect(&rectBar);
    pPreview->GetWindowRect(&rectPreview);
    EXPECT_LE(rectBar.bottom, rectPreview.top);

    // Painting draws the pages through the view.
    pPreview->UpdateWindow();
    EXPECT_EQ(m_pView->m_printedPages, (std::vector<UINT>{1}));

    // Closing the frame while previewing closes the preview only.
    m_pFrame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(m_hWndFrame));
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMenu);
    EXPECT_EQ(m_pView->m_nEnd, 1);
    EXPECT_EQ(m_pFrame->m_nLastMessageID, static_cast<WPARAM>(AFX_IDS_IDLEMESSAGE));
}

TEST_F(PrintTest, PreviewPagesMoveAndShowTheirNumbers)
{
    CPrintTestView::s_nMaxPage = 3;
    CreateFrame();
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = MainPreviewPane();
    ASSERT_NE(pPreview, nullptr);
    CWnd* pBar = m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(m_pFrame->m_strLastMessage, _T("Page 1"));

    struct Step
    {
        UINT nCommand;
        UINT nPage;
        LPCTSTR lpszMessage;
        BOOL bNextEnabled;
        BOOL bPrevEnabled;
        LPCTSTR lpszNumPageText;
    };
    const Step steps[] = {
        {AFX_ID_PREVIEW_NEXT, 2, _T("Page 2"), TRUE, TRUE, _T("&Two Page")},
        {AFX_ID_PREVIEW_NEXT, 3, _T("Page 3"), FALSE, TRUE, _T("&Two Page")},
        // Past the end the page stays the last.
        {AFX_ID_PREVIEW_NEXT, 3, _T("Page 3"), FALSE, TRUE, _T("&Two Page")},
        {AFX_ID_PREVIEW_PREV, 2, _T("Page 2"), TRUE, TRUE, _T("&Two Page")},
        {AFX_ID_PREVIEW_NUMPAGE, 2, _T("Pages 2-3"), FALSE, TRUE, _T("&One Page")},
        {AFX_ID_PREVIEW_PREV, 1, _T("Pages 1-2"), TRUE, FALSE, _T("&One Page")},
        {AFX_ID_PREVIEW_NUMPAGE, 1, _T("Page 1"), TRUE, FALSE, _T("&Two Page")},
    };
    for (const Step& step : steps)
    {
        m_pFrame->SendMessage(WM_COMMAND, step.nCommand);
        ASSERT_EQ(MainPreviewPane(), pPreview);
        EXPECT_EQ(pPreview->GetCurrentPage(), step.nPage) << step.lpszMessage;
        EXPECT_EQ(m_pFrame->m_strLastMessage, step.lpszMessage);
        pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(pBar->GetDlgItem(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled(), step.bNextEnabled) << step.lpszMessage;
        EXPECT_EQ(pBar->GetDlgItem(AFX_ID_PREVIEW_PREV)->IsWindowEnabled(), step.bPrevEnabled) << step.lpszMessage;
        CString strText;
        pBar->GetDlgItem(AFX_ID_PREVIEW_NUMPAGE)->GetWindowText(strText);
        EXPECT_EQ(strText, step.lpszNumPageText) << step.lpszMessage;
    }

    // Zooming shows one page and lets the zoom go back out.
    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_MIDDLE));
    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_IN));
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(pBar->GetDlgItem(AFX_ID_PREVIEW_ZOOMIN)->IsWindowEnabled());
    EXPECT_TRUE(pBar->GetDlgItem(AFX_ID_PREVIEW_ZOOMOUT)->IsWindowEnabled());
    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_OUT));

    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
}

TEST_F(PrintTest, PreviewWithoutPrinterPutsTheFrameBack)
{
    CreateFrame();
    m_app.SelectPrinter(MissingPrinterDevNames(), nullptr);
    const HMENU hMenu = ::GetMenu(m_hWndFrame);

    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);

    EXPECT_EQ(m_app.m_prompts, (std::vector<UINT>{AFX_IDP_FAILED_TO_START_PRINT}));
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_SAVE), nullptr);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMenu);
}

// The preview DC draws the printer's logical units on the screen, scaled and moved to the page.
TEST(PreviewDcTest, ScreenMirrorsThePrinterMappingScaledAndOffset)
{
    CPreviewDC dcPreview;
    CPoint point(300, 120);
    dcPreview.SetScaleRatio(1, 4);
    dcPreview.PrinterDPtoScreenDP(&point);
    EXPECT_EQ(point, CPoint(75, 30));

    // A memory DC stands in for the printer.
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdcPrinter = ::CreateCompatibleDC(hdcScreen);
    HDC hdcOutput = ::CreateCompatibleDC(hdcScreen);
    dcPreview.SetAttribDC(hdcPrinter);
    dcPreview.SetOutputDC(hdcOutput);
    dcPreview.SetScaleRatio(1, 3);
    dcPreview.SetTopLeftOffset(CSize(40, 20));

    struct Case
    {
        int nMapMode;
        POINT ptLogical;
    };
    for (const Case& c : {Case{MM_TEXT, {90, 60}}, Case{MM_LOENGLISH, {100, -200}}, Case{MM_LOMETRIC, {250, -100}}})
    {
        dcPreview.SetMapMode(c.nMapMode);
        dcPreview.SetViewportOrg(30, 60);
        POINT ptPrinter = c.ptLogical, ptScreen = c.ptLogical;
        ::LPtoDP(hdcPrinter, &ptPrinter, 1);
        ::LPtoDP(hdcOutput, &ptScreen, 1);
        // The screen point is the printer's scaled by a third, then moved by the page offset.
        EXPECT_NEAR(ptScreen.x, ptPrinter.x / 3 + 40, 1) << c.nMapMode;
        EXPECT_NEAR(ptScreen.y, ptPrinter.y / 3 + 20, 1) << c.nMapMode;
        EXPECT_EQ(dcPreview.GetMapMode(), c.nMapMode);
    }
    // Window origins set through the base class move both DCs alike.
    dcPreview.SetMapMode(MM_TEXT);
    dcPreview.SetViewportOrg(0, 0);
    dcPreview.SetWindowOrg(30, 30);
    POINT ptScreen = {60, 90};
    ::LPtoDP(hdcOutput, &ptScreen, 1);
    EXPECT_EQ(CPoint(ptScreen), CPoint(40 + 10, 20 + 20));

    EXPECT_TRUE(dcPreview.IsPrinting());
    dcPreview.ReleaseOutputDC();
    EXPECT_EQ(dcPreview.m_hDC, nullptr);
    ::DeleteDC(hdcOutput);
    ::DeleteDC(hdcPrinter);
    ::ReleaseDC(nullptr, hdcScreen);
}
} // namespace
