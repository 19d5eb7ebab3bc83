#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Running a built program as a user would: its path, a finished run with its
// exit status and output, or a program left running (a window) until the test
// is done with it. No window toolkit here.
//
// Glossary: a program's name is its target's name ("terrava"); the tests
// that run programs get their paths from the CMake helper (fieldview_test
// with PROGRAMS), which also builds the programs first.

// The path of the built program, or a failed test and "" when the test was
// not given it. Inline: it reads the definition the helper gives each test.
inline std::string programPath(std::string_view name) {
#ifdef FIELDVIEW_PROGRAMS
    std::string_view rest = FIELDVIEW_PROGRAMS;  // "name=path|name=path"
#else
    std::string_view rest;
#endif
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        const std::string_view entry = rest.substr(0, bar);
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos && entry.substr(0, equals) == name)
            return std::string(entry.substr(equals + 1));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    ADD_FAILURE() << "the test was not given the program " << name << " (fieldview_test PROGRAMS)";
    return "";
}

// Changes to the environment of a run: a variable set to a value, or left out
// when the value is null.
using EnvChange = std::pair<std::string, const char*>;

struct ProgramResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the program to its end with args, no standard input, the environment
// changed as given, in workDir (empty: this process's folder). Its output is
// kept outside workDir.
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const std::vector<EnvChange>& env = {}, const std::string& workDir = "");

// The same through /bin/sh, for arguments written as shell words ("--export
// 'out.png' --size 10,10").
ProgramResult runProgramWithShellArgs(const std::string& path, const std::string& shellArgs,
                                      const std::vector<EnvChange>& env = {});

// A program started in the background; stopped (SIGTERM) when the object goes.
class RunningProgram {
public:
    RunningProgram(const std::string& path, const std::vector<std::string>& args,
                   const std::vector<EnvChange>& env = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() const;

private:
    pid_t pid_ = -1;
};
