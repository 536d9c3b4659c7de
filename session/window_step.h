#pragma once
// One piece of work handed to the window's thread. Small work, which is what a
// stream posts for every telegram, lives inside the step itself rather than on
// the heap, so handing it over costs no allocation of its own; larger work is
// kept in a std::function.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace vantrel {

class WindowStep {
public:
    static constexpr std::size_t kInlineBytes = 96;

    WindowStep() = default;
    template <class Work, class = std::enable_if_t<!std::is_same_v<std::decay_t<Work>, WindowStep>>>
    WindowStep(Work&& work) {  // NOLINT: implicit, a lambda is a step
        using Stored = std::decay_t<Work>;
        if constexpr (KeptInside<Stored>()) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<Work>(work));
            ops_ = &kOps<Stored>;
        } else {
            using Boxed = std::function<void()>;
            ::new (static_cast<void*>(storage_)) Boxed(std::forward<Work>(work));
            ops_ = &kOps<Boxed>;
        }
    }
    WindowStep(WindowStep&& other) noexcept { TakeFrom(other); }
    WindowStep& operator=(WindowStep&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    WindowStep(const WindowStep&) = delete;
    WindowStep& operator=(const WindowStep&) = delete;
    ~WindowStep() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->run(storage_); }

private:
    struct Ops {
        void (*run)(void* work);
        void (*moveTo)(void* from, void* to) noexcept;  // and ends the one moved from
        void (*destroy)(void* work) noexcept;
    };
    template <class Stored>
    static constexpr bool KeptInside() {
        return sizeof(Stored) <= kInlineBytes && alignof(Stored) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Stored>;
    }
    template <class Stored>
    static constexpr Ops kOps{
        [](void* work) { (*static_cast<Stored*>(work))(); },
        [](void* from, void* to) noexcept {
            ::new (to) Stored(std::move(*static_cast<Stored*>(from)));
            static_cast<Stored*>(from)->~Stored();
        },
        [](void* work) noexcept { static_cast<Stored*>(work)->~Stored(); },
    };

    void TakeFrom(WindowStep& other) noexcept {
        if (!other.ops_) return;
        other.ops_->moveTo(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

}  // namespace vantrel
