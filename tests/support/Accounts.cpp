/*
 * Lets tests act as an ordinary user by choosing an unused id, handing files to it and running
 * work in a forked child that takes on that id. Without root every operation falls back to the
 * current user, so callers need no branch of their own.
 */
#include "tests/support/Accounts.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morva::test {

bool Account::canSwitch() { return ::geteuid() == 0; }

Account Account::unprivileged(int n) {
    if (!canSwitch()) return {::geteuid(), ::getegid(), {}};
    // High ids that no account or group of the system has.
    for (uid_t id = 64000;; ++id) {
        if (::getpwuid(id) || ::getgrgid(id)) continue;
        // Counts down over free ids only: n = 0 takes the first one, n = 1 the second.
        if (n-- == 0) return {id, id, {}};
    }
}

void Account::own(const std::filesystem::path& path) const {
    if (!canSwitch()) return;
    const auto give = [this](const std::filesystem::path& entry) {
        // lchown changes a symbolic link itself, never the file it points to.
        if (::lchown(entry.c_str(), uid, gid) != 0) throw std::filesystem::filesystem_error("lchown", entry, {});
    };
    give(path);
    if (std::filesystem::is_directory(path) && !std::filesystem::is_symlink(path))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) give(entry.path());
}

int Account::run(const std::function<int()>& work) const {
    const pid_t child = ::fork();
    if (child == 0) {
        // The user id goes last, because giving up root also gives up the right to change groups.
        if (canSwitch() && (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                            ::setresuid(uid, uid, uid) != 0))
            ::_exit(254);
        int answer = 255;
        try {
            answer = work();
        } catch (...) {}
        ::_exit(answer);
    }
    int status = 0;
    // A failed fork and a child killed by a signal also answer 255.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 255;
    return WEXITSTATUS(status);
}

std::vector<std::string> Account::command() const {
    if (!canSwitch()) return {};
    std::string groupList;
    for (gid_t group : groups) groupList += (groupList.empty() ? "" : ",") + std::to_string(group);
    return {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
            groups.empty() ? "--clear-groups" : "--groups=" + groupList, "--"};
}

}  // namespace morva::test
