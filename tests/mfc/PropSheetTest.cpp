#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The ids of DialogTest.rc.
constexpr UINT IDD_DLGTEST_PAGE1 = 5020;
constexpr UINT IDD_DLGTEST_PAGE2 = 5021;
constexpr int IDC_DLGTEST_PAGEEDIT = 5022;

constexpr UINT WM_SHEET_TEST_SCRIPT = WM_APP + 2;

// The notifications every page saw, in order, as "<event><page number>".
using EventLog = std::vector<CString>;

class CTestPage : public CPropertyPage
{
public:
    CTestPage(UINT nIDTemplate, int nNumber, EventLog& log) : CPropertyPage(nIDTemplate), m_nNumber(nNumber), m_log(log) {}

    std::function<void(CTestPage*)> m_onSetActive;
    BOOL m_bAttachedAtInit = FALSE;
    BOOL m_bApplyResult = TRUE;
    DWORD m_dwWizardButtons = 0;
    CString m_strText = _T("page text");

    CPropertySheet* Sheet() const { return DYNAMIC_DOWNCAST(CPropertySheet, CWnd::FromHandlePermanent(::GetParent(m_hWnd))); }

protected:
    void Log(LPCTSTR lpszEvent)
    {
        CString str;
        str.Format(_T("%s%d"), lpszEvent, m_nNumber);
        m_log.push_back(str);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (::GetDlgItem(m_hWnd, IDC_DLGTEST_PAGEEDIT) != nullptr)
            DDX_Text(pDX, IDC_DLGTEST_PAGEEDIT, m_strText);
    }
    BOOL OnInitDialog() override
    {
        m_bAttachedAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        Log(_T("Init"));
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        Log(_T("SetActive"));
        if (m_dwWizardButtons != 0)
            Sheet()->SetWizardButtons(m_dwWizardButtons);
        if (m_onSetActive)
        {
            auto onSetActive = std::move(m_onSetActive);
            m_onSetActive = nullptr;
            onSetActive(this);
        }
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Log(_T("KillActive"));
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        Log(_T("Apply"));
        return m_bApplyResult && CPropertyPage::OnApply();
    }
    void OnReset() override { Log(_T("Reset")); }
    LRESULT OnWizardNext() override
    {
        Log(_T("WizNext"));
        return 0;
    }
    BOOL OnWizardFinish() override
    {
        Log(_T("WizFinish"));
        return TRUE;
    }

    int m_nNumber;
    EventLog& m_log;
};

