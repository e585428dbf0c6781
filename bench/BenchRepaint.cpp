// Full repaint of Stripwell's main frame inside its own process against the floor of the same pixels: one BitBlt
// of the frame's area and the texts the frame shows, drawn into a plain window of the same size.
// With --windows it also lists what each window of the frame costs when it alone is repainted.
//   BenchRepaint.exe [--rounds=7] [--redraws=40] [--windows]
#include "mfc/mfc.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/StripwellApp.h"
#include "app/StripwellView.h"
#include "bench/BenchSupport.h"

namespace
{
constexpr UINT kFullRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
constexpr wchar_t kFloorWindowClass[] = L"PaneforgeRepaintFloor";

void PumpPendingMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The lines a list box shows are its items, not its window text.
void CollectListBoxItems(HWND hWnd, std::vector<CString>& texts)
{
    const int nCount = static_cast<int>(::SendMessageW(hWnd, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
    {
        const int nLength = static_cast<int>(::SendMessageW(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
        if (nLength <= 0)
            continue;
        CString strItem;
        ::SendMessageW(hWnd, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(strItem.GetBuffer(nLength)));
        strItem.ReleaseBuffer(nLength);
        texts.push_back(strItem);
    }
}

BOOL CALLBACK CollectWindowText(HWND hWnd, LPARAM lParam)
{
    if (!::IsWindowVisible(hWnd))
        return TRUE;
    auto& texts = *reinterpret_cast<std::vector<CString>*>(lParam);
    wchar_t szText[512];
    if (::GetWindowTextW(hWnd, szText, static_cast<int>(std::size(szText))) > 0)
        texts.push_back(szText);
    wchar_t szClass[32];
    if (::GetClassNameW(hWnd, szClass, static_cast<int>(std::size(szClass))) > 0 &&
        ::lstrcmpiW(szClass, L"ListBox") == 0)
        CollectListBoxItems(hWnd, texts);
    return TRUE;
}

// What the frame writes on screen: its title, the captions and texts of its visible windows, the items of its
// list boxes, the menu titles and the view's caption and description.
std::vector<CString> CollectFrameTexts(CMainFrame* pFrame)
{
    std::vector<CString> texts;
    CollectWindowText(pFrame->GetSafeHwnd(), reinterpret_cast<LPARAM>(&texts));
    ::EnumChildWindows(pFrame->GetSafeHwnd(), CollectWindowText, reinterpret_cast<LPARAM>(&texts));
    if (HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME)))
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
        {
            wchar_t szTitle[128];
            if (::GetMenuStringW(hMenu, static_cast<UINT>(i), szTitle, static_cast<int>(std::size(szTitle)),
                                 MF_BYPOSITION) > 0)
                texts.push_back(szTitle);
        }
        ::DestroyMenu(hMenu);
    }
    if (auto* pView = DYNAMIC_DOWNCAST(CStripwellView, pFrame->GetActiveView()))
    {
        texts.push_back(pView->GetCaption());
        texts.push_back(pView->GetText());
    }
    return texts;
}

// A plain window of the frame's size, repainted by copying a prepared image and drawing the texts on it.
class CRepaintFloor
{
public:
    CRepaintFloor(CSize size, std::vector<CString> texts) : m_size(size), m_texts(std::move(texts))
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kFloorWindowClass;
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, kFloorWindowClass, L"Stripwell", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        HDC hdcScreen = ::GetDC(nullptr);
        m_hdcImage = ::CreateCompatibleDC(hdcScreen);
        m_hbmImage = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
        ::ReleaseDC(nullptr, hdcScreen);
        m_hbmOld = ::SelectObject(m_hdcImage, m_hbmImage);
        ::PatBlt(m_hdcImage, 0, 0, size.cx, size.cy, WHITENESS);
    }
    ~CRepaintFloor()
    {
        ::SelectObject(m_hdcImage, m_hbmOld);
        ::DeleteObject(m_hbmImage);
        ::DeleteDC(m_hdcImage);
        ::DestroyWindow(m_hWnd);
    }
    CRepaintFloor(const CRepaintFloor&) = delete;
    CRepaintFloor& operator=(const CRepaintFloor&) = delete;

    void Repaint() const
    {
        HDC hdc = ::GetDC(m_hWnd);
        ::BitBlt(hdc, 0, 0, m_size.cx, m_size.cy, m_hdcImage, 0, 0, SRCCOPY);
        HGDIOBJ hOldFont = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(hdc, TRANSPARENT);
        RECT rect = {0, 0, m_size.cx, m_size.cy};
        for (const CString& strText : m_texts)
            ::DrawTextW(hdc, strText, strText.GetLength(), &rect, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
        ::SelectObject(hdc, hOldFont);
        ::ReleaseDC(m_hWnd, hdc);
        ::GdiFlush();
    }

private:
    CSize m_size;
    std::vector<CString> m_texts;
    HWND m_hWnd = nullptr;
    HDC m_hdcImage = nullptr;
    HBITMAP m_hbmImage = nullptr;
    HGDIOBJ m_hbmOld = nullptr;
};

struct WindowCost
{
    HWND hWnd;
    double dSeconds;
};

BOOL CALLBACK CollectVisibleWindow(HWND hWnd, LPARAM lParam)
{
    if (::IsWindowVisible(hWnd))
        reinterpret_cast<std::vector<WindowCost>*>(lParam)->push_back({hWnd, 0.0});
    return TRUE;
}

template <class TRepaint>
double SecondsPerRepaint(int nRedraws, TRepaint repaint)
{
    const double dStart = BenchSeconds();
    for (int i = 0; i < nRedraws; ++i)
        repaint();
    return (BenchSeconds() - dStart) / nRedraws;
}
// Every visible window of the frame repainted on its own (its frame and client, not its children), dearest first.
void PrintWindowCosts(CMainFrame* pFrame, int nRedraws)
{
    std::vector<WindowCost> costs;
    CollectVisibleWindow(pFrame->GetSafeHwnd(), reinterpret_cast<LPARAM>(&costs));
    ::EnumChildWindows(pFrame->GetSafeHwnd(), CollectVisibleWindow, reinterpret_cast<LPARAM>(&costs));
    constexpr UINT kOneWindow = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW;
    double dTotal = 0.0;
    for (WindowCost& cost : costs)
    {
        cost.dSeconds = SecondsPerRepaint(nRedraws, [&] { ::RedrawWindow(cost.hWnd, nullptr, nullptr, kOneWindow); });
        dTotal += cost.dSeconds;
    }
    std::sort(costs.begin(), costs.end(),
              [](const WindowCost& a, const WindowCost& b) { return a.dSeconds > b.dSeconds; });
    std::printf("windows    %d visible, %.3f ms in all when repainted one by one\n", static_cast<int>(costs.size()),
                dTotal * 1000.0);
    for (const WindowCost& cost : costs)
    {
        wchar_t szClass[64] = {};
        wchar_t szText[64] = {};
        ::GetClassNameW(cost.hWnd, szClass, static_cast<int>(std::size(szClass)));
        ::GetWindowTextW(cost.hWnd, szText, static_cast<int>(std::size(szText)));
        CRect rect;
        ::GetWindowRect(cost.hWnd, &rect);
        const CWnd* pWnd = CWnd::FromHandlePermanent(cost.hWnd);
        std::printf("  %8.3f ms  %-28s %4dx%-4d %ls \"%ls\"\n", cost.dSeconds * 1000.0,
                    pWnd != nullptr ? pWnd->GetRuntimeClass()->m_lpszClassName : "", rect.Width(), rect.Height(),
                    szClass, szText);
    }
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int nRounds = BenchIntOption(argc, argv, L"--rounds", 7);
    const int nRedraws = BenchIntOption(argc, argv, L"--redraws", 40);

    auto pApp = std::make_unique<CStripwellApp>();
    if (!AfxWinInit(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_SHOWNORMAL) ||
        !pApp->InitInstance())
    {
        std::fprintf(stderr, "bench: Stripwell did not start\n");
        return 1;
    }
    PumpPendingMessages();
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, pApp->m_pMainWnd);
    if (pFrame == nullptr)
        return 1;
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    CRepaintFloor floor(rectFrame.Size(), CollectFrameTexts(pFrame));
    PumpPendingMessages();

    CBenchSeries frameSeries;
    CBenchSeries floorSeries;
    // A first round of each warms the caches; the rounds after it alternate.
    for (int i = 0; i <= nRounds; ++i)
    {
        const double dFrame =
            SecondsPerRepaint(nRedraws, [&] { pFrame->RedrawWindow(nullptr, nullptr, kFullRepaint); });
        const double dFloor = SecondsPerRepaint(nRedraws, [&] { floor.Repaint(); });
        if (i == 0)
            continue;
        frameSeries.Add(dFrame);
        floorSeries.Add(dFloor);
    }
    PrintBenchRatio("repaint", "Stripwell", frameSeries, "BitBlt and text", floorSeries, kBenchMilliseconds);
    if (BenchHasOption(argc, argv, L"--windows"))
        PrintWindowCosts(pFrame, nRedraws);

    pFrame->SendMessage(WM_CLOSE);
    PumpPendingMessages();
    return 0;
}
