#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "svg/SVGImageList.h"
#include "tests/TestSupport.h"

#include <cstring>
#include <string>
#include <vector>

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

namespace
{

// n images of 16 x 16, each loaded with its source kept, in the order given.
void LoadKeptImages(CKVXPSVGImageList& list, int nImages)
{
    CStringA strText = "<svg>";
    for (int i = 0; i < nImages; i++)
        strText.AppendFormat("<svg x='%d' width='16' height='16'><rect id='r%d' width='16' height='16'/></svg>", i * 16, i);
    strText += "</svg>";
    const CKVXPSVGKeepSourceScope keep(TRUE);
    ASSERT_TRUE(LoadListText(list, strText));
}

// The saved document, read back as XML.
CKVXPXmlElement ReadSavedRoot(CKVXPXmlDocument& document, const CString& strPath)
{
    const Bytes bytes = ReadFileBytes(strPath);
    if (bytes.empty() || !document.EnsureCreated() || !document.LoadFromBuffer(bytes.data(), static_cast<UINT>(bytes.size())))
        return CKVXPXmlElement();
    return document.GetDocumentElement();
}

struct SavedCell
{
    CString strTag;
    int x;
    int y;
};

std::vector<SavedCell> GetSavedCells(const CKVXPXmlElement& root)
{
    std::vector<SavedCell> cells;
    const CKVXPXmlNodeList children = root.GetChildNodes();
    for (long i = 0; i < children.GetLength(); i++)
    {
        const CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() != NODE_ELEMENT)
            continue;
        const CKVXPXmlElement element(node);
        cells.push_back({element.GetTagName(), element.GetIntAttribute(L"x", -1), element.GetIntAttribute(L"y", -1)});
    }
    return cells;
}

BOOL SaveKept(CKVXPSVGImageList& list, const CString& strPath, BOOL bPlaceholders = TRUE)
{
    const CKVXPSVGKeepSourceScope keep(TRUE);
    return list.SaveToFile(strPath, bPlaceholders);
}

} // namespace

TEST(SVGImageListDocumentTest, ImagesAreLaidOutInAGrid)
{
    const struct
    {
        int nImages;
        int nWidth;
        int nHeight;
        int nColumns;
    } cases[] = {
        {3, 48, 16, 3},
        {8, 128, 16, 8},
        // Nine images fill three rows exactly and get a fourth, empty one.
        {9, 48, 64, 3},
        {10, 48, 64, 3},
    };
    for (const auto& c : cases)
    {
        const CTestFolder folder;
        CKVXPSVGImageList list;
        LoadKeptImages(list, c.nImages);
        const CString strPath = folder.File(_T("grid.svg"));
        ASSERT_TRUE(SaveKept(list, strPath)) << c.nImages;

        CKVXPXmlDocument document;
        const CKVXPXmlElement root = ReadSavedRoot(document, strPath);
        ASSERT_FALSE(root.IsEmpty()) << c.nImages;
        EXPECT_EQ(c.nWidth, root.GetIntAttribute(L"width", 0)) << c.nImages;
        EXPECT_EQ(c.nHeight, root.GetIntAttribute(L"height", 0)) << c.nImages;
        const std::vector<SavedCell> cells = GetSavedCells(root);
        ASSERT_EQ(static_cast<size_t>(c.nImages), cells.size());
        for (int i = 0; i < c.nImages; i++)
        {
            EXPECT_EQ(CString(L"svg"), cells[i].strTag);
            EXPECT_EQ(i % c.nColumns * 16, cells[i].x) << c.nImages << " cell " << i;
            EXPECT_EQ(i / c.nColumns * 16, cells[i].y) << c.nImages << " cell " << i;
        }
    }
}

TEST(SVGImageListDocumentTest, SavedDocumentsLoadBackInTheSameOrder)
{
    const CTestFolder folder;
    CKVXPSVGImageList list;
    LoadKeptImages(list, 10);
    const CString strPath = folder.File(_T("round.svg"));
    ASSERT_TRUE(SaveKept(list, strPath));

    const Bytes bytes = ReadFileBytes(strPath);
    const std::string strText(bytes.begin(), bytes.end());
    EXPECT_EQ(0u, strText.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_NE(std::string::npos, strText.find("<!--This file was automatically generated by Harrowind ribbon/toolbar designer-->"));
    EXPECT_NE(std::string::npos, strText.find("xmlns=\"http://www.w3.org/2000/svg\""));

    CKVXPSVGImageList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(strPath));
    ASSERT_EQ(10, reloaded.GetSize());
    for (int i = 0; i < 10; i++)
    {
        ASSERT_EQ(1, reloaded[i]->GetDocument().m_arrChildren.GetSize());
        CString strId;
        strId.Format(_T("r%d"), i);
        EXPECT_EQ(strId, reloaded[i]->GetDocument().m_arrChildren[0]->m_strId);
    }
}

