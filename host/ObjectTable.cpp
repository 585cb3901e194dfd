/*
 * Stores objects in a deque and finds them through a hash index whose keys are views into the
 * stored objects, so a stored key must never change. Game objects have to be added before requests
 * touch the same keys, since AddGameObject refuses a known key.
 */
#include "ObjectTable.h"

#include <algorithm>

HostObject& CObjectTable::Add(const std::string& key) {
  m_objects.emplace_back();
  HostObject& object = m_objects.back();
  try {
    object.key = key;
    // The view must be of the stored key, as the caller's string may be gone later. Callers have
    // checked that the key is new.
    m_index.emplace(object.key, m_objects.size() - 1);
  } catch (...) {
    m_objects.pop_back();
    throw;
  }
  return object;
}

bool CObjectTable::AddGameObject(const std::string& key, const std::string& name) {
  if (m_index.count(key) != 0) return false;
  std::string copy = name;  // before the object is added, so a failure adds nothing
  HostObject& object = Add(key);
  object.name.swap(copy);
  object.inGame = true;
  return true;
}

HostObject& CObjectTable::Touch(const std::string& key, bool& added) {
  auto found = m_index.find(key);
  added = found == m_index.end();
  return added ? Add(key) : m_objects[found->second];
}

const HostObject* CObjectTable::Find(const std::string& key) const {
  auto found = m_index.find(key);
  return found == m_index.end() ? nullptr : &m_objects[found->second];
}

size_t CObjectTable::LongestChain() const {
  size_t longest = 0;
  for (size_t bucket = 0; bucket < m_index.bucket_count(); ++bucket) {
    longest = std::max(longest, m_index.bucket_size(bucket));
  }
  return longest;
}
