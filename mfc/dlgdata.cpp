#include "mfc/mfc.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>

namespace
{
// Win16 message numbers that dialog-init resources still carry.
constexpr WORD kWin16LbAddString = 0x0401;
constexpr WORD kWin16CbAddString = 0x0403;
constexpr WORD kAfxCbAddString = 0x1234;

void FailWithMessage(CDataExchange* pDX, LPCTSTR lpszMessage)
{
    AfxMessageBox(lpszMessage, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// The control's text with surrounding blanks removed.
CString GetTrimmedText(HWND hWndCtrl)
{
    const int nLength = ::GetWindowTextLength(hWndCtrl);
    CString str;
    ::GetWindowText(hWndCtrl, str.GetBufferSetLength(nLength), nLength + 1);
    str.ReleaseBuffer();
    str.Trim();
    return str;
}

// Whole-text integer parsing: a sign, digits, nothing else; values out of range fail rather than wrap.
BOOL ParseSigned(const CString& str, long long nMin, long long nMax, long long& nValue)
{
    if (str.IsEmpty())
        return FALSE;
    LPCTSTR psz = str;
    LPTSTR pszEnd = nullptr;
    errno = 0;
    nValue = wcstoll(psz, &pszEnd, 10);
    return errno == 0 && pszEnd != psz && *pszEnd == 0 && nValue >= nMin && nValue <= nMax;
}

BOOL ParseUnsigned(const CString& str, unsigned long long nMax, unsigned long long& nValue)
{
    if (str.IsEmpty() || str[0] == _T('-'))
        return FALSE;
    LPCTSTR psz = str;
    LPTSTR pszEnd = nullptr;
    errno = 0;
    nValue = wcstoull(psz, &pszEnd, 10);
    return errno == 0 && pszEnd != psz && *pszEnd == 0 && nValue <= nMax;
}

BOOL ParseDouble(const CString& str, double& value)
{
    if (str.IsEmpty())
        return FALSE;
    LPCTSTR psz = str;
    LPTSTR pszEnd = nullptr;
    errno = 0;
    value = wcstod(psz, &pszEnd);
    return errno == 0 && pszEnd != psz && *pszEnd == 0;
}

template <typename T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long nValue = 0;
        if (!ParseSigned(GetTrimmedText(hWndCtrl), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), nValue))
            FailWithMessage(pDX, _T("Please enter an integer."));
        value = static_cast<T>(nValue);
    }
    else
    {
        CString str;
        str.Format(_T("%lld"), static_cast<long long>(value));
        AfxSetWindowText(hWndCtrl, str);
    }
}

template <typename T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        unsigned long long nValue = 0;
        if (!ParseUnsigned(GetTrimmedText(hWndCtrl), std::numeric_limits<T>::max(), nValue))
            FailWithMessage(pDX, _T("Please enter a positive integer."));
        value = static_cast<T>(nValue);
    }
    else
    {
        CString str;
        str.Format(_T("%llu"), static_cast<unsigned long long>(value));
        AfxSetWindowText(hWndCtrl, str);
    }
}

void TextFloat(CDataExchange* pDX, int nIDC, double& value, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        double d = 0;
        if (!ParseDouble(GetTrimmedText(hWndCtrl), d))
            FailWithMessage(pDX, _T("Please enter a number."));
        value = d;
    }
    else
    {
        CString str;
        str.Format(_T("%.*g"), nDigits, value);
        AfxSetWindowText(hWndCtrl, str);
    }
}

void FailRange(CDataExchange* pDX, LPCTSTR lpszMin, LPCTSTR lpszMax)
{
    CString strMessage;
    strMessage.Format(_T("Please enter a value between %s and %s."), lpszMin, lpszMax);
    FailWithMessage(pDX, strMessage);
}

// Runs a dialog-init block; cbLimit bounds the walk when the size is known (0: trust the terminator).
BOOL ExecuteDlgInitBlock(CWnd* pWnd, const BYTE* pRes, DWORD cbLimit)
{
    const BYTE* p = pRes;
    auto remaining = [&](size_t cb) { return cbLimit == 0 || static_cast<size_t>(p - pRes) + cb <= cbLimit; };
    BOOL bSuccess = TRUE;
    while (remaining(sizeof(WORD)))
    {
        WORD nIDC;
        std::memcpy(&nIDC, p, sizeof(nIDC));
        if (nIDC == 0)
            break;
        if (!remaining(2 * sizeof(WORD) + sizeof(DWORD)))
            return FALSE;
        WORD nMsg;
        DWORD dwLen;
        std::memcpy(&nMsg, p + sizeof(WORD), sizeof(nMsg));
        std::memcpy(&dwLen, p + 2 * sizeof(WORD), sizeof(dwLen));
        p += 2 * sizeof(WORD) + sizeof(DWORD);
        if (!remaining(dwLen))
            return FALSE;
        UINT nMessage = nMsg;
        if (nMsg == kWin16LbAddString)
            nMessage = LB_ADDSTRING;
        else if (nMsg == kWin16CbAddString || nMsg == kAfxCbAddString)
            nMessage = CB_ADDSTRING;
        if ((nMessage == LB_ADDSTRING || nMessage == CB_ADDSTRING) && dwLen > 0)
        {
            // The strings are ANSI; the length may or may not count the terminator.
            const auto psz = reinterpret_cast<const char*>(p);
            const CString str(psz, static_cast<int>(strnlen(psz, dwLen)));
            const LRESULT lResult = pWnd->SendDlgItemMessage(nIDC, nMessage, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(str)));
            if (lResult == LB_ERR || lResult == LB_ERRSPACE)
                bSuccess = FALSE;
        }
        p += dwLen;
    }
    if (bSuccess)
        pWnd->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, FALSE, FALSE);
    return bSuccess;
}
}

