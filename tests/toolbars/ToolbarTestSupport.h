// A frame with its dock manager and toolbars filled through the insertion API, shared by the toolbar tests.
#pragma once
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

// A frame that records every WM_COMMAND it receives and answers the command-UI pass for the ids it handles.
class CToolbarTestFrame : public CFrameWnd
{
public:
    struct CommandRecord
    {
        UINT nID;
        UINT nCode;
        LPARAM lParam;
        bool operator==(const CommandRecord& other) const
        {
            return nID == other.nID && nCode == other.nCode;
        }
    };

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam});
        return TRUE;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_handled.count(nID) != 0)
        {
            if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr)
            {
                m_updated.push_back(nID);
                auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
                pCmdUI->Enable(m_disabled.count(nID) == 0);
                if (auto it = m_checks.find(nID); it != m_checks.end())
                    pCmdUI->SetCheck(it->second);
                return TRUE;
            }
            if (nCode == static_cast<int>(CN_COMMAND))
                return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    // Every WM_COMMAND, in the order received.
    std::vector<CommandRecord> m_commands;
    // Ids the frame has handlers for; the others are left to the default routing.
    std::set<UINT> m_handled;
    std::set<UINT> m_disabled;
    std::map<UINT, int> m_checks;
    // Ids the command-UI pass asked about.
    std::vector<UINT> m_updated;
};

// The object as an archive gives it back: written with its class, read as that class.
inline CObject* ArchiveRoundTrip(const CObject* pSource, CRuntimeClass* pClass)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(pSource);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(pClass);
}

// One button of a test toolbar.
struct ToolbarButtonDef
{
    UINT nID;
    int iImage;
    LPCWSTR lpszText;
};

constexpr UINT kSeparatorId = 0;

class ToolbarFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CToolbarTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Toolbar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pDockManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pDockManager, nullptr);
        ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
    }

    void TearDown() override
    {
        for (auto& pBar : m_toolbars)
        {
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        }
        m_toolbars.clear();
        CKVXPDockManager::Destroy(m_pFrame);
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        PumpMessages();
    }

    // A toolbar docked at the top; an entry with id 0 (kSeparatorId) inserts a separator.
    template <class TBar = CKVXPToolBar>
    TBar* AddToolbar(UINT nBarID, const std::vector<ToolbarButtonDef>& buttons, BOOL bDock = TRUE)
    {
        auto pOwned = std::make_unique<TBar>();
        TBar* pBar = pOwned.get();
        m_toolbars.push_back(std::move(pOwned));
        EXPECT_TRUE(pBar->CreateToolbar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nBarID));
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        for (const ToolbarButtonDef& def : buttons)
        {
            if (def.nID == kSeparatorId)
                pBar->InsertSeparator();
            else
                pBar->InsertButtonObject(new CKVXPToolbarButton(def.nID, def.iImage, def.lpszText), -1);
        }
        if (bDock)
        {
            m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
            m_pDockManager->RecalcLayout();
        }
        return pBar;
    }

    // Destroys one toolbar made by AddToolbar before the end of the test.
    void DestroyToolbar(CKVXPToolBar* pBar)
    {
        for (auto it = m_toolbars.begin(); it != m_toolbars.end(); ++it)
        {
            if (it->get() == pBar)
            {
                if (pBar->GetSafeHwnd() != nullptr)
                    pBar->DestroyWindow();
                m_toolbars.erase(it);
                return;
            }
        }
    }

    static void PumpMessages()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    static LPARAM PointParam(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }

    CToolbarTestFrame* m_pFrame = nullptr;
    CKVXPDockManager* m_pDockManager = nullptr;
    std::vector<std::unique_ptr<CKVXPToolBar>> m_toolbars;
};
