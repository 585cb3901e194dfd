#include "BrindleCastApp.h"

#include <string.h>

#include "Texts.h"

namespace {

// A command's request holds one entry per flag: its elements are allocated
// in blocks this large.
const int kRequestBlock = 1024;

void ShowMessage(LPCTSTR text) { ::MessageBox(NULL, text, NULL, MB_OK); }

// Writes "#<key> <value>" into the parameter `parameter`, in its own buffer
// with room for `room` characters after "#<key> ": a command writes one per
// flag, and the formatter would cost several times the copying. Keys and
// values are the user's texts, copied as they are, never read as a format.
void WriteParameter(CString& parameter, LPCTSTR key, int keyLength, LPCTSTR value, int valueLength,
                    int room) {
  LPTSTR text = parameter.GetBuffer(keyLength + 2 + room);
  text[0] = '#';
  memcpy(text + 1, key, static_cast<size_t>(keyLength));
  text[keyLength + 1] = ' ';
  memcpy(text + keyLength + 2, value, static_cast<size_t>(valueLength));
  parameter.ReleaseBuffer(keyLength + 2 + valueLength);
}

}  // namespace

// What the first request of a Show was made of, flag by flag in its order:
// the key's and the label's texts as the flag table holds them, which stay
// while the table does.
class CSentFlags {
 public:
  struct CFlag {
    LPCTSTR key;
    LPCTSTR label;
    int keyLength;
    int labelLength;
  };

  explicit CSentFlags(int nFlags) : m_pFlags(new CFlag[nFlags > 0 ? nFlags : 1]), m_nCount(0) {}
  ~CSentFlags() { delete[] m_pFlags; }

  void Add(const CString& key, const CString& label) {
    CFlag& flag = m_pFlags[m_nCount++];
    flag.key = key;
    flag.label = label;
    flag.keyLength = key.GetLength();
    flag.labelLength = label.GetLength();
  }
  int GetCount() const { return m_nCount; }
  const CFlag& operator[](int nIndex) const { return m_pFlags[nIndex]; }

 private:
  CSentFlags(const CSentFlags&);
  CSentFlags& operator=(const CSentFlags&);

  CFlag* m_pFlags;
  int m_nCount;
};

void CBrindleCastApp::OnInitialize(CMapStringToString& params) {
  CPlugInApp::OnInitialize(params);
  if (!LoadFlags(kFlagListFileName)) {
    ShowMessage(kLoadFailedMessage);
    return;
  }
  RegisterMenu(params);
}

BOOL CBrindleCastApp::ServesGame(const CString& gameName) {
  if (gameName == kServedGame) return TRUE;
  ShowMessage(kWrongGameMessage);
  return FALSE;
}

void CBrindleCastApp::OnShow(const CString& /*gameName*/, int nTurn) {
  if (!HasRequestEntry()) return;  // nothing would reach the host
  CMapStringToString request(kRequestBlock);
  CSentFlags sent(m_mapFlags.GetCount());
  const UINT nLoads = m_nLoads;
  WriteFlags(request, nTurn, flagsOn, &sent);
  DeliverRequest(request);
  // The host may have reloaded the flag list meanwhile: the comments follow
  // the table as it is now.
  if (m_nLoads == nLoads) {
    WriteComments(request, nTurn, sent);
  } else {
    WriteFlags(request, nTurn, flagComments, NULL);
  }
  DeliverRequest(request);
}

void CBrindleCastApp::OnHide(const CString& /*gameName*/, int nTurn) {
  if (!HasRequestEntry()) return;
  CMapStringToString request(kRequestBlock);
  WriteFlags(request, nTurn, flagsOff, NULL);
  DeliverRequest(request);
}

void CBrindleCastApp::WriteFlags(CMapStringToString& request, int nTurn, FlagParameters kind,
                                 CSentFlags* pSent) const {
  CPlugInRequest message(request, kServedGame, nTurn, "Set", m_mapFlags.GetCount() + 1);
  message.NextParameter() = kind == flagComments ? "Commentary" : "Flag";
  CString key, label;
  for (POSITION pos = m_mapFlags.GetStartPosition(); pos != NULL;) {
    m_mapFlags.GetNextAssoc(pos, key, label);
    CString& parameter = message.NextParameter();
    const int labelLength = label.GetLength();
    switch (kind) {
      case flagsOn:
        WriteParameter(parameter, key, key.GetLength(), "On", 2,
                       pSent != NULL && labelLength > 2 ? labelLength : 2);
        if (pSent != NULL) pSent->Add(key, label);
        break;
      case flagsOff:
        WriteParameter(parameter, key, key.GetLength(), "Off", 3, 3);
        break;
      case flagComments:
        WriteParameter(parameter, key, key.GetLength(), label, labelLength, labelLength);
        break;
    }
  }
  message.End();
}

void CBrindleCastApp::WriteComments(CMapStringToString& request, int nTurn,
                                    const CSentFlags& sent) {
  CPlugInRequest message(request, kServedGame, nTurn, "Set", sent.GetCount() + 1);
  message.NextParameter() = "Commentary";
  for (int i = 0; i < sent.GetCount(); ++i) {
    const CSentFlags::CFlag& flag = sent[i];
    WriteParameter(message.NextParameter(), flag.key, flag.keyLength, flag.label, flag.labelLength,
                   flag.labelLength);
  }
  message.End();
}

BEGIN_PLUGIN_MENU(CBrindleCastApp, kMenuCaption)
  ON_PLUGIN_COMMAND(kShowCommand, &CBrindleCastApp::OnShow)
  ON_PLUGIN_COMMAND(kHideCommand, &CBrindleCastApp::OnHide)
END_PLUGIN_MENU()
