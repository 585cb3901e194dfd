#include "ObjectTable.h"

bool CObjectTable::AddGameObject(const std::string& key, const std::string& name) {
  if (m_index.count(key) != 0) return false;
  m_index.emplace(key, m_objects.size());
  HostObject object;
  object.key = key;
  object.name = name;
  object.inGame = true;
  m_objects.push_back(object);
  return true;
}

HostObject& CObjectTable::Touch(const std::string& key, bool& added) {
  auto found = m_index.find(key);
  added = found == m_index.end();
  if (!added) return m_objects[found->second];
  m_index.emplace(key, m_objects.size());
  HostObject object;
  object.key = key;
  m_objects.push_back(object);
  return m_objects.back();
}

const HostObject* CObjectTable::Find(const std::string& key) const {
  auto found = m_index.find(key);
  return found == m_index.end() ? nullptr : &m_objects[found->second];
}
