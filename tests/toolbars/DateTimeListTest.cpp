// The date/time wheel list: its columns, stepping by drag, click, wheel and keys, its painting; the popup's modal
// run with OK, Cancel, Return, Escape and WM_QUIT; and the date/time control dropping it.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/GlobalData.h"
#include "themes/VisualManager.h"
#include "tests/TestSupport.h"
#include "toolbars/controls/DateTimeCtrl.h"
#include "toolbars/controls/DateTimeList.h"
#include "toolbars/controls/DateTimeListPopup.h"

namespace
{
constexpr UINT kListId = 6131;
constexpr UINT kCtrlId = 6132;

COleDateTime When(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0)
{
    return COleDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
}

// A top-level window that counts the WM_COMMAND notifications of its children.
class CListHost : public CWnd
{
public:
    BOOL CreateHost()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"Date/time list host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(20, 20, 620, 520), nullptr, 0);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0)
            m_nCommands++;
        return CWnd::OnCommand(wParam, lParam);
    }

    int m_nCommands = 0;
};

// Runs one action from inside a modal loop: a thread timer fires once the loop pumps.
class CLoopAction
{
public:
    explicit CLoopAction(std::function<void()> action)
    {
        s_action = std::move(action);
        m_nTimer = ::SetTimer(nullptr, 0, 20, &CLoopAction::OnTimer);
    }
    ~CLoopAction()
    {
        ::KillTimer(nullptr, m_nTimer);
        s_action = nullptr;
    }
    CLoopAction(const CLoopAction&) = delete;
    CLoopAction& operator=(const CLoopAction&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        ::KillTimer(nullptr, nTimer);
        if (s_action)
        {
            auto action = std::move(s_action);
            s_action = nullptr;
            action();
        }
    }

    static inline std::function<void()> s_action;
    UINT_PTR m_nTimer;
};

// A control that counts how often its list closed and may refuse to open it.
class CCountingDateTimeCtrl : public CKVXPDateTimeCtrl
{
public:
    BOOL CanShowDateTimeList(int x, int y, CKVXPDateTimeListOptions& options) override
    {
        m_nAsked++;
        m_options = options;
        return m_bAllowList && CKVXPDateTimeCtrl::CanShowDateTimeList(x, y, options);
    }
    void OnDateTimeListClosed() override { m_nClosed++; }

    BOOL m_bAllowList = TRUE;
    int m_nAsked = 0;
    int m_nClosed = 0;
    CKVXPDateTimeListOptions m_options;
};

void PostKey(CWnd& wnd, UINT nKey)
{
    wnd.PostMessage(WM_KEYDOWN, nKey, 1);
}

// Sends a mouse message through the list's own message filter, as the pump does.
BOOL MouseThroughFilter(CKVXPDateTimeList& list, UINT message, CPoint point)
{
    MSG msg = {list.GetSafeHwnd(), message, message == WM_LBUTTONUP ? 0u : static_cast<WPARAM>(MK_LBUTTON),
               MAKELPARAM(point.x, point.y), 0, {}};
    return list.PreTranslateMessage(&msg);
}

class DateTimeListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateHost());
        m_pSavedThread = AfxGetThread();
        if (m_pSavedThread == nullptr)
            AfxSetThread(&m_thread);
    }

    void TearDown() override
    {
        if (m_list.GetSafeHwnd() != nullptr)
            m_list.DestroyWindow();
        m_host.DestroyWindow();
        PumpPendingMessages();
        AfxSetThread(m_pSavedThread);
    }

    // A child list with day-month-year order and numeric months, so that nothing hangs on the locale's names.
    void CreateList(int nPageMode, const COleDateTime& date, int nTwelveHour = FALSE)
    {
        m_list.SetDateOrder(1, FALSE);
        m_list.SetMonthFormat(2, FALSE);
        m_list.SetTwelveHourClock(nTwelveHour, FALSE);
        m_list.SetPageMode(nPageMode, FALSE);
        m_list.SetValue(date, FALSE);
        ASSERT_TRUE(m_list.Create(&m_host, CRect(10, 10, 310, 410), kListId));
        PumpPendingMessages();
    }

    int ColumnOfKind(int nKind)
    {
        for (int i = 0; i < m_list.GetColumnCount(); i++)
        {
            if (m_list.GetColumnKind(i) == nKind)
                return i;
        }
        return -1;
    }

    CPoint BandCentreOf(int nColumn)
    {
        const CRect rectColumn = m_list.GetColumnRect(nColumn);
        const CRect rectArea = m_list.GetColumnArea();
        return CPoint(rectColumn.CenterPoint().x, rectArea.top + rectArea.Height() / 2);
    }

    CListHost m_host;
    CKVXPDateTimeList m_list;
    CWinThread m_thread;
    CWinThread* m_pSavedThread = nullptr;
};

struct ColumnCase
{
    int nPageMode;
    int nDateOrder;
    int nTwelveHour;
    BOOL bCompactDate;
    BOOL bCompactTime;
    std::vector<int> kinds;
};

