#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarEditBoxButton.h"

#include <algorithm>

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "core/Wnd.h"
#include "core/XmlDom.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"

IMPLEMENT_SERIAL(CKVXPToolbarEditBoxButton, CKVXPToolbarButton, 1)

BOOL CKVXPToolbarEditBoxButton::s_bFlat = TRUE;

namespace
{
constexpr int kDefaultEditWidth = 150;
// Archive versions: the context menu id from 6.41, the calculator from 6.72 (7.0 has neither), the prompt from 21.
constexpr int kVersionWithCalculator = 0x6071F;
constexpr int kVersion70 = 0x70000;
} // namespace

CKVXPToolbarEditBoxButton::CKVXPToolbarEditBoxButton()
{
    m_dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    m_iWidth = kDefaultEditWidth;
    Initialize();
}

CKVXPToolbarEditBoxButton::CKVXPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKVXPToolbarButton(uiID, iImage)
{
    m_dwStyle = dwStyle | WS_CHILD | WS_VISIBLE;
    m_iWidth = iWidth == 0 ? kDefaultEditWidth : iWidth;
    Initialize();
}

void CKVXPToolbarEditBoxButton::Initialize()
{
    if (!s_bPerWindowDpiWidths)
        m_iWidth = GetUtilities()->ScaleByDpi(m_iWidth);
    m_pWndEdit = nullptr;
    m_bChangingText = FALSE;
    m_bEditHorz = TRUE;
    m_bHot = FALSE;
    m_uiMenuResID = 0;
    m_bCalculator = FALSE;
    m_clrPrompt = (COLORREF)-1;
    m_nVertAlign = 6;
    m_bNoTwinCopy = FALSE;
}

CKVXPToolbarEditBoxButton::~CKVXPToolbarEditBoxButton()
{
    DestroyEdit();
}

void CKVXPToolbarEditBoxButton::DestroyEdit()
{
    if (m_pWndEdit == nullptr)
        return;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->DestroyWindow();
    delete m_pWndEdit;
    m_pWndEdit = nullptr;
}

CString CKVXPToolbarEditBoxButton::GetEditText() const
{
    CString str;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->GetWindowText(str);
    return str;
}

void CKVXPToolbarEditBoxButton::PutTextIntoEdit(const CString& strText)
{
    if (AfxGetSafeHwnd(m_pWndEdit) == nullptr)
        return;
    const BOOL bWasChanging = m_bChangingText;
    m_bChangingText = TRUE;
    m_pWndEdit->SetWindowText(strText);
    m_bChangingText = bWasChanging;
}

BOOL CKVXPToolbarEditBoxButton::IsEditVisible() const
{
    return AfxGetSafeHwnd(m_pWndEdit) != nullptr && (m_pWndEdit->GetStyle() & WS_VISIBLE) != 0;
}

BOOL CKVXPToolbarEditBoxButton::IsControlEnabledNow() const
{
    return !CKVXPToolBar::IsCustomizeMode() && (m_nStyle & TBBS_DISABLED) == 0;
}

// --- Windows ---

void CKVXPToolbarEditBoxButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_bStyleApplied = FALSE;

    if (m_pWndEdit != nullptr)
    {
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr && m_pWndEdit->GetParent() == pWndParent)
            return;
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_strContents = GetEditText();
        DestroyEdit();
    }
    if (AfxGetSafeHwnd(pWndParent) == nullptr)
        return;

    CRect rect = m_rect;
    rect.DeflateRect(GetEditMargin(pWndParent), GetEditVertMargin(pWndParent));
    rect.bottom = rect.top + GetUtilities()->GetTextHeight(pWndParent);

    m_pWndEdit = CreateEdit(pWndParent, rect);
    if (m_pWndEdit == nullptr)
        return;
    RepositionControl();
    m_pWndEdit->SetFont(GetUtilities()->GetRegularFont(m_pWndEdit, TRUE));
    const CString strWindow = GetEditText();
    if (!strWindow.IsEmpty())
        m_strContents = strWindow;
    else
        PutTextIntoEdit(m_strContents);
}

