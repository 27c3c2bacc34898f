#pragma once

// The diagnostics the benchmarks feed to the report: the usual lines of a failed compile,
// over and over, up to a size.
#include "text.h"

#include <cstddef>
#include <iterator>

namespace parvix::bench {

inline Text sampleDiagnostics(size_t bytes)
{
    const Text lines[] = {
        "main.cpp: In function 'int main()':\r\n",
        "main.cpp:12:5: error: expected ';' before 'return'\r\n",
        "main.cpp:7:3: error: 'y' was not declared in this scope\r\n",
        "main.cpp:3:1: error: 'vector' does not name a type\r\n",
        "main.cpp:9:14: warning: unused variable 'x' [-Wunused-variable]\r\n",
        "main.cpp:20:10: error: expected primary-expression before ')' token\r\n",
        "main.cpp:31:1: error: ISO C++ forbids declaration of 'f' with no type [-fpermissive]\r\n",
        "main.cpp:40:2: error: expected '}' at end of input\r\n",
        "   12 |     int a = b + c\r\n",
        "      |                  ^\r\n",
    };
    Text text;
    text.reserve(bytes);
    for (size_t i = 0; text.size() < bytes; ++i)
        text += lines[i % std::size(lines)];
    return text;
}

} // namespace parvix::bench
