#include "mfc/mfc.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace
{
// The page's window is attached to its object as the dialog is created.
UINT CALLBACK PropPageCallback(HWND, UINT message, LPPROPSHEETPAGE pPropPage)
{
    if (message == PSPCB_CREATE)
    {
        auto pPage = reinterpret_cast<CPropertyPage*>(pPropPage->lParam);
        if (pPage != nullptr && pPage->m_hWnd == nullptr)
            AfxHookWindowCreate(pPage);
    }
    return TRUE;
}

// Where the creation hook did not run, the page is attached as it initializes.
INT_PTR CALLBACK PropPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG && lParam != 0 && CWnd::FromHandlePermanent(hWnd) == nullptr)
    {
        auto pPage = reinterpret_cast<CPropertyPage*>(reinterpret_cast<LPPROPSHEETPAGE>(lParam)->lParam);
        AfxUnhookWindowCreate();
        if (pPage == nullptr || pPage->m_hWnd != nullptr || !pPage->SubclassWindow(hWnd))
            return TRUE;
        pPage->PreInitDialog();
        return pPage->OnInitDialog();
    }
    return AfxDlgProc(hWnd, message, wParam, lParam);
}
}

// CPropertyPage

CPropertyPage::CPropertyPage()
{
    Construct(static_cast<LPCTSTR>(nullptr), 0);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    Construct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
    m_nIDHelp = nIDTemplate;
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_psp = {};
    m_psp.dwSize = sizeof(m_psp);
    m_lpszTemplateName = lpszTemplateName;
    if (nIDCaption != 0)
    {
        m_strCaption.LoadString(nIDCaption);
        m_psp.dwFlags |= PSP_USETITLE;
    }
    m_bFirstSetActive = TRUE;
}

void CPropertyPage::PreparePage(PROPSHEETPAGE& psp)
{
    psp = m_psp;
    psp.dwSize = sizeof(psp);
    psp.dwFlags |= PSP_USECALLBACK;
    if (m_lpDialogTemplate != nullptr)
    {
        psp.dwFlags |= PSP_DLGINDIRECT;
        psp.pResource = m_lpDialogTemplate;
    }
    else
    {
        psp.dwFlags &= ~PSP_DLGINDIRECT;
        psp.pszTemplate = m_lpszTemplateName;
        psp.hInstance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    }
    if (psp.dwFlags & PSP_USETITLE)
        psp.pszTitle = m_strCaption;
    psp.pfnDlgProc = PropPageDlgProc;
    psp.pfnCallback = PropPageCallback;
    psp.lParam = reinterpret_cast<LPARAM>(this);
    m_bFirstSetActive = TRUE;
}

