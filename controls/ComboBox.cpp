#include "mfc/mfc.h"

#include "controls/ComboBox.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "docking/BaseControlBar.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"

IMPLEMENT_DYNAMIC(CKVXPComboBox, CComboBox)

int CKVXPComboBox::s_nItemCountLimit = 100;
int CKVXPComboBox::s_nDefaultAutoDropWidth = 0;
int CKVXPComboBox::s_nDefaultFocusUnderline = 2;
BOOL CKVXPComboBox::s_bSkipSameSelection = TRUE;

namespace
{
// Sent to itself when the non-client area or the parent under the combo must be repainted after a change.
constexpr UINT KVXP_WM_COMBO_REDRAW = WM_USER + 1001;
}

BEGIN_MESSAGE_MAP(CKVXPComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
    ON_CONTROL_REFLECT_EX(CBN_SELENDCANCEL, OnSelEndCancel)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT_EX(CBN_EDITUPDATE, OnEditUpdate)
END_MESSAGE_MAP()

CKVXPComboBox::CKVXPComboBox()
{
    m_bVisualManagerStyle = GetGlobalData()->m_bControlsUseVisualManager;
}

CKVXPComboBox::~CKVXPComboBox() = default;

int CKVXPComboBox::ScaleByDpi(int nValue)
{
    return GetUtilities()->ScaleByDpi(nValue, GetSafeHwnd() != nullptr ? this : nullptr);
}

int CKVXPComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetupParts();
    return 0;
}

void CKVXPComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // Created by CreateWindow the parts are set up in WM_CREATE; here only for windows placed on a template.
    if (::IsWindow(m_hWnd) && ::GetWindow(m_hWnd, GW_CHILD) != nullptr)
        SetupParts();
}

void CKVXPComboBox::SetupParts()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const DWORD dwKind = GetStyle() & 0x3;
    if (::GetAwarenessFromDpiAwarenessContext(::GetWindowDpiAwarenessContext(m_hWnd)) == DPI_AWARENESS_PER_MONITOR_AWARE &&
        dwKind != CBS_SIMPLE)
        ModifyStyle(CBS_NOINTEGRALHEIGHT, 0);

    // Edit part. Typed text is completed by the edit part, so auto-complete needs it as well.
    const BOOL bCompletes = m_bAutoComplete && dwKind == CBS_DROPDOWN;
    if ((m_bOnGlass || m_bVisualManagerStyle || !m_strPrompt.IsEmpty() || !m_strMessage.IsEmpty() || m_bCheckItems ||
         bCompletes) &&
        (dwKind == CBS_DROPDOWN || dwKind == CBS_SIMPLE))
    {
        if (m_wndEdit.GetSafeHwnd() == nullptr)
        {
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            {
                WCHAR szClass[16] = {};
                ::GetClassNameW(hChild, szClass, (int)std::size(szClass));
                if (::lstrcmpiW(szClass, L"Edit") == 0 && CWnd::FromHandlePermanent(hChild) == nullptr)
                {
                    m_wndEdit.SubclassWindow(hChild);
                    break;
                }
            }
        }
        if (m_wndEdit.GetSafeHwnd() != nullptr)
        {
            m_wndEdit.SetGlass(m_bOnGlass);
            m_wndEdit.SetVisualManagerStyle(m_bVisualManagerStyle);
            m_wndEdit.SetVerticalTextAlignment(6);
            if (!m_strPrompt.IsEmpty())
                m_wndEdit.SetPrompt(m_strPrompt, m_clrPrompt, FALSE, FALSE);
            m_wndEdit.SetOwningComboBox(bCompletes ? this : nullptr);
        }
    }

    // List part.
    if ((IsCustomDrawn() || m_bCheckItems) && m_wndList.GetSafeHwnd() == nullptr)
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetGlobalData()->GetComboBoxInfo(m_hWnd, &info) && info.hwndList != nullptr &&
            CWnd::FromHandlePermanent(info.hwndList) == nullptr && m_wndList.SubclassWindow(info.hwndList))
        {
            m_wndList.SetOwnerCombo(this);
            if (dwKind == CBS_SIMPLE && CKVXPVisualManager::GetCurrent()->IsOwnerDrawScrollBar() &&
                (m_wndList.GetStyle() & WS_VSCROLL) != 0)
            {
                m_wndList.ModifyStyle(WS_VSCROLL, 0);
                m_bListScrollOwned = TRUE;
            }
            UpdateItemHeight();
            if (dwKind == CBS_SIMPLE)
                PostMessage(KVXP_WM_COMBO_REDRAW, 0);
        }
    }

    if ((GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR)) != 0)
        PostMessage(KVXP_WM_COMBO_REDRAW, 1);
    m_nInitialDroppedWidth = GetDroppedWidth();
}

void CKVXPComboBox::OnDestroy()
{
    if (m_bCaptured && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bCaptured = FALSE;
    m_bDropped = FALSE;
    CComboBox::OnDestroy();
}

BOOL CKVXPComboBox::IsCustomDrawn()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    return (m_bVisualManagerStyle || m_bCheckItems) && (!pGlobal->m_bIsVistaOrLater || (pGlobal->m_nControlDefault & 0x80) != 0);
}

