/*
 * Starts programs with posix_spawn, either to their end with the output collected or in the
 * background for as long as an object lives. Both ways go through spawn, which builds the argument
 * and environment lists. A finished run sends its output to files in a temporary folder and reads
 * them back after the wait, so a program with much output cannot block on a full pipe.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

std::vector<std::string> environmentWith(const std::vector<EnvChange>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool changed = false;
        // The "=" belongs to the comparison: a change to HOME must not drop HOME_DIR.
        for (const EnvChange& c : changes) changed = changed || entry.rfind(c.first + "=", 0) == 0;
        if (!changed) env.push_back(entry);
    }
    for (const EnvChange& c : changes)
        if (c.second) env.push_back(c.first + "=" + c.second);
    return env;
}

// The pointers lead into texts, which must outlive them and stay unchanged. The closing null marks
// the end of the list for posix_spawn.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts path with args; the file actions say where its standard streams go.
pid_t spawn(const std::string& path, const std::vector<std::string>& args,
            const std::vector<EnvChange>& env, const posix_spawn_file_actions_t* actions) {
    // By convention the first argument is the program's own path.
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> environment = environmentWith(env);
    std::vector<char*> argv = pointersTo(all);
    std::vector<char*> envp = pointersTo(environment);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const std::vector<EnvChange>& env, const std::string& workDir) {
    TempDir streams;
    const std::string out = streams.file("out");
    const std::string err = streams.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added, so the output files are open before the folder
    // changes.
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    const pid_t pid = spawn(path, args, env, &actions);
    posix_spawn_file_actions_destroy(&actions);

    ProgramResult result;
    if (pid <= 0) {
        result.err = "cannot start " + path + ": " + std::strerror(errno);
        return result;
    }
    int status = 0;
    // A program ended by a signal has no exit status, and the result keeps its -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = readAll(out);
    result.err = readAll(err);
    return result;
}

ProgramResult runProgramWithShellArgs(const std::string& path, const std::string& shellArgs,
                                      const std::vector<EnvChange>& env) {
    // With exec the program takes the shell's place, so the status waited for is its own. The path
    // is quoted as one word, while shellArgs is left for the shell to split.
    return runProgram("/bin/sh", {"-c", "exec '" + path + "' " + shellArgs}, env);
}

RunningProgram::RunningProgram(const std::string& path, const std::vector<std::string>& args,
                               const std::vector<EnvChange>& env)
    : pid_(spawn(path, args, env, nullptr)) {}

RunningProgram::~RunningProgram() {
    // A failed start leaves -1, and kill with -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

bool RunningProgram::running() const {
    // With WNOHANG, 0 means the child has not ended. Its pid, returned once it has, and -1 on
    // later calls both count as not running.
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}
