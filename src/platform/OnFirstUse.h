#pragma once

#include <functional>
#include <utility>

// A window made the first time it is needed and then kept for the whole run, so that a program's start
// does not wait for windows the user may never open. The maker gives the window its parent, which owns
// it from then on.
template <class Window>
class OnFirstUse {
public:
    explicit OnFirstUse(std::function<Window*()> make) : make_(std::move(make)) {}
    OnFirstUse(const OnFirstUse&) = delete;
    OnFirstUse& operator=(const OnFirstUse&) = delete;

    Window* get() {
        if (window_ == nullptr) {
            window_ = make_();
        }
        return window_;
    }
    Window* operator->() { return get(); }
    Window& operator*() { return *get(); }
    // Whether the window has been made yet.
    bool Made() const { return window_ != nullptr; }

private:
    std::function<Window*()> make_;
    Window* window_ = nullptr;
};