BOOL CKVXPComboBox::IsOnToolbar() const
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPToolBar));
}

BOOL CKVXPComboBox::UsesFocusUnderline()
{
    const int nMode = m_nSelectionBar == 2 ? s_nDefaultFocusUnderline : m_nSelectionBar;
    return nMode == 1;
}

void CKVXPComboBox::SetPrompt(LPCWSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    const CString strPrompt = lpszPrompt == nullptr ? L"" : lpszPrompt;
    const BOOL bChanged = strPrompt != m_strPrompt || clrPrompt != m_clrPrompt;
    m_strPrompt = strPrompt;
    m_clrPrompt = clrPrompt;
    if (GetSafeHwnd() == nullptr)
        return;
    SetupParts();
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SetPrompt(m_strPrompt, m_clrPrompt, bRedraw, FALSE);
    if (bRedraw && bChanged)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CKVXPComboBox::SetMessageText(LPCWSTR lpszText, COLORREF clrText, BOOL bRedraw)
{
    const CString strText = lpszText == nullptr ? L"" : lpszText;
    const BOOL bChanged = strText != m_strMessage || clrText != m_clrMessage;
    m_strMessage = strText;
    m_clrMessage = clrText;
    if (GetSafeHwnd() == nullptr)
        return;
    SetupParts();
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SetMessageText(m_strMessage, m_clrMessage, bRedraw, FALSE);
    if (bRedraw && bChanged)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

CString CKVXPComboBox::GetShownPrompt()
{
    if (!m_strMessage.IsEmpty())
        return m_strMessage;
    if (m_strPrompt.IsEmpty())
        return CString();
    CString strText;
    if (m_bCheckItems)
        GetCheckedItemsText(strText);
    else
        GetWindowText(strText);
    return strText.IsEmpty() ? m_strPrompt : CString();
}

// ---- Item records ----

void CKVXPComboBox::EnsureItemData(int nIndex)
{
    if (nIndex < 0)
        return;
    if ((int)m_arItemData.size() <= nIndex)
    {
        const size_t nStep = std::clamp<size_t>(m_arItemData.size() / 8, 4, 1024);
        m_arItemData.reserve(std::max(m_arItemData.capacity(), (size_t)nIndex + nStep));
        m_arItemData.resize((size_t)nIndex + 1);
    }
}

void CKVXPComboBox::SetImageList(HIMAGELIST hImageList, int nMargin)
{
    m_hImageList = hImageList;
    m_nImageMargin = nMargin;
    m_nImageWidth = m_nImageHeight = 0;
    if (hImageList != nullptr)
        ::ImageList_GetIconSize(hImageList, &m_nImageWidth, &m_nImageHeight);
    if (GetSafeHwnd() != nullptr)
    {
        RecalcItemHeight();
        UpdateItemHeight();
    }
}

void CKVXPComboBox::SetItemImage(int nIndex, int nImage)
{
    EnsureItemData(nIndex);
    if (nIndex >= 0)
        m_arItemData[(size_t)nIndex].nImage = nImage;
}

void CKVXPComboBox::SetItemIndent(int nIndex, int nIndent)
{
    EnsureItemData(nIndex);
    if (nIndex >= 0)
        m_arItemData[(size_t)nIndex].nIndent = nIndent;
}

void CKVXPComboBox::SetItemSeparator(int nIndex, BOOL bSeparator)
{
    EnsureItemData(nIndex);
    if (nIndex >= 0)
        m_arItemData[(size_t)nIndex].bSeparator = bSeparator;
}

int CKVXPComboBox::GetItemImage(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_arItemData.size() ? m_arItemData[(size_t)nIndex].nImage : -1;
}

int CKVXPComboBox::GetItemIndent(int nIndex) const
{
    if (nIndex < 0 || (GetSafeHwnd() != nullptr && nIndex >= GetCount()))
        return -1;
    return nIndex < (int)m_arItemData.size() ? m_arItemData[(size_t)nIndex].nIndent : 0;
}

BOOL CKVXPComboBox::HasItemSeparator(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_arItemData.size() && m_arItemData[(size_t)nIndex].bSeparator;
}

void CKVXPComboBox::ItemsChanged()
{
    m_nMaxItemWidth = GetCount() < s_nItemCountLimit ? -1 : 0;
}

// ---- Item height and size ----

int CKVXPComboBox::GetDefaultItemHeight()
{
    int nHeight = m_nItemHeight;
    if (nHeight < 0)
        nHeight = GetUtilities()->GetTextHeight(this);
    if (IsOnToolbar())
        nHeight -= ScaleByDpi(1);
    return nHeight;
}

void CKVXPComboBox::RecalcItemHeight(CWnd* /*pWndPaint*/)
{
    m_nTextMargin = ScaleByDpi(2);
    CFont* pFont = GetSafeHwnd() != nullptr ? GetFont() : nullptr;
    CFont* pRegular = GetUtilities()->GetRegularFont(this);
    if (pFont != nullptr && pRegular != nullptr && pFont->GetSafeHandle() != pRegular->GetSafeHandle())
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(pFont);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        m_nItemHeight = tm.tmHeight + ScaleByDpi(4);
    }
    else
    {
        m_nItemHeight = GetUtilities()->GetTextHeight(this);
    }
    if (m_nImageHeight > 0)
        m_nItemHeight = std::max(m_nItemHeight, m_nImageHeight + 2 * m_nImageMargin);
    if (m_bCheckItems)
        m_nItemHeight = std::max(m_nItemHeight, (int)CKVXPVisualManager::GetCurrent()->GetCheckBoxSize().cy);
    m_nItemHeight += 2 * m_nItemSpacing;
    if ((GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == CBS_OWNERDRAWFIXED && GetSafeHwnd() != nullptr)
    {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_COMBOBOX;
        mis.CtlID = GetDlgCtrlID();
        mis.itemID = 0;
        mis.itemHeight = (UINT)GetDefaultItemHeight();
        MeasureItem(&mis);
        SetItemHeight(0, std::max((UINT)GetDefaultItemHeight(), mis.itemHeight));
    }
}

void CKVXPComboBox::UpdateItemHeight()
{
    if (GetSafeHwnd() == nullptr || (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != CBS_OWNERDRAWFIXED)
        return;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = GetDlgCtrlID();
    mis.itemID = 0;
    SendMessage(WM_MEASUREITEM, (WPARAM)mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    const int nHeight = std::max((int)mis.itemHeight, GetDefaultItemHeight());
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SendMessage(LB_SETITEMHEIGHT, 0, nHeight);
    if (!IsOnToolbar())
        SetItemHeight(-1, (UINT)nHeight);
}

CSize CKVXPComboBox::GetItemSize(CDC* pDC, int nIndex)
{
    CSize size(0, 0);
    if (m_pItemDrawer != nullptr && m_pItemDrawer->OnMeasureDropDownItem(pDC, nIndex, size, m_bItemDrawerForDialog))
        return size;
    CString str;
    if ((GetStyle() & CBS_HASSTRINGS) != 0 || !IsOwnerDraw())
        GetLBText(nIndex, str);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    size = pDC->GetTextExtent(str);
    size.cx += std::max(0, GetItemIndent(nIndex)) + 2 * m_nTextMargin + tm.tmAveCharWidth;
    const CSize sizeImage = GetImageSize();
    if (sizeImage.cx > 0)
        size.cx += sizeImage.cx + ScaleByDpi(2);
    size.cy = std::max(size.cy, sizeImage.cy);
    return size;
}

int CKVXPComboBox::GetMaxItemWidth()
{
    const int nCount = GetCount();
    if (nCount <= 0 || nCount >= s_nItemCountLimit)
        return 0;
    if (m_nMaxItemWidth >= 0)
        return m_nMaxItemWidth;
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    int nWidth = 0;
    for (int i = 0; i < nCount; i++)
        nWidth = std::max(nWidth, (int)GetItemSize(&dc, i).cx);
    dc.SelectObject(pOld);
    m_nMaxItemWidth = nWidth + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
    return m_nMaxItemWidth;
}

void CKVXPComboBox::AdjustDroppedWidth()
{
    if (GetSafeHwnd() == nullptr || GetAutoDropWidth() == 0)
        return;
    CKVXPUtilities* pUtil = GetUtilities();
    int nWidth = GetMaxItemWidth();
    if (nWidth <= 0)
        return;
    nWidth += 2 * ScaleByDpi(2);
    if (UsesFocusUnderline())
        nWidth += ScaleByDpi(6);
    CRect rectWork;
    pUtil->GetWindowMonitorRect(&rectWork, this, TRUE);
    if (!rectWork.IsRectEmpty())
        nWidth = std::min(nWidth, rectWork.Width());
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    if (rectWnd.Width() < nWidth)
        SetDroppedWidth((UINT)nWidth);
}

// ---- Drop-down state, hover and keys ----

BOOL CKVXPComboBox::OnDropDown()
{
    AdjustDroppedWidth();
    if (m_bCaptured && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bCaptured = FALSE;
    m_bDropped = TRUE;
    m_bHighlighted = FALSE;
    m_nSelectionAtDropDown = GetCurSel();
    RedrawAll();
    return FALSE;
}

BOOL CKVXPComboBox::OnCloseUp()
{
    m_bDropped = FALSE;
    m_bHighlighted = FALSE;
    if (m_bAutoComplete && GetCurSel() < 0)
    {
        CString strText;
        GetWindowText(strText);
        const int nFound = FindStringExact(-1, strText);
        if (nFound >= 0)
            SetCurSel(nFound);
    }
    RedrawAll();
    m_wndList.ResetPending();
    return FALSE;
}

BOOL CKVXPComboBox::OnSelEndCancel()
{
    if (m_bRestoreSelectionOnCancel && m_bDropped && (GetStyle() & 0x3) == CBS_DROPDOWNLIST)
        SetCurSel(m_nSelectionAtDropDown);
    return FALSE;
}

BOOL CKVXPComboBox::OnSelChange()
{
    m_strMessage.Empty();
    const int nOldImage = m_nEditImageIndex;
    RefreshEditImage();
    if (m_bVisualManagerStyle || nOldImage != m_nEditImageIndex)
        RedrawAll();
    return FALSE;
}

BOOL CKVXPComboBox::OnEditUpdate()
{
    m_strMessage.Empty();
    if (m_bCheckItems)
        OnEditTextUpdated();
    return FALSE;
}

void CKVXPComboBox::RefreshEditImage()
{
    m_nEditImageIndex = GetSafeHwnd() != nullptr ? GetItemImage(GetCurSel()) : -1;
}

void CKVXPComboBox::RedrawAll()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

int CKVXPComboBox::FindAutoCompleteString(const CString& strTyped, CString& strCompleted)
{
    strCompleted.Empty();
    if (strTyped.IsEmpty() || GetSafeHwnd() == nullptr)
        return -1;
    const int nFound = FindString(-1, strTyped);
    if (nFound < 0)
        return -1;
    GetLBText(nFound, strCompleted);
    if (!m_bDropped)
    {
        SetCurSel(nFound);
        const int nOldImage = m_nEditImageIndex;
        RefreshEditImage();
        if (nOldImage != m_nEditImageIndex)
            RedrawAll();
    }
    return nFound;
}

void CKVXPComboBox::SetButtonHighlight(BOOL bHighlight)
{
    if (m_bHighlighted == bHighlight)
        return;
    m_bHighlighted = bHighlight;
    RedrawWindow(m_rectBtn, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
}

void CKVXPComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if ((nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && !m_bDropped)
    {
        const BOOL bOver = m_rectBtn.PtInRect(point);
        if (bOver && !m_bCaptured)
        {
            SetCapture();
            m_bCaptured = TRUE;
        }
        else if (!bOver && m_bCaptured)
        {
            m_bCaptured = FALSE;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        }
        SetButtonHighlight(bOver);
    }
    Default();
}

void CKVXPComboBox::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_bCaptured)
    {
        m_bCaptured = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    SetButtonHighlight(FALSE);
    Default();
}

void CKVXPComboBox::OnCancelMode()
{
    Default();
    if (m_bCaptured)
    {
        m_bCaptured = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    SetButtonHighlight(FALSE);
}

void CKVXPComboBox::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    if (!GetShownPrompt().IsEmpty())
        m_bHighlighted = TRUE;
    if (m_bVisualManagerStyle || !GetShownPrompt().IsEmpty())
        RedrawAll();
}

void CKVXPComboBox::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    if (!GetShownPrompt().IsEmpty())
        m_bHighlighted = FALSE;
    if (m_bVisualManagerStyle || !GetShownPrompt().IsEmpty())
        RedrawAll();
}

BOOL CKVXPComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (m_bDropped && pMsg->message == WM_CONTEXTMENU)
        return TRUE;
    if (m_bCheckItems)
    {
        if (pMsg->message == WM_KEYDOWN && (m_bDropped || IsSimple()) && m_wndList.GetSafeHwnd() != nullptr)
        {
            const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
            if ((pMsg->wParam == VK_RETURN && bCtrl) ||
                (pMsg->wParam == VK_SPACE && (bCtrl || m_wndEdit.GetSafeHwnd() == nullptr)))
            {
                m_wndList.ToggleItemCheck(m_wndList.GetCurSel());
                return TRUE;
            }
        }
        if (pMsg->message == WM_MOUSEWHEEL && m_wndEdit.GetSafeHwnd() != nullptr)
            return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

// ---- Painting ----

namespace
{
COLORREF DimmedWindowTextColor()
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (pGlobal->m_nBitsPerPixel > 0 && pGlobal->m_nBitsPerPixel <= 8)
        return pGlobal->m_clrGrayedText;
    return CKVXPDrawHelper::MixColorsByPercent(pGlobal->m_clrWindowText, pGlobal->m_clrWindow, 55);
}
}

void CKVXPComboBox::OnNcPaint()
{
    if (!(m_bVisualManagerStyle || m_bOnGlass))
    {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    CKVXPVisualManager::GetCurrent()->DrawControlBorder(&dc, rectWindow, this, m_bOnGlass);
}

BOOL CKVXPComboBox::OnEraseBkgnd(CDC* pDC)
{
    if (m_bVisualManagerStyle)
        return TRUE;
    return CComboBox::OnEraseBkgnd(pDC);
}

void CKVXPComboBox::OnPaint()
{
    BOOL bDrawPrompt = FALSE;
    if (!m_strPrompt.IsEmpty() || !m_strMessage.IsEmpty())
    {
        const CString strShown = GetShownPrompt();
        if (m_wndEdit.GetSafeHwnd() != nullptr)
        {
            if (!m_strMessage.IsEmpty())
                m_wndEdit.SetMessageText(m_strMessage, m_clrMessage, FALSE, FALSE);
            else
                m_wndEdit.SetPrompt(strShown, m_clrPrompt, FALSE, FALSE);
        }
        else
        {
            bDrawPrompt = !strShown.IsEmpty();
        }
    }
    if (!(m_bVisualManagerStyle || m_bOnGlass || bDrawPrompt))
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc, bDrawPrompt);
}

void CKVXPComboBox::OnDraw(CDC* pDCPaint, BOOL bDrawPrompt)
{
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CKVXPGlobalData* pGlobal = GetGlobalData();
    CRect rectClient;
    GetClientRect(&rectClient);
    if (rectClient.IsRectEmpty())
        return;

    // Drawn off screen so that the face does not flicker under the mouse.
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDCPaint);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(pDCPaint, rectClient.Width(), rectClient.Height());
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    CDC* pDC = &dcMem;
    CFont* pOldFont = pDC->SelectObject(GetFont());
    pDC->SetBkMode(TRANSPARENT);

    const BOOL bSimple = IsSimple();
    const BOOL bHighContrast = IsHighContrast();
    const CSize sizeCorner = pVM->GetControlCornerSize(this);
    CWnd* pParent = GetParent();
    const BOOL bRounded = sizeCorner.cx > 0 && sizeCorner.cy > 0 &&
                          (pParent == nullptr || pParent->SendMessage(KVXM_ROUNDED_CORNERS_ALLOWED, 0,
                                                                      reinterpret_cast<LPARAM>(m_hWnd)) != 0);
    const BOOL bVM = m_bVisualManagerStyle && !bHighContrast;
    const COLORREF clrBorder = bVM ? pVM->GetComboBoxBorderColor(this, FALSE) : pGlobal->m_clrBtnShadow;
    const COLORREF clrFace = bVM ? pVM->GetComboBoxFrameColor(this) : pGlobal->m_clrWindow;
    const BOOL bDisabled = !IsWindowEnabled();

    // Face.
    if (bSimple)
    {
        CRect rectTop = rectClient;
        if (m_wndList.GetSafeHwnd() != nullptr)
        {
            CRect rectList;
            m_wndList.GetWindowRect(&rectList);
            ScreenToClient(&rectList);
            rectTop.bottom = rectList.top;
        }
        GetUtilities()->DrawParentBackground(this, pDC);
        pDC->FillSolidRect(rectTop, pGlobal->m_clrWindow);
    }
    else if (!bRounded || bHighContrast)
    {
        pDC->FillSolidRect(rectClient, clrFace);
    }
    else
    {
        GetUtilities()->DrawParentBackground(this, pDC);
        CBrush brFace(clrFace);
        CPen penFace(PS_SOLID, 1, clrFace);
        CBrush* pOldBr = pDC->SelectObject(&brFace);
        CPen* pOldPen = pDC->SelectObject(&penFace);
        CRect rectInner = rectClient;
        rectInner.DeflateRect(1, 1);
        pDC->RoundRect(rectInner, CPoint(sizeCorner.cx - 1, sizeCorner.cy - 1));
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBr);
    }

    // Prompt or text.
    const BOOL bTrailingLeft = IsTrailingLeft();
    BOOL bDrewText = FALSE;
    if (bDrawPrompt)
    {
        const BOOL bMessage = !m_strMessage.IsEmpty();
        COLORREF clrPrompt = bMessage ? m_clrMessage : m_clrPrompt;
        if (clrPrompt == (COLORREF)-1)
            clrPrompt = m_bVisualManagerStyle ? pVM->GetPromptTextColor() : DimmedWindowTextColor();
        if (bHighContrast && !CKVXPDrawHelper::IsColorDifferent(clrPrompt, clrFace, 0.25))
            clrPrompt = CKVXPDrawHelper::GrayForBackground(clrFace, clrPrompt, 0.25);
        CRect rectPrompt = rectClient;
        const int nInset = ScaleByDpi(4);
        if (bTrailingLeft)
            rectPrompt.right -= nInset;
        else
            rectPrompt.left += nInset;
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if ((GetExStyle() & WS_EX_RIGHT) != 0)
            nFormat |= DT_RIGHT;
        if (m_bOnGlass)
        {
            pVM->DrawTextOnGlass(pDC, bMessage ? m_strMessage : m_strPrompt, rectPrompt, nFormat, 0, clrPrompt);
        }
        else
        {
            pDC->SetTextColor(clrPrompt);
            pDC->DrawText(bMessage ? m_strMessage : m_strPrompt, rectPrompt, nFormat);
        }
    }
    else if (!bSimple && !IsOwnerDraw())
    {
        if (!pVM->DrawComboBoxText(pDC, this))
        {
            if (m_bVisualManagerStyle)
            {
                CRect rectText = rectClient;
                rectText.DeflateRect(2, 2);
                const int nButton = ::GetSystemMetrics(SM_CXVSCROLL);
                if (bTrailingLeft)
                    rectText.left += nButton + ScaleByDpi(4);
                else
                    rectText.right -= nButton;
                COLORREF clrText = pVM->DrawDropDownListItem(pDC, this, GetCurSel(), rectText, ::GetFocus() == m_hWnd,
                                                             ::GetFocus() == m_hWnd);
                if (bDisabled)
                    clrText = pVM->GetDisabledTextColor();
                CString strText;
                GetWindowText(strText);
                rectText.DeflateRect(m_nTextMargin, 0);
                UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
                if ((GetExStyle() & WS_EX_RIGHT) != 0)
                    nFormat |= DT_RIGHT;
                pDC->SetTextColor(clrText);
                pDC->DrawText(strText, rectText, nFormat);
                bDrewText = TRUE;
            }
        }
    }
    if (!bDrawPrompt && !bDrewText && !bSimple)
    {
        m_bPrintingSelf = TRUE;
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        m_bPrintingSelf = FALSE;
    }

    // Drop-down button.
    if (!bSimple)
    {
        CRect rectBtn = rectClient;
        const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL) + ScaleByDpi(4);
        CRect rectEdit;
        if (m_wndEdit.GetSafeHwnd() != nullptr)
        {
            m_wndEdit.GetWindowRect(&rectEdit);
            ScreenToClient(&rectEdit);
        }
        if (bTrailingLeft)
        {
            rectBtn.right = rectBtn.left + nWidth;
            if (!rectEdit.IsRectEmpty() && rectEdit.left < rectBtn.right)
                rectBtn.right = rectEdit.left + 1;
        }
        else
        {
            rectBtn.left = rectBtn.right - nWidth;
            if (!rectEdit.IsRectEmpty() && rectEdit.right > rectBtn.left)
                rectBtn.left = rectEdit.right - 1;
        }
        rectBtn.DeflateRect(2, 2);
        m_rectBtn = rectBtn;
        CKVXPToolbarComboBoxButton btnTemp;
        pVM->DrawComboDropButton(pDC, rectBtn, bDisabled, m_bDropped, m_bHighlighted, &btnTemp);
    }

    // Border and inner frame.
    if (bDrewText || bRounded || (GetStyle() & 0x3) == CBS_DROPDOWN)
    {
        pVM->DrawControlBorder(pDC, rectClient, this, m_bOnGlass);
    }
    else
    {
        pDC->Draw3dRect(rectClient, clrBorder, clrBorder);
    }
    CRect rectInner = rectClient;
    rectInner.DeflateRect(1, 1);
    const COLORREF clrInner = m_bVisualManagerStyle ? pVM->GetComboBoxBorderColor(this, TRUE) : pGlobal->m_clrWindow;
    if (bRounded && !bSimple && !bHighContrast)
    {
        CPen pen(PS_SOLID, 1, clrInner);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBr = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
        pDC->RoundRect(rectInner, CPoint(sizeCorner.cx, sizeCorner.cy));
        pDC->SelectObject(pOldBr);
        pDC->SelectObject(pOldPen);
    }
    else if (!bRounded)
    {
        pDC->Draw3dRect(rectInner, clrInner, clrInner);
    }

    // The edit part paints itself; keep its area out of the copy.
    if (m_wndEdit.GetSafeHwnd() != nullptr && m_wndEdit.IsWindowVisible())
    {
        CRect rectEdit;
        m_wndEdit.GetWindowRect(&rectEdit);
        ScreenToClient(&rectEdit);
        pDCPaint->ExcludeClipRect(rectEdit);
    }
    pDCPaint->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pDC, 0, 0, SRCCOPY);
    pDC->SelectObject(pOldFont);
    dcMem.SelectObject(pOldBmp);
}

