#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(CommonDialogTest, FileDialogConstruction)
{
    CFileDialog dlg(FALSE, _T("txt"), _T("C:\\docs\\report.final.txt"), OFN_HIDEREADONLY,
        _T("Text files (*.txt)|*.txt|All files (*.*)|*.*||"));
    EXPECT_FALSE(dlg.m_bOpenFileDialog);
    EXPECT_EQ(sizeof(OPENFILENAME), dlg.m_ofn.lStructSize);
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_EXPLORER);
    EXPECT_STREQ(_T("txt"), dlg.m_ofn.lpstrDefExt);
    // The filter became NUL-separated pairs with a double NUL at the end.
    LPCTSTR pFilter = dlg.m_ofn.lpstrFilter;
    std::vector<CString> parts;
    for (LPCTSTR p = pFilter; *p != 0; p += lstrlen(p) + 1)
        parts.emplace_back(p);
    ASSERT_EQ(4u, parts.size());
    EXPECT_EQ(CString(_T("Text files (*.txt)")), parts[0]);
    EXPECT_EQ(CString(_T("*.*")), parts[3]);

    EXPECT_EQ(CString(_T("C:\\docs\\report.final.txt")), dlg.GetPathName());
    EXPECT_EQ(CString(_T("report.final.txt")), dlg.GetFileName());
    EXPECT_EQ(CString(_T("txt")), dlg.GetFileExt());
    EXPECT_EQ(CString(_T("report.final")), dlg.GetFileTitle());
    EXPECT_EQ(CString(_T("C:\\docs")), dlg.GetFolderPath());
    POSITION pos = dlg.GetStartPosition();
    EXPECT_EQ(CString(_T("C:\\docs\\report.final.txt")), dlg.GetNextPathName(pos));
    EXPECT_EQ(nullptr, pos);
}

struct MultiSelectCase
{
    DWORD dwFlags;
    const TCHAR* buffer;
    size_t cchBuffer;
    std::vector<LPCTSTR> paths;
};

TEST(CommonDialogTest, MultiSelectBuffers)
{
    static const TCHAR explorerMany[] = _T("C:\\dir\0a.txt\0b file.doc\0\0");
    static const TCHAR explorerOne[] = _T("C:\\dir\\only.txt\0\0");
    static const TCHAR explorerRoot[] = _T("C:\\\0x.txt\0y.txt\0\0");
    static const TCHAR oldStyle[] = _T("C:\\dir a.txt b.txt\0\0");
    const MultiSelectCase cases[] = {
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER, explorerMany, std::size(explorerMany),
            {_T("C:\\dir\\a.txt"), _T("C:\\dir\\b file.doc")}},
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER, explorerOne, std::size(explorerOne), {_T("C:\\dir\\only.txt")}},
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER, explorerRoot, std::size(explorerRoot), {_T("C:\\x.txt"), _T("C:\\y.txt")}},
        {OFN_ALLOWMULTISELECT, oldStyle, std::size(oldStyle), {_T("C:\\dir\\a.txt"), _T("C:\\dir\\b.txt")}},
    };
    for (const MultiSelectCase& c : cases)
    {
        CFileDialog dlg(TRUE);
        std::vector<TCHAR> buffer(c.buffer, c.buffer + c.cchBuffer);
        dlg.m_ofn.Flags = c.dwFlags;
        dlg.m_ofn.lpstrFile = buffer.data();
        dlg.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
        std::vector<CString> paths;
        for (POSITION pos = dlg.GetStartPosition(); pos != nullptr && paths.size() < 10;)
            paths.push_back(dlg.GetNextPathName(pos));
        ASSERT_EQ(c.paths.size(), paths.size()) << static_cast<LPCTSTR>(c.buffer);
        for (size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(CString(c.paths[i]), paths[i]);
    }
    // With several files chosen the path is the folder's.
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    std::vector<TCHAR> buffer(explorerMany, explorerMany + std::size(explorerMany));
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(CString(_T("C:\\dir")), dlg.GetPathName());
}

UINT g_nFindReplaceMessage = ::RegisterWindowMessage(FINDMSGSTRING);

