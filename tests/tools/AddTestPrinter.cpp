// Adds the test prefix's printer, as a user would: a PostScript printer on the FILE: port, driven by Wine's
// PostScript driver with the PPD that scripts/wine-env has put in the printer-driver folders, made the
// default printer. Run once under Wine when the prefix is made. Exit code 0 when the printer is there.
//   AddTestPrinter.exe <ppd file name in the driver folder>
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cwchar>

namespace
{
const wchar_t kPrinterName[] = L"Paneforge Test Printer";
const wchar_t kDriverName[] = L"Paneforge PostScript";

bool PrinterExists()
{
    HANDLE hPrinter = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(kPrinterName), &hPrinter, nullptr))
        return false;
    ClosePrinter(hPrinter);
    return true;
}

bool AddDriver(const wchar_t* pszEnvironment, const wchar_t* pszPpd)
{
    // The files are named without a folder: the spooler finds them in the driver folder and puts them
    // in its version-3 subfolder. wineps.drv itself is a system DLL, already present.
    DRIVER_INFO_3W info = {};
    info.cVersion = 3;
    info.pName = const_cast<wchar_t*>(kDriverName);
    info.pEnvironment = const_cast<wchar_t*>(pszEnvironment);
    info.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
    info.pDataFile = const_cast<wchar_t*>(pszPpd);
    info.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    info.pDefaultDataType = const_cast<wchar_t*>(L"RAW");
    if (AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&info), APD_COPY_NEW_FILES))
        return true;
    DWORD dwError = GetLastError();
    if (dwError == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
        return true;
    std::fwprintf(stderr, L"AddTestPrinter: AddPrinterDriverEx (%ls) failed, error %lu\n", pszEnvironment, dwError);
    return false;
}

bool AddPrinterEntry()
{
    PRINTER_INFO_2W info = {};
    info.pPrinterName = const_cast<wchar_t*>(kPrinterName);
    info.pPortName = const_cast<wchar_t*>(L"FILE:");
    info.pDriverName = const_cast<wchar_t*>(kDriverName);
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    info.Priority = 1;
    HANDLE hPrinter = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (hPrinter != nullptr)
    {
        ClosePrinter(hPrinter);
        return true;
    }
    DWORD dwError = GetLastError();
    if (dwError == ERROR_PRINTER_ALREADY_EXISTS)
        return true;
    std::fwprintf(stderr, L"AddTestPrinter: AddPrinter failed, error %lu\n", dwError);
    return false;
}
}

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* pszPpd = argc > 1 ? argv[1] : L"paneforge-printer.ppd";
    if (!PrinterExists())
    {
        if (!AddDriver(L"Windows x64", pszPpd))
            return 1;
        // The 32-bit test programs look the driver up under their own environment; without it only they
        // lack the printer, so a failure here does not stop the rest.
        AddDriver(L"Windows NT x86", pszPpd);
        if (!AddPrinterEntry())
            return 1;
    }
    if (!SetDefaultPrinterW(kPrinterName))
    {
        std::fwprintf(stderr, L"AddTestPrinter: SetDefaultPrinter failed, error %lu\n", GetLastError());
        return 1;
    }
    std::wprintf(L"AddTestPrinter: \"%ls\" is the default printer\n", kPrinterName);
    return 0;
}
