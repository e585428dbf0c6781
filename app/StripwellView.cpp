#include "mfc/mfc.h"

#include "app/StripwellView.h"

IMPLEMENT_DYNCREATE(CStripwellView, CKVXPInfoBoxView)

BEGIN_MESSAGE_MAP(CStripwellView, CKVXPInfoBoxView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CStripwellView::CStripwellView()
{
    // The base takes the application title as its caption.
    m_strCaption += L" sample application";
}
