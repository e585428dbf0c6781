#include "docking/RecentDockInfo.h"

CKVXPRecentPlaceInfo::CKVXPRecentPlaceInfo() : m_rectDockedRect(0, 0, 30, 30), m_nShare(50), m_bIsRecentLeftBar(TRUE)
{
}

CKVXPRecentPlaceInfo& CKVXPRecentPlaceInfo::operator=(const CKVXPRecentPlaceInfo& src)
{
    if (this == &src)
        return *this;
    m_rectDockedRect = src.m_rectDockedRect;
    m_nShare = src.m_nShare;
    m_bIsRecentLeftBar = src.m_bIsRecentLeftBar;
    m_lstRecentListOfBars.RemoveAll();
    for (POSITION pos = src.m_lstRecentListOfBars.GetHeadPosition(); pos != nullptr;)
        m_lstRecentListOfBars.AddTail(src.m_lstRecentListOfBars.GetNext(pos));
    return *this;
}

CKVXPRecentDockInfo::CKVXPRecentDockInfo()
    : m_rectRecentFloatingRect(10, 10, 110, 110), m_dwRecentAlignmentToFrame(0x1000), m_nRecentRowIndex(0),
      m_pRecentDockBar(nullptr), m_pRecentDockBarRow(nullptr), m_nRecentTabNumber(-1), m_nReserved1(0), m_nReserved2(0)
{
}

CKVXPRecentDockInfo& CKVXPRecentDockInfo::operator=(const CKVXPRecentDockInfo& src)
{
    if (this == &src)
        return *this;
    m_rectRecentFloatingRect = src.m_rectRecentFloatingRect;
    m_dwRecentAlignmentToFrame = src.m_dwRecentAlignmentToFrame;
    m_nRecentRowIndex = src.m_nRecentRowIndex;
    m_pRecentDockBar = src.m_pRecentDockBar;
    m_pRecentDockBarRow = src.m_pRecentDockBarRow;
    m_nRecentTabNumber = src.m_nRecentTabNumber;
    m_nReserved1 = src.m_nReserved1;
    m_nReserved2 = src.m_nReserved2;
    m_recentDockedInfo = src.m_recentDockedInfo;
    m_recentFloatingInfo = src.m_recentFloatingInfo;
    return *this;
}

void CKVXPRecentDockInfo::CleanUp()
{
    m_pRecentDockBar = nullptr;
    m_pRecentDockBarRow = nullptr;
}
