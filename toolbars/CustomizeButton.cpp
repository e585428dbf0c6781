#include "mfc/mfc.h"

#include "toolbars/CustomizeButton.h"

#include <algorithm>

#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "core/XmlDom.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"

IMPLEMENT_SERIAL(CCustomizeButton, CKVXPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace
{
constexpr UINT kIdsToolbarOptions = 17017;
constexpr UINT kIdsAddRemoveButtons = 17018;
constexpr UINT kIdsOneRow = 17027;
constexpr UINT kIdsTwoRows = 17028;
constexpr UINT kIdsMoreCommands = 17415;
constexpr UINT kPlaceholderCommand = 1;

// The tooltip part of the command's string resource: after the first newline, up to a second one.
CString LoadCommandTooltip(UINT nID)
{
    CString strResource;
    if (!strResource.LoadString(nID))
        return CString();
    const int iFirst = strResource.Find(L'\n');
    if (iFirst < 0)
        return CString();
    CString strTip = strResource.Mid(iFirst + 1);
    const int iSecond = strTip.Find(L'\n');
    if (iSecond >= 0)
        strTip = strTip.Left(iSecond);
    return strTip;
}
} // namespace

CCustomizeButton::CCustomizeButton() : CCustomizeButton(0, CString())
{
}

CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(iCustomizeCmdId), m_strCustomizeText(strCustomizeText), m_pToolbar(nullptr),
      m_bReduced(FALSE), m_bDrawMarks(TRUE), m_sizePadding(0, 0), m_bPadded(TRUE), m_bOnRebar(FALSE),
      m_bRightAligned(TRUE), m_lstOverflowButtons(10), m_bPlacing(FALSE)
{
}

CCustomizeButton::~CCustomizeButton() = default;

void CCustomizeButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarMenuButton::CopyButtonFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CKVXPToolbarButton*>(&src));
    if (pSrc == nullptr)
        return;
    m_iCustomizeCmdId = pSrc->m_iCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bReduced = pSrc->m_bReduced;
    m_bPadded = pSrc->m_bPadded;
    m_bRightAligned = pSrc->m_bRightAligned;
}

void CCustomizeButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarMenuButton::AttachToParent(pWndParent);
    m_pToolbar = DYNAMIC_DOWNCAST(CKVXPToolBar, pWndParent);
    m_bText = FALSE;
    m_bReduced = FALSE;
    m_bOnRebar = FALSE;
    if (m_pToolbar != nullptr && m_pToolbar->GetSafeHwnd() != nullptr)
    {
        CWnd* pBarParent = m_pToolbar->GetParent();
        m_bOnRebar = pBarParent != nullptr && pBarParent->IsKindOf(RUNTIME_CLASS(CReBar));
    }
}

void CCustomizeButton::RefreshCaption()
{
    if (m_iCustomizeCmdId != 0 && m_iCustomizeCmdId != -1)
        m_strText = CKVXPLibraryResourceScope::LoadLibraryString(kIdsToolbarOptions, L"Toolbar Options");
    else
        m_strText = CKVXPLibraryResourceScope::LoadLibraryString(kIdsMoreCommands, L"More commands");
}

CKVXPXmlElement& CCustomizeButton::CreateXmlElement(CKVXPXmlElement& elemOut, CKVXPXmlDocument& /*doc*/,
                                                    LPCWSTR /*lpszName*/, CKVXPXmlElement& /*elemParent*/)
{
    elemOut = CKVXPXmlElement();
    return elemOut;
}

int CCustomizeButton::GetGlyphStyle() const
{
    if (m_pToolbar == nullptr)
        return 0;
    // The toolbar keeps the option passed when the button was enabled; -1 leaves it to the look.
    if (m_pToolbar->m_iCustomizeCmdId != -1)
        return m_pToolbar->m_iCustomizeCmdId;
    return CKVXPVisualManager::GetCurrent()->GetToolbarCustomizeButtonStyle(m_pToolbar);
}

BOOL CCustomizeButton::UsesSeparateMarks() const
{
    return GetGlyphStyle() == 0;
}

int CCustomizeButton::GetMarkMargin() const
{
    return CKVXPVisualManager::GetCurrent()->GetToolbarCustomizeButtonMargin();
}

