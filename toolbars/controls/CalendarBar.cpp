#include "mfc/mfc.h"

#include "toolbars/controls/CalendarBar.h"

#include <map>

#include "core/CommandManager.h"
#include "toolbars/MenuBar.h"

namespace
{
constexpr UINT kCalendarBarDefaultState = 27;
constexpr UINT kCalendarPopupState = 24;
constexpr UINT kCalendarBarAllStates = 0xFFFFFFFF;

// The current date of every calendar command, shared by all its buttons and bars.
std::map<UINT, COleDateTime>& CalendarCommandDates()
{
    static std::map<UINT, COleDateTime> s_mapDates;
    return s_mapDates;
}
} // namespace

// ---- Calendar bar ----

IMPLEMENT_SERIAL(CKVXPCalendarBar, CKVXPPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CKVXPCalendarBar, CKVXPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CKVXPCalendarBar::CKVXPCalendarBar()
    : m_nCommandId(0), m_bNotify(TRUE), m_nState(kCalendarBarDefaultState), m_bBordered(FALSE)
{
    InitCommon();
}

CKVXPCalendarBar::CKVXPCalendarBar(const COleDateTime& date, UINT nCommandId)
    : m_nCommandId(nCommandId), m_bNotify(FALSE), m_nState(kCalendarBarDefaultState), m_bBordered(FALSE)
{
    InitCommon();
    m_wndCalendar.SetDate(date);
}

CKVXPCalendarBar::CKVXPCalendarBar(const CKVXPCalendarBar& src, UINT nCommandId, BOOL bMultipleSelection)
    : m_nCommandId(nCommandId), m_bNotify(TRUE), m_nState(kCalendarBarDefaultState), m_bBordered(FALSE)
{
    InitCommon();
    m_nState = bMultipleSelection ? (m_nState | kStateMultipleSelection) : (m_nState & ~kStateMultipleSelection);
    m_wndCalendar.SetDate(src.m_wndCalendar.GetDate());
}

CKVXPCalendarBar::~CKVXPCalendarBar() = default;

// The bar's one item is the calendar, which customization may not touch; its days carry ScreenTips.
void CKVXPCalendarBar::InitCommon()
{
    SetLocked(TRUE);
    s_bShowTooltips = TRUE;
}

BOOL CKVXPCalendarBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection)
{
    m_nState = bMultipleSelection ? (m_nState | kStateMultipleSelection) : (m_nState & ~kStateMultipleSelection);
    return CreateToolbar(pParentWnd, dwStyle, nID);
}

BOOL CKVXPCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection,
                                     DWORD dwStyle)
{
    m_wndCalendar.m_bFillMode = TRUE;
    m_bBordered = TRUE;
    if (!CreateBar(pParentWnd, dwStyle | CBRS_ALIGN_TOP, nID, bMultipleSelection))
        return FALSE;
    SetBarStyleWord(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    MoveWindow(rect);
    SetOwner(pParentWnd);
    m_nCommandId = nID;
    m_bRouteCommandsViaFrame = FALSE;
    return TRUE;
}

void CKVXPCalendarBar::SetState(UINT nFlags, UINT nMask)
{
    m_nState = (m_nState & ~nMask) | (nFlags & nMask);
    const BOOL bMultiple = (m_nState & kStateMultipleSelection) != 0;
    if (!bMultiple)
        m_wndCalendar.ClearSelection(TRUE, TRUE);
    m_wndCalendar.EnableMultipleSelection(bMultiple, -1, FALSE);
    m_wndCalendar.ShowWeekNumbers((m_nState & kStateWeekNumbers) != 0);
    m_wndCalendar.RecalcLayout(TRUE);
}

int CKVXPCalendarBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndCalendar.EnableMultipleSelection((m_nState & kStateMultipleSelection) != 0, -1, FALSE);
    m_wndCalendar.ShowWeekNumbers((m_nState & kStateWeekNumbers) != 0);
    const DWORD dwCalendarStyle = WS_CHILD | WS_VISIBLE | (m_bBordered ? WS_BORDER : 0);
    if (!m_wndCalendar.Create(dwCalendarStyle, CRect(), this, 1))
        return -1;
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CKVXPCalendarBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPPopupMenuBar::OnSize(nType, cx, cy);
    if (m_wndCalendar.GetSafeHwnd() != nullptr)
        m_wndCalendar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CKVXPCalendarBar::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT nHitTest, UINT message)
{
    return static_cast<int>(DefWindowProc(WM_MOUSEACTIVATE, 0, MAKELPARAM(nHitTest, message)));
}

