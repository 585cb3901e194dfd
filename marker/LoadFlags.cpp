#include "BrindleCastApp.h"

#include "FlagLine.h"

BOOL CBrindleCastApp::LoadFlags(CString fileName) {
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeText | CFile::shareDenyRead)) {
    return FALSE;
  }
  // A read error throws out of the loop; the file's destructor closes it then.
  CString line;
  FlagLineMatch match;
  while (file.ReadString(line)) {
    const FlagLineVerdict verdict =
        MatchFlagLine(line, static_cast<size_t>(line.GetLength()), match);
    if (verdict == flagLineEmpty) continue;
    if (verdict != flagLineAccepted) {
      file.Close();
      return FALSE;
    }
    const CString label(match.label.text, static_cast<int>(match.label.length));
    for (size_t i = 0; i < sizeof match.keys / sizeof match.keys[0]; ++i) {
      const FlagLineField& key = match.keys[i];
      if (key.length != 0) m_mapFlags.SetAt(CString(key.text, static_cast<int>(key.length)), label);
    }
  }
  file.Close();
  return TRUE;
}