TEST_F(DateTimeListTest, ColumnsFollowPageOrderClockAndCompactness)
{
    using L = CKVXPDateTimeList;
    const ColumnCase cases[] = {
        {L::kDateOnly, 0, FALSE, FALSE, FALSE, {L::kColumnMonth, L::kColumnDay, L::kColumnYear}},
        {L::kDateOnly, 1, FALSE, FALSE, FALSE, {L::kColumnDay, L::kColumnMonth, L::kColumnYear}},
        {L::kDateOnly, 2, FALSE, FALSE, FALSE, {L::kColumnYear, L::kColumnMonth, L::kColumnDay}},
        {L::kTimeOnly, 1, TRUE, FALSE, FALSE, {L::kColumnHour, L::kColumnMinute, L::kColumnAmPm}},
        {L::kTimeOnly, 1, FALSE, FALSE, FALSE, {L::kColumnHour, L::kColumnMinute}},
        {L::kSideBySide, 2, TRUE, FALSE, FALSE,
         {L::kColumnYear, L::kColumnMonth, L::kColumnDay, L::kColumnHour, L::kColumnMinute, L::kColumnAmPm}},
        {L::kSideBySide, 1, TRUE, TRUE, TRUE, {L::kColumnCompactDate, L::kColumnCompactTime}},
        {L::kTwoPages, 1, FALSE, FALSE, FALSE, {L::kColumnDay, L::kColumnMonth, L::kColumnYear}},
    };
    for (const ColumnCase& test : cases)
    {
        CKVXPDateTimeList list;
        list.SetDateOrder(test.nDateOrder, FALSE);
        list.SetTwelveHourClock(test.nTwelveHour, FALSE);
        list.SetCompactDate(test.bCompactDate, FALSE);
        list.SetCompactTime(test.bCompactTime, FALSE);
        list.SetPageMode(test.nPageMode, FALSE);
        ASSERT_EQ(static_cast<int>(test.kinds.size()), list.GetColumnCount()) << "mode " << test.nPageMode;
        for (int i = 0; i < list.GetColumnCount(); i++)
            EXPECT_EQ(test.kinds[i], list.GetColumnKind(i)) << "mode " << test.nPageMode << " column " << i;
    }
}

TEST_F(DateTimeListTest, RowsWrapRoundTheirFieldAndYearsStopAtTheRange)
{
    using L = CKVXPDateTimeList;
    CKVXPDateTimeList list;
    list.SetTwelveHourClock(FALSE, FALSE);
    list.SetValue(When(2024, 2, 28, 23, 58), FALSE);
    list.SetYearRange(2020, 2025);
    EXPECT_EQ(29, list.GetColumnValue(L::kColumnDay, 1)) << "2024 is a leap year";
    EXPECT_EQ(1, list.GetColumnValue(L::kColumnDay, 2));
    EXPECT_EQ(12, list.GetColumnValue(L::kColumnMonth, -2));
    EXPECT_EQ(0, list.GetColumnValue(L::kColumnHour, 1));
    EXPECT_EQ(1, list.GetColumnValue(L::kColumnMinute, 3));
    EXPECT_EQ(2025, list.GetColumnValue(L::kColumnYear, 1));
    EXPECT_EQ(-1, list.GetColumnValue(L::kColumnYear, 2));
    EXPECT_EQ(-1, list.GetColumnValue(L::kColumnAmPm, 0));

    list.SetTwelveHourClock(TRUE, FALSE);
    EXPECT_EQ(11, list.GetColumnValue(L::kColumnHour, 0)) << "23:58 is 11 on the 12-hour dial";
    EXPECT_EQ(12, list.GetColumnValue(L::kColumnHour, 1));
    EXPECT_EQ(1, list.GetColumnValue(L::kColumnHour, 2));
}

TEST_F(DateTimeListTest, YearRangeMovesTheValueInsideAndRefusesAnEmptyRange)
{
    CreateList(CKVXPDateTimeList::kDateOnly, When(2030, 2, 28, 9));
    m_list.SetYearRange(2000, 2010);
    EXPECT_EQ(When(2010, 2, 28, 9), m_list.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);

    m_list.SetYearRange(2012, 2011);
    EXPECT_EQ(2000, m_list.GetFirstYear());
    EXPECT_EQ(2010, m_list.GetLastYear());

    m_list.SetYearRange(-1, -1);
    EXPECT_EQ(100, m_list.GetFirstYear());
    EXPECT_EQ(9998, m_list.GetLastYear());
}

TEST_F(DateTimeListTest, AYearColumnAtTheFirstYearShowsNothingAboveAndDoesNotStepThere)
{
    CreateList(CKVXPDateTimeList::kDateOnly, When(2000, 6, 15));
    m_list.SetYearRange(2000, 2005);
    m_host.m_nCommands = 0;
    const int nYear = ColumnOfKind(CKVXPDateTimeList::kColumnYear);
    EXPECT_EQ(-1, m_list.GetColumnValue(CKVXPDateTimeList::kColumnYear, -1));
    EXPECT_FALSE(m_list.StepColumn(nYear, 1));
    EXPECT_EQ(When(2000, 6, 15), m_list.GetValue());
    EXPECT_EQ(0, m_host.m_nCommands);
}