CPropertySheet* CPropertyPage::GetParentSheet() const
{
    return DYNAMIC_DOWNCAST(CPropertySheet, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    ::SendMessage(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose()
{
    ::SendMessage(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

BOOL CPropertyPage::OnSetActive()
{
    // OnInitDialog loaded the controls for the first activation.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    // The sheet runs the dialog manager for all its pages.
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    auto pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    LRESULT lResult = 0;
    switch (pNMHDR->code)
    {
    case PSN_SETACTIVE:
        lResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        lResult = !OnKillActive();
        break;
    case PSN_APPLY:
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        lResult = !OnQueryCancel();
        break;
    case PSN_WIZBACK:
        lResult = OnWizardBack();
        break;
    case PSN_WIZNEXT:
        lResult = OnWizardNext();
        break;
    case PSN_WIZFINISH:
        lResult = !OnWizardFinish();
        break;
    case PSN_HELP:
        SendMessage(WM_COMMAND, ID_HELP);
        break;
    default:
        return FALSE;
    }
    // The sheet reads the answer from the message result, which a dialog keeps here too.
    ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, lResult);
    *pResult = lResult;
    return TRUE;
}

// CPropertySheet

CPropertySheet::CPropertySheet()
{
    Construct(static_cast<LPCTSTR>(nullptr));
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete[] m_pPageRecords;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString strCaption;
    strCaption.LoadString(nIDCaption);
    Construct(strCaption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = {};
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_strCaption = pszCaption;
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::BuildPropPageArray()
{
    delete[] m_pPageRecords;
    m_pPageRecords = nullptr;
    const int nPages = GetPageCount();
    if (nPages > 0)
    {
        m_pPageRecords = new PROPSHEETPAGE[static_cast<size_t>(nPages)];
        for (int i = 0; i < nPages; ++i)
            GetPage(i)->PreparePage(m_pPageRecords[i]);
    }
    m_psh.dwFlags |= PSH_PROPSHEETPAGE;
    m_psh.dwFlags &= ~PSH_USEHICON;
    m_psh.ppsp = m_pPageRecords;
    m_psh.nPages = static_cast<UINT>(nPages);
    m_psh.pszCaption = m_strCaption;
    m_psh.hInstance = AfxGetResourceHandle();
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndParent = CWnd::GetSafeOwner_(AfxGetSafeHwnd(m_pParentWnd), &m_hWndTop);
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }

    // Modeless under the hood, so that the sheet runs in the framework's loop and message filters.
    BuildPropPageArray();
    m_bModeless = FALSE;
    m_psh.hwndParent = hWndParent;
    m_psh.dwFlags |= PSH_MODELESS;
    m_nModalResult = 0;
    m_nFlags |= WF_CONTINUEMODAL;
    AfxHookWindowCreate(this);
    const INT_PTR hSheet = ::PropertySheet(&m_psh);
    AfxUnhookWindowCreate();
    m_psh.dwFlags &= ~PSH_MODELESS;

    INT_PTR nResult = -1;
    if (hSheet != 0 && hSheet != -1 && m_hWnd != nullptr)
    {
        if (ContinueModal())
            RunModalLoop(MLF_SHOWONIDLE);
        // Ended without a button this object saw: the sheet knows whether it was accepted.
        nResult = m_nModalResult;
        if (nResult == 0)
        {
            const BOOL bAccepted = ::SendMessage(m_hWnd, PSM_GETRESULT, 0, 0) > 0;
            nResult = !bAccepted ? IDCANCEL : IsWizard() ? ID_WIZFINISH : IDOK;
        }
    }
    m_nFlags &= ~WF_CONTINUEMODAL;

    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_hWndTop != nullptr)
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
    return nResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd)
{
    BuildPropPageArray();
    m_bModeless = TRUE;
    m_psh.hwndParent = AfxGetSafeHwnd(pParentWnd);
    m_psh.dwFlags |= PSH_MODELESS;
    AfxHookWindowCreate(this);
    const INT_PTR hSheet = ::PropertySheet(&m_psh);
    AfxUnhookWindowCreate();
    m_psh.dwFlags &= ~PSH_MODELESS;
    return hSheet != 0 && hSheet != -1 && m_hWnd != nullptr;
}

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    return static_cast<BOOL>(Default());
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // A modeless sheet that OK or Cancel finished has no current page any more.
    return ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

void CPropertySheet::EndDialog(int nEndID)
{
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(nEndID);
    else if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (nID == IDOK || nID == IDCANCEL || nID == ID_WIZFINISH))
        m_nModalResult = static_cast<int>(nID);
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    // The sheet may act on a pressed button without a WM_COMMAND, so the closing button is noted here.
    if (nButton == PSBTN_OK)
        m_nModalResult = IDOK;
    else if (nButton == PSBTN_CANCEL)
        m_nModalResult = IDCANCEL;
    else if (nButton == PSBTN_FINISH)
        m_nModalResult = ID_WIZFINISH;
    return static_cast<BOOL>(::SendMessage(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0));
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    const BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
        (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!bInput || m_hWnd == nullptr || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    return ::SendMessage(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)) != 0;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.Add(pPage);
    if (m_hWnd == nullptr)
        return;
    PROPSHEETPAGE psp;
    pPage->PreparePage(psp);
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&psp);
    if (hPage == nullptr || !::SendMessage(m_hWnd, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage)))
    {
        if (hPage != nullptr)
            ::DestroyPropertySheetPage(hPage);
        m_pages.RemoveAt(m_pages.GetSize() - 1);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    if (m_hWnd != nullptr)
        ::SendMessage(m_hWnd, PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
    m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
    {
        if (GetPage(i) == pPage)
            return i;
    }
    return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr)
    {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(::SendMessage(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    const HWND hWndPage = reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    for (int i = 0; i < GetPageCount(); ++i)
    {
        if (hWndPage != nullptr && GetPage(i)->m_hWnd == hWndPage)
            return i;
    }
    return static_cast<int>(::SendMessage(reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0)),
        TCM_GETCURSEL, 0, 0));
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    const int nPage = GetActiveIndex();
    return nPage >= 0 && nPage < GetPageCount() ? GetPage(nPage) : nullptr;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    HWND hWndTab = reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0));
    return static_cast<CTabCtrl*>(CWnd::FromHandle(hWndTab));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    m_psh.pszCaption = m_strCaption;
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != nullptr)
        ::SendMessage(m_hWnd, PSM_SETTITLE, nStyle, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_strCaption)));
}
