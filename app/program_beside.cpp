#include "app/program_beside.h"

#include <filesystem>

namespace orva {

std::string programBeside(const std::string& name, const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::path(argv0) : self).parent_path() / name).string();
}

}  // namespace orva