TEST_F(DateTimeListTest, DraggingADayColumnTwoAndAHalfRowsDownSelectsTheDayThreeBefore)
{
    CreateList(CKVXPDateTimeList::kDateOnly, When(2026, 5, 17, 10, 20));
    const int nDay = ColumnOfKind(CKVXPDateTimeList::kColumnDay);
    const int nRow = m_list.GetListRowHeight();
    ASSERT_GT(nRow, 0);
    const CPoint ptStart = BandCentreOf(nDay);
    // Two and a half rows, rounded up to a whole pixel for an odd row height.
    const CPoint ptEnd(ptStart.x, ptStart.y + (nRow * 5 + 1) / 2);

    MouseThroughFilter(m_list, WM_LBUTTONDOWN, ptStart);
    MouseThroughFilter(m_list, WM_MOUSEMOVE, ptEnd);
    MouseThroughFilter(m_list, WM_LBUTTONUP, ptEnd);

    EXPECT_EQ(When(2026, 5, 14, 10, 20), m_list.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);
    EXPECT_EQ(nDay, m_list.GetFocusedColumn());
    EXPECT_NE(&m_list, CWnd::GetCapture());
}

TEST_F(DateTimeListTest, AShortDragPastTheThresholdOnlyFocusesTheColumn)
{
    CreateList(CKVXPDateTimeList::kDateOnly, When(2026, 5, 17));
    const int nMonth = ColumnOfKind(CKVXPDateTimeList::kColumnMonth);
    const int nRow = m_list.GetListRowHeight();
    const int nThreshold = ::GetSystemMetrics(SM_CYDRAG);
    ASSERT_LT(nThreshold * 2, nRow) << "the row must be taller than twice the drag threshold";
    const CPoint ptStart = BandCentreOf(nMonth);

    MouseThroughFilter(m_list, WM_LBUTTONDOWN, ptStart);
    MouseThroughFilter(m_list, WM_MOUSEMOVE, CPoint(ptStart.x, ptStart.y - nThreshold - 1));
    MouseThroughFilter(m_list, WM_LBUTTONUP, CPoint(ptStart.x, ptStart.y - nThreshold - 1));

    EXPECT_EQ(When(2026, 5, 17), m_list.GetValue());
    EXPECT_EQ(nMonth, m_list.GetFocusedColumn());
    EXPECT_EQ(0, m_host.m_nCommands);
}

TEST_F(DateTimeListTest, AClickOnARowBringsItToTheBand)
{
    CreateList(CKVXPDateTimeList::kDateOnly, When(2026, 5, 17));
    const int nDay = ColumnOfKind(CKVXPDateTimeList::kColumnDay);
    const int nMonth = ColumnOfKind(CKVXPDateTimeList::kColumnMonth);
    const int nRow = m_list.GetListRowHeight();

    const CPoint ptTwoBelow(BandCentreOf(nDay).x, BandCentreOf(nDay).y + 2 * nRow);
    MouseThroughFilter(m_list, WM_LBUTTONDOWN, ptTwoBelow);
    MouseThroughFilter(m_list, WM_LBUTTONUP, ptTwoBelow);
    EXPECT_EQ(When(2026, 5, 19), m_list.GetValue());

    const CPoint ptOneAbove(BandCentreOf(nMonth).x, BandCentreOf(nMonth).y - nRow);
    MouseThroughFilter(m_list, WM_LBUTTONDOWN, ptOneAbove);
    MouseThroughFilter(m_list, WM_LBUTTONUP, ptOneAbove);
    EXPECT_EQ(When(2026, 4, 19), m_list.GetValue());

    MouseThroughFilter(m_list, WM_LBUTTONDOWN, BandCentreOf(nDay));
    MouseThroughFilter(m_list, WM_LBUTTONUP, BandCentreOf(nDay));
    EXPECT_EQ(When(2026, 4, 19), m_list.GetValue()) << "a click on the band keeps the value";
    EXPECT_EQ(2, m_host.m_nCommands);
}

TEST_F(DateTimeListTest, TheWheelScrollsTheColumnUnderThePointer)
{
    CreateList(CKVXPDateTimeList::kDateOnly, When(2026, 5, 17));
    CPoint ptYear = BandCentreOf(ColumnOfKind(CKVXPDateTimeList::kColumnYear));
    m_list.ClientToScreen(&ptYear);
    m_list.ScrollWithWheel(WHEEL_DELTA * 2, ptYear);
    EXPECT_EQ(When(2024, 5, 17), m_list.GetValue()) << "away from the user selects rows above";
    m_list.ScrollWithWheel(-WHEEL_DELTA, ptYear);
    EXPECT_EQ(When(2025, 5, 17), m_list.GetValue());
}