CSize CCustomizeButton::GetMarkSize() const
{
    // The toolbars have no wide-spacing option: the marks keep the standard image size.
    return CKVXPStdImages::GetImageSize();
}

CSize CCustomizeButton::ComputeButtonSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bReduced)
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        RefreshCaption();
    if (m_pToolbar != nullptr && !m_pToolbar->IsDocked())
        return CSize(0, 0);
    if (!UsesSeparateMarks())
        return sizeDefault;

    const int m = GetMarkMargin();
    const CSize sizeMark = GetMarkSize();
    return bHorz ? CSize(sizeMark.cx + 2 * m, sizeDefault.cy) : CSize(sizeDefault.cx, 2 * m + sizeMark.cy);
}

void CCustomizeButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* /*pImages*/, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                  BOOL /*bGrayDisabledButtons*/)
{
    const BOOL bDrawMarks = m_bDrawMarks;
    m_bDrawMarks = TRUE;
    if (m_bInMenu)
        return;

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bHighContrast = pGlobal->m_bBlackHighContrast || pGlobal->m_bWhiteHighContrast;
    const COLORREF clrText = !bCustomizeMode
                                 ? pManager->GetToolbarButtonTextColor(this, bHighlight && bHighContrast ? 2 : 0)
                                 : pGlobal->m_clrBarText;
    const int nScheme = !m_bOnGlass && (CKVXPDrawHelper::IsLightColor(clrText) || bHighContrast)
                            ? CKVXPStdImages::GetSchemeForBackground(clrText)
                            : 0;

    const BOOL bPressed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0 || m_pPopupMenu != nullptr;
    FillButtonFace(pDC, rect, bHighlight || m_pPopupMenu != nullptr, FALSE);

    if (bDrawMarks)
    {
        if (!UsesSeparateMarks())
        {
            CKVXPStdImages::DrawCentered(pDC, GetGlyphStyle() == 1 ? 42 : 41, rect, nScheme);
        }
        else
        {
            const int m = GetMarkMargin();
            const CSize sizeMark = GetMarkSize();
            const BOOL bArrow = m_iCustomizeCmdId > 0;
            const BOOL bChevron = !m_lstOverflowButtons.IsEmpty();
            const BOOL bBoth = bArrow && bChevron;
            const BOOL bShift = bPressed && pManager->IsPressedContentShifted();

            if (bArrow)
            {
                CRect rectArrow = rect;
                if (bHorz)
                    rectArrow.top = bBoth ? rect.CenterPoint().y : rect.bottom - 2 * m - sizeMark.cy;
                else
                    rectArrow.right = bBoth ? rect.CenterPoint().x : rect.left + 2 * m + sizeMark.cx;
                if (bShift)
                    rectArrow.OffsetRect(1, 1);
                CKVXPStdImages::DrawCentered(pDC, bHorz ? 0 : 9, rectArrow, nScheme);
            }
            if (bChevron)
            {
                CRect rectChevron = rect;
                if (bHorz)
                {
                    rectChevron.bottom = bBoth ? rect.CenterPoint().y : rect.top + 2 * m + sizeMark.cy;
                    rectChevron.DeflateRect(1, 0);
                }
                else
                {
                    rectChevron.left = bBoth ? rect.CenterPoint().x : rect.right - 2 * m - sizeMark.cx;
                    rectChevron.DeflateRect(0, 1);
                }
                if (bShift)
                    rectChevron.OffsetRect(1, 1);
                CKVXPStdImages::DrawCentered(pDC, bHorz ? 11 : 8, rectChevron, nScheme);
            }
        }
    }

    if (!bCustomizeMode)
    {
        if (bPressed)
            pManager->DrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && (m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)) == 0)
            pManager->DrawButtonBorder(pDC, this, rect, 2);
    }
}

void CCustomizeButton::CancelPopupState()
{
    CKVXPToolbarMenuButton::CancelPopupState();
    if (m_sizePadding != CSize(0, 0) && m_pToolbar != nullptr && m_pToolbar->GetSafeHwnd() != nullptr)
        m_pToolbar->InvalidateButton(m_pToolbar->IndexOfButton(this));
}

