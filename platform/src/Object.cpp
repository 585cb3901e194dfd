#include <afx.h>

CObject::~CObject() = default;

void CException::Delete() { delete this; }

CFileException::CFileException(int cause, long lOsError) : m_cause(cause), m_lOsError(lOsError) {}

void AFXAPI AfxThrowFileException(int cause, long lOsError) {
  throw new CFileException(cause, lOsError);
}