void CKVXPCalendarBar::ComputeContentSize(CSize& size, BOOL /*bVert*/)
{
    if (m_wndCalendar.GetMonthSize().cx == 0)
        m_wndCalendar.RecalcLayout(FALSE);
    const CSize sizeMonth = m_wndCalendar.GetMonthSize();
    size.cx = sizeMonth.cx + 2 * m_wndCalendar.m_nOuterMarginWidth;
    size.cy = sizeMonth.cy + 2 * m_wndCalendar.m_nOuterMarginHeight;
    if (m_wndCalendar.IsTodayButtonShown() && m_wndCalendar.GetTodayButton().GetSafeHwnd() != nullptr)
    {
        CRect rectButton;
        m_wndCalendar.GetTodayButton().GetWindowRect(rectButton);
        size.cy += rectButton.Height() + 10;
    }
}

void CKVXPCalendarBar::ShowCommandPrompt(UINT /*nID*/)
{
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_SETMESSAGESTRING, m_nCommandId == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : m_nCommandId);
}

void CKVXPCalendarBar::OnSelectionChanged()
{
    if (!m_bNotify)
        return;
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (pTarget != nullptr)
        pTarget->SendMessage(KVXM_CALENDAR_ON_SELCHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CKVXPCalendarBar::OnDateClicked(const COleDateTime& date)
{
    CKVXPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CKVXPPopupMenu, GetParent());
    auto* pButton = pPopup != nullptr ? DYNAMIC_DOWNCAST(CKVXPCalendarMenuButton, pPopup->GetParentButton()) : nullptr;
    if (pButton != nullptr)
    {
        pButton->SetDate(date, TRUE);
        ExecuteCommand(pButton->m_nID, pButton);
        return TRUE;
    }

    CList<CKVXPCalendarMenuButton*, CKVXPCalendarMenuButton*> lstButtons;
    CKVXPToolBar::FindButtonsOfClass(m_nCommandId, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        lstButtons.GetNext(pos)->SetDate(date, FALSE);
    CKVXPCalendarMenuButton::SetDateByCmd(m_nCommandId, date);
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_COMMAND, m_nCommandId);
    return TRUE;
}

void CKVXPCalendarBar::Serialize(CArchive& ar)
{
    CKVXPToolBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << static_cast<int>(m_bNotify) << static_cast<int>(m_nCommandId);
        return;
    }
    int nNotify = 0;
    int nCommandId = 0;
    ar >> nNotify >> nCommandId;
    m_bNotify = nNotify;
    m_nCommandId = static_cast<UINT>(nCommandId);
    m_wndCalendar.RecalcLayout(TRUE);
}

// ---- Calendar popup ----

IMPLEMENT_DYNAMIC(CCalendarPopup, CKVXPPopupMenu)

BEGIN_MESSAGE_MAP(CCalendarPopup, CKVXPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT nCommandId)
    : m_bEnabledInCustomizeMode(FALSE), m_wndCalendarBar(date, nCommandId)
{
}

CCalendarPopup::~CCalendarPopup() = default;

int CCalendarPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode)
        return -1;
    CKVXPCalendar& calendar = m_wndCalendarBar.GetCalendar();
    const COleDateTime date = calendar.GetDate();
    calendar.SetVisualManagerMode(TRUE);
    m_wndCalendarBar.SetState(kCalendarPopupState, kCalendarBarAllStates);
    // The popup menu creates its bar, and the bar its calendar.
    if (CKVXPPopupMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    calendar.AdjustPaddingToFont();
    calendar.SetDate(date);
    m_wndCalendarBar.SetOwner(GetParent());
    m_wndCalendarBar.SetBarStyleWord(m_wndCalendarBar.GetBarStyle() | CBRS_TOOLTIPS);
    PrepareBeforeShow(GetTopLevelFrame(), this);
    RecalcLayout();
    return 0;
}

BOOL CCalendarPopup::CreatePopupWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL /*bLocked*/,
                                       BOOL bOwnMessage)
{
    return CKVXPPopupMenu::CreatePopupWindow(pWndParent, x, y, hMenu, TRUE, bOwnMessage);
}

