// The tooltip manager: the library's windows ask it for their tooltip controls by kind, so that the
// application can choose the control class and look of each kind in one place and have every window
// recreate its control when that choice changes.
#pragma once

#include "mfc/mfc.h"

// Sent (wParam: the kinds that changed, lParam 0) to every window that asked for a tooltip when the
// class or look of a kind changes; such a window answers by creating its control again.
extern const UINT KVXM_UPDATETOOLTIPS;

// The kind of window asking for a tooltip; exactly one bit each, the bit number indexes the manager's
// tables.
enum CKVXPTooltipKind : UINT
{
    KVXPTooltipKindDefault = 0x0001, // frames, menu bar, dialogs, edits and other plain windows
    KVXPTooltipKindToolbar = 0x0002,
    KVXPTooltipKindTab = 0x0004, // tab and outlook windows
    KVXPTooltipKindMiniFrame = 0x0008,
    KVXPTooltipKindDockingBar = 0x0010,
    KVXPTooltipKindSyntaxEdit = 0x0020,
    KVXPTooltipKindVisualHost = 0x0040, // hosts of visual objects and themed buttons
    KVXPTooltipKindToolbox = 0x0080,
    KVXPTooltipKindPlanner = 0x0100,
    KVXPTooltipKindRibbon = 0x0200,
    KVXPTooltipKindCaptionBar = 0x0400,
    KVXPTooltipKindCustom = 0x0800, // left to the application
    KVXPTooltipKindGantt = 0x1000,
    KVXPTooltipKindGrid = 0x2000, // grids and list boxes
    KVXPTooltipKindAll = 0xFFFF
};

// The look of the tooltips of one kind. The layout (22 32-bit values in this order) is shared with the
// description readers and the library's tooltip control.
struct CKVXPToolTipParams
{
    BOOL m_bBalloonTooltip = FALSE;
    BOOL m_bDrawIcon = TRUE;
    BOOL m_bDrawDescription = TRUE;
    int m_nMaxDescrWidth = 200;
    BOOL m_bRoundedCorners = FALSE;
    BOOL m_bBoldLabel = TRUE;
    COLORREF m_clrFill = static_cast<COLORREF>(-1);
    COLORREF m_clrFillGradient = static_cast<COLORREF>(-1);
    int m_nGradientAngle = -1;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
    BOOL m_bDrawSeparator = FALSE;
    // The control takes its look from the current visual manager each time it shows.
    BOOL m_bVisualManagerStyle = FALSE;
    // Meaningful to the tooltip control only; the manager stores and passes them on.
    DWORD m_dwControlValues[8] = {};
    // The control scales its widths with its window's DPI.
    BOOL m_bDpiScaling = FALSE;

    // The look of the current theme for a kind. The visual manager has no tooltip look of its own yet,
    // so this is the base theme's: default colours, no balloon, icon and description, 200 wide.
    static void GetVisualManagerParams(CKVXPToolTipParams& params, UINT nKind);
};
static_assert(sizeof(CKVXPToolTipParams) == 22 * sizeof(DWORD));

class CKVXPTooltipManager : public CObject
{
public:
    static constexpr int nKindCount = 14;

    // The process has one manager: the constructor makes it the one GetTooltipManager answers and the
    // destructor clears that again.
    CKVXPTooltipManager();
    ~CKVXPTooltipManager() override;
    CKVXPTooltipManager(const CKVXPTooltipManager&) = delete;
    CKVXPTooltipManager& operator=(const CKVXPTooltipManager&) = delete;

    // Replaces pToolTip by a new control of the kind, created for pOwner. Without a manager the control
    // is a plain CToolTipCtrl. nKind must be exactly one kind, else FALSE and pToolTip is untouched;
    // any other failure leaves pToolTip NULL (the old control is gone by then).
    static BOOL CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pOwner, UINT nKind);
    // Destroys and deletes the control and forgets its owner; pToolTip becomes NULL.
    static void DeleteToolTip(CToolTipCtrl*& pToolTip);
    // Bars hand their tooltip the mouse buttons (client and non-client), moves and key presses.
    static void RelayBarEvent(CToolTipCtrl* pToolTip, MSG* pMsg);
    // Fills pInfo->lpszText with a new buffer (allocated with new[], the caller frees it with delete[])
    // holding the label, or, for a kind shown as balloons, the description under the label as title.
    static void SetTooltipText(TOOLINFO* pInfo, CToolTipCtrl* pToolTip, UINT nKind, CString strLabel,
        LPCWSTR lpszDescription = nullptr);

    // Configures every kind whose bit is in nKindMask and announces the change. A NULL class means plain
    // CToolTipCtrl controls with the default look.
    void SetTooltipParams(UINT nKindMask, CRuntimeClass* pClass = nullptr, const CKVXPToolTipParams* pParams = nullptr);
    // A new control object (no window yet) for the kind with bit number nIndex (0 to 13).
    BOOL CreateToolTipObject(CToolTipCtrl** ppOut, int nIndex);
    // Sends KVXM_UPDATETOOLTIPS (nKinds) to every window that asked for a tooltip and still exists.
    void UpdateTooltips(UINT nKinds);

    // The look and class configured for exactly one kind; the defaults and NULL for anything else.
    const CKVXPToolTipParams& GetKindParams(UINT nKind) const;
    CRuntimeClass* GetKindClass(UINT nKind) const;

    // The bit number of a single kind; -1 unless nKind is exactly one of the kinds.
    static int KindToIndex(UINT nKind);

protected:
    CKVXPToolTipParams m_params[nKindCount];
    CRuntimeClass* m_pClasses[nKindCount] = {};
    // Windows that asked for a tooltip, in the order of their first request.
    CList<HWND, HWND> m_lstOwners{10};
};

// The process's tooltip manager; NULL while none exists.
CKVXPTooltipManager* AFXAPI GetTooltipManager();