// CDataExchange

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl != 0)
    {
        HWND hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl));
        if (hWndLastControl != nullptr)
        {
            ::SetFocus(hWndLastControl);
            if (m_bEditLastControl)
                ::SendMessage(hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

// CWnd's data members

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
        return TRUE;
    }
    catch (CUserException* e)
    {
        // The failing exchange already told the user.
        e->Delete();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return FALSE;
}

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == nullptr)
        return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    HRSRC hDlgInit = ::FindResource(hInst, lpszResourceName, RT_DLGINIT);
    if (hDlgInit == nullptr)
        return TRUE;
    const auto pRes = static_cast<const BYTE*>(::LockResource(::LoadResource(hInst, hDlgInit)));
    if (pRes == nullptr)
        return FALSE;
    return ExecuteDlgInitBlock(this, pRes, ::SizeofResource(hInst, hDlgInit));
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource)
{
    if (lpResource == nullptr)
        return TRUE;
    return ExecuteDlgInitBlock(this, static_cast<const BYTE*>(lpResource), 0);
}

// Exchange functions

void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    const int nNewLen = lstrlen(lpszNew);
    TCHAR szOld[256];
    // Short texts are compared first; long ones are simply set.
    if (nNewLen > static_cast<int>(std::size(szOld) - 1) ||
        ::GetWindowText(hWndCtrl, szOld, static_cast<int>(std::size(szOld))) != nNewLen ||
        lstrcmp(szOld, lpszNew) != 0)
    {
        ::SetWindowText(hWndCtrl, lpszNew);
    }
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (CWnd::FromHandlePermanent(hWndCtrl) != nullptr || !rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        const int nLength = ::GetWindowTextLength(hWndCtrl);
        ::GetWindowText(hWndCtrl, value.GetBufferSetLength(nLength), nLength + 1);
        value.ReleaseBuffer();
    }
    else
    {
        AfxSetWindowText(hWndCtrl, value);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextSigned(pDX, nIDC, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextSigned(pDX, nIDC, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextUnsigned(pDX, nIDC, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    TextUnsigned(pDX, nIDC, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextFloat(pDX, nIDC, value, DBL_DIG);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    double d = value;
    TextFloat(pDX, nIDC, d, FLT_DIG);
    if (pDX->m_bSaveAndValidate)
    {
        if (d > FLT_MAX || d < -FLT_MAX)
            FailWithMessage(pDX, _T("Please enter a number."));
        value = static_cast<float>(d);
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP; only radio buttons count.
    int iButton = 0;
    do
    {
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            }
            else
            {
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            ++iButton;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        const int nLength = ::GetWindowTextLength(hWndCtrl);
        ::GetWindowText(hWndCtrl, value.GetBufferSetLength(nLength), nLength + 1);
        value.ReleaseBuffer();
    }
    else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR)
    {
        // No item starts with it: the edit part shows it (a drop list ignores this).
        AfxSetWindowText(hWndCtrl, value);
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    const LRESULT nIndex = ::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
    if (nIndex == CB_ERR)
        AfxSetWindowText(hWndCtrl, value);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        const LRESULT nIndex = ::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
        value.Empty();
        if (nIndex != LB_ERR)
        {
            const int nLength = static_cast<int>(::SendMessage(hWndCtrl, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0));
            ::SendMessage(hWndCtrl, LB_GETTEXT, static_cast<WPARAM>(nIndex),
                reinterpret_cast<LPARAM>(value.GetBufferSetLength(nLength)));
            value.ReleaseBuffer();
        }
    }
    else
    {
        ::SendMessage(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
    }
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    const LRESULT nIndex = ::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
    if (nIndex != LB_ERR)
        ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
}

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWndCtrl, TBM_GETPOS, 0, 0));
    else
        ::SendMessage(hWndCtrl, TBM_SETPOS, TRUE, value);
}

// Validation

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate)
    {
        if (value.GetLength() > nChars)
        {
            CString strMessage;
            strMessage.Format(_T("Please enter no more than %d characters."), nChars);
            FailWithMessage(pDX, strMessage);
        }
        return;
    }
    // Loading: the last control stops accepting more.
    if (pDX->m_idLastControl == 0)
        return;
    HWND hWndLastControl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, static_cast<int>(pDX->m_idLastControl));
    if (hWndLastControl == nullptr)
        return;
    TCHAR szClass[16];
    ::GetClassName(hWndLastControl, szClass, static_cast<int>(std::size(szClass)));
    if (lstrcmpi(szClass, _T("ComboBox")) == 0)
        ::SendMessage(hWndLastControl, CB_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    else if (pDX->m_bEditLastControl)
        ::SendMessage(hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    DDV_MinMaxLong(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin;
    CString strMax;
    strMin.Format(_T("%ld"), minVal);
    strMax.Format(_T("%ld"), maxVal);
    FailRange(pDX, strMin, strMax);
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin;
    CString strMax;
    strMin.Format(_T("%u"), minVal);
    strMax.Format(_T("%u"), maxVal);
    FailRange(pDX, strMin, strMax);
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin;
    CString strMax;
    strMin.Format(_T("%.*g"), DBL_DIG, minVal);
    strMax.Format(_T("%.*g"), DBL_DIG, maxVal);
    FailRange(pDX, strMin, strMax);
}
