// Font and font-size combos on toolbars, and the font combo box: the shared font list, filtering, sizes of
// outline and raster fonts, selection, twins, archive and XML.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "controls/extended/FontComboBox.h"
#include "core/XmlDom.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/controls/ToolbarFontCombo.h"

namespace
{
constexpr UINT kFontId = 32901;
constexpr UINT kSizeId = 32902;
constexpr int kAllTypes = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE;

std::vector<const CKVXPFontDescription*> Descriptions(const CKVXPToolbarComboBoxButton& combo)
{
    std::vector<const CKVXPFontDescription*> descs;
    for (int i = 0; i < combo.GetCount(); i++)
        descs.push_back(reinterpret_cast<const CKVXPFontDescription*>(combo.GetItemData(i)));
    return descs;
}

// The first face of the shared list with one of the given type bits, empty when there is none.
CString FirstFaceOfType(int nType)
{
    const CObList& lst = CKVXPToolbarFontCombo::GetSharedFonts();
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pDesc = static_cast<const CKVXPFontDescription*>(lst.GetNext(pos));
        if ((pDesc->m_nType & nType) != 0)
            return pDesc->m_strName;
    }
    return CString();
}

class ToolbarFontComboTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        // Every case starts without font combos, so that the shared list is enumerated afresh.
        ASSERT_EQ(CKVXPToolbarFontCombo::GetSharedFontUsers(), 0);
        ASSERT_TRUE(CKVXPToolbarFontCombo::GetSharedFonts().IsEmpty());
        ToolbarFrameTest::SetUp();
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }

    void TearDown() override
    {
        ToolbarFrameTest::TearDown();
        EXPECT_EQ(CKVXPToolbarFontCombo::GetSharedFontUsers(), 0);
        EXPECT_TRUE(CKVXPToolbarFontCombo::GetSharedFonts().IsEmpty());
    }

    // A docked toolbar holding pButton after a plain button; answers the bar's own copy.
    template <class TButton>
    TButton* AddComboBar(UINT nBarID, TButton* pButton)
    {
        CKVXPToolBar* pBar = AddToolbar(nBarID, {{32950, 0, L"Plain"}}, FALSE);
        pBar->InsertButtonObject(pButton, -1);
        m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
        m_pDockManager->RecalcLayout();
        pBar->UpdateLayout();
        return static_cast<TButton*>(pBar->GetButtonAt(pBar->GetButtonCount() - 1));
    }
};
} // namespace

TEST(ToolbarFontComboPointText, TwipsBecomePointTexts)
{
    const struct
    {
        int nTwips;
        LPCWSTR lpszText;
    } cases[] = {{195, L"10"}, {165, L"8.5"}, {-1, L""}, {-200, L""}, {0, L"0"}, {240, L"12"}, {150, L"7.5"},
                 {1440, L"72"}, {144, L"7"}};
    for (const auto& c : cases)
        EXPECT_EQ(CKVXPToolbarFontSizeCombo::TwipsToPointText(c.nTwips), CString(c.lpszText)) << c.nTwips;
}

