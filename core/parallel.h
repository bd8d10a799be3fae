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
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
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

}  // namespace orva
