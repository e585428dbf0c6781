// A program whose only code is its application object: the framework's wWinMain runs it. AppTest.cpp
// starts it with "/p doc.txt" and reads the result from the exit code.
#include "mfc/mfc.h"

namespace
{
constexpr int kExitAllChecked = 42;
constexpr int kExitWrongTitle = 3;
constexpr int kExitWrongCommandLine = 4;
constexpr int kExitMainWindowLeft = 5;
constexpr int kExitNoWindow = 6;

class CEntryApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        if (CString(AfxGetAppName()) != _T("Paneforge Entry Program"))
            m_nExitCode = kExitWrongTitle;
        CCommandLineInfo info;
        ParseCommandLine(info);
        if (m_nExitCode == 0 && (info.m_nShellCommand != CCommandLineInfo::FilePrint || info.m_strFileName != _T("doc.txt")))
            m_nExitCode = kExitWrongCommandLine;
        if (!m_wndMain.CreateEx(0, AfxRegisterWndClass(0), AfxGetAppName(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                nullptr, nullptr))
        {
            m_nExitCode = kExitNoWindow;
            return FALSE;
        }
        m_pMainWnd = &m_wndMain;
        // Closing the main window ends the message loop.
        m_wndMain.PostMessage(WM_CLOSE);
        return TRUE;
    }

    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        if (m_nExitCode == 0 && (m_wndMain.m_hWnd != nullptr || m_pMainWnd != nullptr))
            m_nExitCode = kExitMainWindowLeft;
        return m_nExitCode == 0 ? kExitAllChecked : m_nExitCode;
    }

private:
    CWnd m_wndMain;
    int m_nExitCode = 0;
};

CEntryApp theApp;
}  // namespace
