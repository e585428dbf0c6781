#include "mfc/mfc.h"

#include <algorithm>
#include <string_view>
#include <vector>

// CCtrlView

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = m_strClass;
    // The frame's default view style stands for the control's own; its border is taken as asked.
    if ((cs.style | WS_BORDER) == AFX_WS_DEFAULT_VIEW)
        cs.style = m_dwDefaultStyle & (cs.style | ~WS_BORDER);
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*)
{
}

void CCtrlView::OnPaint()
{
    // The control paints itself.
    Default();
}

// CEditView

IMPLEMENT_DYNCREATE(CEditView, CCtrlView)

const DWORD CEditView::dwStyleDefault =
    AFX_WS_DEFAULT_VIEW | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL;

BEGIN_MESSAGE_MAP(CEditView, CCtrlView)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateNeedClip)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
END_MESSAGE_MAP()

CEditView::CEditView() : CCtrlView(_T("EDIT"), dwStyleDefault)
{
}

int CEditView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCtrlView::OnCreate(lpcs) != 0)
        return -1;
    // The control's own limit is small; a view holds whatever the document loads.
    GetEditCtrl().SetLimitText(0);
    SetTabStops(m_nTabStops);
    return 0;
}

void CEditView::SetTabStops(int nTabStops)
{
    m_nTabStops = nTabStops;
    if (m_hWnd != nullptr)
    {
        ::SendMessage(m_hWnd, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&m_nTabStops));
        Invalidate();
    }
}

UINT CEditView::GetBufferLength() const
{
    return static_cast<UINT>(::GetWindowTextLength(m_hWnd));
}

void CEditView::GetSelectedText(CString& strResult) const
{
    int nStart = 0;
    int nEnd = 0;
    GetEditCtrl().GetSel(nStart, nEnd);
    CString strText;
    GetWindowText(strText);
    nStart = std::clamp(nStart, 0, strText.GetLength());
    nEnd = std::clamp(nEnd, nStart, strText.GetLength());
    strResult = strText.Mid(nStart, nEnd - nStart);
}

void CEditView::SerializeRaw(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CString strText;
        GetWindowText(strText);
        ar.Write(static_cast<LPCTSTR>(strText), static_cast<UINT>(strText.GetLength()) * sizeof(TCHAR));
        return;
    }
    // The rest of the archive is the text, read until it ends (the archive may have buffered part of it).
    std::vector<TCHAR> text;
    constexpr UINT nChunk = 4096;
    for (;;)
    {
        const size_t nOld = text.size();
        text.resize(nOld + nChunk);
        const UINT nRead = ar.Read(text.data() + nOld, nChunk * sizeof(TCHAR));
        text.resize(nOld + nRead / sizeof(TCHAR));
        if (nRead < nChunk * sizeof(TCHAR))
            break;
    }
    text.push_back(0);
    SetWindowText(text.data());
    GetEditCtrl().SetModify(FALSE);
}

BOOL CEditView::FindText(LPCTSTR lpszFind, BOOL bNext, BOOL bCase)
{
    if (lpszFind == nullptr || *lpszFind == 0)
        return FALSE;
    CString strText;
    GetWindowText(strText);
    CString strFind = lpszFind;
    if (!bCase)
    {
        strText.MakeLower();
        strFind.MakeLower();
    }
    int nStart = 0;
    int nEnd = 0;
    GetEditCtrl().GetSel(nStart, nEnd);
    const std::basic_string_view<TCHAR> text(strText, static_cast<size_t>(strText.GetLength()));
    const std::basic_string_view<TCHAR> find(strFind, static_cast<size_t>(strFind.GetLength()));
    size_t nFound = std::basic_string_view<TCHAR>::npos;
    if (bNext)
    {
        // After the selection, so that finding again moves on.
        const size_t nFrom = static_cast<size_t>(std::max(nStart == nEnd ? nStart : nStart + 1, 0));
        if (nFrom <= text.size())
            nFound = text.find(find, nFrom);
    }
    else if (nEnd > 0)
    {
        // Before the selection's end, not at its start.
        const size_t nFrom = static_cast<size_t>(nStart == nEnd ? nEnd : std::max(nEnd - 1, 0));
        if (nFrom >= find.size())
            nFound = text.rfind(find, nFrom - find.size());
    }
    if (nFound == std::basic_string_view<TCHAR>::npos)
        return FALSE;
    GetEditCtrl().SetSel(static_cast<int>(nFound), static_cast<int>(nFound + find.size()));
    return TRUE;
}

