#include "mfc/mfc.h"

#include "toolbars/controls/ColorMenuButton.h"

#include <map>

#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/XmlDom.h"
#include "graphics/Color.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "toolbars/MenuBar.h"
#include "toolbars/ToolBar.h"

const UINT KVXTOOLBAR__GETDOCUMENTCOLORS = ::RegisterWindowMessageW(L"KVXTOOLBAR__GETDOCUMENTCOLORS");

namespace
{
constexpr DWORD kColorPopupBarStyle = 0x50402808;
constexpr int kNamedColorColumns = 14;

// The last colour chosen for every colour command.
std::map<UINT, COLORREF>& ColorCommandColors()
{
    static std::map<UINT, COLORREF> s_mapColors;
    return s_mapColors;
}
} // namespace

// ---- Colour popup ----

IMPLEMENT_DYNAMIC(CColorPopup, CKVXPPopupMenu)

BEGIN_MESSAGE_MAP(CColorPopup, CKVXPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                         LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                         int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic,
                         UINT uiCommandID)
    : m_bEnabledInCustomizeMode(FALSE),
      m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nRowsDockHorz, nColDockVert, colorAutomatic, uiCommandID)
{
}

CColorPopup::~CColorPopup() = default;

int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode)
        return -1;
    // The popup menu creates its bar, which builds its colour items.
    if (CKVXPPopupMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndColorBar.SetOwner(GetParent());
    m_wndColorBar.SetBarStyleWord(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS);
    PrepareBeforeShow(GetTopLevelFrame(), this);
    RecalcLayout();
    return 0;
}

CWnd* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName)
{
    auto* pButton = DYNAMIC_DOWNCAST(CKVXPColorMenuButton, GetParentButton());
    if (pButton == nullptr)
        return nullptr;
    CKVXPColorBar* pBar = pButton->CreateTearOffBar(m_wndColorBar);
    if (pBar == nullptr)
        return nullptr;
    if (!pBar->Create(pWndMain, kColorPopupBarStyle, uiID))
    {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyleWord(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    return pBar;
}

// ---- Colour menu button ----

IMPLEMENT_SERIAL(CKVXPColorMenuButton, CKVXPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CKVXPColorMenuButton::CKVXPColorMenuButton()
{
    InitDefaults();
}

CKVXPColorMenuButton::CKVXPColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, CPalette* pPalette)
    : CKVXPToolbarMenuButton(uiCmdID, nullptr, GetCmdImage(uiCmdID, FALSE), lpszText)
{
    InitDefaults();
    CKVXPColorBar::InitColors(pPalette, m_Colors);
    m_Color = GetColorByCmdID(uiCmdID);
}

CKVXPColorMenuButton::~CKVXPColorMenuButton() = default;

void CKVXPColorMenuButton::InitDefaults()
{
    m_Color = (COLORREF)-1;
    m_colorAutomatic = 0;
    m_nColumns = -1;
    m_nVertDockColumns = -1;
    m_nHorzDockRows = -1;
    m_bIsAutomaticButton = FALSE;
    m_bIsOtherButton = FALSE;
    m_bIsDocumentColors = FALSE;
    m_bStdColorDlg = FALSE;
    m_nColorSet = kColorsFromPalette;
}

COLORREF AFXAPI CKVXPColorMenuButton::GetColorByCmdID(UINT uiCmdID)
{
    const auto it = ColorCommandColors().find(uiCmdID);
    return it == ColorCommandColors().end() ? (COLORREF)-1 : it->second;
}

void AFXAPI CKVXPColorMenuButton::SetColorByCmdID(UINT uiCmdID, COLORREF color)
{
    ColorCommandColors()[uiCmdID] = color;
}

void CKVXPColorMenuButton::SetColor(COLORREF clr, BOOL bNotify)
{
    m_Color = clr;
    SetColorByCmdID(m_nID, clr);
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        m_pWndParent->InvalidateRect(m_rect);
    if (!bNotify)
        return;
    CList<CKVXPColorMenuButton*, CKVXPColorMenuButton*> lstButtons;
    CKVXPToolBar::FindButtonsOfClass(m_nID, lstButtons, this);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        lstButtons.GetNext(pos)->SetColor(clr, FALSE);
    const CObList& lstBars = CKVXPToolBar::GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPColorBar, lstBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetCommandID() == m_nID)
            pBar->SetColor(clr);
    }
}