CKVXPEdit* CKVXPToolbarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    DWORD dwStyle = m_dwStyle;
    CKVXPEdit* pEdit = nullptr;
    if (m_bCreatingForDialog)
    {
        pEdit = new CKVXPEdit;
        dwStyle |= WS_TABSTOP;
    }
    else
    {
        pEdit = new CKVXPToolbarEditBoxCtrl(*this);
    }
    if (m_nVertAlign != -1)
        pEdit->SetVerticalTextAlignment(m_nVertAlign);
    if (!pEdit->Create(dwStyle, rect, pWndParent, m_nID))
    {
        delete pEdit;
        return nullptr;
    }
    pEdit->SendMessage(KVXM_ONSETCONTROLVMMODE, TRUE);
    if (m_bCalculator)
        pEdit->EnableCalculatorButton();
    if (!m_strPrompt.IsEmpty())
        pEdit->SetPrompt(m_strPrompt, m_clrPrompt, FALSE);
    if (CKVXPToolBar::IsCustomizeMode())
        pEdit->EnableWindow(FALSE);
    return pEdit;
}

void CKVXPToolbarEditBoxButton::SetPrompt(LPCWSTR lpszPrompt, COLORREF clrPrompt)
{
    m_strPrompt = lpszPrompt == nullptr ? L"" : lpszPrompt;
    m_clrPrompt = clrPrompt;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->SetPrompt(m_strPrompt, m_clrPrompt, m_pWndEdit->IsWindowVisible());
}

void CKVXPToolbarEditBoxButton::SetHot(BOOL bHot)
{
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    if (AfxGetSafeHwnd(m_pWndParent) != nullptr)
    {
        m_pWndParent->InvalidateRect(m_rect, TRUE);
        m_pWndParent->UpdateWindow();
    }
}

int CKVXPToolbarEditBoxButton::GetEditMargin(CWnd* pWnd)
{
    const CSize sizeCorner = CKVXPVisualManager::GetCurrent()->GetControlCornerSize(pWnd);
    return std::max<int>(sizeCorner.cx, GetUtilities()->ScaleByDpi(3, pWnd));
}

int CKVXPToolbarEditBoxButton::GetEditVertMargin(CWnd* pWnd)
{
    const CSize sizeCorner = CKVXPVisualManager::GetCurrent()->GetControlCornerSize(pWnd);
    return std::max<int>(sizeCorner.cy, GetUtilities()->ScaleByDpi(1, pWnd));
}

// --- Size and placement ---

CSize CKVXPToolbarEditBoxButton::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (!m_bVisible)
    {
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_pWndEdit->ShowWindow(SW_HIDE);
        ShowCompanionWindows(FALSE);
        return CSize(0, 0);
    }
    m_bEditHorz = bHorz;
    if (!bHorz)
    {
        if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
            m_pWndEdit->ShowWindow(SW_HIDE);
        ShowCompanionWindows(FALSE);
        m_sizeLabel = CSize(0, 0);
        return CKVXPToolbarButton::ComputeButtonSize(pDC, sizeDefault, bHorz);
    }

    if (!m_bHiddenByLayout && AfxGetSafeHwnd(m_pWndEdit) != nullptr)
    {
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        ShowCompanionWindows(TRUE);
    }
    const int nWidth = s_bPerWindowDpiWidths ? GetUtilities()->ScaleByDpi(m_iWidth, m_pWndParent) : m_iWidth;
    int cyLabel = 0;
    if (m_bTextBelow && !m_strText.IsEmpty() && AfxGetSafeHdc(pDC) != nullptr)
    {
        CRect rectText(0, 0, nWidth, sizeDefault.cy);
        pDC->DrawText(Translated(m_strText, 0, m_nID, this), rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeLabel = rectText.Size();
        cyLabel = m_sizeLabel.cy;
    }
    return CSize(nWidth, sizeDefault.cy + cyLabel);
}

