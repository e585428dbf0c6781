#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The ids of DialogTest.rc.
constexpr UINT IDD_DLGTEST_DATA = 5000;
constexpr int IDC_DLGTEST_NAME = 5001;
constexpr int IDC_DLGTEST_COUNT = 5002;
constexpr int IDC_DLGTEST_CHECK = 5003;
constexpr int IDC_DLGTEST_COMBO = 5004;
constexpr int IDC_DLGTEST_RADIO1 = 5005;
constexpr int IDC_DLGTEST_RADIO3 = 5007;
constexpr int IDC_DLGTEST_LIST = 5008;
constexpr int IDC_DLGTEST_RATIO = 5009;
constexpr UINT IDD_DLGTEST_FONT = 5010;
constexpr UINT IDD_DLGTEST_FONTEX = 5011;

constexpr UINT WM_TEST_SCRIPT = WM_APP + 1;

// Closes every message box this thread shows while armed, counting them.
class CMessageBoxCloser
{
public:
    explicit CMessageBoxCloser(HWND hWndExcept) : m_hWndExcept(hWndExcept)
    {
        s_pCloser = this;
        m_nTimer = ::SetTimer(nullptr, 0, 20, &CMessageBoxCloser::OnTimer);
    }
    ~CMessageBoxCloser()
    {
        ::KillTimer(nullptr, m_nTimer);
        s_pCloser = nullptr;
    }
    int m_nClosed = 0;
    CString m_strLastText;

private:
    static BOOL CALLBACK CloseBox(HWND hWnd, LPARAM lParam)
    {
        auto pThis = reinterpret_cast<CMessageBoxCloser*>(lParam);
        TCHAR szClass[16];
        ::GetClassName(hWnd, szClass, 16);
        if (hWnd != pThis->m_hWndExcept && lstrcmp(szClass, _T("#32770")) == 0 && ::IsWindowVisible(hWnd) &&
            CWnd::FromHandlePermanent(hWnd) == nullptr)
        {
            // A message box keeps its text in a static control with id 0xFFFF.
            TCHAR szText[256] = {};
            ::GetDlgItemText(hWnd, 0xFFFF, szText, 256);
            pThis->m_strLastText = szText;
            ::PostMessage(hWnd, WM_COMMAND, IDOK, 0);
            ++pThis->m_nClosed;
        }
        return TRUE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_pCloser != nullptr)
            ::EnumThreadWindows(::GetCurrentThreadId(), CloseBox, reinterpret_cast<LPARAM>(s_pCloser));
    }

    HWND m_hWndExcept;
    UINT_PTR m_nTimer = 0;
    static CMessageBoxCloser* s_pCloser;
};
CMessageBoxCloser* CMessageBoxCloser::s_pCloser = nullptr;

// The data dialog; the test drives it with a script run once the dialog is up.
class CDataDialog : public CDialog
{
public:
    CDataDialog() : CDialog(IDD_DLGTEST_DATA) {}

    CString m_strName = _T("initial");
    int m_nCount = 7;
    double m_dRatio = 0.5;
    int m_nCheck = BST_CHECKED;
    int m_nCombo = 1;
    int m_nRadio = 2;
    CString m_strList = _T("Green");
    int m_nMaxCount = 1000;

