#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarDateTimeCtrl.h"

#include <algorithm>

#include "controls/StdImages.h"
#include "core/Accessibility.h"
#include "core/FlagScope.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/DateTimeCtrl.h"
#include "toolbars/controls/DateTimeCtrlWin.h"

IMPLEMENT_SERIAL(CKVXPToolbarDateTimeCtrl, CKVXPToolbarButton, 1)

BOOL CKVXPToolbarDateTimeCtrl::UseLibraryControl = FALSE;

namespace
{
constexpr int kDefaultPickerWidth = 100;
constexpr int kContentMinPickerWidth = 150;
constexpr int kStdImageDownArrow = 1;
// The 16-bit form in which the notification arrives as a WM_COMMAND code.
constexpr UINT kDateTimeChangeCommandCode = 0xFD09;
// The range of the library picker of a CTime button.
const COleDateTime kTimeRangeFirst(1970, 1, 2, 0, 0, 0);
const COleDateTime kTimeRangeLast(2037, 12, 31, 23, 59, 59);

BOOL IsTimePickerStyle(DWORD dwStyle)
{
    return (dwStyle & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
}

// A date outside what a CTime holds leaves the time as it was.
BOOL TimeFromPickerDate(const COleDateTime& date, CTime& time)
{
    try
    {
        time = CTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                     date.GetSecond());
        return TRUE;
    }
    catch (CException* pEx)
    {
        pEx->Delete();
        return FALSE;
    }
}
} // namespace

CKVXPToolbarDateTimeCtrl::CKVXPToolbarDateTimeCtrl()
    : m_dwStyle(WS_CHILD | WS_VISIBLE), m_pWndSystemPicker(nullptr), m_pWndLibraryPicker(nullptr),
      m_iWidth(kDefaultPickerWidth)
{
    if (!s_bPerWindowDpiWidths)
        m_iWidth = GetUtilities()->ScaleByDpi(m_iWidth);
    ResetValue();
}

CKVXPToolbarDateTimeCtrl::CKVXPToolbarDateTimeCtrl(UINT uiID, int iImage, DWORD dwStyle, int iWidth,
                                                   const CTime* pInitial)
    : CKVXPToolbarButton(uiID, iImage), m_dwStyle(dwStyle | WS_CHILD | WS_VISIBLE), m_pWndSystemPicker(nullptr),
      m_pWndLibraryPicker(nullptr), m_iWidth(iWidth == 0 ? kDefaultPickerWidth : iWidth)
{
    if (!s_bPerWindowDpiWidths)
        m_iWidth = GetUtilities()->ScaleByDpi(m_iWidth);
    ResetValue();
    if (pInitial != nullptr)
    {
        m_time = *pInitial;
        m_bValueGiven = TRUE;
    }
}

CKVXPToolbarDateTimeCtrl::~CKVXPToolbarDateTimeCtrl()
{
    DestroyPickers();
}

void CKVXPToolbarDateTimeCtrl::ResetValue()
{
    m_pWndSystemPicker = nullptr;
    m_pWndLibraryPicker = nullptr;
    m_bHorz = TRUE;
    m_bNoValue = FALSE;
    m_time = CTime::GetCurrentTime();
    m_bSyncing = FALSE;
    m_bValueGiven = FALSE;
    m_bIncludingSelf = FALSE;
    m_bStyleApplied = FALSE;
}

// --- Picker windows ---

CWnd* CKVXPToolbarDateTimeCtrl::GetPickerWnd() const
{
    if (m_pWndLibraryPicker != nullptr)
        return m_pWndLibraryPicker;
    return m_pWndSystemPicker;
}

