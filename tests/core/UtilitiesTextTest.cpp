#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "graphics/Color.h"

namespace
{
// A template whose document strings are given directly rather than loaded from resources.
class CFilterTemplate : public CSingleDocTemplate
{
public:
    explicit CFilterTemplate(LPCWSTR lpszDocStrings) : CSingleDocTemplate(0, nullptr, nullptr, nullptr)
    {
        m_strDocStrings = lpszDocStrings;
    }
};

// Answers the colour-name request with a fixed name for one colour only.
class CColorNamingWnd : public CWnd
{
public:
    COLORREF m_clrRenamed = RGB(1, 2, 3);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const UINT s_nMsg = ::RegisterWindowMessageW(L"KVXM_GETCOLORTOOLTIP");
        if (message == s_nMsg)
        {
            if (static_cast<COLORREF>(wParam) != m_clrRenamed)
                return 0;
            *reinterpret_cast<CString*>(lParam) = L"Company Blue";
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A white memory bitmap to draw text into and read back.
class UtilitiesTextDrawTest : public testing::Test
{
protected:
    static constexpr int kWidth = 400, kHeight = 120;

    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        HDC hScreen = ::GetDC(nullptr);
        m_bitmap.Attach(::CreateCompatibleBitmap(hScreen, kWidth, kHeight));
        ::ReleaseDC(nullptr, hScreen);
        ASSERT_NE(m_bitmap.GetSafeHandle(), nullptr);
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        m_pOldFont = m_dc.SelectStockObject(DEFAULT_GUI_FONT);
        m_dc.FillSolidRect(CRect(0, 0, kWidth, kHeight), RGB(255, 255, 255));
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.SetTextColor(RGB(0, 0, 0));
    }
    void TearDown() override
    {
        m_dc.SelectObject(m_pOldFont);
        m_dc.SelectObject(m_pOldBitmap);
    }
    // Columns and rows of the area that hold the given colour.
    CRect FindColor(COLORREF clr, const CRect& rectArea)
    {
        CRect rectFound(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = rectArea.top; y < rectArea.bottom; ++y)
        {
            for (int x = rectArea.left; x < rectArea.right; ++x)
            {
                if (m_dc.GetPixel(x, y) == clr)
                {
                    rectFound.left = std::min<LONG>(rectFound.left, x);
                    rectFound.top = std::min<LONG>(rectFound.top, y);
                    rectFound.right = std::max<LONG>(rectFound.right, x + 1);
                    rectFound.bottom = std::max<LONG>(rectFound.bottom, y + 1);
                }
            }
        }
        return rectFound;
    }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CGdiObject* m_pOldFont = nullptr;
};

CString MultiString(std::initializer_list<LPCWSTR> parts)
{
    CString str;
    for (LPCWSTR lpsz : parts)
    {
        str += lpsz;
        str += L'\0';
    }
    return str;
}
}  // namespace

TEST(UtilitiesTextLabels, RemoveMnemonicKeepsLiteralAmpersands)
{
    CKVXPUtilities* pUtil = GetUtilities();
    const struct
    {
        LPCWSTR lpszLabel;
        BOOL bToDisplay;
        LPCWSTR lpszResult;
    } cases[] = {{L"Save && &Exit", TRUE, L"Save & Exit"}, {L"Save && &Exit", FALSE, L"Save && Exit"},
        {L"&File", TRUE, L"File"}, {L"No mnemonic", TRUE, L"No mnemonic"}, {L"&&&A", TRUE, L"&A"},
        {L"&&&&", FALSE, L"&&&&"}, {L"", TRUE, L""}};
    for (const auto& c : cases)
    {
        CString str = c.lpszLabel;
        pUtil->RemoveMnemonic(str, c.bToDisplay);
        EXPECT_STREQ(str, c.lpszResult) << c.lpszLabel << " " << c.bToDisplay;
    }

    const BOOL bSaved = pUtil->m_bHandleMnemonics;
    pUtil->m_bHandleMnemonics = FALSE;
    CString str = L"Save && &Exit";
    pUtil->RemoveMnemonic(str, TRUE);
    pUtil->m_bHandleMnemonics = bSaved;
    EXPECT_STREQ(str, L"Save && &Exit");
}

TEST(UtilitiesTextLabels, MnemonicCharIsUpperCased)
{
    const struct
    {
        LPCWSTR lpszLabel;
        WCHAR chResult;
    } cases[] = {{L"A&&B&c", L'C'}, {L"Open&", 0}, {L"&", 0}, {L"", 0}, {L"&&Both", 0}, {L"&x", L'X'},
        {L"Save &As", L'A'}, {L"&1 File", L'1'}, {L"&\x00e9t\x00e9", L'\x00c9'}};
    for (const auto& c : cases)
        EXPECT_EQ(GetUtilities()->GetMnemonicChar(c.lpszLabel), c.chResult) << c.lpszLabel;
}

TEST(UtilitiesTextLabels, CommandTooltipIsTextAfterNewLine)
{
    CString str = L"stale";
    EXPECT_STREQ(*GetUtilities()->GetCommandTooltipText(&str, AFX_ID_PREVIEW_NEXT), L"Next Page");
    // No newline, no string, and the ids that never name a command.
    for (UINT nID : {static_cast<UINT>(AFX_IDS_ALLFILTER), 0x7FF0u, 0u, static_cast<UINT>(-1)})
    {
        str = L"stale";
        EXPECT_TRUE(GetUtilities()->GetCommandTooltipText(&str, nID)->IsEmpty()) << nID;
    }
}

TEST(UtilitiesTextStrings, CopiesAlwaysFitAndTerminate)
{
    const struct
    {
        LPCWSTR lpszSource;
        int nSize;
        LPCWSTR lpszResult;
        int nCopied;  // CopyToBuffer's result
    } cases[] = {{L"hello", 10, L"hello", 5}, {L"hello", 6, L"hello", 5}, {L"hello", 5, L"hell", 4},
        {L"hello", 1, L"", 0}, {L"", 4, L"", 0}};
    for (const auto& c : cases)
    {
        WCHAR szBuffer[12];
        std::wmemset(szBuffer, L'#', 12);
        CKVXPUtilities::CopyString(szBuffer, c.nSize, c.lpszSource);
        EXPECT_STREQ(szBuffer, c.lpszResult) << c.lpszSource << " " << c.nSize;
        EXPECT_EQ(szBuffer[c.nSize], L'#') << "wrote past the buffer";

        std::wmemset(szBuffer, L'#', 12);
        EXPECT_EQ(CKVXPUtilities::CopyToBuffer(c.lpszSource, szBuffer, c.nSize), c.nCopied);
        EXPECT_STREQ(szBuffer, c.lpszResult);
        EXPECT_EQ(szBuffer[c.nSize], L'#') << "wrote past the buffer";
    }

    WCHAR sz[4] = {L'#', L'#', L'#', L'#'};
    CKVXPUtilities::CopyString(sz, 0, L"abc");
    CKVXPUtilities::CopyString(nullptr, 4, L"abc");
    EXPECT_EQ(sz[0], L'#');
    CKVXPUtilities::CopyString(sz, 4, nullptr);
    EXPECT_EQ(sz[0], 0);
    EXPECT_EQ(CKVXPUtilities::CopyToBuffer(L"abc", nullptr, 4), 0);
    EXPECT_EQ(CKVXPUtilities::CopyToBuffer(L"abc", sz, 0), 0);
}

TEST(UtilitiesTextStrings, SplitsAtAnyDelimiter)
{
    const struct
    {
        LPCWSTR lpszText, lpszDelimiters;
        int nCase;
        BOOL bKeepEmpty;
        LPCWSTR lpszJoined;  // the items joined by '|'
    } cases[] = {{L"one,,two", L",", 0, FALSE, L"one|two"}, {L"one,,two", L",", 0, TRUE, L"one||two"},
        {L"a;B c", L"; ", 1, FALSE, L"A|B|C"}, {L"a;B c", L"; ", -1, FALSE, L"a|b|c"},
        {L",x,", L",", 0, TRUE, L"|x|"}, {L",x,", L",", 0, FALSE, L"x"}, {L"whole", L",", 0, FALSE, L"whole"},
        {L"", L",", 0, FALSE, L""}, {L"a,b", L"", 0, FALSE, L""}};
    for (const auto& c : cases)
    {
        CStringArray arr;
        arr.Add(L"old");
        const int nCount = CKVXPUtilities::SplitString(c.lpszText, arr, c.lpszDelimiters, c.nCase, c.bKeepEmpty);
        CString strJoined;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            strJoined += (i > 0 ? L"|" : L"") + arr[i];
        EXPECT_EQ(nCount, arr.GetSize());
        EXPECT_STREQ(strJoined, c.lpszJoined) << c.lpszText;

        CStringList list;
        EXPECT_EQ(CKVXPUtilities::SplitStringToList(c.lpszText, c.lpszDelimiters, list, c.nCase, c.bKeepEmpty),
                  nCount);
        EXPECT_EQ(list.GetCount(), nCount);
    }
}

TEST(UtilitiesTextStrings, CsvValuesReadBackUnchanged)
{
    CString strList;
    CKVXPUtilities::AppendCsvValue(strList, L"a,b");
    EXPECT_STREQ(strList, L"\"a,b\"");
    strList.Empty();
    CKVXPUtilities::AppendCsvValue(strList, L"");
    EXPECT_STREQ(strList, L"\"\"");

    const LPCWSTR values[] = {L"plain", L"a,b", L"", L"say \"hi\"", L"\"", L"x\",y", L"last"};
    strList.Empty();
    for (LPCWSTR lpsz : values)
        CKVXPUtilities::AppendCsvValue(strList, lpsz);
    EXPECT_STREQ(strList, L"plain,\"a,b\",\"\",\"say \"\"hi\"\"\",\"\"\"\",\"x\"\",y\",last");

    int nIndex = 0;
    for (LPCWSTR lpsz : values)
    {
        CString strToken;
        CKVXPUtilities::ExtractCsvToken(&strToken, strList, L",", nIndex);
        EXPECT_STREQ(strToken, lpsz);
    }
    EXPECT_EQ(nIndex, strList.GetLength());

    // Inserting first puts the value ahead with a custom separator and quote.
    CString strCustom = L"b";
    CKVXPUtilities::AppendCsvValue(strCustom, L"a;'", TRUE, L';', L'\'');
    EXPECT_STREQ(strCustom, L"'a;''';b");
    nIndex = 0;
    CString strToken;
    EXPECT_STREQ(*CKVXPUtilities::ExtractCsvToken(&strToken, strCustom, L";", nIndex, L'\''), L"a;'");
}

TEST(UtilitiesTextStrings, CsvTokenIndexRules)
{
    const CString str = L"ab,cd";
    CString strToken;
    int nIndex = 5;
    EXPECT_TRUE(CKVXPUtilities::ExtractCsvToken(&strToken, str, L",", nIndex)->IsEmpty());
    EXPECT_EQ(nIndex, 5);
    nIndex = 1;
    EXPECT_STREQ(*CKVXPUtilities::ExtractCsvToken(&strToken, str, nullptr, nIndex), L"b,cd");
    EXPECT_EQ(nIndex, 1);
    EXPECT_STREQ(*CKVXPUtilities::ExtractCsvToken(&strToken, str, L"", nIndex), L"b,cd");
    EXPECT_STREQ(*CKVXPUtilities::ExtractCsvToken(&strToken, str, L",", nIndex), L"b");
    EXPECT_EQ(nIndex, 3);
    EXPECT_STREQ(*CKVXPUtilities::ExtractCsvToken(&strToken, str, L",", nIndex), L"cd");
    EXPECT_EQ(nIndex, 5);
    // An unterminated quote runs to the end.
    nIndex = 0;
    EXPECT_STREQ(*CKVXPUtilities::ExtractCsvToken(&strToken, CString(L"\"open,end"), L",", nIndex), L"open,end");
    EXPECT_EQ(nIndex, 9);
}

TEST(UtilitiesTextStrings, ParseNumberReadsValueAndType)
{
    const struct
    {
        LPCWSTR lpszText;
        double dValue;
        VARTYPE vt;
    } cases[] = {{L"2.5e1", 25.0, VT_R8}, {L"12s", 12.0, VT_I2}, {L"1.2.3", 1.2, VT_ERROR}, {L"", 99.0, 0},
        {L"  ", 99.0, 0}, {L" 42 ", 42.0, VT_I4}, {L"42L", 42.0, VT_I4}, {L"-7", -7.0, VT_I4},
        {L"200b", 200.0, VT_UI1}, {L"3.5f", 3.5, VT_R4}, {L"1.5", 1.5, VT_R8}, {L"1e-2", 0.01, VT_R8},
        {L"5e+2", 500.0, VT_R8}, {L"1e2e3", 100.0, VT_ERROR}, {L"5-", 5.0, VT_ERROR}, {L"12x4", 12.0, VT_ERROR},
        {L"+3", 3.0, VT_I4}};
    for (const auto& c : cases)
    {
        VARTYPE vt = 0xFFFF;
        const double d = CKVXPUtilities::ParseNumber(c.lpszText, &vt, 99.0);
        EXPECT_NEAR(d, c.dValue, std::fabs(c.dValue) * 1e-6) << c.lpszText;
        EXPECT_EQ(vt, c.vt) << c.lpszText;
    }
    // Accumulated in single precision.
    EXPECT_EQ(CKVXPUtilities::ParseNumber(L"0.1"), static_cast<double>(0.1f));
    // Other decimal separators.
    VARTYPE vt = 0;
    EXPECT_NEAR(CKVXPUtilities::ParseNumber(L"1,5", &vt, 0.0, L".,"), 1.5, 1e-6);
    EXPECT_EQ(vt, VT_R8);
    EXPECT_EQ(CKVXPUtilities::GetDecimalSeparator(), L'.');
}

TEST(UtilitiesTextStrings, LoadsStringBlocksByLanguage)
{
    HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    CString strExpected;
    ASSERT_TRUE(strExpected.LoadString(AFX_IDS_ALLFILTER));
    for (LANGID wLang : {static_cast<LANGID>(0), static_cast<LANGID>(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))})
    {
        WCHAR szBuffer[64] = {L'#'};
        EXPECT_EQ(CKVXPUtilities::LoadStringInLanguage(hInstance, AFX_IDS_ALLFILTER, szBuffer, 64, wLang),
                  strExpected.GetLength())
            << wLang;
        EXPECT_STREQ(szBuffer, strExpected);
    }
    WCHAR szShort[4];
    EXPECT_EQ(CKVXPUtilities::LoadStringInLanguage(hInstance, AFX_IDS_ALLFILTER, szShort, 4, 0), 3);
    EXPECT_STREQ(szShort, strExpected.Left(3));
    WCHAR szMissing[8] = {L'#'};
    EXPECT_EQ(CKVXPUtilities::LoadStringInLanguage(hInstance, 0x7FF0, szMissing, 8, 0), 0);
    EXPECT_STREQ(szMissing, L"");
}

