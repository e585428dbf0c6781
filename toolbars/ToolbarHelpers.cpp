#include "mfc/mfc.h"

#include "toolbars/ToolbarHelpers.h"

#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "core/XmlDom.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
// DOM node types.
constexpr int kNodeText = 3;
constexpr int kNodeCData = 4;
} // namespace

BOOL IsSysCommandId(UINT nID)
{
    return nID >= KVXP_FIRST_SYSCOMMAND_ID && nID <= KVXP_LAST_SYSCOMMAND_ID;
}

CString WithoutMnemonic(CString str)
{
    GetUtilities()->RemoveMnemonic(str, TRUE);
    return str;
}

CString OwnTextOf(const CKVXPXmlElement& elem)
{
    CString strText;
    CKVXPXmlNodeList children = elem.GetChildNodes();
    const long nCount = children.GetLength();
    for (long i = 0; i < nCount; i++)
    {
        CKVXPXmlNode node = children.GetItem(i);
        const int nType = node.GetNodeType();
        if (nType == kNodeText || nType == kNodeCData)
            strText += node.GetText();
    }
    return strText;
}

CString Translated(const CString& strText, int nKind, UINT nID, void* pOwner)
{
    CString str = strText;
    CKVXPLocalizationContext context;
    context.nID = nID;
    context.pOwner = pOwner;
    GetLocalizationManager()->TranslateText(str, nKind, &context, TRUE);
    return str;
}

void GiveCommandTooltipText(CKVXPToolbarMenuButton& menuButton, UINT nID)
{
    CString strTip;
    GetUtilities()->GetCommandTooltipText(&strTip, nID);
    if (!strTip.IsEmpty())
        menuButton.m_strText = strTip;
}