BOOL CKVXPToolbarDateTimeCtrl::IsPickerVisible() const
{
    const HWND hWnd = AfxGetSafeHwnd(GetPickerWnd());
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CKVXPToolbarDateTimeCtrl::IsPickerEnabledNow() const
{
    return !CKVXPToolBar::IsCustomizeMode() && !m_bCustomizeLook && (m_nStyle & TBBS_DISABLED) == 0;
}

int CKVXPToolbarDateTimeCtrl::GetPickerHeight(CWnd* pParent) const
{
    return GetUtilities()->GetTextHeight(pParent, TRUE) + GetUtilities()->ScaleByDpi(3, pParent);
}

void CKVXPToolbarDateTimeCtrl::DestroyPickers()
{
    if (m_pWndLibraryPicker != nullptr)
    {
        if (m_pWndLibraryPicker->GetSafeHwnd() != nullptr)
            m_pWndLibraryPicker->DestroyWindow();
        delete m_pWndLibraryPicker;
        m_pWndLibraryPicker = nullptr;
    }
    if (m_pWndSystemPicker != nullptr)
    {
        if (m_pWndSystemPicker->GetSafeHwnd() != nullptr)
            m_pWndSystemPicker->DestroyWindow();
        delete m_pWndSystemPicker;
        m_pWndSystemPicker = nullptr;
    }
}

CKVXPDateTimeCtrlWin* CKVXPToolbarDateTimeCtrl::CreateSystemPicker(CWnd* pParent, const RECT& rect)
{
    auto* pPicker = new CKVXPDateTimeCtrlWin;
    // A style read from a description may hold the DTS_ bits alone; the picker is a child window all the same.
    if (!pPicker->Create((m_dwStyle & ~kListOnlyStyle) | WS_CHILD, rect, pParent, m_nID))
    {
        delete pPicker;
        return nullptr;
    }
    return pPicker;
}

CKVXPDateTimeCtrl* CKVXPToolbarDateTimeCtrl::CreateLibraryPicker(CWnd* pParent, const RECT& rect)
{
    auto* pPicker = new CKVXPDateTimeCtrl;
    pPicker->SetAutoSize(FALSE);
    if (!pPicker->Create(L"", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, m_nID))
    {
        delete pPicker;
        return nullptr;
    }

    WORD wOptions = 0;
    if (IsTimePickerStyle(m_dwStyle))
    {
        wOptions = CKVXPDateTimeCtrl::kTime | CKVXPDateTimeCtrl::kSeconds;
    }
    else
    {
        wOptions = CKVXPDateTimeCtrl::kDate | CKVXPDateTimeCtrl::kDropDown;
        pPicker->m_nMonthFormat = (m_dwStyle & DTS_LONGDATEFORMAT) != 0 ? 1 : -1;
        if (UsesTimeTRange())
        {
            pPicker->SetMinDate(kTimeRangeFirst);
            pPicker->SetMaxDate(kTimeRangeLast);
        }
    }
    if ((m_dwStyle & DTS_UPDOWN) != 0)
        wOptions |= CKVXPDateTimeCtrl::kSpin;
    if ((m_dwStyle & DTS_SHOWNONE) != 0)
        wOptions |= CKVXPDateTimeCtrl::kCheckBox;
    if ((m_dwStyle & kListOnlyStyle) != 0)
    {
        pPicker->SetListOnlyMode(TRUE);
        wOptions |= CKVXPDateTimeCtrl::kDropDownList;
    }
    constexpr WORD kPickerOptionsMask = 0x33F;
    pPicker->SetState(wOptions, kPickerOptionsMask);
    pPicker->SetVisualManagerMode(TRUE);
    pPicker->SetSpinParentBackground(TRUE);
    return pPicker;
}

CWnd* CKVXPToolbarDateTimeCtrl::CreatePicker(CWnd* pParent, const RECT& rect)
{
    if (UseLibraryControl)
        return CreateLibraryPicker(pParent, rect);
    return CreateSystemPicker(pParent, rect);
}

void CKVXPToolbarDateTimeCtrl::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_bStyleApplied = FALSE;
    CWnd* pPicker = GetPickerWnd();
    if (AfxGetSafeHwnd(pPicker) != nullptr && pPicker->GetParent() == pWndParent)
        return;
    DestroyPickers();
    if (AfxGetSafeHwnd(pWndParent) == nullptr)
        return;

    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    rect.bottom = rect.top + GetPickerHeight(pWndParent);
    if (UseLibraryControl)
        m_pWndLibraryPicker = CreateLibraryPicker(pWndParent, rect);
    else
        m_pWndSystemPicker = CreateSystemPicker(pWndParent, rect);
    pPicker = GetPickerWnd();
    if (pPicker == nullptr)
        return;
    pPicker->SetFont(GetUtilities()->GetRegularFont(pWndParent, TRUE));
    WriteValueToPicker();
    if (CKVXPToolBar::IsCustomizeMode() || m_bCustomizeLook)
        pPicker->EnableWindow(FALSE);
}