// ---- Items ----

void CKVXPComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nIndex = (int)lpDIS->itemID;
    CRect rect(lpDIS->rcItem);
    const BOOL bFace = (lpDIS->itemState & ODS_COMBOBOXEDIT) != 0 && !m_bDrawingListItem;
    BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    if (m_bPrintingSelf && m_bDropped)
        bSelected = TRUE;
    const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    if (m_pItemDrawer != nullptr && m_pItemDrawer->OnDrawDropDownItem(pDC, nIndex, rect, bSelected))
        return;

    const int nSaved = pDC->SaveDC();
    if (bFace && (GetStyle() & 0x3) == CBS_DROPDOWN && m_wndEdit.GetSafeHwnd() != nullptr)
    {
        CRect rectEdit;
        m_wndEdit.GetWindowRect(&rectEdit);
        ScreenToClient(&rectEdit);
        pDC->ExcludeClipRect(rectEdit);
    }

    CKVXPGlobalData* pGlobal = GetGlobalData();
    COLORREF clrText;
    if (bFace && m_bButtonDraws)
    {
        // The hosting toolbar button has drawn the face and chosen the colour.
        clrText = bDisabled ? pGlobal->m_clrGrayedText : pDC->GetTextColor();
    }
    else
    {
        clrText = OnFillItem(pDC, nIndex, rect, bSelected, (lpDIS->itemState & ODS_FOCUS) != 0, bFace);
        if (bFace && ((m_wndEdit.GetSafeHwnd() != nullptr &&
                       !CKVXPVisualManager::GetCurrent()->IsComboBoxDrawnFlat(this)) ||
                      (bDisabled && IsOnToolbar())))
            clrText = bDisabled ? pGlobal->m_clrGrayedText : clrText;
        if (bDisabled)
            clrText = pGlobal->m_clrGrayedText;
    }

    if (!bFace && UsesFocusUnderline())
        rect.left += GetFocusUnderlineIndent();
    if (nIndex >= 0 || (bFace && m_bCheckItems))
        OnDrawItemContent(pDC, rect, nIndex, clrText, bSelected, bFace);

    if (!bFace && HasItemSeparator(nIndex))
    {
        const COLORREF clrLine = m_bVisualManagerStyle ? pGlobal->m_clrBarShadow : pGlobal->m_clrBtnShadow;
        pDC->FillSolidRect(CRect(lpDIS->rcItem.left, lpDIS->rcItem.top, lpDIS->rcItem.right, lpDIS->rcItem.top + 1),
                           clrLine);
    }
    pDC->RestoreDC(nSaved);
}

