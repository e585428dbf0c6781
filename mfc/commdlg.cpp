#include "mfc/mfc.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

namespace
{
BOOL IsPathSeparator(TCHAR ch)
{
    return ch == _T('\\') || ch == _T('/');
}
}

// CCommonDialog

void CCommonDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

// CFileDialog

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
    LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    m_ofn = {};
    m_ofn.lStructSize = dwSize != 0 && dwSize <= sizeof(m_ofn) ? dwSize : sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_szFileName));
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(std::size(m_szFileTitle));
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != nullptr)
    {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != nullptr)
        lstrcpyn(m_szFileName, lpszFileName, static_cast<int>(std::size(m_szFileName)));
    if (lpszFilter != nullptr)
    {
        // The '|' separators become the NULs the system expects; the pair "||" ends the list.
        m_strFilter = lpszFilter;
        m_strFilter += _T('|');
        const int nLength = m_strFilter.GetLength();
        LPTSTR pch = m_strFilter.GetBuffer(nLength);
        for (int i = 0; i < nLength; ++i)
        {
            if (pch[i] == _T('|'))
                pch[i] = 0;
        }
        m_strFilter.ReleaseBuffer(nLength);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = GetOwnerHwnd();
    return RunSystemDialog(m_bOpenFileDialog ? &::GetOpenFileName : &::GetSaveFileName, &m_ofn);
}

CString CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    const CString strPath = GetPathName();
    int i = strPath.GetLength();
    while (i > 0 && !IsPathSeparator(strPath[i - 1]))
        --i;
    return strPath.Mid(i);
}

CString CFileDialog::GetFileExt() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind(_T('.'));
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind(_T('.'));
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CString CFileDialog::GetFolderPath() const
{
    const CString strPath = GetPathName();
    const int nLength = strPath.GetLength() - GetFileName().GetLength();
    return strPath.Left(nLength > 0 ? nLength - 1 : 0);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // Explorer dialogs separate the folder and the names with NULs; old-style ones with spaces.
    const BOOL bExplorer = (m_ofn.Flags & OFN_EXPLORER) != 0;
    const TCHAR chDelimiter = bExplorer ? _T('\0') : _T(' ');
    LPCTSTR lpszBuffer = m_ofn.lpstrFile;
    LPCTSTR lpszEnd = lpszBuffer + m_ofn.nMaxFile;
    auto lpsz = reinterpret_cast<LPCTSTR>(pos);
    if (lpsz == nullptr || lpszBuffer == nullptr)
    {
        pos = nullptr;
        return CString();
    }
    if (lpsz == lpszBuffer)
    {
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT))
        {
            pos = nullptr;
            return CString(lpszBuffer);
        }
        while (lpsz < lpszEnd && *lpsz != chDelimiter && *lpsz != 0)
            ++lpsz;
        if (lpsz < lpszEnd)
            ++lpsz;
        // One file chosen: the buffer holds just its path.
        if (lpsz >= lpszEnd || *lpsz == 0)
        {
            pos = nullptr;
            return CString(lpszBuffer);
        }
    }

    CString strBasePath(lpszBuffer);
    if (!bExplorer)
    {
        const int nSpace = strBasePath.Find(_T(' '));
        if (nSpace >= 0)
            strBasePath = strBasePath.Left(nSpace);
    }
    LPCTSTR lpszName = lpsz;
    while (lpsz < lpszEnd && *lpsz != chDelimiter && *lpsz != 0)
        ++lpsz;
    const CString strFileName(lpszName, static_cast<int>(lpsz - lpszName));
    if (lpsz >= lpszEnd || (!bExplorer && *lpsz == 0))
    {
        pos = nullptr;
    }
    else
    {
        ++lpsz;
        pos = lpsz < lpszEnd && *lpsz != 0 ? reinterpret_cast<POSITION>(const_cast<LPTSTR>(lpsz)) : nullptr;
    }
    if (!strBasePath.IsEmpty() && !IsPathSeparator(strBasePath[strBasePath.GetLength() - 1]))
        strBasePath += _T('\\');
    return strBasePath + strFileName;
}

