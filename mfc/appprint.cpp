#include "mfc/mfc.h"

#include <winspool.h>

namespace
{
// The library links no spooler: the two functions DevModeChange needs are bound by name.
struct SpoolerFunctions
{
    decltype(&::OpenPrinterW) pOpenPrinter = nullptr;
    decltype(&::ClosePrinter) pClosePrinter = nullptr;
    decltype(&::DocumentPropertiesW) pDocumentProperties = nullptr;

    SpoolerFunctions()
    {
        HMODULE hModule = ::LoadLibraryW(L"winspool.drv");
        if (hModule == nullptr)
            return;
        pOpenPrinter = reinterpret_cast<decltype(pOpenPrinter)>(::GetProcAddress(hModule, "OpenPrinterW"));
        pClosePrinter = reinterpret_cast<decltype(pClosePrinter)>(::GetProcAddress(hModule, "ClosePrinter"));
        pDocumentProperties =
            reinterpret_cast<decltype(pDocumentProperties)>(::GetProcAddress(hModule, "DocumentPropertiesW"));
    }
    bool Loaded() const { return pOpenPrinter && pClosePrinter && pDocumentProperties; }
};

const SpoolerFunctions& Spooler()
{
    static const SpoolerFunctions s_spooler;
    return s_spooler;
}

CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset)
{
    auto pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (pDevNames == nullptr)
        return CString();
    const CString str(reinterpret_cast<LPCTSTR>(pDevNames) + pDevNames->*pOffset);
    ::GlobalUnlock(hDevNames);
    return str;
}

BOOL SamePrinter(HGLOBAL hDevNames1, HGLOBAL hDevNames2)
{
    return DevNamesString(hDevNames1, &DEVNAMES::wDriverOffset) == DevNamesString(hDevNames2, &DEVNAMES::wDriverOffset)
        && DevNamesString(hDevNames1, &DEVNAMES::wDeviceOffset) == DevNamesString(hDevNames2, &DEVNAMES::wDeviceOffset)
        && DevNamesString(hDevNames1, &DEVNAMES::wOutputOffset) == DevNamesString(hDevNames2, &DEVNAMES::wOutputOffset);
}

void FreeGlobal(HGLOBAL hGlobal)
{
    if (hGlobal != nullptr)
        ::GlobalFree(hGlobal);
}
} // namespace

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (m_hDevNames == nullptr)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (m_hDevNames != hDevNames)
    {
        if (bFreeOld)
            FreeGlobal(m_hDevNames);
        m_hDevNames = static_cast<HGLOBAL>(hDevNames);
    }
    if (m_hDevMode != hDevMode)
    {
        if (bFreeOld)
            FreeGlobal(m_hDevMode);
        m_hDevMode = static_cast<HGLOBAL>(hDevMode);
    }
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    if (!bForceDefaults && m_hDevNames != nullptr)
    {
        auto pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(m_hDevNames));
        const BOOL bFollowsDefault = pDevNames != nullptr && (pDevNames->wDefault & DN_DEFAULTPRN) != 0;
        if (pDevNames != nullptr)
            ::GlobalUnlock(m_hDevNames);
        // A printer the user chose stays; one that was the default follows the system's default.
        if (!bFollowsDefault)
            return;
        CPrintDialog pd(TRUE);
        if (!pd.GetDefaults())
            return;
        if (!SamePrinter(pd.m_pd.hDevNames, m_hDevNames))
        {
            SelectPrinter(pd.m_pd.hDevNames, pd.m_pd.hDevMode);
        }
        else
        {
            FreeGlobal(pd.m_pd.hDevNames);
            FreeGlobal(pd.m_pd.hDevMode);
        }
        return;
    }
    CPrintDialog pd(TRUE);
    pd.GetDefaults();
    SelectPrinter(pd.m_pd.hDevNames, pd.m_pd.hDevMode);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    if (m_hDevNames == nullptr)
        return FALSE;
    auto pDevMode = m_hDevMode != nullptr ? static_cast<const DEVMODE*>(::GlobalLock(m_hDevMode)) : nullptr;
    HDC hDC = ::CreateDC(DevNamesString(m_hDevNames, &DEVNAMES::wDriverOffset),
        DevNamesString(m_hDevNames, &DEVNAMES::wDeviceOffset), DevNamesString(m_hDevNames, &DEVNAMES::wOutputOffset),
        pDevMode);
    if (pDevMode != nullptr)
        ::GlobalUnlock(m_hDevMode);
    if (hDC == nullptr)
        return FALSE;
    dc.DeleteDC();
    VERIFY(dc.Attach(hDC));
    return TRUE;
}

// WM_DEVMODECHANGE: the settings of the application's printer are read again.
void CWinApp::DevModeChange(LPTSTR lpDeviceName)
{
    if (m_hDevNames == nullptr || lpDeviceName == nullptr || !Spooler().Loaded())
        return;
    if (DevNamesString(m_hDevNames, &DEVNAMES::wDeviceOffset) != lpDeviceName)
        return;
    HANDLE hPrinter = nullptr;
    if (!Spooler().pOpenPrinter(lpDeviceName, &hPrinter, nullptr))
        return;
    const LONG cbDevMode = Spooler().pDocumentProperties(nullptr, hPrinter, lpDeviceName, nullptr, nullptr, 0);
    HGLOBAL hDevMode = cbDevMode > 0 ? ::GlobalAlloc(GHND, static_cast<SIZE_T>(cbDevMode)) : nullptr;
    if (hDevMode != nullptr)
    {
        auto pDevMode = static_cast<DEVMODE*>(::GlobalLock(hDevMode));
        const LONG nResult =
            Spooler().pDocumentProperties(nullptr, hPrinter, lpDeviceName, pDevMode, nullptr, DM_OUT_BUFFER);
        ::GlobalUnlock(hDevMode);
        if (nResult != IDOK)
        {
            ::GlobalFree(hDevMode);
            hDevMode = nullptr;
        }
    }
    Spooler().pClosePrinter(hPrinter);
    // The old settings stay when the new ones cannot be read.
    if (hDevMode != nullptr)
        SelectPrinter(m_hDevNames, hDevMode);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    AfxDoPrintDialog(&pd);
}

INT_PTR AFXAPI AfxDoPrintDialog(CPrintDialog* pPD)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return pPD->DoModal();
    pApp->UpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = pApp->m_hDevMode;
    pPD->m_pd.hDevNames = pApp->m_hDevNames;
    const INT_PTR nResponse = pPD->DoModal();
    // The dialog may have replaced the handles, even when cancelled: the old ones are gone then.
    pApp->SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, FALSE);
    return nResponse;
}
