// A folder of a test's own under the temporary folder, removed with it; where asked, named by
// an XDG variable for the test's length and unset again at its end, as the test main leaves it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

class TempFolder {
public:
    explicit TempFolder(const char* xdgVariable = nullptr) : variable_(xdgVariable) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ardisle_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
        if (variable_ != nullptr) ::setenv(variable_, path_.c_str(), 1);
    }
    ~TempFolder() {
        if (variable_ != nullptr) ::unsetenv(variable_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    const char* variable_;
    std::string path_;
};

// Every byte of a file; empty when there is none.
inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