    std::function<void(CDataDialog*)> m_script;
    std::function<void(CDataDialog*)> m_afterOK;
    std::vector<CString> m_events;
    BOOL m_bAttachedAtInit = FALSE;
    CString m_strNameAtInit;
    int m_nComboCountAtInit = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_DLGTEST_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 20);
        DDX_Text(pDX, IDC_DLGTEST_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 0, m_nMaxCount);
        DDX_Text(pDX, IDC_DLGTEST_RATIO, m_dRatio);
        DDX_Check(pDX, IDC_DLGTEST_CHECK, m_nCheck);
        DDX_CBIndex(pDX, IDC_DLGTEST_COMBO, m_nCombo);
        DDX_Radio(pDX, IDC_DLGTEST_RADIO1, m_nRadio);
        DDX_LBString(pDX, IDC_DLGTEST_LIST, m_strList);
    }
    void PreInitDialog() override { m_events.push_back(_T("PreInitDialog")); }
    BOOL OnInitDialog() override
    {
        m_events.push_back(_T("OnInitDialog"));
        m_bAttachedAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        // The combo is filled before the base class moves the members into the controls.
        for (LPCTSTR psz : {_T("Alpha"), _T("Beta"), _T("Gamma")})
            SendDlgItemMessage(IDC_DLGTEST_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        CDialog::OnInitDialog();
        GetDlgItemText(IDC_DLGTEST_NAME, m_strNameAtInit);
        m_nComboCountAtInit = static_cast<int>(SendDlgItemMessage(IDC_DLGTEST_COMBO, CB_GETCOUNT));
        PostMessage(WM_TEST_SCRIPT);
        return TRUE;
    }
    void OnOK() override
    {
        m_events.push_back(_T("OnOK"));
        CDialog::OnOK();
        if (m_afterOK)
            m_afterOK(this);
    }
    afx_msg LRESULT OnScript(WPARAM, LPARAM)
    {
        if (m_script)
            m_script(this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDialog, CDialog)
    ON_MESSAGE(WM_TEST_SCRIPT, OnScript)
END_MESSAGE_MAP()

TEST(DialogTest, ModalDialogExchangesDataAndReturnsTheClosingButton)
{
    CDataDialog dlg;
    BOOL bLoadedOK = FALSE;
    dlg.m_script = [&](CDataDialog* pDlg) {
        // What OnInitDialog moved into the controls.
        bLoadedOK = pDlg->IsDlgButtonChecked(IDC_DLGTEST_CHECK) == BST_CHECKED &&
            pDlg->SendDlgItemMessage(IDC_DLGTEST_COMBO, CB_GETCURSEL) == 1 &&
            pDlg->GetDlgItemInt(IDC_DLGTEST_COUNT) == 7 && pDlg->IsDlgButtonChecked(IDC_DLGTEST_RADIO3) == BST_CHECKED;
        pDlg->SetDlgItemText(IDC_DLGTEST_NAME, _T("typed name"));
        pDlg->SetDlgItemText(IDC_DLGTEST_COUNT, _T(" 42 "));
        pDlg->SetDlgItemText(IDC_DLGTEST_RATIO, _T("2.25"));
        pDlg->CheckDlgButton(IDC_DLGTEST_CHECK, BST_UNCHECKED);
        pDlg->SendDlgItemMessage(IDC_DLGTEST_COMBO, CB_SETCURSEL, 2);
        pDlg->CheckRadioButton(IDC_DLGTEST_RADIO1, IDC_DLGTEST_RADIO3, IDC_DLGTEST_RADIO1);
        pDlg->SendDlgItemMessage(IDC_DLGTEST_LIST, LB_SETCURSEL, 0);
        pDlg->PostMessage(WM_COMMAND, IDOK);
    };

    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_TRUE(dlg.m_bAttachedAtInit);
    EXPECT_TRUE(bLoadedOK);
    EXPECT_EQ(CString(_T("initial")), dlg.m_strNameAtInit);
    EXPECT_EQ(3, dlg.m_nComboCountAtInit);
    ASSERT_GE(dlg.m_events.size(), 3u);
    EXPECT_EQ(CString(_T("PreInitDialog")), dlg.m_events[0]);
    EXPECT_EQ(CString(_T("OnInitDialog")), dlg.m_events[1]);
    EXPECT_EQ(CString(_T("typed name")), dlg.m_strName);
    EXPECT_EQ(42, dlg.m_nCount);
    EXPECT_DOUBLE_EQ(2.25, dlg.m_dRatio);
    EXPECT_EQ(BST_UNCHECKED, dlg.m_nCheck);
    EXPECT_EQ(2, dlg.m_nCombo);
    EXPECT_EQ(0, dlg.m_nRadio);
    // The list box was filled from the dialog-init resource, Red first.
    EXPECT_EQ(CString(_T("Red")), dlg.m_strList);
}

TEST(DialogTest, CancelKeepsTheMembers)
{
    CDataDialog dlg;
    dlg.m_script = [](CDataDialog* pDlg) {
        pDlg->SetDlgItemText(IDC_DLGTEST_NAME, _T("discarded"));
        // The close box sends IDCANCEL through the dialog manager.
        pDlg->PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(CString(_T("initial")), dlg.m_strName);
}

TEST(DialogTest, EndDialogFromOnInitDialogSkipsTheLoop)
{
    class CQuickDialog : public CDialog
    {
    public:
        CQuickDialog() : CDialog(IDD_DLGTEST_FONT) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            EndDialog(1234);
            return TRUE;
        }
    } dlg;
    EXPECT_EQ(1234, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(DialogTest, ModalDisablesTheOwnerWhileRunning)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("Owner"), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
        nullptr, nullptr));
    CDataDialog dlg;
    dlg.m_pParentWnd = &owner;
    BOOL bOwnerEnabledDuring = TRUE;
    HWND hWndDlgOwner = nullptr;
    dlg.m_script = [&](CDataDialog* pDlg) {
        bOwnerEnabledDuring = owner.IsWindowEnabled();
        hWndDlgOwner = ::GetWindow(pDlg->m_hWnd, GW_OWNER);
        pDlg->PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(bOwnerEnabledDuring);
    EXPECT_EQ(owner.m_hWnd, hWndDlgOwner);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

// Text the exchanges reject: each keeps the dialog open, says why and selects the control's text.
struct InvalidEntryCase
{
    int nIDC;
    LPCTSTR lpszBad;
    LPCTSTR lpszGood;
    LPCTSTR lpszMessagePart;
};

class DialogValidationTest : public testing::TestWithParam<InvalidEntryCase>
{
};

TEST_P(DialogValidationTest, InvalidEntryKeepsTheDialogOpen)
{
    const InvalidEntryCase& c = GetParam();
    CDataDialog dlg;
    dlg.m_script = [&](CDataDialog* pDlg) {
        pDlg->SetDlgItemText(c.nIDC, c.lpszBad);
        pDlg->PostMessage(WM_COMMAND, IDOK);
    };
    int nOKs = 0;
    BOOL bOpenAfterFailure = FALSE;
    DWORD dwSelectionAfterFailure = 0;
    const int nBadLength = lstrlen(c.lpszBad);
    dlg.m_afterOK = [&](CDataDialog* pDlg) {
        if (++nOKs == 1)
        {
            bOpenAfterFailure = (pDlg->m_nFlags & WF_CONTINUEMODAL) != 0;
            dwSelectionAfterFailure = static_cast<DWORD>(pDlg->SendDlgItemMessage(c.nIDC, EM_GETSEL));
            pDlg->SetDlgItemText(c.nIDC, c.lpszGood);
            pDlg->PostMessage(WM_COMMAND, IDOK);
        }
    };
    {
        CMessageBoxCloser closer(nullptr);
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(1, closer.m_nClosed);
        EXPECT_NE(-1, closer.m_strLastText.Find(c.lpszMessagePart)) << static_cast<LPCTSTR>(closer.m_strLastText);
    }
    EXPECT_EQ(2, nOKs);
    EXPECT_TRUE(bOpenAfterFailure);
    // The failing edit got its whole text selected, ready to be typed over.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, nBadLength)), dwSelectionAfterFailure);
}

INSTANTIATE_TEST_SUITE_P(DialogValidation, DialogValidationTest,
    testing::Values(InvalidEntryCase{IDC_DLGTEST_COUNT, _T("abc"), _T("5"), _T("integer")},
        InvalidEntryCase{IDC_DLGTEST_COUNT, _T("12x"), _T("5"), _T("integer")},
        InvalidEntryCase{IDC_DLGTEST_COUNT, _T("99999999999"), _T("5"), _T("integer")},
        InvalidEntryCase{IDC_DLGTEST_COUNT, _T("1001"), _T("1000"), _T("between 0 and 1000")},
        InvalidEntryCase{IDC_DLGTEST_RATIO, _T("1.5.2"), _T("-3e2"), _T("number")},
        InvalidEntryCase{IDC_DLGTEST_NAME, _T("a name longer than twenty"), _T("short"), _T("20")}));

// Data exchange on a modeless dialog, case by case.
TEST(DdxTest, NumericFormatsAndParsing)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DLGTEST_DATA));
    struct Case
    {
        LPCTSTR lpszText;
        BOOL bValid;
        UINT nValue;
    };
    for (const Case& c : {Case{_T("0"), TRUE, 0}, Case{_T(" 4294967295"), TRUE, 4294967295u}, Case{_T("-1"), FALSE, 0},
             Case{_T("4294967296"), FALSE, 0}, Case{_T(""), FALSE, 0}})
    {
        dlg.SetDlgItemText(IDC_DLGTEST_COUNT, c.lpszText);
        CDataExchange dx(&dlg, TRUE);
        UINT nValue = 99;
        BOOL bValid = TRUE;
        CMessageBoxCloser closer(dlg.m_hWnd);
        try
        {
            DDX_Text(&dx, IDC_DLGTEST_COUNT, nValue);
        }
        catch (CUserException* e)
        {
            e->Delete();
            bValid = FALSE;
        }
        EXPECT_EQ(c.bValid, bValid) << static_cast<LPCTSTR>(c.lpszText);
        if (c.bValid)
        {
            EXPECT_EQ(c.nValue, nValue);
        }
        EXPECT_EQ(c.bValid ? 0 : 1, closer.m_nClosed);
    }

    CDataExchange load(&dlg, FALSE);
    double d = 0.1;
    DDX_Text(&load, IDC_DLGTEST_RATIO, d);
    CString str;
    dlg.GetDlgItemText(IDC_DLGTEST_RATIO, str);
    EXPECT_EQ(CString(_T("0.1")), str);
    float f = 1.5f;
    DDX_Text(&load, IDC_DLGTEST_RATIO, f);
    dlg.GetDlgItemText(IDC_DLGTEST_RATIO, str);
    EXPECT_EQ(CString(_T("1.5")), str);
    long l = -123456;
    DDX_Text(&load, IDC_DLGTEST_COUNT, l);
    dlg.GetDlgItemText(IDC_DLGTEST_COUNT, str);
    EXPECT_EQ(CString(_T("-123456")), str);
    dlg.DestroyWindow();
}

