// The month calendar: its selection rules and range, the layout of several months, mouse and keyboard selection,
// the month picker's range, and the calendar button that drops it from toolbars.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Utilities.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/CalendarBar.h"
#include "toolbars/controls/MonthPickerWnd.h"

namespace
{
constexpr UINT kCalendarId = 4711;
constexpr UINT kCalendarCmd = 32809;

// A parent window that counts the calendar's notifications.
class CCalendarHost : public CWnd
{
public:
    BOOL CreateHost()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"Calendar host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(0, 0, 900, 600), nullptr, 0);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_CALENDAR_ON_SELCHANGED)
            m_nSelChanged++;
        else if (message == KVXM_CALENDAR_ON_MONTHCHANGED)
            m_nMonthChanged++;
        return CWnd::WindowProc(message, wParam, lParam);
    }

    int m_nSelChanged = 0;
    int m_nMonthChanged = 0;
};

COleDateTime Day(int nYear, int nMonth, int nDay)
{
    return COleDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

// Selects the dates as one list.
BOOL SetDates(CKVXPCalendar& calendar, const std::vector<COleDateTime>& dates)
{
    CList<COleDateTime, const COleDateTime&> lst;
    for (const COleDateTime& date : dates)
        lst.AddTail(date);
    return calendar.SetSelectedDates(lst);
}

std::vector<COleDateTime> SelectedDates(const CKVXPCalendar& calendar)
{
    CList<COleDateTime, const COleDateTime&> lst;
    calendar.GetSelectedDates(lst, TRUE);
    std::vector<COleDateTime> dates;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        dates.push_back(lst.GetNext(pos));
    return dates;
}

class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateHost());
        // Week layout must not depend on the prefix's locale.
        m_calendar.SetFirstDayOfWeek(1);
    }

    void TearDown() override
    {
        if (m_calendar.GetSafeHwnd() != nullptr)
            m_calendar.DestroyWindow();
        m_host.DestroyWindow();
        PumpPendingMessages();
    }

    void CreateCalendar(const CRect& rect)
    {
        ASSERT_TRUE(m_calendar.Create(WS_CHILD | WS_VISIBLE, rect, &m_host, kCalendarId));
        m_calendar.SetFirstDayOfWeek(1);
        m_calendar.UpdateWindow();
    }

    CPoint CellCentre(const COleDateTime& date)
    {
        CRect rect;
        EXPECT_TRUE(m_calendar.GetDayRect(date.GetYear(), date.GetMonth(), date.GetDay(), rect));
        return rect.CenterPoint();
    }

    void Drag(const COleDateTime& dateFrom, const COleDateTime& dateTo)
    {
        const CPoint ptFrom = CellCentre(dateFrom);
        const CPoint ptTo = CellCentre(dateTo);
        m_calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
        m_calendar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
        m_calendar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    }

    void PressKey(UINT nKey, BOOL bShift)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        const BYTE nOldShift = keys[VK_SHIFT];
        keys[VK_SHIFT] = bShift ? 0x80 : 0;
        ::SetKeyboardState(keys);
        m_calendar.SendMessage(WM_KEYDOWN, nKey, 0);
        keys[VK_SHIFT] = nOldShift;
        ::SetKeyboardState(keys);
    }

    CCalendarHost m_host;
    CKVXPCalendar m_calendar;
};

TEST_F(CalendarTest, ReselectingTheSingleSelectedDateSendsNothing)
{
    CreateCalendar(CRect(0, 0, 300, 250));
    ASSERT_TRUE(m_calendar.SelectDate(Day(2024, 9, 10)));
    const int nBefore = m_host.m_nSelChanged;
    EXPECT_TRUE(m_calendar.SelectDate(Day(2024, 9, 10)));
    EXPECT_EQ(m_host.m_nSelChanged, nBefore);
    EXPECT_EQ(SelectedDates(m_calendar), std::vector<COleDateTime>{Day(2024, 9, 10)});
}

