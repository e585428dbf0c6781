#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarSlider.h"

#include <algorithm>

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/XmlDom.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"

IMPLEMENT_SERIAL(CKVXPToolbarSlider, CKVXPToolbarButton, 1)

int CKVXPToolbarSlider::s_nDefaultWidth = 150;
int CKVXPToolbarSlider::s_nDefaultHeight = 27;
BOOL CKVXPToolbarSlider::s_bCenterSliders = FALSE;

namespace
{
constexpr int kContentMinWidth = 150;
constexpr int kEndButtonsRepeatDelay = 200;

void SetBoolAttribute(CKVXPXmlElement& elem, LPCWSTR lpszName)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_BOOL;
    var.boolVal = VARIANT_TRUE;
    elem.SetAttribute(lpszName, var);
}
} // namespace

// --- The slider window ---

CKVXPToolbarSliderCtrl::CKVXPToolbarSliderCtrl(CKVXPToolbarSlider& button, BOOL bDialogMode)
    : m_button(button), m_bDialogMode(bDialogMode)
{
    m_bVisualManagerStyle = TRUE;
    // A slider on a toolbar never shows a focus rectangle; the dialog's slider shows it whenever it is focused.
    m_nFocusRectMode = bDialogMode ? 1 : 0;
}

BOOL CKVXPToolbarSliderCtrl::IsCtrlDisabled() const
{
    if (!m_bDialogMode && CKVXPToolBar::IsCustomizeMode())
        return FALSE;
    return CKVXPSliderCtrl::IsCtrlDisabled();
}

void CKVXPToolbarSliderCtrl::OnPosChanged(int /*nOldPos*/, int nNewPos)
{
    if (!m_bDialogMode)
        m_button.SetValue(nNewPos, TRUE);
}

void CKVXPToolbarSliderCtrl::FormatLabel(int nValue, CString& strOut)
{
    if (!m_button.FormatValue(nValue, strOut))
        CKVXPSliderCtrl::FormatLabel(nValue, strOut);
}

void CKVXPToolbarSliderCtrl::CopyOptionsFrom(const CKVXPSliderCtrl& src)
{
    SetEndButtons(src.GetEndButtonsMode(), src.GetEndButtonsRepeatDelay(), src.GetEndButtonsStep(), FALSE);
    // Switching progress mode on takes the colour over; switching it off again keeps it.
    EnableSelRange(TRUE, src.GetFillColor(), FALSE);
    if (!src.IsProgressMode())
        EnableSelRange(FALSE, src.GetFillColor(), FALSE);
    SetReverseOrder(src.GetReverseOrder(), FALSE);
    m_bOwnTracking = src.m_bOwnTracking;
}

// --- The button ---

CKVXPToolbarSlider::CKVXPToolbarSlider() : m_wndSlider(*this)
{
    Initialize(0, 0);
}

CKVXPToolbarSlider::CKVXPToolbarSlider(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKVXPToolbarButton(uiID, iImage), m_wndSlider(*this)
{
    Initialize(dwStyle, iWidth);
}

void CKVXPToolbarSlider::Initialize(DWORD dwStyle, int iWidth)
{
    m_iWidth = iWidth == 0 ? s_nDefaultWidth : iWidth;
    if (!s_bPerWindowDpiWidths)
        m_iWidth = GetUtilities()->ScaleByDpi(m_iWidth);
    m_dwStyle = dwStyle | WS_CHILD | WS_VISIBLE | TBS_NOTICKS;
    m_nMin = 0;
    m_nMax = 100;
    m_nValue = 0;
    m_nHeight = GetUtilities()->ScaleByDpi(s_nDefaultHeight);
}

CKVXPToolbarSlider::~CKVXPToolbarSlider()
{
    if (m_wndSlider.GetSafeHwnd() != nullptr)
        m_wndSlider.DestroyWindow();
}

BOOL CKVXPToolbarSlider::IsSliderVisible() const
{
    return m_wndSlider.GetSafeHwnd() != nullptr && (m_wndSlider.GetStyle() & WS_VISIBLE) != 0;
}

template <class TFunc>
void CKVXPToolbarSlider::ForEachTwin(TFunc func)
{
    CObList lstButtons;
    CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarSlider, lstButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            func(*pOther);
    }
}

