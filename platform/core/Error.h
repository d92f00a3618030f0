#pragma once
// The one runtime error of the system: what could not be done, with which file and why.

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    Error(std::string file, std::string cause)
        : std::runtime_error(file.empty() ? cause : file + ": " + cause),
          file_(std::move(file)), cause_(std::move(cause)) {}

    const std::string& file() const { return file_; }
    const std::string& cause() const { return cause_; }

private:
    std::string file_;
    std::string cause_;
};

} // namespace platform
