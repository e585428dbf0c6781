#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

#include "core/CommandManager.h"
#include "core/GlobalData.h"

IMPLEMENT_SERIAL(CKVXPToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

CList<UINT, UINT> CKVXPToolbarButton::s_lstNonCustomizableCommands(10);
BOOL CKVXPToolbarButton::s_bWrapLabelsBelowImages = TRUE;
BOOL CKVXPToolbarButton::s_bUpdateImages = TRUE;

CKVXPToolbarButton::CKVXPToolbarButton()
    : m_bUserButton(FALSE), m_nID(0), m_nStyle(0), m_bText(FALSE), m_bImage(TRUE), m_bWrap(FALSE),
      m_bAuxFlag(TRUE), m_bTextBelow(FALSE), m_bDragFromCollection(FALSE), m_dwdItemData(0), m_rect(0, 0, 0, 0),
      m_iImage(-1), m_iUserImage(-1), m_bLocked(FALSE), m_bHiddenByLayout(FALSE), m_sizeLabel(0, 0),
      m_wSkipFaceFill(0), m_bOnToolbarLook(FALSE), m_bHorz(TRUE), m_bCustomizeLook(FALSE), m_bVisible(TRUE),
      m_pWndParent(nullptr), m_bOnGlass(FALSE), m_nAuxWord(0), m_bFrameDrewImage(FALSE), m_bPasting(FALSE),
      m_bNoCustomize(FALSE), m_nDisplayMode(0), m_bWidthDragging(FALSE), m_bStyleApplied(TRUE),
      m_bContentDialogForTwins(FALSE), m_bCreatingForDialog(FALSE), m_bContentDialogCancel(TRUE),
      m_bContentDialogAllowed(FALSE), m_nDrawState(-1), m_pToolTip(nullptr), m_bDrawingHighlighted(FALSE),
      m_bLabelSection15(FALSE), m_bInMenu(FALSE), m_pContentDialog(nullptr)
{
}

CKVXPToolbarButton::CKVXPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : CKVXPToolbarButton()
{
    m_bLocked = bLocked;
    m_nID = uiID;
    m_bUserButton = bUserButton;
    if (iImage == -2)
        iImage = GetCmdImage(uiID, FALSE);
    SetImageIndex(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";

    if (m_nID == 0 || m_bLocked)
        return;
    CKVXPCommandManager* pCmdMgr = GetCommandManager();
    const int nIndex = m_bUserButton ? m_iUserImage : m_iImage;
    if (nIndex == -1)
    {
        if (m_bUserButton)
            m_iUserImage = pCmdMgr->GetCmdImage(m_nID, TRUE);
        else
            m_iImage = pCmdMgr->GetCmdImage(m_nID, FALSE);
    }
    else
    {
        pCmdMgr->SetCmdImage(m_nID, nIndex, m_bUserButton);
    }
}

CKVXPToolbarButton::~CKVXPToolbarButton() = default;

BOOL CKVXPToolbarButton::IsCustomizable() const
{
    if (IsStandardCommand(m_nID) || s_lstNonCustomizableCommands.Find(m_nID) != nullptr)
        return FALSE;
    return !m_bNoCustomize;
}

void CKVXPToolbarButton::SetImageIndex(int iImage)
{
    if (m_nStyle & TBBS_SEPARATOR)
    {
        m_iImage = iImage;
        return;
    }
    if (m_bUserButton)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;

    if (!m_bLocked && m_nID != 0)
    {
        CKVXPCommandManager* pCmdMgr = GetCommandManager();
        if (iImage == -1)
        {
            m_iImage = pCmdMgr->GetCmdImage(m_nID, FALSE);
            m_iUserImage = pCmdMgr->GetCmdImage(m_nID, TRUE);
            if (m_iImage == -1 && !m_bUserButton)
                m_bUserButton = TRUE;
        }
        else if (m_bUserButton || s_bUpdateImages)
        {
            pCmdMgr->SetCmdImage(m_nID, iImage, m_bUserButton);
        }
    }

    // Without an image to show, the label stands in for it.
    if ((m_bUserButton ? m_iUserImage : m_iImage) < 0)
    {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}