// --- Value and range ---

void CKVXPToolbarSlider::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    if (m_wndSlider.GetSafeHwnd() != nullptr)
        m_wndSlider.SetRange(nMin, nMax, TRUE);
    ForEachTwin([nMin, nMax](CKVXPToolbarSlider& twin) {
        twin.m_nMin = nMin;
        twin.m_nMax = nMax;
        if (twin.m_wndSlider.GetSafeHwnd() != nullptr)
            twin.m_wndSlider.SetRange(nMin, nMax, TRUE);
    });
}

void CKVXPToolbarSlider::SetValue(int nValue, BOOL bNotify)
{
    m_nValue = nValue;
    if (m_wndSlider.GetSafeHwnd() != nullptr)
    {
        m_wndSlider.SetPos(nValue);
        // The trackbar keeps the value inside its range; the button keeps what the window shows.
        m_nValue = m_wndSlider.GetPos();
    }
    const int nShown = m_nValue;
    ForEachTwin([nShown](CKVXPToolbarSlider& twin) {
        twin.m_nValue = nShown;
        if (twin.m_wndSlider.GetSafeHwnd() != nullptr)
            twin.m_wndSlider.SetPos(nShown);
    });
    if (!bNotify || m_wndSlider.GetSafeHwnd() == nullptr)
        return;
    CWnd* pTarget = m_wndSlider.GetOwner();
    if (pTarget == nullptr)
        pTarget = m_wndSlider.GetParent();
    if (AfxGetSafeHwnd(pTarget) != nullptr)
        pTarget->SendMessage(WM_COMMAND, m_nID, 0);
}

BOOL CKVXPToolbarSlider::FormatValue(int /*nValue*/, CString& /*strOut*/)
{
    return FALSE;
}

// --- Window ---

void CKVXPToolbarSlider::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_bStyleApplied = FALSE;
    if (m_wndSlider.GetSafeHwnd() != nullptr)
    {
        if (m_wndSlider.GetParent() == pWndParent)
            return;
        m_wndSlider.DestroyWindow();
    }
    if (AfxGetSafeHwnd(pWndParent) == nullptr)
        return;
    if (!m_wndSlider.Create(m_dwStyle, m_rect, pWndParent, m_nID))
        return;
    if (CKVXPToolBar::IsCustomizeMode())
        m_wndSlider.EnableWindow(FALSE);
    m_wndSlider.SetRange(m_nMin, m_nMax, FALSE);
    m_wndSlider.SetPos(m_nValue);
    if (CWnd* pFrame = pWndParent->GetTopLevelFrame())
        m_wndSlider.SetOwner(pFrame);
    AdjustControlRect();
}

CSize CKVXPToolbarSlider::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetBarStyle() & CBRS_FLOATING) == 0)
        bHorz = pBar->IsHorizontalBar();
    m_bHorz = bHorz;

    const BOOL bHasWindow = m_wndSlider.GetSafeHwnd() != nullptr;
    if (!m_bVisible)
    {
        ReleaseFocus();
        if (bHasWindow)
            m_wndSlider.ShowWindow(SW_HIDE);
        return CSize(0, 0);
    }
    if (bHasWindow && !m_bHiddenByLayout)
    {
        m_wndSlider.ShowWindow(SW_SHOWNOACTIVATE);
        if (bHorz)
            m_wndSlider.ModifyStyle(TBS_VERT, 0, SWP_FRAMECHANGED);
        else
            m_wndSlider.ModifyStyle(0, TBS_VERT, SWP_FRAMECHANGED);
    }
    if (!bHorz)
    {
        m_sizeLabel = CSize(0, 0);
        return CSize(m_nHeight, m_iWidth);
    }

    const int nLength = s_bPerWindowDpiWidths ? GetUtilities()->ScaleByDpi(m_iWidth, m_pWndParent) : m_iWidth;
    int cyLabel = 0;
    m_sizeLabel = CSize(0, 0);
    const CString strLabel = m_bTextBelow ? GetTextToDraw() : CString();
    if (!strLabel.IsEmpty() && AfxGetSafeHdc(pDC) != nullptr)
    {
        CRect rectText(0, 0, nLength, sizeDefault.cy);
        pDC->DrawText(strLabel, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeLabel = rectText.Size();
        cyLabel = m_sizeLabel.cy;
    }
    return CSize(nLength, m_nHeight + cyLabel);
}

