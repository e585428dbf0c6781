#include "mfc/mfc.h"

#include <gtest/gtest.h>

TEST(CString, FormatsAsTheWindowsCLibrary)
{
    struct Case
    {
        const wchar_t* format;
        double value;
        const wchar_t* expected;
    } cases[] = {
        {L"%.2E", 1.23e8, L"1.23E+008"},
        {L"%E", 1.23e8, L"1.230000E+008"},
        {L"%g", 1e-5, L"1e-005"},
        {L"%.3f", 2.5, L"2.500"},
    };
    for (const Case& c : cases)
    {
        CString str;
        str.Format(c.format, c.value);
        EXPECT_STREQ(c.expected, str) << c.format;
    }

    CString strInfinity;
    strInfinity.Format(L"%f", HUGE_VAL);
    EXPECT_STREQ(L"1.#INF00", strInfinity);
}

TEST(CString, FormatsWideAndNarrowArguments)
{
    CString str;
    str.Format(_T("%s: selected item number %d"), _T("Combo"), 7);
    EXPECT_STREQ(_T("Combo: selected item number 7"), str);
    str.Format(_T("[%S|%5.1s|%-3d|%04X]"), "ansi", _T("wide"), 5, 0xBEEFu);
    EXPECT_STREQ(_T("[ansi|    w|5  |BEEF]"), str);
    str.AppendFormat(_T("%I64d"), static_cast<LONGLONG>(-1234567890123));
    EXPECT_STREQ(_T("[ansi|    w|5  |BEEF]-1234567890123"), str);

    CString strLong;
    strLong.Format(_T("%s%s"), CString(_T('x'), 3000).GetString(), _T("!"));
    EXPECT_EQ(3001, strLong.GetLength());

    CStringA strAnsi;
    strAnsi.Format("%s=%d", "n", 3);
    EXPECT_STREQ("n=3", strAnsi);
}

TEST(CString, ExtractionClampsCounts)
{
    const CString str(_T("Paneforge"));
    struct Case
    {
        int first;
        int count;
        const TCHAR* expected;
    } mids[] = {
        {0, 4, _T("Pane")}, {4, 100, _T("forge")}, {-3, 2, _T("Pa")}, {2, -1, _T("")}, {20, 2, _T("")},
    };
    for (const Case& c : mids)
        EXPECT_STREQ(c.expected, str.Mid(c.first, c.count)) << c.first << "," << c.count;
    EXPECT_STREQ(_T("forge"), str.Mid(4));
    EXPECT_STREQ(_T(""), str.Left(-1));
    EXPECT_STREQ(_T("Paneforge"), str.Left(50));
    EXPECT_STREQ(_T("ge"), str.Right(2));
    EXPECT_STREQ(_T("Paneforge"), str.Right(99));
    EXPECT_STREQ(_T(""), str.Right(-5));
}

TEST(CString, Searching)
{
    const CString str(_T("a,b;c,d"));
    EXPECT_EQ(1, str.Find(_T(',')));
    EXPECT_EQ(5, str.Find(_T(','), 2));
    EXPECT_EQ(-1, str.Find(_T(','), 7));
    EXPECT_EQ(-1, str.Find(_T(','), -1));
    EXPECT_EQ(2, str.Find(_T("b;")));
    EXPECT_EQ(7, str.Find(_T(""), 7));
    EXPECT_EQ(-1, str.Find(_T("x")));
    EXPECT_EQ(5, str.ReverseFind(_T(',')));
    EXPECT_EQ(-1, str.ReverseFind(_T('x')));
    EXPECT_EQ(3, str.FindOneOf(_T(";x")));
    EXPECT_EQ(-1, str.FindOneOf(_T("")));
}

TEST(CString, Editing)
{
    CString str(_T("one two one"));
    EXPECT_EQ(2, str.Replace(_T("one"), _T("three")));
    EXPECT_STREQ(_T("three two three"), str);
    EXPECT_EQ(0, str.Replace(_T(""), _T("x")));
    EXPECT_EQ(2, str.Replace(_T("three"), nullptr));
    EXPECT_STREQ(_T(" two "), str);
    EXPECT_EQ(2, str.Remove(_T(' ')));
    EXPECT_STREQ(_T("two"), str);
    EXPECT_EQ(4, str.Insert(-5, _T('<')));
    EXPECT_EQ(6, str.Insert(100, _T("/>")));
    EXPECT_STREQ(_T("<two/>"), str);
    EXPECT_EQ(3, str.Delete(1, 3));
    EXPECT_STREQ(_T("</>"), str);
    EXPECT_EQ(3, str.Delete(10, 2));
    EXPECT_EQ(0, str.Delete(-2, 100));
    EXPECT_TRUE(str.IsEmpty());
}

