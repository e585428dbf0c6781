#pragma once

#include "mfc/mfc.h"

// Sets a flag for the length of a block and puts its old value back when the block ends, also when an
// exception passes.
class CKVXPFlagScope
{
public:
    CKVXPFlagScope(BOOL& bFlag, BOOL bValue) : m_bFlag(bFlag), m_bSaved(bFlag) { bFlag = bValue; }
    ~CKVXPFlagScope() { m_bFlag = m_bSaved; }
    CKVXPFlagScope(const CKVXPFlagScope&) = delete;
    CKVXPFlagScope& operator=(const CKVXPFlagScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bSaved;
};