BOOL CEditView::OnEditChange()
{
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag();
    // The parent may want the notification too.
    return FALSE;
}

void CEditView::OnEditCut()
{
    GetEditCtrl().Cut();
}

void CEditView::OnEditCopy()
{
    GetEditCtrl().Copy();
}

void CEditView::OnEditPaste()
{
    GetEditCtrl().Paste();
}

void CEditView::OnEditClear()
{
    GetEditCtrl().Clear();
}

void CEditView::OnEditUndo()
{
    GetEditCtrl().Undo();
}

void CEditView::OnEditSelectAll()
{
    GetEditCtrl().SetSel(0, -1);
}

void CEditView::OnUpdateNeedSel(CCmdUI* pCmdUI)
{
    int nStart = 0;
    int nEnd = 0;
    GetEditCtrl().GetSel(nStart, nEnd);
    pCmdUI->Enable(nStart != nEnd);
}

void CEditView::OnUpdateNeedClip(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT));
}

void CEditView::OnUpdateNeedText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetBufferLength() != 0);
}

void CEditView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetEditCtrl().CanUndo());
}

// CListView

IMPLEMENT_DYNCREATE(CListView, CCtrlView)

BEGIN_MESSAGE_MAP(CListView, CCtrlView)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!AfxInitCommonControls(ICC_LISTVIEW_CLASSES))
        return FALSE;
    return CCtrlView::PreCreateWindow(cs);
}

void CListView::RemoveImageList(int nImageList)
{
    if (GetStyle() & LVS_SHAREIMAGELISTS)
        return;
    auto hImageList = reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, LVM_GETIMAGELIST, nImageList, 0));
    if (hImageList != nullptr && CImageList::FromHandlePermanent(hImageList) != nullptr)
        ::SendMessage(m_hWnd, LVM_SETIMAGELIST, nImageList, 0);
}

void CListView::OnNcDestroy()
{
    RemoveImageList(LVSIL_NORMAL);
    RemoveImageList(LVSIL_SMALL);
    RemoveImageList(LVSIL_STATE);
    // Deletes the view: nothing may follow.
    CCtrlView::OnNcDestroy();
}

// CTreeView

IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)

BEGIN_MESSAGE_MAP(CTreeView, CCtrlView)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

BOOL CTreeView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!AfxInitCommonControls(ICC_TREEVIEW_CLASSES))
        return FALSE;
    return CCtrlView::PreCreateWindow(cs);
}

void CTreeView::RemoveImageList(int nImageList)
{
    auto hImageList = reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, TVM_GETIMAGELIST, nImageList, 0));
    if (hImageList != nullptr && CImageList::FromHandlePermanent(hImageList) != nullptr)
        ::SendMessage(m_hWnd, TVM_SETIMAGELIST, nImageList, 0);
}

void CTreeView::OnNcDestroy()
{
    RemoveImageList(TVSIL_NORMAL);
    RemoveImageList(TVSIL_STATE);
    CCtrlView::OnNcDestroy();
}

// CRichEditView

IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)

BEGIN_MESSAGE_MAP(CRichEditView, CCtrlView)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

CRichEditView::CRichEditView()
    : CCtrlView(RICHEDIT_CLASS, AFX_WS_DEFAULT_VIEW | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
              ES_MULTILINE | ES_NOHIDESEL | ES_SAVESEL | ES_SELECTIONBAR)
{
}

CRichEditView::~CRichEditView()
{
    if (m_hTargetDC != nullptr)
        ::DeleteDC(m_hTargetDC);
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!AfxInitRichEdit2())
        return FALSE;
    return CCtrlView::PreCreateWindow(cs);
}

int CRichEditView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCtrlView::OnCreate(lpcs) != 0)
        return -1;
    CRichEditCtrl& ctrl = GetRichEditCtrl();
    // As much text as memory allows, and the notifications the view and its document follow.
    ctrl.LimitText(0x7FFFFFFF);
    ctrl.SetEventMask(ENM_SELCHANGE | ENM_CHANGE | ENM_SCROLL);
    ctrl.SetOptions(ECOOP_OR, ECO_AUTOWORDSELECTION);
    WrapChanged();
    return 0;
}

