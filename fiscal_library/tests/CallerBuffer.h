#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace fiscora::test {

// A caller's buffer for the ...Ext exports: its int32 capacity, then room for
// exactly `capacity` bytes and a NUL, filled with 'X' so untouched bytes
// show; a write past it is a heap overflow that AddressSanitizer reports.
struct Buffer {
    explicit Buffer(std::int32_t capacity) : bytes(4 + static_cast<std::size_t>(capacity < 0 ? 0 : capacity) + 1, 'X') {
        std::memcpy(bytes.data(), &capacity, 4);
    }
    char* text() { return bytes.data() + 4; }
    std::int32_t length() const {
        std::int32_t n;
        std::memcpy(&n, bytes.data(), 4);
        return n;
    }
    std::vector<char> bytes;
};

}  // namespace fiscora::test