TEST_F(ToolbarFontComboTest, FontCombosShareOneEnumerationUntilTheLastGoes)
{
    const int nBefore = CKVXPToolbarFontCombo::GetSharedEnumerations();
    auto pFirst = std::make_unique<CKVXPToolbarFontCombo>(kFontId, -1);
    auto pSecond = std::make_unique<CKVXPToolbarFontCombo>(kFontId + 1, -1);
    EXPECT_EQ(CKVXPToolbarFontCombo::GetSharedEnumerations(), nBefore + 1);
    EXPECT_EQ(CKVXPToolbarFontCombo::GetSharedFontUsers(), 2);
    ASSERT_GT(pFirst->GetCount(), 0);
    EXPECT_EQ(Descriptions(*pFirst), Descriptions(*pSecond));

    // The list stays sorted by face name and holds each face once.
    const CObList& lst = CKVXPToolbarFontCombo::GetSharedFonts();
    std::set<CString> faces;
    CString strPrev;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pDesc = static_cast<const CKVXPFontDescription*>(lst.GetNext(pos));
        EXPECT_TRUE(faces.insert(pDesc->m_strName).second) << (LPCWSTR)pDesc->m_strName;
        EXPECT_LE(::wcscmp(strPrev, pDesc->m_strName), 0);
        EXPECT_NE(pDesc->m_nCharSet, MAC_CHARSET);
        strPrev = pDesc->m_strName;
    }

    pFirst.reset();
    EXPECT_FALSE(lst.IsEmpty());
    pSecond.reset();
    EXPECT_TRUE(lst.IsEmpty());

    CKVXPToolbarFontCombo third(kFontId, -1);
    EXPECT_EQ(CKVXPToolbarFontCombo::GetSharedEnumerations(), nBefore + 2);
    EXPECT_GT(third.GetCount(), 0);
}

TEST_F(ToolbarFontComboTest, FiltersChooseTheListedFonts)
{
    CKVXPToolbarFontCombo all(kFontId, -1);
    CKVXPToolbarFontCombo trueType(kFontId, -1, TRUETYPE_FONTTYPE);
    ASSERT_GT(trueType.GetCount(), 0);
    EXPECT_LE(trueType.GetCount(), all.GetCount());
    for (const CKVXPFontDescription* pDesc : Descriptions(trueType))
        EXPECT_NE(pDesc->m_nType & TRUETYPE_FONTTYPE, 0) << (LPCWSTR)pDesc->m_strName;
    // Raster fonts are in the full list, so the filter removed something.
    if (!FirstFaceOfType(RASTER_FONTTYPE).IsEmpty())
    {
        EXPECT_LT(trueType.GetCount(), all.GetCount());
    }

    // A private list takes the pitch filter, leaves the shared list alone and fills no items.
    CObList lstPrivate;
    {
        CKVXPToolbarFontCombo fixed(&lstPrivate, kAllTypes, DEFAULT_CHARSET, FIXED_PITCH);
        EXPECT_EQ(fixed.GetCount(), 0);
        EXPECT_EQ(CKVXPToolbarFontCombo::GetSharedFontUsers(), 2);
    }
    EXPECT_FALSE(lstPrivate.IsEmpty());
    EXPECT_LT(lstPrivate.GetCount(), CKVXPToolbarFontCombo::GetSharedFonts().GetCount());
    while (!lstPrivate.IsEmpty())
    {
        auto* pDesc = static_cast<CKVXPFontDescription*>(lstPrivate.RemoveHead());
        EXPECT_NE(pDesc->m_nPitchAndFamily & FIXED_PITCH, 0) << (LPCWSTR)pDesc->m_strName;
        delete pDesc;
    }
}

