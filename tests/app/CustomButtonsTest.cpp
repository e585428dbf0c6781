// Stripwell's own toolbar buttons: the SVG picture, the slider in hundredths and the combo box of city cards, on
// a real toolbar, through the archive of a saved toolbar and by class name.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/CustomButtons.h"
#include "app/Resource.h"
#include "controls/ComboBox.h"
#include "core/Utilities.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"

namespace
{
class CustomButtonsTest : public ToolbarFrameTest
{
protected:
    // The bar's buttons written by a toolbar's Serialize and read back into a new toolbar.
    CKVXPToolBar* RoundTrip(CKVXPToolBar* pSource, UINT nTargetID)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            pSource->Serialize(ar);
        }
        file.SeekToBegin();
        CKVXPToolBar* pTarget = AddToolbar(nTargetID, {});
        CArchive ar(&file, CArchive::load);
        pTarget->Serialize(ar);
        return pTarget;
    }
};

struct CityCard
{
    LPCWSTR lpszName;
    int nImage;
    LPCWSTR lpszFirstLine;
};

const CityCard kExpectedCards[] = {
    {L"New York", 0, L"Founded:\t1624"},
    {L"Paris", 1, L"Founded:\tc. 3rd century BC"},
    {L"London", 2, L"Founded:\tc. 47 AD"},
    {L"Tokyo", 3, L"Founded:\t1457"},
    {L"Beijing", 5, L"Founded:\t1045 BC"},
    {L"St. Petersburg", 4, L"Founded:\t1703"},
};
} // namespace

TEST_F(CustomButtonsTest, AdvancedSliderShowsItsPositionInHundredths)
{
    struct Case
    {
        int nValue;
        LPCWSTR lpszText;
    };
    const Case cases[] = {{0, L"0.00"}, {20, L"0.20"}, {75, L"0.75"}, {100, L"1.00"}, {-5, L"-0.05"}};
    CMyToolbarSlider slider(ID_SLIDER_ADVANCED);
    for (const Case& c : cases)
    {
        CString strText;
        EXPECT_TRUE(slider.FormatValue(c.nValue, strText));
        EXPECT_EQ(strText, c.lpszText);
        // The slider window asks the button for the text it shows.
        CString strLabel;
        slider.GetSliderCtrl().FormatLabel(c.nValue, strLabel);
        EXPECT_EQ(strLabel, c.lpszText);
    }
}

TEST_F(CustomButtonsTest, PictureLoadsItsSvgAndTakesOneStandardCell)
{
    CMyToolbarImage image(ID_IMAGE);
    EXPECT_EQ(image.m_nID, static_cast<UINT>(ID_IMAGE));
    EXPECT_EQ(image.m_strText, L"Cusom image");
    EXPECT_FALSE(image.GetImage().IsEmpty());

    CTestSurface surface(40, 40);
    const CSize sizeDefault(23, 22);
    EXPECT_EQ(image.ComputeButtonSize(&surface.m_dc, sizeDefault, TRUE), sizeDefault);
}

