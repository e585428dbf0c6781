// The OLE objects of the customization drag: one drag source shared by every toolbar and the Customize
// dialog's command list, and one drop target per toolbar that admits only dragged toolbar buttons.
#pragma once
#include "mfc/mfc.h"

class CKVXPToolBar;

class CKVXPToolbarDropSource : public COleDropSource
{
public:
    CKVXPToolbarDropSource();
    ~CKVXPToolbarDropSource() override;
    CKVXPToolbarDropSource(const CKVXPToolbarDropSource&) = delete;
    CKVXPToolbarDropSource& operator=(const CKVXPToolbarDropSource&) = delete;

    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    // Also sets m_bDragStarted, which the toolbar clears before each customize drag.
    BOOL OnBeginDrag(CWnd* pWnd) override;

    // The dragged button is over no drop position: the remove cursor shows.
    BOOL m_bShowDeleteCursor;
    // After the drag: it was cancelled with Escape.
    BOOL m_bEscapePressed;
    HCURSOR m_hcurDelete;
    HCURSOR m_hcurMove;
    HCURSOR m_hcurCopy;

protected:
    void LoadCursors();
};

// The drag source of the process.
CKVXPToolbarDropSource* AFXAPI GetToolbarDropSource();

class CKVXPToolbarDropTarget : public COleDropTarget
{
public:
    CKVXPToolbarDropTarget() : m_pOwner(nullptr) {}

    BOOL Register(CKVXPToolBar* pOwner);
    CKVXPToolBar* GetOwner() const { return m_pOwner; }

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

protected:
    // Customize mode is on and the data is a dragged toolbar button.
    static BOOL AcceptsData(COleDataObject* pDataObject);

    CKVXPToolBar* m_pOwner;
};