TEST(DdxTest, ListAndComboStringsAndControlSubclassing)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DLGTEST_DATA));
    // The dialog-init resource ran as the dialog started.
    EXPECT_EQ(2, dlg.SendDlgItemMessage(IDC_DLGTEST_LIST, LB_GETCOUNT));
    for (LPCTSTR psz : {_T("Alpha"), _T("Alphabet")})
        dlg.SendDlgItemMessage(IDC_DLGTEST_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));

    CDataExchange load(&dlg, FALSE);
    CString strExact = _T("Alphabet");
    DDX_CBStringExact(&load, IDC_DLGTEST_COMBO, strExact);
    EXPECT_EQ(1, dlg.SendDlgItemMessage(IDC_DLGTEST_COMBO, CB_GETCURSEL));
    CString strPrefix = _T("Alp");
    DDX_CBString(&load, IDC_DLGTEST_COMBO, strPrefix);
    EXPECT_EQ(0, dlg.SendDlgItemMessage(IDC_DLGTEST_COMBO, CB_GETCURSEL));
    CString strList = _T("Gr");
    DDX_LBString(&load, IDC_DLGTEST_LIST, strList);
    EXPECT_EQ(1, dlg.SendDlgItemMessage(IDC_DLGTEST_LIST, LB_GETCURSEL));

    CDataExchange save(&dlg, TRUE);
    CString strSaved;
    DDX_CBString(&save, IDC_DLGTEST_COMBO, strSaved);
    EXPECT_EQ(CString(_T("Alpha")), strSaved);
    DDX_LBString(&save, IDC_DLGTEST_LIST, strSaved);
    EXPECT_EQ(CString(_T("Green")), strSaved);
    int nIndex = 0;
    DDX_LBIndex(&save, IDC_DLGTEST_LIST, nIndex);
    EXPECT_EQ(1, nIndex);

    CWnd edit;
    DDX_Control(&save, IDC_DLGTEST_NAME, edit);
    EXPECT_EQ(&edit, CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, IDC_DLGTEST_NAME)));
    // A second exchange leaves the subclassed control alone.
    const HWND hWndEdit = edit.m_hWnd;
    DDX_Control(&save, IDC_DLGTEST_NAME, edit);
    EXPECT_EQ(hWndEdit, edit.m_hWnd);
    edit.UnsubclassWindow();
    dlg.DestroyWindow();
}

