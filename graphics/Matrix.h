// A matrix of doubles, rows by columns, kept as one array per row.
#pragma once
#include "mfc/mfc.h"

#include <vector>

class CKVXPMatrix
{
public:
    CKVXPMatrix() = default;
    CKVXPMatrix(const CKVXPMatrix& src) { *this = src; }
    virtual ~CKVXPMatrix() = default;
    CKVXPMatrix& operator=(const CKVXPMatrix& src);

    // Frees the rows and makes nRows x nColumns zeros; a size of 0 or less leaves the matrix empty.
    void Resize(int nRows, int nColumns);
    void Free() { Resize(0, 0); }
    BOOL IsEmpty() const { return m_nRows == 0; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }

    // The copies need the matrix to have its shape already; the assignments resize first.
    BOOL CopyRows(const double* const* ppRows);
    BOOL CopyFlat(const double* pValues);
    void AssignRows(int nRows, int nColumns, const double* const* ppRows);
    void AssignFlat(int nRows, int nColumns, const double* pValues);
    // 1 on the diagonal, 0 elsewhere, in the present shape.
    void SetIdentity();
    void Scale(double dblFactor);
    // Element by element; FALSE when the shapes differ.
    BOOL Add(const CKVXPMatrix& other);

    double* operator[](int nRow) { return m_arrRows[static_cast<size_t>(nRow)].data(); }
    const double* operator[](int nRow) const { return m_arrRows[static_cast<size_t>(nRow)].data(); }

protected:
    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<std::vector<double>> m_arrRows;
};
