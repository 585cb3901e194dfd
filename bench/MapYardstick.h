// The best load and the best Show and Hide that can be written when the flag
// table and the requests are the class library's CMapStringToString, used
// through its public members only: a yardstick for LoadFlags and the two
// commands, as StandaloneLoader.h is one for loaders outside the library.
//
// The load reads the file in the loader's chunks, matches each line where it
// lies and ends each key with a NUL there; the table gets about two buckets a
// key before its first entry, sized from the file's length; labels are kept
// across loads, one text each, so a key whose value already is its label's
// text is left alone. Show walks the table once, writes each parameter once
// into its value's own buffer, with room for the longer of its two texts,
// and for the second request rewrites only the part after "#key " through
// the values it keeps. It trusts what the module may not: that the host
// leaves the request's entries as they are (it only reads them) and that the
// table does not change while a request is with the host.
//
// It knows the line rules only as far as the generated lists need them
// (records, CR LF or LF): the benchmarks check its table against the list's.
#pragma once

#include <afxcoll.h>

#include <stddef.h>
#include <stdint.h>

#include <memory>

// The host's request entry.
typedef int (*YardstickRequestEntry)(CMapStringToString* pRequest);

class CMapYardstick {
 public:
  CMapYardstick();
  ~CMapYardstick();

  // Adds the file's records to the table; false when it cannot be read or a
  // line has no label.
  bool Load(const char* fileName);

  // The two requests of a Show, and the one of a Hide, sent to `entry`.
  void Show(YardstickRequestEntry entry, int turn) const;
  void Hide(YardstickRequestEntry entry, int turn) const;

  const CMapStringToString& Table() const { return m_table; }

 private:
  struct CLabel {
    uint32_t hash = 0;
    CString text;  // empty: a free slot
  };

  // The label's one text, made on its first use.
  const CString& Label(const char* text, size_t length);
  // Stores the records of the line at `line`, which ends at `end`, where a
  // NUL may be written; false for a line without a label.
  bool StoreLine(char* line, char* end);

  CMapStringToString m_table{1024};
  std::unique_ptr<CLabel[]> m_labels;
  size_t m_labelMask;
  size_t m_labelCount = 0;
};