TEST(DialogTest, ModelessCreateAndEndDialog)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DLGTEST_FONT));
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
    EXPECT_EQ(IDD_DLGTEST_FONT, dlg.m_nIDHelp);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)), dlg.GetDefID());
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)), dlg.GetDefID());
    CRect rect(0, 0, 4, 8);
    dlg.MapDialogRect(&rect);
    EXPECT_GT(rect.right, 0);
    dlg.ShowWindow(SW_SHOW);
    // The command reaches OnCancel, which hides a modeless dialog without destroying it.
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
    const HWND hWnd = dlg.m_hWnd;
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(DialogTest, CreateIndirectFromATemplateInMemory)
{
    CDialogTemplate dlgTemplate;
    ASSERT_TRUE(dlgTemplate.Load(MAKEINTRESOURCE(IDD_DLGTEST_DATA)));
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(dlgTemplate.m_hTemplate));
    EXPECT_NE(nullptr, ::GetDlgItem(dlg.m_hWnd, IDC_DLGTEST_LIST));
    // Without a template name there is no dialog-init resource to run.
    EXPECT_EQ(0, dlg.SendDlgItemMessage(IDC_DLGTEST_LIST, LB_GETCOUNT));
    dlg.DestroyWindow();
}

TEST(DialogTest, NavigationBetweenControls)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DLGTEST_DATA));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetActiveWindow();
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_DLGTEST_COUNT));
    EXPECT_EQ(IDC_DLGTEST_COUNT, ::GetDlgCtrlID(::GetFocus()));
    dlg.NextDlgCtrl();
    EXPECT_EQ(IDC_DLGTEST_RATIO, ::GetDlgCtrlID(::GetFocus()));
    dlg.PrevDlgCtrl();
    EXPECT_EQ(IDC_DLGTEST_COUNT, ::GetDlgCtrlID(::GetFocus()));
    dlg.DestroyWindow();
}

