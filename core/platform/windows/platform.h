// The platform operations of the converter, bound to Windows itself.
//
// The core includes this header and nothing else of the system. The build
// picks this directory for Windows and core/platform/standin/ elsewhere; both
// give the same names with the same meaning.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <conio.h>
#include <mmsystem.h>

#include <cstdio>
