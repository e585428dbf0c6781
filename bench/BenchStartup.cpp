// Start-up and cross-process repaint of a program against its floor: each run launches the program and then the
// floor, times launch to the end of the first paint of the main window, repaints the main window from here
// (so that every window's paint is a round trip between processes) and closes it.
//   BenchStartup.exe [--runs=7] [--rounds=5] [--redraws=40] program.exe floor.exe
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/BenchSupport.h"

namespace
{
constexpr DWORD kShowTimeoutMs = 60000;
constexpr DWORD kReplyTimeoutMs = 10000;
constexpr DWORD kCloseTimeoutMs = 20000;
// How long the painted window must stay unchanged to count as finished.
constexpr DWORD kQuietMs = 150;
// Time for work the program posts to itself after its first paint, so that the repaints find it idle.
constexpr DWORD kSettleMs = 500;
constexpr UINT kFullRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

struct MainWindowSearch
{
    DWORD dwProcessId;
    HWND hWnd;
};

BOOL CALLBACK FindMainWindowOfProcess(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<MainWindowSearch*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    // A frame may draw its own caption, so the style is no criterion; shadows and popups are owned or tool windows.
    const LONG_PTR exStyle = ::GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
    if (dwProcessId != pSearch->dwProcessId || !::IsWindowVisible(hWnd) || ::GetWindow(hWnd, GW_OWNER) != nullptr ||
        (exStyle & WS_EX_TOOLWINDOW) != 0 || ::GetWindowTextLengthW(hWnd) == 0)
        return TRUE;
    pSearch->hWnd = hWnd;
    return FALSE;
}

// What the window tree shows at one moment: how many windows are visible and whether one still waits for its paint.
struct TreeState
{
    int nVisible;
    BOOL bPaintPending;
    bool operator==(const TreeState&) const = default;
};

BOOL CALLBACK AddToTreeState(HWND hWnd, LPARAM lParam)
{
    if (!::IsWindowVisible(hWnd))
        return TRUE;
    auto* pState = reinterpret_cast<TreeState*>(lParam);
    ++pState->nVisible;
    if (::GetUpdateRect(hWnd, nullptr, FALSE))
        pState->bPaintPending = TRUE;
    return TRUE;
}

TreeState GetTreeState(HWND hWnd)
{
    TreeState state = {0, FALSE};
    AddToTreeState(hWnd, reinterpret_cast<LPARAM>(&state));
    ::EnumChildWindows(hWnd, AddToTreeState, reinterpret_cast<LPARAM>(&state));
    return state;
}

// The thread of the window has handled everything sent before.
BOOL AnswersMessages(HWND hWnd)
{
    DWORD_PTR dwResult = 0;
    return ::SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &dwResult) != 0;
}

class CBenchProgram
{
public:
    ~CBenchProgram() { Close(); }

    // Launches the program and waits until its main window shows, has been painted and takes messages again, and
    // stays so: work the program posts to itself after showing the window (windows it adds, their paint) counts.
    // The time is that of the first look at the finished window.
    BOOL StartAndWaitForFirstPaint(const std::wstring& strPath, double& dSeconds)
    {
        std::wstring strCommandLine = L"\"" + strPath + L"\"";
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        const double dStart = BenchSeconds();
        if (!::CreateProcessW(strPath.c_str(), strCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &si, &m_process))
            return FALSE;
        double dFinished = 0.0;
        TreeState finished = {0, FALSE};
        for (;;)
        {
            const double dNow = BenchSeconds();
            if (dNow - dStart > kShowTimeoutMs / 1000.0 ||
                ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0)
                return FALSE;
            if (m_hWnd == nullptr)
                m_hWnd = FindMainWindow();
            const BOOL bAnswers = m_hWnd != nullptr && AnswersMessages(m_hWnd);
            const TreeState state = bAnswers ? GetTreeState(m_hWnd) : TreeState{0, TRUE};
            if (state.bPaintPending || (dFinished > 0.0 && !(state == finished)))
                dFinished = 0.0;
            else if (dFinished == 0.0)
            {
                dFinished = dNow;
                finished = state;
            }
            else if (dNow - dFinished >= kQuietMs / 1000.0)
                break;
            ::Sleep(1);
        }
        dSeconds = dFinished - dStart;
        return TRUE;
    }

    // Seconds per full repaint of the main window and its children, asked for from this process.
    double TimeRepaint(int nRedraws) const
    {
        const double dStart = BenchSeconds();
        for (int i = 0; i < nRedraws; ++i)
            ::RedrawWindow(m_hWnd, nullptr, nullptr, kFullRepaint);
        return (BenchSeconds() - dStart) / nRedraws;
    }

    void Settle() const
    {
        ::Sleep(kSettleMs);
        AnswersMessages(m_hWnd);
    }

    void Close()
    {
        if (m_process.hProcess == nullptr)
            return;
        if (m_hWnd != nullptr)
            ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(m_process.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0)
        {
            ::TerminateProcess(m_process.hProcess, 1);
            ::WaitForSingleObject(m_process.hProcess, kCloseTimeoutMs);
        }
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
        m_process = {};
        m_hWnd = nullptr;
    }

private:
    HWND FindMainWindow() const
    {
        MainWindowSearch search = {m_process.dwProcessId, nullptr};
        ::EnumWindows(FindMainWindowOfProcess, reinterpret_cast<LPARAM>(&search));
        return search.hWnd;
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_hWnd = nullptr;
};

struct ProgramSeries
{
    CBenchSeries startup;
    CBenchSeries repaint;
};

struct RepaintRounds
{
    int nRounds;
    int nRedraws;
};

// One run of one program; bRecord FALSE makes it a warm-up whose times are dropped.
BOOL RunOnce(const std::wstring& strPath, RepaintRounds rounds, BOOL bRecord, ProgramSeries& series)
{
    CBenchProgram program;
    double dStartup = 0.0;
    if (!program.StartAndWaitForFirstPaint(strPath, dStartup))
    {
        std::fwprintf(stderr, L"bench: %ls did not show a painted main window\n", strPath.c_str());
        return FALSE;
    }
    program.Settle();
    CBenchSeries perRound;
    for (int i = 0; i < rounds.nRounds; ++i)
        perRound.Add(program.TimeRepaint(rounds.nRedraws));
    if (bRecord)
    {
        series.startup.Add(dStartup);
        series.repaint.Add(perRound.Median());
    }
    return TRUE;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: BenchStartup [--runs=n] [--rounds=n] [--redraws=n] program.exe floor.exe\n");
        return 2;
    }
    const int nRuns = BenchIntOption(argc, argv, L"--runs", 7);
    const RepaintRounds rounds = {BenchIntOption(argc, argv, L"--rounds", 5),
                                  BenchIntOption(argc, argv, L"--redraws", 40)};
    const std::wstring strProgram = argv[argc - 2];
    const std::wstring strFloor = argv[argc - 1];

    ProgramSeries program;
    ProgramSeries floor;
    // The first run of each loads what the later ones find cached, as a user's second start does.
    for (int i = 0; i <= nRuns; ++i)
    {
        if (!RunOnce(strProgram, rounds, i > 0, program) || !RunOnce(strFloor, rounds, i > 0, floor))
            return 1;
    }
    PrintBenchRatio("start-up", "Stripwell", program.startup, "bare frame", floor.startup, kBenchSeconds);
    PrintBenchRatio("repaint-x", "Stripwell", program.repaint, "bare frame", floor.repaint, kBenchMilliseconds);
    return 0;
}