TEST_F(ToolbarFontComboTest, SelectFontMatchesPrefixOrWholeNameIgnoringCase)
{
    auto* pCombo = AddComboBar(0xE910, new CKVXPToolbarFontCombo(kFontId, -1));
    ASSERT_NE(pCombo->GetComboBox(), nullptr);
    ASSERT_GE(pCombo->GetCount(), 2);

    // The last item's name, typed in upper case and cut short, finds the first item that begins with it.
    const CKVXPFontDescription* pLast = pCombo->GetFontDesc(pCombo->GetCount() - 1);
    CString strPrefix = pLast->m_strName.Left(3);
    strPrefix.MakeUpper();
    int iExpected = -1;
    for (int i = 0; i < pCombo->GetCount() && iExpected < 0; i++)
    {
        CString strFull = pCombo->GetFontDesc(i)->GetFullName();
        if (strFull.MakeLower().Find(CString(strPrefix).MakeLower()) == 0)
            iExpected = i;
    }
    EXPECT_TRUE(pCombo->SelectFont(strPrefix));
    EXPECT_EQ(pCombo->GetCurSel(), iExpected);
    EXPECT_EQ(pCombo->GetComboBox()->GetCurSel(), iExpected);
    EXPECT_STREQ(pCombo->GetText(), pCombo->GetItem(iExpected));

    const struct
    {
        CString strName;
        BYTE nCharSet;
        BOOL bWhole;
        BOOL bFound;
    } cases[] = {
        {pLast->m_strName, DEFAULT_CHARSET, TRUE, TRUE},
        {CString(pLast->m_strName).MakeUpper(), pLast->m_nCharSet, TRUE, TRUE},
        {pLast->m_strName.Left(3), DEFAULT_CHARSET, TRUE, pLast->m_strName.GetLength() == 3},
        {pLast->m_strName, (BYTE)(pLast->m_nCharSet == 0 ? 2 : 0), FALSE, FALSE},
        {L"No such font at all", DEFAULT_CHARSET, FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        pCombo->SelectItem(0, FALSE);
        EXPECT_EQ(pCombo->SelectFont(c.strName, c.nCharSet, c.bWhole), c.bFound) << (LPCWSTR)c.strName;
        if (c.bFound)
        {
            EXPECT_EQ(pCombo->GetFontDesc(), pLast);
        }
        else
        {
            EXPECT_EQ(pCombo->GetCurSel(), 0);
        }
    }
}

TEST_F(ToolbarFontComboTest, WindowIsAnOwnerDrawnFontBoxThatTheButtonFills)
{
    auto* pCombo = AddComboBar(0xE910, new CKVXPToolbarFontCombo(kFontId, -1, TRUETYPE_FONTTYPE));
    CKVXPComboBox* pWnd = pCombo->GetComboBox();
    ASSERT_NE(pWnd, nullptr);
    auto* pBox = DYNAMIC_DOWNCAST(CKVXPFontComboBox, pWnd);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetOwnerButton(), pCombo);
    EXPECT_TRUE(pBox->IsToolBarMode());
    EXPECT_EQ(pBox->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS), (DWORD)(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS));
    ASSERT_EQ(pBox->GetCount(), pCombo->GetCount());
    for (int i = 0; i < pBox->GetCount(); i++)
        EXPECT_EQ(pBox->GetFontDesc(i), pCombo->GetFontDesc(i));
    // The button owns the items: the box neither refills nor clears them.
    EXPECT_FALSE(pBox->Setup(kAllTypes));
    pBox->ClearFonts();
    EXPECT_EQ(pBox->GetCount(), pCombo->GetCount());
}

TEST_F(ToolbarFontComboTest, OutlineFontsOfferTheStandardSizesAndRasterFontsTheirOwn)
{
    CKVXPToolbarFontCombo fonts(kFontId, -1);
    const CString strTrueType = FirstFaceOfType(TRUETYPE_FONTTYPE);
    ASSERT_FALSE(strTrueType.IsEmpty());

    CKVXPToolbarFontSizeCombo sizes(kSizeId, -1);
    sizes.RebuildFontSizes(strTrueType);
    const LPCWSTR standard[] = {L"8",  L"9",  L"10", L"11", L"12", L"14", L"16", L"18",
                                L"20", L"22", L"24", L"26", L"28", L"36", L"48", L"72"};
    ASSERT_EQ(sizes.GetCount(), 16);
    for (int i = 0; i < 16; i++)
    {
        EXPECT_STREQ(sizes.GetItem(i), standard[i]);
        EXPECT_EQ(sizes.GetItemData(i), 0u);
    }

    // An empty face leaves the sizes as they are.
    sizes.RebuildFontSizes(CString());
    EXPECT_EQ(sizes.GetCount(), 16);

    const CString strRaster = FirstFaceOfType(RASTER_FONTTYPE);
    if (strRaster.IsEmpty())
        GTEST_SKIP() << "no raster font installed";
    sizes.RebuildFontSizes(strRaster);
    ASSERT_GT(sizes.GetCount(), 0);
    EXPECT_LT(sizes.GetCount(), 16);
    for (int i = 0; i < sizes.GetCount(); i++)
    {
        EXPECT_GT(sizes.GetItemData(i), 0u);
        EXPECT_EQ(CString(sizes.GetItem(i)), CKVXPToolbarFontSizeCombo::TwipsToPointText((int)sizes.GetItemData(i)));
    }
}

