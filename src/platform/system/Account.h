// Who is playing, as the machine knows the account: the name a best game is kept under
// unless the player types another.
#pragma once

#include <string>

namespace platform {

// The account's full name from the password database (the first field of its comment,
// before any comma), else its login name; empty when the database has no entry for it.
std::string AccountName();
// The same from one entry's comment and login name.
std::string AccountName(const std::string& comment, const std::string& login);

}  // namespace platform