// Replaces every dialog's font, as the library does for its own face.
class CFontReplacingOccManager : public COccManager
{
public:
    const DLGTEMPLATE* PreCreateDialog(_AFX_OCC_DIALOG_INFO* pOccDialogInfo, const DLGTEMPLATE* pOrigTemplate) override
    {
        ++m_nCalls;
        CDialogTemplate dlgTemplate(pOrigTemplate);
        if (!dlgTemplate.SetFont(_T("Courier New"), 12))
            return COccManager::PreCreateDialog(pOccDialogInfo, pOrigTemplate);
        pOccDialogInfo->m_hNewTemplate = dlgTemplate.Detach();
        pOccDialogInfo->m_pNewTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(pOccDialogInfo->m_hNewTemplate));
        return pOccDialogInfo->m_pNewTemplate;
    }
    int m_nCalls = 0;
};

class CFontProbeDialog : public CDialog
{
public:
    using CDialog::CDialog;
    CString m_strFontFace;
    void OnSetFont(CFont* pFont) override
    {
        LOGFONT lf = {};
        if (pFont != nullptr && pFont->GetSafeHandle() != nullptr)
            ::GetObject(pFont->GetSafeHandle(), sizeof(lf), &lf);
        m_strFontFace = lf.lfFaceName;
    }
};

