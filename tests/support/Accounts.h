#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace morva::test {

// An account the tests act as, without root's rights: root ignores file
// modes, so what an ordinary user may not do is tried as one. The tests run
// as root switch to an id that no account of the system uses; run by an
// ordinary user they stay that user, who is the only other account they can be.
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;  // supplementary groups

    // Whether the tests can act as accounts other than their own (as root).
    static bool canSwitch();
    // The `n`th unused id as uid and gid (n from 0); the tests' own account
    // when they cannot switch.
    static Account unprivileged(int n = 0);

    // Gives the entry, and everything under a folder, to this account (as root; else nothing to do).
    void own(const std::filesystem::path& path) const;
    // `work` in a child process as this account: its answer (0 to 253);
    // 254 when the child could not become the account, 255 when `work` threw.
    int run(const std::function<int()>& work) const;
    // The words that run a command as this account (setpriv); none when the
    // tests cannot switch.
    std::vector<std::string> command() const;
};

}  // namespace morva::test
