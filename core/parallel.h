// Work shared out between the processor's cores.
//
// parallelFor(n, body) runs body(begin, end, worker) over consecutive slices
// of [0, n), one slice per worker, the calling thread taking the first. The
// slices depend only on n and the number of workers, so a body that writes
// each index's result into its own place gives the same figures on any
// number of threads. An exception thrown by a body (a Fault, Cancelled, a
// library error) is rethrown on the calling thread once every worker has
// ended; the first one thrown wins.
//
// parallelInOrder(n, make, take) streams: make(i) runs on the workers, each
// taking the next index as it becomes free, and take(i, result) runs on the
// calling thread for i = 0, 1, …, n − 1 in that order, as soon as result i
// and every one before it are made. At most `ahead` results wait to be taken
// at any time (a worker that runs too far ahead waits), so the memory held
// does not grow with n. An exception from make or take stops the work: no
// further index is started, the workers end, and it is rethrown on the
// calling thread; the first one thrown wins.
//
// shareTasks(n, run) runs run(i) once for every task i of [0, n), on the
// calling thread and on helper threads, each taking the next task not yet
// taken. The calling thread never waits for a helper that has not begun a
// task: it takes every task left itself, and waits only for the tasks a
// helper has begun. Where every core is busy with other work and a helper is
// not given one soon, the calling thread does the work alone, about as fast
// as without helpers, instead of waiting for the helper's turn; a helper
// that starts late finds nothing left and ends (it holds nothing of the
// caller's). run(i) should write task i's result into a place of its own. An
// exception thrown by a task is rethrown on the calling thread once every
// task begun has ended; the first one thrown wins.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace orva {

// The number of workers to use: the processor's cores, at most `limit`.
inline unsigned workerCount(unsigned limit = 8) {
    return std::max(1u, std::min(std::thread::hardware_concurrency(), limit));
}

template <class Body>
void parallelFor(std::size_t n, Body&& body, unsigned workers = workerCount()) {
    workers = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(workers, n)));
    std::exception_ptr first;
    std::mutex guard;
    auto run = [&](unsigned w) {
        const std::size_t begin = n * w / workers, end = n * (w + 1) / workers;
        try {
            body(begin, end, w);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(guard);
            if (!first) first = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(workers - 1);
    for (unsigned w = 1; w < workers; ++w) helpers.emplace_back(run, w);
    run(0);
    for (std::thread& t : helpers) t.join();
    if (first) std::rethrow_exception(first);
}

template <class Make, class Take>
void parallelInOrder(std::size_t n, Make&& make, Take&& take, unsigned workers = workerCount(), std::size_t ahead = 0) {
    using Result = std::invoke_result_t<Make&, std::size_t>;
    if (n == 0) return;
    workers = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(workers, n)));
    // Enough results in waiting that no worker stalls while the taker
    // catches up, few enough to be nothing beside one data set.
    if (ahead == 0) ahead = 4 * static_cast<std::size_t>(workers);
    ahead = std::max<std::size_t>(ahead, workers);

    std::mutex guard;
    std::condition_variable madeOne, tookOne;
    std::vector<std::optional<Result>> waiting(ahead);  // result i waits in slot i % ahead
    std::size_t next = 0;                             // the next index to start
    std::size_t taken = 0;                            // the results taken so far
    std::exception_ptr first;
    auto stop = [&](std::exception_ptr e) {
        const std::lock_guard<std::mutex> lock(guard);
        if (!first) first = e;
        madeOne.notify_all();
        tookOne.notify_all();
    };

    auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock<std::mutex> lock(guard);
                // An index is started only when its slot is free: the taker
                // has taken the result that held it.
                tookOne.wait(lock, [&] { return first || next >= n || next < taken + ahead; });
                if (first || next >= n) return;
                i = next++;
            }
            try {
                std::optional<Result> made(make(i));
                const std::lock_guard<std::mutex> lock(guard);
                waiting[i % ahead] = std::move(made);
                madeOne.notify_all();
            } catch (...) {
                stop(std::current_exception());
                return;
            }
        }
    };

    std::vector<std::thread> helpers;
    helpers.reserve(workers);
    try {
        for (unsigned w = 0; w < workers; ++w) helpers.emplace_back(work);
    } catch (...) {
        stop(std::current_exception());  // no thread to be had: the ones started end
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock<std::mutex> lock(guard);
            madeOne.wait(lock, [&] { return first || waiting[i % ahead].has_value(); });
            if (first) break;
            result = std::move(waiting[i % ahead]);
            waiting[i % ahead].reset();
            taken = i + 1;
            tookOne.notify_all();
        }
        try {
            take(i, std::move(*result));
        } catch (...) {
            stop(std::current_exception());
            break;
        }
    }
    for (std::thread& t : helpers) t.join();
    if (first) std::rethrow_exception(first);
}

template <class Run>
void shareTasks(std::size_t n, Run&& run, unsigned workers = workerCount()) {
    // What the helpers share with the caller, kept alive by whoever ends last.
    struct Shared {
        std::mutex guard;
        std::condition_variable ended;
        std::size_t next = 0;     // the next task to take
        std::size_t n = 0;
        std::size_t running = 0;  // tasks begun by helpers and not yet ended
        std::function<void(std::size_t)> run;  // called only for a task taken before next reached n
        std::exception_ptr first;
    };
    if (n == 0) return;
    const auto shared = std::make_shared<Shared>();
    shared->n = n;
    shared->run = [&run](std::size_t i) { run(i); };
    workers = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(workers, n)));
    for (unsigned w = 1; w < workers; ++w) {
        try {
            std::thread([shared] {
                Shared& sh = *shared;
                std::unique_lock<std::mutex> lock(sh.guard);
                while (sh.next < sh.n) {
                    const std::size_t i = sh.next++;
                    ++sh.running;
                    lock.unlock();
                    std::exception_ptr e;
                    try {
                        sh.run(i);
                    } catch (...) {
                        e = std::current_exception();
                    }
                    lock.lock();
                    if (e && !sh.first) sh.first = e;
                    --sh.running;
                    sh.ended.notify_all();
                }
            }).detach();
        } catch (const std::system_error&) {
            break;  // no thread to be had: the caller takes every task
        }
    }
    Shared& sh = *shared;
    std::unique_lock<std::mutex> lock(sh.guard);
    while (sh.next < sh.n) {
        const std::size_t i = sh.next++;
        lock.unlock();
        std::exception_ptr e;
        try {
            run(i);
        } catch (...) {
            e = std::current_exception();
        }
        lock.lock();
        if (e && !sh.first) sh.first = e;
    }
    // Every task is taken: wait for those a helper has begun, after which no
    // helper calls run again.
    sh.ended.wait(lock, [&] { return sh.running == 0; });
    if (sh.first) std::rethrow_exception(sh.first);
}

}  // namespace orva
