// The sample's document: it stores nothing.
#pragma once
#include "mfc/mfc.h"

class CStripwellDoc : public CDocument
{
    DECLARE_DYNCREATE(CStripwellDoc)
protected:
    CStripwellDoc() = default;

public:
    BOOL OnNewDocument() override;

protected:
    DECLARE_MESSAGE_MAP()
};
