/*
 * Keeps the objects in a deque in order of arrival and finds them by key through a separate vector
 * of slots, probed linearly from the low bits of a keyed hash. Callers hash the key once and pass
 * the hash to Probe, which gives either the key's slot or the free one to fill. Nothing is ever
 * removed, so a probe may stop at the first empty slot.
 */
#include "ObjectTable.h"

#include <algorithm>

#include "KeyedHash.h"

namespace {

const size_t kFirstSlots = 64;

uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

uint64_t CObjectTable::Hash(const std::string& key) {
  return SipHash24(ProcessHashKey(), key.data(), key.size());
}

// Needs an index that is not empty and has a free slot, or the loop would not end for an unknown
// key; Add's limit of half full keeps one free.
size_t CObjectTable::Probe(const std::string& key, uint64_t hash) const {
  const size_t mask = m_slots.size() - 1;
  const uint32_t tag = TagOf(hash);
  for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    const Slot& found = m_slots[slot];
    if (found.position == 0) return slot;
    if (found.tag == tag && m_objects[found.position - 1].key == key) return slot;
  }
}

void CObjectTable::Grow() {
  std::vector<Slot> slots(m_slots.empty() ? kFirstSlots : 2 * m_slots.size());
  const size_t mask = slots.size() - 1;
  for (size_t position = 0; position < m_objects.size(); ++position) {
    const uint64_t hash = Hash(m_objects[position].key);
    size_t slot = static_cast<size_t>(hash) & mask;
    while (slots[slot].position != 0) slot = (slot + 1) & mask;
    slots[slot].position = static_cast<uint32_t>(position + 1);
    slots[slot].tag = TagOf(hash);
  }
  m_slots.swap(slots);
}

HostObject& CObjectTable::Add(std::string&& key, uint64_t hash, size_t slot) {
  // With 64 slots the 32nd object still fits and the 33rd doubles the index to 128. The slot found
  // before then means nothing, so it is probed again.
  if (2 * (m_objects.size() + 1) > m_slots.size()) {
    Grow();
    slot = Probe(key, hash);
  }
  HostObject object;
  object.key.swap(key);
  m_objects.push_back(std::move(object));  // the last step that can fail
  m_slots[slot].position = static_cast<uint32_t>(m_objects.size());
  m_slots[slot].tag = TagOf(hash);
  return m_objects.back();
}

bool CObjectTable::AddGameObject(std::string key, std::string name) {
  const uint64_t hash = Hash(key);
  if (m_slots.empty()) Grow();
  const size_t slot = Probe(key, hash);
  if (m_slots[slot].position != 0) return false;
  HostObject& object = Add(std::move(key), hash, slot);
  object.name.swap(name);
  object.inGame = true;
  return true;
}

HostObject& CObjectTable::Touch(const std::string& key, bool& added) {
  const uint64_t hash = Hash(key);
  if (m_slots.empty()) Grow();
  const size_t slot = Probe(key, hash);
  added = m_slots[slot].position == 0;
  return added ? Add(std::string(key), hash, slot) : m_objects[m_slots[slot].position - 1];
}

const HostObject* CObjectTable::Find(const std::string& key) const {
  if (m_slots.empty()) return nullptr;
  const Slot& slot = m_slots[Probe(key, Hash(key))];
  return slot.position == 0 ? nullptr : &m_objects[slot.position - 1];
}

size_t CObjectTable::LongestProbe() const {
  const size_t mask = m_slots.size() - 1;
  size_t longest = 0;
  for (size_t slot = 0; slot < m_slots.size(); ++slot) {
    if (m_slots[slot].position == 0) continue;
    const size_t home = static_cast<size_t>(Hash(m_objects[m_slots[slot].position - 1].key)) & mask;
    // The mask handles a probe that wrapped round: with 64 slots, home 62 and slot 1 give (1 - 62)
    // & 63 = 3, so 4 slots are read.
    longest = std::max(longest, ((slot - home) & mask) + 1);
  }
  return longest;
}
