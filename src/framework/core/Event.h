#pragma once
// Ordered multicast events. A handler is a (receiver, member function) pair compared by both,
// so the operation that was added is the one that is removed. The handler list is an
// immutable snapshot replaced on every change: a raise keeps the list it started with, so
// handlers that add or remove handlers during a raise only affect the next raise.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace pm::framework {

namespace detail {

// Member function pointers are at most two words on the ABIs we build for.
constexpr std::size_t kMethodStorage = 2 * sizeof(void*);

template <class Thunk>
struct Handler {
    void* receiver = nullptr;
    Thunk thunk = nullptr;
    alignas(void*) unsigned char method[kMethodStorage] = {};
    // The member function resolved for this receiver, called with `self` as its object, so a
    // raise makes one indirect call instead of two; null where it cannot be resolved.
    void* direct = nullptr;
    void* self = nullptr;

    bool operator==(const Handler& other) const {
        return receiver == other.receiver && thunk == other.thunk &&
               std::memcmp(method, other.method, kMethodStorage) == 0;
    }
};

// The class a member function pointer belongs to.
template <class M>
struct MemberClass;
template <class R, class K, class... A>
struct MemberClass<R (K::*)(A...)> {
    using type = K;
};
template <class R, class K, class... A>
struct MemberClass<R (K::*)(A...) const> {
    using type = const K;
};

// Resolves a member function pointer for one object as the Itanium C++ ABI lays it out on
// x86-64: {function address or 1 + vtable offset, this adjustment}. Virtual functions and
// other ABIs keep the slower call through the member pointer.
inline void resolveDirect(void* receiver, const unsigned char* method, void*& direct, void*& self) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    std::uintptr_t ptr = 0;
    std::ptrdiff_t adjust = 0;
    std::memcpy(&ptr, method, sizeof ptr);
    std::memcpy(&adjust, method + sizeof ptr, sizeof adjust);
    if (ptr & 1) {
        direct = nullptr;
        self = nullptr;
        return;
    }
    self = static_cast<char*>(receiver) + adjust;
    direct = reinterpret_cast<void*>(ptr);
#else
    (void)receiver;
    (void)method;
    direct = nullptr;
    self = nullptr;
#endif
}

// A single-threaded, reference-counted immutable list. The count is a plain integer: all
// events live on the main loop, and an atomic count would double the cost of a small raise.
template <class H>
class HandlerList {
public:
    static HandlerList* make(std::vector<H> handlers) {
        auto* list = new HandlerList();  // owned by the intrusive count below
        list->handlers_ = std::move(handlers);
        return list;
    }
    void retain() { ++count_; }
    void release() {
        if (--count_ == 0) delete this;
    }
    const std::vector<H>& handlers() const { return handlers_; }

private:
    HandlerList() = default;
    std::vector<H> handlers_;
    int count_ = 1;
};

template <class H>
class ListRef {
public:
    ListRef() = default;
    explicit ListRef(HandlerList<H>* adopted) : list_(adopted) {}
    ListRef(const ListRef& other) : list_(other.list_) {
        if (list_) list_->retain();
    }
    ListRef(ListRef&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
    ListRef& operator=(ListRef other) noexcept {
        std::swap(list_, other.list_);
        return *this;
    }
    ~ListRef() {
        if (list_) list_->release();
    }
    HandlerList<H>* get() const { return list_; }

private:
    HandlerList<H>* list_ = nullptr;
};

template <class R, class... Args>
class EventBase {
public:
    using Thunk = R (*)(void* receiver, const unsigned char* method, Args... args);
    using HandlerType = Handler<Thunk>;

    // Appends the handler; adding it twice makes it run twice per raise.
    template <class C, class M>
    void add(C* receiver, M method) {
        auto handler = makeHandler(receiver, method);
        std::vector<HandlerType> next;
        if (auto* list = list_.get()) next = list->handlers();
        next.push_back(handler);
        list_ = detail::ListRef<HandlerType>(detail::HandlerList<HandlerType>::make(std::move(next)));
    }

    // Takes out the last equal handler; an unknown handler leaves the list as it is.
    template <class C, class M>
    void remove(C* receiver, M method) {
        auto* list = list_.get();
        if (!list) return;
        auto handler = makeHandler(receiver, method);
        const auto& current = list->handlers();
        for (std::size_t i = current.size(); i-- > 0;) {
            if (!(current[i] == handler)) continue;
            if (current.size() == 1) {
                list_ = {};
                return;
            }
            std::vector<HandlerType> next = current;
            next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
            list_ = detail::ListRef<HandlerType>(detail::HandlerList<HandlerType>::make(std::move(next)));
            return;
        }
    }

    // An event with no handler is "absent"; raisers test this before raising.
    bool absent() const { return list_.get() == nullptr; }
    explicit operator bool() const { return !absent(); }
    std::size_t handlerCount() const { return list_.get() ? list_.get()->handlers().size() : 0; }
    void clear() { list_ = {}; }

protected:
    template <class C, class M>
    static HandlerType makeHandler(C* receiver, M method) {
        static_assert(sizeof(M) <= kMethodStorage, "member function pointer too large");
        HandlerType handler;
        handler.receiver = static_cast<void*>(receiver);
        std::memcpy(handler.method, &method, sizeof(M));
        handler.thunk = [](void* r, const unsigned char* stored, Args... args) -> R {
            M m;
            std::memcpy(&m, stored, sizeof(M));
            return (static_cast<C*>(r)->*m)(args...);
        };
        if constexpr (std::is_void_v<R> && sizeof(M) == kMethodStorage) {
            // The object as the member function's own class sees it, before its adjustment.
            using K = typename MemberClass<M>::type;
            auto* asMember = const_cast<void*>(static_cast<const void*>(static_cast<K*>(receiver)));
            resolveDirect(asMember, handler.method, handler.direct, handler.self);
        }
        return handler;
    }

    detail::ListRef<HandlerType> list_;
};

}  // namespace detail

// Event<Args...>: handlers return nothing.
template <class... Args>
class Event : public detail::EventBase<void, Args...> {
public:
    void raise(Args... args) const {
        detail::ListRef<typename Event::HandlerType> snapshot = this->list_;
        auto* list = snapshot.get();
        if (!list) return;
        for (const auto& h : list->handlers()) call(h, args...);
    }

private:
    static void call(const typename Event::HandlerType& h, Args... args) {
        if (h.direct) {
            reinterpret_cast<void (*)(void*, Args...)>(h.direct)(h.self, args...);
        } else {
            h.thunk(h.receiver, h.method, args...);
        }
    }
};

// A function-valued event: the raise yields the last handler's result, or nothing when absent.
template <class R, class... Args>
class FunctionEvent : public detail::EventBase<R, Args...> {
public:
    std::optional<R> raise(Args... args) const {
        detail::ListRef<typename FunctionEvent::HandlerType> snapshot = this->list_;
        auto* list = snapshot.get();
        if (!list) return std::nullopt;
        std::optional<R> result;
        for (const auto& h : list->handlers()) result = h.thunk(h.receiver, h.method, args...);
        return result;
    }
};

}  // namespace pm::framework