TEST_F(CustomButtonsTest, SvgImageRefusesWhatIsNotAnSvgDocument)
{
    struct Case
    {
        const char* pszText;
        BOOL bLoads;
    };
    const Case cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>", TRUE},
        {"<html/>", FALSE},
        {"not xml at all", FALSE},
        {"<svg", FALSE},
    };
    for (const Case& c : cases)
    {
        CKVXPSVGImage image;
        EXPECT_EQ(image.LoadFromBuffer(reinterpret_cast<const BYTE*>(c.pszText), (UINT)strlen(c.pszText)), c.bLoads)
            << c.pszText;
        EXPECT_EQ(image.IsEmpty(), !c.bLoads) << c.pszText;
    }
    CKVXPSVGImage missing;
    EXPECT_FALSE(missing.Load(12345));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST_F(CustomButtonsTest, ComboListsTheCitiesAsCardsInTableOrder)
{
    COwnerDrawComboBox combo(ID_COMBO_OWNERDRAW);
    EXPECT_TRUE(combo.IsOwnerDraw());
    ASSERT_EQ(combo.GetCount(), 6);
    CKVXPOwnerDrawItemList& list = combo.GetItemList();
    ASSERT_EQ(list.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const CKVXPOwnerDrawItem* pItem = list.GetItem(i);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->m_strCaption, kExpectedCards[i].lpszName);
        EXPECT_EQ(CString(combo.GetItem(i)), kExpectedCards[i].lpszName);
        EXPECT_EQ(combo.GetItemData(i), 0u);
        EXPECT_EQ(pItem->m_nImage, kExpectedCards[i].nImage);
        ASSERT_EQ(pItem->m_arLines.GetSize(), 3);
        EXPECT_EQ(pItem->m_arLines[0], kExpectedCards[i].lpszFirstLine);
    }
    EXPECT_EQ(list.GetItem(5)->m_arLines[1], L"Area:\t\t556 sq mi");
    EXPECT_EQ(list.GetItem(5)->m_arLines[2], L"Population:\t5.6 million");

    // Made by class name: the cards but no combo items, which come from the archive or the copied button.
    COwnerDrawComboBox blank;
    EXPECT_EQ(blank.GetCount(), 0);
    EXPECT_EQ(blank.GetItemList().GetCount(), 6);
}

TEST_F(CustomButtonsTest, MeasuringOutsideTheListFailsWithoutLoadingPictures)
{
    COwnerDrawComboBox combo(ID_COMBO_OWNERDRAW);
    CTestSurface surface(10, 10);
    for (int nIndex : {-1, 6})
    {
        CSize size(7, 9);
        EXPECT_FALSE(combo.OnMeasureDropDownItem(&surface.m_dc, nIndex, size, FALSE)) << nIndex;
        EXPECT_EQ(size, CSize(7, 9));
        EXPECT_FALSE(combo.OnDrawDropDownItem(&surface.m_dc, nIndex, CRect(0, 0, 10, 10), FALSE)) << nIndex;
    }
    EXPECT_EQ(combo.GetItemList().GetImages().GetImageWell(), nullptr);
}

TEST_F(CustomButtonsTest, CityPicturesLoadOnceAndTheCardHoldsThePicture)
{
    COwnerDrawComboBox combo(ID_COMBO_OWNERDRAW);
    CTestSurface surface(400, 200);
    CSize sizeFirst;
    ASSERT_TRUE(combo.OnMeasureDropDownItem(&surface.m_dc, 0, sizeFirst, FALSE));
    CKVXPImageStrip& images = combo.GetItemList().GetImages();
    const HBITMAP hbmLoaded = images.GetImageWell();
    ASSERT_NE(hbmLoaded, nullptr);
    EXPECT_EQ(images.GetCount(), 6);
    EXPECT_EQ(images.m_sizeImage, CSize(85, 85));

    CSize sizeContent;
    ASSERT_TRUE(combo.OnMeasureDropDownItem(&surface.m_dc, 0, sizeContent, TRUE));
    EXPECT_EQ(images.GetImageWell(), hbmLoaded);
    EXPECT_EQ(sizeContent.cx, sizeFirst.cx + GetUtilities()->ScaleByDpi(16, combo.GetItemListWnd()));
    // Margins around the picture at its own size, and text to its right.
    const int nMargin = combo.GetItemListMargin();
    EXPECT_GE(sizeFirst.cy, 85 + 2 * nMargin);
    EXPECT_GT(sizeFirst.cx, 85 + 2 * nMargin);

    // The full card draws the picture at its own size inside the margin; the area past the card stays blank.
    combo.GetItemList().DrawItem(&surface.m_dc, CRect(CPoint(0, 0), sizeFirst), 0, TRUE);
    ::GdiFlush();
    int nPainted = 0;
    for (int y = nMargin; y < nMargin + 85; y += 7)
        for (int x = nMargin; x < nMargin + 85; x += 7)
            nPainted += surface.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(nPainted, 20);
    EXPECT_EQ(surface.Pixel(399, 199), RGB(255, 255, 255));
}

