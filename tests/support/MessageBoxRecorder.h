// Catches the message boxes the code under test raises, records their text,
// caption and type, and closes them as the user's OK would.
#pragma once

#include <string>
#include <vector>

struct RecordedMessageBox {
  bool hasOwner = false;
  std::string text;
  std::string caption;  // as shown: the platform's default when none was given
  unsigned type = 0;
};

// The recorder made last of those alive records; once it is gone, the one
// before it records again.
class CMessageBoxRecorder {
 public:
  CMessageBoxRecorder();
  ~CMessageBoxRecorder();
  CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
  CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

  const std::vector<RecordedMessageBox>& Boxes() const { return m_boxes; }
  void Clear() { m_boxes.clear(); }

  // The caption Windows shows for a box without one.
  static const char* DefaultCaption() { return "Error"; }

 private:
  friend struct MessageBoxRecorderAccess;
  std::vector<RecordedMessageBox> m_boxes;
  CMessageBoxRecorder* m_previous;
};
