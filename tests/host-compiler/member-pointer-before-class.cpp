// A table of handlers declared before the class they point into is defined.
class CHandlers;

typedef void (CHandlers::*HANDLER)();

struct HANDLER_ENTRY {
  const char* lpszName;
  HANDLER pfnHandler;
};

class CHandlers {
 public:
  void OnRun() {}
};
