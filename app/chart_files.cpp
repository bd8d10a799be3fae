#include "app/chart_files.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "app/program_beside.h"

extern char** environ;

namespace orva {

std::string writeChartFiles(const std::string& dir, const std::vector<ChartRecord>& charts) {
    std::ostringstream text;
    for (const ChartRecord& c : charts) writeChartRecord(text, c);
    const std::string records = text.str();

    const std::string painter = programBeside("orva-charts");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return "grafici non scritti: " + std::string(std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    std::string program = painter, folder = dir;
    char* argv[] = {program.data(), folder.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, painter.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawned != 0) {
        ::close(pipeFds[1]);
        return "impossibile avviare " + painter + ": " + std::strerror(spawned);
    }
    // A painter that stops reading early ends with its own message; the
    // rest of the text is then not needed.
    for (std::size_t sent = 0; sent < records.size();) {
        const ssize_t n = ::write(pipeFds[1], records.data() + sent, records.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "i grafici non sono stati scritti in " + dir;
    return {};
}

}  // namespace orva
