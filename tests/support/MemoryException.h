// Memory running out, as the class library reports it: the library's
// operator new and the library itself throw a CMemoryException*, which the
// catcher deletes with Delete(). The module's own `new` is the library's too.
#pragma once

#include <afx.h>

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>

// Runs `call`. True when the class library's memory exception came out of
// it, deleted here as the library asks; false when `call` returned. Any other
// exception fails the test where the caller stands (a class-library one
// deleted too).
template <typename Call>
bool MemoryExceptionOutOf(Call&& call, const char* file = __builtin_FILE(),
                          int line = __builtin_LINE()) {
  std::string other;
  try {
    call();
    return false;
  } catch (CException* pException) {
    const bool memory = dynamic_cast<CMemoryException*>(pException) != nullptr;
    if (!memory) other = typeid(*pException).name();  // no allocation where memory ran out
    pException->Delete();
    if (memory) return true;
  } catch (const std::exception& e) {
    other = std::string(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    other = "an exception of another kind";
  }
  ADD_FAILURE_AT(file, line) << "not the class library's memory exception came out: " << other;
  return false;
}

// Runs `call` and checks that the class library's memory exception came out
// of it; returns whether it did.
template <typename Call>
bool ExpectMemoryException(Call&& call, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE()) {
  bool returned = false;
  const bool memory = MemoryExceptionOutOf(
      [&] {
        call();
        returned = true;
      },
      file, line);
  if (returned) ADD_FAILURE_AT(file, line) << "no exception came out, memory did not run out";
  return memory;
}
