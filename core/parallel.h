// Work shared out between the processor's cores.
//
// parallelFor(n, body) runs body(begin, end, worker) over consecutive slices
// of [0, n), one slice per worker, the calling thread taking the first. The
// slices depend only on n and the number of workers, so a body that writes
// each index's result into its own place gives the same figures on any
// number of threads. An exception thrown by a body (a Fault, Cancelled, a
// library error) is rethrown on the calling thread once every worker has
// ended; the first one thrown wins.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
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

}  // namespace orva