TEST_F(DateTimeListTest, CompactColumnsStepInTheSameDirectionAsTheOthers)
{
    m_list.SetCompactTime(TRUE, FALSE);
    m_list.SetCompactDate(TRUE, FALSE);
    CreateList(CKVXPDateTimeList::kSideBySide, When(2026, 1, 1, 0, 0));
    const int nTime = ColumnOfKind(CKVXPDateTimeList::kColumnCompactTime);
    const int nDate = ColumnOfKind(CKVXPDateTimeList::kColumnCompactDate);
    ASSERT_GE(nTime, 0);
    ASSERT_GE(nDate, 0);

    EXPECT_TRUE(m_list.HandleKey(VK_END));
    ASSERT_EQ(nTime, m_list.GetFocusedColumn());
    EXPECT_TRUE(m_list.HandleKey(VK_UP));
    EXPECT_EQ(When(2025, 12, 31, 23, 59), m_list.GetValue()) << "Up gives one minute earlier";

    EXPECT_TRUE(m_list.HandleKey(VK_LEFT));
    EXPECT_TRUE(m_list.HandleKey(VK_DOWN));
    EXPECT_EQ(When(2026, 1, 1, 23, 59), m_list.GetValue()) << "Down gives one day later";
}

TEST_F(DateTimeListTest, TwelveHourRowsKeepTheirHalfOfTheDay)
{
    CreateList(CKVXPDateTimeList::kTimeOnly, When(2026, 5, 17, 11, 15), TRUE);
    const int nHour = ColumnOfKind(CKVXPDateTimeList::kColumnHour);
    const int nAmPm = ColumnOfKind(CKVXPDateTimeList::kColumnAmPm);
    ASSERT_GE(nAmPm, 0);

    EXPECT_TRUE(m_list.StepColumn(nHour, -1));
    EXPECT_EQ(When(2026, 5, 17, 0, 15), m_list.GetValue()) << "12 in the morning is midnight";
    EXPECT_FALSE(m_list.StepColumn(nAmPm, 1)) << "nothing lies above AM";
    EXPECT_TRUE(m_list.StepColumn(nAmPm, -1));
    EXPECT_EQ(When(2026, 5, 17, 12, 15), m_list.GetValue());
    EXPECT_TRUE(m_list.StepColumn(nHour, -5));
    EXPECT_EQ(When(2026, 5, 17, 17, 15), m_list.GetValue());
    EXPECT_TRUE(m_list.StepColumn(nAmPm, 1));
    EXPECT_EQ(When(2026, 5, 17, 5, 15), m_list.GetValue());
}

TEST_F(DateTimeListTest, KeysMoveTheFocusedColumnAndStepIt)
{
    CreateList(CKVXPDateTimeList::kDateOnly, When(2026, 5, 17));
    EXPECT_TRUE(m_list.HandleKey(VK_END));
    EXPECT_EQ(2, m_list.GetFocusedColumn());
    EXPECT_FALSE(m_list.HandleKey(VK_HOME)) << "Home is passed on";
    EXPECT_EQ(0, m_list.GetFocusedColumn());
    EXPECT_TRUE(m_list.HandleKey(VK_LEFT));
    EXPECT_EQ(2, m_list.GetFocusedColumn()) << "Left wraps round";
    EXPECT_TRUE(m_list.HandleKey(VK_RIGHT));
    EXPECT_EQ(0, m_list.GetFocusedColumn());
    EXPECT_FALSE(m_list.HandleKey('X'));

    const int nRows = m_list.GetColumnArea().Height() / m_list.GetListRowHeight();
    EXPECT_TRUE(m_list.HandleKey(VK_NEXT));
    EXPECT_EQ(When(2026, 5, (17 - 1 + nRows) % 31 + 1), m_list.GetValue()) << "a page of rows, round the month";
}

TEST_F(DateTimeListTest, ControlTabFlipsThePageOfTheTwoPageList)
{
    CreateList(CKVXPDateTimeList::kTwoPages, When(2026, 5, 17, 9, 30));
    ASSERT_EQ(0, m_list.GetCurrentPage());
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE withControl[256];
    memcpy(withControl, keys, sizeof(keys));
    withControl[VK_CONTROL] = 0x80;
    ::SetKeyboardState(withControl);
    EXPECT_TRUE(m_list.HandleKey(VK_TAB));
    ::SetKeyboardState(keys);
    EXPECT_EQ(1, m_list.GetCurrentPage());
    EXPECT_EQ(CKVXPDateTimeList::kColumnHour, m_list.GetColumnKind(0));
}

TEST_F(DateTimeListTest, AClickOnTheOtherTabSwitchesThePageAtOnce)
{
    CreateList(CKVXPDateTimeList::kTwoPages, When(2026, 5, 17, 9, 30));
    const CRect rectTabs = m_list.GetTabRowRect();
    const CPoint ptTime(rectTabs.right - 5, rectTabs.CenterPoint().y);
    MouseThroughFilter(m_list, WM_LBUTTONDOWN, ptTime);
    MouseThroughFilter(m_list, WM_LBUTTONUP, ptTime);
    EXPECT_EQ(1, m_list.GetCurrentPage());
    EXPECT_EQ(When(2026, 5, 17, 9, 30), m_list.GetValue());
}

