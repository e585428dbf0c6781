// What the browse button of the themed edit does in each mode, how its result reaches the text, the calculator's
// character filter, the report of an illegal file name, the password preview and the balloon tip.
#include "controls/Edit.h"

#include "core/Utilities.h"
#include "toolbars/controls/CalculatorPopup.h"

#include <cwchar>

// --- Mode setters ---

void CKVXPEdit::EnableFileBrowseButton(LPCTSTR lpszDefExt, LPCTSTR lpszFilter, LPCTSTR lpszInitialFolder,
                                       DWORD dwFlags, BOOL bOpenDialog, BOOL bUseLibraryDialog)
{
    m_nBrowseMode = BrowseModeFile;
    m_strDefExt = lpszDefExt != nullptr ? lpszDefExt : L"";
    m_strFilter = lpszFilter != nullptr ? lpszFilter : L"";
    m_strInitialFolder = lpszInitialFolder != nullptr ? lpszInitialFolder : L"";
    m_dwFileDialogFlags = dwFlags;
    m_bOpenDialog = bOpenDialog;
    m_bUseLibraryFileDialog = bUseLibraryDialog;
    LoadLibraryImages();
    OnChangeLayout();
}

void CKVXPEdit::EnableFolderBrowseButton(LPCTSTR lpszTitle, UINT nFlags, LPCTSTR lpszInitialFolder, int nDialogKind)
{
    m_nBrowseMode = BrowseModeFolder;
    m_strFolderTitle = lpszTitle != nullptr ? lpszTitle : L"";
    m_nFolderFlags = nFlags;
    m_strInitialFolder = lpszInitialFolder != nullptr ? lpszInitialFolder : L"";
    m_nFolderDialogKind = nDialogKind;
    LoadLibraryImages();
    OnChangeLayout();
}

void CKVXPEdit::EnablePopupDialog(CRuntimeClass* pDlgClass, UINT nIDTemplate, int nSetting1, int nRightAlign,
                                  int nSetting3, BOOL bWholeFieldIsButton)
{
    m_nBrowseMode = BrowseModePopupDialog;
    m_pPopupDlgClass = pDlgClass;
    m_nPopupDlgId = nIDTemplate;
    m_nPopupSetting1 = nSetting1;
    m_nPopupRightAlign = nRightAlign;
    m_nPopupSetting3 = nSetting3;
    m_bWholeFieldIsButton = bWholeFieldIsButton;
    // The drop button is drawn in place of an image.
    m_bLibraryImages = FALSE;
    m_ImageBrowse.Clear();
    m_ImageBrowseMono.Clear();
    m_ImageBrowseMonoHot.Clear();
    m_sizeImage = CSize(0, 0);
    OnChangeLayout();
}

void CKVXPEdit::EnablePasswordPreview(BOOL bEnable)
{
    m_nBrowseMode = bEnable ? BrowseModePasswordPreview : BrowseModeNone;
    m_chPassword = L'*';
    m_bHasPasswordChar = FALSE;
    if (bEnable)
        LoadLibraryImages();
    OnChangeLayout();
}

// --- Popup dialog ---

void CKVXPEdit::OnBeforeShowPopupDialog(CKVXPPopupDlg* /*pDlg*/)
{
}

void CKVXPEdit::ClosePopupDialog()
{
    // The popup dialog is never opened here (its popup host is not part of the library yet), so only the
    // reference and the pressed look are reset.
    m_pPopupDlg = nullptr;
    if (GetSafeHwnd() != nullptr)
        RedrawFrame();
}

// --- The action of the button ---

BOOL CKVXPEdit::CanUpdateFromBrowse() const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    return (GetStyle() & ES_READONLY) == 0 || m_bAllowReadOnlyUpdate;
}

void CKVXPEdit::WriteBrowseResult(const CString& strResult)
{
    if (!CanUpdateFromBrowse())
        return;
    SetWindowText(strResult);
    SetModify(TRUE);
    OnAfterUpdate();
}

