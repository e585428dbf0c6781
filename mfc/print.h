// Printing and print preview: the print job's description, the preview's DC and its view.
#pragma once

#include "mfc/view.h"
#include "mfc/views.h"
#include "mfc/commdlg.h"

class CDialogBar;

// What a view's printing functions share for one print job or preview.
class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD;             // the print dialog, owned
    BOOL m_bDocObject = FALSE;
    BOOL m_bPreview = FALSE;         // previewing rather than printing
    BOOL m_bDirect = FALSE;          // print without the dialog
    BOOL m_bContinuePrinting = TRUE; // cleared by OnPrepareDC to end a job of unknown length
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;     // 1 or 2
    CString m_strPageDesc;           // "Page %u\nPages %u-%u\n"
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;                // the page's printable area, in logical units
    int m_nJobNumber = 0;
    DWORD m_dwFlags = 0;
    UINT m_nOffsetPage = 0;
    // The file the job is written to instead of the printer's port; set by OnPreparePrinting. A printer
    // on the FILE: port would otherwise ask the user for a file name.
    CString m_strOutput;
};

// Runs the print dialog on the application's printer and keeps what the user chose as the application's
// printer; the result is the dialog's.
INT_PTR AFXAPI AfxDoPrintDialog(CPrintDialog* pPD);

// The preview's DC: output goes to the screen (m_hDC), attributes and measurements come from the printer
// (m_hAttribDC). The screen mirrors the printer's mapping, scaled and offset to the page on the screen.
class CPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    ~CPreviewDC() override;

    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    void ReleaseOutputDC() override;

    // Screen pixels per printer pixel, as nNumerator / nDenominator.
    void SetScaleRatio(int nNumerator, int nDenominator);
    // Where the page's top-left corner is, in screen device coordinates.
    void SetTopLeftOffset(CSize sizeTop);
    // Clips the screen output to the page's printable area.
    void ClipToPage();
    // Scales a printer device point to screen device units; the top-left offset is not added.
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;

    BOOL RestoreDC(int nSavedDC) override;
    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;

    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    CSize m_sizeTopLeft;

protected:
    // The screen's mapping from the printer's, the scale and the offset.
    void MirrorMappingMode();
};

// The pane that replaces a frame's main view during print preview.
class CPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    enum
    {
        ZOOM_OUT = 0,
        ZOOM_MIDDLE = 1,
        ZOOM_IN = 2
    };

    // Prepares printing through pPrintView: FALSE when there is no printer to preview on.
    virtual BOOL SetPrintView(CView* pPrintView);
    // Shows "Page n" or "Pages n-m" in the frame's message bar.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    // Shows nPage first; with bNormalizeScroll the view scrolls back to the top-left.
    void SetCurrentPage(UINT nPage, BOOL bNormalizeScroll);
    void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
    UINT GetZoomState() const { return m_nZoomState; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPageCount() const { return m_nPages; }
    // The page under a client point, which is made relative to the page; FALSE when on none.
    BOOL FindPageRect(CPoint& point, UINT& nPage);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    CView* m_pOrigView = nullptr;       // the view the preview replaced
    CView* m_pPrintView = nullptr;      // the view that prints the pages
    CPreviewDC* m_pPreviewDC = nullptr;
    CDC m_dcPrint;                      // the printer's DC, owned by m_pPreviewInfo
    CDialogBar* m_pToolBar = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;

protected:
    void OnDraw(CDC* pDC) override;

    // Lays out page nPage on the screen at the current zoom.
    void PositionPage(UINT nPage);
    // The scale that shows a printer page of sizePrinter in sizeScreen, as (numerator, denominator).
    CSize CalcScaleRatio(CSize sizeScreen, CSize sizePrinter);
    // The scroll sizes of the zoomed page.
    void SetScaledSize(UINT nPage);
    CSize CalcPageDisplaySize();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);

    struct PAGE_INFO
    {
        CRect rectScreen;    // the page on the screen, client coordinates of the unscrolled view
        CSize sizeUnscaled;  // the printer's page, device units
        CSize sizeScaleRatio;
        CSize sizeZoomOutRatio;
    };
    PAGE_INFO m_pageInfo[2];

    UINT m_nZoomState = ZOOM_OUT;
    UINT m_nZoomOutPages = 1;
    UINT m_nMaxPages = 2;
    UINT m_nPages = 1;
    UINT m_nCurrentPage = 1;
    CSize m_sizePrinterPPI;
    CPoint m_ptCenterPoint;  // the printer point zooming keeps in view

    DECLARE_MESSAGE_MAP()

    friend class CView;
    friend void CALLBACK AfxPreviewCloseProc(CFrameWnd* pFrameWnd);
};

// Called for the frame's close while its preview shows: closes the preview instead.
void CALLBACK AfxPreviewCloseProc(CFrameWnd* pFrameWnd);