TEST(SVGImageListDocumentTest, ImagesWithoutSourceArePlaceholdersOrLeftOut)
{
    CKVXPSVGImageList list;
    ASSERT_TRUE(LoadListText(list, "<svg><svg width='16' height='16'/><svg x='16' width='24' height='8'/></svg>"));
    const CTestFolder folder;

    const CString strPlaceholders = folder.File(_T("placeholders.svg"));
    ASSERT_TRUE(SaveKept(list, strPlaceholders, TRUE));
    CKVXPXmlDocument document;
    const CKVXPXmlElement root = ReadSavedRoot(document, strPlaceholders);
    ASSERT_FALSE(root.IsEmpty());
    const std::vector<SavedCell> cells = GetSavedCells(root);
    ASSERT_EQ(2u, cells.size());
    // Placeholders take the largest size, 24 x 16, and advance by it.
    EXPECT_EQ(0, cells[0].x);
    EXPECT_EQ(24, cells[1].x);
    CKVXPSVGImageList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(strPlaceholders));
    ASSERT_EQ(2, reloaded.GetSize());
    EXPECT_EQ(24.0, reloaded[0]->GetDocument().m_dblWidth);
    EXPECT_EQ(16.0, reloaded[0]->GetDocument().m_dblHeight);
    const Bytes bytes = ReadFileBytes(strPlaceholders);
    const std::string strText(bytes.begin(), bytes.end());
    EXPECT_NE(std::string::npos, strText.find("fill:#e39123;stroke:none"));
    EXPECT_NE(std::string::npos, strText.find("rx=\"4\""));
    EXPECT_NE(std::string::npos, strText.find("cx=\"12\""));

    const CString strLeftOut = folder.File(_T("leftout.svg"));
    ASSERT_TRUE(SaveKept(list, strLeftOut, FALSE));
    CKVXPXmlDocument empty;
    const CKVXPXmlElement emptyRoot = ReadSavedRoot(empty, strLeftOut);
    ASSERT_FALSE(emptyRoot.IsEmpty());
    EXPECT_TRUE(GetSavedCells(emptyRoot).empty());
}

TEST(SVGImageListDocumentTest, NothingIsWrittenUnlessSourcesAreKept)
{
    const CTestFolder folder;
    CKVXPSVGImageList list;
    LoadKeptImages(list, 2);
    const CString strPath = folder.File(_T("never.svg"));
    EXPECT_FALSE(list.SaveToFile(strPath, TRUE));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(strPath));

    CKVXPSVGImageList empty;
    EXPECT_FALSE(SaveKept(empty, strPath));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(strPath));
}

TEST(SVGImageListDocumentTest, AFailedSaveLeavesTheFileAsItWas)
{
    const CTestFolder folder;
    CKVXPSVGImageList list;
    LoadKeptImages(list, 2);
    const char szOld[] = "<svg width='1' height='1'/>";
    const CString strPath = folder.File(_T("locked.svg"));
    ASSERT_TRUE(WriteFileBytes(strPath, reinterpret_cast<const BYTE*>(szOld), strlen(szOld)));
    ASSERT_TRUE(::SetFileAttributes(strPath, FILE_ATTRIBUTE_READONLY));

    EXPECT_FALSE(SaveKept(list, strPath));
    const Bytes bytes = ReadFileBytes(strPath);
    EXPECT_EQ(std::string(szOld), std::string(bytes.begin(), bytes.end()));
    // No temporary file stays behind.
    WIN32_FIND_DATA data{};
    const HANDLE hFind = ::FindFirstFile(folder.File(_T("*")), &data);
    int nFiles = 0;
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
            nFiles += (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? 1 : 0;
        while (::FindNextFile(hFind, &data));
        ::FindClose(hFind);
    }
    EXPECT_EQ(1, nFiles);
    ::SetFileAttributes(strPath, FILE_ATTRIBUTE_NORMAL);

    EXPECT_FALSE(SaveKept(list, folder.File(_T("missing\\grid.svg"))));

    // A writable file is replaced whole.
    ASSERT_TRUE(SaveKept(list, strPath));
    CKVXPSVGImageList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(strPath));
    EXPECT_EQ(2, reloaded.GetSize());
}