TEST_F(DateTimeListTest, TheSelectedTabIsUnderlinedAndTheBandRowIsDrawn)
{
    CreateList(CKVXPDateTimeList::kTwoPages, When(2026, 5, 17, 9, 30));
    m_list.SetVisualManagerMode(FALSE);
    CRect rectClient;
    m_list.GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    m_list.FillBarBackground(&surface.m_dc);

    const CRect rectTabs = m_list.GetTabRowRect();
    const COLORREF clrUnderline = GetGlobalData()->m_clrHotLightDark;
    EXPECT_EQ(clrUnderline, surface.Pixel(rectTabs.left + 3, rectTabs.bottom));
    EXPECT_NE(clrUnderline, surface.Pixel(rectTabs.right - 3, rectTabs.bottom));
    EXPECT_EQ(GetGlobalData()->m_clrWindow, surface.Pixel(2, rectClient.bottom - 3));
    const CRect rectDay = m_list.GetColumnRect(0);
    const CRect rectBand(rectDay.left, BandCentreOf(0).y - 4, rectDay.right, BandCentreOf(0).y + 4);
    EXPECT_GT(surface.Count(rectBand, GetGlobalData()->m_clrWindowText), 0) << "the day is drawn in the band";
}

TEST_F(DateTimeListTest, TheDefaultLookFillsListButtonsAndTabs)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CKVXPGlobalData* pData = GetGlobalData();
    CTestSurface surface(20, 20);
    const CRect rect(0, 0, 20, 20);
    EXPECT_EQ(pData->m_clrBarText, pManager->CKVXPVisualManager::DrawDateTimeListItem(&surface.m_dc, rect, 9, nullptr));
    EXPECT_EQ(pData->m_clrBarFace, surface.Pixel(10, 10));
    pManager->CKVXPVisualManager::DrawDateTimeListItem(&surface.m_dc, rect, 1, nullptr);
    EXPECT_EQ(IsHighContrast() ? pData->m_clrHilite : pManager->CKVXPVisualManager::GetActiveFillColor(TRUE),
              surface.Pixel(10, 10));

    COLORREF clrText = 0;
    COLORREF clrSelected = 0;
    COLORREF clrUnderline = 0;
    pManager->CKVXPVisualManager::FillDateTimeListBackground(&surface.m_dc, rect, nullptr, clrText,
                                                             clrSelected, clrUnderline);
    EXPECT_EQ(pData->m_clrBarFace, surface.Pixel(5, 5));
    EXPECT_EQ(pData->m_clrBarText, clrText);
    EXPECT_EQ(pData->m_clrHotLightDark, clrSelected);
    EXPECT_EQ(pData->m_clrHotLightDark, clrUnderline);
}

VARIANT AccChild(long lChild)
{
    VARIANT var;
    var.vt = VT_I4;
    var.lVal = lChild;
    return var;
}

CString AccText(HRESULT (CKVXPDateTimeList::*pfn)(VARIANT, BSTR*), CKVXPDateTimeList& list, long lChild)
{
    BSTR bstr = nullptr;
    (list.*pfn)(AccChild(lChild), &bstr);
    CString str(bstr != nullptr ? bstr : L"");
    ::SysFreeString(bstr);
    return str;
}

long AccLong(HRESULT (CKVXPDateTimeList::*pfn)(VARIANT, VARIANT*), CKVXPDateTimeList& list, long lChild)
{
    VARIANT var;
    ::VariantInit(&var);
    (list.*pfn)(AccChild(lChild), &var);
    return var.vt == VT_I4 ? var.lVal : -1;
}

TEST_F(DateTimeListTest, AccessibilityAnswersAsAListOfTabsAndRows)
{
    CreateList(CKVXPDateTimeList::kTwoPages, When(2026, 5, 17, 9, 30));
    using L = CKVXPDateTimeList;
    EXPECT_EQ(L"DateTimeListControl", AccText(&L::AccGetName, m_list, CHILDID_SELF));
    EXPECT_EQ(L"DateTimeList", AccText(&L::AccGetHelp, m_list, CHILDID_SELF));
    EXPECT_EQ(L"Select", AccText(&L::AccGetDefaultAction, m_list, CHILDID_SELF));
    EXPECT_EQ(ROLE_SYSTEM_LIST, AccLong(&L::AccGetRole, m_list, CHILDID_SELF));
    EXPECT_EQ(When(2026, 5, 17, 9, 30).Format(0, LANG_USER_DEFAULT), AccText(&L::AccGetValue, m_list, CHILDID_SELF));

    long nChildren = 0;
    ASSERT_EQ(S_OK, m_list.AccGetChildCount(&nChildren));
    ASSERT_GT(nChildren, 4);
    EXPECT_EQ(L"Date", AccText(&L::AccGetName, m_list, 1));
    EXPECT_EQ(L"Time", AccText(&L::AccGetName, m_list, 2));
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, AccLong(&L::AccGetRole, m_list, 1));
    EXPECT_EQ(STATE_SYSTEM_SELECTED, AccLong(&L::AccGetState, m_list, 1));
    EXPECT_EQ(0, AccLong(&L::AccGetState, m_list, 2));

    // The rows follow the tabs; the middle one is the value, the one above it every field less one.
    const long nRows = nChildren - 2;
    const long lMiddle = 3 + nRows / 2;
    CString strValue;
    m_list.FormatDate(When(2026, 5, 17), strValue);
    EXPECT_EQ(strValue, AccText(&L::AccGetName, m_list, lMiddle));
    EXPECT_EQ(STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED, AccLong(&L::AccGetState, m_list, lMiddle));
    m_list.FormatDate(When(2025, 4, 16), strValue);
    EXPECT_EQ(strValue, AccText(&L::AccGetName, m_list, lMiddle - 1));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, AccLong(&L::AccGetRole, m_list, lMiddle - 1));

    CRect rectTabs = m_list.GetTabRowRect();
    m_list.ClientToScreen(rectTabs);
    VARIANT varHit;
    m_list.AccHitTest(rectTabs.right - 3, rectTabs.CenterPoint().y, &varHit);
    EXPECT_EQ(2, varHit.lVal);
    long x = 0;
    long y = 0;
    long cx = 0;
    long cy = 0;
    m_list.AccLocation(&x, &y, &cx, &cy, AccChild(lMiddle));
    m_list.AccHitTest(x + cx / 2, y + cy / 2, &varHit);
    EXPECT_EQ(lMiddle, varHit.lVal);
}