TEST_F(CalendarTest, SelectionLimitRefusesAndKeepsTheSelection)
{
    CreateCalendar(CRect(0, 0, 300, 250));
    m_calendar.EnableMultipleSelection(TRUE, 3);
    const std::vector<COleDateTime> three{Day(2024, 9, 2), Day(2024, 9, 3), Day(2024, 9, 4)};
    ASSERT_TRUE(SetDates(m_calendar, three));

    EXPECT_FALSE(m_calendar.SelectDate(Day(2024, 9, 5), TRUE));
    EXPECT_EQ(SelectedDates(m_calendar), three);
    EXPECT_FALSE(SetDates(m_calendar, {Day(2024, 9, 10), Day(2024, 9, 11), Day(2024, 9, 12), Day(2024, 9, 13)}));
    EXPECT_EQ(SelectedDates(m_calendar), three);
}

TEST_F(CalendarTest, BoundsAreStoredAsWholeDays)
{
    m_calendar.SetMinDate(COleDateTime(2024, 5, 10, 14, 30, 0));
    EXPECT_EQ(m_calendar.GetMinDate(), Day(2024, 5, 10));
    m_calendar.SetMinDate(COleDateTime());
    EXPECT_EQ(m_calendar.GetMinDate(), Day(101, 1, 1));

    m_calendar.SetMaxDate(Day(2024, 5, 10));
    EXPECT_EQ(m_calendar.GetMaxDate(), COleDateTime(2024, 5, 10, 23, 59, 59));
    EXPECT_TRUE(m_calendar.SelectDate(COleDateTime(2024, 5, 10, 18, 0, 0)));
    EXPECT_FALSE(m_calendar.SelectDate(Day(2024, 5, 11)));
}

TEST_F(CalendarTest, SwitchingMultipleSelectionOffEmptiesItSilently)
{
    CreateCalendar(CRect(0, 0, 300, 250));
    m_calendar.EnableMultipleSelection(TRUE);
    ASSERT_TRUE(SetDates(m_calendar, {Day(2024, 9, 2), Day(2024, 9, 3)}));
    const int nBefore = m_host.m_nSelChanged;
    m_calendar.EnableMultipleSelection(FALSE);
    EXPECT_EQ(m_calendar.GetSelectedCount(), 0);
    EXPECT_EQ(m_host.m_nSelChanged, nBefore);
}

TEST_F(CalendarTest, ThreeMonthsInARowShareTheArrowsAndShowNeighbourDaysAtTheEndsOnly)
{
    m_calendar.SetDate(Day(2024, 8, 14));
    CreateCalendar(CRect(0, 0, 10, 10));
    m_calendar.SetWindowPos(nullptr, 0, 0, m_calendar.GetMonthSize().cx * 3 + 4,
                            m_calendar.GetMonthSize().cy + 4, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(m_calendar.GetColumns(), 3);
    ASSERT_EQ(m_calendar.GetMonthsShown(), 3);

    CRect rectMonths[3];
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(m_calendar.GetMonthRect(i, rectMonths[i]));
    EXPECT_TRUE(rectMonths[0].PtInRect(m_calendar.GetPrevButtonRect().CenterPoint()));
    EXPECT_TRUE(rectMonths[2].PtInRect(m_calendar.GetNextButtonRect().CenterPoint()));
    EXPECT_FALSE(rectMonths[1].PtInRect(m_calendar.GetPrevButtonRect().CenterPoint()));
    EXPECT_FALSE(rectMonths[1].PtInRect(m_calendar.GetNextButtonRect().CenterPoint()));

    // August 2024 starts on a Thursday: three leading cells with Monday first.
    struct Case
    {
        int nIndex;
        int nCell;
        bool bEmpty;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, true}, {0, 41, true}, {1, 41, true}, {2, 41, false}};
    for (const Case& c : cases)
    {
        CRect rectCells[42];
        int nLeading = 0;
        int nPrevDays = 0;
        m_calendar.GetDayCellRects(c.nIndex, rectCells, nLeading, nPrevDays);
        EXPECT_EQ(rectCells[c.nCell].IsRectEmpty() != FALSE, c.bEmpty) << c.nIndex << "/" << c.nCell;
    }
    // A grey day of the previous month answers its own date, but never as a day of the month.
    CRect rectCells[42];
    int nLeading = 0;
    int nPrevDays = 0;
    m_calendar.GetDayCellRects(0, rectCells, nLeading, nPrevDays);
    int nPart = 0;
    EXPECT_EQ(m_calendar.HitTest(rectCells[0].CenterPoint(), &nPart), Day(2024, 7, 29));
    EXPECT_EQ(nPart, -1);
    EXPECT_TRUE(CKVXPCalendar::IsNullDate(m_calendar.HitTestDate(rectCells[0].CenterPoint())));
}