void CKVXPColorMenuButton::SetColors(const CArray<COLORREF, COLORREF>& colors)
{
    m_Colors.Copy(colors);
    m_Palette.DeleteObject();
    m_nColorSet = kCustomColors;
}

void CKVXPColorMenuButton::SetNamedColors()
{
    const CKVXPNamedColorList& named = CKVXPColor::GetNamedColors();
    m_Colors.SetSize(named.GetSize());
    for (INT_PTR i = 0; i < named.GetSize(); i++)
        m_Colors[i] = named[i];
    m_Palette.DeleteObject();
    m_nColumns = kNamedColorColumns;
    m_nColorSet = kNamedColors;
}

void CKVXPColorMenuButton::EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_bIsAutomaticButton = bEnable;
    if (!bEnable)
        return;
    m_strAutomaticButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_colorAutomatic = colorAutomatic;
}

void CKVXPColorMenuButton::EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_bIsOtherButton = bEnable;
    if (!bEnable)
        return;
    m_strOtherButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_bStdColorDlg = !bAltColorDlg;
}

void CKVXPColorMenuButton::EnableDocumentColors(LPCWSTR lpszLabel, BOOL bEnable)
{
    m_bIsDocumentColors = bEnable;
    if (bEnable)
        m_strDocumentColorsLabel = lpszLabel != nullptr ? lpszLabel : L"";
}

BOOL AFXAPI CKVXPColorMenuButton::RunColorDialog(BOOL bSystemDialog, COLORREF colorDefault, COLORREF& colorRes)
{
    // The library's own colour dialog is not part of the program yet: without the system dialog no colour is
    // chosen.
    if (!bSystemDialog)
        return FALSE;
    CColorDialog dlg(colorDefault, CC_FULLOPEN | CC_ANYCOLOR);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

BOOL CKVXPColorMenuButton::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    return RunColorDialog(m_bStdColorDlg, colorDefault, colorRes);
}

CKVXPColorBar* CKVXPColorMenuButton::CreateTearOffBar(CKVXPColorBar& srcBar)
{
    return new CKVXPColorBar(srcBar, m_nID);
}

CKVXPPopupMenu* CKVXPColorMenuButton::CreatePopupMenuObject()
{
    CList<COLORREF, COLORREF> lstDocColors;
    if (m_bIsDocumentColors && m_pWndParent != nullptr)
    {
        CFrameWnd* pFrame = m_pWndParent->GetTopLevelFrame();
        if (pFrame != nullptr)
            pFrame->SendMessage(KVXTOOLBAR__GETDOCUMENTCOLORS, m_nID, reinterpret_cast<LPARAM>(&lstDocColors));
    }
    auto* pPopup = new CColorPopup(m_Colors, m_Color, m_bIsAutomaticButton ? m_strAutomaticButtonLabel.GetString() : nullptr,
                                   m_bIsOtherButton ? m_strOtherButtonLabel.GetString() : nullptr,
                                   m_bIsDocumentColors ? m_strDocumentColorsLabel.GetString() : nullptr, lstDocColors,
                                   m_nColumns, m_nHorzDockRows, m_nVertDockColumns, m_colorAutomatic, m_nID);
    pPopup->GetColorBar().SetUseSystemDialog(m_bStdColorDlg);
    return pPopup;
}

VARIANT* CKVXPColorMenuButton::GetValueAsVariant(VARIANT* pOut, VARTYPE vt)
{
    ::VariantInit(pOut);
    switch (vt)
    {
    case VT_I2:
        pOut->vt = VT_I2;
        pOut->iVal = static_cast<SHORT>(LOWORD(m_Color));
        break;
    case VT_I4:
    case VT_UNKNOWN:
        pOut->vt = VT_I4;
        pOut->lVal = static_cast<LONG>(m_Color);
        break;
    case VT_BSTR:
    {
        CString strName;
        CKVXPUtilities::GetColorName(&strName, m_Color);
        pOut->bstrVal = strName.AllocSysString();
        if (pOut->bstrVal == nullptr)
            AfxThrowOleException(E_OUTOFMEMORY);
        pOut->vt = VT_BSTR;
        break;
    }
    default:
        break;
    }
    return pOut;
}

void CKVXPColorMenuButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarMenuButton::CopyButtonFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPColorMenuButton, const_cast<CKVXPToolbarButton*>(&src));
    if (pSrc == nullptr)
        return;
    m_Color = pSrc->m_Color;
    SetColorByCmdID(m_nID, m_Color);
    m_Colors.Copy(pSrc->m_Colors);
    m_bIsAutomaticButton = pSrc->m_bIsAutomaticButton;
    m_bIsOtherButton = pSrc->m_bIsOtherButton;
    m_bIsDocumentColors = pSrc->m_bIsDocumentColors;
    m_colorAutomatic = pSrc->m_colorAutomatic;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_nColumns = pSrc->m_nColumns;
    m_nVertDockColumns = pSrc->m_nVertDockColumns;
    m_nHorzDockRows = pSrc->m_nHorzDockRows;
    m_bStdColorDlg = pSrc->m_bStdColorDlg;
    m_nColorSet = pSrc->m_nColorSet;
}

void CKVXPColorMenuButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_pWndParent = pWndParent;
    m_bInMenu = FALSE;
    if (pWndParent != nullptr && pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPMenuBar)))
        m_bText = TRUE;
    else if (pWndParent != nullptr && pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)))
    {
        m_bInMenu = TRUE;
        m_bText = TRUE;
    }
    m_bDrawDownArrow = TRUE;
}

void CKVXPColorMenuButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons)
{
    CKVXPToolbarMenuButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
    if (!m_bImage || GetImage() < 0 || pImages == nullptr)
        return;
    CPalette* pOldPalette = CKVXPColorBar::SelectColorPalette(pDC, m_Colors, m_Palette);

    CKVXPGlobalData* pGlobal = GetGlobalData();
    CRect rectStripe = pImages->m_rectLastImage;
    const int nStripe = GetUtilities()->ScaleByDpi(CKVXPToolBar::AreLargeIcons() && !m_bInMenu ? 8 : 4, m_pWndParent);
    rectStripe.top = rectStripe.bottom - nStripe;
    rectStripe.OffsetRect(0, 1);
    if (bHighlight && !bCustomizeMode && CKVXPVisualManager::GetCurrent()->m_bShadowHighlightedImage &&
        !IsHighContrast() && (m_nStyle & 0x70000) == 0)
    {
        pDC->FillSolidRect(rectStripe, pGlobal->m_clrBarShadow);
        rectStripe.OffsetRect(-1, -1);
    }
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    const COLORREF clrStripe =
        bDisabled ? pGlobal->m_clrBarShadow : (m_Color == (COLORREF)-1 ? m_colorAutomatic : m_Color);
    if (!OnDrawColorBox(pDC, rectStripe, clrStripe, m_bIsAutomaticButton, TRUE, FALSE))
    {
        CBrush brColor(clrStripe | 0x02000000);
        pDC->FillRect(rectStripe, &brColor);
        pDC->Draw3dRect(rectStripe, pGlobal->m_clrBarShadow, pGlobal->m_clrBarLight);
    }
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

int CKVXPColorMenuButton::DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const UINT nSavedID = m_nID;
    m_nID = 0;
    const int nWidth = CKVXPToolbarMenuButton::DrawInCommandList(pDC, rect, bSelected);
    m_nID = nSavedID;
    return nWidth;
}

// ---- Archive and XML ----