// ---- The popup's modal run ----

class DateTimeListRunTest : public DateTimeListTest
{
protected:
    void TearDown() override
    {
        if (m_ctrl.GetSafeHwnd() != nullptr)
            m_ctrl.DestroyWindow();
        DateTimeListTest::TearDown();
    }

    // A date-and-time control with the drop-down list, day-month-year order, numeric months and a 24-hour clock.
    void CreateControl(WORD wExtra = 0)
    {
        m_ctrl.m_nDateOrder = 1;
        m_ctrl.m_nMonthFormat = 2;
        m_ctrl.SetState(CKVXPDateTimeCtrl::kDropDownList | CKVXPDateTimeCtrl::k24Hour | wExtra,
                        CKVXPDateTimeCtrl::kDropDownList | CKVXPDateTimeCtrl::k24Hour |
                            CKVXPDateTimeCtrl::k24HourByLocale | wExtra);
        ASSERT_TRUE(m_ctrl.CreateEx(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 300, 40),
                                    &m_host, kCtrlId));
        m_ctrl.SetDate(When(2026, 5, 17, 8, 30));
        m_ctrl.SetFocus();
        PumpPendingMessages();
    }

    CKVXPDateTimeList* OpenList()
    {
        auto* pPopup =
            DYNAMIC_DOWNCAST(CKVXPDateTimeListPopup, CWnd::FromHandlePermanent(m_ctrl.GetOpenListWindow()));
        return pPopup != nullptr ? &pPopup->GetList() : nullptr;
    }

    void ClickListButton(int nButton)
    {
        CKVXPDateTimeList* pList = OpenList();
        ASSERT_NE(pList, nullptr);
        const CPoint pt = pList->GetListButtonRect(nButton).CenterPoint();
        MouseThroughFilter(*pList, WM_LBUTTONDOWN, pt);
        MouseThroughFilter(*pList, WM_LBUTTONUP, pt);
    }

    CCountingDateTimeCtrl m_ctrl;
};

TEST_F(DateTimeListRunTest, EscapeLeavesTheOwnersValue)
{
    CreateControl();
    PostKey(m_ctrl, VK_DOWN);
    PostKey(m_ctrl, VK_ESCAPE);
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    EXPECT_EQ(When(2026, 5, 17, 8, 30), m_ctrl.GetValue());
    EXPECT_EQ(0, m_host.m_nCommands);
    EXPECT_EQ(nullptr, m_ctrl.GetOpenListWindow());
    EXPECT_EQ(1, m_ctrl.m_nClosed);
}

TEST_F(DateTimeListRunTest, ReturnAfterScrollingAnswersTheScrolledDate)
{
    CreateControl();
    PostKey(m_ctrl, VK_DOWN);
    PostKey(m_ctrl, VK_DOWN);
    PostKey(m_ctrl, VK_RETURN);
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    EXPECT_EQ(When(2026, 5, 19, 8, 30), m_ctrl.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);
    EXPECT_EQ(1, m_ctrl.m_nClosed);
}

TEST_F(DateTimeListRunTest, OkCommitsAndCancelDoesNot)
{
    CreateControl();
    for (const int nButton : {CKVXPDateTimeList::kButtonCancel, CKVXPDateTimeList::kButtonOK})
    {
        PostKey(m_ctrl, VK_UP);
        CLoopAction action([this, nButton] { ClickListButton(nButton); });
        EXPECT_TRUE(m_ctrl.OnDropDown(TRUE));
        EXPECT_EQ(nullptr, m_ctrl.GetOpenListWindow());
    }
    EXPECT_EQ(When(2026, 5, 16, 8, 30), m_ctrl.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);
}

