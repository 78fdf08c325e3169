/*
 * Checks the coroutine tasks and the completers that answer them from outside. A task is run in
 * two ways: runSync wants it to finish without suspending and returns its value, while start
 * reports to a callback and hands back a root task whose life keeps the waiting frames alive. The
 * small coroutines at the top are nested by the tests to produce depth, errors or a suspension,
 * and Outcome records what the callback received. Completing an answer resumes its waiter inside
 * that call, so results can be checked on the next line.
 */
#include "task.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors.h"

namespace ledrin {
namespace {

// Long enough that one stack frame per await would overflow any Debug or ASan stack.
constexpr int kLongChain = 1'000'000;
// The sum of 0 to 999,999 is 499,999,500,000, beyond 32 bits, so the first factor is widened
// before the multiplication.
constexpr std::int64_t kLongChainSum = std::int64_t{kLongChain} * (kLongChain - 1) / 2;

Task<int> immediately(int value) {
  co_return value;
}
Task<void> nothingToDo() {
  co_return;
}

Task<std::int64_t> sumOfImmediates(int count) {
  std::int64_t sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += co_await immediately(i);
    co_await nothingToDo();
  }
  co_return sum;
}

// The completer is taken by value, so the frame holds its own copy while suspended. Copies share
// one answer: a test completes its copy and this waiter gets the result.
template <class T>
Task<T> answerOf(Completer<T> answer) {
  co_return co_await answer;
}

// The frame owns inner, so destroying an outer task takes the nested ones with it. The await binds
// tighter than the plus: an answer of 41 gives 42.
Task<int> plusOne(Task<int> inner) {
  co_return co_await inner + 1;
}

Task<int> failing(std::string message) {
  throw StateError(message);
  // Not reached, but it makes the function a coroutine, so the throw surfaces at the await and not
  // at the call.
  co_return 0;
}

// The distinct results, -1 and -2, show which exception type arrived.
Task<int> recovering(Task<int> inner) {
  try {
    co_return co_await inner;
  } catch (const StateError&) {
    co_return -1;
  } catch (const ProtocolException&) {
    co_return -2;
  }
}

// Counts the destruction of the frame that holds it.
struct FrameWitness {
  int* destroyed;
  ~FrameWitness() { ++*destroyed; }
};

Task<int> witnessedAnswer(Completer<int> answer, int* destroyed) {
  // Created before the await, so it sits in the suspended frame and counts even if that frame is
  // destroyed without being resumed.
  FrameWitness witness{destroyed};
  co_return co_await answer;
}

// Collects what `start` delivers to its done callback.
template <class T>
struct Outcome {
  int calls = 0;
  std::optional<T> value;
  std::exception_ptr error;

  auto callback() {
    // The lambda keeps a pointer to this Outcome, so the Outcome must outlive the root task and
    // must not move.
    return [this](TaskResult<T> result) {
      ++calls;
      if (result.failed())
        error = result.error();
      else
        value = result.take();
    };
  }
};

// The error must not be null, since rethrowing a null pointer is undefined.
std::string messageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  }
}

TEST(Task, MillionImmediateAwaitsRunOnAFlatStack) {
  EXPECT_EQ(runSync(sumOfImmediates(kLongChain)), kLongChainSum);
}

TEST(Task, ResumedAfterRealSuspensionsThenRunsALongSynchronousStretch) {
  // A question per step, answered later from outside, each through a nested task; after the last
  // answer the same coroutine runs a long chain of immediate awaits.
  std::vector<Completer<int>> answers(100);
  // The answers are a parameter and not a capture, because captures live in the lambda object
  // while parameters are kept in the coroutine frame.
  auto conversation = [](std::vector<Completer<int>> answers) -> Task<std::int64_t> {
    std::int64_t total = 0;
    for (Completer<int>& answer : answers) total += co_await plusOne(answerOf(answer));
    total += co_await sumOfImmediates(kLongChain);
    co_return total;
  };
  Outcome<std::int64_t> outcome;
  Task<void> root = start(conversation(answers), outcome.callback());

  // Each complete call runs the conversation on to its next question. The last one also runs the
  // long chain before returning, so the callback has fired by the end of the loop.
  for (int i = 0; i < int(answers.size()); ++i) {
    ASSERT_EQ(outcome.calls, 0) << i;
    EXPECT_FALSE(root.done());
    answers[i].complete(i);
  }
  ASSERT_EQ(outcome.calls, 1);
  // plusOne adds 1 to each of the 100 answers, and the answers 0 to 99 add up to 4950.
  EXPECT_EQ(outcome.value, 100 + 99 * 100 / 2 + kLongChainSum);
  EXPECT_TRUE(root.done());
}

