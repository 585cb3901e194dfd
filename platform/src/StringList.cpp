/*
 * Backs the string list and string array with standard containers. List positions are plain
 * indexes shifted by one, so a walk starts with GetHeadPosition and GetNext carries it on until
 * the position is NULL.
 */
#include <afxcoll.h>

#include <stdint.h>

#include "LibraryMemory.h"

// A position is the index of the element plus one, so that NULL ends a walk.
namespace {

POSITION PositionOf(size_t index) { return reinterpret_cast<POSITION>(index + 1); }

size_t IndexOf(POSITION position) { return reinterpret_cast<uintptr_t>(position) - 1; }

}  // namespace

// The deque takes room as it is made.
CStringList::CStringList(int /*nBlockSize*/) try {
} catch (const std::bad_alloc&) {
  AfxThrowMemoryException();
}

POSITION CStringList::AddTail(LPCTSTR newElement) {
  LibraryAllocation([&] { m_items.emplace_back(newElement); });
  return PositionOf(m_items.size() - 1);
}

POSITION CStringList::AddTail(const CString& newElement) {
  LibraryAllocation([&] { m_items.push_back(newElement); });
  return PositionOf(m_items.size() - 1);
}

void CStringList::RemoveAll() { m_items.clear(); }

POSITION CStringList::GetHeadPosition() const { return m_items.empty() ? NULL : PositionOf(0); }

CString& CStringList::GetNext(POSITION& rPosition) {
  const size_t index = IndexOf(rPosition);
  // The position moves on before the element is returned. With two elements, position 1 yields
  // index 0 and becomes 2; position 2 yields index 1 and becomes NULL.
  rPosition = index + 1 < m_items.size() ? PositionOf(index + 1) : NULL;
  return m_items[index];
}

CString CStringList::GetNext(POSITION& rPosition) const {
  // The cast changes nothing in the list, as the other overload only moves rPosition; callers get
  // a copy.
  return const_cast<CStringList*>(this)->GetNext(rPosition);
}

void CStringArray::SetAt(int nIndex, LPCTSTR newElement) {
  m_items[static_cast<size_t>(nIndex)] = newElement;
}

int CStringArray::Add(LPCTSTR newElement) {
  LibraryAllocation([&] { m_items.emplace_back(newElement); });
  return GetUpperBound();
}

void CStringArray::RemoveAll() { m_items.clear(); }
