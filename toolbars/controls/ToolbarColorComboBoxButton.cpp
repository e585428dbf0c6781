#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarColorComboBoxButton.h"

#include "controls/extended/ColorComboBox.h"
#include "core/Utilities.h"
#include "core/XmlDom.h"
#include "graphics/Color.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"

IMPLEMENT_SERIAL(CKVXPToolbarColorComboBoxButton, CKVXPToolbarComboBoxButton, 1)

namespace
{
// The system colour index that has no name.
constexpr int kUnnamedSystemColor = 25;
} // namespace

CKVXPToolbarColorComboBoxButton::CKVXPToolbarColorComboBoxButton()
    : m_clrDefault(CKVXPColorComboBox::kAutomaticColor), m_bNoneColor(FALSE), m_nColorsMode(kNoColorsMode)
{
}

CKVXPToolbarColorComboBoxButton::CKVXPToolbarColorComboBoxButton(UINT uiID, int iImage, int iWidth)
    : CKVXPToolbarComboBoxButton(uiID, iImage, CBS_DROPDOWNLIST, iWidth),
      m_clrDefault(CKVXPColorComboBox::kAutomaticColor), m_bNoneColor(FALSE), m_nColorsMode(kNoColorsMode)
{
}

CKVXPToolbarColorComboBoxButton::~CKVXPToolbarColorComboBoxButton() = default;

void CKVXPToolbarColorComboBoxButton::EnableNoneColor(BOOL bEnable, LPCWSTR lpszLabel)
{
    m_bNoneColor = bEnable;
    m_strNoneColorLabel = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
}

void CKVXPToolbarColorComboBoxButton::StartFilling()
{
    RemoveAllItems();
    if (m_bNoneColor)
        AddItem(m_strNoneColorLabel, (DWORD_PTR)(COLORREF)-1);
}

void CKVXPToolbarColorComboBoxButton::FillPaletteColors(COLORREF clrDefault)
{
    StartFilling();
    CKVXPColorComboBox::InitColorNames();
    if (clrDefault != (COLORREF)-1)
        AddItem(CKVXPColorComboBox::GetPaletteColorName(-1), (DWORD_PTR)CKVXPColorComboBox::kAutomaticColor);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    for (int i = 0; i < CKVXPColorComboBox::GetPaletteColorNameCount() - 1; i++)
        AddItem(CKVXPColorComboBox::GetPaletteColorName(i), (DWORD_PTR)pManager->GetPaletteColor(i));
    m_nColorsMode = kPaletteColorsMode;
    m_clrDefault = clrDefault;
    if (auto* pCombo = DYNAMIC_DOWNCAST(CKVXPColorComboBox, GetComboBox()))
        pCombo->SetDefaultColor(clrDefault);
}

int CKVXPToolbarColorComboBoxButton::FillNamedColors()
{
    StartFilling();
    const CKVXPNamedColorList& colors = CKVXPColor::GetNamedColors();
    const CKVXPColorNameMap& names = CKVXPColor::GetColorNameMap();
    for (INT_PTR i = 0; i < colors.GetSize(); i++)
    {
        CString strName;
        names.Lookup(colors[i], strName);
        AddItem(strName, (DWORD_PTR)colors[i]);
    }
    m_nColorsMode = kNamedColorsMode;
    return static_cast<int>(colors.GetSize());
}

int CKVXPToolbarColorComboBoxButton::FillSystemColors()
{
    StartFilling();
    CKVXPColorComboBox::InitColorNames();
    const int nNames = CKVXPColorComboBox::GetSystemColorNameCount();
    for (int i = 0; i <= nNames; i++)
    {
        if (i != kUnnamedSystemColor)
            AddItem(CKVXPColorComboBox::GetSystemColorName(i), (DWORD_PTR)::GetSysColor(i));
    }
    m_nColorsMode = kSystemColorsMode;
    return nNames;
}

VARIANT* CKVXPToolbarColorComboBoxButton::GetValueAsVariant(VARIANT* pOut, VARTYPE vt)
{
    if (GetCurSel() < 0)
        return CKVXPToolbarComboBoxButton::GetValueAsVariant(pOut, vt);
    return CKVXPUtilities::VariantFromValue(pOut, static_cast<DWORD>(GetItemData(GetCurSel())), vt);
}

void CKVXPToolbarColorComboBoxButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarComboBoxButton::CopyButtonFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarColorComboBoxButton, const_cast<CKVXPToolbarButton*>(&src)))
        m_clrDefault = pSrc->m_clrDefault;
}

void CKVXPToolbarColorComboBoxButton::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarComboBoxButton::WriteXmlAttributes(elem);
    if (m_clrDefault != CKVXPColorComboBox::kAutomaticColor)
        elem.SetIntAttribute(L"colorDefault", static_cast<int>(m_clrDefault));
    if (m_bNoneColor)
    {
        elem.SetBoolAttribute(L"noneColor", TRUE);
        elem.SetTextAttribute(L"noneColorLabel", m_strNoneColorLabel);
    }
    if (m_nColorsMode != kNoColorsMode)
        elem.SetIntAttribute(L"colorsMode", m_nColorsMode);
}

void CKVXPToolbarColorComboBoxButton::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarComboBoxButton::ReadXmlAttributes(elem);
    m_clrDefault = static_cast<COLORREF>(
        elem.GetIntAttribute(L"colorDefault", static_cast<int>(CKVXPColorComboBox::kAutomaticColor)));
    m_bNoneColor = elem.GetBoolAttribute(L"noneColor", FALSE);
    m_strNoneColorLabel = m_bNoneColor ? elem.GetAttributeText(L"noneColorLabel") : CString();
    switch (elem.GetIntAttribute(L"colorsMode", kNoColorsMode))
    {
    case kPaletteColorsMode:
        FillPaletteColors(m_clrDefault);
        break;
    case kNamedColorsMode:
        FillNamedColors();
        break;
    case kSystemColorsMode:
        FillSystemColors();
        break;
    default:
        break;
    }
}

CKVXPComboBox* CKVXPToolbarColorComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    if (pWndParent == nullptr)
        return nullptr;
    auto* pCombo = new CKVXPColorComboBox;
    pCombo->SetVisualManagerStyle(TRUE);
    pCombo->SetRestoreSelectionOnCancel(TRUE);
    pCombo->SetHostedByButton(TRUE, m_bCreatingForDialog);
    pCombo->SetAutoDropWidth(m_nDropDownAutoWidth);
    DWORD dwStyle = m_dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    if (s_bFlat && pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPToolBar)))
        dwStyle &= ~WS_VISIBLE;
    if (!pCombo->Create(dwStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return nullptr;
    }
    pCombo->SetDefaultColor(m_clrDefault);
    return pCombo;
}
