// Views: the child windows of a frame that show a document and take its commands first.
#pragma once

#include "mfc/doc.h"

class CPrintInfo;
class CPreviewView;
class CSplitterWnd;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
protected:
    CView() = default;

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The splitter the view is a pane of, else NULL.
    CSplitterWnd* GetParentSplitter(BOOL bAnyState = FALSE) const;
    static CSplitterWnd* PASCAL GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);

    // Drawing: OnPaint (and printing) prepare the DC and call OnDraw.
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    // From the document's UpdateAllViews: the whole view is repainted unless overridden.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pDeactivateFrame);
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // Printing.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // The print dialog (or the default printer when pInfo->m_bDirect): FALSE when cancelled or no printer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Replaces the frame's main pane with a preview of this view; nIDResource is the preview bar's template.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
        CPrintPreviewState* pState);

    // Scrolling, as a splitter asks its panes.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Public so that derived views' message maps can name them for ID_FILE_PRINT and ID_FILE_PRINT_PREVIEW.
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

    friend class CDocument;
    friend class CFrameWnd;
};