TEST_F(UtilitiesTextDrawTest, HighlightIsDrawnOverTheChosenCharacters)
{
    const CString str = L"Plain Highlighted";
    const CSize sizeAll = m_dc.GetTextExtent(str);
    const int nBefore = m_dc.GetTextExtent(str.Left(6)).cx;
    CRect rect(10, 10, 390, 40);
    const int nResult = GetUtilities()->DrawTextWithHighlight(&m_dc, str, rect, DT_SINGLELINE | DT_LEFT | DT_TOP, 6,
                                                              11, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(nResult, sizeAll.cy);
    const CRect rectRed = FindColor(RGB(255, 0, 0), CRect(0, 0, kWidth, kHeight));
    EXPECT_NEAR(rectRed.left, rect.left + nBefore, 2);
    EXPECT_LE(rectRed.right, rect.left + sizeAll.cx + 1);
    EXPECT_EQ(rectRed.top, rect.top);
    // The plain part keeps the DC's colours, and they are restored afterwards.
    EXPECT_EQ(FindColor(RGB(0, 0, 255), CRect(0, 0, rect.left + nBefore - 2, kHeight)).left, INT_MAX);
    EXPECT_NE(FindColor(RGB(0, 0, 0), CRect(0, 0, rect.left + nBefore - 2, kHeight)).left, INT_MAX);
    EXPECT_EQ(m_dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
}

TEST_F(UtilitiesTextDrawTest, PlainTextWithoutHighlightRequest)
{
    const CRect rect(10, 10, 390, 40);
    const struct
    {
        int nStart, nLength;
        COLORREF clrBack, clrText;
    } cases[] = {{-1, 3, RGB(255, 0, 0), RGB(255, 0, 0)}, {0, 0, RGB(255, 0, 0), RGB(255, 0, 0)},
        {0, 3, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1)}};
    for (const auto& c : cases)
    {
        m_dc.FillSolidRect(CRect(0, 0, kWidth, kHeight), RGB(255, 255, 255));
        EXPECT_GT(GetUtilities()->DrawTextWithHighlight(&m_dc, L"Text", rect, DT_SINGLELINE, c.nStart, c.nLength,
                                                        c.clrBack, c.clrText),
                  0);
        EXPECT_TRUE(FindColor(RGB(255, 0, 0), CRect(0, 0, kWidth, kHeight)).left == INT_MAX) << c.nStart;
    }
}

TEST_F(UtilitiesTextDrawTest, WrappedTextHighlightsOnItsLine)
{
    const CString str = L"first second third fourth";
    const int nLineHeight = m_dc.GetTextExtent(str).cy;
    const CRect rect(10, 10, 10 + m_dc.GetTextExtent(L"second third").cx + 4, 110);
    const int nStart = str.Find(L"fourth");
    const int nResult = GetUtilities()->DrawTextWithHighlight(&m_dc, str, rect, DT_WORDBREAK, nStart, 6,
                                                              RGB(255, 0, 0), static_cast<COLORREF>(-1));
    EXPECT_GE(nResult, 2 * nLineHeight);
    EXPECT_EQ(nResult % nLineHeight, 0);
    const CRect rectRed = FindColor(RGB(255, 0, 0), CRect(0, 0, kWidth, kHeight));
    ASSERT_NE(rectRed.left, INT_MAX);
    EXPECT_GE(rectRed.top, rect.top + nLineHeight);
    EXPECT_EQ(rectRed.bottom, rect.top + nResult);
    EXPECT_LE(rectRed.right, rect.right);
}

TEST(UtilitiesTextPaths, BackslashesExtensionsAndQuotes)
{
    const struct
    {
        LPCWSTR lpszPath;
        BOOL bAcceptSlash, bResult;
        LPCWSTR lpszAfter;
    } slashes[] = {{L"C:\\dir", FALSE, TRUE, L"C:\\dir\\"}, {L"C:\\dir\\", FALSE, FALSE, L"C:\\dir\\"},
        {L"a/", FALSE, TRUE, L"a/\\"}, {L"a/", TRUE, FALSE, L"a/"}, {L"", FALSE, FALSE, L""}};
    for (const auto& c : slashes)
    {
        CString str = c.lpszPath;
        EXPECT_EQ(CKVXPUtilities::AppendBackslash(str, c.bAcceptSlash), c.bResult) << c.lpszPath;
        EXPECT_STREQ(str, c.lpszAfter);
    }

    const struct
    {
        LPCWSTR lpszPath, lpszExt;
    } extensions[] = {{L"C:\\a\\file.txt", L".txt"}, {L"C:\\a.b\\file", L""}, {L"x.tar.gz", L".gz"},
        {L"dir/name.", L"."}, {L"", L""}};
    for (const auto& c : extensions)
    {
        CString strExt = L"old";
        CKVXPUtilities::GetFileExtension(c.lpszPath, strExt);
        EXPECT_STREQ(strExt, c.lpszExt) << c.lpszPath;
    }

    WCHAR szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szName[_MAX_FNAME], szExt[_MAX_EXT], szPath[MAX_PATH];
    CKVXPUtilities::SplitPath(L"D:\\folder\\name.ext", szDrive, szDir, szName, szExt);
    EXPECT_STREQ(szDrive, L"D:");
    EXPECT_STREQ(szDir, L"\\folder\\");
    CKVXPUtilities::MakePath(szPath, szDrive, szDir, szName, L".bak");
    EXPECT_STREQ(szPath, L"D:\\folder\\name.bak");
    CKVXPUtilities::SplitPath(nullptr, szDrive, szDir, szName, szExt);
    CKVXPUtilities::MakePath(nullptr, szDrive, szDir, szName, szExt);

    ASSERT_TRUE(::SetEnvironmentVariableW(L"KVX_TEXT_TEST_DIR", L"C:\\expanded"));
    const struct
    {
        LPCWSTR lpszPath;
        BOOL bResult;
        LPCWSTR lpszAfter;
    } quoted[] = {{L"  \"C:\\with space\\a\" ", TRUE, L"C:\\with space\\a"}, {L"\"\"", FALSE, L"\"\""},
        {L" C:\\plain ", FALSE, L"C:\\plain"}, {L"%KVX_TEXT_TEST_DIR%\\f", TRUE, L"C:\\expanded\\f"},
        {L"\"%KVX_TEXT_TEST_DIR%\"", TRUE, L"C:\\expanded"}, {L"100%", TRUE, L"100%"}};
    for (const auto& c : quoted)
    {
        CString str = c.lpszPath;
        EXPECT_EQ(CKVXPUtilities::UnquoteAndExpandPath(str), c.bResult) << c.lpszPath;
        EXPECT_STREQ(str, c.lpszAfter);
    }
    ::SetEnvironmentVariableW(L"KVX_TEXT_TEST_DIR", nullptr);

    // Nothing maps to an unknown server, and local paths are never touched.
    for (LPCWSTR lpszPath : {L"C:\\local\\file", L"\\\\kvx-no-such-server\\share\\file", L"\\"})
    {
        CString str = lpszPath;
        EXPECT_FALSE(CKVXPUtilities::MapUncPathToDrive(str)) << lpszPath;
        EXPECT_STREQ(str, lpszPath);
    }
}

TEST(UtilitiesTextPaths, FileDialogFiltersCountAndPickDefaultExtension)
{
    CFilterTemplate templText(L"\nText\nText\nText Files (*.txt)\n.txt;.text\n\n");
    CFilterTemplate templLog(L"\nLog\nLog\nLog Files (*.log)\n.log\n\n");
    CFilterTemplate templNoFilter(L"\nOther\nOther\n\n\n\n");

    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof(ofn);
    CString strFilter, strDefaultExt = L"old";
    CKVXPUtilities::AppendFilterSuffix(strFilter, ofn, &templNoFilter, &strDefaultExt);
    EXPECT_TRUE(strFilter.IsEmpty());
    EXPECT_STREQ(strDefaultExt, L"old");
    EXPECT_EQ(ofn.nMaxCustFilter, 0u);

    CKVXPUtilities::AppendFilterSuffix(strFilter, ofn, &templText, &strDefaultExt);
    EXPECT_STREQ(strDefaultExt, L"txt");
    EXPECT_EQ(ofn.lpstrDefExt, strDefaultExt.GetString());
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    CKVXPUtilities::AppendFilterSuffix(strFilter, ofn, &templLog, nullptr);
    EXPECT_EQ(ofn.nMaxCustFilter, 2u);
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    CKVXPUtilities::AppendAllFilesFilter(strFilter);

    CString strAllFiles;
    strAllFiles.LoadString(AFX_IDS_ALLFILTER);
    const CString strExpected = MultiString({L"Text Files (*.txt)", L"*.txt;*.text", L"Log Files (*.log)", L"*.log",
        strAllFiles, L"*.*"});
    EXPECT_EQ(std::wstring(strFilter.GetString(), static_cast<size_t>(strFilter.GetLength())),
              std::wstring(strExpected.GetString(), static_cast<size_t>(strExpected.GetLength())));

    // A later template takes over the default extension when the caller asks again.
    CKVXPUtilities::AppendFilterSuffix(strFilter, ofn, &templLog, &strDefaultExt);
    EXPECT_STREQ(strDefaultExt, L"log");
    EXPECT_EQ(ofn.nFilterIndex, 3u);
}

TEST(UtilitiesTextPaths, RecognisesUrlPrefixes)
{
    CStringList list;
    list.AddTail(L"stale");
    CKVXPUtilities::GetURLPrefixes(list);
    ASSERT_EQ(list.GetCount(), 4);
    POSITION pos = list.GetHeadPosition();
    for (LPCWSTR lpsz : {L"http://", L"https://", L"ftp://", L"mailto:"})
        EXPECT_STREQ(list.GetNext(pos), lpsz);

    const struct
    {
        LPCWSTR lpszText;
        BOOL bURL;
    } cases[] = {{L"   MAILTO:someone@example.com", TRUE}, {L"file:///C:/x", FALSE}, {L"HTTPS://x", TRUE},
        {L"ftp://host", TRUE}, {L"http:/broken", FALSE}, {L"www.example.com", FALSE}, {L"", FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPUtilities::IsURL(c.lpszText), c.bURL) << c.lpszText;
}

TEST(UtilitiesTextColors, HexTextBothWays)
{
    CString str;
    EXPECT_STREQ(*CKVXPUtilities::ColorToHexText(&str, RGB(0xAB, 0x0C, 0xEF), FALSE), L"ab0cef");
    EXPECT_STREQ(*CKVXPUtilities::ColorToHexText(&str, RGB(0xAB, 0x0C, 0xEF), TRUE), L"AB0CEF");

    const COLORREF clrDefault = RGB(9, 9, 9);
    const struct
    {
        LPCWSTR lpszText;
        BOOL bValidate;
        COLORREF clrResult;
    } cases[] = {{L"abc", TRUE, RGB(0xAA, 0xBB, 0xCC)}, {L" ab0cef ", TRUE, RGB(0xAB, 0x0C, 0xEF)},
        {L"abcde", TRUE, clrDefault}, {L"", TRUE, clrDefault}, {L"12zz34", TRUE, clrDefault},
        {L"abcde", FALSE, RGB(0xAB, 0xCD, 0x0E)}, {L"abc", FALSE, RGB(0xAB, 0x0C, 0)}, {L"", FALSE, RGB(0, 0, 0)},
        {L"1234zz", FALSE, RGB(0x12, 0x34, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPUtilities::ParseColorText(c.lpszText, c.bValidate, clrDefault), c.clrResult) << c.lpszText;
}

TEST(UtilitiesTextColors, ColorNamesFromMapMainWindowOrHex)
{
    CWinApp app(L"Paneforge Colour Name Test");
    CString str;
    EXPECT_STREQ(*CKVXPUtilities::GetColorName(&str, RGB(1, 2, 3)), L"Hex={01,02,03}");
    CKVXPColor::GetNamedColors();
    CString strMapped;
    ASSERT_TRUE(CKVXPColor::GetColorNameMap().Lookup(RGB(255, 0, 0), strMapped));
    EXPECT_STREQ(*CKVXPUtilities::GetColorName(&str, RGB(255, 0, 0)), strMapped);

    CColorNamingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    app.m_pMainWnd = &wnd;
    EXPECT_STREQ(*CKVXPUtilities::GetColorName(&str, RGB(1, 2, 3)), L"Company Blue");
    // A main window that declines leaves the map's name or the hex text.
    EXPECT_STREQ(*CKVXPUtilities::GetColorName(&str, RGB(255, 0, 0)), strMapped);
    EXPECT_STREQ(*CKVXPUtilities::GetColorName(&str, RGB(4, 5, 6)), L"Hex={04,05,06}");
    app.m_pMainWnd = nullptr;
    wnd.DestroyWindow();
}

TEST(UtilitiesTextVariants, CurrencyAndDecimalRoundTrips)
{
    CY cy = {};
    ASSERT_TRUE(CKVXPUtilities::TextToCurrency(cy, L"12.5"));
    EXPECT_EQ(cy.int64, 125000);
    ASSERT_TRUE(CKVXPUtilities::TextToCurrency(cy, nullptr));
    EXPECT_EQ(cy.int64, 0);
    EXPECT_FALSE(CKVXPUtilities::TextToCurrency(cy, L"not a number"));

    cy.int64 = -31415;
    CString str;
    ASSERT_TRUE(CKVXPUtilities::CurrencyToText(str, cy));
    CY cyBack = {};
    ASSERT_TRUE(CKVXPUtilities::TextToCurrency(cyBack, str));
    EXPECT_EQ(cyBack.int64, -31415) << static_cast<LPCWSTR>(str);

    DECIMAL dec = {};
    ASSERT_TRUE(CKVXPUtilities::TextToDecimal(dec, L"123"));
    EXPECT_EQ(dec.Lo32, 123u);
    EXPECT_EQ(dec.scale, 0);
    ASSERT_TRUE(CKVXPUtilities::DecimalToText(str, dec));
    EXPECT_STREQ(str, L"123");
    ASSERT_TRUE(CKVXPUtilities::TextToDecimal(dec, L""));
    EXPECT_EQ(dec.Lo32, 0u);
    EXPECT_FALSE(CKVXPUtilities::TextToDecimal(dec, L"abc"));

    double d = 0;
    EXPECT_FALSE(CKVXPUtilities::TextToDouble(L"", d));
    ASSERT_TRUE(CKVXPUtilities::TextToDouble(L"2.75", d));
    EXPECT_EQ(d, 2.75);
    // As atof reads them: leading blanks, a sign, the longest number, else 0.
    const struct
    {
        LPCWSTR lpszText;
        double dblValue;
    } cases[] = {{L" -1.5e1x", -15.0}, {L"+3", 3.0}, {L"abc", 0.0}, {L"-", 0.0}, {L".5", 0.5}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(CKVXPUtilities::TextToDouble(c.lpszText, d)) << CStringA(c.lpszText).GetString();
        EXPECT_EQ(d, c.dblValue) << CStringA(c.lpszText).GetString();
    }
    EXPECT_EQ(CKVXPUtilities::DoubleToText(-2.5), L"-2.500000");
    EXPECT_EQ(CKVXPUtilities::DoubleToText(1.0 / 3.0), L"0.333333");
}

TEST(UtilitiesTextVariants, TextToVariantByType)
{
    const struct
    {
        LPCWSTR lpszText;
        VARTYPE vt;
        LPCWSTR lpszFormat;
        VARTYPE vtResult;
        double dValue;  // compared after a change to VT_R8, except for strings
    } cases[] = {{L" 42 ", VT_I2, nullptr, VT_I2, 42}, {L"-5", VT_INT, nullptr, VT_INT, -5},
        {L"70000", VT_UI2, nullptr, VT_UI2, 70000 & 0xFFFF}, {L" 123456 ", VT_I4, nullptr, VT_I4, 123456},
        {L"4000000000", VT_UI4, nullptr, VT_UI4, 4000000000.0}, {L"2.5", VT_R8, nullptr, VT_R8, 2.5},
        {L"", VT_R8, nullptr, VT_R8, 0}, {L"1.25", VT_R4, nullptr, VT_R4, 1.25},
        {L"x=3.5", VT_R8, L"x=%lf", VT_R8, 3.5}, {L"x=3.5", VT_R4, L"x=%f", VT_R4, 3.5},
        // Formats that could write past the value or read a missing argument fall back to the default.
        {L"6.5", VT_R8, L"%f", VT_R8, 6.5}, {L"6.5", VT_R4, L"%lf", VT_R4, 6.5},
        {L"6.5", VT_R8, L"%lf%lf", VT_R8, 6.5}, {L"6.5", VT_R8, L"%s", VT_R8, 6.5},
        {L"6.5", VT_R8, L"%d", VT_R8, 6.5}, {L"6.5", VT_R8, L"%*lf", VT_R8, 6.5},
        {L"6.5", VT_R8, L"%lf%n", VT_R8, 6.5}, {L"50%", VT_R8, L"%lf%%", VT_R8, 50},
        {L" TRUE ", VT_BOOL, nullptr, VT_BOOL, -1}, {L"yes", VT_BOOL, nullptr, VT_BOOL, 0},
        {L"Yes ", VT_BOOL, L"yes", VT_BOOL, -1}, {L"A", VT_UI1, nullptr, VT_UI1, 65}, {L"", VT_I1, nullptr, VT_I1, 0},
        {L"1", VT_DATE, nullptr, VT_EMPTY, 0}};
    for (const auto& c : cases)
    {
        VARIANT var;
        CKVXPUtilities::TextToVariant(&var, c.lpszText, c.vt, c.lpszFormat);
        EXPECT_EQ(var.vt, c.vtResult) << c.lpszText;
        if (var.vt != VT_EMPTY)
        {
            ASSERT_EQ(::VariantChangeType(&var, &var, 0, VT_R8), S_OK) << c.lpszText;
            EXPECT_NEAR(var.dblVal, c.dValue, 1e-6) << c.lpszText << " " << c.vt;
        }
        ::VariantClear(&var);
    }

    VARIANT var;
    CKVXPUtilities::TextToVariant(&var, L"  keep blanks ", VT_BSTR);
    ASSERT_EQ(var.vt, VT_BSTR);
    EXPECT_STREQ(var.bstrVal, L"  keep blanks ");
    ::VariantClear(&var);
}

TEST(UtilitiesTextVariants, VariantFromValueByType)
{
    const struct
    {
        VARTYPE vt, vtResult;
        DWORD dwStored;
    } cases[] = {{VT_I2, VT_I2, 0x5678}, {VT_UI2, VT_UI2, 0x5678}, {VT_I4, VT_I4, 0x12345678},
        {VT_UI4, VT_UI4, 0x12345678}, {VT_INT, VT_INT, 0x12345678}, {VT_UINT, VT_UINT, 0x12345678},
        {VT_UNKNOWN, VT_I4, 0x12345678}, {VT_BSTR, VT_EMPTY, 0}, {VT_R8, VT_EMPTY, 0}};
    for (const auto& c : cases)
    {
        VARIANT var;
        CKVXPUtilities::VariantFromValue(&var, 0x12345678, c.vt);
        EXPECT_EQ(var.vt, c.vtResult) << c.vt;
        if (c.vtResult == VT_I2 || c.vtResult == VT_UI2)
        {
            EXPECT_EQ(var.uiVal, c.dwStored);
        }
        else if (c.vtResult != VT_EMPTY)
        {
            EXPECT_EQ(var.ulVal, c.dwStored);
        }
        ::VariantClear(&var);
    }
}

TEST(UtilitiesTextCalendar, LeapYearsAndMonthLengths)
{
    const struct
    {
        int nMonth, nYear, nDays;
    } cases[] = {{2, 1900, 28}, {2, 2000, 29}, {2, 2024, 29}, {2, 2023, 28}, {1, 2023, 31}, {4, 2023, 30},
        {12, 2023, 31}, {0, 2023, 0}, {13, 2023, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPUtilities::GetDaysInMonth(c.nMonth, c.nYear), c.nDays) << c.nMonth << "/" << c.nYear;
    EXPECT_TRUE(CKVXPUtilities::IsLeapYear(2400));
    EXPECT_FALSE(CKVXPUtilities::IsLeapYear(2100));
}

TEST(UtilitiesTextCalendar, WeekStartsAndNumbers)
{
    COleDateTime dt;
    // Friday 1 January 2021.
    CKVXPUtilities::GetFirstDayOfWeek(&dt, COleDateTime(2021, 1, 1, 15, 0, 0), 1);
    EXPECT_EQ(dt, COleDateTime(2020, 12, 28, 15, 0, 0));
    CKVXPUtilities::GetFirstDayOfWeek(&dt, COleDateTime(2021, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(dt, COleDateTime(2020, 12, 27, 0, 0, 0));
    CKVXPUtilities::GetFirstDayOfWeek(&dt, COleDateTime(2021, 1, 1, 0, 0, 0), 5);
    EXPECT_EQ(dt, COleDateTime(2021, 1, 1, 0, 0, 0));

    const struct
    {
        int nYear, nMonth, nDay, nFirstDay, nRule, nWeek;
    } cases[] = {{2021, 1, 1, 1, 2, 53}, {2021, 1, 1, 1, 0, 1}, {2021, 1, 1, 1, 1, 52}, {2021, 1, 4, 1, 2, 1},
        {2020, 12, 31, 1, 2, 53}, {2024, 12, 30, 1, 2, 1}, {2021, 1, 3, 0, 0, 2}, {2021, 1, 1, 0, 0, 1},
        {2021, 6, 15, 1, 2, 24}, {2023, 1, 1, 1, 2, 52}, {2023, 1, 2, 1, 1, 1}, {2022, 12, 31, 0, 0, 53}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CKVXPUtilities::GetWeekNumber(COleDateTime(c.nYear, c.nMonth, c.nDay, 10, 0, 0), c.nFirstDay,
                                                c.nRule),
                  c.nWeek)
            << c.nYear << "-" << c.nMonth << "-" << c.nDay << " first " << c.nFirstDay << " rule " << c.nRule;
    }
}

TEST(UtilitiesTextRuntime, FindsClassesByExactName)
{
    EXPECT_EQ(CKVXPUtilities::FindRuntimeClass("CWnd"), RUNTIME_CLASS(CWnd));
    EXPECT_EQ(CKVXPUtilities::FindRuntimeClassW(L"CSingleDocTemplate"), RUNTIME_CLASS(CSingleDocTemplate));
    EXPECT_EQ(CKVXPUtilities::FindRuntimeClass("cwnd"), nullptr);
    EXPECT_EQ(CKVXPUtilities::FindRuntimeClass("CNoSuchClass"), nullptr);
    EXPECT_EQ(CKVXPUtilities::FindRuntimeClass(nullptr), nullptr);
    EXPECT_EQ(CKVXPUtilities::FindRuntimeClassW(nullptr), nullptr);
    EXPECT_EQ(CKVXPUtilities::FindRuntimeClassW(L""), nullptr);
}