void CCustomizeButton::SetButtonRect(const CRect& rect)
{
    CKVXPToolbarMenuButton::SetButtonRect(rect);
    if (m_bPlacing || m_pToolbar == nullptr || m_pToolbar->GetCustomizeButton() != this)
        return;
    m_bPlacing = TRUE;
    m_pToolbar->ArrangeCustomizeButton();
    m_bPlacing = FALSE;
}

BOOL CCustomizeButton::RemoveOverflowButton(CKVXPToolbarButton* pButton)
{
    POSITION pos = m_lstOverflowButtons.Find(pButton);
    if (pos == nullptr)
        return FALSE;
    m_lstOverflowButtons.RemoveAt(pos);
    return TRUE;
}

CKVXPPopupMenu* CCustomizeButton::CreatePopupMenuObject()
{
    if (CKVXPToolBar::IsAltDragging() || m_bCustomizeLook || CKVXPToolBar::IsCustomizeMode())
        return nullptr;

    auto* pMenu = new CKVXPPopupMenu;
    const BOOL bRtl = m_pToolbar != nullptr && m_pToolbar->GetSafeHwnd() != nullptr &&
                      (m_pToolbar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    pMenu->SetRightAlign(m_bRightAligned && !bRtl);

    AddOverflowItems(pMenu);
    AddCustomizeItems(pMenu);

    if (m_pToolbar != nullptr)
    {
        CWnd* pTarget = m_pToolbar->GetOwner();
        if (pTarget == nullptr)
            pTarget = m_pToolbar->GetParent();
        pMenu->SetMessageWnd(pTarget);
        // The menu button hands its own message window to the popup once the window exists.
        SetMessageWnd(pTarget);
    }
    return pMenu;
}

void CCustomizeButton::AddOverflowItems(CKVXPPopupMenu* pMenu)
{
    BOOL bAnyItem = FALSE;
    for (POSITION pos = m_lstOverflowButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstOverflowButtons.GetNext(pos));
        if (pButton == nullptr)
            continue;
        if (pButton->IsSeparator())
        {
            if (!bAnyItem)
                continue;
            if (pos == nullptr)
                break;
        }

        CKVXPPopupMenuBar* pBar = pMenu->GetMenuBar();
        if (pButton->IsKindOf(RUNTIME_CLASS(CKVXPToolbarMenuButton)))
        {
            pMenu->InsertItemCopy(*pButton);
        }
        else if (pButton->m_nID != 0 && !pButton->IsSeparator())
        {
            CKVXPToolbarMenuButton item(pButton->m_nID, nullptr, pButton->m_bImage ? pButton->GetImage() : -1,
                                        pButton->m_strText, pButton->m_bUserButton);
            if (CKVXPToolBar::IsContentDialogCommand(pButton->m_nID))
                item.m_bContentDialogForTwins = pButton->GetControlHwnd() != nullptr;
            pMenu->InsertItemCopy(item);
        }
        else
        {
            pMenu->InsertSeparatorAt();
            bAnyItem = TRUE;
            continue;
        }
        bAnyItem = TRUE;

        CKVXPToolbarButton* pItem = pBar->GetButtonAt(pBar->GetButtonCount() - 1);
        if (pItem == nullptr || pItem->m_nID == 0 || pItem->m_nID == static_cast<UINT>(-1))
            continue;
        if (pItem->m_strText.IsEmpty() || pButton->IsKindOf(RUNTIME_CLASS(CKVXPToolbarComboBoxButton)))
        {
            const CString strTip = LoadCommandTooltip(pItem->m_nID);
            if (!strTip.IsEmpty())
                pItem->m_strText = strTip;
        }
        else if (CKVXPToolBar::IsContentDialogCommand(pItem->m_nID) && CKVXPToolBar::GetContentDialogOption() == 1)
        {
            pItem->m_strText += L"...";
            if (auto* pMenuItem = DYNAMIC_DOWNCAST(CKVXPToolbarMenuButton, pItem))
                pMenuItem->m_bTrailingDots = TRUE;
        }
        pItem->m_bText = TRUE;
    }
}