void CKVXPToolbarSlider::AdjustControlRect()
{
    if (!IsSliderVisible() || m_rect.IsRectEmpty())
        return;
    const int nPad = GetUtilities()->ScaleByDpi(2, m_pWndParent);
    CRect rectControl = m_rect;
    rectControl.DeflateRect(nPad, nPad);
    CRect rectButton = m_rect;
    int nHeight = rectControl.Height();
    if (m_bHorz && m_bTextBelow)
    {
        nHeight = m_nHeight;
    }
    else if (s_bCenterSliders)
    {
        if (auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent))
        {
            if (m_bHorz)
                rectButton.OffsetRect(0, std::max(0, (pBar->GetRowHeight() - nHeight) / 2));
            else
                rectButton.OffsetRect(std::max(0, (pBar->GetColumnWidth() - rectControl.Width()) / 2), 0);
        }
    }
    m_wndSlider.SetWindowPos(nullptr, rectButton.left + nPad, rectButton.top + nPad, rectControl.Width(), nHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_wndSlider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

void CKVXPToolbarSlider::SetControlWidth(int iWidth)
{
    m_iWidth = iWidth;
    UnscaleDraggedWidth(m_iWidth);
    m_rect.right = m_rect.left + iWidth;
    AdjustControlRect();
}

void CKVXPToolbarSlider::ShowControl(BOOL bShow)
{
    if (m_wndSlider.GetSafeHwnd() == nullptr)
        return;
    if (bShow)
    {
        m_wndSlider.ShowWindow(SW_SHOWNOACTIVATE);
        AdjustControlRect();
        return;
    }
    ReleaseFocus();
    m_wndSlider.ShowWindow(SW_HIDE);
}

void CKVXPToolbarSlider::SetStyleFlags(UINT nStyle)
{
    m_nStyle = nStyle;
    if (m_wndSlider.GetSafeHwnd() == nullptr)
        return;
    m_wndSlider.EnableWindow(!CKVXPToolBar::IsCustomizeMode() && (m_nStyle & TBBS_DISABLED) == 0);
    m_bStyleApplied = TRUE;
}

BOOL CKVXPToolbarSlider::RecreateControl(CDC* /*pDC*/, LPARAM /*lParam*/)
{
    m_nHeight = GetUtilities()->ScaleByDpi(s_nDefaultHeight, m_pWndParent);
    return TRUE;
}

// --- Drawing ---

void CKVXPToolbarSlider::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    if (!IsSliderVisible())
    {
        CKVXPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    if (!m_bTextBelow || !m_bHorz)
        return;
    const CString strLabel = GetTextToDraw();
    if (strLabel.IsEmpty())
        return;

    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    CRect rectLabel = rect;
    CSize sizeExtra(0, 0);
    if (m_bOnToolbarLook)
        sizeExtra = pVM->GetButtonExtraSize();
    rectLabel.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    rectLabel.top += m_nHeight + sizeExtra.cy / 2;

    int nState = 0;
    if (bHighlight)
        nState = 2;
    else if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0)
        nState = 1;
    const UINT uiFlags = s_bWrapLabelsBelowImages ? DT_CENTER | DT_WORDBREAK : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawButtonText(pDC, strLabel, rectLabel, uiFlags, pVM->GetToolbarButtonTextColor(this, nState), nState);
}

