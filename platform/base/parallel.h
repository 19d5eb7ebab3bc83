#pragma once
// The one way work is shared among threads: the caller gives the thread count, so a test
// chooses it and not the machine, and nothing a task throws escapes its thread.
//
// Glossary:
//   task    one piece of a job, numbered from 0; the tasks of a job may run in any order
//           and at the same time, each exactly once
//   worker  one of the threads a job runs on, numbered from 0; worker 0 is the calling
//           thread. A task is told its worker, so that state kept per worker (a scratch
//           row, a builder, a painter) is used by one thread at a time
//
// A thread the system cannot give (none to be had, no memory for one) is not waited for:
// the workers there are take its share, so a job comes out the same on any number of
// threads. The first exception a task throws (first in time) is rethrown on the calling
// thread once every thread has been joined; no task starts after it.

#include <functional>

namespace base {

inline constexpr int kMostThreads = 64;

// Runs task(k, worker) for every k in [0, tasks) on min(threads, tasks) workers (at least
// one, at most kMostThreads); each worker takes the lowest task not yet taken. Returns
// when every task has run, or rethrows the first exception as above. With one worker the
// tasks run in order on the calling thread.
void runTasks(int tasks, int threads, const std::function<void(int task, int worker)>& task);

// The threads a job of `work` units runs on: `requested` when it is 1 or more (at most
// kMostThreads); otherwise (0, automatic) the processors the process may use, at most
// `most`, and 1 when the work is below `enough`, where a second thread costs more than
// it saves.
int threadCountFor(int requested, double work, double enough, int most = kMostThreads);

}  // namespace base
