#pragma once

namespace morva::invoicing {

// Sets a flag for as long as it lives.
struct FlagWhile {
    bool& flag;
    explicit FlagWhile(bool& f) : flag(f) { flag = true; }
    ~FlagWhile() { flag = false; }
    FlagWhile(const FlagWhile&) = delete;
    FlagWhile& operator=(const FlagWhile&) = delete;
};

}  // namespace morva::invoicing
