#include "toolbars/ButtonContentDialog.h"

#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

IMPLEMENT_DYNAMIC(CKVXPToolbarButtonContentDlg, CDialog)

namespace
{
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 7;
constexpr UINT kIdContentText = 0xFFFF;

void AppendWord(std::vector<BYTE>& data, WORD w)
{
    data.push_back(LOBYTE(w));
    data.push_back(HIBYTE(w));
}

void AppendString(std::vector<BYTE>& data, LPCWSTR lpsz)
{
    for (; *lpsz != 0; lpsz++)
        AppendWord(data, static_cast<WORD>(*lpsz));
    AppendWord(data, 0);
}
} // namespace

CKVXPToolbarButtonContentDlg::CKVXPToolbarButtonContentDlg(CKVXPToolbarButton* pButton, const CString& strTitle,
                                                           const CString& strContent, BOOL bCancel,
                                                           CWnd* pParentWnd)
    : m_nControlMargin(16), m_nControlSpacing(5), m_nMinContentWidth(210), m_pButton(pButton),
      m_strTitle(strTitle), m_strContent(strContent), m_bCancel(bCancel), m_pContentControl(nullptr)
{
    m_pParentWnd = pParentWnd;
}

CKVXPToolbarButtonContentDlg::~CKVXPToolbarButtonContentDlg()
{
    if (m_pButton != nullptr)
        m_pButton->ReleaseContent();
    if (m_pContentControl != nullptr)
    {
        if (m_pContentControl->GetSafeHwnd() != nullptr)
            m_pContentControl->DestroyWindow();
        delete m_pContentControl;
        m_pContentControl = nullptr;
    }
}