CWnd* CCalendarPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName)
{
    auto* pButton = DYNAMIC_DOWNCAST(CKVXPCalendarMenuButton, GetParentButton());
    if (pButton == nullptr)
        return nullptr;
    auto* pBar = new CKVXPCalendarBar(m_wndCalendarBar, pButton->m_nID, FALSE);
    if (!pBar->CreateBar(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE, uiID, FALSE))
    {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyleWord(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return pBar;
}

// ---- Calendar menu button ----

IMPLEMENT_SERIAL(CKVXPCalendarMenuButton, CKVXPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CKVXPCalendarMenuButton::CKVXPCalendarMenuButton()
    : m_nCalendarOptions{-1, -1, -1, 0}, m_date(COleDateTime::GetCurrentTime())
{
    // The button has no split part: a click always toggles the popup.
    m_bMenuOnly = TRUE;
}

CKVXPCalendarMenuButton::CKVXPCalendarMenuButton(UINT uiCmdID, LPCWSTR lpszText)
    : CKVXPToolbarMenuButton(uiCmdID, nullptr, GetCmdImage(uiCmdID, FALSE), lpszText),
      m_nCalendarOptions{-1, -1, -1, 0}, m_date(GetDateByCmd(uiCmdID))
{
    m_bMenuOnly = TRUE;
}

CKVXPCalendarMenuButton::~CKVXPCalendarMenuButton() = default;

COleDateTime AFXAPI CKVXPCalendarMenuButton::GetDateByCmd(UINT uiCmd)
{
    const auto it = CalendarCommandDates().find(uiCmd);
    return it == CalendarCommandDates().end() ? COleDateTime() : it->second;
}

void AFXAPI CKVXPCalendarMenuButton::SetDateByCmd(UINT uiCmd, const COleDateTime& date)
{
    CalendarCommandDates()[uiCmd] = date;
}

void CKVXPCalendarMenuButton::SetDate(const COleDateTime& date, BOOL bPropagate)
{
    m_date = date;
    SetDateByCmd(m_nID, date);
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        m_pWndParent->InvalidateRect(m_rect);
    if (!bPropagate)
        return;
    CList<CKVXPCalendarMenuButton*, CKVXPCalendarMenuButton*> lstButtons;
    CKVXPToolBar::FindButtonsOfClass(m_nID, lstButtons, this);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        lstButtons.GetNext(pos)->SetDate(date, FALSE);
    const CObList& lstBars = CKVXPToolBar::GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
    {
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPCalendarBar, lstBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetCommandId() == m_nID)
            pBar->GetCalendar().SetDate(date);
    }
}

void CKVXPCalendarMenuButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarMenuButton::CopyButtonFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPCalendarMenuButton, const_cast<CKVXPToolbarButton*>(&src)))
    {
        m_date = pSrc->m_date;
        SetDateByCmd(m_nID, m_date);
        std::copy(std::begin(pSrc->m_nCalendarOptions), std::end(pSrc->m_nCalendarOptions), m_nCalendarOptions);
    }
}

void CKVXPCalendarMenuButton::Serialize(CArchive& ar)
{
    CKVXPToolbarMenuButton::Serialize(ar);
    for (int& nOption : m_nCalendarOptions)
    {
        if (ar.IsStoring())
            ar << nOption;
        else
            ar >> nOption;
    }
    if (ar.IsStoring())
        return;
    CList<CKVXPCalendarMenuButton*, CKVXPCalendarMenuButton*> lstButtons;
    if (!CKVXPToolBar::FindButtonsOfClass(m_nID, lstButtons, this).IsEmpty())
        m_date = lstButtons.GetHead()->m_date;
}

BOOL CKVXPCalendarMenuButton::ProcessClick(CWnd* pWnd, BOOL bDelay)
{
    if (m_pPopupMenu != nullptr)
    {
        CKVXPPopupMenu* pPopup = m_pPopupMenu;
        pPopup->SetParentButton(nullptr);
        m_pPopupMenu = nullptr;
        pPopup->DestroyWindow();
        return TRUE;
    }
    return CKVXPToolbarMenuButton::ProcessClick(pWnd, bDelay);
}

void CKVXPCalendarMenuButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarMenuButton::AttachToParent(pWndParent);
    if (pWndParent != nullptr &&
        (pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPMenuBar)) || pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar))))
        m_bText = TRUE;
    if (pWndParent != nullptr && pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)))
        m_bInMenu = TRUE;
    m_bDrawDownArrow = TRUE;
}

CKVXPPopupMenu* CKVXPCalendarMenuButton::CreatePopupMenuObject()
{
    return new CCalendarPopup(m_date, m_nID);
}
