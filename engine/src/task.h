#pragma once

// Coroutine primitives of the game flow.
//
// The engine asks its seats and tells its observer one step at a time and waits for every answer.
// A computer seat answers at once, a person in minutes, a network peer whenever its frame arrives.
// `Task<T>` is the lazily started, move-only coroutine every such step returns; `Completer<T>` is
// the answer someone supplies later; `runSync` drives a task that never truly waits; `start`
// launches a root task under an owner's event loop.
//
// Stack discipline. A computer-only match awaits hundreds of thousands of tasks that finish at
// once. Symmetric transfer would keep the stack flat, but g++ 12 emits it as a tail call only at
// -O2 and never under ASan, so a long chain would overflow a Debug stack. Instead the awaiter
// resumes the child inside `await_suspend` and returns false when the child has already finished:
// the parent simply goes on in the same frame. Only a child that really suspended (on a
// `Completer`) resumes its parent from `final_suspend`, and then the stack is whatever event loop
// completed the answer.

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace ledrin {

template <class T = void>
class Task;

// What a task or a completer ends with: nothing yet, a value, or an exception.
template <class T>
class TaskResult {
 public:
  struct Unit {};
  using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

  bool ready() const noexcept { return _slot.index() != 0; }
  bool failed() const noexcept { return _slot.index() == 2; }
  std::exception_ptr error() const noexcept { return failed() ? std::get<2>(_slot) : nullptr; }

  template <class... A>
  void setValue(A&&... value) {
    _slot.template emplace<1>(std::forward<A>(value)...);
  }
  void setError(std::exception_ptr error) { _slot.template emplace<2>(std::move(error)); }

  // Moves the value out, or rethrows the stored exception.
  T take() {
    if (failed()) std::rethrow_exception(std::get<2>(_slot));
    if constexpr (!std::is_void_v<T>) return std::move(std::get<1>(_slot));
  }

 private:
  std::variant<std::monostate, Stored, std::exception_ptr> _slot;
};

namespace detail {

struct PromiseBase {
  // Resumed when the task finishes after having really suspended.
  std::coroutine_handle<> continuation = std::noop_coroutine();
  // True while whoever started the task is still inside the call that resumed it; that caller
  // checks `done()` itself, so a task finishing then must not resume anything.
  bool startedInline = false;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      PromiseBase& promise = self.promise();
      if (promise.startedInline) return std::noop_coroutine();
      return promise.continuation;
    }
    void await_resume() const noexcept {}
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
};

template <class T>
struct Promise : PromiseBase {
  TaskResult<T> result;
  Task<T> get_return_object() noexcept;
  void unhandled_exception() noexcept { result.setError(std::current_exception()); }
  template <class V>
  void return_value(V&& value) {
    result.setValue(std::forward<V>(value));
  }
};

template <>
struct Promise<void> : PromiseBase {
  TaskResult<void> result;
  Task<void> get_return_object() noexcept;
  void unhandled_exception() noexcept { result.setError(std::current_exception()); }
  void return_void() noexcept { result.setValue(); }
};

// Resumes `handle` as a started-inline task: afterwards it has either finished or really
// suspended, in which case its continuation takes over when it finishes.
template <class Promise>
bool resumeInline(std::coroutine_handle<Promise> handle) {
  handle.promise().startedInline = true;
  handle.resume();
  if (handle.done()) return true;
  handle.promise().startedInline = false;
  return false;
}

}  // namespace detail

