#include "mfc/mfc.h"

#include <algorithm>

// CView's printing and print preview.

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
}

void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    if (pInfo->m_bPreview || pInfo->m_bDirect)
    {
        if (pd.hDC == nullptr)
        {
            // Without asking: the application's printer, else the dialog tells the user there is none.
            if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pd))
            {
                if (AfxDoPrintDialog(pInfo->m_pPD) != IDOK)
                    return FALSE;
            }
            if (pd.hDC == nullptr && pInfo->m_pPD->CreatePrinterDC() == nullptr)
                return FALSE;
        }
        pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    }
    else
    {
        pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        if (AfxDoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;
    }
    if (pd.hDC == nullptr)
        return FALSE;
    if (pApp != nullptr && pApp->m_nNumPreviewPages != 0)
        pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    return TRUE;
}

// ID_FILE_PRINT and ID_FILE_PRINT_DIRECT: the page loop runs without a progress dialog.
void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != nullptr && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;
    ASSERT(printInfo.m_pPD->m_pd.hDC != nullptr);

    CString strOutput = printInfo.m_strOutput;
    if (strOutput.IsEmpty() && (printInfo.m_pPD->m_pd.Flags & PD_PRINTTOFILE) != 0)
    {
        CString strDef, strFilter, strCaption;
        strDef.LoadString(AFX_IDS_PRINTDEFAULTEXT);
        strFilter.LoadString(AFX_IDS_PRINTFILTER);
        strCaption.LoadString(AFX_IDS_PRINTTOFILE);
        CString strName;
        strName.LoadString(AFX_IDS_PRINTDEFAULT);
        CFileDialog dlg(FALSE, strDef, strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, strFilter,
            this);
        dlg.m_ofn.lpstrTitle = strCaption;
        if (dlg.DoModal() != IDOK)
            return;
        strOutput = dlg.GetPathName();
    }

    CString strTitle;
    if (CDocument* pDoc = GetDocument())
        strTitle = pDoc->GetTitle();
    else if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->GetWindowText(strTitle);
    DOCINFO docInfo = {};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = strTitle;
    docInfo.lpszOutput = strOutput.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strOutput);

    CDC dcPrint;
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    OnBeginPrinting(&dcPrint, &printInfo);

    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWndMain = AfxGetSafeHwnd(pMainWnd);
    if (hWndMain != nullptr)
        ::EnableWindow(hWndMain, FALSE);

    printInfo.m_nJobNumber = ::StartDoc(dcPrint.m_hDC, &docInfo);
    if (printInfo.m_nJobNumber <= 0)
    {
        if (hWndMain != nullptr)
            ::EnableWindow(hWndMain, TRUE);
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.Detach();  // the print info deletes the DC
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }

    // The range the dialog returned, kept within the document's pages; it may run backwards.
    UINT nStartPage = printInfo.GetFromPage();
    UINT nEndPage = printInfo.GetToPage();
    nStartPage = std::clamp(nStartPage, printInfo.GetMinPage(), std::max(printInfo.GetMinPage(), printInfo.GetMaxPage()));
    nEndPage = std::clamp(nEndPage, printInfo.GetMinPage(), std::max(printInfo.GetMinPage(), printInfo.GetMaxPage()));
    const int nStep = nEndPage >= nStartPage ? 1 : -1;
    nEndPage = nEndPage == 0xFFFF ? 0xFFFF : nEndPage + nStep;

    BOOL bError = FALSE;
    for (printInfo.m_nCurPage = nStartPage; printInfo.m_nCurPage != nEndPage; printInfo.m_nCurPage += nStep)
    {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        if (::StartPage(dcPrint.m_hDC) <= 0)
        {
            bError = TRUE;
            break;
        }
        // StartPage resets the DC's attributes: the view prepares it again.
        OnPrepareDC(&dcPrint, &printInfo);
        OnPrint(&dcPrint, &printInfo);
        if (::EndPage(dcPrint.m_hDC) <= 0)
        {
            bError = TRUE;
            break;
        }
        // A document whose length was unknown may have learnt it while printing.
        if (nStep > 0 && nEndPage > printInfo.GetMaxPage() + 1 && printInfo.GetMaxPage() != 0xFFFF)
            nEndPage = printInfo.GetMaxPage() + 1;
    }
    if (!bError)
        ::EndDoc(dcPrint.m_hDC);
    else
        ::AbortDoc(dcPrint.m_hDC);

    if (hWndMain != nullptr)
        ::EnableWindow(hWndMain, TRUE);
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.Detach();
}

// Print preview.

void CView::OnFilePrintPreview()
{
    auto pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState))
    {
        delete pState;
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
    }
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
    CPrintPreviewState* pState)
{
    CFrameWnd* pParent = GetTopLevelFrame();
    if (pParent == nullptr)
        pParent = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pParent == nullptr || pPrintView == nullptr || pPreviewViewClass == nullptr || pState == nullptr)
        return FALSE;
    auto pView = DYNAMIC_DOWNCAST(CPreviewView, pPreviewViewClass->CreateObject());
    if (pView == nullptr)
        return FALSE;

    CView* pActiveOld = pParent->GetActiveView();
    pState->lpfnCloseProc = AfxPreviewCloseProc;
    // The frame hides its menu, bars and main pane and sends its close to the preview.
    pParent->OnSetPreviewMode(TRUE, pState);

    auto pToolBar = new CDialogBar;
    auto undo = [&] {
        pToolBar->DestroyWindow();
        delete pToolBar;
        pParent->OnSetPreviewMode(FALSE, pState);
        pParent->RecalcLayout();
    };

    if (!pToolBar->Create(pParent, nIDResource, CBRS_TOP, AFX_IDW_PREVIEW_BAR))
    {
        undo();
        delete pView;
        return FALSE;
    }

    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST,
            &context))
    {
        // A view whose window failed is already gone.
        undo();
        return FALSE;
    }
    pView->m_pOrigView = pActiveOld != nullptr ? pActiveOld : this;
    pView->m_pToolBar = pToolBar;
    if (!pView->SetPrintView(pPrintView))
    {
        // The preview goes first (deleting itself), so that only the original pane has the main pane's id.
        ::ShowWindow(pView->m_hWnd, SW_HIDE);
        pView->SetDlgCtrlID(0);
        pView->DestroyWindow();
        undo();
        return FALSE;
    }
    if (pActiveOld != nullptr)
        pActiveOld->OnActivateView(FALSE, pActiveOld, pActiveOld);
    // The toolbar destroys itself with its window from now on; the preview view owns the state.
    pToolBar->m_bAutoDelete = TRUE;
    pView->m_pPreviewState = pState;
    pParent->SetActiveView(pView);
    pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pParent->RecalcLayout();
    pParent->UpdateWindow();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT /*point*/, CPreviewView* pView)
{
    if (pView->m_pPrintView != nullptr)
        pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    CFrameWnd* pParent = pView->GetParentFrame();
    if (pParent == nullptr)
    {
        pView->DestroyWindow();
        return;
    }
    CPrintPreviewState* pState = pView->m_pPreviewState;
    // The preview gives up the main pane's id first, so that the frame finds the original pane by it.
    ::ShowWindow(pView->m_hWnd, SW_HIDE);
    pView->SetDlgCtrlID(0);
    pParent->OnSetPreviewMode(FALSE, pState);
    pParent->SetActiveView(this);
    if (pParent != GetParentFrame())
        OnActivateView(TRUE, this, this);
    pView->DestroyWindow();
    pParent->RecalcLayout();
    pParent->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    pParent->UpdateWindow();
}
