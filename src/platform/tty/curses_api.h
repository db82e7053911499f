// The ncurses interface, wide-character functions on, without its function-like macros
// (clear(), move() ... would collide with member functions of the standard library).
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif
#include <ncurses.h>