TEST_F(CustomButtonsTest, ClassesAreCreatedByName)
{
    struct Case
    {
        LPCWSTR lpszName;
        CRuntimeClass* pClass;
    };
    const Case cases[] = {
        {L"CMyToolbarImage", RUNTIME_CLASS(CMyToolbarImage)},
        {L"CMyToolbarSlider", RUNTIME_CLASS(CMyToolbarSlider)},
        {L"COwnerDrawComboBox", RUNTIME_CLASS(COwnerDrawComboBox)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(c.lpszName));
        ASSERT_NE(pObject, nullptr);
        EXPECT_TRUE(pObject->IsKindOf(c.pClass));
        EXPECT_EQ(static_cast<CKVXPToolbarButton*>(pObject.get())->m_nID, 0u);
    }
}

TEST_F(CustomButtonsTest, SavedToolbarComesBackWithWorkingCustomButtons)
{
    CKVXPToolBar* pSource = AddToolbar(0xE900, {});
    pSource->InsertButtonObject(new CMyToolbarImage(ID_IMAGE), -1);
    pSource->InsertButtonObject(new CMyToolbarSlider(ID_SLIDER_ADVANCED), -1);
    auto* pCombo = new COwnerDrawComboBox(ID_COMBO_OWNERDRAW, 150);
    pCombo->SelectItem(4, FALSE);
    pSource->InsertButtonObject(pCombo, -1);

    CKVXPToolBar* pLoaded = RoundTrip(pSource, 0xE901);
    ASSERT_EQ(pLoaded->GetButtonCount(), 3);

    auto* pImage = DYNAMIC_DOWNCAST(CMyToolbarImage, pLoaded->GetButtonAt(0));
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->m_nID, static_cast<UINT>(ID_IMAGE));
    EXPECT_FALSE(pImage->GetImage().IsEmpty());

    auto* pSlider = DYNAMIC_DOWNCAST(CMyToolbarSlider, pLoaded->GetButtonAt(1));
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(pSlider->m_nID, static_cast<UINT>(ID_SLIDER_ADVANCED));

    auto* pLoadedCombo = DYNAMIC_DOWNCAST(COwnerDrawComboBox, pLoaded->GetButtonAt(2));
    ASSERT_NE(pLoadedCombo, nullptr);
    EXPECT_TRUE(pLoadedCombo->IsOwnerDraw());
    EXPECT_EQ(pLoadedCombo->GetCount(), 6);
    EXPECT_EQ(pLoadedCombo->GetCurSel(), 4);
    EXPECT_EQ(CString(pLoadedCombo->GetItem(5)), L"St. Petersburg");
    EXPECT_EQ(pLoadedCombo->GetItemList().GetCount(), 6);
}

TEST_F(CustomButtonsTest, DropDownListShowsTheSixCardsInFullInTableOrder)
{
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CKVXPToolBar* pBar = AddToolbar(0xE902, {}, FALSE);
    pBar->InsertButtonObject(new COwnerDrawComboBox(ID_COMBO_OWNERDRAW, 150), -1);
    m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->RecalcLayout();
    pBar->UpdateLayout();
    auto* pButton = DYNAMIC_DOWNCAST(COwnerDrawComboBox, pBar->GetButtonAt(0));
    ASSERT_NE(pButton, nullptr);
    CKVXPComboBox* pCombo = pButton->GetComboBox();
    ASSERT_NE(AfxGetSafeHwnd(pCombo), nullptr);
    EXPECT_NE(pCombo->GetStyle() & CBS_OWNERDRAWFIXED, 0u);
    ASSERT_EQ(pCombo->GetCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        CString strText;
        pCombo->GetLBText(i, strText);
        EXPECT_EQ(strText, kExpectedCards[i].lpszName);
    }

    pCombo->ShowDropDown(TRUE);
    PumpMessages();
    CKVXPImageStrip& images = pButton->GetItemList().GetImages();
    const HBITMAP hbmLoaded = images.GetImageWell();
    ASSERT_NE(hbmLoaded, nullptr);
    // Every row is a full card: the picture at its own size within the margins, and the list as wide as a card.
    CClientDC dc(pCombo);
    CSize sizeCard;
    ASSERT_TRUE(pButton->OnMeasureDropDownItem(&dc, 4, sizeCard, FALSE));
    EXPECT_GE(pCombo->GetItemHeight(0), 85 + 2 * pButton->GetItemListMargin());
    EXPECT_GE(pCombo->GetDroppedWidth(), sizeCard.cx);
    pCombo->ShowDropDown(FALSE);
    PumpMessages();
    EXPECT_EQ(images.GetImageWell(), hbmLoaded);
}