TEST_F(CalendarTest, MonthsAfterTheMaximumAreNotLaidOut)
{
    m_calendar.SetDate(Day(2025, 2, 3));
    CreateCalendar(CRect(0, 0, 10, 10));
    m_calendar.SetMaxDate(Day(2025, 3, 20));
    m_calendar.SetWindowPos(nullptr, 0, 0, m_calendar.GetMonthSize().cx * 4 + 4,
                            m_calendar.GetMonthSize().cy + 4, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(m_calendar.GetMonthsShown(), 4);
    CRect rect;
    EXPECT_TRUE(m_calendar.GetMonthRect(1, rect));
    EXPECT_FALSE(m_calendar.GetMonthRect(2, rect));
    EXPECT_TRUE(rect.IsRectEmpty());
    EXPECT_FALSE(m_calendar.GetMonthRect(3, rect));
}

TEST_F(CalendarTest, GradientTitleRunsFromItsColourToItsTint)
{
    m_calendar.SetDate(Day(2024, 9, 10));
    CreateCalendar(CRect(0, 0, 260, 220));
    m_calendar.m_bGradientTitle = TRUE;
    m_calendar.m_bCustomColors = TRUE;
    m_calendar.m_Colors.clrTitleBack = RGB(192, 200, 200);

    CRect rectClient;
    m_calendar.GetClientRect(rectClient);
    CClientDC dcScreen(&m_calendar);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, rectClient.Width(), rectClient.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    m_calendar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
    CRect rectMonth;
    ASSERT_TRUE(m_calendar.GetMonthRect(0, rectMonth));
    const int y = rectMonth.top + 2;
    const COLORREF clrLeft = dc.GetPixel(rectMonth.left + 2, y);
    const COLORREF clrRight = dc.GetPixel(rectMonth.right - 3, y);
    dc.SelectObject(pOld);

    EXPECT_NEAR(GetRValue(clrLeft), 192, 4);
    EXPECT_NEAR(GetGValue(clrLeft), 200, 4);
    EXPECT_NEAR(GetRValue(clrRight), 230, 4);
    EXPECT_NEAR(GetGValue(clrRight), 240, 4);
}

TEST_F(CalendarTest, TodayButtonSitsBelowTheMonthsAndShowsTodayWithoutSelectingIt)
{
    m_calendar.SetDate(Day(2024, 9, 10));
    CreateCalendar(CRect(0, 0, 260, 260));
    m_calendar.ShowTodayButton(TRUE);
    CKVXPButton& button = m_calendar.GetTodayButton();
    ASSERT_TRUE(button.IsWindowVisible());
    CString strText;
    button.GetWindowText(strText);
    EXPECT_EQ(strText, CString(L"Today"));
    CRect rectButton;
    button.GetWindowRect(rectButton);
    m_calendar.ScreenToClient(rectButton);
    CRect rectMonth;
    ASSERT_TRUE(m_calendar.GetMonthRect(0, rectMonth));
    EXPECT_GE(rectButton.top, rectMonth.bottom);

    button.SendMessage(BM_CLICK);
    PumpPendingMessages();
    const COleDateTime today = COleDateTime::GetCurrentTime();
    EXPECT_EQ(m_calendar.GetFirstMonth(), today.GetMonth());
    EXPECT_EQ(m_calendar.GetFirstYear(), today.GetYear());
    EXPECT_EQ(SelectedDates(m_calendar), std::vector<COleDateTime>{Day(2024, 9, 10)});
}

TEST_F(CalendarTest, WeeksModeDragSelectsWholeWeeksOnlyBeyondSixDays)
{
    m_calendar.SetDate(Day(2024, 9, 1));
    CreateCalendar(CRect(0, 0, 260, 220));
    m_calendar.EnableMultipleSelection(TRUE, -1, TRUE);

    Drag(Day(2024, 9, 3), Day(2024, 9, 16));
    std::vector<COleDateTime> weeks;
    for (int nDay = 2; nDay <= 22; nDay++)
        weeks.push_back(Day(2024, 9, nDay));
    EXPECT_EQ(SelectedDates(m_calendar), weeks);

    Drag(Day(2024, 9, 3), Day(2024, 9, 8));
    std::vector<COleDateTime> days;
    for (int nDay = 3; nDay <= 8; nDay++)
        days.push_back(Day(2024, 9, nDay));
    EXPECT_EQ(SelectedDates(m_calendar), days);
}

TEST_F(CalendarTest, ShiftEndExtendsToTheMonthEndAndShiftLeftTakesBackOneDay)
{
    m_calendar.SetDate(Day(2024, 9, 10));
    CreateCalendar(CRect(0, 0, 260, 220));
    m_calendar.EnableMultipleSelection(TRUE);
    ASSERT_EQ(m_calendar.GetCursorDate(), Day(2024, 9, 10));

    PressKey(VK_END, TRUE);
    std::vector<COleDateTime> expected;
    for (int nDay = 10; nDay <= 30; nDay++)
        expected.push_back(Day(2024, 9, nDay));
    EXPECT_EQ(SelectedDates(m_calendar), expected);
    EXPECT_EQ(m_calendar.GetCursorDate(), Day(2024, 9, 30));

    PressKey(VK_LEFT, TRUE);
    expected.pop_back();
    EXPECT_EQ(SelectedDates(m_calendar), expected);
    EXPECT_EQ(m_calendar.GetCursorDate(), Day(2024, 9, 29));
}

TEST_F(CalendarTest, MonthPickerBlanksMonthsBeforeTheMinimum)
{
    m_calendar.SetDate(Day(2025, 2, 12));
    CreateCalendar(CRect(0, 0, 260, 220));
    m_calendar.SetMinDate(Day(2025, 2, 10));

    auto* pPicker = new CKVXPMonthPickerWnd(&m_calendar, 0);
    ASSERT_TRUE(pPicker->Create(300, 300));
    const HWND hPicker = pPicker->GetSafeHwnd();
    pPicker->UpdateWindow();
    EXPECT_EQ(pPicker->GetFirstMonth(), 11);
    EXPECT_EQ(pPicker->GetFirstYear(), 2024);
    for (int nRow = 0; nRow < CKVXPMonthPickerWnd::kRows; nRow++)
        EXPECT_EQ(pPicker->IsRowDisabled(nRow) != FALSE, nRow < 3) << nRow;

    // Dragging above the picker never shows a month before February 2025 in the first row.
    for (int i = 0; i < 5; i++)
        pPicker->ScrollUp(TRUE);
    EXPECT_EQ(pPicker->GetFirstMonth(), 2);
    EXPECT_EQ(pPicker->GetFirstYear(), 2025);
    for (int i = 0; i < 3; i++)
        pPicker->ScrollUp(FALSE);

    // A release on a blank row chooses nothing.
    const int y = pPicker->GetRowHeight() + pPicker->GetRowHeight() / 2;
    pPicker->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
    EXPECT_EQ(pPicker->GetHotRow(), 1);
    pPicker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    PumpPendingMessages();
    EXPECT_FALSE(::IsWindow(hPicker));
    EXPECT_EQ(m_calendar.GetFirstMonth(), 2);
    EXPECT_EQ(m_calendar.GetFirstYear(), 2025);
}

class CalendarButtonTest : public ToolbarFrameTest
{
protected:
    CKVXPCalendarMenuButton* AddCalendarButton(UINT nBarID)
    {
        CKVXPToolBar* pBar = AddToolbar(nBarID, {});
        pBar->InsertButtonObject(new CKVXPCalendarMenuButton(kCalendarCmd, L"Calendar"), -1);
        pBar->AdjustSize();
        m_pDockManager->RecalcLayout();
        return DYNAMIC_DOWNCAST(CKVXPCalendarMenuButton, pBar->GetButtonAt(0));
    }

    // Clicks a day in the button's open popup.
    void ChooseDay(CKVXPCalendarMenuButton* pButton, const COleDateTime& date)
    {
        ASSERT_TRUE(pButton->ProcessClick(pButton->GetParentWnd(), FALSE));
        auto* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pButton->GetPopupMenu());
        ASSERT_NE(pPopup, nullptr);
        CKVXPCalendar& calendar = pPopup->GetCalendarBar().GetCalendar();
        ASSERT_NE(calendar.GetSafeHwnd(), nullptr);
        calendar.EnsureVisible(date, TRUE);
        CRect rect;
        ASSERT_TRUE(calendar.GetDayRect(date.GetYear(), date.GetMonth(), date.GetDay(), rect));
        const CPoint pt = rect.CenterPoint();
        calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        calendar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        PumpMessages();
    }
};

