#include "tests/frames/NcAreaTestSupport.h"

#include "core/PaintDC.h"
#include "frames/CaptionButton.h"

IMPLEMENT_DYNCREATE(CNcTestManager, CKVXPVisualManager)
BOOL CNcTestManager::s_bShadows = FALSE;
int CNcTestManager::s_nPaints = 0;
CRect CNcTestManager::s_rectLastRedraw;

BOOL CNcTestManager::OnNcActivate(CWnd* pWnd, BOOL bActive)
{
    SetWindowActiveState(pWnd, bActive);
    return TRUE;
}

BOOL CNcTestManager::DrawNcArea(CWnd* pWnd, const CObList& lstButtons, CRect rectRedraw)
{
    s_nPaints++;
    s_rectLastRedraw = rectRedraw;
    CKVXPWindowDC dc(pWnd);
    CRect rectWindow;
    pWnd->GetWindowRect(&rectWindow);
    CRect rectClient;
    pWnd->GetClientRect(&rectClient);
    pWnd->ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.TopLeft());
    dc.ExcludeClipRect(rectClient);
    dc.FillSolidRect(CRect(CPoint(0, 0), rectWindow.Size()), kNcColor);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        dc.FillSolidRect(static_cast<const CKVXPCaptionButton*>(lstButtons.GetNext(pos))->GetRect(), kButtonColor);
    return TRUE;
}

void NcAreaTest::SetUp()
{
    CNcTestManager::s_bShadows = FALSE;
    CNcTestManager::s_nPaints = 0;
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CNcTestManager));
}

void NcAreaTest::TearDown()
{
    DestroyHost();
    CKVXPVisualManager::SetDefaultManager(nullptr);
    CKVXPVisualManager::DestroyInstance(FALSE);
}

void NcAreaTest::PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

std::vector<int> NcAreaTest::ButtonKinds(const CObList& lstButtons)
{
    std::vector<int> kinds;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
        kinds.push_back(static_cast<const CKVXPCaptionButton*>(lstButtons.GetNext(pos))->GetHit());
    return kinds;
}

LPARAM NcAreaTest::ScreenParam(CWnd* pWnd, CPoint ptWindow)
{
    CRect rectWindow;
    pWnd->GetWindowRect(&rectWindow);
    return PackPoint(ptWindow + rectWindow.TopLeft());
}
