#include "app/CustomButtons.h"

#include "app/Resource.h"
#include "controls/ComboBox.h"
#include "core/Utilities.h"

IMPLEMENT_SERIAL(CMyToolbarImage, CKVXPToolbarLabel, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CMyToolbarSlider, CKVXPToolbarSlider, 1)
IMPLEMENT_SERIAL(COwnerDrawComboBox, CKVXPToolbarComboBoxButton, 1)

namespace
{
struct CityInfo
{
    LPCWSTR lpszName;
    LPCWSTR lpszFounded;
    LPCWSTR lpszArea;
    LPCWSTR lpszPopulation;
    int nPicture;
};

const CityInfo kCities[] = {
    {L"New York", L"1624", L"302.6 sq mi", L"8.3 million", 0},
    {L"Paris", L"c. 3rd century BC", L"40.7 sq mi", L"2.1 million", 1},
    {L"London", L"c. 47 AD", L"607 sq mi", L"8.9 million", 2},
    {L"Tokyo", L"1457", L"847 sq mi", L"14 million", 3},
    {L"Beijing", L"1045 BC", L"6,500 sq mi", L"22 million", 5},
    {L"St. Petersburg", L"1703", L"556 sq mi", L"5.6 million", 4},
};

// The pictures of the cities: one strip of 85 x 85 images.
constexpr int kCityPictureSize = 85;
} // namespace

// ---- CMyToolbarImage ----

CMyToolbarImage::CMyToolbarImage(UINT nID) : CKVXPToolbarLabel(nID, L"Cusom image")
{
    m_image.Load(IDB_CUSTOM_IMAGE);
}

void CMyToolbarImage::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/, BOOL /*bHorz*/,
                                 BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/, BOOL /*bDrawBorder*/,
                                 BOOL /*bGrayDisabledButtons*/)
{
    m_image.Draw(pDC, rect, FALSE, 255);
}

CSize CMyToolbarImage::ComputeButtonSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    return sizeDefault;
}

// ---- CMyToolbarSlider ----

BOOL CMyToolbarSlider::FormatValue(int nValue, CString& strText)
{
    strText.Format(L"%.2f", nValue * 0.01);
    return TRUE;
}

// ---- COwnerDrawComboBox ----

COwnerDrawComboBox::COwnerDrawComboBox(UINT nID, int nWidth)
    : CKVXPToolbarComboBoxButton(nID, -2, CBS_DROPDOWNLIST, nWidth), m_itemList(*this)
{
    m_bOwnerDraw = TRUE;
    SetDropDownAutoWidth(1);
    for (const CityInfo& city : kCities)
    {
        if (nID != 0)
            AddItem(city.lpszName, 0);
        m_itemList.AddItem(city.lpszName, city.nPicture,
                           {CString(L"Founded:\t") + city.lpszFounded, CString(L"Area:\t\t") + city.lpszArea,
                            CString(L"Population:\t") + city.lpszPopulation});
    }
}

void COwnerDrawComboBox::PrepareImages()
{
    CKVXPImageStrip& images = m_itemList.GetImages();
    if (images.GetImageWell() != nullptr)
        return;
    images.m_sizeImage = CSize(kCityPictureSize, kCityPictureSize);
    images.Load(IDB_CITIES, nullptr, FALSE, L"PNG");
}

BOOL COwnerDrawComboBox::OnMeasureDropDownItem(CDC* pDC, int nIndex, CSize& size, BOOL bForContent)
{
    if (!m_itemList.IsValidIndex(nIndex))
        return FALSE;
    PrepareImages();
    size = m_itemList.MeasureItem(pDC, nIndex);
    if (bForContent)
        size.cx += GetUtilities()->ScaleByDpi(16, GetItemListWnd());
    return TRUE;
}

BOOL COwnerDrawComboBox::OnDrawDropDownItem(CDC* pDC, int nIndex, const CRect& rect, BOOL bIsHighlighted)
{
    if (!m_itemList.IsValidIndex(nIndex))
        return FALSE;
    // The closed combo box on the toolbar shows the compact card; the drop-down list and the content dialog's
    // combo box show the full one.
    CKVXPComboBox* pCombo = GetComboBox();
    const BOOL bListItem = pCombo != nullptr && pCombo->IsDrawingListItem();
    // The combo box leaves the whole row to its item drawer: the row is filled in the combo box's look first,
    // unless the button has already drawn the closed face.
    if (pCombo != nullptr && !pCombo->IsButtonDrawing())
        pDC->SetTextColor(pCombo->OnFillItem(pDC, nIndex, rect, bIsHighlighted, bIsHighlighted, !bListItem));
    m_itemList.DrawItem(pDC, rect, nIndex, bListItem || m_pContentDialog != nullptr);
    return TRUE;
}

CWnd* COwnerDrawComboBox::GetItemListWnd()
{
    if (m_pContentDialog != nullptr)
        return m_pContentDialog;
    return GetComboBox();
}

int COwnerDrawComboBox::GetItemListMargin()
{
    return GetUtilities()->ScaleByDpi(6, GetItemListWnd());
}

double COwnerDrawComboBox::GetItemListSpacing()
{
    return GetUtilities()->ScaleDoubleByDpi(6.0, GetItemListWnd()) * m_itemList.GetScale();
}