void CRichEditView::WrapChanged()
{
    if (m_hWnd == nullptr)
        return;
    CRichEditCtrl& ctrl = GetRichEditCtrl();
    switch (m_nWordWrap)
    {
    case WrapNone:
        ctrl.SetTargetDevice(nullptr, 1);
        break;
    case WrapToTargetDevice:
        // Lines as wide as the format rectangle, measured on the screen's information context.
        if (m_hTargetDC == nullptr)
            m_hTargetDC = ::CreateIC(_T("DISPLAY"), nullptr, nullptr, nullptr);
        ctrl.SetTargetDevice(m_hTargetDC, GetPrintWidth());
        break;
    default:
        ctrl.SetTargetDevice(nullptr, 0);
        break;
    }
}

CRect CRichEditView::GetPrintRect() const
{
    CRect rect(0, 0, m_sizePaper.cx, m_sizePaper.cy);
    rect.DeflateRect(m_rectMargin);
    return rect;
}

long CRichEditView::PrintPage(CDC* pDC, long nIndexStart, long nIndexStop)
{
    // The paper's origin is its physical corner, not the printable area's.
    pDC->SetViewportOrg(-pDC->GetDeviceCaps(PHYSICALOFFSETX), -pDC->GetDeviceCaps(PHYSICALOFFSETY));
    FORMATRANGE fr = {};
    fr.hdc = pDC->m_hDC;
    fr.hdcTarget = pDC->m_hAttribDC;
    fr.rcPage = GetPageRect();
    fr.rc = GetPrintRect();
    fr.chrg.cpMin = nIndexStart;
    fr.chrg.cpMax = nIndexStop;
    return GetRichEditCtrl().FormatRange(&fr, TRUE);
}

void CRichEditView::OnBeginPrinting(CDC*, CPrintInfo*)
{
    m_aPageStart.RemoveAll();
    m_aPageStart.Add(0);
    // The control caches the last layout until told to let it go.
    GetRichEditCtrl().FormatRange(nullptr, FALSE);
}

void CRichEditView::OnEndPrinting(CDC*, CPrintInfo*)
{
    GetRichEditCtrl().FormatRange(nullptr, FALSE);
    m_aPageStart.RemoveAll();
}

void CRichEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(MM_TEXT);
    if (pInfo == nullptr)
        return;
    if (pInfo->m_nCurPage > static_cast<UINT>(m_aPageStart.GetSize()) && !PaginateTo(pDC, pInfo))
        pInfo->m_bContinuePrinting = FALSE;
}

BOOL CRichEditView::PaginateTo(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_aPageStart.GetSize() == 0)
        return FALSE;
    const CRect rectSave = pInfo->m_rectDraw;
    const UINT nPageSave = pInfo->m_nCurPage;
    // Laid out with nothing drawn: the clip region is empty.
    pDC->SaveDC();
    pDC->IntersectClipRect(0, 0, 0, 0);
    pInfo->m_nCurPage = static_cast<UINT>(m_aPageStart.GetSize());
    while (pInfo->m_nCurPage < nPageSave)
    {
        OnPrepareDC(pDC, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&pInfo->m_rectDraw);
        OnPrint(pDC, pInfo);
        // The text ended on this page.
        if (pInfo->m_nCurPage == static_cast<UINT>(m_aPageStart.GetSize()))
            break;
        ++pInfo->m_nCurPage;
    }
    const BOOL bResult = pInfo->m_nCurPage == nPageSave;
    pDC->RestoreDC(-1);
    pInfo->m_nCurPage = nPageSave;
    pInfo->m_rectDraw = rectSave;
    return bResult;
}

void CRichEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const UINT nPage = pInfo->m_nCurPage;
    if (nPage == 0 || nPage > static_cast<UINT>(m_aPageStart.GetSize()))
    {
        pInfo->m_bContinuePrinting = FALSE;
        return;
    }
    const long nIndex = PrintPage(pDC, static_cast<long>(m_aPageStart[nPage - 1]), -1);
    const long nLength = GetTextLength();
    // A page that takes no text (margins larger than the paper) ends the job rather than repeating forever.
    if (nIndex >= nLength || nIndex <= static_cast<long>(m_aPageStart[nPage - 1]))
        pInfo->SetMaxPage(nPage);
    else if (nPage == static_cast<UINT>(m_aPageStart.GetSize()))
        m_aPageStart.Add(static_cast<DWORD>(nIndex));
}

BOOL CRichEditView::OnEditChange()
{
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag();
    return FALSE;
}