// CColorDialog

COLORREF CColorDialog::clrSavedCustom[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_cc = {};
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = GetOwnerHwnd();
    return RunSystemDialog(&::ChooseColor, &m_cc);
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    static const UINT nSetRgbMessage = ::RegisterWindowMessage(SETRGBSTRING);
    if (m_hWnd != nullptr)
        SendMessage(nSetRgbMessage, 0, static_cast<LPARAM>(clr));
}

// CFontDialog

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    m_cf = {};
    m_lf = {};
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags;
    m_cf.lpLogFont = &m_lf;
    if (lplfInitial != nullptr)
    {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != nullptr)
    {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = GetOwnerHwnd();
    return RunSystemDialog(&::ChooseFont, &m_cf);
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    if (m_hWnd != nullptr)
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(lplf));
    else
        *lplf = m_lf;
}

// CPrintDialog

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_pd = {};
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = GetOwnerHwnd();
    return RunSystemDialog(&::PrintDlg, &m_pd);
}

BOOL CPrintDialog::GetDefaults()
{
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL bResult = ::PrintDlg(&m_pd);
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return bResult;
}

CString CPrintDialog::GetDevNamesString(WORD DEVNAMES::*pOffset) const
{
    if (m_pd.hDevNames == nullptr)
        return CString();
    auto pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (pDevNames == nullptr)
        return CString();
    const CString str(reinterpret_cast<LPCTSTR>(pDevNames) + pDevNames->*pOffset);
    ::GlobalUnlock(m_pd.hDevNames);
    return str;
}

CString CPrintDialog::GetDeviceName() const
{
    return GetDevNamesString(&DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const
{
    return GetDevNamesString(&DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const
{
    return GetDevNamesString(&DEVNAMES::wOutputOffset);
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != nullptr ? static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
    {
        if (LPDEVMODE pDevMode = GetDevMode())
        {
            const int nCopies = pDevMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return nCopies;
        }
    }
    return m_pd.nCopies;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == nullptr)
        return nullptr;
    LPDEVMODE pDevMode = GetDevMode();
    m_pd.hDC = ::CreateDC(GetDriverName(), GetDeviceName(), GetPortName(), pDevMode);
    if (pDevMode != nullptr)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

// CFindReplaceDialog

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(nullptr)
{
    m_fr = {};
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith, DWORD dwFlags,
    CWnd* pParentWnd)
{
    m_fr.wFindWhatLen = static_cast<WORD>(std::size(m_szFindWhat));
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = static_cast<WORD>(std::size(m_szReplaceWith));
    m_fr.Flags |= dwFlags;
    if (lpszFindWhat != nullptr)
        lstrcpyn(m_szFindWhat, lpszFindWhat, static_cast<int>(std::size(m_szFindWhat)));
    if (lpszReplaceWith != nullptr)
        lstrcpyn(m_szReplaceWith, lpszReplaceWith, static_cast<int>(std::size(m_szReplaceWith)));
    m_fr.hwndOwner = pParentWnd != nullptr ? pParentWnd->m_hWnd : AfxGetSafeHwnd(AfxGetMainWnd());

    AfxHookWindowCreate(this);
    HWND hWnd = bFindDialogOnly ? ::FindText(&m_fr) : ::ReplaceText(&m_fr);
    // The object is not deleted here when the dialog never came: the caller still holds it.
    AfxUnhookWindowCreate();
    return hWnd != nullptr && m_hWnd == hWnd;
}

CFindReplaceDialog* PASCAL CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    auto pfr = reinterpret_cast<const FINDREPLACE*>(lParam);
    return pfr != nullptr ? reinterpret_cast<CFindReplaceDialog*>(pfr->lCustData) : nullptr;
}

void CFindReplaceDialog::PostNcDestroy()
{
    delete this;
}
