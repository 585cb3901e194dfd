// The host's objects: what the game file lists and what requests name, each
// with its flag marker and comment, kept in the order they became known.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <string>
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
  // Adds an object of the game, taking its texts. False, and nothing
  // changes, when the key is known.
  bool AddGameObject(std::string key, std::string name);

  // The object with `key`; one a request names without the game listing it is
  // added, marked as not in the game, and `added` says so.
  HostObject& Touch(const std::string& key, bool& added);

  const HostObject* Find(const std::string& key) const;
  const std::deque<HostObject>& Objects() const { return m_objects; }
  size_t GetCount() const { return m_objects.size(); }

  // The most slots of the index one look-up reads: what keys made to collide
  // would make long, and the keyed hash keeps short.
  size_t LongestProbe() const;

 private:
  // A slot of the index: the object's position + 1 (0: empty), and bits of
  // its key's hash that tell most other keys apart without reading them.
  struct Slot {
    uint32_t position = 0;
    uint32_t tag = 0;
  };

  // The game file and the flag list choose the keys: hashed with the
  // process's secret key, so that nobody can make them share slots.
  static uint64_t Hash(const std::string& key);
  // The slot that holds `key`, or the empty one where it would go.
  size_t Probe(const std::string& key, uint64_t hash) const;
  HostObject& Add(std::string&& key, uint64_t hash, size_t slot);
  void Grow();

  std::deque<HostObject> m_objects;  // never moved once added
  std::vector<Slot> m_slots;         // open addressing, at most half full; a power of two
};