TEST(CString, TrimmingAndCase)
{
    CString str(_T("  \tMixed Case\r\n"));
    EXPECT_STREQ(_T("Mixed Case"), str.Trim());
    EXPECT_STREQ(_T("MIXED CASE"), str.MakeUpper());
    EXPECT_STREQ(_T("mixed case"), str.MakeLower());
    CString strMarked(_T("xx-value-x"));
    EXPECT_STREQ(_T("-value-"), strMarked.Trim(_T('x')));
    EXPECT_STREQ(_T("value"), strMarked.Trim(_T("-")));
    CString strLeft(_T("..a.")), strRight(_T("..a."));
    EXPECT_STREQ(_T("a."), strLeft.TrimLeft(_T('.')));
    EXPECT_STREQ(_T("..a"), strRight.TrimRight(_T(".")));
}

TEST(CString, Comparing)
{
    const CString str(_T("Toolbar"));
    EXPECT_EQ(0, str.Compare(_T("Toolbar")));
    EXPECT_LT(str.Compare(_T("toolbar")), 0);
    EXPECT_EQ(0, str.CompareNoCase(_T("TOOLBAR")));
    EXPECT_GT(str.CompareNoCase(_T("tool")), 0);
    EXPECT_TRUE(str == _T("Toolbar"));
    EXPECT_TRUE(_T("Toolbar") == str);
    EXPECT_TRUE(str != CString(_T("Menu")));
    EXPECT_TRUE(CString(_T("a")) < CString(_T("b")));
}

TEST(CString, Tokenizing)
{
    const CString str(_T("%First Second#Third"));
    std::vector<CString> tokens;
    int iStart = 0;
    for (CString token = str.Tokenize(_T("% #"), iStart); iStart != -1; token = str.Tokenize(_T("% #"), iStart))
        tokens.push_back(token);
    ASSERT_EQ(3u, tokens.size());
    EXPECT_STREQ(_T("First"), tokens[0]);
    EXPECT_STREQ(_T("Second"), tokens[1]);
    EXPECT_STREQ(_T("Third"), tokens[2]);

    iStart = 0;
    EXPECT_TRUE(CString(_T(";;;")).Tokenize(_T(";"), iStart).IsEmpty());
    EXPECT_EQ(-1, iStart);
}

TEST(CString, BufferAccess)
{
    CString str;
    LPTSTR pBuffer = str.GetBuffer(16);
    lstrcpy(pBuffer, _T("written"));
    str.ReleaseBuffer();
    EXPECT_EQ(7, str.GetLength());
    EXPECT_STREQ(_T("written"), str);

    pBuffer = str.GetBuffer(3);
    pBuffer[3] = 0;
    str.ReleaseBuffer();
    EXPECT_STREQ(_T("wri"), str);
    str.GetBuffer(10);
    str.ReleaseBuffer(2);
    EXPECT_STREQ(_T("wr"), str);
}

TEST(CString, ConvertsBetweenWidthsAndUtf8)
{
    const CStringW strWide(L"Gr\u00FC\u00DFe \u20AC");
    const CStringA strUtf8 = AfxWideToMultiByte(strWide, -1, CP_UTF8);
    EXPECT_STREQ("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", strUtf8);
    EXPECT_STREQ(strWide, AfxMultiByteToWide(strUtf8, -1, CP_UTF8));
    EXPECT_STREQ(strWide, CString(CA2W(CW2A(strWide, CP_UTF8), CP_UTF8)));

    const CStringA strAnsi("plain");
    const CString strFromAnsi(strAnsi);
    EXPECT_STREQ(L"plain", strFromAnsi);
    EXPECT_STREQ("plain", CStringA(strFromAnsi));
    EXPECT_EQ(nullptr, static_cast<LPSTR>(CW2A(nullptr)));
}

TEST(CString, LoadsStringResources)
{
    CString str;
    EXPECT_TRUE(str.LoadString(101));
    EXPECT_STREQ(_T("Loaded from the string table"), str);
    EXPECT_TRUE(str.LoadString(117));
    EXPECT_STREQ(_T("Second block"), str);
    EXPECT_FALSE(str.LoadString(103));
    EXPECT_STREQ(_T("Loaded from the string table"), CString(MAKEINTRESOURCE(101)));

    str.Format(102, 42);
    EXPECT_STREQ(_T("Value: 42"), str);
    CStringA strAnsi;
    EXPECT_TRUE(strAnsi.LoadString(117));
    EXPECT_STREQ("Second block", strAnsi);
}

TEST(CString, SystemStrings)
{
    const CString str(_T("bstr"));
    BSTR bstr = str.AllocSysString();
    EXPECT_EQ(4u, SysStringLen(bstr));
    EXPECT_STREQ(L"bstr", bstr);
    CString(_T("longer text")).SetSysString(&bstr);
    EXPECT_STREQ(L"longer text", bstr);
    SysFreeString(bstr);

    CString strMessage;
    strMessage.FormatMessage(_T("%1 of %2!d!"), _T("one"), 2);
    EXPECT_STREQ(_T("one of 2"), strMessage);
}
