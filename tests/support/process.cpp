/*
 * Runs child programs for tests over pipes. run_process forks and wires pipes to the child's
 * standard streams. It then polls in one loop, feeding input and collecting output until both
 * outputs close or time runs out, and reaps the child. Background_Process keeps a child running,
 * with read_lines_until taking lines from its output on demand, wait reaping it with a time limit,
 * and the destructor killing and reaping a child still running.
 */
#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

// Both ends are close-on-exec, so after exec the child keeps only the copies that dup2 puts on 0,
// 1 and 2, since dup2 clears the flag.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe()
    {
        if (::pipe2(fd, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
    }
    ~Pipe()
    {
        close_end(0);
        close_end(1);
    }
    void close_end(int i)
    {
        if (fd[i] >= 0)
            ::close(fd[i]);
        fd[i] = -1;
    }
};

// In the child: the given descriptors become its standard streams.
[[noreturn]] void exec_child(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& working_directory, int in, int out, int err)
{
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // 126 for a failed chdir and 127 for a failed exec reach the parent as the child's exit code.
    if (!working_directory.empty() && ::chdir(working_directory.c_str()) != 0)
        ::_exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

int exit_code_of(int status)
{
    // A child ended by a signal has no exit code and gets -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int milliseconds_until(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamped at 0 so that a passed deadline never gives poll a negative, endless timeout.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

Process_Result run_process(const std::string& program, const std::vector<std::string>& arguments,
                           const Process_Options& options)
{
    Pipe in, out, err;
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        exec_child(program, arguments, options.working_directory, in.fd[0], out.fd[1], err.fd[1]);

    // The parent drops the child's ends; if a write end stayed open here, the read would never see
    // end of file.
    in.close_end(0);
    out.close_end(1);
    err.close_end(1);
    ::fcntl(in.fd[1], F_SETFL, O_NONBLOCK);

    Process_Result result;
    std::size_t written = 0;
    // With no input, the child's stdin closes at once so that it sees end of input.
    if (options.input.empty() && !options.keep_input_open)
        in.close_end(1);

    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // On time out the child is killed and the loop left, and exit_code keeps the value
        // Process_Result gives it.
        if (left.count() <= 0) {
            result.timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3];
        int n = 0;
        int idx_out = -1, idx_err = -1, idx_in = -1;
        if (out.fd[0] >= 0) { fds[n] = {out.fd[0], POLLIN, 0}; idx_out = n++; }
        if (err.fd[0] >= 0) { fds[n] = {err.fd[0], POLLIN, 0}; idx_err = n++; }
        // The input pipe is watched only while bytes remain to be written.
        if (in.fd[1] >= 0 && written < options.input.size()) {
            fds[n] = {in.fd[1], POLLOUT, 0};
            idx_in = n++;
        }
        const int ready = ::poll(fds, static_cast<nfds_t>(n), static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
        if (ready <= 0)
            continue;
        char buffer[65536];
        auto drain = [&](int idx, Pipe& p, std::string& sink) {
            // POLLHUP and POLLERR also lead to a read, which then returns 0 or fails and closes
            // the end; the loop ends once both outputs are closed.
            if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR)))
                return;
            const ssize_t got = ::read(p.fd[0], buffer, sizeof buffer);
            if (got > 0)
                sink.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                p.close_end(0);
        };
        drain(idx_out, out, result.out);
        drain(idx_err, err, result.err);
        // The pipe is non-blocking, so a write takes only what fits; EAGAIN and EINTR leave the
        // rest for the next round.
        if (idx_in >= 0 && (fds[idx_in].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t put = ::write(in.fd[1], options.input.data() + written,
                                        options.input.size() - written);
            if (put > 0)
                written += static_cast<std::size_t>(put);
            if (put < 0 && errno != EAGAIN && errno != EINTR)
                in.close_end(1);
            if (written == options.input.size() && !options.keep_input_open)
                in.close_end(1);
        }
    }
    // Closes stdin once the loop is over, even when keep_input_open held it open.
    in.close_end(1);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!result.timed_out)
        result.exit_code = exit_code_of(status);
    return result;
}

Background_Process::Background_Process(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& working_directory)
{
    Pipe out;
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing < 0)
        throw std::runtime_error("cannot open /dev/null");
    pid_ = ::fork();
    if (pid_ == 0)
        exec_child(program, arguments, working_directory, nothing, out.fd[1], 2);
    ::close(nothing);
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    // The process takes the read end and clears it in the Pipe, whose destructor then closes only
    // the write end.
    out_ = out.fd[0];
    out.fd[0] = -1;
}

Background_Process::~Background_Process()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (out_ >= 0)
        ::close(out_);
}

bool Background_Process::read_lines_until(const std::string& last, std::vector<std::string>& lines,
                                          std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::size_t end;
        // Whole lines already buffered are handled first. The line equal to last is consumed and
        // not stored, and text after it stays in pending_ for the next call.
        while ((end = pending_.find('\n')) != std::string::npos) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (line == last)
                return true;
            lines.push_back(line);
        }
        pollfd ready{out_, POLLIN, 0};
        const int left = milliseconds_until(deadline);
        if (left == 0 || out_ < 0)
            return false;
        if (::poll(&ready, 1, left) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(out_, buffer, sizeof buffer);
        // End of file or a read error gives false; an interrupted read tries again.
        if (got == 0 || (got < 0 && errno != EINTR))
            return false;
        if (got > 0)
            pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void Background_Process::send_signal(int signal)
{
    if (pid_ > 0)
        ::kill(pid_, signal);
}

bool Background_Process::wait(int& exit_code, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        // WNOHANG looks without blocking. A reaped child's code is kept and pid_ set to -1, so
        // later waits return the same code and the destructor kills nothing.
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == pid_) {
            exit_code_ = exit_code_of(status);
            pid_ = -1;
            break;
        }
        if (ended < 0 && errno != EINTR)
            return false;
        if (milliseconds_until(deadline) == 0)
            return false;
        // waitpid cannot wait with a time limit; a short nap between looks.
        ::poll(nullptr, 0, 10);
    }
    exit_code = exit_code_;
    return true;
}

} // namespace test_support
