#pragma once

#include <memory>

namespace varnette::state {

// Answers whether the owner of a Liveness is still alive. Cheap to copy; a coroutine keeps one
// in its frame and checks it after each co_await, before it touches its owner again.
class LivenessToken {
public:
    LivenessToken() = default;

    bool isAlive() const { return m_alive && *m_alive; }
    explicit operator bool() const { return isAlive(); }

private:
    friend class Liveness;
    explicit LivenessToken(std::shared_ptr<const bool> alive)
        : m_alive(std::move(alive)) {}

    std::shared_ptr<const bool> m_alive;
};

// Held by an owner whose coroutines may resume after it is gone. Ends when end() is called
// (an owner that is disposed before it is destroyed) or when it is destroyed; the flag
// itself lives on in the tokens, so checking a token never touches the owner.
class Liveness {
public:
    Liveness()
        : m_alive(std::make_shared<bool>(true)) {}
    ~Liveness() { end(); }
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;

    LivenessToken token() const { return LivenessToken(m_alive); }
    bool isAlive() const { return *m_alive; }
    void end() { *m_alive = false; }

private:
    std::shared_ptr<bool> m_alive;
};

} // namespace varnette::state
