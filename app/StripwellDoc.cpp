#include "mfc/mfc.h"

#include "app/StripwellDoc.h"

IMPLEMENT_DYNCREATE(CStripwellDoc, CDocument)

BEGIN_MESSAGE_MAP(CStripwellDoc, CDocument)
END_MESSAGE_MAP()

BOOL CStripwellDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}