// A lazily started coroutine with one result. Move-only; awaiting it (as an lvalue or a
// temporary) starts it and yields its value or rethrows its exception. A task built with
// `ready()` holds its value without any coroutine frame, which keeps synchronous seats and
// observers free of allocations.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() noexcept = default;
  explicit Task(Handle handle) noexcept : _handle(handle) {}
  Task(Task&& other) noexcept
      : _handle(std::exchange(other._handle, nullptr)), _ready(std::move(other._ready)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      _destroy();
      _handle = std::exchange(other._handle, nullptr);
      _ready = std::move(other._ready);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { _destroy(); }

  template <class... A>
  static Task ready(A&&... value) {
    Task task;
    task._ready.setValue(std::forward<A>(value)...);
    return task;
  }
  static Task failed(std::exception_ptr error) {
    Task task;
    task._ready.setError(std::move(error));
    return task;
  }

  bool done() const noexcept { return !_handle || _handle.done(); }

  struct Awaiter {
    Task& task;
    bool await_ready() const noexcept { return !task._handle; }
    bool await_suspend(std::coroutine_handle<> parent) {
      task._handle.promise().continuation = parent;
      return !detail::resumeInline(task._handle);
    }
    T await_resume() { return task._take(); }
  };
  Awaiter operator co_await() & noexcept { return Awaiter{*this}; }
  Awaiter operator co_await() && noexcept { return Awaiter{*this}; }

 private:
  template <class U>
  friend U runSync(Task<U> task);
  template <class U, class F>
  friend Task<void> start(Task<U> task, F onDone);

  T _take() { return _handle ? _handle.promise().result.take() : _ready.take(); }
  void _destroy() noexcept {
    if (_handle) _handle.destroy();
    _handle = nullptr;
  }

  Handle _handle = nullptr;
  TaskResult<T> _ready;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A one-shot answer supplied later: a tap, a network frame, a timer. Copies share one state.
// `complete` resumes the waiting coroutine inline, on the caller's thread. If the waiting
// coroutine was destroyed meanwhile (its table was removed), completing stores the answer and
// resumes nothing.
template <class T = void>
class Completer {
  struct State {
    TaskResult<T> result;
    std::coroutine_handle<> waiter;
  };

 public:
  Completer() : _state(std::make_shared<State>()) {}

  bool isCompleted() const noexcept { return _state->result.ready(); }

  template <class... A>
  void complete(A&&... value) {
    _checkOpen();
    _state->result.setValue(std::forward<A>(value)...);
    _wake();
  }
  void completeError(std::exception_ptr error) {
    _checkOpen();
    _state->result.setError(std::move(error));
    _wake();
  }

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> state) : _state(std::move(state)) {}
    Awaiter(Awaiter&& other) noexcept
        : _state(std::move(other._state)), _self(std::exchange(other._self, nullptr)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    Awaiter& operator=(Awaiter&&) = delete;
    // Runs when the awaiting frame is destroyed while suspended here: forget the waiter so that
    // a later `complete` resumes nothing.
    ~Awaiter() {
      if (_self && _state && _state->waiter == _self) _state->waiter = nullptr;
    }

    bool await_ready() const noexcept { return _state->result.ready(); }
    void await_suspend(std::coroutine_handle<> waiter) {
      if (_state->waiter) throw std::logic_error("Completer: a second coroutine awaits the answer");
      _self = waiter;
      _state->waiter = waiter;
    }
    T await_resume() {
      _self = nullptr;
      return _state->result.take();
    }

   private:
    std::shared_ptr<State> _state;
    std::coroutine_handle<> _self;
  };
  Awaiter operator co_await() const noexcept { return Awaiter(_state); }

 private:
  void _checkOpen() const {
    if (_state->result.ready()) throw std::logic_error("Completer: already completed");
  }
  void _wake() {
    if (auto waiter = std::exchange(_state->waiter, nullptr)) waiter.resume();
  }

  std::shared_ptr<State> _state;
};

// Runs a task that never truly suspends (tests, simulations, training) and returns its result.
// A task that does suspend has no event loop to resume it here: that is a logic error, reported
// loudly rather than left hanging.
template <class T>
T runSync(Task<T> task) {
  if (task._handle && !detail::resumeInline(task._handle))
    throw std::logic_error("runSync: the task suspended, but nothing here can resume it");
  return task._take();
}

// Launches `task` as a root task. It starts at once; `onDone(TaskResult<T>)` receives its value
// or exception when it finishes, which may be before `start` returns. The returned task owns the
// running coroutine and must be kept alive by the owner; destroying it abandons the work where
// it waits, and any completer it waited on then resumes nothing. `onDone` runs inside the root
// coroutine, so it must not destroy the returned task itself; an owner defers that to its loop.
template <class T, class F>
Task<void> start(Task<T> task, F onDone) {
  auto root = [](Task<T> inner, F done) -> Task<void> {
    TaskResult<T> outcome;
    try {
      if constexpr (std::is_void_v<T>) {
        co_await inner;
        outcome.setValue();
      } else {
        outcome.setValue(co_await inner);
      }
    } catch (...) {
      outcome.setError(std::current_exception());
    }
    done(std::move(outcome));
  }(std::move(task), std::move(onDone));
  detail::resumeInline(root._handle);
  return root;
}

}  // namespace ledrin
