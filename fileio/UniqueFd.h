#pragma once
// A POSIX file descriptor, closed when its owner goes.
#include <unistd.h>

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    // Closes the one held (its error unseen) and holds fd instead.
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    explicit operator bool() const { return m_fd >= 0; }

    // Closes now and tells whether the close reported an error (a late write error).
    bool Close() {
        if (m_fd < 0) return true;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};
