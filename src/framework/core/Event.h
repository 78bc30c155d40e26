#pragma once
// Ordered multicast events. A handler is a receiver and one of its member functions, named as a
// template argument: `event.add<&Logic::OnSliced>(this)`. Binding at compile time keeps a raise
// to one plain call per handler on every ABI, and lets the compiler refuse a member function
// whose parameter list is not the event's own (a handler that merely converts its arguments
// would be called with a different value or copy than the raiser passed).
//
// The handler list is an immutable snapshot replaced on every change: a raise keeps the list it
// started with, so handlers that add or remove handlers during a raise only affect the next one.
//
// Lifetime: an event holds plain receiver pointers. A receiver removes its handlers before it
// goes away (components do so when disabled, which also happens before destruction).
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace pm::framework {

namespace detail {

template <class... T>
struct TypeList {};

// What a member function pointer names: its class (const for a const member function), its
// result and its parameter list.
template <class M>
struct MethodTraits {
    static constexpr bool isMethod = false;
};
template <class R, class K, class... P>
struct MethodTraits<R (K::*)(P...)> {
    static constexpr bool isMethod = true;
    using Class = K;
    using Result = R;
    using Params = TypeList<P...>;
};
template <class R, class K, class... P>
struct MethodTraits<R (K::*)(P...) const> : MethodTraits<R (K::*)(P...)> {
    using Class = const K;
};
template <class R, class K, class... P>
struct MethodTraits<R (K::*)(P...) noexcept> : MethodTraits<R (K::*)(P...)> {};
template <class R, class K, class... P>
struct MethodTraits<R (K::*)(P...) const noexcept> : MethodTraits<R (K::*)(P...) const> {};

// One distinct object per operation. Handlers compare this tag rather than their call thunk:
// linkers and wasm-opt may fold thunks whose machine code happens to be identical, but never
// two writable variables.
template <auto Method>
inline char operationTag = 0;

// Calls the bound member function on the receiver stored as the address of its own class.
template <auto Method, class R, class... Args>
R invoke(void* receiver, Args... args) {
    using Class = typename MethodTraits<decltype(Method)>::Class;
    return (static_cast<Class*>(receiver)->*Method)(std::forward<Args>(args)...);
}

}  // namespace detail

// True when Method, called on a C, takes exactly Args and returns exactly R.
template <auto Method, class C, class R, class... Args>
concept HandlerFor = detail::MethodTraits<decltype(Method)>::isMethod &&
    std::is_same_v<typename detail::MethodTraits<decltype(Method)>::Params,
                   detail::TypeList<Args...>> &&
    std::is_same_v<typename detail::MethodTraits<decltype(Method)>::Result, R> &&
    std::is_convertible_v<C*, typename detail::MethodTraits<decltype(Method)>::Class*>;

namespace detail {

template <class R, class... Args>
struct Handler {
    using Call = R (*)(void* receiver, Args... args);
    // The receiver as the address of the class that declares the operation, so a handler added
    // through one pointer type is found again through any other pointing at the same object.
    void* receiver = nullptr;
    Call call = nullptr;
    const char* operation = nullptr;

    bool operator==(const Handler& other) const {
        return receiver == other.receiver && operation == other.operation;
    }
};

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
    using HandlerType = Handler<R, Args...>;

    // Appends the handler; adding it twice makes it run twice per raise.
    template <auto Method, class C>
    requires HandlerFor<Method, C, R, Args...>
    void add(C* receiver) {
        std::vector<HandlerType> next;
        if (auto* list = list_.get()) next = list->handlers();
        next.push_back(makeHandler<Method>(receiver));
        list_ = ListRef<HandlerType>(HandlerList<HandlerType>::make(std::move(next)));
    }

    // Takes out the last equal handler; an unknown handler leaves the list as it is.
    template <auto Method, class C>
    requires HandlerFor<Method, C, R, Args...>
    void remove(C* receiver) {
        auto* list = list_.get();
        if (!list) return;
        const HandlerType handler = makeHandler<Method>(receiver);
        const auto& current = list->handlers();
        for (std::size_t i = current.size(); i-- > 0;) {
            if (!(current[i] == handler)) continue;
            if (current.size() == 1) {
                list_ = {};
                return;
            }
            std::vector<HandlerType> next = current;
            next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
            list_ = ListRef<HandlerType>(HandlerList<HandlerType>::make(std::move(next)));
            return;
        }
    }

    // An event with no handler is "absent"; raisers test this before raising.
    bool absent() const { return list_.get() == nullptr; }
    explicit operator bool() const { return !absent(); }
    std::size_t handlerCount() const { return list_.get() ? list_.get()->handlers().size() : 0; }
    void clear() { list_ = {}; }

  protected:
    template <auto Method, class C>
    static HandlerType makeHandler(C* receiver) {
        using Class = typename MethodTraits<decltype(Method)>::Class;
        HandlerType handler;
        handler.receiver =
            const_cast<void*>(static_cast<const void*>(static_cast<Class*>(receiver)));
        handler.call = &invoke<Method, R, Args...>;
        handler.operation = &operationTag<Method>;
        return handler;
    }

    ListRef<HandlerType> list_;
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
        for (const auto& h : list->handlers()) h.call(h.receiver, args...);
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
        for (const auto& h : list->handlers()) result = h.call(h.receiver, args...);
        return result;
    }
};

}  // namespace pm::framework