TEST_F(ToolbarFontComboTest, RebuildingSizesKeepsTheTextAndFillsTheTwins)
{
    CKVXPToolbarFontCombo fonts(kFontId, -1, TRUETYPE_FONTTYPE);
    ASSERT_GE(fonts.GetCount(), 1);
    const CString strFace = fonts.GetFontDesc(0)->m_strName;
    const CString strOther = fonts.GetFontDesc(fonts.GetCount() - 1)->m_strName;

    auto* pSizes = AddComboBar(0xE910, new CKVXPToolbarFontSizeCombo(kSizeId, -1));
    auto* pTwin = AddComboBar(0xE911, new CKVXPToolbarFontSizeCombo(kSizeId, -1));
    ASSERT_NE(pSizes->GetComboBox(), nullptr);
    pSizes->RebuildFontSizes(strFace);
    ASSERT_TRUE(pSizes->SelectItemByText(L"12"));

    pSizes->RebuildFontSizes(strOther);
    EXPECT_STREQ(pSizes->GetText(), L"12");
    EXPECT_EQ(pSizes->GetCurSel(), 4);
    EXPECT_EQ(pSizes->GetComboBox()->GetCurSel(), 4);
    ASSERT_EQ(pTwin->GetCount(), pSizes->GetCount());
    for (int i = 0; i < pTwin->GetCount(); i++)
        EXPECT_STREQ(pTwin->GetItem(i), pSizes->GetItem(i));
    EXPECT_EQ(pTwin->GetComboBox()->GetCount(), pSizes->GetCount());

    // A size the font does not offer stays as the text, with no item selected.
    pSizes->SetText(L"13");
    pSizes->RebuildFontSizes(strFace);
    EXPECT_STREQ(pSizes->GetText(), L"13");
    EXPECT_EQ(pSizes->GetCurSel(), -1);
}