INT_PTR CKVXPToolbarButtonContentDlg::DoModal()
{
    // Only the frame is in the template: the children are placed once the hosted control's size is known.
    m_template.clear();
    DLGTEMPLATE dlg = {};
    dlg.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dlg.cx = 200;
    dlg.cy = 60;
    const BYTE* pHeader = reinterpret_cast<const BYTE*>(&dlg);
    m_template.assign(pHeader, pHeader + sizeof(DLGTEMPLATE));
    AppendWord(m_template, 0); // no menu
    AppendWord(m_template, 0); // the standard dialog class
    AppendString(m_template, m_strTitle.GetString());
    AppendWord(m_template, 8);
    AppendString(m_template, L"MS Shell Dlg");

    InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CKVXPToolbarButtonContentDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CFont* pFont = GetFont();
    if (!m_strContent.IsEmpty())
    {
        m_wndContent.Create(m_strContent, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, CRect(0, 0, 0, 0), this,
                            kIdContentText);
        m_wndContent.SetFont(pFont, FALSE);
    }
    m_btnOK.Create(L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(0, 0, 0, 0), this, IDOK);
    m_btnOK.SetFont(pFont, FALSE);
    if (m_bCancel)
    {
        m_btnCancel.Create(L"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                           IDCANCEL);
        m_btnCancel.SetFont(pFont, FALSE);
    }

    CSize sizeControl(0, 0);
    OnGetContentControlSize(sizeControl);
    if (sizeControl.cx > 0 && sizeControl.cy > 0)
    {
        CWnd* pControl = OnCreateContentControl(CRect(CPoint(0, 0), sizeControl));
        if (pControl != nullptr && pControl->GetSafeHwnd() == nullptr)
        {
            delete pControl;
            pControl = nullptr;
        }
        m_pContentControl = pControl;
        if (m_pContentControl != nullptr)
            OnInitContentControl(m_pContentControl);
    }

    LayoutContent();

    if (m_pContentControl != nullptr)
    {
        m_pContentControl->SetFocus();
        return FALSE;
    }
    return TRUE;
}

void CKVXPToolbarButtonContentDlg::LayoutContent()
{
    CKVXPUtilities* pUtilities = GetUtilities();
    const int nMargin = pUtilities->ScaleByDpi(m_nControlMargin, this);
    const int nSpacing = pUtilities->ScaleByDpi(m_nControlSpacing, this);
    const int nMinWidth = pUtilities->ScaleByDpi(m_nMinContentWidth, this);
    const int cxButton = pUtilities->ScaleByDpi(kButtonWidth, this);
    const int cyButton = pUtilities->ScaleByDpi(kButtonHeight, this);
    const int nGap = pUtilities->ScaleByDpi(kButtonGap, this);

    CRect rectControl(0, 0, 0, 0);
    if (m_pContentControl != nullptr)
        m_pContentControl->GetWindowRect(&rectControl);
    const int nWidth = std::max(nMinWidth, rectControl.Width());

    int y = nMargin;
    if (m_wndContent.GetSafeHwnd() != nullptr)
    {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(GetFont());
        CRect rectText(0, 0, nWidth, 0);
        dc.DrawText(m_strContent, &rectText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        dc.SelectObject(pOldFont);
        m_wndContent.MoveWindow(nMargin, y, nWidth, rectText.Height(), FALSE);
        y += rectText.Height() + nSpacing;
    }
    if (m_pContentControl != nullptr)
    {
        m_pContentControl->MoveWindow(nMargin, y, rectControl.Width(), rectControl.Height(), FALSE);
        y += rectControl.Height() + nSpacing;
    }
    y += nSpacing;

    const int cxClient = nWidth + 2 * nMargin;
    int x = cxClient - nMargin;
    if (m_btnCancel.GetSafeHwnd() != nullptr)
    {
        x -= cxButton;
        m_btnCancel.MoveWindow(x, y, cxButton, cyButton, FALSE);
        x -= nGap;
    }
    x -= cxButton;
    m_btnOK.MoveWindow(x, y, cxButton, cyButton, FALSE);
    const int cyClient = y + cyButton + nMargin / 2 + nSpacing;

    CRect rectWindow(0, 0, cxClient, cyClient);
    ::AdjustWindowRectEx(&rectWindow, static_cast<DWORD>(GetStyle()), FALSE, static_cast<DWORD>(GetExStyle()));
    SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    Invalidate();
}

BOOL CKVXPToolbarButtonContentDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hWndControl = AfxGetSafeHwnd(m_pContentControl);
    const HWND hWndFrom = reinterpret_cast<HWND>(lParam);
    if (hWndControl != nullptr && hWndFrom != nullptr &&
        (hWndFrom == hWndControl || ::IsChild(hWndControl, hWndFrom)))
    {
        // The control's own notifications (a combo's selection change...) are not commands of the dialog.
        const UINT nCode = HIWORD(wParam);
        if (nCode != EN_UPDATE && nCode != EN_CHANGE)
            return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CKVXPToolbarButtonContentDlg::OnButtonClicked(int nButtonID)
{
    if (nButtonID != IDOK)
        return TRUE;
    // Without a hosted control there is no value to hand back.
    if (m_pButton == nullptr || m_pContentControl == nullptr)
        return TRUE;
    return m_pButton->AcceptContentValue(m_pContentControl);
}

void CKVXPToolbarButtonContentDlg::OnGetContentControlSize(CSize& size)
{
    if (m_pButton != nullptr)
        m_pButton->GetContentSize(size, this, 0);
}

CWnd* CKVXPToolbarButtonContentDlg::OnCreateContentControl(const CRect& rect)
{
    if (m_pButton == nullptr)
        return nullptr;
    const BOOL bCreatingSaved = m_pButton->m_bCreatingForDialog;
    m_pButton->m_bCreatingForDialog = TRUE;
    CWnd* pControl = nullptr;
    try
    {
        pControl = m_pButton->CreateContentControl(this, rect);
    }
    catch (...)
    {
        m_pButton->m_bCreatingForDialog = bCreatingSaved;
        throw;
    }
    m_pButton->m_bCreatingForDialog = bCreatingSaved;
    return pControl;
}

void CKVXPToolbarButtonContentDlg::OnInitContentControl(CWnd* pControl)
{
    if (m_pButton != nullptr && pControl != nullptr)
        m_pButton->InitContentControl(this, pControl);
}

void CKVXPToolbarButtonContentDlg::OnOK()
{
    if (OnButtonClicked(IDOK))
        EndDialog(IDOK);
}

void CKVXPToolbarButtonContentDlg::OnCancel()
{
    if (OnButtonClicked(IDCANCEL))
        CDialog::OnCancel();
}

// Button operations that open the dialog.

BOOL CKVXPToolbarButton::ShowContentDialogForCommand(int& nResult)
{
    if (!CKVXPToolBar::AreContentDialogsEnabled() || !CKVXPToolBar::IsContentDialogCommand(m_nID))
        return FALSE;
    if (!IsShownAsPlainButton() && !CKVXPToolBar::IsContentDialogForced())
        return FALSE;
    if (ShowContentDialog(nResult))
        return TRUE;

    CObList lstTwins;
    CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstTwins);
    for (POSITION pos = lstTwins.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPToolbarButton* pTwin = DYNAMIC_DOWNCAST(CKVXPToolbarButton, lstTwins.GetNext(pos));
        if (pTwin == nullptr || pTwin == this)
            continue;
        const BOOL bAllowedSaved = pTwin->m_bContentDialogAllowed;
        pTwin->m_bContentDialogAllowed = m_bContentDialogForTwins != FALSE;
        const BOOL bShown = pTwin->ShowContentDialog(nResult);
        pTwin->m_bContentDialogAllowed = bAllowedSaved;
        if (bShown)
            return TRUE;
    }
    return FALSE;
}

BOOL CKVXPToolbarButton::ShowContentDialog(int& nResult)
{
    if (!CanShowInContentDialog() || (CKVXPToolBar::GetContentDialogOption() == 2 && !m_bContentDialogAllowed))
        return FALSE;
    nResult = 1;

    CKVXPLocalizationManager* pLocalization = GetLocalizationManager();
    CString strPrompt;
    CString strTooltip;
    CString strResource;
    if (m_nID != 0 && strResource.LoadString(m_nID) && !strResource.IsEmpty())
    {
        const int nNewLine = strResource.Find(L'\n');
        if (nNewLine >= 0)
        {
            strPrompt = strResource.Left(nNewLine);
            strTooltip = strResource.Mid(nNewLine + 1);
            pLocalization->TranslateText(strPrompt, KVXPLocalizedMessage, nullptr, TRUE);
            pLocalization->TranslateText(strTooltip, KVXPLocalizedCommandLabel, nullptr, TRUE);
        }
    }

    CString strTitle = m_strText;
    if (!strTitle.IsEmpty())
        pLocalization->TranslateText(strTitle, KVXPLocalizedCommandLabel, nullptr, TRUE);
    else
        strTitle = !strTooltip.IsEmpty() ? strTooltip : strPrompt;
    GetUtilities()->RemoveMnemonic(strTitle, FALSE);

    const CString strContent = strPrompt == strTitle ? CString() : strPrompt;
    CKVXPToolbarButtonContentDlg* pDlg =
        new CKVXPToolbarButtonContentDlg(this, strTitle, strContent, m_bContentDialogCancel, CWnd::GetActiveWindow());
    m_pContentDialog = pDlg;
    const INT_PTR nModalResult = pDlg->DoModal();
    m_pContentDialog = nullptr;
    delete pDlg;
    if (nModalResult == IDOK)
        nResult = 0;
    return TRUE;
}