BOOL CKVXPToolbarDateTimeCtrl::RecreateControl(CDC* /*pDC*/, LPARAM /*lParam*/)
{
    if (GetPickerWnd() == nullptr)
        return FALSE;
    CWnd* pParent = m_pWndParent;
    DestroyPickers();
    AttachToParent(pParent);
    if (m_bOnGlass)
        SetControlAeroMode(TRUE);
    return FALSE;
}

void CKVXPToolbarDateTimeCtrl::ApplyFonts()
{
    CWnd* pPicker = GetPickerWnd();
    if (AfxGetSafeHwnd(pPicker) != nullptr && AfxGetSafeHwnd(m_pWndParent) != nullptr)
        pPicker->SetFont(GetUtilities()->GetRegularFont(m_pWndParent, TRUE));
}

void CKVXPToolbarDateTimeCtrl::SetStyleFlags(UINT nStyle)
{
    m_nStyle = nStyle;
    CWnd* pPicker = GetPickerWnd();
    if (AfxGetSafeHwnd(pPicker) == nullptr)
        return;
    pPicker->EnableWindow(IsPickerEnabledNow());
    m_bStyleApplied = TRUE;
}

// --- Size and placement ---

CSize CKVXPToolbarDateTimeCtrl::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    CWnd* pPicker = GetPickerWnd();
    const BOOL bHasWindow = AfxGetSafeHwnd(pPicker) != nullptr;
    if (!m_bVisible)
    {
        // A picker left showing would float over the neighbours of a button that takes no room.
        if (bHasWindow)
        {
            ReleaseFocus();
            pPicker->ShowWindow(SW_HIDE);
        }
        return CSize(0, 0);
    }
    m_bHorz = bHorz;
    m_sizeLabel = CSize(0, 0);
    const int cy = std::max<int>(sizeDefault.cy,
                                 GetPickerHeight(m_pWndParent) + GetUtilities()->ScaleByDpi(3, m_pWndParent));
    if (!bHorz)
    {
        if (bHasWindow)
        {
            ReleaseFocus();
            pPicker->ShowWindow(SW_HIDE);
        }
        return CKVXPToolbarButton::ComputeButtonSize(pDC, sizeDefault, bHorz);
    }
    if (bHasWindow && !m_bHiddenByLayout)
        pPicker->ShowWindow(SW_SHOWNOACTIVATE);

    const int nWidth = s_bPerWindowDpiWidths ? GetUtilities()->ScaleByDpi(m_iWidth, m_pWndParent) : m_iWidth;
    const CString strLabel = m_bTextBelow ? GetTextToDraw() : CString();
    if (!strLabel.IsEmpty() && AfxGetSafeHdc(pDC) != nullptr)
    {
        CRect rectText(0, 0, nWidth, sizeDefault.cy);
        pDC->DrawText(strLabel, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeLabel = rectText.Size();
    }
    return CSize(nWidth, cy + m_sizeLabel.cy);
}