int CKVXPToolbarSlider::DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nBaseWidth = CKVXPToolbarButton::DrawInCommandList(pDC, rect, bSelected);
    CKVXPUtilities* pUtilities = GetUtilities();
    const int nMargin = pUtilities->ScaleByDpi(5);
    CRect rectBox = rect;
    rectBox.left = rectBox.right - std::max(10, rect.Width() - nBaseWidth - 2 * nMargin);
    rectBox.DeflateRect(nMargin, 0);

    CKVXPGlobalData* pGlobal = GetGlobalData();
    const int nChannelHeight = pUtilities->ScaleByDpi(2);
    CRect rectChannel = rectBox;
    rectChannel.top = rectBox.CenterPoint().y - nChannelHeight / 2;
    rectChannel.bottom = rectChannel.top + nChannelHeight;
    pDC->FillRect(rectChannel, &pGlobal->m_brBarFace);
    pDC->Draw3dRect(rectChannel, pGlobal->m_clrBarShadow, pGlobal->m_clrBarHilite);

    const int nThumbWidth = pUtilities->ScaleByDpi(6);
    CRect rectThumb = rectBox;
    rectThumb.left = rectBox.CenterPoint().x - nThumbWidth / 2;
    rectThumb.right = rectThumb.left + nThumbWidth;
    pDC->FillSolidRect(rectThumb, CKVXPVisualManager::GetCurrent()->GetActiveFillColor(FALSE));
    pDC->Draw3dRect(rectThumb, pGlobal->m_clrBarDkShadow, pGlobal->m_clrBarDkShadow);
    return rect.Width();
}

// --- Tooltips and accessibility ---

BOOL CKVXPToolbarSlider::UpdateControlToolTip(CWnd* /*pWndParent*/, int /*nToolId*/, CToolTipCtrl* pToolTip,
                                              LPCWSTR lpszText)
{
    if (m_wndSlider.GetSafeHwnd() == nullptr || CKVXPToolBar::IsCustomizeMode() || AfxGetSafeHwnd(pToolTip) == nullptr)
        return FALSE;
    AddControlToToolTip(pToolTip, &m_wndSlider, GetControlToolTipText(lpszText));
    return TRUE;
}

BOOL CKVXPToolbarSlider::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    CKVXPToolbarButton::FillAccessibilityInfo(pWnd, data);
    if (m_wndSlider.GetSafeHwnd() == nullptr)
        return TRUE;
    data.m_strItemValue.Format(L"%d", m_wndSlider.GetPos());
    data.m_strItemAction.Empty();
    data.m_nItemRole = ROLE_SYSTEM_SLIDER;
    return TRUE;
}

// --- Value, copying and archive ---

VARIANT* CKVXPToolbarSlider::GetValueAsVariant(VARIANT* pOut, VARTYPE vt)
{
    if (vt != VT_BSTR)
        return CKVXPUtilities::VariantFromValue(pOut, static_cast<DWORD>(m_nValue), vt);
    CString strValue;
    strValue.Format(L"%d", m_nValue);
    return CKVXPUtilities::TextToVariant(pOut, strValue, VT_BSTR);
}

void CKVXPToolbarSlider::CopyButtonFrom(const CKVXPToolbarButton& s)
{
    CKVXPToolbarButton::CopyButtonFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarSlider, const_cast<CKVXPToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_nValue = pSrc->m_nValue;
    m_wndSlider.CopyOptionsFrom(pSrc->m_wndSlider);
}

void CKVXPToolbarSlider::Serialize(CArchive& ar)
{
    CKVXPToolbarButton::Serialize(ar);
    if (ar.IsLoading())
    {
        int nWidth = 0;
        DWORD dwStyle = 0;
        int nMin = 0;
        int nMax = 0;
        int nValue = 0;
        int nEndButtonsMode = 0;
        UINT nRepeatDelay = 0;
        int nStep = 0;
        BOOL bProgress = FALSE;
        DWORD dwFill = 0;
        DWORD dwReverse = 0;
        BOOL bOwnTracking = FALSE;
        ar >> nWidth >> dwStyle >> nMin >> nMax >> nValue >> nEndButtonsMode >> nRepeatDelay >> nStep >> bProgress >>
            dwFill >> dwReverse >> bOwnTracking;
        m_iWidth = nWidth;
        m_rect.right = m_rect.left + m_iWidth;
        m_dwStyle = dwStyle;
        SetRange(nMin, nMax);
        SetValue(nValue, FALSE);
        m_wndSlider.SetEndButtons(nEndButtonsMode, nRepeatDelay, nStep, TRUE);
        m_wndSlider.EnableSelRange(bProgress, static_cast<COLORREF>(dwFill), TRUE);
        m_wndSlider.SetReverseOrder(dwReverse, TRUE);
        m_wndSlider.m_bOwnTracking = bOwnTracking;
        return;
    }
    ar << m_iWidth << m_dwStyle << m_nMin << m_nMax << m_nValue << m_wndSlider.GetEndButtonsMode()
       << m_wndSlider.GetEndButtonsRepeatDelay() << m_wndSlider.GetEndButtonsStep() << m_wndSlider.IsProgressMode()
       << static_cast<DWORD>(m_wndSlider.GetFillColor()) << m_wndSlider.GetReverseOrder()
       << m_wndSlider.m_bOwnTracking;
}