void CKVXPToolbarEditBoxButton::RepositionControl()
{
    if (!IsEditVisible())
        return;
    int nHeight = GetUtilities()->GetTextHeight(m_pWndEdit);
    if (!s_bFlat)
        nHeight += 4;
    else if (GetGlobalData()->GetDpiScale(nullptr) < 1.1)
        nHeight += 2;

    const int nPad = GetUtilities()->ScaleByDpi(2, m_pWndParent);
    const int nOffset = m_sizeLabel.cy != 0 ? nPad : std::max(0, (m_rect.Height() - nHeight) / 2);
    const int nMargin = GetEditMargin(m_pWndParent);
    m_pWndEdit->SetWindowPos(nullptr, m_rect.left + nMargin, m_rect.top + nOffset,
                             m_rect.Width() - 2 * nMargin, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nPad, nPad));
    m_pWndEdit->SendMessage(EM_SETSEL, (WPARAM)-1, 0);
    m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CKVXPToolbarEditBoxButton::SetControlWidth(int iWidth)
{
    m_iWidth = iWidth;
    UnscaleDraggedWidth(m_iWidth);
    m_rect.right = m_rect.left + iWidth;
    RepositionControl();
}

void CKVXPToolbarEditBoxButton::ShowControl(BOOL bShow)
{
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
    {
        if (bShow)
        {
            m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
            RepositionControl();
        }
        else
        {
            m_pWndEdit->ShowWindow(SW_HIDE);
        }
    }
    ShowCompanionWindows(bShow);
}

void CKVXPToolbarEditBoxButton::ShowCompanionWindows(BOOL bShow)
{
    if (!bShow)
        ReleaseFocus();
    else if (m_bOnGlass)
        SetControlAeroMode(TRUE);
}

BOOL CKVXPToolbarEditBoxButton::ProcessClick(CWnd* /*pWnd*/, BOOL /*bDelay*/)
{
    return IsEditVisible();
}

void CKVXPToolbarEditBoxButton::SetStyleFlags(UINT nStyle)
{
    m_nStyle = nStyle;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
    {
        EnableControl(IsControlEnabledNow());
        m_bStyleApplied = TRUE;
    }
}

void CKVXPToolbarEditBoxButton::EnableControl(BOOL bEnable)
{
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->EnableWindow(bEnable);
}

void CKVXPToolbarEditBoxButton::ApplyFonts()
{
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr && AfxGetSafeHwnd(m_pWndParent) != nullptr)
        m_pWndEdit->SetFont(m_pWndParent->GetFont());
}

void CKVXPToolbarEditBoxButton::SetControlAeroMode(BOOL bOnGlass)
{
    CKVXPToolbarButton::SetControlAeroMode(bOnGlass);
    if (m_pWndEdit != nullptr)
        m_pWndEdit->SetGlass(bOnGlass);
}

BOOL CKVXPToolbarEditBoxButton::RecreateControl(CDC* /*pDC*/, LPARAM /*lParam*/)
{
    if (m_pWndEdit == nullptr)
        return FALSE;
    CWnd* pParent = m_pWndParent;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_strContents = GetEditText();
    DestroyEdit();
    AttachToParent(pParent);
    if (m_bOnGlass)
        SetControlAeroMode(TRUE);
    return TRUE;
}

// --- Notifications and twins ---

BOOL CKVXPToolbarEditBoxButton::HandleControlNotification(UINT uiNotifyCode)
{
    if (m_bNoTwinCopy)
        return TRUE;
    if (AfxGetSafeHwnd(m_pWndEdit) == nullptr || uiNotifyCode != EN_UPDATE)
        return FALSE;

    m_strContents = GetEditText();
    CObList lstButtons;
    CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarEditBoxButton, lstButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            pOther->SetContents(m_strContents, TRUE);
    }
    // Text put in by the button itself (from a twin) is not the user's: the toolbar leaves it unhandled.
    return !m_bChangingText;
}

void CKVXPToolbarEditBoxButton::SetContents(const CString& strText, BOOL bFromTwin)
{
    if (strText == m_strContents)
        return;
    m_strContents = strText;
    if (AfxGetSafeHwnd(m_pWndEdit) == nullptr)
        return;
    const BOOL bWasNoTwinCopy = m_bNoTwinCopy;
    m_bNoTwinCopy = !bFromTwin;
    PutTextIntoEdit(strText);
    m_bNoTwinCopy = bWasNoTwinCopy;
}

