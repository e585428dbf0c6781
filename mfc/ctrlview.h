// Control views: views whose window is a standard control (edit, list view, tree view, rich edit).
#pragma once

#include "mfc/view.h"
#include "mfc/controls.h"

// A view that is a control of the class lpszClass; the control paints itself.
class CCtrlView : public CView
{
    DECLARE_DYNAMIC(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle) {}

    // Creates the control's class; the frame's default view style becomes m_dwDefaultStyle.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CString m_strClass;
    DWORD m_dwDefaultStyle;

protected:
    void OnDraw(CDC* pDC) override;
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};

// A multi-line edit control as a view: the standard edit commands, plain-text serialization, and a
// change in the text marks the document modified.
class CEditView : public CCtrlView
{
    DECLARE_DYNCREATE(CEditView)
public:
    CEditView();

    static const DWORD dwStyleDefault;

    // The view is the control: the wrapper's members only send messages to m_hWnd.
    CEdit& GetEditCtrl() const { return *(CEdit*)this; }

    // The whole text as the file's content, in TCHARs, without any header.
    void SerializeRaw(CArchive& ar);
    // Characters of text, not counting the terminator.
    UINT GetBufferLength() const;
    void GetSelectedText(CString& strResult) const;
    void SetTabStops(int nTabStops);
    // Selects the next (or previous) occurrence of lpszFind from the selection: FALSE when none is found.
    BOOL FindText(LPCTSTR lpszFind, BOOL bNext = TRUE, BOOL bCase = TRUE);

protected:
    int m_nTabStops = 32;  // dialog units: eight average characters

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnEditChange();
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditClear();
    afx_msg void OnEditUndo();
    afx_msg void OnEditSelectAll();
    afx_msg void OnUpdateNeedSel(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedClip(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedText(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// A list view control as a view.
class CListView : public CCtrlView
{
    DECLARE_DYNCREATE(CListView)
public:
    CListView() : CCtrlView(WC_LISTVIEW, AFX_WS_DEFAULT_VIEW) {}

    CListCtrl& GetListCtrl() const { return *(CListCtrl*)this; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // Takes back an image list a CImageList object owns, so that the control does not destroy it.
    void RemoveImageList(int nImageList);
    afx_msg void OnNcDestroy();

    DECLARE_MESSAGE_MAP()
};

class CTreeView : public CCtrlView
{
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView() : CCtrlView(WC_TREEVIEW, AFX_WS_DEFAULT_VIEW) {}

    CTreeCtrl& GetTreeCtrl() const { return *(CTreeCtrl*)this; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void RemoveImageList(int nImageList);
    afx_msg void OnNcDestroy();

    DECLARE_MESSAGE_MAP()
};

// A rich edit control as a view, printed page by page through EM_FORMATRANGE on a paper of m_sizePaper
// less m_rectMargin (both in twips).
class CRichEditView : public CCtrlView
{
    DECLARE_DYNCREATE(CRichEditView)
public:
    CRichEditView();
    ~CRichEditView() override;

    enum WordWrapType
    {
        WrapNone = 0,
        WrapToWindow = 1,
        WrapToTargetDevice = 2
    };

    CRichEditCtrl& GetRichEditCtrl() const { return *(CRichEditCtrl*)this; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Applies m_nWordWrap to the control.
    virtual void WrapChanged();
    CSize GetPaperSize() const { return m_sizePaper; }
    void SetPaperSize(CSize sizePaper) { m_sizePaper = sizePaper; }
    CRect GetMargins() const { return m_rectMargin; }
    void SetMargins(const CRect& rectMargin) { m_rectMargin = rectMargin; }
    // The paper, and the format rectangle (the paper less the margins), in twips.
    CRect GetPageRect() const { return CRect(CPoint(0, 0), m_sizePaper); }
    CRect GetPrintRect() const;
    int GetPrintWidth() const { return GetPrintRect().Width(); }
    long GetTextLength() const { return GetRichEditCtrl().GetTextLength(); }

    // Lays the text from nIndexStart out on one page of pDC (whose m_hAttribDC measures, m_hDC draws):
    // the index of the first character that did not fit.
    long PrintPage(CDC* pDC, long nIndexStart, long nIndexStop);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    int m_nWordWrap = WrapToWindow;
    int m_nBulletIndent = 720;                    // half an inch
    CRect m_rectMargin{1800, 1440, 1800, 1440};   // 1.25" left and right, 1" top and bottom
    CSize m_sizePaper{12240, 15840};              // 8.5" x 11"
    CDWordArray m_aPageStart;                     // the first character of each page laid out so far

protected:
    HDC m_hTargetDC = nullptr;  // the information context WrapToTargetDevice lays out for

    // Lays out the pages before pInfo->m_nCurPage without drawing them: FALSE when the text ends sooner.
    BOOL PaginateTo(CDC* pDC, CPrintInfo* pInfo);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnEditChange();

    DECLARE_MESSAGE_MAP()
};
