/* The host-compiler check's stand-in for the C library's <ctype.h> of the
   host's compiler generation. */
#ifndef BRINDLE_HOST_CTYPE_H
#define BRINDLE_HOST_CTYPE_H

#ifdef __cplusplus
extern "C" {
#endif

int __cdecl isalnum(int character);
int __cdecl isalpha(int character);
int __cdecl isdigit(int character);
int __cdecl isspace(int character);
int __cdecl isupper(int character);
int __cdecl islower(int character);
int __cdecl isxdigit(int character);
int __cdecl toupper(int character);
int __cdecl tolower(int character);

#ifdef __cplusplus
}
#endif

#endif
