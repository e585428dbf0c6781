#include "toolbars/ToolbarDragDrop.h"

#include "resources/library/LibraryResources.h"

#include "toolbars/LibraryResourceScope.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"

namespace
{
// Not shared: the drag source owns its cursors and destroys them.
HCURSOR LoadDragCursor(HINSTANCE hInst, UINT nID)
{
    return static_cast<HCURSOR>(::LoadImageW(hInst, MAKEINTRESOURCEW(nID), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}
} // namespace

CKVXPToolbarDropSource::CKVXPToolbarDropSource()
    : m_bShowDeleteCursor(TRUE), m_bEscapePressed(FALSE), m_hcurDelete(nullptr), m_hcurMove(nullptr),
      m_hcurCopy(nullptr)
{
}

CKVXPToolbarDropSource::~CKVXPToolbarDropSource()
{
    for (HCURSOR hCursor : {m_hcurDelete, m_hcurMove, m_hcurCopy})
    {
        if (hCursor != nullptr)
            ::DestroyCursor(hCursor);
    }
}

CKVXPToolbarDropSource* AFXAPI GetToolbarDropSource()
{
    static CKVXPToolbarDropSource s_dropSource;
    return &s_dropSource;
}

void CKVXPToolbarDropSource::LoadCursors()
{
    if (m_hcurDelete != nullptr || m_hcurMove != nullptr || m_hcurCopy != nullptr)
        return;
    CKVXPLibraryResourceScope scope;
    HINSTANCE hInst = CKVXPLibraryResourceScope::GetLibraryModule();
    m_hcurDelete = LoadDragCursor(hInst, IDC_KVXP_DRAG_DELETE);
    m_hcurMove = LoadDragCursor(hInst, IDC_KVXP_DRAG_MOVE);
    m_hcurCopy = LoadDragCursor(hInst, IDC_KVXP_DRAG_COPY);
}

SCODE CKVXPToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    HCURSOR hCursor = m_hcurDelete;
    if (dropEffect == DROPEFFECT_COPY)
        hCursor = m_hcurCopy;
    else if (dropEffect == DROPEFFECT_MOVE)
        hCursor = m_hcurMove;

    if (hCursor == nullptr)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hCursor);
    return S_OK;
}

SCODE CKVXPToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (m_bShowDeleteCursor && m_hcurDelete != nullptr)
        ::SetCursor(m_hcurDelete);
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

BOOL CKVXPToolbarDropSource::OnBeginDrag(CWnd* pWnd)
{
    LoadCursors();
    m_bDragStarted = TRUE;
    return COleDropSource::OnBeginDrag(pWnd);
}

BOOL CKVXPToolbarDropTarget::Register(CKVXPToolBar* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CKVXPToolbarDropTarget::AcceptsData(COleDataObject* pDataObject)
{
    return CKVXPToolBar::IsCustomizeMode() && pDataObject != nullptr &&
           pDataObject->IsDataAvailable(CKVXPToolbarButton::GetClipboardFormat());
}

DROPEFFECT CKVXPToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                               CPoint point)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnterButton(pDataObject, dwKeyState, point);
}

DROPEFFECT CKVXPToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragOverButton(pDataObject, dwKeyState, point);
}

DROPEFFECT CKVXPToolbarDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                            DROPEFFECT /*dropList*/, CPoint point)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDropButton(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CKVXPToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnDragLeaveButton();
}