TEST(SVGImageListDocumentTest, GlyphIconsAreWrittenAsCharacterReferences)
{
    CKVXPSVGImageList list;
    {
        const CKVXPSVGKeepSourceScope keep(TRUE);
        // The second image's title holds an e with acute accent, which must stay UTF-8.
        ASSERT_TRUE(LoadListText(list, "<svg><svg width='16' height='16'><text id='HarrowindGlyphIcon'>&#xE001;</text></svg>"
                                       "<svg x='16' width='16' height='16'><title>caf\xC3\xA9</title><rect width='4' height='4'/></svg></svg>"));
    }
    const CTestFolder folder;
    const CString strPath = folder.File(_T("glyphs.svg"));
    ASSERT_TRUE(SaveKept(list, strPath));
    const Bytes bytes = ReadFileBytes(strPath);
    const std::string strText(bytes.begin(), bytes.end());
    EXPECT_NE(std::string::npos, strText.find(">&#xE001;</text>")) << strText;
    EXPECT_NE(std::string::npos, strText.find("caf\xC3\xA9")) << strText;
    EXPECT_EQ(std::string::npos, strText.find("\xEE\x80\x81")) << strText;
}

TEST(SVGImageListDocumentTest, GlyphReferencesReplaceTheTextOfGlyphLinesInOrder)
{
    const struct
    {
        const char* pszBytes;
        const wchar_t* pszGlyphs;
        const char* pszExpected;
    } cases[] = {
        {"<a>\r\n<text id=\"HarrowindGlyphIcon\">x</text>\r\n</a>", L"\xE001", "<a>\n<text id=\"HarrowindGlyphIcon\">&#xE001;</text>\n</a>\n"},
        // Glyphs are used in order, and only as many as there are.
        {"<text id=\"HarrowindGlyphIcon\">1</text>\n<text id=\"HarrowindGlyphIcon\">2</text>\n<text id=\"HarrowindGlyphIcon\">3</text>",
         L"\xF0A\xB",
         "<text id=\"HarrowindGlyphIcon\">&#xF0A;</text>\n<text id=\"HarrowindGlyphIcon\">&#xB;</text>\n<text id=\"HarrowindGlyphIcon\">3</text>\n"},
        // Lines of other elements, and bytes beyond ASCII, are kept as they are.
        {"<text id=\"other\">\xC3\xA9</text>\n<title>HarrowindGlyphIcon</title>", L"\xE001",
         "<text id=\"other\">\xC3\xA9</text>\n<title>HarrowindGlyphIcon</title>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.pszExpected), CKVXPSVGImageList::WriteGlyphReferences(c.pszBytes, c.pszGlyphs)) << c.pszBytes;
}

TEST(SVGImageListDocumentTest, ImagesKeepTheirSourceOnlyWhileAsked)
{
    const char szText[] = "<svg width='8' height='8'><rect width='8' height='8'/></svg>";
    CKVXPSVGImage plain;
    ASSERT_TRUE(plain.LoadFromBuffer(reinterpret_cast<const BYTE*>(szText), static_cast<UINT>(strlen(szText))));
    EXPECT_TRUE(plain.GetDocument().m_strSource.IsEmpty());

    CKVXPSVGImage kept;
    {
        const CKVXPSVGKeepSourceScope keep(TRUE);
        ASSERT_TRUE(kept.LoadFromBuffer(reinterpret_cast<const BYTE*>(szText), static_cast<UINT>(strlen(szText))));
        // Keeping once asked stays on through a nested scope that does not ask.
        const CKVXPSVGKeepSourceScope nested(FALSE);
        EXPECT_TRUE(CKVXPSVGImage::s_bKeepSource);
    }
    EXPECT_FALSE(CKVXPSVGImage::s_bKeepSource);
    EXPECT_NE(-1, kept.GetDocument().m_strSource.Find(_T("<rect")));
    const CKVXPSVGImage copy(kept);
    EXPECT_EQ(kept.GetDocument().m_strSource, copy.GetDocument().m_strSource);
    EXPECT_FALSE(plain.GetDocument().IsEqual(kept.GetDocument()));
}
