#include "app/program_beside.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace orva {

std::string programBeside(const std::string& name, const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::path(argv0) : self).parent_path() / name).string();
}

std::string runBeside(const std::string& name, const std::vector<std::string>& args, const std::string& input,
                      const std::string& failed) {
    const std::string program = programBeside(name);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return failed + ": " + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawned != 0) {
        ::close(pipeFds[1]);
        return "impossibile avviare " + program + ": " + std::strerror(spawned);
    }
    // A program that stops reading early ends with its own message; the
    // rest of the input is then not needed.
    for (std::size_t sent = 0; sent < input.size();) {
        const ssize_t n = ::write(pipeFds[1], input.data() + sent, input.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return failed;
    return {};
}

}  // namespace orva
