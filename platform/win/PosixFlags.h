#pragma once
// Given to every C++ file of the Windows build. MinGW's <fcntl.h> has open() but not the
// two Linux flags the program opens its read-only files with: a file never blocks an
// open on Windows, and a descriptor not inherited is O_NOINHERIT there.
#include <fcntl.h>

#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC O_NOINHERIT
#endif
