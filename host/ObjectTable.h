// The host's objects: what the game file lists and what requests name, each
// with its flag marker and comment, kept in the order they became known.
#pragma once

#include <stddef.h>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "KeyedHash.h"

struct HostObject {
  std::string key;      // exactly as the game file or the request gives it
  std::string name;     // from the game file; empty for an object it does not list
  bool inGame = false;  // listed by the game file, not only named by a request
  bool flag = false;    // the flag marker
  std::string comment;
};

class CObjectTable {
 public:
  CObjectTable() = default;
  // The index points into the objects, which a move leaves where they are.
  CObjectTable(CObjectTable&&) = default;
  CObjectTable& operator=(CObjectTable&&) = default;
  CObjectTable(const CObjectTable&) = delete;
  CObjectTable& operator=(const CObjectTable&) = delete;

  // Adds an object of the game. False, and nothing changes, when the key is known.
  bool AddGameObject(const std::string& key, const std::string& name);

  // The object with `key`; one a request names without the game listing it is
  // added, marked as not in the game, and `added` says so.
  HostObject& Touch(const std::string& key, bool& added);

  const HostObject* Find(const std::string& key) const;
  const std::deque<HostObject>& Objects() const { return m_objects; }
  size_t GetCount() const { return m_objects.size(); }

  // The most keys that share one slot of the index: what keys made to
  // collide would make long, and the keyed hash keeps short.
  size_t LongestChain() const;

 private:
  // The game file and the flag list choose the keys: a hash with the
  // process's secret key, so that nobody can make them share one slot.
  struct KeyHash {
    size_t operator()(std::string_view key) const {
      return static_cast<size_t>(SipHash24(ProcessHashKey(), key.data(), key.size()));
    }
  };

  HostObject& Add(const std::string& key);

  std::deque<HostObject> m_objects;  // never moved once added, so the index may point into them
  std::unordered_map<std::string_view, size_t, KeyHash> m_index;  // key -> position in m_objects
};