TEST_F(DateTimeListRunTest, ThePopupOptionsFollowTheControl)
{
    CreateControl();
    ASSERT_TRUE(m_ctrl.SetMinDate(When(1990, 3, 1)));
    ASSERT_TRUE(m_ctrl.SetMaxDate(When(2040, 1, 1, 12)));
    m_ctrl.m_bAllowList = FALSE;
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    EXPECT_EQ(1, m_ctrl.m_nAsked);
    EXPECT_EQ(0, m_ctrl.m_nClosed) << "a refused list never opens";
    EXPECT_EQ(CKVXPDateTimeList::kTwoPages, m_ctrl.m_options.nPageMode);
    EXPECT_EQ(1990, m_ctrl.m_options.nFirstYear);
    EXPECT_EQ(2040, m_ctrl.m_options.nLastYear);
    EXPECT_EQ(FALSE, m_ctrl.m_options.nTwelveHourClock);
    EXPECT_EQ(1, m_ctrl.m_options.nDateOrder);
    EXPECT_TRUE(m_ctrl.m_options.bCaptureMouse);
}

TEST_F(DateTimeListRunTest, AListPickOutsideTheRangeLandsOnTheBound)
{
    CreateControl();
    ASSERT_TRUE(m_ctrl.SetMinDate(When(2026, 5, 16)));
    PostKey(m_ctrl, VK_UP);
    PostKey(m_ctrl, VK_UP);
    PostKey(m_ctrl, VK_RETURN);
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    EXPECT_EQ(When(2026, 5, 16), m_ctrl.GetValue());
}

TEST_F(DateTimeListRunTest, QuitEndsTheLoopAndStillReachesTheApplication)
{
    CreateControl();
    HWND hPopup = nullptr;
    CLoopAction action([this, &hPopup] {
        hPopup = m_ctrl.GetOpenListWindow();
        ::PostQuitMessage(37);
    });
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    ASSERT_NE(nullptr, hPopup);
    EXPECT_FALSE(::IsWindow(hPopup)) << "the popup does not outlive its run";
    EXPECT_EQ(nullptr, m_ctrl.GetOpenListWindow());
    EXPECT_EQ(1, m_ctrl.m_nClosed);
    EXPECT_EQ(When(2026, 5, 17, 8, 30), m_ctrl.GetValue());
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(37u, msg.wParam);
}

TEST_F(DateTimeListRunTest, TheEarliestOleDateIsAChoiceNotNoChoice)
{
    CreateControl();
    const COleDateTime dateZero(0.0);
    COleDateTime dateChosen = When(2000, 1, 1);
    PostKey(m_ctrl, VK_ESCAPE);
    EXPECT_FALSE(RunDateTimeList(&m_ctrl, dateZero, 0, 0, nullptr, dateChosen));
    EXPECT_EQ(When(2000, 1, 1), dateChosen) << "no choice leaves the date alone";

    PostKey(m_ctrl, VK_RETURN);
    ASSERT_TRUE(RunDateTimeList(&m_ctrl, dateZero, 0, 0, nullptr, dateChosen));
    EXPECT_EQ(COleDateTime::valid, dateChosen.GetStatus());
    EXPECT_EQ(0.0, static_cast<DATE>(dateChosen));
}

TEST_F(DateTimeListRunTest, AVanishedOwnerEndsTheRunWithoutAChoice)
{
    CreateControl();
    CLoopAction action([this] { m_ctrl.DestroyWindow(); });
    COleDateTime dateChosen;
    EXPECT_FALSE(RunDateTimeList(&m_ctrl, When(2026, 5, 17), 0, 0, nullptr, dateChosen));
    EXPECT_EQ(0, m_ctrl.m_nClosed);
}

TEST_F(DateTimeListRunTest, FontModeTwoDrawsABoldOwnerFontInNormalWeight)
{
    CreateControl();
    CFont fontBold;
    fontBold.CreateFontW(-14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    m_ctrl.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fontBold.GetSafeHandle()), FALSE);
    CKVXPDateTimeListOptions options;
    options.bListOnly = FALSE;
    options.nFontMode = 2;
    LOGFONTW lfList = {};
    CLoopAction action([this, &lfList] {
        if (CKVXPDateTimeList* pList = OpenList(); pList != nullptr)
        {
            const auto hFont = reinterpret_cast<HFONT>(pList->SendMessage(WM_GETFONT));
            ::GetObjectW(hFont, sizeof(lfList), &lfList);
        }
        m_ctrl.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    });
    COleDateTime dateChosen;
    EXPECT_FALSE(RunDateTimeList(&m_ctrl, When(2026, 5, 17), 0, 0, &options, dateChosen));
    EXPECT_EQ(FW_NORMAL, lfList.lfWeight);
    EXPECT_STREQ(L"Tahoma", lfList.lfFaceName);
    EXPECT_EQ(-14, lfList.lfHeight);
}