void CCustomizeButton::AddCustomizeItems(CKVXPPopupMenu* pMenu)
{
    if (m_iCustomizeCmdId <= 0)
        return;
    if (!m_lstOverflowButtons.IsEmpty())
        pMenu->InsertSeparatorAt();

    if (m_pToolbar == nullptr || !m_pToolbar->m_bAddRemoveList)
    {
        pMenu->InsertItemCopy(CKVXPToolbarButton(static_cast<UINT>(m_iCustomizeCmdId), -1, m_strCustomizeText));
        return;
    }

    // Toolbar groups do not exist yet: the list names this toolbar alone.
    HMENU hInner = ::CreatePopupMenu();
    HMENU hBarMenu = ::CreatePopupMenu();
    CString strName;
    if (m_pToolbar->GetSafeHwnd() != nullptr)
        m_pToolbar->GetWindowText(strName);
    strName.Trim();
    if (strName.IsEmpty())
        strName = CKVXPLibraryResourceScope::LoadLibraryString(kIdsUntitled, L"<Untitled>");
    CString strId;
    strId.Format(L"%d", m_pToolbar->GetDlgCtrlID());
    ::AppendMenuW(hBarMenu, MF_STRING, kPlaceholderCommand, strId);
    ::AppendMenuW(hInner, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hBarMenu), strName);
    ::AppendMenuW(hInner, MF_STRING, static_cast<UINT_PTR>(m_iCustomizeCmdId), m_strCustomizeText);

    CKVXPToolbarMenuButton addRemove(
        static_cast<UINT>(-1), hInner, -1,
        CKVXPLibraryResourceScope::LoadLibraryString(kIdsAddRemoveButtons, L"&Add or Remove Buttons"));
    ::DestroyMenu(hInner);
    pMenu->InsertItemCopy(addRemove);

    if (m_pToolbar->m_bHasDockingPartner && m_pToolbar->m_pDockingPartner != nullptr)
    {
        // The customize menu that toggles the rows comes with the customization manager; the entry shows the
        // choice the pair offers.
        const BOOL bOneRow = CKVXPToolBar::IsLiveToolbar(m_pToolbar->m_pDockingPartner) &&
                             m_pToolbar->GetDockBarRow() != nullptr &&
                             m_pToolbar->GetDockBarRow() == m_pToolbar->m_pDockingPartner->GetDockBarRow();
        pMenu->InsertItemCopy(CKVXPToolbarButton(
            static_cast<UINT>(kTwoRowsCommand), -1,
            bOneRow ? CKVXPLibraryResourceScope::LoadLibraryString(kIdsTwoRows, L"S&how Buttons on Two Rows")
                    : CKVXPLibraryResourceScope::LoadLibraryString(kIdsOneRow, L"S&how Buttons on One Row")));
    }
    pMenu->OpenWithFullMenus();
}

BOOL CCustomizeButton::InvokeOverflowItem(CKVXPPopupMenuBar* pMenuBar, CKVXPToolbarButton* pItem)
{
    if (m_pToolbar == nullptr || pMenuBar == nullptr)
        return FALSE;
    int iIndex = pMenuBar->IndexOfButton(pItem);
    if (iIndex < 0)
        return FALSE;
    if (!m_lstOverflowButtons.IsEmpty() &&
        static_cast<CKVXPToolbarButton*>(m_lstOverflowButtons.GetHead())->IsSeparator())
        iIndex++;
    POSITION pos = iIndex < m_lstOverflowButtons.GetCount() ? m_lstOverflowButtons.FindIndex(iIndex) : nullptr;
    if (pos == nullptr)
        return FALSE;
    auto* pButton = static_cast<CKVXPToolbarButton*>(m_lstOverflowButtons.GetAt(pos));
    if (pButton == nullptr)
        return FALSE;

    if (m_pToolbar->HandleButtonClick(pButton) || pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
        return TRUE;
    CKVXPToolBar::AddCommandUsage(pButton->m_nID);
    // The user tools manager does not exist yet: its commands go out as ordinary commands.
    if (pButton->CloseDropDown())
        return TRUE;

    CWnd* pTarget = m_pToolbar->GetOwner();
    if (pTarget == nullptr)
        pTarget = m_pToolbar->GetParent();
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->PostMessage(WM_COMMAND, pButton->m_nID);
    return TRUE;
}
