// The tools' --json output: one JSON document, written piece by piece as the
// run goes and indented by two blanks a level. Nothing of the document is
// held, so a document of a gigabyte costs no more than its largest part, and
// the writer never allocates: it writes a value, and closes what is open,
// also when memory has run out, so that a run stopped by it still ends its
// document in good form.
//
// Texts are the texts themselves, in UTF-8: the module's and its files'
// (Windows-1251) converted, the system's as it gives them. A text that holds
// bytes that stand for no character (0x98 in Windows-1251, a byte that is not
// part of a UTF-8 character in a Linux file name) is written as an object,
//     {"text": "a\ufffdb", "bytes": "YZhi"}
// the text with U+FFFD for each such byte, and all its bytes in base64.
#pragma once

#include <stddef.h>
#include <stdio.h>

#include <iosfwd>
#include <string>

// Where the document goes.
class CJsonSink {
 public:
  virtual ~CJsonSink() = default;
  virtual void Put(const char* text, size_t length) = 0;
};

class CJsonFileSink : public CJsonSink {
 public:
  explicit CJsonFileSink(FILE* out) : m_out(out) {}
  void Put(const char* text, size_t length) override { fwrite(text, 1, length, m_out); }

 private:
  FILE* m_out;
};

class CJsonStreamSink : public CJsonSink {
 public:
  explicit CJsonStreamSink(std::ostream& out) : m_out(out) {}
  void Put(const char* text, size_t length) override;

 private:
  std::ostream& m_out;
};

class CJsonWriter {
 public:
  explicit CJsonWriter(CJsonSink& sink) : m_sink(sink) {}
  CJsonWriter(const CJsonWriter&) = delete;
  CJsonWriter& operator=(const CJsonWriter&) = delete;

  // An object or array; `oneLine` writes it and all it holds on one line, as
  // the rows of a long table are written.
  void BeginObject(bool oneLine = false) { Open('{', oneLine); }
  void BeginArray(bool oneLine = false) { Open('[', oneLine); }
  void End();

  // The key of the next value in the object that is open: a name of the
  // document's own, in ASCII.
  void Key(const char* key);

  void Null() { Scalar("null"); }
  void Bool(bool value) { Scalar(value ? "true" : "false"); }
  void Number(unsigned long long value);
  void Integer(long long value);
  // A text in UTF-8: the tool's own, or the system's (SystemTextUtf8), which
  // on Linux may hold bytes that are not part of a UTF-8 character.
  void Text(const char* utf8, size_t length);
  void Text(const std::string& utf8) { Text(utf8.data(), utf8.size()); }
  void Text(const char* utf8);
  // A text in Windows-1251: the module's, a file's, or what goes to the module.
  void Cp1251Text(const std::string& bytes);
  // A value written as it is: a piece of JSON of the document's own.
  void Raw(const char* json) { Scalar(json); }

  size_t Depth() const { return m_depth; }
  // Ends everything opened beyond `depth`; a key without its value gets null.
  void CloseTo(size_t depth);

 private:
  struct Level {
    bool object;
    bool oneLine;
    bool empty;
  };

  void Open(char bracket, bool oneLine);
  void Scalar(const char* text);
  // Before a value: the separator and indent of the next member, unless a
  // key stands before it.
  void NextValue();
  void NextMember();
  void Put(const char* text, size_t length) { m_sink.Put(text, length); }
  void Put(const char* text);
  void Indent(size_t depth);
  bool OneLine() const { return m_depth > 0 && m_levels[m_depth - 1].oneLine; }
  // A string of the characters of Windows-1251 or UTF-8, escaped as JSON
  // escapes them; a byte without a character as U+FFFD.
  void QuotedCp1251(const char* text, size_t length);
  void QuotedUtf8(const char* text, size_t length);
  void Base64(const char* bytes, size_t length);

  static const size_t kMostLevels = 16;  // the documents nest no deeper

  CJsonSink& m_sink;
  Level m_levels[kMostLevels] = {};
  size_t m_depth = 0;
  bool m_afterKey = false;
};
