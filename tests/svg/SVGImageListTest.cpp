#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "svg/SVGImageList.h"
#include "tests/TestSupport.h"

#include <cstring>

namespace
{

BOOL LoadListText(CKVXPSVGImageList& list, const char* pszText)
{
    return list.LoadFromBuffer(reinterpret_cast<const BYTE*>(pszText), static_cast<UINT>(strlen(pszText)));
}

} // namespace

TEST(SVGImageListTest, GridImagesComeInRowsThenColumns)
{
    CKVXPSVGImageList list;
    ASSERT_TRUE(LoadListText(list, "<svg><svg id='b' x='18' y='0' width='9' height='9'/><svg id='a' x='0' y='0' width='9' height='9'/>"
                                   "<svg id='c' x='0' y='9' width='9' height='9'/></svg>"));
    ASSERT_EQ(3, list.GetSize());
    const LPCTSTR ids[] = {_T("a"), _T("b"), _T("c")};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(CString(ids[i]), list[i]->GetDocument().m_strId) << i;
        EXPECT_EQ(CKVXPPoint(), list[i]->GetDocument().m_ptPosition) << i;
    }
}

TEST(SVGImageListTest, SymbolsInDefinitionsAreImagesAndPlainDocumentsAreOne)
{
    CKVXPSVGImageList symbols;
    ASSERT_TRUE(LoadListText(symbols, "<svg><defs><symbol id='s1' viewBox='0 0 16 16'/><symbol id='s2' viewBox='0 0 16 16'/></defs></svg>"));
    EXPECT_EQ(2, symbols.GetSize());

    CKVXPSVGImageList plain;
    ASSERT_TRUE(LoadListText(plain, "<svg width='4' height='4'><rect width='4' height='4'/></svg>"));
    ASSERT_EQ(1, plain.GetSize());
    EXPECT_EQ(1, plain[0]->GetDocument().m_arrChildren.GetSize());

    CKVXPSVGImageList broken;
    EXPECT_FALSE(LoadListText(broken, "<svg"));
    EXPECT_FALSE(broken.m_strLastParseError.IsEmpty());
}

TEST(SVGImageListTest, ExportsPutTheImagesInOneRow)
{
    CKVXPSVGImageList list;
    ASSERT_TRUE(LoadListText(list, "<svg><svg x='0' width='16' height='16'/>"
                                   "<svg x='16' width='16' height='16'><rect width='16' height='16' fill='white'/></svg></svg>"));
    const HBITMAP hBitmap = list.ExportToBitmap(2.0);
    ASSERT_NE(nullptr, hBitmap);
    DIBSECTION ds{};
    ::GetObject(hBitmap, sizeof(ds), &ds);
    EXPECT_EQ(64, ds.dsBm.bmWidth);
    EXPECT_EQ(32, ds.dsBm.bmHeight);
    const BYTE* pRow = static_cast<const BYTE*>(ds.dsBm.bmBits) + 16 * ds.dsBm.bmWidthBytes;
    EXPECT_EQ(0, pRow[30 * 4 + 3]);
    EXPECT_EQ(255, pRow[34 * 4 + 3]);
    ::DeleteObject(hBitmap);
}

TEST(SVGImageListTest, MissingItemsKeepTheirPlace)
{
    CKVXPSVGImageList list;
    EXPECT_FALSE(list.AddItem(_T("0x0"), nullptr));
    EXPECT_FALSE(list.AddItem(_T("12345"), nullptr));
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ(nullptr, list[0]);
    EXPECT_EQ(nullptr, list.ExportToBitmap(1.0));
}

TEST(SVGImageListTest, FilesWithEntityDeclarationsAreNotRead)
{
    const CTestFolder folder;
    const char szText[] = "<!DOCTYPE svg [<!ENTITY a 'x'>]><svg width='4' height='4'><title>&a;</title></svg>";
    const CString strPath = folder.File(_T("list.svg"));
    ASSERT_TRUE(WriteFileBytes(strPath, reinterpret_cast<const BYTE*>(szText), strlen(szText)));
    CKVXPSVGImageList list;
    EXPECT_FALSE(list.LoadFromFile(strPath));
    EXPECT_EQ(0, list.GetSize());
}