TEST_F(CustomButtonsTest, ClosedComboShowsTheCompactCardOnOneRow)
{
    COwnerDrawComboBox combo(ID_COMBO_OWNERDRAW);
    CTestSurface probe(10, 10);
    CSize sizeCard;
    ASSERT_TRUE(combo.OnMeasureDropDownItem(&probe.m_dc, 4, sizeCard, FALSE));

    // The picture is scaled to a square of the row's height; nothing is drawn outside the row.
    CTestSurface surface(200, 60);
    const CRect rectRow(0, 20, 120, 40);
    combo.GetItemList().DrawItem(&surface.m_dc, rectRow, 4, FALSE);
    ::GdiFlush();
    const CRect rectPicture(0, 20, 20, 40);
    EXPECT_LT(surface.Count(rectPicture, RGB(255, 255, 255)), rectPicture.Width() * rectPicture.Height() / 2);
    EXPECT_EQ(surface.Count(CRect(0, 0, 200, 20), RGB(255, 255, 255)), 200 * 20);
    EXPECT_EQ(surface.Count(CRect(0, 40, 200, 60), RGB(255, 255, 255)), 200 * 20);
    EXPECT_EQ(surface.Count(CRect(120, 20, 200, 40), RGB(255, 255, 255)), 80 * 20);
    // The name follows the picture.
    EXPECT_LT(surface.Count(CRect(20, 20, 120, 40), RGB(255, 255, 255)), 100 * 20);
}

TEST_F(CustomButtonsTest, HighlightedCardOfTheDropDownListStandsOut)
{
    CKVXPToolBar* pBar = AddToolbar(0xE903, {}, FALSE);
    pBar->InsertButtonObject(new COwnerDrawComboBox(ID_COMBO_OWNERDRAW, 150), -1);
    m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
    m_pDockManager->RecalcLayout();
    pBar->UpdateLayout();
    auto* pButton = DYNAMIC_DOWNCAST(COwnerDrawComboBox, pBar->GetButtonAt(0));
    ASSERT_NE(pButton, nullptr);
    CKVXPComboBox* pCombo = pButton->GetComboBox();
    ASSERT_NE(AfxGetSafeHwnd(pCombo), nullptr);

    // Drawn as the drop-down list draws its rows: a corner of the row inside the margin shows the row's fill.
    CTestSurface plain(300, 120, RGB(1, 2, 3));
    CTestSurface highlighted(300, 120, RGB(1, 2, 3));
    const CRect rectRow(0, 0, 300, 120);
    pCombo->SetDrawingListItem(TRUE);
    EXPECT_TRUE(pButton->OnDrawDropDownItem(&plain.m_dc, 1, rectRow, FALSE));
    EXPECT_TRUE(pButton->OnDrawDropDownItem(&highlighted.m_dc, 1, rectRow, TRUE));
    pCombo->SetDrawingListItem(FALSE);
    ::GdiFlush();
    EXPECT_NE(plain.Pixel(2, 2), RGB(1, 2, 3));
    EXPECT_NE(highlighted.Pixel(2, 2), RGB(1, 2, 3));
    EXPECT_NE(plain.Pixel(2, 2), highlighted.Pixel(2, 2));
}