CString DialogFontFace(HWND hWnd)
{
    LOGFONT lf = {};
    auto hFont = reinterpret_cast<HFONT>(::SendMessage(hWnd, WM_GETFONT, 0, 0));
    if (hFont != nullptr)
        ::GetObject(hFont, sizeof(lf), &lf);
    return lf.lfFaceName;
}

class DialogFontTest : public testing::TestWithParam<UINT>
{
};

TEST_P(DialogFontTest, OccManagerReplacesTheFont)
{
    CFontReplacingOccManager manager;
    AfxEnableControlContainer(&manager);
    CFontProbeDialog dlg;
    const BOOL bCreated = dlg.Create(GetParam());
    AfxEnableControlContainer(nullptr);
    ASSERT_TRUE(bCreated);
    EXPECT_EQ(1, manager.m_nCalls);
    EXPECT_EQ(CString(_T("Courier New")), DialogFontFace(dlg.m_hWnd));
    EXPECT_EQ(CString(_T("Courier New")), dlg.m_strFontFace);
    // The controls were made from the moved item records.
    EXPECT_NE(nullptr, ::GetDlgItem(dlg.m_hWnd, IDOK));
    dlg.DestroyWindow();

    // The default manager leaves the template alone.
    CFontProbeDialog plain;
    ASSERT_TRUE(plain.Create(GetParam()));
    EXPECT_EQ(CString(_T("MS Shell Dlg")), DialogFontFace(plain.m_hWnd));
    plain.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(DialogFont, DialogFontTest, testing::Values(IDD_DLGTEST_FONT, IDD_DLGTEST_FONTEX));

TEST(DialogTest, DialogTemplateFontRecords)
{
    struct Case
    {
        UINT nID;
        WORD nSize;
    };
    for (const Case& c : {Case{IDD_DLGTEST_FONT, 8}, Case{IDD_DLGTEST_FONTEX, 9}})
    {
        CDialogTemplate dlgTemplate;
        ASSERT_TRUE(dlgTemplate.Load(MAKEINTRESOURCE(c.nID)));
        CString strFace;
        WORD nSize = 0;
        ASSERT_TRUE(dlgTemplate.GetFont(strFace, nSize));
        EXPECT_EQ(CString(_T("MS Shell Dlg")), strFace);
        EXPECT_EQ(c.nSize, nSize);
        const DWORD dwOldSize = dlgTemplate.m_dwTemplateSize;
        ASSERT_TRUE(dlgTemplate.SetFont(_T("A much longer face name"), 11));
        ASSERT_TRUE(dlgTemplate.GetFont(strFace, nSize));
        EXPECT_EQ(CString(_T("A much longer face name")), strFace);
        EXPECT_EQ(11, nSize);
        EXPECT_GT(dlgTemplate.m_dwTemplateSize, dwOldSize);
        auto pTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(dlgTemplate.m_hTemplate));
        EXPECT_EQ(dlgTemplate.m_dwTemplateSize, CDialogTemplate::GetTemplateSize(pTemplate));
        ::GlobalUnlock(dlgTemplate.m_hTemplate);
        SIZE size;
        dlgTemplate.GetSizeInDialogUnits(&size);
        EXPECT_EQ(120, size.cx);
        EXPECT_EQ(60, size.cy);
        ASSERT_TRUE(dlgTemplate.SetSystemFont());
        EXPECT_TRUE(dlgTemplate.m_bSystemFont);
    }
}
}
