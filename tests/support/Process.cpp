/*
 * Runs a command as a child process whose standard output and error go to a scratch file, and
 * reads facts about it from /proc. The exit status is collected once and cached, and that cache
 * decides whether the process may still be signalled or waited for.
 */
#include "tests/support/Process.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t spawn(StringList command, const std::filesystem::path& output)
{
    // Built before the fork, because allocating in the child of a threaded process can deadlock.
    // The pointers refer to this function's own copy of the command.
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("Cannot start " + command.front());
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes leaves nothing running
        const int file = ::open(output.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ::dup2(file, STDOUT_FILENO);
        ::dup2(file, STDERR_FILENO);
        ::execvp(arguments.front(), arguments.data());
        ::_exit(127);
    }
    return child;
}

std::filesystem::path procFolder(pid_t process)
{
    return "/proc/" + std::to_string(process);
}

}  // namespace

// The scratch folder is declared before the id, so the output file exists when the child opens it
// without O_CREAT.
Process::Process(const StringList& command) : id_(spawn(command, scratch_.write("output", ""))) {}

Process::~Process()
{
    // Asked first, so that it can clean up: Xvfb has a socket to remove, and nginx has workers.
    signal(SIGTERM);
    // Up to 1000 polls, 2 ms apart, give it about two seconds before SIGKILL.
    for (int tries = 0; !status_ && tries < 1000; ++tries) {
        if (::waitpid(id_, nullptr, WNOHANG) == id_)
            return;
        ::usleep(2000);
    }
    signal(SIGKILL);
    wait();
}

void Process::signal(int number) const
{
    // Once reaped, the id may pass to another process, so nothing is sent.
    if (!status_)
        ::kill(id_, number);
}

int Process::wait()
{
    if (!status_) {
        int status = 0;
        ::waitpid(id_, &status, 0);
        // A child killed by SIGTERM, number 15, gives 143.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return *status_;
}

size_t Process::count(std::string_view what) const
{
    const std::filesystem::directory_iterator entries(procFolder(id_) / what);
    return static_cast<size_t>(std::distance(begin(entries), end(entries)));
}

double Process::peakMebibytes() const
{
    const std::string status = readFile(procFolder(id_) / "status");
    // The conversion skips the padding and stops at the unit: 20480 kB gives 20.
    return std::stod(status.substr(status.find("VmHWM:") + 6)) / 1024;
}

bool Process::asleep() const
{
    const std::filesystem::directory_iterator threads(procFolder(id_) / "task");
    return std::ranges::all_of(threads, [](const std::filesystem::path& thread) {
        return readFile(thread / "status").find("State:\tS") != std::string::npos;
    });
}

std::string outputOf(const StringList& command)
{
    Process process(command);
    process.wait();
    return process.output();
}
