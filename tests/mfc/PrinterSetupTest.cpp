// The test prefix's printer (added by scripts/wine-env through tests/tools/AddTestPrinter.exe) answers the
// spooler and the driver the way the printing code will use them, and prints a page to a file.
#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <winspool.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The test program links no spooler library: its functions are bound by name.
struct Spooler
{
    decltype(&EnumPrintersW) pEnumPrinters = nullptr;
    decltype(&GetDefaultPrinterW) pGetDefaultPrinter = nullptr;
    decltype(&DocumentPropertiesW) pDocumentProperties = nullptr;
    decltype(&DeviceCapabilitiesW) pDeviceCapabilities = nullptr;

    Spooler()
    {
        HMODULE hModule = LoadLibraryW(L"winspool.drv");
        if (hModule == nullptr)
            return;
        pEnumPrinters = reinterpret_cast<decltype(pEnumPrinters)>(GetProcAddress(hModule, "EnumPrintersW"));
        pGetDefaultPrinter = reinterpret_cast<decltype(pGetDefaultPrinter)>(GetProcAddress(hModule, "GetDefaultPrinterW"));
        pDocumentProperties = reinterpret_cast<decltype(pDocumentProperties)>(GetProcAddress(hModule, "DocumentPropertiesW"));
        pDeviceCapabilities = reinterpret_cast<decltype(pDeviceCapabilities)>(GetProcAddress(hModule, "DeviceCapabilitiesW"));
    }

    bool Loaded() const
    {
        return pEnumPrinters && pGetDefaultPrinter && pDocumentProperties && pDeviceCapabilities;
    }
};

const Spooler& TheSpooler()
{
    static const Spooler s_spooler;
    return s_spooler;
}

CString DefaultPrinter()
{
    DWORD cch = 0;
    TheSpooler().pGetDefaultPrinter(nullptr, &cch);
    if (cch == 0)
        return CString();
    std::vector<WCHAR> name(cch);
    if (!TheSpooler().pGetDefaultPrinter(name.data(), &cch))
        return CString();
    return CString(name.data());
}

class PrinterSetup : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TheSpooler().Loaded());
        m_strPrinter = DefaultPrinter();
        ASSERT_FALSE(m_strPrinter.IsEmpty()) << "the Wine prefix has no default printer";
    }

    CString m_strPrinter;
};

TEST_F(PrinterSetup, LocalPrintersIncludeTheDefault)
{
    const Spooler& spooler = TheSpooler();
    DWORD cbNeeded = 0, nCount = 0;
    spooler.pEnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &cbNeeded, &nCount);
    ASSERT_GT(cbNeeded, 0u);
    std::vector<BYTE> buffer(cbNeeded);
    ASSERT_TRUE(spooler.pEnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), cbNeeded, &cbNeeded, &nCount));
    ASSERT_GE(nCount, 1u);

    const auto* pInfo = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    const PRINTER_INFO_2W* pDefault = nullptr;
    for (DWORD i = 0; i < nCount; i++)
    {
        if (m_strPrinter == pInfo[i].pPrinterName)
            pDefault = &pInfo[i];
    }
    ASSERT_NE(pDefault, nullptr) << "the default printer is not among the local printers";
    EXPECT_NE(pDefault->pDriverName, nullptr);
    EXPECT_NE(pDefault->pPortName, nullptr);
}

TEST_F(PrinterSetup, DriverAnswersDevModeAndPaperSizes)
{
    const Spooler& spooler = TheSpooler();
    LPWSTR pszPrinter = m_strPrinter.GetBuffer();
    LONG cbDevMode = spooler.pDocumentProperties(nullptr, nullptr, pszPrinter, nullptr, nullptr, 0);
    ASSERT_GE(cbDevMode, static_cast<LONG>(sizeof(DEVMODEW)));
    std::vector<BYTE> buffer(cbDevMode);
    auto* pDevMode = reinterpret_cast<DEVMODEW*>(buffer.data());
    ASSERT_EQ(IDOK, spooler.pDocumentProperties(nullptr, nullptr, pszPrinter, pDevMode, nullptr, DM_OUT_BUFFER));
    m_strPrinter.ReleaseBuffer();
    EXPECT_STREQ(static_cast<LPCWSTR>(m_strPrinter.Left(CCHDEVICENAME - 1)), pDevMode->dmDeviceName);
    EXPECT_TRUE(pDevMode->dmFields & DM_PAPERSIZE);

    int nPapers = spooler.pDeviceCapabilities(m_strPrinter, nullptr, DC_PAPERS, nullptr, nullptr);
    ASSERT_GT(nPapers, 0);
    std::vector<WORD> papers(nPapers);
    ASSERT_EQ(nPapers, spooler.pDeviceCapabilities(m_strPrinter, nullptr, DC_PAPERS,
        reinterpret_cast<LPWSTR>(papers.data()), nullptr));
    // The default form is one the printer offers, and each paper has a size in tenths of a millimetre.
    EXPECT_NE(std::find(papers.begin(), papers.end(), pDevMode->dmPaperSize), papers.end());
    ASSERT_EQ(nPapers, spooler.pDeviceCapabilities(m_strPrinter, nullptr, DC_PAPERSIZE, nullptr, nullptr));
    std::vector<POINT> sizes(nPapers);
    ASSERT_EQ(nPapers, spooler.pDeviceCapabilities(m_strPrinter, nullptr, DC_PAPERSIZE,
        reinterpret_cast<LPWSTR>(sizes.data()), nullptr));
    for (const POINT& size : sizes)
    {
        EXPECT_GT(size.x, 0);
        EXPECT_GT(size.y, 0);
    }
}

TEST_F(PrinterSetup, PrintsAPageToAPostScriptFile)
{
    HDC hdc = CreateDCW(nullptr, m_strPrinter, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(DT_RASPRINTER, GetDeviceCaps(hdc, TECHNOLOGY));
    int cx = GetDeviceCaps(hdc, HORZRES), cy = GetDeviceCaps(hdc, VERTRES);
    EXPECT_GT(cx, 0);
    EXPECT_GT(cy, 0);

    CTestFolder folder(_T("pfprint"));
    CString strOutput = folder.File(_T("page.ps"));
    DOCINFOW doc = {};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = L"Paneforge printer test";
    doc.lpszOutput = strOutput;
    EXPECT_GT(StartDocW(hdc, &doc), 0);
    EXPECT_GT(StartPage(hdc), 0);
    EXPECT_TRUE(Rectangle(hdc, cx / 4, cy / 4, cx * 3 / 4, cy * 3 / 4));
    EXPECT_GT(EndPage(hdc), 0);
    EXPECT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);

    Bytes bytes = ReadFileBytes(strOutput);
    ASSERT_GE(bytes.size(), 4u) << "no output file";
    EXPECT_EQ(0, memcmp(bytes.data(), "%!PS", 4));
    // The document has exactly the one page.
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("%%Page: 1"), std::string::npos);
    EXPECT_EQ(text.find("%%Page: 2"), std::string::npos);
}
}