void CKVXPToolbarDateTimeCtrl::RepositionControl()
{
    if (!IsPickerVisible())
        return;
    const int nPad = GetUtilities()->ScaleByDpi(3, m_pWndParent);
    const int nHeight = GetPickerHeight(m_pWndParent);
    const int nOffset = m_sizeLabel.cy != 0 ? nPad / 2 : std::max(0, (m_rect.Height() - nHeight) / 2);
    GetPickerWnd()->SetWindowPos(nullptr, m_rect.left + nPad, m_rect.top + nOffset, m_rect.Width() - 2 * nPad,
                                 nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKVXPToolbarDateTimeCtrl::SetControlWidth(int iWidth)
{
    m_iWidth = iWidth;
    UnscaleDraggedWidth(m_iWidth);
    m_rect.right = m_rect.left + iWidth;
    const CString strLabel = m_bTextBelow ? GetTextToDraw() : CString();
    if (!strLabel.IsEmpty() && AfxGetSafeHwnd(m_pWndParent) != nullptr)
    {
        CClientDC dc(m_pWndParent);
        CFont* pOldFont = dc.SelectObject(GetUtilities()->GetRegularFont(m_pWndParent, TRUE));
        CRect rectText(0, 0, iWidth, m_rect.Height());
        dc.DrawText(strLabel, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        dc.SelectObject(pOldFont);
        m_sizeLabel = rectText.Size();
    }
    RepositionControl();
}

void CKVXPToolbarDateTimeCtrl::ShowControl(BOOL bShow)
{
    CWnd* pPicker = GetPickerWnd();
    if (AfxGetSafeHwnd(pPicker) == nullptr)
        return;
    if (bShow && m_bHorz)
    {
        pPicker->ShowWindow(SW_SHOWNOACTIVATE);
        RepositionControl();
        if (m_bOnGlass)
            SetControlAeroMode(TRUE);
        return;
    }
    ReleaseFocus();
    pPicker->ShowWindow(SW_HIDE);
}

// --- Value ---

BOOL CKVXPToolbarDateTimeCtrl::ReadPickerDate(CWnd* pPicker, COleDateTime& date)
{
    if (auto* pLibrary = DYNAMIC_DOWNCAST(CKVXPDateTimeCtrl, pPicker))
    {
        const DATE dateShown = pLibrary->GetDate();
        if (dateShown == 0)
            return FALSE;
        date = COleDateTime(dateShown);
        return TRUE;
    }
    auto* pSystem = DYNAMIC_DOWNCAST(CDateTimeCtrl, pPicker);
    return pSystem != nullptr && pSystem->GetTime(date);
}

BOOL CKVXPToolbarDateTimeCtrl::WritePickerDate(CWnd* pPicker, const COleDateTime& date)
{
    const BOOL bNoValue = CKVXPCalendar::IsNullDate(date);
    if (auto* pLibrary = DYNAMIC_DOWNCAST(CKVXPDateTimeCtrl, pPicker))
    {
        // Without a check box the picker cannot show "no value"; outside its range it would show what the user
        // could never type.
        const BOOL bRefused = bNoValue ? (pLibrary->GetState() & CKVXPDateTimeCtrl::kCheckBox) == 0
                                       : !pLibrary->IsInRange(date);
        if (bRefused)
            return FALSE;
        pLibrary->SetDate(date);
        return TRUE;
    }
    auto* pSystem = DYNAMIC_DOWNCAST(CDateTimeCtrl, pPicker);
    if (pSystem == nullptr)
        return FALSE;
    return bNoValue ? pSystem->SetTime(static_cast<LPSYSTEMTIME>(nullptr)) : pSystem->SetTime(date);
}

void CKVXPToolbarDateTimeCtrl::ReadValueFromPicker()
{
    ReadValueFromWindow(GetPickerWnd());
}

void CKVXPToolbarDateTimeCtrl::ReadValueFromWindow(CWnd* pPicker)
{
    if (AfxGetSafeHwnd(pPicker) == nullptr)
        return;
    COleDateTime date;
    m_bNoValue = !ReadPickerDate(pPicker, date);
    if (!m_bNoValue)
        TimeFromPickerDate(date, m_time);
}

void CKVXPToolbarDateTimeCtrl::WriteValueToPicker()
{
    WriteValueToWindow(GetPickerWnd());
}

void CKVXPToolbarDateTimeCtrl::WriteValueToWindow(CWnd* pPicker)
{
    if (AfxGetSafeHwnd(pPicker) == nullptr)
        return;
    WritePickerDate(pPicker, m_bNoValue ? GetUtilities()->GetNullDate() : COleDateTime(m_time.GetTime()));
}

void CKVXPToolbarDateTimeCtrl::CopyValueTo(CKVXPToolbarDateTimeCtrl* pOther)
{
    pOther->m_bNoValue = m_bNoValue;
    if (!m_bNoValue)
        pOther->m_time = m_time;
    pOther->WriteValueToPicker();
}

BOOL CKVXPToolbarDateTimeCtrl::SetValue(const CTime* pTime)
{
    return ShowValue(pTime != nullptr ? COleDateTime(pTime->GetTime()) : GetUtilities()->GetNullDate());
}

BOOL CKVXPToolbarDateTimeCtrl::ShowValue(const COleDateTime& date)
{
    CWnd* pPicker = GetPickerWnd();
    if (AfxGetSafeHwnd(pPicker) == nullptr || !WritePickerDate(pPicker, date))
        return FALSE;
    HandleControlNotification(DTN_DATETIMECHANGE);
    return TRUE;
}

// --- Notifications and twins ---

template <class TFunc>
void CKVXPToolbarDateTimeCtrl::ForEachTwin(BOOL bIncludingSelf, TFunc func)
{
    CObList lstButtons;
    CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarDateTimeCtrl, lstButtons.GetNext(pos));
        if (pOther != nullptr && (pOther != this || bIncludingSelf))
            func(pOther);
    }
}

BOOL CKVXPToolbarDateTimeCtrl::HandleControlNotification(UINT uiNotifyCode)
{
    if (GetPickerWnd() == nullptr || m_bSyncing)
        return FALSE;
    if (uiNotifyCode == 0 || uiNotifyCode == static_cast<UINT>(DTN_DATETIMECHANGE) ||
        uiNotifyCode == kDateTimeChangeCommandCode)
    {
        if (!m_bIncludingSelf)
            ReadValueFromPicker();
        CKVXPFlagScope syncing(m_bSyncing, TRUE);
        ForEachTwin(m_bIncludingSelf, [this](CKVXPToolbarDateTimeCtrl* pTwin) { CopyValueTo(pTwin); });
    }
    return TRUE;
}

void CKVXPToolbarDateTimeCtrl::SyncFromTwinButtons()
{
    CKVXPToolbarDateTimeCtrl* pSource = nullptr;
    ForEachTwin(FALSE, [&pSource](CKVXPToolbarDateTimeCtrl* pTwin) {
        if (pSource == nullptr)
            pSource = pTwin;
    });
    if (pSource != nullptr)
        CopyButtonFrom(*pSource);
}

// --- Drawing ---

void CKVXPToolbarDateTimeCtrl::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                          BOOL bGrayDisabledButtons)
{
    if (!IsPickerVisible())
    {
        CKVXPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    const CString strLabel = GetTextToDraw();
    if (!m_bTextBelow || !bHorz || strLabel.IsEmpty())
        return;

    CRect rectPicker;
    GetPickerWnd()->GetWindowRect(rectPicker);
    m_pWndParent->ScreenToClient(rectPicker);
    CRect rectLabel = rect;
    rectLabel.top = (rect.bottom + rectPicker.bottom + 1 - m_sizeLabel.cy) / 2;

    int nState = 0;
    if (bHighlight)
        nState = 2;
    else if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0)
        nState = 1;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(CKVXPVisualManager::GetCurrent()->GetToolbarButtonTextColor(this, nState));
    pDC->DrawText(strLabel, rectLabel, DT_CENTER | DT_WORDBREAK);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

HBRUSH CKVXPToolbarDateTimeCtrl::HandleCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->SetTextColor(pGlobal->m_clrWindowText);
    pDC->SetBkColor(pGlobal->m_clrWindow);
    return static_cast<HBRUSH>(pGlobal->m_brWindow.GetSafeHandle());
}

