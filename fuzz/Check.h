// A property that does not hold ends the run with a message libFuzzer shows.
#pragma once
#include <cstdio>
#include <cstdlib>

#define VX_CHECK(cond, what)                                               \
    do {                                                                   \
        if (!(cond)) {                                                     \
            std::fprintf(stderr, "property broken: %s (%s)\n", what, #cond); \
            std::abort();                                                  \
        }                                                                  \
    } while (0)
