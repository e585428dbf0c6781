#include "mfc/mfc.h"

#include "toolbars/controls/DateTimeListPopup.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "customize/KeyboardManager.h"
#include "toolbars/controls/DateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CKVXPDateTimeListPopup, CKVXPPopupMenu)

BEGIN_MESSAGE_MAP(CKVXPDateTimeListPopup, CKVXPPopupMenu)
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace
{
// One run at a time: the list commits into these and the run reads them when the popup has gone.
COleDateTime g_dateListResult;
BOOL g_bListResultChosen = FALSE;

// The font the list draws with: the owner's large font for a list-only owner, else its own font (made normal
// weight into fontNormal when asked), or none.
HFONT ChooseDateTimeListFont(CWnd* pOwner, const CKVXPDateTimeListOptions* pOptions, CFont& fontNormal)
{
    if (pOptions != nullptr && pOptions->bListOnly)
    {
        CFont* pLarge = GetUtilities()->GetLargeFont(pOwner, TRUE);
        return pLarge != nullptr ? static_cast<HFONT>(pLarge->GetSafeHandle()) : nullptr;
    }
    if (pOptions != nullptr && pOptions->nFontMode == 0)
        return nullptr;
    const auto hFont = reinterpret_cast<HFONT>(pOwner->SendMessage(WM_GETFONT));
    LOGFONTW lf = {};
    if (pOptions == nullptr || pOptions->nFontMode != 2 || hFont == nullptr ||
        ::GetObjectW(hFont, sizeof(lf), &lf) == 0 || lf.lfWeight != FW_BOLD)
        return hFont;
    lf.lfWeight = FW_NORMAL;
    fontNormal.CreateFontIndirect(&lf);
    return static_cast<HFONT>(fontNormal.GetSafeHandle());
}

void SetOwnerListWindow(CWnd* pOwner, HWND hList)
{
    if (auto* pDateTime = DYNAMIC_DOWNCAST(CKVXPDateTimeCtrl, pOwner))
        pDateTime->SetOpenListWindow(hList);
}

void EndOwnerListRun(HWND hOwner, CWnd* pOwner)
{
    if (!::IsWindow(hOwner))
        return;
    if (auto* pDateTime = DYNAMIC_DOWNCAST(CKVXPDateTimeCtrl, pOwner))
    {
        pDateTime->SetOpenListWindow(nullptr);
        pDateTime->OnDateTimeListClosed();
    }
}

// The popup's own message loop; FALSE when it ended without the popup closing by itself.
BOOL PumpDateTimeListLoop(CWinThread* pThread, CKVXPDateTimeListPopup* pPopup, HWND hPopup, HWND hOwner)
{
    LONG lIdleCount = 0;
    MSG msgLast = {};
    while (::IsWindow(hPopup))
    {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (pThread->IsIdleMessage(&msgLast))
                lIdleCount = 0;
            ::WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            // The quit belongs to the application's own loop; an abandoned popup must not outlive the run.
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_QUIT, msg.wParam, msg.lParam);
            ::DestroyWindow(hPopup);
            return FALSE;
        }
        if (!::IsWindow(hOwner))
        {
            ::DestroyWindow(hPopup);
            return FALSE;
        }
        msgLast = msg;
        if (!pThread->PreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        while (::IsWindow(hPopup) && pPopup->IsIdle() && pThread->OnIdle(lIdleCount++))
        {
        }
    }
    return TRUE;
}
}  // namespace

CKVXPDateTimeListPopup::CKVXPDateTimeListPopup(const COleDateTime& date, const CKVXPDateTimeListOptions* pOptions,
                                               HFONT hFont)
    : m_hFont(hFont), m_bCaptureMouse(FALSE)
{
    const CKVXPDateTimeListOptions defaults;
    const CKVXPDateTimeListOptions& options = pOptions != nullptr ? *pOptions : defaults;
    m_wndList.SetVisualManagerMode(options.bVisualManagerStyle);
    m_wndList.SetValue(date, FALSE);
    m_wndList.SetPageMode(options.nPageMode, FALSE, options.bStartOnTimePage);
    m_wndList.SetMonthFormat(options.nMonthFormat, FALSE);
    m_wndList.SetDateOrder(options.nDateOrder, FALSE);
    m_wndList.SetTwelveHourClock(options.nTwelveHourClock, FALSE);
    m_wndList.SetCompactDate(options.bCompactDate, FALSE);
    m_wndList.SetCompactTime(options.bCompactTime, FALSE);
    m_wndList.SetYearRange(options.nFirstYear, options.nLastYear);
    m_wndList.SetButtonTexts(options.strOKText, options.strCancelText, options.strTodayText);
    m_wndList.m_bTranslationEnabled = options.bTranslation;
    m_wndList.m_bKeepProgramLocale = options.bKeepProgramLocale;
    m_bCaptureMouse = options.bCaptureMouse;
    m_wndList.SetShowTodayButton(options.bShowTodayButton);
    const int nAmpersand = options.strTodayText.Find(L'&');
    if (options.bShowTodayButton && nAmpersand >= 0 && nAmpersand + 1 < options.strTodayText.GetLength())
        m_wndList.SetTodayKey(
            static_cast<int>(CKVXPKeyboardManager::TranslateCharToUpper(options.strTodayText[nAmpersand + 1])));
}