int CKVXPToolbarDateTimeCtrl::DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nBaseWidth = CKVXPToolbarButton::DrawInCommandList(pDC, rect, bSelected);
    CRect rectBox = rect;
    rectBox.left = rectBox.right - std::max(20, rect.Width() - nBaseWidth - 10);
    rectBox.DeflateRect(2, 3);

    CKVXPGlobalData* pGlobal = GetGlobalData();
    pDC->FillSolidRect(rectBox, pGlobal->m_clrWindow);
    pDC->Draw3dRect(rectBox, pGlobal->m_clrBtnShadow, pGlobal->m_clrBtnShadow);
    CRect rectArrow = rectBox;
    rectArrow.left = rectArrow.right - rectBox.Height();
    CKVXPStdImages::DrawCentered(pDC, kStdImageDownArrow, rectArrow,
                                 CKVXPStdImages::GetSchemeForBackground(pGlobal->m_clrWindow, TRUE));
    return rect.Width();
}

BOOL CKVXPToolbarDateTimeCtrl::CopyToMenuButton(CKVXPToolbarMenuButton& menuButton)
{
    GiveCommandTooltipText(menuButton, m_nID);
    return TRUE;
}

// --- Tooltips and accessibility ---

BOOL CKVXPToolbarDateTimeCtrl::UpdateControlToolTip(CWnd* /*pWndParent*/, int /*nToolId*/, CToolTipCtrl* pToolTip,
                                                    LPCWSTR lpszText)
{
    CWnd* pPicker = GetPickerWnd();
    if (AfxGetSafeHwnd(pPicker) == nullptr || AfxGetSafeHwnd(pToolTip) == nullptr)
        return FALSE;
    AddControlToToolTip(pToolTip, pPicker, GetControlToolTipText(lpszText));
    return TRUE;
}

