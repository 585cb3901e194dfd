// Windows: a plug-in for the host's tests that raises one message box by each
// way a module can: the A and W functions, their Ex and Indirect forms, a
// MessageBoxA found with GetProcAddress, and MessageBoxA called from a
// library it imports and from one it loads at run time. Each menu entry is
// one way; each box says which.
#include <PlugInApp.h>

extern "C" __declspec(dllimport) void ShowHelperBox(const char* text);

namespace {

typedef int(WINAPI* MessageBoxAFunction)(HWND, LPCSTR, LPCSTR, UINT);
typedef void (*HelperFunction)(const char* text);

}  // namespace

class CBoxRoutesApp : public CPlugInApp {
 public:
  virtual void OnInitialize(CMapStringToString& params) {
    CPlugInApp::OnInitialize(params);
    RegisterMenu(params);
  }

  void OnA(const CString&, int) { MessageBoxA(NULL, "A", "Route", MB_OK); }
  void OnW(const CString&, int) { MessageBoxW(NULL, L"W \x2713", L"Route \x2713", MB_OK); }
  void OnExA(const CString&, int) { MessageBoxExA(NULL, "ExA", "Route", MB_OK, 0); }
  void OnExW(const CString&, int) { MessageBoxExW(NULL, L"ExW \x2713", L"Route", MB_OK, 0); }
  void OnIndirectA(const CString&, int) {
    MSGBOXPARAMSA params = {};
    params.cbSize = sizeof params;
    params.lpszText = "IndirectA";
    params.lpszCaption = "Route";
    params.dwStyle = MB_OK;
    MessageBoxIndirectA(&params);
  }
  void OnIndirectW(const CString&, int) {
    MSGBOXPARAMSW params = {};
    params.cbSize = sizeof params;
    params.lpszText = L"IndirectW \x2713";
    params.lpszCaption = L"Route";
    params.dwStyle = MB_OK;
    MessageBoxIndirectW(&params);
  }
  void OnProcAddress(const CString&, int) {
    MessageBoxAFunction show = reinterpret_cast<MessageBoxAFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "MessageBoxA")));
    if (show != NULL) show(NULL, "GetProcAddress", "Route", MB_OK);
  }
  void OnHelper(const CString&, int) { ShowHelperBox("Helper"); }
  void OnLoadLibrary(const CString&, int) {
    HMODULE helper = LoadLibraryA("BoxLateHelper.dll");
    if (helper == NULL) return;
    HelperFunction show = reinterpret_cast<HelperFunction>(
        reinterpret_cast<void*>(GetProcAddress(helper, "ShowHelperBox")));
    if (show != NULL) show("LoadLibrary");
    FreeLibrary(helper);
  }

  DECLARE_PLUGIN_MENU()
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBoxRoutesApp, CPlugInApp)
END_MESSAGE_MAP()

BEGIN_PLUGIN_MENU(CBoxRoutesApp, "Routes")
  ON_PLUGIN_COMMAND("MessageBoxA", &CBoxRoutesApp::OnA)
  ON_PLUGIN_COMMAND("MessageBoxW", &CBoxRoutesApp::OnW)
  ON_PLUGIN_COMMAND("MessageBoxExA", &CBoxRoutesApp::OnExA)
  ON_PLUGIN_COMMAND("MessageBoxExW", &CBoxRoutesApp::OnExW)
  ON_PLUGIN_COMMAND("MessageBoxIndirectA", &CBoxRoutesApp::OnIndirectA)
  ON_PLUGIN_COMMAND("MessageBoxIndirectW", &CBoxRoutesApp::OnIndirectW)
  ON_PLUGIN_COMMAND("GetProcAddress", &CBoxRoutesApp::OnProcAddress)
  ON_PLUGIN_COMMAND("Helper", &CBoxRoutesApp::OnHelper)
  ON_PLUGIN_COMMAND("LoadLibrary", &CBoxRoutesApp::OnLoadLibrary)
END_PLUGIN_MENU()

CBoxRoutesApp theApp;