TEST(Task, ExceptionsReachTheAwaiterThroughNestedTasks) {
  try {
    runSync(plusOne(plusOne(failing("illegal card 9♠ from seat 1"))));
    ADD_FAILURE() << "no exception";
  } catch (const StateError& error) {
    EXPECT_STREQ(error.what(), "illegal card 9♠ from seat 1");
  }
  // Caught in the middle, the awaiting task goes on normally.
  EXPECT_EQ(runSync(plusOne(recovering(plusOne(failing("x"))))), 0);

  auto failingVoid = []() -> Task<void> {
    co_await nothingToDo();
    throw std::out_of_range("void task");
  };
  auto awaitVoid = [](Task<void> inner) -> Task<void> { co_await inner; };
  EXPECT_THROW(runSync(awaitVoid(failingVoid())), std::out_of_range);
}

TEST(Task, CompleteErrorReachesTheAwaiterThroughNestedTasks) {
  Completer<int> answer;
  Outcome<int> outcome;
  Task<void> root = start(plusOne(plusOne(answerOf(answer))), outcome.callback());
  answer.completeError(std::make_exception_ptr(ProtocolException("frame dropped")));
  ASSERT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.value);
  EXPECT_EQ(messageOf(outcome.error), "frame dropped");

  Completer<int> second;
  Outcome<int> recovered;
  Task<void> other = start(plusOne(recovering(answerOf(second))), recovered.callback());
  second.completeError(std::make_exception_ptr(ProtocolException("frame dropped")));
  // The ProtocolException gives -2, and plusOne adds 1.
  EXPECT_EQ(recovered.value, -1);
}

TEST(Task, RunSyncRefusesATaskThatSuspends) {
  Completer<int> never;
  int destroyed = 0;
  EXPECT_THROW(runSync(witnessedAnswer(never, &destroyed)), std::logic_error);
  EXPECT_EQ(destroyed, 1);
  // The abandoned frame is gone: answering now resumes nothing.
  never.complete(5);
  EXPECT_TRUE(never.isCompleted());
  EXPECT_EQ(destroyed, 1);

  // Suspending deep inside nested tasks is refused just the same.
  Completer<int> deep;
  EXPECT_THROW(runSync(plusOne(plusOne(answerOf(deep)))), std::logic_error);
  deep.completeError(std::make_exception_ptr(StateError("late")));
}