TEST_F(DateTimeListRunTest, ListOnlyClicksAndArrowsOpenTheList)
{
    CreateControl();
    m_ctrl.SetListOnlyMode(TRUE);
    const CRect rectPart = m_ctrl.GetPartRect(m_ctrl.GetPartCount() - 1);
    PostKey(m_ctrl, VK_ESCAPE);
    m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectPart.CenterPoint().x, rectPart.CenterPoint().y));
    EXPECT_EQ(1, m_ctrl.m_nClosed);

    PostKey(m_ctrl, VK_ESCAPE);
    m_ctrl.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(2, m_ctrl.m_nClosed);

    m_ctrl.SendMessage(WM_KEYDOWN, '5', 1);
    EXPECT_EQ(2, m_ctrl.m_nClosed) << "digits do nothing in list-only mode";
    EXPECT_EQ(When(2026, 5, 17, 8, 30), m_ctrl.GetValue());
    EXPECT_EQ(0, m_host.m_nCommands);
}
TEST_F(DateTimeListRunTest, TheTodayKeyAndButtonSelectTodayWithoutClosing)
{
    CreateControl();
    m_ctrl.SetDate(When(1999, 1, 2, 3, 4));
    const COleDateTime dateToday = COleDateTime::GetCurrentTime();
    BOOL bStillOpen = FALSE;
    CLoopAction action([this, &bStillOpen] {
        ClickListButton(CKVXPDateTimeList::kButtonToday);
        bStillOpen = m_ctrl.GetOpenListWindow() != nullptr;
        m_ctrl.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    });
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(When(1999, 1, 2, 3, 4), m_ctrl.GetValue()) << "Today only changes the list";

    PostKey(m_ctrl, 'T');
    PostKey(m_ctrl, VK_RETURN);
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    EXPECT_EQ(dateToday.GetYear(), m_ctrl.GetValue().GetYear());
    EXPECT_EQ(dateToday.GetDayOfYear(), m_ctrl.GetValue().GetDayOfYear());
}

TEST_F(DateTimeListRunTest, TabFlipsThePageInsideThePopupAndTimePartsOpenTheTimePage)
{
    CreateControl();
    int nPageBefore = -1;
    int nPageAfter = -1;
    CLoopAction action([this, &nPageBefore, &nPageAfter] {
        CKVXPDateTimeList* pList = OpenList();
        if (pList == nullptr)
            return;
        nPageBefore = pList->GetCurrentPage();
        m_ctrl.SendMessage(WM_KEYDOWN, VK_TAB, 1);
        nPageAfter = pList->GetCurrentPage();
        m_ctrl.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    });
    const int nHour = [this] {
        for (int i = 0; i < m_ctrl.GetPartCount(); i++)
        {
            if (m_ctrl.GetPartKind(i) == CKVXPDateTimeCtrl::kPartHour)
                return i;
        }
        return -1;
    }();
    ASSERT_GE(nHour, 0);
    const CPoint ptHour = CRect(m_ctrl.GetPartRect(nHour)).CenterPoint();
    m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptHour.x, ptHour.y));
    m_ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptHour.x, ptHour.y));
    ASSERT_EQ(CKVXPDateTimeCtrl::kPartHour, m_ctrl.GetCurrentPartKind());
    EXPECT_TRUE(m_ctrl.OnDropDown(FALSE));
    EXPECT_EQ(1, nPageBefore) << "the hour part starts the list on its time page";
    EXPECT_EQ(0, nPageAfter);
}
BOOL CALLBACK RememberListPopup(HWND hWnd, LPARAM lParam)
{
    auto* pPopup = DYNAMIC_DOWNCAST(CKVXPDateTimeListPopup, CWnd::FromHandlePermanent(hWnd));
    if (pPopup == nullptr)
        return TRUE;
    *reinterpret_cast<CKVXPDateTimeListPopup**>(lParam) = pPopup;
    return FALSE;
}

CKVXPDateTimeListPopup* FindListPopupOfThread()
{
    CKVXPDateTimeListPopup* pFound = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &RememberListPopup, reinterpret_cast<LPARAM>(&pFound));
    return pFound;
}

TEST_F(DateTimeListTest, AnyWindowCanOwnTheRunWhichOpensAtThePointAndTakesItsOwnKeys)
{
    CKVXPDateTimeListOptions options;
    options.nDateOrder = 1;
    options.nMonthFormat = 2;
    options.bListOnly = FALSE;
    CRect rectPopup;
    CLoopAction action([&rectPopup] {
        CKVXPDateTimeListPopup* pPopup = FindListPopupOfThread();
        if (pPopup == nullptr)
            return;
        pPopup->GetWindowRect(rectPopup);
        pPopup->PostMessage(WM_KEYDOWN, VK_DOWN, 1);
        pPopup->PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    });
    COleDateTime dateChosen;
    EXPECT_TRUE(RunDateTimeList(&m_host, When(2026, 2, 28, 7), 120, 140, &options, dateChosen));
    EXPECT_EQ(When(2026, 2, 1, 7), dateChosen) << "Down on the day column, round the month";
    EXPECT_EQ(CPoint(120, 140), rectPopup.TopLeft());
    EXPECT_EQ(nullptr, FindListPopupOfThread());
    EXPECT_EQ(0, m_host.m_nCommands) << "the list in its popup does not notify the owner";
}
}  // namespace