// Runs a script posted to itself once the sheet is in its loop.
class CTestSheet : public CPropertySheet
{
public:
    CTestSheet() : CPropertySheet(_T("Test sheet")) {}
    std::function<void(CTestSheet*)> m_script;
    void PostScript(std::function<void(CTestSheet*)> script)
    {
        m_script = std::move(script);
        PostMessage(WM_SHEET_TEST_SCRIPT);
    }

protected:
    afx_msg LRESULT OnScript(WPARAM, LPARAM)
    {
        auto script = std::move(m_script);
        m_script = nullptr;
        if (script)
            script(this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestSheet, CPropertySheet)
    ON_MESSAGE(WM_SHEET_TEST_SCRIPT, OnScript)
END_MESSAGE_MAP()

EventLog Log(std::initializer_list<LPCTSTR> events)
{
    EventLog log;
    for (LPCTSTR psz : events)
        log.push_back(psz);
    return log;
}

TEST(PropSheetTest, SwitchingPagesAndOK)
{
    EventLog log;
    CTestPage page1(IDD_DLGTEST_PAGE1, 1, log);
    CTestPage page2(IDD_DLGTEST_PAGE2, 2, log);
    CTestSheet sheet;
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(1, sheet.GetPageIndex(&page2));

    BOOL bSheetAttached = FALSE;
    int nActiveAfterSwitch = -1;
    CPropertyPage* pActiveAfterSwitch = nullptr;
    CString strTyped;
    page1.m_onSetActive = [&](CTestPage* pPage) {
        CTestSheet* pSheet = static_cast<CTestSheet*>(pPage->Sheet());
        bSheetAttached = pSheet == &sheet;
        sheet.PostScript([&](CTestSheet* pSheet) {
            ::SetDlgItemText(page1.m_hWnd, IDC_DLGTEST_PAGEEDIT, _T("typed on page 1"));
            pSheet->SetActivePage(1);
            nActiveAfterSwitch = pSheet->GetActiveIndex();
            pActiveAfterSwitch = pSheet->GetActivePage();
            pSheet->SetActivePage(&page1);
            pSheet->PressButton(PSBTN_OK);
        });
    };

    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ(nullptr, sheet.m_hWnd);
    EXPECT_TRUE(bSheetAttached);
    EXPECT_TRUE(page1.m_bAttachedAtInit);
    EXPECT_TRUE(page2.m_bAttachedAtInit);
    EXPECT_EQ(1, nActiveAfterSwitch);
    EXPECT_EQ(&page2, pActiveAfterSwitch);
    // Leaving page 1 saved its edit through data exchange.
    EXPECT_EQ(CString(_T("typed on page 1")), page1.m_strText);
    EXPECT_EQ(Log({_T("Init1"), _T("SetActive1"), _T("KillActive1"), _T("Init2"), _T("SetActive2"), _T("KillActive2"),
                  _T("SetActive1"), _T("KillActive1"), _T("Apply1"), _T("Apply2")}),
        log);
    EXPECT_EQ(nullptr, page1.m_hWnd);
    EXPECT_EQ(nullptr, page2.m_hWnd);
}

TEST(PropSheetTest, FailedApplyKeepsTheSheetOpenAndCancelResets)
{
    EventLog log;
    CTestPage page1(IDD_DLGTEST_PAGE1, 1, log);
    CTestSheet sheet;
    sheet.AddPage(&page1);
    page1.m_bApplyResult = FALSE;
    BOOL bOpenAfterOK = FALSE;
    page1.m_onSetActive = [&](CTestPage*) {
        sheet.PostScript([&](CTestSheet* pSheet) {
            pSheet->PressButton(PSBTN_OK);
            bOpenAfterOK = ::IsWindow(pSheet->m_hWnd) && pSheet->ContinueModal();
            pSheet->PressButton(PSBTN_CANCEL);
        });
    };
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_TRUE(bOpenAfterOK);
    EXPECT_EQ(Log({_T("Init1"), _T("SetActive1"), _T("KillActive1"), _T("Apply1"), _T("Reset1")}), log);
}

TEST(PropSheetTest, WizardButtonsAndFinish)
{
    EventLog log;
    CTestPage page1(IDD_DLGTEST_PAGE1, 1, log);
    CTestPage page2(IDD_DLGTEST_PAGE2, 2, log);
    page1.m_dwWizardButtons = PSWIZB_NEXT;
    page2.m_dwWizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
    CTestSheet sheet;
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    sheet.SetWizardMode();
    EXPECT_TRUE(sheet.IsWizard());

    BOOL bBackEnabled1 = TRUE;
    BOOL bNextEnabled1 = FALSE;
    BOOL bBackEnabled2 = FALSE;
    BOOL bFinishEnabled2 = FALSE;
    page1.m_onSetActive = [&](CTestPage*) {
        sheet.PostScript([&](CTestSheet* pSheet) {
            bBackEnabled1 = ::IsWindowEnabled(::GetDlgItem(pSheet->m_hWnd, ID_WIZBACK));
            bNextEnabled1 = ::IsWindowEnabled(::GetDlgItem(pSheet->m_hWnd, ID_WIZNEXT));
            pSheet->PressButton(PSBTN_NEXT);
            bBackEnabled2 = ::IsWindowEnabled(::GetDlgItem(pSheet->m_hWnd, ID_WIZBACK));
            HWND hWndFinish = ::GetDlgItem(pSheet->m_hWnd, ID_WIZFINISH);
            bFinishEnabled2 = ::IsWindowVisible(hWndFinish) && ::IsWindowEnabled(hWndFinish);
            pSheet->PressButton(PSBTN_FINISH);
        });
    };
    EXPECT_EQ(ID_WIZFINISH, sheet.DoModal());
    EXPECT_FALSE(bBackEnabled1);
    EXPECT_TRUE(bNextEnabled1);
    EXPECT_TRUE(bBackEnabled2);
    EXPECT_TRUE(bFinishEnabled2);
    EXPECT_EQ(Log({_T("Init1"), _T("SetActive1"), _T("WizNext1"), _T("KillActive1"), _T("Init2"), _T("SetActive2"),
                  _T("WizFinish2")}),
        log);
}

// The ways a user closes a modal sheet, and what DoModal answers for each.
struct CloseCase
{
    UINT message;
    WPARAM wParam;
    int nButtonID;  // the button whose window goes in lParam, 0 for none
    INT_PTR nResult;
};

class PropSheetCloseTest : public testing::TestWithParam<CloseCase>
{
};

TEST_P(PropSheetCloseTest, DoModalAnswersTheWayTheSheetClosed)
{
    const CloseCase& c = GetParam();
    EventLog log;
    CTestPage page1(IDD_DLGTEST_PAGE1, 1, log);
    CTestSheet sheet;
    sheet.AddPage(&page1);
    page1.m_onSetActive = [&](CTestPage*) {
        sheet.PostScript([&](CTestSheet* pSheet) {
            const HWND hWndButton = c.nButtonID != 0 ? ::GetDlgItem(pSheet->m_hWnd, c.nButtonID) : nullptr;
            pSheet->SendMessage(c.message, c.wParam, reinterpret_cast<LPARAM>(hWndButton));
        });
    };
    EXPECT_EQ(c.nResult, sheet.DoModal());
    EXPECT_EQ(nullptr, sheet.m_hWnd);
}

INSTANTIATE_TEST_SUITE_P(PropSheetClose, PropSheetCloseTest,
    testing::Values(CloseCase{WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), IDOK, IDOK},
        CloseCase{WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), IDCANCEL, IDCANCEL},
        CloseCase{WM_SYSCOMMAND, SC_CLOSE, 0, IDCANCEL}));

