// A frame with its dock manager and bars of fixed sizes, shared by the docking tests.
#pragma once
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docking/ControlBar.h"
#include "docking/DockManager.h"

constexpr DWORD kAllBarFlags = KVXP_CBRS_FLAG_FLOAT | KVXP_CBRS_FLAG_DOCK | KVXP_CBRS_FLAG_CLOSE;

// A bar of a fixed size, as a toolbar computes it from its buttons.
class CFixedSizeBar : public CKVXPControlBar
{
public:
    explicit CFixedSizeBar(CSize size, BOOL bReserved = TRUE) : m_size(size), m_bReserved(bReserved) {}
    CSize ComputeStretchSize(BOOL /*bStretch*/, BOOL bHorz) override
    {
        return bHorz ? m_size : CSize(m_size.cy, m_size.cx);
    }
    // FALSE stands for the bars that the bars menu never lists (menu bar, status bar).
    BOOL ReservedFlagQuery() const override { return m_bReserved; }

    CSize m_size;
    BOOL m_bReserved;
};

class DockingFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Docking test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pDockManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pDockManager, nullptr);
    }

    void TearDown() override
    {
        CKVXPDockManager::Destroy(m_pFrame);
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_bars.clear();
    }

    CFixedSizeBar* AddBar(UINT nID, CSize size, LPCWSTR lpszName = nullptr, DWORD dwFlags = kAllBarFlags,
                          BOOL bReserved = TRUE)
    {
        m_bars.push_back(std::make_unique<CFixedSizeBar>(size, bReserved));
        CFixedSizeBar* pBar = m_bars.back().get();
        EXPECT_TRUE(pBar->CreateBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), m_pFrame, nID,
                                    dwFlags));
        if (lpszName != nullptr)
            pBar->SetWindowText(lpszName);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        return pBar;
    }

    CRect ClientRect() const
    {
        CRect rect;
        m_pFrame->GetClientRect(&rect);
        return rect;
    }

    CFrameWnd* m_pFrame = nullptr;
    CKVXPDockManager* m_pDockManager = nullptr;
    std::vector<std::unique_ptr<CFixedSizeBar>> m_bars;
};