TEST_F(ToolbarFontComboTest, ArchiveStoresTheValueAndTheFilterAndRefillsOnLoading)
{
    CMemFile file;
    int iSel = -1;
    CString strText;
    int nCount = 0;
    {
        CKVXPToolbarFontCombo source(kFontId, -1, TRUETYPE_FONTTYPE, DEFAULT_CHARSET, CBS_DROPDOWNLIST, 180);
        ASSERT_GE(source.GetCount(), 2);
        iSel = source.GetCount() - 1;
        source.SelectItem(iSel, FALSE);
        strText = source.GetText();
        nCount = source.GetCount();
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    // The last user is gone: loading enumerates again.
    ASSERT_TRUE(CKVXPToolbarFontCombo::GetSharedFonts().IsEmpty());
    file.SeekToBegin();
    CKVXPToolbarFontCombo loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_EQ(loaded.m_nID, kFontId);
    EXPECT_EQ(loaded.GetFontType(), TRUETYPE_FONTTYPE);
    EXPECT_EQ(loaded.GetCharSet(), DEFAULT_CHARSET);
    EXPECT_EQ(loaded.GetComboStyle() & 0x3, (DWORD)CBS_DROPDOWNLIST);
    EXPECT_EQ(loaded.GetCount(), nCount);
    EXPECT_EQ(loaded.GetCurSel(), iSel);
    EXPECT_EQ(CString(loaded.GetText()), strText);

    // A copy takes the filter along.
    CKVXPToolbarFontCombo copy;
    copy.CopyButtonFrom(CKVXPToolbarFontCombo(kFontId, -1, TRUETYPE_FONTTYPE, ANSI_CHARSET, CBS_DROPDOWN, 0, FIXED_PITCH));
    EXPECT_EQ(copy.GetFontType(), TRUETYPE_FONTTYPE);
    EXPECT_EQ(copy.GetCharSet(), ANSI_CHARSET);
    EXPECT_EQ(copy.GetPitchAndFamily(), FIXED_PITCH);
}

TEST_F(ToolbarFontComboTest, XmlWritesTheFilterWithoutItemsAndReadingFillsTheFonts)
{
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.EnsureCreated());
    CKVXPXmlElement root = doc.CreateElement(L"ToolBar");
    ASSERT_TRUE(doc.AppendChild(root));

    CKVXPXmlElement elem;
    {
        CKVXPToolbarFontCombo source(kFontId, -1, TRUETYPE_FONTTYPE, ANSI_CHARSET, CBS_DROPDOWN, 0, FIXED_PITCH);
        source.SelectItem(0, FALSE);
        source.CreateXmlElement(elem, doc, L"Button", root);
    }
    ASSERT_FALSE(elem.IsEmpty());
    EXPECT_EQ(elem.GetIntAttribute(L"fontType", -1), TRUETYPE_FONTTYPE);
    EXPECT_EQ(elem.GetIntAttribute(L"charSet", -1), ANSI_CHARSET);
    EXPECT_EQ(elem.GetIntAttribute(L"pitchAndFamily", -1), FIXED_PITCH);
    EXPECT_TRUE(elem.GetChildElement(L"items").IsEmpty());

    CKVXPToolbarFontCombo loaded;
    loaded.ReadXmlAttributes(elem);
    EXPECT_EQ(loaded.m_nID, kFontId);
    EXPECT_EQ(loaded.GetFontType(), TRUETYPE_FONTTYPE);
    EXPECT_EQ(loaded.GetCharSet(), ANSI_CHARSET);
    EXPECT_EQ(loaded.GetPitchAndFamily(), FIXED_PITCH);
    EXPECT_GT(loaded.GetCount(), 0);
    EXPECT_EQ(loaded.GetCurSel(), 0);
    EXPECT_STREQ(loaded.GetText(), loaded.GetItem(0));

    // Defaults are left out and read back as defaults.
    CKVXPXmlElement elemDefault;
    loaded.CopyButtonFrom(CKVXPToolbarFontCombo(kFontId, -1));
    loaded.CreateXmlElement(elemDefault, doc, L"Button", root);
    EXPECT_EQ(elemDefault.GetIntAttribute(L"fontType", -1), -1);
    EXPECT_EQ(elemDefault.GetIntAttribute(L"charSet", -1), -1);
    EXPECT_EQ(elemDefault.GetIntAttribute(L"pitchAndFamily", -1), -1);
    CKVXPToolbarFontCombo fromDefault;
    fromDefault.ReadXmlAttributes(elemDefault);
    EXPECT_EQ(fromDefault.GetFontType(), kAllTypes);
    EXPECT_EQ(fromDefault.GetCharSet(), DEFAULT_CHARSET);
    EXPECT_EQ(fromDefault.GetPitchAndFamily(), DEFAULT_PITCH);
}

// --- The font combo box on its own ---

using FontComboBoxTest = ToolbarFontComboTest;

TEST_F(FontComboBoxTest, BoxListsEachFaceOnceWithItsOwnDescriptors)
{
    CKVXPFontComboBox box;
    EXPECT_TRUE(box.Setup(TRUETYPE_FONTTYPE));
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(10, 10, 210, 200), m_pFrame, 1001));
    EXPECT_FALSE(box.IsToolBarMode());
    ASSERT_GT(box.GetCount(), 0);
    // The temporary button that filled the box is gone, and with it the shared list.
    EXPECT_TRUE(CKVXPToolbarFontCombo::GetSharedFonts().IsEmpty());
    std::set<CString> names;
    for (int i = 0; i < box.GetCount(); i++)
    {
        const CKVXPFontDescription* pDesc = box.GetFontDesc(i);
        ASSERT_NE(pDesc, nullptr);
        EXPECT_NE(pDesc->m_nType & TRUETYPE_FONTTYPE, 0);
        CString strText;
        box.GetLBText(i, strText);
        EXPECT_TRUE(names.insert(strText).second) << (LPCWSTR)strText;
    }

    // Setup again refills with the new filter.
    const int nTrueType = box.GetCount();
    EXPECT_TRUE(box.Setup(kAllTypes));
    EXPECT_GE(box.GetCount(), nTrueType);
    box.DestroyWindow();
}

