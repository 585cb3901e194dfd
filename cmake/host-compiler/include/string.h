/* The host-compiler check's stand-in for the C library's <string.h> of the
   host's compiler generation: the functions a plug-in may call. */
#ifndef BRINDLE_HOST_STRING_H
#define BRINDLE_HOST_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* __cdecl memchr(const void* block, int byte, size_t count);
int __cdecl memcmp(const void* a, const void* b, size_t count);
void* __cdecl memcpy(void* to, const void* from, size_t count);
/* Ranges that overlap are copied correctly here, which memcpy does not promise, so shifting text
   within one buffer needs this call. */
void* __cdecl memmove(void* to, const void* from, size_t count);
void* __cdecl memset(void* block, int byte, size_t count);
char* __cdecl strcat(char* to, const char* from);
char* __cdecl strchr(const char* text, int character);
int __cdecl strcmp(const char* a, const char* b);
char* __cdecl strcpy(char* to, const char* from);
size_t __cdecl strcspn(const char* text, const char* set);
size_t __cdecl strlen(const char* text);
/* The count limits the characters taken from `from`, not the size of `to`: a NUL is added after
   them, so `to` needs room for its present length plus count plus 1. */
char* __cdecl strncat(char* to, const char* from, size_t count);
int __cdecl strncmp(const char* a, const char* b, size_t count);
/* Adds no NUL when `from` has count or more characters: copying "abcd" with count 4 leaves `to`
   unterminated. */
char* __cdecl strncpy(char* to, const char* from, size_t count);
char* __cdecl strpbrk(const char* text, const char* set);
char* __cdecl strrchr(const char* text, int character);
size_t __cdecl strspn(const char* text, const char* set);
char* __cdecl strstr(const char* text, const char* part);
int __cdecl _stricmp(const char* a, const char* b);

#ifdef __cplusplus
}
#endif

#endif
