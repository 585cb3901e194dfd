// A class template specialised for every pointer type.
template <class T>
struct CKind {
  enum { isPointer = 0 };
};

template <class T>
struct CKind<T*> {
  enum { isPointer = 1 };
};

int IsPointer() { return CKind<int*>::isPointer; }