void CKVXPEdit::OnAfterUpdate()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWnd* pOwner = GetOwner();
    const HWND hWndOwner = AfxGetSafeHwnd(pOwner);
    if (hWndOwner == nullptr)
        return;
    const int nId = GetDlgCtrlID();
    ::PostMessage(hWndOwner, WM_COMMAND, MAKEWPARAM(nId, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    ::PostMessage(hWndOwner, WM_COMMAND, MAKEWPARAM(nId, EN_UPDATE), reinterpret_cast<LPARAM>(m_hWnd));
}

double CKVXPEdit::GetCalculatorValue() const
{
    if (GetSafeHwnd() == nullptr)
        return 0.0;
    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        return 0.0;
    const WCHAR chSeparator = CKVXPUtilities::GetDecimalSeparator();
    strText.Replace(L',', chSeparator);
    strText.Replace(L'.', chSeparator);
    double dValue = 0.0;
    if (std::swscanf(strText.GetString(), L"%lf", &dValue) != 1)
        return 0.0;
    return dValue;
}

BOOL CKVXPEdit::PrepareFileDialog(CString& strFolder, CString& strName)
{
    strFolder.Empty();
    strName.Empty();
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CString strText;
    GetWindowText(strText);
    if (strText.FindOneOf(L"*?<>|") >= 0 && !OnIllegalFileName(strText))
    {
        SetFocus();
        return FALSE;
    }

    const DWORD dwAttributes = ::GetFileAttributesW(strText.GetString());
    if (!strText.IsEmpty() && dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        strFolder = strText;
    }
    else
    {
        const int nSlash = strText.ReverseFind(L'\\');
        if (nSlash >= 1)
        {
            strFolder = strText.Left(nSlash);
            strName = strText.Mid(nSlash + 1);
        }
        else
        {
            strName = strText;
        }
    }
    if (strFolder.IsEmpty())
        strFolder = m_strInitialFolder;
    return TRUE;
}

void CKVXPEdit::OnBrowse()
{
    if (GetSafeHwnd() == nullptr)
        return;

    switch (m_nBrowseMode)
    {
    case BrowseModePopupDialog:
        if (m_pPopupDlg != nullptr)
        {
            ClosePopupDialog();
            return;
        }
        // The popup that hosts the dialog is not part of the library yet: the field only takes the focus.
        break;

    case BrowseModeCalculator:
        OpenCalculator();
        return;

    case BrowseModeFile:
    {
        // A read-only field cannot take the result, so no dialog is shown for it.
        if (!CanUpdateFromBrowse())
            break;
        CString strFolder;
        CString strName;
        if (!PrepareFileDialog(strFolder, strName))
            return;
        CString strText;
        GetWindowText(strText);

        CFileDialog dlg(m_bOpenDialog, m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString(),
                        strName.GetString(), m_dwFileDialogFlags,
                        m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString(), GetParent());
        if (!strFolder.IsEmpty())
            dlg.m_ofn.lpstrInitialDir = strFolder.GetString();
        CString strResult;
        if (dlg.DoModal() == IDOK)
            strResult = dlg.GetPathName();
        if (!strResult.IsEmpty() && strResult != strText)
            WriteBrowseResult(strResult);

        CWnd* pParent = GetParent();
        if (pParent != nullptr)
            pParent->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_INVALIDATE);
        break;
    }

    case BrowseModeFolder:
        // Folder browsing belongs to the shell manager, which the library does not have yet.
        break;

    default:
        if (m_bSearchMode && GetWindowTextLength() > 0)
        {
            if (!CanUpdateFromBrowse())
                break;
            SetWindowText(L"");
            m_bButtonHot = FALSE;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
            return;
        }
        break;
    }

    SetFocus();
}

// --- Calculator input ---