void CKVXPToolbarEditBoxButton::SyncFromTwinButtons()
{
    CObList lstButtons;
    CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarEditBoxButton, lstButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
        {
            CopyButtonFrom(*pOther);
            PutTextIntoEdit(m_strContents);
            return;
        }
    }
}

// --- Drawing ---

void CKVXPToolbarEditBoxButton::GetBorderRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (AfxGetSafeHwnd(m_pWndEdit) == nullptr || AfxGetSafeHwnd(m_pWndParent) == nullptr)
        return;
    m_pWndEdit->GetWindowRect(&rect);
    m_pWndParent->ScreenToClient(&rect);
    const CSize sizeCorner = CKVXPVisualManager::GetCurrent()->GetControlCornerSize(m_pWndEdit);
    if (sizeCorner == CSize(0, 0))
        rect.InflateRect(1, 1);
    else
        rect.InflateRect(GetUtilities()->ScaleByDpi(2, m_pWndParent), GetUtilities()->ScaleByDpi(1, m_pWndParent));
}

void CKVXPToolbarEditBoxButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                           BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                           BOOL bGrayDisabledButtons)
{
    if (!IsEditVisible())
    {
        CKVXPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CRect rectBorder;
    GetBorderRect(rectBorder);
    pVM->DrawEditBoxBorder(pDC, rectBorder, this, !s_bFlat || m_bHot, this);

    if (m_bTextBelow && bHorz && !m_strText.IsEmpty())
    {
        int nState = 0;
        if (bHighlight)
            nState = 2;
        else if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0)
            nState = 1;
        CRect rectLabel = rect;
        rectLabel.top = (rect.bottom + rectBorder.bottom - m_sizeLabel.cy) / 2;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(pVM->GetToolbarButtonTextColor(this, nState));
        pDC->DrawText(Translated(m_strText, 0, m_nID, this), rectLabel, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
}

HBRUSH CKVXPToolbarEditBoxButton::HandleCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    COLORREF clrText = 0;
    COLORREF clrBack = 0;
    HBRUSH hbr = CKVXPVisualManager::GetCurrent()->GetEditColors(m_pWndEdit, clrText, clrBack);
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBack);
    return hbr;
}

int CKVXPToolbarEditBoxButton::DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nBaseWidth = CKVXPToolbarButton::DrawInCommandList(pDC, rect, bSelected);
    CRect rectBox = rect;
    rectBox.left = rectBox.right - std::max(8, rect.Width() - nBaseWidth - 10);
    rectBox.DeflateRect(2, 2);
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillRect(rectBox, &pGlobal->m_brBtnFace);
    pDC->Draw3dRect(rectBox, pGlobal->m_clrBtnShadow, pGlobal->m_clrBtnShadow);
    return rect.Width();
}

CRect CKVXPToolbarEditBoxButton::GetInvalidateRect() const
{
    if (!m_bTextBelow || !m_bEditHorz || m_strText.IsEmpty())
        return m_rect;
    CRect rect = m_rect;
    const int nLeft = std::min<int>(rect.left, (m_rect.left + m_rect.right - m_sizeLabel.cx) / 2);
    const int nRight = std::max<int>(rect.right, (m_rect.left + m_rect.right + m_sizeLabel.cx) / 2);
    rect.left = nLeft;
    rect.right = nRight;
    // The button's height already holds the label under the edit.
    rect.bottom = std::max<int>(rect.bottom, m_rect.top + m_sizeLabel.cy);
    rect.InflateRect(1, 1);
    return rect;
}

// --- Tooltips and accessibility ---

BOOL CKVXPToolbarEditBoxButton::UpdateControlToolTip(CWnd* /*pWndParent*/, int /*nToolId*/, CToolTipCtrl* pToolTip,
                                                     LPCWSTR lpszText)
{
    if (AfxGetSafeHwnd(m_pWndEdit) == nullptr || AfxGetSafeHwnd(pToolTip) == nullptr)
        return FALSE;
    AddControlToToolTip(pToolTip, m_pWndEdit, GetControlToolTipText(lpszText));
    return TRUE;
}

