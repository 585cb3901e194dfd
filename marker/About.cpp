/*
 * Fills the caller's map with the plug-in's descriptive texts, each a constant under a fixed key.
 */
#include "BrindleCastApp.h"

#include "Texts.h"

void CBrindleCastApp::OnAbout(CMapStringToString& params) {
  params.SetAt("Name", kAboutName);
  params.SetAt("Author", kAboutAuthor);
  params.SetAt("Company", kAboutCompany);
  params.SetAt("Version", kAboutVersion);
  params.SetAt("Date", kAboutDate);
  params.SetAt("Description", kAboutDescription);
}