BOOL CKVXPEdit::IsCalculatorChar(UINT nChar)
{
    if (nChar >= L'0' && nChar <= L'9')
        return TRUE;
    if (nChar < 0x20 || nChar == 0x7F)
        return TRUE;

    CString strText;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strText);

    if (nChar == L',' || nChar == L'.')
        return strText.FindOneOf(L",.") < 0;

    if (nChar == L'-')
    {
        int nStart = 0;
        int nEnd = 0;
        if (GetSafeHwnd() != nullptr)
            GetSel(nStart, nEnd);
        if (nStart != 0)
            return FALSE;
        return nEnd >= strText.GetLength() || strText.Find(L'-') < 0;
    }
    return FALSE;
}

// --- Illegal file names ---

BOOL CKVXPEdit::OnIllegalFileName(CString& strFileName)
{
    CString strMessage;
    strMessage.LoadString(AFX_IDP_INVALID_FILENAME);

    EDITBALLOONTIP ebt = {};
    ebt.cbStruct = sizeof(EDITBALLOONTIP);
    ebt.pszTitle = strMessage.GetString();
    ebt.pszText = strFileName.GetString();
    ebt.ttiIcon = TTI_ERROR;
    if (SendMessage(EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&ebt)) == 0)
    {
        CString strBox;
        strBox.Format(L"%s\r\n%s", strFileName.GetString(), strMessage.GetString());
        MessageBox(strBox, nullptr, MB_ICONWARNING);
    }
    return FALSE;
}

// --- Password preview ---

void CKVXPEdit::BeginPasswordPreview()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const WCHAR chPassword = static_cast<WCHAR>(SendMessage(EM_GETPASSWORDCHAR));
    if (chPassword != 0)
    {
        m_chPassword = chPassword;
        m_bHasPasswordChar = TRUE;
        SendMessage(EM_SETPASSWORDCHAR, 0);
    }
    else if (!m_bPreviewHidesCaret)
    {
        m_bPreviewHidesCaret = TRUE;
        ::HideCaret(m_hWnd);
    }
    Invalidate();
}

void CKVXPEdit::EndPasswordPreview()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_bHasPasswordChar)
    {
        m_bHasPasswordChar = FALSE;
        SendMessage(EM_SETPASSWORDCHAR, m_chPassword);
        Invalidate();
    }
    if (m_bPreviewHidesCaret)
    {
        m_bPreviewHidesCaret = FALSE;
        ::ShowCaret(m_hWnd);
        Invalidate();
    }
}

// --- Balloon tip ---

LRESULT CKVXPEdit::OnShowBalloonTip(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The library's own balloon needs its popup window class, which the library does not have yet; the system
    // balloon serves meanwhile.
    return Default();
}

void CKVXPEdit::CloseBalloon()
{
    if (m_hWndBalloon != nullptr && ::IsWindow(m_hWndBalloon))
        ::SendMessage(m_hWndBalloon, WM_CLOSE, 0, 0);
    m_hWndBalloon = nullptr;
}

// --- The calculator popup ---

void CKVXPEdit::OpenCalculator()
{
    if (m_pCalcPopup != nullptr)
    {
        m_pCalcPopup->SendMessage(WM_CLOSE);
        return;
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const BOOL bRightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    auto* pPopup = new CKVXPCalculatorPopup(GetCalculatorValue(), 0, this);
    CKVXPCalculator& calculator = pPopup->GetCalculator();
    calculator.SetAdditionalCommands(m_lstCalcAdditionalCommands);
    calculator.SetExtendedCommands(m_lstCalcExtendedCommands);
    if (!m_strCalcDisplayFormat.IsEmpty())
        calculator.SetDisplayFormat(m_strCalcDisplayFormat);
    m_pCalcPopup = pPopup;
    if (!pPopup->CreatePopupWindow(this, bRightToLeft ? rectWindow.right : rectWindow.left, rectWindow.bottom,
                                   nullptr, TRUE))
    {
        m_pCalcPopup = nullptr;
        return;
    }
    calculator.SetFocus();
}

void CKVXPEdit::ApplyCalculatorResult(const CString& strResult)
{
    WriteBrowseResult(strResult);
}

void CKVXPEdit::OnCalculatorClosed()
{
    m_pCalcPopup = nullptr;
    if (GetSafeHwnd() != nullptr)
        SetFocus();
}
