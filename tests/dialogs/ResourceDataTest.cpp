#include "tests/TestPch.h"

#include "dialogs/ResourceData.h"

namespace
{
const LPCTSTR kTextType = _T("KVXPTEXT");
}

TEST(ResourceDataText, HonoursTheEncodingTheTextDeclares)
{
    struct
    {
        UINT nId;
        LPCWSTR lpszText;
    } cases[] = {
        {9600, L"Gr\u00FC\u00DFe \u20AC"},                                       // UTF-8 byte-order mark
        {9601, L"Gr\u00FC\u00DFe \u20AC"},                                       // UTF-16 LE mark: read past zero bytes, up to the zero character
        {9602, L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>Gr\u00FC\u00DFe"}, // XML declaration of UTF-8
        {9604, L""},                                                             // a mark and nothing else
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nId);
        CKVXPResourceData data(c.nId, kTextType);
        ASSERT_NE(data.GetData(), nullptr);
        CString str = _T("unchanged");
        EXPECT_TRUE(data.GetText(str));
        EXPECT_EQ(str, CString(c.lpszText));
    }
}

TEST(ResourceDataText, OtherDeclaredEncodingsStayAnsi)
{
    CKVXPResourceData data(9603, kTextType);
    ASSERT_NE(data.GetData(), nullptr);
    CString str;
    ASSERT_TRUE(data.GetText(str));
    const CStringW strAnsi = AfxMultiByteToWide(static_cast<LPCSTR>(data.GetData()), static_cast<int>(data.GetSize()), CP_ACP);
    EXPECT_EQ(str, strAnsi);
    EXPECT_EQ(str.Left(5), CString(_T("<?xml")));
}

TEST(ResourceDataText, MissingResourceGivesNoText)
{
    CKVXPResourceData data(9699, kTextType);
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 0u);
    CString str = _T("unchanged");
    EXPECT_FALSE(data.GetText(str));
    EXPECT_EQ(str, CString(_T("unchanged")));
}

TEST(LoadResourceString, LoadsLibraryAndApplicationStringsAndEmptyForUnknown)
{
    EXPECT_EQ(LoadResourceString(16008), CString(_T("Paneforge internal error. Please contact your application vendor.")));
    EXPECT_EQ(LoadResourceString(9610), CString(_T("Application string")));
    EXPECT_TRUE(LoadResourceString(9611).IsEmpty());
}
