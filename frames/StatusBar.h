// The bar along the bottom of a frame: the message pane, indicator panes, icons, animations and progress
// indicators, painted through the visual manager.
#pragma once
#include "docking/ControlBar.h"

// Pane style bits, MFC's SBPS_ values.
constexpr UINT KVXP_SBPS_NOBORDERS = 0x0100;
constexpr UINT KVXP_SBPS_POPOUT = 0x0200;
constexpr UINT KVXP_SBPS_DISABLED = 0x04000000;
constexpr UINT KVXP_SBPS_STRETCH = 0x08000000;

// One pane; the bar keeps them zero-filled, so the colours are set to -1 when the panes are set up.
struct CKVXPStatusBarPaneInfo
{
    RECT rect;
    UINT nID;
    UINT nStyle;
    int cxText;
    // -1 takes the visual manager's colour.
    COLORREF clrText;
    COLORREF clrTextDisabled;
};

class CKVXPStatusBar : public CKVXPControlBar
{
    DECLARE_DYNAMIC(CKVXPStatusBar)
public:
    CKVXPStatusBar();
    ~CKVXPStatusBar() override;
};
