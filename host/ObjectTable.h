// The host's objects: what the game file lists and what requests name, each
// with its flag marker and comment, kept in the order they became known.
#pragma once

#include <stddef.h>

#include <string>
#include <unordered_map>
#include <vector>

struct HostObject {
  std::string key;      // exactly as the game file or the request gives it
  std::string name;     // from the game file; empty for an object it does not list
  bool inGame = false;  // listed by the game file, not only named by a request
  bool flag = false;    // the flag marker
  std::string comment;
};

class CObjectTable {
 public:
  // Adds an object of the game. False, and nothing changes, when the key is known.
  bool AddGameObject(const std::string& key, const std::string& name);

  // The object with `key`; one a request names without the game listing it is
  // added, marked as not in the game, and `added` says so.
  HostObject& Touch(const std::string& key, bool& added);

  const HostObject* Find(const std::string& key) const;
  const std::vector<HostObject>& Objects() const { return m_objects; }
  size_t GetCount() const { return m_objects.size(); }

 private:
  std::vector<HostObject> m_objects;
  std::unordered_map<std::string, size_t> m_index;  // key -> position in m_objects
};