TEST_F(FontComboBoxTest, SubclassedBoxFillsItself)
{
    const HWND hWnd = ::CreateWindowExW(0, L"COMBOBOX", L"",
                                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                            CBS_HASSTRINGS,
                                        10, 10, 200, 200, m_pFrame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CKVXPFontComboBox box;
    ASSERT_TRUE(box.SubclassWindow(hWnd));
    EXPECT_GT(box.GetCount(), 0);
    box.DestroyWindow();
}

TEST_F(FontComboBoxTest, BoxOnAToolbarStaysEmptyAndOpensWithArrowKeys)
{
    CKVXPToolBar* pBar = AddToolbar(0xE910, {{32950, 0, L"Plain"}});
    CKVXPFontComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(60, 0, 260, 200), pBar, 1002));
    EXPECT_TRUE(box.IsToolBarMode());
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_FALSE(box.Setup());
    EXPECT_EQ(box.GetCount(), 0);
    box.AddString(L"One");
    box.AddString(L"Two");

    CKeep<BOOL> keepFlat(CKVXPToolbarComboBoxButton::s_bFlat, FALSE);
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    const BYTE savedCtrl = keys[VK_CONTROL];
    const struct
    {
        BOOL bCtrl;
        UINT nKey;
        BOOL bEaten;
        BOOL bDropped;
    } cases[] = {{TRUE, VK_DOWN, FALSE, FALSE}, {FALSE, VK_DOWN, TRUE, TRUE}, {FALSE, VK_UP, FALSE, TRUE}};
    for (const auto& c : cases)
    {
        keys[VK_CONTROL] = c.bCtrl ? 0x80 : 0;
        ::SetKeyboardState(keys);
        MSG msg{box.GetSafeHwnd(), WM_KEYDOWN, c.nKey, 0, 0, {0, 0}};
        EXPECT_EQ(box.PreTranslateMessage(&msg), c.bEaten) << c.nKey << " ctrl " << c.bCtrl;
        EXPECT_EQ(box.GetDroppedState() != 0, c.bDropped != 0) << c.nKey << " ctrl " << c.bCtrl;
    }
    keys[VK_CONTROL] = savedCtrl;
    ::SetKeyboardState(keys);
    box.ShowDropDown(FALSE);
    box.DestroyWindow();
}

TEST_F(FontComboBoxTest, DrawingInTheFontMakesRowsHigher)
{
    CKVXPFontComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(10, 10, 210, 200), m_pFrame, 1003));
    ASSERT_GT(box.GetCount(), 0);
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    box.MeasureItem(&mis);
    const UINT nPlain = mis.itemHeight;
    EXPECT_GE(nPlain, 15u);
    {
        CKeep<BOOL> keep(CKVXPFontComboBox::s_bDrawUsingFont, TRUE);
        mis.itemHeight = 0;
        box.MeasureItem(&mis);
        EXPECT_EQ(mis.itemHeight, nPlain + 4);
        // Rows are painted in their own fonts without trouble.
        box.ShowDropDown(TRUE);
        box.UpdateWindow();
        if (box.GetListPart().GetSafeHwnd() != nullptr)
            box.GetListPart().UpdateWindow();
        box.ShowDropDown(FALSE);
    }
    box.DestroyWindow();
}
