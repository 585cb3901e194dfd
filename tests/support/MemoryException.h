// The one place that knows what the class library's memory exception is:
// every test that expects memory to run out (or a request the library
// refuses as too large) goes through these, so the exception's type is named
// here alone. The stand-in throws std::bad_alloc for it.
#pragma once

#include <gtest/gtest.h>

#include <new>

// Runs `action`: true when the memory exception came out of it, false when
// it returned. Any other exception fails the test.
template <typename Action>
bool ThrowsMemoryException(Action&& action) {
  try {
    action();
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    ADD_FAILURE() << "another exception than the memory exception came out";
    return true;
  }
  return false;
}

// Runs `action` and fails the test unless the memory exception comes out of it.
template <typename Action>
void ExpectMemoryException(Action&& action) {
  if (!ThrowsMemoryException(action)) ADD_FAILURE() << "no memory exception came out";
}
