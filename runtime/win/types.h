#pragma once
// Basic integer types and opaque handles of the run-time interface. Handles
// are pointers to our own structures, never Windows types.
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct Window;
using HWND = Window*;

struct ModuleInstance;
using HINSTANCE = ModuleInstance*;
