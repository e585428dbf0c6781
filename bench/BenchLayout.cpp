// Docking layout: one recalculation of a frame with n docking panes in one split tree, for a small and a large
// n; the ratio of their times shows how the layout grows with the number of panes.
//   BenchLayout.exe [--rounds=15] [--small=20] [--large=200]
#include "mfc/mfc.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "docking/DockingControlBar.h"
#include "frames/FrameWnd.h"

namespace
{
constexpr UINT kFirstPaneId = 1000;
constexpr DWORD kLayoutPaneFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE;

// A frame whose panes the benchmark owns, docked as a balanced tree: pane i is split off pane (i - 1) / 2,
// beside it on odd levels and below it on even ones.
class CLayoutBenchFrame
{
public:
    explicit CLayoutBenchFrame(int nPanes)
    {
        m_pFrame = new CKVXPFrameWnd;
        CString strTitle;
        strTitle.Format(L"%d panes", nPanes);
        if (!m_pFrame->Create(nullptr, strTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1024, 768)))
        {
            m_pFrame = nullptr;
            return;
        }
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        for (int i = 0; i < nPanes; ++i)
        {
            CKVXPDockingControlBar* pPane = AddPane(kFirstPaneId + static_cast<UINT>(i));
            if (i == 0)
            {
                m_pFrame->DockControlBar(pPane);
                continue;
            }
            const int nParent = (i - 1) / 2;
            const DWORD dwSide = LevelOf(i) % 2 != 0 ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_BOTTOM;
            pPane->DockBesidePane(m_panes[static_cast<size_t>(nParent)].get(), dwSide, nullptr);
        }
        m_pFrame->RecalcLayout();
    }
    ~CLayoutBenchFrame()
    {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    CLayoutBenchFrame(const CLayoutBenchFrame&) = delete;
    CLayoutBenchFrame& operator=(const CLayoutBenchFrame&) = delete;

    BOOL IsCreated() const { return m_pFrame != nullptr; }

    double TimeRecalcLayout() const
    {
        const double dStart = BenchSeconds();
        m_pFrame->RecalcLayout();
        return BenchSeconds() - dStart;
    }

private:
    static int LevelOf(int nIndex)
    {
        int nLevel = 0;
        for (int i = nIndex; i > 0; i = (i - 1) / 2)
            ++nLevel;
        return nLevel;
    }

    CKVXPDockingControlBar* AddPane(UINT nID)
    {
        m_panes.push_back(std::make_unique<CKVXPDockingControlBar>());
        CKVXPDockingControlBar* pPane = m_panes.back().get();
        CString strName;
        strName.Format(L"Pane %u", nID - kFirstPaneId + 1);
        pPane->CreatePane(strName, m_pFrame, CRect(0, 0, 200, 150), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                          KVXP_CBRS_TABBED_REGULAR, kLayoutPaneFlags);
        pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        return pPane;
    }

    CKVXPFrameWnd* m_pFrame = nullptr;
    // The frame goes first: the panes' objects outlive their windows.
    std::vector<std::unique_ptr<CKVXPDockingControlBar>> m_panes;
};
} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int nRounds = BenchIntOption(argc, argv, L"--rounds", 15);
    const int nSmall = BenchIntOption(argc, argv, L"--small", 20);
    const int nLarge = BenchIntOption(argc, argv, L"--large", 200);
    if (!AfxWinInit(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_SHOWNORMAL))
        return 1;

    CLayoutBenchFrame smallFrame(nSmall);
    CLayoutBenchFrame largeFrame(nLarge);
    if (!smallFrame.IsCreated() || !largeFrame.IsCreated())
    {
        std::fprintf(stderr, "bench: the layout frames could not be created\n");
        return 1;
    }
    CBenchSeries smallSeries;
    CBenchSeries largeSeries;
    for (int i = 0; i <= nRounds; ++i)
    {
        const double dSmall = smallFrame.TimeRecalcLayout();
        const double dLarge = largeFrame.TimeRecalcLayout();
        if (i == 0)
            continue;
        smallSeries.Add(dSmall);
        largeSeries.Add(dLarge);
    }
    char szLarge[32];
    char szSmall[32];
    std::snprintf(szLarge, sizeof(szLarge), "%d panes", nLarge);
    std::snprintf(szSmall, sizeof(szSmall), "%d panes", nSmall);
    PrintBenchRatio("layout", szLarge, largeSeries, szSmall, smallSeries, kBenchMilliseconds);
    return 0;
}
