// The account's name, from the password database.
#include "Account.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

std::string AccountName(const std::string& comment, const std::string& login) {
    std::string full = comment.substr(0, comment.find(','));
    const size_t first = full.find_first_not_of(' ');
    full = first == std::string::npos ? "" : full.substr(first, full.find_last_not_of(' ') - first + 1);
    return full.empty() ? login : full;
}

std::string AccountName() {
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    // A database that gives more than a few pages for one account is not worth waiting on.
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < 65536)
        buffer.resize(buffer.size() * 2);
    if (!found) return "";
    return AccountName(found->pw_gecos ? found->pw_gecos : "", found->pw_name ? found->pw_name : "");
}

}  // namespace platform