class CFindOwnerWnd : public CWnd
{
public:
    struct Notification
    {
        CFindReplaceDialog* pDlg;
        BOOL bFindNext;
        BOOL bTerminating;
        BOOL bMatchCase;
        BOOL bSearchDown;
        CString strFind;
        CString strReplace;
    };
    std::vector<Notification> m_notifications;

protected:
    afx_msg LRESULT OnFindReplace(WPARAM, LPARAM lParam)
    {
        CFindReplaceDialog* pDlg = CFindReplaceDialog::GetNotifier(lParam);
        m_notifications.push_back({pDlg, pDlg->FindNext(), pDlg->IsTerminating(), pDlg->MatchCase(),
            pDlg->SearchDown(), pDlg->GetFindString(), pDlg->GetReplaceString()});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFindOwnerWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_nFindReplaceMessage, OnFindReplace)
END_MESSAGE_MAP()

TEST(CommonDialogTest, FindReplaceDialogNotifiesItsOwner)
{
    CFindOwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("Owner"), WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
        nullptr));
    struct Case
    {
        BOOL bFindOnly;
        DWORD dwFlags;
    };
    for (const Case& c : {Case{TRUE, FR_DOWN | FR_MATCHCASE}, Case{FALSE, 0}})
    {
        owner.m_notifications.clear();
        auto pDlg = new CFindReplaceDialog;
        ASSERT_TRUE(pDlg->Create(c.bFindOnly, _T("needle"), _T("thread"), c.dwFlags, &owner));
        EXPECT_EQ(pDlg, CWnd::FromHandlePermanent(pDlg->m_hWnd));
        EXPECT_EQ(owner.m_hWnd, ::GetWindow(pDlg->m_hWnd, GW_OWNER));
        CString strEdit;
        pDlg->GetDlgItemText(edt1, strEdit);
        EXPECT_EQ(CString(_T("needle")), strEdit);

        // "Find Next" is the dialog's IDOK button; it goes through the object to the system procedure.
        pDlg->SetDlgItemText(edt1, _T("haystack"));
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(pDlg->m_hWnd, IDOK)));
        ASSERT_EQ(1u, owner.m_notifications.size());
        const auto& found = owner.m_notifications[0];
        EXPECT_EQ(pDlg, found.pDlg);
        EXPECT_TRUE(found.bFindNext);
        EXPECT_FALSE(found.bTerminating);
        EXPECT_EQ(CString(_T("haystack")), found.strFind);
        if (c.bFindOnly)
        {
            EXPECT_TRUE(found.bMatchCase);
            EXPECT_TRUE(found.bSearchDown);
        }
        else
        {
            EXPECT_EQ(CString(_T("thread")), found.strReplace);
        }

        // Cancel ends the dialog: the owner hears of it, and the object deletes itself with the window.
        const HWND hWndDlg = pDlg->m_hWnd;
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hWndDlg, IDCANCEL)));
        ASSERT_EQ(2u, owner.m_notifications.size());
        EXPECT_TRUE(owner.m_notifications[1].bTerminating);
        EXPECT_FALSE(::IsWindow(hWndDlg));
    }
    owner.DestroyWindow();
}

TEST(CommonDialogTest, ColorAndFontDialogMembers)
{
    CColorDialog color(RGB(10, 20, 30), CC_FULLOPEN);
    EXPECT_EQ(sizeof(CHOOSECOLOR), color.m_cc.lStructSize);
    EXPECT_EQ(RGB(10, 20, 30), color.GetColor());
    EXPECT_TRUE(color.m_cc.Flags & CC_RGBINIT);
    EXPECT_TRUE(color.m_cc.Flags & CC_FULLOPEN);
    EXPECT_EQ(CColorDialog::GetSavedCustomColors(), color.m_cc.lpCustColors);
    CColorDialog black;
    EXPECT_FALSE(black.m_cc.Flags & CC_RGBINIT);

    LOGFONT lf = {};
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lstrcpy(lf.lfFaceName, _T("Tahoma"));
    CFontDialog font(&lf);
    EXPECT_EQ(sizeof(CHOOSEFONT), font.m_cf.lStructSize);
    EXPECT_TRUE(font.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
    EXPECT_EQ(&font.m_lf, font.m_cf.lpLogFont);
    EXPECT_EQ(CString(_T("Tahoma")), font.GetFaceName());
    EXPECT_TRUE(font.IsBold());
    EXPECT_TRUE(font.IsItalic());
    EXPECT_FALSE(font.IsUnderline());
    LOGFONT lfCurrent = {};
    font.GetCurrentFont(&lfCurrent);
    EXPECT_STREQ(_T("Tahoma"), lfCurrent.lfFaceName);
}

TEST(CommonDialogTest, PrintDialogDefaults)
{
    CPrintDialog dlg(FALSE);
    EXPECT_EQ(sizeof(PRINTDLG), dlg.m_pd.lStructSize);
    EXPECT_TRUE(dlg.PrintAll());
    EXPECT_EQ(1, dlg.GetCopies());
    // A machine without printers has no defaults; with one, the names come from its DEVNAMES.
    if (!dlg.GetDefaults())
    {
        EXPECT_EQ(nullptr, dlg.m_pd.hDevNames);
        EXPECT_TRUE(dlg.GetDeviceName().IsEmpty());
        return;
    }
    EXPECT_FALSE(dlg.m_pd.Flags & PD_RETURNDEFAULT);
    EXPECT_FALSE(dlg.GetDeviceName().IsEmpty());
    EXPECT_FALSE(dlg.GetDriverName().IsEmpty());
    if (dlg.m_pd.hDevMode != nullptr)
        ::GlobalFree(dlg.m_pd.hDevMode);
    ::GlobalFree(dlg.m_pd.hDevNames);
}
}
