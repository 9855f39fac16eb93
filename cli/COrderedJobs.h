#pragma once
// Runs one piece of work for each index on several threads and hands the
// results over on the calling thread in the order of the indices, each as
// soon as it and all before it are done: the output of a parallel run reads
// as that of a run one file after the other.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

template <typename Result>
class COrderedJobs {
public:
    // work(worker, index) runs on worker 0 to workers - 1, each worker on one
    // thread; deliver(index, result) runs here. An exception of a piece of
    // work is thrown here, in its turn, once the threads have stopped.
    static void Run(std::size_t count, unsigned workers,
                    const std::function<Result(unsigned, std::size_t)>& work,
                    const std::function<void(std::size_t, Result&)>& deliver) {
        if (workers <= 1 || count <= 1) {
            for (std::size_t i = 0; i < count; ++i) {
                Result result = work(0, i);
                deliver(i, result);
            }
            return;
        }
        COrderedJobs jobs(count);
        std::vector<std::thread> threads;
        const unsigned used = static_cast<unsigned>(std::min<std::size_t>(workers, count));
        for (unsigned w = 0; w < used; ++w) threads.emplace_back([&jobs, &work, w] { jobs.Work(w, work); });
        std::exception_ptr failure;
        for (std::size_t i = 0; i < count && !failure; ++i) {
            std::unique_lock<std::mutex> lock(jobs.m_mutex);
            jobs.m_done.wait(lock, [&] { return jobs.m_results[i].has_value() || jobs.m_failures[i]; });
            if (jobs.m_failures[i]) {
                failure = jobs.m_failures[i];
                break;
            }
            Result result = std::move(*jobs.m_results[i]);
            jobs.m_results[i].reset();
            lock.unlock();
            try {
                deliver(i, result);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        {
            const std::lock_guard<std::mutex> lock(jobs.m_mutex);
            jobs.m_stopped = true;
        }
        for (std::thread& thread : threads) thread.join();
        if (failure) std::rethrow_exception(failure);
    }

private:
    explicit COrderedJobs(std::size_t count) : m_results(count), m_failures(count) {}

    void Work(unsigned worker, const std::function<Result(unsigned, std::size_t)>& work) {
        for (;;) {
            std::size_t i = 0;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stopped || m_next == m_results.size()) return;
                i = m_next++;
            }
            std::optional<Result> result;
            std::exception_ptr failure;
            try {
                result.emplace(work(worker, i));
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_results[i] = std::move(result);
                m_failures[i] = failure;
            }
            m_done.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<std::optional<Result>> m_results;
    std::vector<std::exception_ptr> m_failures;
    std::size_t m_next = 0;
    bool m_stopped = false;
};