TEST(PropSheetTest, ModelessSheetAddsAndRemovesLivePages)
{
    EventLog log;
    CTestPage page1(IDD_DLGTEST_PAGE1, 1, log);
    CTestPage page2(IDD_DLGTEST_PAGE2, 2, log);
    CPropertySheet sheet(_T("Modeless"));
    sheet.AddPage(&page1);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(&sheet, CWnd::FromHandlePermanent(sheet.m_hWnd));
    ASSERT_NE(nullptr, sheet.GetTabControl());
    EXPECT_EQ(1, sheet.GetTabControl()->SendMessage(TCM_GETITEMCOUNT));

    sheet.AddPage(&page2);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(2, sheet.GetTabControl()->SendMessage(TCM_GETITEMCOUNT));
    EXPECT_TRUE(sheet.SetActivePage(&page2));
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_EQ(&page2, CWnd::FromHandlePermanent(page2.m_hWnd));

    sheet.RemovePage(&page1);
    EXPECT_EQ(1, sheet.GetPageCount());
    EXPECT_EQ(1, sheet.GetTabControl()->SendMessage(TCM_GETITEMCOUNT));
    EXPECT_EQ(0, sheet.GetActiveIndex());
    EXPECT_EQ(&page2, sheet.GetActivePage());

    sheet.SetTitle(_T("Renamed"));
    CString strTitle;
    sheet.GetWindowText(strTitle);
    EXPECT_NE(-1, strTitle.Find(_T("Renamed")));
    sheet.DestroyWindow();
    EXPECT_EQ(nullptr, page2.m_hWnd);
}

TEST(PropSheetTest, PageModifiedStateEnablesApply)
{
    EventLog log;
    CTestPage page1(IDD_DLGTEST_PAGE1, 1, log);
    CPropertySheet sheet(_T("Apply"));
    sheet.AddPage(&page1);
    ASSERT_TRUE(sheet.Create());
    HWND hWndApply = ::GetDlgItem(sheet.m_hWnd, 0x3021);
    ASSERT_NE(nullptr, hWndApply);
    EXPECT_FALSE(::IsWindowEnabled(hWndApply));
    page1.SetModified();
    EXPECT_TRUE(::IsWindowEnabled(hWndApply));
    page1.SetModified(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(hWndApply));
    sheet.DestroyWindow();
}
}