BOOL CKVXPToolbarEditBoxButton::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    if (!CKVXPToolbarButton::FillAccessibilityInfo(pWnd, data) || !m_bEditHorz)
        return TRUE;
    data.m_nItemRole = ROLE_SYSTEM_TEXT;
    if ((m_nStyle & TBBS_DISABLED) != 0)
    {
        data.m_dwItemState = STATE_SYSTEM_UNAVAILABLE;
    }
    else
    {
        data.m_dwItemState = STATE_SYSTEM_FOCUSABLE;
        if (ControlHasFocus())
            data.m_dwItemState |= STATE_SYSTEM_FOCUSED;
    }
    if (!IsEditVisible())
        data.m_dwItemState |= STATE_SYSTEM_INVISIBLE;
    data.m_strItemAction = L"Edit";
    data.m_strItemValue = GetEditText();
    return TRUE;
}

// --- Value, copying and archive ---

VARIANT* CKVXPToolbarEditBoxButton::GetValueAsVariant(VARIANT* pOut, VARTYPE vt)
{
    return CKVXPUtilities::TextToVariant(pOut, m_strContents, vt == VT_UNKNOWN ? (VARTYPE)VT_BSTR : vt);
}

void CKVXPToolbarEditBoxButton::CopyButtonFrom(const CKVXPToolbarButton& s)
{
    CKVXPToolbarButton::CopyButtonFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarEditBoxButton, const_cast<CKVXPToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_strContents = pSrc->m_strContents;
    m_uiMenuResID = pSrc->m_uiMenuResID;
    m_bCalculator = pSrc->m_bCalculator;
    m_strPrompt = pSrc->m_strPrompt;
    m_clrPrompt = pSrc->m_clrPrompt;
    m_nVertAlign = pSrc->m_nVertAlign;
}

void CKVXPToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CKVXPToolbarButton::Serialize(ar);
    const int nVersion = CKVXPWorkspace::GetCurrentStoredVersion();
    const BOOL bMenuId = nVersion > kVersionWithMenuId && nVersion != kVersion70;
    const BOOL bCalculator = nVersion > kVersionWithCalculator && nVersion != kVersion70;
    const BOOL bPrompt = CKVXPWorkspace::GetCurrentStoredMajor() > kMajorWithPrompt;

    if (ar.IsLoading())
    {
        DWORD dwStyle = 0;
        ar >> m_iWidth;
        m_rect.right = m_rect.left + m_iWidth;
        ar >> dwStyle;
        m_dwStyle = dwStyle;
        ar >> m_strContents;
        if (bMenuId)
            ar >> m_uiMenuResID;
        if (bCalculator)
            ar >> m_bCalculator;
        if (bPrompt)
        {
            DWORD dwColor = 0;
            ar >> m_strPrompt;
            ar >> dwColor;
            m_clrPrompt = dwColor;
        }
        return;
    }

    // The stored text is the window's; a button without a window stores none.
    m_strContents = GetEditText();
    ar << m_iWidth;
    ar << m_dwStyle;
    ar << m_strContents;
    // Written under the reader's own conditions, so that an archive is never left with unread values.
    if (bMenuId)
        ar << m_uiMenuResID;
    if (bCalculator)
        ar << m_bCalculator;
    if (bPrompt)
    {
        ar << m_strPrompt;
        ar << (DWORD)m_clrPrompt;
    }
}

// --- XML ---

void CKVXPToolbarEditBoxButton::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::WriteXmlAttributes(elem);
    if (m_iWidth > 0)
        elem.SetIntAttribute(L"width", m_iWidth);
    if (!m_strPrompt.IsEmpty())
        elem.SetTextAttribute(L"prompt", m_strPrompt);
    if (m_clrPrompt != (COLORREF)-1)
        elem.SetIntAttribute(L"colorPrompt", (int)m_clrPrompt);
    if (m_bCalculator)
        elem.SetBoolAttribute(L"calculator", TRUE);
}