TEST(Task, CompletingAfterTheWaiterWasDestroyedResumesNothing) {
  struct Case {
    const char* name;
    std::function<void(Completer<int>&)> finish;
  };
  const Case cases[] = {
      {"value", [](Completer<int>& answer) { answer.complete(1); }},
      {"error",
       [](Completer<int>& answer) {
         answer.completeError(std::make_exception_ptr(StateError("table removed")));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Completer<int> answer;
    Outcome<int> outcome;
    int destroyed = 0;
    {
      // Leaving the block destroys the root, which takes down plusOne's frame and, through it, the
      // waiting one.
      Task<void> root = start(plusOne(witnessedAnswer(answer, &destroyed)), outcome.callback());
      EXPECT_EQ(destroyed, 0);
    }  // the owner removes the table while the question is open
    EXPECT_EQ(destroyed, 1);
    c.finish(answer);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(destroyed, 1);
  }
}

TEST(Task, StartDeliversValueOrExceptionOnce) {
  struct Case {
    const char* name;
    bool waits;
    bool fails;
  };
  const Case cases[] = {
      {"value inline", false, false},
      {"exception inline", false, true},
      {"value after the answer", true, false},
      {"exception after the answer", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Completer<int> answer;
    // The waiting path passes 41 through plusOne, so both successful paths expect 42.
    Task<int> task = c.waits ? plusOne(answerOf(answer))
                             : (c.fails ? failing("thrown at once") : immediately(42));
    Outcome<int> outcome;
    Task<void> root = start(std::move(task), outcome.callback());
    EXPECT_EQ(outcome.calls, c.waits ? 0 : 1);
    EXPECT_EQ(root.done(), !c.waits);
    if (c.waits) {
      if (c.fails)
        answer.completeError(std::make_exception_ptr(StateError("thrown at once")));
      else
        answer.complete(41);
    }
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(root.done());
    if (c.fails) {
      EXPECT_FALSE(outcome.value);
      EXPECT_EQ(messageOf(outcome.error), "thrown at once");
    } else {
      EXPECT_EQ(outcome.value, 42);
      EXPECT_FALSE(outcome.error);
    }
  }
}

TEST(Task, StartOfAVoidTask) {
  int calls = 0;
  // Starts as true so that only a callback that really ran can clear it.
  bool failed = true;
  Task<void> root = start(nothingToDo(), [&](TaskResult<void> result) {
    ++calls;
    failed = result.failed();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(failed);
}

TEST(Task, ReadyTasksNeedNoCoroutine) {
  EXPECT_EQ(runSync(Task<int>::ready(5)), 5);
  // A unique_ptr cannot be copied, so this needs the result to be moved out of the task.
  EXPECT_EQ(*runSync(Task<std::unique_ptr<int>>::ready(std::make_unique<int>(9))), 9);
  runSync(Task<void>::ready());
  EXPECT_TRUE(Task<int>::ready(1).done());

  Task<std::string> moved = Task<std::string>::ready("kept across a move");
  Task<std::string> target = std::move(moved);
  EXPECT_EQ(runSync(std::move(target)), "kept across a move");

  EXPECT_THROW(runSync(Task<int>::failed(std::make_exception_ptr(StateError("x")))), StateError);

  auto join = [](Task<int> number, Task<std::string> text) -> Task<std::string> {
    const int value = co_await number;
    co_return std::to_string(value) + co_await text;
  };
  EXPECT_EQ(runSync(join(Task<int>::ready(3), Task<std::string>::ready("x"))), "3x");
  EXPECT_EQ(runSync(plusOne(Task<int>::ready(6))), 7);
}

TEST(Completer, AnswerGivenBeforeTheQuestionIsAwaited) {
  Completer<std::unique_ptr<int>> answer;
  answer.complete(std::make_unique<int>(17));
  EXPECT_TRUE(answer.isCompleted());
  // runSync would throw if this await suspended, so an answer given early must be picked up at
  // once.
  EXPECT_EQ(*runSync(answerOf(answer)), 17);

  Completer<void> done;
  done.complete();
  runSync(answerOf(done));
}

TEST(Completer, IsOneShot) {
  Completer<int> answer;
  answer.complete(1);
  EXPECT_THROW(answer.complete(2), std::logic_error);
  EXPECT_THROW(answer.completeError(std::make_exception_ptr(StateError("x"))), std::logic_error);
  // The refused calls must leave the first answer in place.
  EXPECT_EQ(runSync(answerOf(answer)), 1);
}

TEST(Completer, SecondWaiterIsRefused) {
  Completer<int> answer;
  Outcome<int> first, second;
  Task<void> one = start(answerOf(answer), first.callback());
  Task<void> two = start(answerOf(answer), second.callback());
  // The refusal arrives as the second task's own error, before any answer is given, and the first
  // waiter still gets its 3.
  ASSERT_EQ(second.calls, 1);
  EXPECT_THROW(std::rethrow_exception(second.error), std::logic_error);
  answer.complete(3);
  EXPECT_EQ(first.value, 3);
}

}  // namespace
}  // namespace ledrin