COLORREF CKVXPComboBox::OnFillItem(CDC* pDC, int nIndex, CRect rect, BOOL bSelected, BOOL bHighlighted, BOOL bFace)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    const BOOL bDisabled = !IsWindowEnabled();
    if (m_bOnGlass)
    {
        pDC->FillSolidRect(rect, pGlobal->m_clrWindow);
        return bDisabled ? pGlobal->m_clrGrayedText : pGlobal->m_clrWindowText;
    }
    if (m_bVisualManagerStyle)
    {
        return CKVXPVisualManager::GetCurrent()->DrawDropDownListItem(pDC, this, nIndex, rect, bHighlighted && bFace,
                                                                      bSelected);
    }
    if (bSelected && !bDisabled)
    {
        pDC->FillSolidRect(rect, pGlobal->m_clrHilite);
        return pGlobal->m_clrTextHilite;
    }
    pDC->FillSolidRect(rect, pGlobal->m_clrWindow);
    return bDisabled ? pGlobal->m_clrGrayedText : pGlobal->m_clrWindowText;
}

void CKVXPComboBox::OnDrawItemContent(CDC* pDC, CRect rect, int nIndex, COLORREF clrText, BOOL /*bSelected*/,
                                      BOOL bFace)
{
    const BOOL bRightAligned = (GetExStyle() & WS_EX_RIGHT) != 0;
    const int nIndent = std::max(0, GetItemIndent(nIndex));
    if (bRightAligned)
        rect.right -= nIndent;
    else
        rect.left += nIndent;

    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    if (m_bCheckItems && !bFace && nIndex >= 0)
    {
        const CSize sizeCheck = pVM->GetCheckBoxSize();
        const int nCell = ScaleByDpi(4) + sizeCheck.cx;
        CRect rectCheck(rect.left, rect.top, rect.left + nCell, rect.bottom);
        rectCheck = CRect(CPoint(rectCheck.CenterPoint().x - sizeCheck.cx / 2, rectCheck.CenterPoint().y - sizeCheck.cy / 2),
                          sizeCheck);
        pVM->DrawControlCheckBox(pDC, rectCheck, GetCheck(nIndex, FALSE), FALSE, FALSE, IsWindowEnabled());
        rect.left += nCell;
    }

    const CSize sizeImage = GetImageSize();
    if (sizeImage.cx > 0 && nIndex >= 0)
    {
        CRect rectImage(rect.left + m_nTextMargin, rect.top, rect.left + m_nTextMargin + sizeImage.cx, rect.bottom);
        OnDrawItemImage(pDC, rectImage, nIndex, !IsWindowEnabled());
        rect.left += ScaleByDpi(2) + sizeImage.cx;
    }

    CString strText;
    if (bFace && m_bCheckItems)
        GetCheckedItemsText(strText);
    else if (nIndex >= 0 && ((GetStyle() & CBS_HASSTRINGS) != 0 || !IsOwnerDraw()))
        GetLBText(nIndex, strText);
    rect.DeflateRect(m_nTextMargin, 0);
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (bRightAligned)
        nFormat |= DT_RIGHT;
    if (m_bCheckItems && bFace)
        nFormat |= DT_END_ELLIPSIS;
    if (m_bOnGlass)
    {
        pVM->DrawTextOnGlass(pDC, strText, rect, nFormat, 0, clrText);
        return;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rect, nFormat);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

BOOL CKVXPComboBox::OnDrawItemImage(CDC* pDC, CRect rect, int nIndex, BOOL /*bDisabled*/)
{
    const int nImage = GetItemImage(nIndex);
    if (nImage < 0 || m_hImageList == nullptr)
        return FALSE;
    const int y = rect.top + (rect.Height() - m_nImageHeight) / 2;
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), rect.left, y, ILD_TRANSPARENT);
}

void CKVXPComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (m_pItemDrawer != nullptr && GetSafeHwnd() != nullptr && (int)lpMIS->itemID >= 0)
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(GetFont());
        CSize size(0, 0);
        const BOOL bDone = m_pItemDrawer->OnMeasureDropDownItem(&dc, (int)lpMIS->itemID, size, m_bItemDrawerForDialog);
        dc.SelectObject(pOld);
        if (bDone)
        {
            lpMIS->itemHeight = (UINT)std::max((int)lpMIS->itemHeight, (int)size.cy);
            if (size.cx > GetDroppedWidth())
                SetDroppedWidth((UINT)size.cx);
            return;
        }
    }
    if (GetSafeHwnd() != nullptr)
    {
        CRect rect;
        GetWindowRect(&rect);
        lpMIS->itemWidth = (UINT)rect.Width();
    }
    lpMIS->itemHeight = (UINT)std::max((int)lpMIS->itemHeight, GetDefaultItemHeight());
}

// ---- Messages without handlers of their own ----

LRESULT CKVXPComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case CB_INSERTSTRING:
    case CB_ADDSTRING:
    {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        if (lResult >= 0 && (size_t)lResult < m_arItemData.size())
            m_arItemData.insert(m_arItemData.begin() + lResult, CItemRecord());
        ItemsChanged();
        return lResult;
    }
    case CB_DELETESTRING:
        if ((size_t)wParam < m_arItemData.size())
            m_arItemData.erase(m_arItemData.begin() + (ptrdiff_t)wParam);
        {
            const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
            ItemsChanged();
            return lResult;
        }
    case CB_RESETCONTENT:
        RemoveAllItemData();
        m_nMaxItemWidth = -1;
        break;
    case CB_SETCUEBANNER:
        SetPrompt(reinterpret_cast<LPCWSTR>(lParam), (COLORREF)-1, TRUE);
        return TRUE;
    case CB_GETCUEBANNER:
    {
        auto* pszBuffer = reinterpret_cast<LPWSTR>(wParam);
        const int nChars = (int)lParam;
        if (pszBuffer == nullptr || nChars <= 0)
            return FALSE;
        const int nCopy = std::min(m_strPrompt.GetLength(), nChars - 1);
        wmemcpy(pszBuffer, (LPCWSTR)m_strPrompt, (size_t)nCopy);
        pszBuffer[nCopy] = L'\0';
        return nCopy > 0;
    }
    case CB_SETCURSEL:
        if (s_bSkipSameSelection && GetSafeHwnd() != nullptr && (int)wParam == GetCurSel())
            return (LRESULT)GetCurSel();
        {
            const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
            RefreshEditImage();
            if (m_bVisualManagerStyle)
                RedrawAll();
            return lResult;
        }
    case WM_SETTEXT:
    {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        if (m_bVisualManagerStyle)
            RedrawAll();
        return lResult;
    }
    case WM_SETFONT:
    {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        RecalcItemHeight();
        UpdateItemHeight();
        m_nMaxItemWidth = -1;
        return lResult;
    }
    case WM_DPICHANGED_AFTERPARENT:
        m_nMaxItemWidth = -1;
        break;
    case WM_PRINTCLIENT:
        if ((lParam & PRF_CLIENT) != 0)
        {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            if (m_bPrintingSelf && IsOwnerDraw())
            {
                CRect rect;
                GetClientRect(&rect);
                rect.DeflateRect(2, 2);
                if (IsTrailingLeft())
                    rect.left += ::GetSystemMetrics(SM_CXVSCROLL);
                else
                    rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_COMBOBOX;
                dis.CtlID = (UINT)GetDlgCtrlID();
                dis.itemID = (UINT)GetCurSel();
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = ODS_COMBOBOXEDIT;
                if (::GetFocus() == m_hWnd)
                    dis.itemState |= ODS_FOCUS;
                if (!IsWindowEnabled())
                    dis.itemState |= ODS_DISABLED;
                dis.hwndItem = m_hWnd;
                dis.hDC = pDC->GetSafeHdc();
                dis.rcItem = rect;
                dis.itemData = (int)dis.itemID >= 0 ? GetItemData((int)dis.itemID) : 0;
                CFont* pOld = pDC->SelectObject(GetFont());
                DrawItem(&dis);
                pDC->SelectObject(pOld);
                return 0;
            }
            if (!m_bPrintingSelf && !IsSimple() &&
                (m_bVisualManagerStyle || (m_wndEdit.GetSafeHwnd() == nullptr && !GetShownPrompt().IsEmpty())))
            {
                OnDraw(pDC, m_wndEdit.GetSafeHwnd() == nullptr && !GetShownPrompt().IsEmpty());
                return 0;
            }
        }
        break;
    case KVXP_WM_COMBO_REDRAW:
        if (wParam == 2)
        {
            m_wndList.SetRedraw(TRUE);
            m_wndList.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        }
        else
        {
            CWnd* pParent = GetParent();
            if (pParent != nullptr)
            {
                CRect rect;
                GetWindowRect(&rect);
                pParent->ScreenToClient(&rect);
                pParent->RedrawWindow(rect, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
            }
            if (wParam != 0)
                RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
        return 0;
    default:
        if (message == KVXM_ONSETCONTROLVMMODE)
        {
            m_bVisualManagerStyle = (BOOL)wParam;
            SetupParts();
            return 0;
        }
        if (message == KVXM_ONSETCONTROLAERO)
        {
            m_bOnGlass = (BOOL)wParam;
            m_wndEdit.SetGlass(m_bOnGlass);
            SetupParts();
            return 0;
        }
        if (message == KVXM_CHANGEVISUALMANAGER)
        {
            if (m_wndEdit.GetSafeHwnd() != nullptr)
                m_wndEdit.SendMessage(message, wParam, lParam);
            if (m_wndList.GetSafeHwnd() != nullptr)
                m_wndList.SendMessage(message, wParam, lParam);
            return 0;
        }
        if (message == KVXM_ROUNDED_CORNERS_ALLOWED)
            return !IsSimple();
        if (message == KVXM_IS_CONTROL_ACTIVE)
            return GetDroppedState();
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