BOOL CKVXPToolbarDateTimeCtrl::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    if (!CKVXPToolbarButton::FillAccessibilityInfo(pWnd, data))
        return FALSE;
    if (!m_bHorz)
        return TRUE;
    data.m_nItemRole = (m_dwStyle & DTS_UPDOWN) != 0 ? ROLE_SYSTEM_SPLITBUTTON : ROLE_SYSTEM_BUTTONDROPDOWN;
    data.m_strItemValue.Empty();
    if (m_pWndLibraryPicker != nullptr)
    {
        const BOOL bUnchecked = (m_pWndLibraryPicker->GetState() & CKVXPDateTimeCtrl::kCheckBox) != 0 &&
                                !m_pWndLibraryPicker->IsChecked();
        if (!bUnchecked)
            m_pWndLibraryPicker->GetDisplayText(data.m_strItemValue);
        return TRUE;
    }
    if (m_pWndSystemPicker != nullptr)
    {
        VARIANT var;
        GetValueAsVariant(&var, VT_DATE);
        data.m_strItemValue = COleDateTime(var.date).Format(IsTimePickerStyle(m_dwStyle) ? L"%H:%M:%S" : L"%d.%m.%y");
    }
    return TRUE;
}

// --- Value as VARIANT, copying and archive ---

VARIANT* CKVXPToolbarDateTimeCtrl::DateToVariant(VARIANT* pOut, const COleDateTime& date, VARTYPE vt)
{
    if (vt == VT_BSTR)
        return CKVXPUtilities::TextToVariant(pOut, date.Format(0, LANG_USER_DEFAULT), VT_BSTR);
    ::VariantInit(pOut);
    if (vt == VT_DATE || vt == VT_UNKNOWN)
    {
        pOut->vt = VT_DATE;
        pOut->date = date;
    }
    return pOut;
}

VARIANT* CKVXPToolbarDateTimeCtrl::GetValueAsVariant(VARIANT* pOut, VARTYPE vt)
{
    return DateToVariant(pOut, COleDateTime(m_time.GetTime()), vt);
}

void CKVXPToolbarDateTimeCtrl::CopyButtonFrom(const CKVXPToolbarButton& s)
{
    CKVXPToolbarButton::CopyButtonFrom(s);
    OnValueApplied();
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarDateTimeCtrl, const_cast<CKVXPToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_bValueGiven = pSrc->m_bValueGiven;
    if (pSrc->m_bValueGiven)
        m_time = pSrc->m_time;
}

void CKVXPToolbarDateTimeCtrl::Serialize(CArchive& ar)
{
    CKVXPToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        ReadValueFromPicker();
        ar << m_iWidth << m_dwStyle << m_bNoValue << m_time;
        return;
    }
    ar >> m_iWidth >> m_dwStyle >> m_bNoValue >> m_time;
    m_rect.right = m_rect.left + m_iWidth;
    WriteValueToPicker();
    OnValueApplied();
}

// --- The button-content dialog ---

void CKVXPToolbarDateTimeCtrl::GetContentSize(CSize& size, CWnd* pDialog, DWORD_PTR /*dwFlags*/)
{
    size.cx = std::max<int>(m_rect.Width(), GetUtilities()->ScaleByDpi(kContentMinPickerWidth, pDialog));
    size.cy = GetUtilities()->GetTextHeight(pDialog, TRUE) * 3 / 2;
}

CWnd* CKVXPToolbarDateTimeCtrl::CreateContentControl(CWnd* pDialog, const CRect& rect)
{
    CWnd* pPicker = CreatePicker(pDialog, rect);
    if (pPicker == nullptr)
        return nullptr;
    WriteValueToWindow(pPicker);
    pPicker->ModifyStyle(0, WS_TABSTOP);
    return pPicker;
}

BOOL CKVXPToolbarDateTimeCtrl::AcceptContentValue(CWnd* pControl)
{
    ReadValueFromWindow(pControl);
    CKVXPFlagScope includingSelf(m_bIncludingSelf, TRUE);
    HandleControlNotification(DTN_DATETIMECHANGE);
    return TRUE;
}