// --- XML ---

CString CKVXPToolbarSlider::GetXmlText()
{
    CString str;
    str.Format(L"%d", m_nValue);
    return str;
}

void CKVXPToolbarSlider::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::WriteXmlAttributes(elem);
    if (m_iWidth > 0)
        elem.SetIntAttribute(L"width", m_iWidth);
    elem.SetIntAttribute(L"minValue", m_nMin);
    elem.SetIntAttribute(L"maxValue", m_nMax);
    if (m_wndSlider.GetEndButtonsMode() != 0)
        SetBoolAttribute(elem, L"zoomButtons");
    if (m_wndSlider.IsProgressMode())
        SetBoolAttribute(elem, L"progressMode");
    if (m_wndSlider.GetReverseOrder() != 0)
        elem.SetIntAttribute(L"reversedOrder", static_cast<int>(m_wndSlider.GetReverseOrder()));
}

void CKVXPToolbarSlider::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::ReadXmlAttributes(elem);
    SetValue(::_wtoi(elem.GetText()), FALSE);
    // A missing width keeps the default length: a slider of no length could not be used.
    const int nWidth = elem.GetIntAttribute(L"width", 0);
    if (nWidth > 0)
        m_iWidth = nWidth;
    SetRange(elem.GetIntAttribute(L"minValue", 0), elem.GetIntAttribute(L"maxValue", 100));
    if (elem.GetBoolAttribute(L"zoomButtons", FALSE))
        m_wndSlider.SetEndButtons(1, kEndButtonsRepeatDelay, 0, FALSE);
    if (elem.GetBoolAttribute(L"progressMode", FALSE))
        m_wndSlider.EnableSelRange(TRUE, (COLORREF)-1, FALSE);
    m_wndSlider.SetReverseOrder(static_cast<DWORD>(elem.GetIntAttribute(L"reversedOrder", 0)), FALSE);
}

// --- The button-content dialog ---

void CKVXPToolbarSlider::GetContentSize(CSize& size, CWnd* pDialog, DWORD_PTR /*dwFlags*/)
{
    size = CSize(std::max(m_iWidth, GetUtilities()->ScaleByDpi(kContentMinWidth, pDialog)), m_nHeight);
}

CWnd* CKVXPToolbarSlider::CreateContentControl(CWnd* pDialog, const CRect& rect)
{
    auto* pSlider = new CKVXPToolbarSliderCtrl(*this, TRUE);
    pSlider->CopyOptionsFrom(m_wndSlider);
    pSlider->SetLabel(L"%d", TRUE);
    if (!pSlider->Create(m_dwStyle | WS_TABSTOP, rect, pDialog, m_nID))
    {
        delete pSlider;
        return nullptr;
    }
    pSlider->SetRange(m_nMin, m_nMax, FALSE);
    pSlider->SetPos(m_nValue);
    return pSlider;
}

BOOL CKVXPToolbarSlider::AcceptContentValue(CWnd* pControl)
{
    auto* pSlider = DYNAMIC_DOWNCAST(CSliderCtrl, pControl);
    if (AfxGetSafeHwnd(pSlider) != nullptr)
        SetValue(pSlider->GetPos(), TRUE);
    return TRUE;
}
