// The small windowless buttons that frames, dialogs, mini frames and docking panes draw in their captions: the
// owner creates, places and hit-tests them; they draw through the visual manager and describe themselves to
// accessibility clients.
#pragma once
#include "mfc/mfc.h"

class CKVXPAccessibilityData;

// Kinds of caption button; the owners give them their meaning.
constexpr int KVXP_CAPTION_BUTTON_CLOSE = 19;
constexpr int KVXP_CAPTION_BUTTON_MAXIMIZE = 26;
constexpr int KVXP_CAPTION_BUTTON_MINIMIZE = 27;
constexpr int KVXP_CAPTION_BUTTON_HELP = 28;
// Pane buttons run from here to KVXP_CAPTION_BUTTON_PANE_LAST.
constexpr int KVXP_CAPTION_BUTTON_PANE_FIRST = 29;
constexpr int KVXP_CAPTION_BUTTON_PANE_LAST = 32;
// Custom buttons are this kind plus the caller's index.
constexpr int KVXP_CAPTION_BUTTON_CUSTOM = 33;

class CKVXPCaptionButton : public CObject
{
public:
    CKVXPCaptionButton(int nHit = 0, BOOL bFlag = FALSE, CWnd* pOwner = nullptr);
    ~CKVXPCaptionButton() override;

    // Position and default size, or an empty size while hidden.
    virtual void GetRect(CRect& rect) const;
    CRect GetRect() const
    {
        CRect rect;
        GetRect(rect);
        return rect;
    }
    // bDisabled draws the button disabled whatever its enabled state.
    virtual void Draw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE);
    // A standard-image index, or -1 when the kind has no glyph.
    virtual int GetImageId(BOOL bHorz, BOOL bMaximized) const;
    // pWnd gives the screen position of the rectangle; without one the location stays empty.
    virtual BOOL FillAccData(CWnd* pWnd, CKVXPAccessibilityData& data);

    // The visual manager's extra size plus the standard glyph plus the margins on both sides.
    static CSize AFXAPI GetDefaultSize(CWnd* pOwner);
    static int AFXAPI GetHorzMargin() { return s_nHorzMargin; }
    static int AFXAPI GetVertMargin() { return s_nVertMargin; }

    void Move(const CPoint& ptTo, BOOL bHide = FALSE)
    {
        m_ptOrg = ptTo;
        m_bHidden = bHide;
    }
    int GetHit() const { return m_nHit; }
    CWnd* GetOwner() const { return m_pOwner; }
    BOOL IsPushedAndHot() const { return m_bPushed && (m_bFocused || m_bDroppedDown); }

    BOOL m_bPushed;
    // The pointer is over the button.
    BOOL m_bFocused;
    BOOL m_bHidden;
    BOOL m_bEnabled;
    // Drawn pressed together with m_bPushed.
    BOOL m_bDroppedDown;
    // Kept for the owner.
    int m_nExtraValue;
    int m_nHit;
    BOOL m_bOwnerFlag;
    CWnd* m_pOwner;
    CPoint m_ptOrg;
    int m_nReserved;

protected:
    static int s_nHorzMargin;
    static int s_nVertMargin;
};

// The buttons of owner-drawn frame and dialog captions: placed by the owner, named for accessibility.
class CKVXPFrameCaptionButton : public CKVXPCaptionButton
{
public:
    CKVXPFrameCaptionButton(int nHit = 0, BOOL bFlag = FALSE, CWnd* pOwner = nullptr)
        : CKVXPCaptionButton(nHit, bFlag, pOwner), m_rect(0, 0, 0, 0)
    {
    }

    void GetRect(CRect& rect) const override { rect = m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL FillAccData(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    virtual BOOL HasCustomImage() { return FALSE; }
    virtual BOOL GetAccName(CString& strName);
    virtual BOOL GetAccDescription(CString& strDescription);

protected:
    CRect m_rect;
};

// The buttons of a docking pane's caption.
class CKVXPPaneCaptionButton : public CKVXPCaptionButton
{
public:
    CKVXPPaneCaptionButton(int nHit = 0, BOOL bFlag = FALSE, CWnd* pOwner = nullptr)
        : CKVXPCaptionButton(nHit, bFlag, pOwner), m_rect(0, 0, 0, 0)
    {
    }

    void GetRect(CRect& rect) const override { rect = m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    void Draw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE) override;

protected:
    CRect m_rect;
};

// A caption button of a themed dialog that shows an icon and sends a command.
class CKVXPCustomCaptionButton : public CKVXPFrameCaptionButton
{
public:
    // With bOwnsIcon the icon is destroyed with the button.
    CKVXPCustomCaptionButton(int nIndex, HICON hIcon, BOOL bOwnsIcon, UINT nCommandID, CWnd* pOwner = nullptr);
    ~CKVXPCustomCaptionButton() override;
    CKVXPCustomCaptionButton(const CKVXPCustomCaptionButton&) = delete;
    CKVXPCustomCaptionButton& operator=(const CKVXPCustomCaptionButton&) = delete;

    void Draw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE) override;
    BOOL HasCustomImage() override { return TRUE; }
    BOOL GetAccName(CString& strName) override;
    BOOL GetAccDescription(CString& strDescription) override;

    HICON GetIcon() const { return m_hIcon; }
    UINT GetCommandID() const { return m_nCommandID; }

protected:
    HICON m_hIcon;
    BOOL m_bOwnsIcon;
    UINT m_nCommandID;
};

// The caption steps that frames and dialogs with owner-drawn captions share. Points and rectangles are in the owner
// window's coordinates.

// A caption of the given height inside the window's border; a minimized window's caption is centred in its height.
CRect AFXAPI KVXPGetCaptionRectInWindow(CWnd* pOwner, CSize sizeBorder, int nCaptionHeight);
// The button with the hit code; HTMAXBUTTON finds the maximize button.
CKVXPCaptionButton* AFXAPI KVXPFindCaptionButton(const CObList& lstButtons, int nHit);
// A system-menu command is enabled unless its item is grayed or disabled; a missing item does not disable it.
BOOL AFXAPI KVXPIsSysCommandEnabled(HMENU hSysMenu, UINT nCommand);
// Places the frame caption buttons leftwards from the caption's right end, moved by sizeOffset and centred in the
// caption's height unless the owner is maximized; bSquare keeps them no wider than tall. Each button's name goes to
// the tooltip, its tool rectangle taken relative to ptToolOrigin.
void AFXAPI KVXPLayOutCaptionButtons(CWnd* pOwner, const CObList& lstButtons, const CRect& rectCaption,
                                     CSize sizeOffset, BOOL bSquare, CToolTipCtrl* pToolTip, CPoint ptToolOrigin);
// The hit code of the visible button under the point, 0 over none; with bSnapLayouts the maximize button answers
// HTMAXBUTTON, over which Windows 11 offers its snap layouts.
UINT AFXAPI KVXPHitTestCaptionButtons(const CObList& lstButtons, CPoint pt, BOOL bSnapLayouts);
// HTSYSMENU over the caption's icon (when it has one), HTCAPTION elsewhere in the caption, 0 outside it.
UINT AFXAPI KVXPHitTestCaption(CWnd* pOwner, const CRect& rectCaption, CPoint pt, BOOL bHasIcon);
// Paints the button's rectangle alone: the visual manager reads rectRedraw while painting. With bMirrorIconic the
// rectangle of a minimized right-to-left window is mirrored first.
void AFXAPI KVXPRedrawCaptionButton(CWnd* pOwner, const CKVXPCaptionButton* pButton, BOOL bMirrorIconic,
                                    RECT& rectRedraw);