void CKVXPToolbarEditBoxButton::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::ReadXmlAttributes(elem);
    m_strContents = elem.GetText();
    m_iWidth = elem.GetIntAttribute(L"width", 0);
    m_strPrompt = elem.GetAttributeText(L"prompt");
    m_clrPrompt = (COLORREF)elem.GetIntAttribute(L"colorPrompt", -1);
    m_bCalculator = elem.GetBoolAttribute(L"calculator", FALSE);
}

// --- The button-content dialog ---

CWnd* CKVXPToolbarEditBoxButton::CreateContentControl(CWnd* pDialog, const CRect& rect)
{
    const BOOL bWasCreating = m_bCreatingForDialog;
    m_bCreatingForDialog = TRUE;
    CKVXPEdit* pEdit = CreateEdit(pDialog, rect);
    m_bCreatingForDialog = bWasCreating;
    if (pEdit == nullptr)
        return nullptr;
    pEdit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    pEdit->SetWindowText(m_strContents);
    pEdit->SetSel(0, -1);
    pEdit->SendMessage(EM_SCROLLCARET);
    return pEdit;
}

BOOL CKVXPToolbarEditBoxButton::AcceptContentValue(CWnd* pControl)
{
    if (AfxGetSafeHwnd(pControl) == nullptr)
        return TRUE;
    CString strText;
    pControl->GetWindowText(strText);
    SetContents(strText, TRUE);
    return TRUE;
}

// --- The edit window ---

BEGIN_MESSAGE_MAP(CKVXPToolbarEditBoxCtrl, CKVXPEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL CKVXPToolbarEditBoxCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
    {
        switch (pMsg->wParam)
        {
        case VK_TAB:
            if (CWnd* pParent = GetParent())
            {
                if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                    pNext->SetFocus();
            }
            return TRUE;
        case VK_RETURN:
        {
            CWnd* pTarget = GetOwner();
            if (pTarget == nullptr)
                pTarget = GetParent();
            if (AfxGetSafeHwnd(pTarget) != nullptr)
                pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(m_button.m_nID, 0), (LPARAM)m_hWnd);
            return TRUE;
        }
        case VK_ESCAPE:
            if (CWnd* pFrame = GetTopLevelFrame())
                pFrame->SetFocus();
            return TRUE;
        default:
            break;
        }
        if (::GetFocus() == m_hWnd && GetUtilities()->ProcessEditShortcut(this, (UINT)pMsg->wParam, TRUE))
            return TRUE;
    }
    return CKVXPEdit::PreTranslateMessage(pMsg);
}

void CKVXPToolbarEditBoxCtrl::OnFillBackground(CDC* pDC, CRect rect)
{
    if (rect.IsRectEmpty())
        return;
    if (!m_bVisualManagerStyle)
    {
        CKVXPEdit::OnFillBackground(pDC, rect);
        return;
    }
    COLORREF clrText = 0;
    COLORREF clrBack = 0;
    HBRUSH hbr = CKVXPVisualManager::GetCurrent()->GetEditColors(this, clrText, clrBack);
    if (hbr != nullptr)
        ::FillRect(pDC->GetSafeHdc(), rect, hbr);
    else
        pDC->FillSolidRect(rect, clrBack);
}

void CKVXPToolbarEditBoxCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CKVXPEdit::OnSetFocus(pOldWnd);
    m_button.SetHot(TRUE);
}

void CKVXPToolbarEditBoxCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CKVXPEdit::OnKillFocus(pNewWnd);
    m_button.SetHot(FALSE);
}

void CKVXPToolbarEditBoxCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CKVXPEdit::OnMouseMove(nFlags, point);
    m_button.SetHot(TRUE);
    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        GetUtilities()->TrackMouse(this, TME_LEAVE);
    }
}

void CKVXPToolbarEditBoxCtrl::OnMouseLeave()
{
    m_bTracked = FALSE;
    if (::GetFocus() != m_hWnd)
        m_button.SetHot(FALSE);
}

void CKVXPToolbarEditBoxCtrl::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (!CKVXPToolbarButton::TrackControlMenu(m_button.m_uiMenuResID, this, point))
        CKVXPEdit::OnContextMenu(pWnd, point);
}
