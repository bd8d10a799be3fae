// Work shared between cores and handed back in order (core/parallel.h): the
// results taken in index order whatever the workers' timing, never more
// than `ahead` of them waiting, and an exception from either side stopping
// the work and reaching the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/parallel.h"

namespace orva {
namespace {

// A short, index-dependent pause, so that later indices often finish first.
void jitter(std::size_t i) {
    std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 13 * 50));
}

TEST(ParallelInOrder, TakesEveryResultOnceInIndexOrderOnAnyNumberOfWorkers) {
    for (const unsigned workers : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE(workers);
        const std::size_t n = 200;
        std::vector<std::atomic<int>> made(n);
        std::vector<std::size_t> order;
        parallelInOrder(
            n,
            [&](std::size_t i) {
                jitter(i);
                ++made[i];
                return i * i;
            },
            [&](std::size_t i, std::size_t square) {
                EXPECT_EQ(square, i * i);
                order.push_back(i);
            },
            workers);
        ASSERT_EQ(order.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(order[i], i);
            EXPECT_EQ(made[i], 1);
        }
    }
}

TEST(ParallelInOrder, HoldsAtMostAheadResultsWhileTheTakerIsSlow) {
    const std::size_t n = 120, ahead = 5;
    std::atomic<long> waiting{0}, most{0};
    parallelInOrder(
        n,
        [&](std::size_t i) {
            // Made and not yet taken, this one included.
            const long now = ++waiting;
            long seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            return i;
        },
        [&](std::size_t, std::size_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            --waiting;
        },
        4, ahead);
    EXPECT_LE(most.load(), static_cast<long>(ahead) + 1);  // + the one being taken
    EXPECT_GE(most.load(), 2);                              // the workers did run ahead
}

TEST(ParallelInOrder, AFailureStopsTheWorkAndReachesTheCaller) {
    struct Case {
        const char* what;
        bool inMake;  // else in take
    };
    for (const Case c : {Case{"make", true}, Case{"take", false}}) {
        SCOPED_TRACE(c.what);
        const std::size_t n = 10000, failAt = 50, ahead = 8;
        std::atomic<std::size_t> started{0};
        std::vector<std::size_t> taken;
        auto run = [&] {
            parallelInOrder(
                n,
                [&](std::size_t i) {
                    ++started;
                    if (c.inMake && i == failAt) throw std::runtime_error("make");
                    return i;
                },
                [&](std::size_t i, std::size_t) {
                    if (!c.inMake && i == failAt) throw std::runtime_error("take");
                    taken.push_back(i);
                },
                2, ahead);
        };
        EXPECT_THROW(run(), std::runtime_error);
        // What was taken was taken in order, and nothing from the failure on;
        // a failure in take comes after every result before it.
        if (c.inMake) EXPECT_LE(taken.size(), failAt);
        else EXPECT_EQ(taken.size(), failAt);
        for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
        // No index was started beyond what the waiting room allows.
        EXPECT_LE(started.load(), failAt + ahead + 2);
    }
}

TEST(ParallelInOrder, NothingToDo) {
    bool called = false;
    parallelInOrder(
        0, [&](std::size_t) { called = true; return 0; }, [&](std::size_t, int) { called = true; });
    EXPECT_FALSE(called);
}

// Tasks shared between the caller and helpers (shareTasks): each runs once,
// whoever takes it, some on the caller's own thread; when the caller returns
// no task is still running; a failing task's exception reaches the caller
// after every task begun has ended.
TEST(ShareTasks, RunsEveryTaskOnceAndEndsWithTheLast) {
    for (const unsigned workers : {1u, 2u, 8u}) {
        for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{37}}) {
            SCOPED_TRACE(::testing::Message() << workers << " workers, " << n << " tasks");
            std::vector<std::atomic<int>> ran(n);
            std::atomic<int> running{0}, onCaller{0};
            const std::thread::id caller = std::this_thread::get_id();
            shareTasks(
                n,
                [&](std::size_t i) {
                    ++running;
                    jitter(i);
                    ++ran[i];
                    if (std::this_thread::get_id() == caller) ++onCaller;
                    --running;
                },
                workers);
            EXPECT_EQ(running.load(), 0);
            for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(ran[i].load(), 1) << i;
            // With one worker, the caller alone.
            if (workers == 1) {
                EXPECT_EQ(onCaller.load(), static_cast<int>(n));
            }
        }
    }
    std::atomic<int> running{0};
    EXPECT_THROW(shareTasks(
                     20,
                     [&](std::size_t i) {
                         ++running;
                         jitter(i);
                         --running;
                         if (i == 5) throw std::runtime_error("task 5");
                     },
                     2),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}

}  // namespace
}  // namespace orva