void CKVXPColorMenuButton::Serialize(CArchive& ar)
{
    CKVXPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << static_cast<int>(m_Colors.GetSize());
        for (INT_PTR i = 0; i < m_Colors.GetSize(); i++)
            ar << static_cast<DWORD>(m_Colors[i]);
        ar << m_nColumns << m_nHorzDockRows << m_nVertDockColumns << static_cast<int>(m_bIsAutomaticButton)
           << static_cast<int>(m_bIsOtherButton) << static_cast<int>(m_bIsDocumentColors) << m_strAutomaticButtonLabel
           << m_strOtherButtonLabel << m_strDocumentColorsLabel << static_cast<DWORD>(m_colorAutomatic)
           << m_bStdColorDlg;
        return;
    }
    int nColors = 0;
    ar >> nColors;
    m_Colors.SetSize(std::max(0, nColors));
    for (INT_PTR i = 0; i < m_Colors.GetSize(); i++)
    {
        DWORD dwColor = 0;
        ar >> dwColor;
        m_Colors[i] = dwColor;
    }
    int nAutomatic = 0;
    int nOther = 0;
    int nDocument = 0;
    DWORD dwAutomatic = 0;
    ar >> m_nColumns >> m_nHorzDockRows >> m_nVertDockColumns >> nAutomatic >> nOther >> nDocument >>
        m_strAutomaticButtonLabel >> m_strOtherButtonLabel >> m_strDocumentColorsLabel >> dwAutomatic >> m_bStdColorDlg;
    m_bIsAutomaticButton = nAutomatic;
    m_bIsOtherButton = nOther;
    m_bIsDocumentColors = nDocument;
    m_colorAutomatic = dwAutomatic;

    CList<CKVXPColorMenuButton*, CKVXPColorMenuButton*> lstButtons;
    CKVXPToolBar::FindButtonsOfClass(m_nID, lstButtons, this);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        const COLORREF clrOther = lstButtons.GetNext(pos)->m_Color;
        if (clrOther != (COLORREF)-1)
            m_Color = clrOther;
    }
}

void CKVXPColorMenuButton::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarMenuButton::WriteXmlAttributes(elem);
    if (m_colorAutomatic != (COLORREF)-1)
        elem.SetIntAttribute(L"colorAutomatic", static_cast<int>(m_colorAutomatic));
    if (m_bIsAutomaticButton && !m_strAutomaticButtonLabel.IsEmpty())
        elem.SetTextAttribute(L"automaticButtonLabel", m_strAutomaticButtonLabel);
    if (m_bIsOtherButton && !m_strOtherButtonLabel.IsEmpty())
        elem.SetTextAttribute(L"otherButtonLabel", m_strOtherButtonLabel);
    if (m_nColumns > 0)
        elem.SetIntAttribute(L"columns", m_nColumns);
    elem.SetIntAttribute(L"colorSet", m_nColorSet);
}

void CKVXPColorMenuButton::WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem)
{
    if (m_nColorSet != kCustomColors)
        return;
    CKVXPXmlElement elemColors = doc.CreateElement(L"colors");
    if (elemColors.IsEmpty())
        return;
    for (INT_PTR i = 0; i < m_Colors.GetSize(); i++)
    {
        CKVXPXmlElement elemColor = doc.CreateElement(L"color");
        if (elemColor.IsEmpty())
            continue;
        CString strColor;
        CKVXPUtilities::ColorToHexText(&strColor, m_Colors[i], TRUE);
        elemColor.SetText(strColor);
        elemColors.AppendChild(elemColor);
    }
    elem.AppendChild(elemColors);
}

void CKVXPColorMenuButton::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarMenuButton::ReadXmlAttributes(elem);
    const int nAutomatic = elem.GetIntAttribute(L"colorAutomatic", 0);
    if (nAutomatic != 0)
        m_colorAutomatic = static_cast<COLORREF>(nAutomatic);
    m_strAutomaticButtonLabel = elem.GetAttributeText(L"automaticButtonLabel");
    m_bIsAutomaticButton = !m_strAutomaticButtonLabel.IsEmpty();
    m_strOtherButtonLabel = elem.GetAttributeText(L"otherButtonLabel");
    m_bIsOtherButton = !m_strOtherButtonLabel.IsEmpty();
    m_nColumns = elem.GetIntAttribute(L"columns", -1);
    m_nColorSet = elem.GetIntAttribute(L"colorSet", kColorsFromPalette);
    if (m_nColorSet == kNamedColors)
        SetNamedColors();
}

void CKVXPColorMenuButton::ReadXmlChild(CKVXPXmlElement& elem)
{
    if (m_nColorSet != kCustomColors)
        return;
    m_Colors.RemoveAll();
    m_Palette.DeleteObject();
    if (elem.GetName().CompareNoCase(L"colors") != 0)
        return;
    CKVXPXmlNodeList children = elem.GetChildNodes();
    const long nCount = children.GetLength();
    for (long i = 0; i < nCount; i++)
    {
        CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() == 1)
            m_Colors.Add(CKVXPUtilities::ParseColorText(node.GetText(), TRUE, 0));
    }
}
