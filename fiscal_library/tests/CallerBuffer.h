#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace fiscora::test {

// A caller's buffer for the ...Ext exports: its int32 capacity, then room for
// the characters and a NUL, filled with 'X' so untouched bytes show.
struct Buffer {
    explicit Buffer(std::int32_t capacity) : bytes(4 + 4096, 'X') { std::memcpy(bytes.data(), &capacity, 4); }
    char* text() { return bytes.data() + 4; }
    std::int32_t length() const {
        std::int32_t n;
        std::memcpy(&n, bytes.data(), 4);
        return n;
    }
    std::vector<char> bytes;
};

}  // namespace fiscora::test