CKVXPDateTimeListPopup::~CKVXPDateTimeListPopup() = default;

void AFXAPI CKVXPDateTimeListPopup::SetListResult(const COleDateTime& date)
{
    g_dateListResult = date;
    g_bListResultChosen = TRUE;
}

int CKVXPDateTimeListPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The menu creates its bar, the list, shown at once unless the popup animates in.
    if (CKVXPPopupMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndList.SetOwner(GetParent());
    m_wndList.SetBarStyleWord(m_wndList.GetBarStyle() | CBRS_TOOLTIPS);
    if (CKVXPUtilities::ValidateFontHandle(&m_hFont) && m_hFont != nullptr)
        m_wndList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont));
    CWnd* pParent = GetParent();
    PrepareBeforeShow(pParent != nullptr ? pParent->GetTopLevelFrame() : GetTopLevelFrame(), this);
    RecalcLayout();
    if (m_bCaptureMouse)
        SetCapture();
    return 0;
}

void CKVXPDateTimeListPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN)
    {
        m_wndList.CommitSelection();
        SendMessage(WM_CLOSE);
        return;
    }
    if (m_wndList.HandleKey(nChar))
        return;
    CKVXPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKVXPDateTimeListPopup::OnLButtonDown(UINT nFlags, CPoint point)
{
    MSG msg = {m_wndList.GetSafeHwnd(), WM_LBUTTONDOWN, nFlags, 0, 0, {}};
    CPoint ptList = point;
    MapWindowPoints(&m_wndList, &ptList, 1);
    msg.lParam = MAKELPARAM(ptList.x, ptList.y);
    if (m_wndList.GetSafeHwnd() != nullptr && m_wndList.PreTranslateMessage(&msg))
        return;
    CKVXPPopupMenu::OnLButtonDown(nFlags, point);
}

BOOL CKVXPDateTimeListPopup::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint pt)
{
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.ScrollWithWheel(zDelta, pt);
    return TRUE;
}

BOOL AFXAPI RunDateTimeList(CWnd* pOwner, const COleDateTime& date, int x, int y,
                            const CKVXPDateTimeListOptions* pOptions, COleDateTime& dateChosen)
{
    g_dateListResult = COleDateTime(0.0);
    g_bListResultChosen = FALSE;
    CWinThread* pThread = AfxGetThread();
    if (pThread == nullptr || pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return FALSE;

    CFont fontNormal;
    const HFONT hFont = ChooseDateTimeListFont(pOwner, pOptions, fontNormal);
    auto* pPopup = new CKVXPDateTimeListPopup(date, pOptions, hFont);
    if (!pPopup->CreatePopupWindow(pOwner, x, y, nullptr, TRUE, FALSE))
    {
        // A popup that never got its window does not delete itself.
        if (pPopup->GetSafeHwnd() == nullptr)
            delete pPopup;
        return FALSE;
    }
    const HWND hPopup = pPopup->GetSafeHwnd();
    const HWND hOwner = pOwner->GetSafeHwnd();
    SetOwnerListWindow(pOwner, hPopup);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    pPopup->RefreshShadow(&rectPopup);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));

    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if ((pWorkspace == nullptr || !pWorkspace->RunPopupMenuLoop(pPopup)) &&
        !PumpDateTimeListLoop(pThread, pPopup, hPopup, hOwner))
        g_bListResultChosen = FALSE;

    EndOwnerListRun(hOwner, pOwner);
    if (!g_bListResultChosen)
        return FALSE;
    dateChosen = g_dateListResult;
    return TRUE;
}
