// Moves and stretches the child controls of a resizable window when its client area changes size or DPI.
#pragma once
#include "mfc/mfc.h"

// The window's dialog base units: average character width and text height of its current font. FALSE
// without a window, without a font, or when either value is not positive.
BOOL AFXAPI GetWindowAverageCharSize(CWnd* pWnd, CSize& size);

class CKVXPControlsLayout : public CObject
{
    DECLARE_DYNAMIC(CKVXPControlsLayout)
public:
    CKVXPControlsLayout() = default;
    ~CKVXPControlsLayout() override = default;
    CKVXPControlsLayout(const CKVXPControlsLayout&) = delete;
    CKVXPControlsLayout& operator=(const CKVXPControlsLayout&) = delete;

    virtual BOOL Create(CWnd* pHostWnd) = 0;
    // Called once the host's initialisation has ended, before anchors are added.
    virtual BOOL Prepare() { return TRUE; }
    virtual void AdjustLayout() = 0;
    // The area the controls are laid out in: the host's client area, never smaller than the minimum size.
    virtual void GetHostRect(CRect* pRect);
    virtual UINT GetHostDpi();
    virtual void GetMinSize(CSize* pSize);
    virtual void SetMinSize(const CSize& size) { m_sizeMin = size; }
    virtual void OnDpiChanged(UINT /*nDpi*/) {}
    // The host's DPI (0: the current one) over its DPI when the layout was created; 1.0 when either is unknown.
    virtual double GetScale(UINT nDpi = 0);

    CWnd* GetHostWnd() const { return m_pHostWnd; }

protected:
    CWnd* m_pHostWnd = nullptr;
    CSize m_sizeMin;
    UINT m_nCreationDpi = 0;
    UINT m_nCurrentDpi = 0;
};

// The default layout: every anchored control follows the host's width and height by fixed percentages.
class CKVXPStaticLayout : public CKVXPControlsLayout
{
    DECLARE_DYNCREATE(CKVXPStaticLayout)
public:
    // Move and size kinds: the axes along which a control follows the host.
    enum { MoveNone = 0, MoveHorz = 1, MoveVert = 2, MoveBoth = 3 };

    // The control's geometry for a host of size 0, in creation-DPI pixels or, when DPI aware, dialog units.
    struct Item
    {
        HWND m_hWnd = nullptr;
        double m_dX = 0, m_dY = 0, m_dCX = 0, m_dCY = 0;
        int m_nMoveType = MoveNone;
        int m_nSizeType = MoveNone;
        int m_nMovePercentX = 100, m_nMovePercentY = 100;
        int m_nSizePercentX = 100, m_nSizePercentY = 100;
    };

    CKVXPStaticLayout() = default;

    BOOL Create(CWnd* pHostWnd) override;
    BOOL Prepare() override;
    void AdjustLayout() override;
    void GetMinSize(CSize* pSize) override;
    void SetMinSize(const CSize& size) override;
    void OnDpiChanged(UINT nDpi) override;

    BOOL AnchorControl(UINT nId, int nMoveType, int nSizeType, const CSize& sizeMovePercent = CSize(100, 100),
                       const CSize& sizeSizePercent = CSize(100, 100));
    BOOL AddControl(HWND hWnd, int nMoveType, int nSizeType, const CSize& sizeMovePercent = CSize(100, 100),
                    const CSize& sizeSizePercent = CSize(100, 100));
    // The anchor of a control, copied out; FALSE when the control has none.
    BOOL FindControl(HWND hWnd, Item* pItem = nullptr) const;
    BOOL IsDpiAware() const { return m_bDpiAware; }

protected:
    // A drop-down combo box keeps the height of its edit part.
    virtual void AdjustItemTypes(Item& item);
    virtual BOOL InitItem(Item& item);
    // The control's window rectangle in the host's client coordinates.
    virtual CRect GetItemRect(const Item& item);
    // The rectangle for the current host size; answers SWP_NOSIZE and SWP_NOMOVE for what stays.
    virtual UINT CalcItemRect(const Item& item, CRect* pRect);

    CList<Item, Item&> m_lstItems;
    BOOL m_bDpiAware = FALSE;
    CSize m_sizeBaseUnits; // 0 until measured

private:
    BOOL MeasureBaseUnits();
};
