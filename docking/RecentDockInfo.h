// Where a control bar was docked and floated last, so that it can go back there.
#pragma once
#include "mfc/mfc.h"

class CKVXPDockBar;
class CKVXPDockBarRow;
class CKVXPControlBar;
class CKVXPBarContainer;

// The place of a bar in one state (docked or floating).
struct CKVXPRecentPlaceInfo
{
    CKVXPRecentPlaceInfo();
    CRect m_rectDockedRect;
    int m_nShare;
    BOOL m_bIsRecentLeftBar;
    CList<UINT, UINT> m_lstRecentListOfBars;
    // Bar containers: the node that held the bar last (referenced while set) and the windows of the panes that
    // were its neighbours in display order; neither is copied with the record.
    CKVXPBarContainer* m_pRecentBarContainer = nullptr;
    CList<HWND, HWND> m_lstRecentPaneHandles;
    CKVXPRecentPlaceInfo& operator=(const CKVXPRecentPlaceInfo& src);
    CKVXPRecentPlaceInfo(const CKVXPRecentPlaceInfo& src) { *this = src; }
};

class CKVXPRecentDockInfo : public CObject
{
public:
    CKVXPRecentDockInfo();
    ~CKVXPRecentDockInfo() override = default;
    CKVXPRecentDockInfo& operator=(const CKVXPRecentDockInfo& src);
    CKVXPRecentDockInfo(const CKVXPRecentDockInfo& src) : CObject() { *this = src; }

    // Forgets the dock bar and row (they are about to go).
    void CleanUp();

    CRect m_rectRecentFloatingRect;
    DWORD m_dwRecentAlignmentToFrame;
    int m_nRecentRowIndex;
    CKVXPDockBar* m_pRecentDockBar;
    CKVXPDockBarRow* m_pRecentDockBarRow;
    int m_nRecentTabNumber;
    int m_nReserved1;
    int m_nReserved2;
    CKVXPRecentPlaceInfo m_recentDockedInfo;
    CKVXPRecentPlaceInfo m_recentFloatingInfo;
};