TEST_F(CalendarButtonTest, DayChosenInEitherPopupReachesEveryButtonAndTheFrameOnce)
{
    CKVXPCalendarMenuButton* pFirst = AddCalendarButton(501);
    CKVXPCalendarMenuButton* pSecond = AddCalendarButton(502);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);

    struct Case
    {
        CKVXPCalendarMenuButton* pButton;
        COleDateTime date;
    };
    const Case cases[] = {{pFirst, Day(2024, 9, 18)}, {pSecond, Day(2024, 9, 5)}};
    for (const Case& c : cases)
    {
        m_pFrame->m_commands.clear();
        ChooseDay(c.pButton, c.date);
        EXPECT_EQ(pFirst->GetDate(), c.date);
        EXPECT_EQ(pSecond->GetDate(), c.date);
        EXPECT_EQ(CKVXPCalendarMenuButton::GetDateByCmd(kCalendarCmd), c.date);
        const auto nCommands = std::count_if(m_pFrame->m_commands.begin(), m_pFrame->m_commands.end(),
                                             [](const auto& record) { return record.nID == kCalendarCmd; });
        EXPECT_EQ(nCommands, 1);
        EXPECT_EQ(c.pButton->GetPopupMenu(), nullptr);
    }
}

TEST_F(CalendarButtonTest, CustomizeModeOpensNoPopup)
{
    CKVXPCalendarMenuButton* pButton = AddCalendarButton(503);
    ASSERT_NE(pButton, nullptr);
    CKVXPToolBar::SetCustomizeMode(TRUE);
    pButton->ProcessClick(pButton->GetParentWnd(), FALSE);
    CKVXPToolBar::SetCustomizeMode(FALSE);
    EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
}

TEST_F(CalendarButtonTest, CommandWithoutADateAnswersTheZeroDate)
{
    EXPECT_EQ(CKVXPCalendarMenuButton::GetDateByCmd(32999), COleDateTime());
    CKVXPCalendarMenuButton button(32999, L"Other");
    EXPECT_EQ(button.GetDate(), COleDateTime());
}
} // namespace
