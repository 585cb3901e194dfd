/*
 * Keeps the receivers as a stack linked through m_previous, with s_current on top, and passes each
 * request to the top one; without one, the answer is 0.
 */
#include "RequestReceiver.h"

#include "PlugInModule.h"

CRequestReceiver* CRequestReceiver::s_current = nullptr;

CRequestReceiver::CRequestReceiver() : m_previous(s_current) { s_current = this; }

CRequestReceiver::~CRequestReceiver() {
  if (s_current == this) s_current = m_previous;
}

std::string CRequestReceiver::EntryText() { return DataManagerText(&CRequestReceiver::Entry); }

int CRequestReceiver::Entry(CMapStringToString* pRequest) {
  CRequestReceiver* receiver = s_current;
  return receiver != nullptr && pRequest != nullptr ? receiver->OnRequest(*pRequest) : 0;
}
