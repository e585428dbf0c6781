#include "mfc/mfc.h"

#include "graphics/Matrix.h"

CKVXPMatrix& CKVXPMatrix::operator=(const CKVXPMatrix& src)
{
    if (this != &src)
    {
        m_nRows = src.m_nRows;
        m_nColumns = src.m_nColumns;
        m_arrRows = src.m_arrRows;
    }
    return *this;
}

void CKVXPMatrix::Resize(int nRows, int nColumns)
{
    m_arrRows.clear();
    if (nRows <= 0 || nColumns <= 0)
    {
        m_nRows = m_nColumns = 0;
        return;
    }
    m_nRows = nRows;
    m_nColumns = nColumns;
    m_arrRows.assign(static_cast<size_t>(nRows), std::vector<double>(static_cast<size_t>(nColumns), 0.0));
}

BOOL CKVXPMatrix::CopyRows(const double* const* ppRows)
{
    if (ppRows == NULL || IsEmpty())
        return FALSE;
    for (int i = 0; i < m_nRows; i++)
        m_arrRows[static_cast<size_t>(i)].assign(ppRows[i], ppRows[i] + m_nColumns);
    return TRUE;
}

BOOL CKVXPMatrix::CopyFlat(const double* pValues)
{
    if (pValues == NULL || IsEmpty())
        return FALSE;
    for (int i = 0; i < m_nRows; i++)
    {
        const double* pRow = pValues + static_cast<ptrdiff_t>(i) * m_nColumns;
        m_arrRows[static_cast<size_t>(i)].assign(pRow, pRow + m_nColumns);
    }
    return TRUE;
}

void CKVXPMatrix::AssignRows(int nRows, int nColumns, const double* const* ppRows)
{
    Resize(nRows, nColumns);
    CopyRows(ppRows);
}

void CKVXPMatrix::AssignFlat(int nRows, int nColumns, const double* pValues)
{
    Resize(nRows, nColumns);
    CopyFlat(pValues);
}

void CKVXPMatrix::SetIdentity()
{
    for (int i = 0; i < m_nRows; i++)
    {
        for (int j = 0; j < m_nColumns; j++)
            m_arrRows[static_cast<size_t>(i)][static_cast<size_t>(j)] = i == j ? 1.0 : 0.0;
    }
}

void CKVXPMatrix::Scale(double dblFactor)
{
    for (std::vector<double>& row : m_arrRows)
    {
        for (double& dbl : row)
            dbl *= dblFactor;
    }
}

BOOL CKVXPMatrix::Add(const CKVXPMatrix& other)
{
    if (other.m_nRows != m_nRows || other.m_nColumns != m_nColumns)
        return FALSE;
    for (size_t i = 0; i < m_arrRows.size(); i++)
    {
        for (size_t j = 0; j < m_arrRows[i].size(); j++)
            m_arrRows[i][j] += other.m_arrRows[i][j];
    }
    return TRUE;
}
