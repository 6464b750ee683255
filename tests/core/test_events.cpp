/*
 * Checks the event manager, periodic tasks and countdown ticks against a ManualTimeSource
 * installed through TimeSourceScope, so time moves only inside Advance and due timers fire within
 * that call. Recorders append "name:id" per delivery, letting tests compare orders: posted events
 * wait for a delivery pass 10 ms later, Send and Query deliver at once with the newest subscriber
 * first, and query answers chain in delivery order. Further tests cover unsubscribing during
 * delivery, nested loops that run passes or ticks inside a callback, payload copying, task periods
 * and deferred disposal, and the 32-bit counter wrap.
 */
#include "base/cmcEvMan.h"
#include "base/cmcTask.h"
#include "base/cmcTick.h"

#include "ManualTimeSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "name:id" for every event it receives and then runs its action.
struct Recorder {
    std::string name;
    // Shared by all recorders of a fixture, so one log shows the interleaving across listeners.
    std::vector<std::string>& log;
    std::function<void(const cmcEvent&)> action;

    void OnEvent(const cmcEvent& ev) {
        log.push_back(name + ":" + std::to_string(ev.id));
        if (action)
            action(ev);
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    // Recorders are held by unique_ptr so the returned reference and the subscribed pointer stay
    // valid while the vector grows.
    Recorder& Listen(const std::string& name) {
        recorders_.push_back(std::make_unique<Recorder>(Recorder{name, log, {}}));
        evMan->Subscribe<&Recorder::OnEvent>(recorders_.back().get());
        return *recorders_.back();
    }

    // Members are built in declaration order and destroyed in reverse, so evMan is destroyed while
    // the clock is still installed; the clock starts at 1000.
    ManualTimeSource clock{1000};
    TimeSourceScope scope{clock};
    std::unique_ptr<cmcEvMan> evMan = std::make_unique<cmcEvMan>();
    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<Recorder>> recorders_;
};

// Posts 1 and 2 arrive together 10 ms later; post 3, made while 1 is delivered, waits for the next
// pass at +20 instead of joining the current one.
TEST_F(EventManagerTest, PostedEventsArriveInOrderInTheNextPassOnly) {
    Recorder& r = Listen("r");
    r.action = [&](const cmcEvent& ev) {
        EXPECT_EQ(ev.mode, cmcEvMode::Posted);
        if (ev.id == 1)
            evMan->Post(3);
    };
    evMan->Post(1);
    evMan->Post(2);
    EXPECT_THAT(log, IsEmpty());
    clock.Advance(9);
    EXPECT_THAT(log, IsEmpty());
    clock.Advance(1);
    EXPECT_THAT(log, ElementsAre("r:1", "r:2"));
    clock.Advance(10);
    EXPECT_THAT(log, ElementsAre("r:1", "r:2", "r:3"));
    clock.Advance(100);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventManagerTest, NewestListenerFirstAndOneDeliveryPerCallbackAndContext) {
    Recorder& a = Listen("a");
    Listen("b");
    evMan->Subscribe<&Recorder::OnEvent>(&a);
    // After these repeat subscriptions a is delivered once and before b; a null callback adds no
    // delivery.
    evMan->Subscribe(nullptr, &a);
    evMan->Send(5);
    EXPECT_THAT(log, ElementsAre("a:5", "b:5"));

    log.clear();
    Listen("c");
    evMan->Post(6);
    clock.Advance(10);
    // The newest listener, c, comes first, then a and b as before.
    EXPECT_THAT(log, ElementsAre("c:6", "a:6", "b:6"));
}

TEST_F(EventManagerTest, UnsubscribingInsideACallbackStopsDeliveriesAtOnce) {
    Recorder& older = Listen("older");
    Recorder& newer = Listen("newer");
    // While event 1 is delivered, newer removes itself and older, so older never gets 1 and newer
    // gets no 2; when older subscribes again it is newest and is delivered 4 first.
    newer.action = [&](const cmcEvent&) {
        evMan->Unsubscribe<&Recorder::OnEvent>(&newer);
        evMan->Unsubscribe<&Recorder::OnEvent>(&older);
    };
    Recorder& last = Listen("last");
    evMan->Post(1);
    evMan->Post(2);
    clock.Advance(10);
    EXPECT_THAT(log, ElementsAre("last:1", "newer:1", "last:2"));

    log.clear();
    evMan->Send(3);
    evMan->Subscribe<&Recorder::OnEvent>(&older);
    evMan->Send(4);
    EXPECT_THAT(log, ElementsAre("last:3", "older:4", "last:4"));
    (void)last;
}

TEST_F(EventManagerTest, PassInsideANestedLoopOfASendKeepsTheWalkSafe) {
    // The listener leaves and runs a nested event loop in which a delivery
    // pass runs; the Send that called it must still walk on safely.
    Recorder& leaving = Listen("leaving");
    Listen("other");
    Recorder& first = Listen("first");
    first.action = [&](const cmcEvent& ev) {
        if (ev.id != 7)
            return;
        evMan->Unsubscribe<&Recorder::OnEvent>(&leaving);
        evMan->Unsubscribe<&Recorder::OnEvent>(&first);
        evMan->Post(8);
        clock.Advance(10);
    };
    // first is newest, so its callback runs first: it removes leaving and itself, and the Advance
    // runs a pass that delivers 8 to other alone; the outer Send of 7 then walks on to other and
    // skips leaving.
    evMan->Send(7);
    EXPECT_THAT(log, ElementsAre("first:7", "other:8", "other:7"));
}

TEST_F(EventManagerTest, SendAndQueryAreSynchronousWithAnswersInOrder) {
    const unsigned char record[] = {1, 2, 0, 4};
    Recorder& data = Listen("data");
    data.action = [&](const cmcEvent& ev) {
        EXPECT_EQ(ev.mode, cmcEvMode::Query);
        if (ev.id == 43) {
            EXPECT_EQ(ev.a, 12);
            EXPECT_EQ(ev.b, 34);
        }
        evMan->AnswerData(record, sizeof record);
    };
    Recorder& value = Listen("value");
    value.action = [&](const cmcEvent& ev) {
        if (ev.id == 43) {
            std::string text = "Memory";
            // text is destroyed when the callback returns, yet ans->Text() later reads "Memory",
            // so the answer keeps its own copy.
            evMan->AnswerValue(text.c_str(), 9);
            evMan->AnswerValue(nullptr, 10);
        }
    };
    Recorder& nested = Listen("nested");
    nested.action = [&](const cmcEvent& ev) {
        // A query asked while answering another keeps its answers apart.
        if (ev.id == 43) {
            const cmcEvAns* inner = evMan->Query(99);
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(inner->Data().size(), 4u);
            EXPECT_EQ(inner->Next(), nullptr);
        }
    };

    // nested is newest and asks Query(99) first; that query reaches nested, value and data in
    // full, and only data answers it, before 43 goes on to value and data; the outer chain holds
    // value's two answers, then data's record.
    const cmcEvAns* ans = evMan->Query(43, 12, 34);
    EXPECT_THAT(
        log, ElementsAre("nested:43", "nested:99", "value:99", "data:99", "value:43", "data:43"));
    ASSERT_NE(ans, nullptr);
    EXPECT_STREQ(ans->Text(), "Memory");
    EXPECT_EQ(ans->Number(), 9);
    ASSERT_NE(ans->Next(), nullptr);
    EXPECT_EQ(ans->Next()->Text(), nullptr);
    EXPECT_EQ(ans->Next()->Number(), 10);
    const cmcEvAns* last = ans->Next()->Next();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Data(), std::vector<char>({1, 2, 0, 4}));
    EXPECT_EQ(last->Text(), nullptr);
    EXPECT_EQ(last->Next(), nullptr);

    evMan->Unsubscribe<&Recorder::OnEvent>(&data);
    log.clear();
    // An answer given outside any query is dropped: the Send that follows and the Query of 44 see
    // none.
    evMan->AnswerValue("ignored", 1);
    evMan->Send(2, 12, 34);
    EXPECT_THAT(log, ElementsAre("nested:2", "value:2"));
    EXPECT_EQ(evMan->Query(44), nullptr);
}

// PostText copies the text when posting, so changing it before delivery still yields the six-byte
// original with length 7; "changed" gives 8, raw data gives 3 with no text, and a plain Send gives
// 0.
TEST_F(EventManagerTest, PayloadsAreCopiedWithTheirTerminatingNul) {
    std::vector<std::string> texts;
    std::vector<std::size_t> lengths;
    Recorder& r = Listen("r");
    r.action = [&](const cmcEvent& ev) {
        texts.push_back(ev.Text() ? ev.Text() : "(none)");
        lengths.push_back(ev.DataLength());
    };
    std::string text = "\x83\x81\x83\x82\x83\x8a";
    evMan->PostText(11, 0, 0, text);
    text.assign("changed");
    clock.Advance(10);
    evMan->SendText(4, 0x00FF00, 0, text);
    const char bytes[] = {'a', 'b', 'c'};
    evMan->SendData(19, bytes, sizeof bytes);
    evMan->Send(13);
    EXPECT_THAT(texts, ElementsAre("\x83\x81\x83\x82\x83\x8a", "changed", "(none)", "(none)"));
    EXPECT_THAT(lengths, ElementsAre(7u, 8u, 3u, 0u));
}

TEST_F(EventManagerTest, DestructionDiscardsQueuedEventsAndStopsTheTask) {
    Listen("r");
    evMan->PostText(1, 0, 0, "queued");
    // The queued event holds one timer; destroying the manager removes it, and the event is never
    // delivered.
    EXPECT_EQ(clock.TimerCount(), 1u);
    evMan.reset();
    EXPECT_EQ(clock.TimerCount(), 0u);
    clock.Advance(100);
    EXPECT_THAT(log, IsEmpty());
}

class TaskTest : public ::testing::Test {
protected:
    ManualTimeSource clock;
    TimeSourceScope scope{clock};
};

TEST_F(TaskTest, SetPeriodRunsOrStopsAndTellsWhetherStopped) {
    cmcTaskPtr task = cmcTask::Create();
    std::vector<std::uint32_t> ticks;
    task->SetCallback([&](cmcTask&) { ticks.push_back(clock.NowMs()); });
    EXPECT_FALSE(task->IsRunning());
    clock.Advance(50);
    EXPECT_THAT(ticks, IsEmpty());

    EXPECT_FALSE(task->SetPeriod(20));
    EXPECT_FALSE(task->SetPeriod(20)); // the same period again keeps the rhythm
    clock.Advance(45);
    EXPECT_FALSE(task->SetPeriod(0));
    clock.Advance(3);
    EXPECT_TRUE(task->SetPeriod(-1));
    clock.Advance(50);
    // SetPeriod(20) at 50 ticks at 70 and 90; at 95 period 0 ticks every millisecond, at 96, 97
    // and 98; SetPeriod(-1) stops it and is the only call here returning true.
    EXPECT_THAT(ticks, ElementsAre(70, 90, 96, 97, 98));

    EXPECT_FALSE(task->SetPeriod(5));
    task->Stop();
    EXPECT_FALSE(task->IsRunning());
    EXPECT_FALSE(task->SetPeriod(5));
    clock.Advance(20);
    EXPECT_EQ(ticks.size(), 5u); // Stop forgot the callback
}

TEST_F(TaskTest, CallbackIsNotReenteredFromItsOwnNestedLoop) {
    cmcTaskPtr task = cmcTask::Create();
    cmcTaskPtr other = cmcTask::Create();
    int depth = 0;
    int calls = 0;
    int otherCalls = 0;
    task->SetCallback([&](cmcTask&) {
        EXPECT_EQ(depth, 0);
        ++calls;
        ++depth;
        if (calls == 1)
            clock.Advance(100); // a modal dialog's message loop
        --depth;
    });
    other->SetCallback([&](cmcTask&) { ++otherCalls; });
    task->SetPeriod(10);
    other->SetPeriod(10);
    clock.Advance(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 11); // other timers ran inside the nested loop (10 to 110)
    // Time is now 110, and the next tick at 120 brings the second call; ticks missed while the
    // callback was running are not made up.
    clock.Advance(10);
    EXPECT_EQ(calls, 2);
}

TEST_F(TaskTest, CallbackMayReplaceOrForgetItself) {
    cmcTaskPtr task = cmcTask::Create();
    std::vector<std::string> log;
    task->SetCallback([&](cmcTask& self) {
        log.push_back("first");
        self.SetCallback([&](cmcTask& again) {
            log.push_back("second");
            again.Stop();
        });
    });
    // Period 1: the first call at 1 replaces the callback, and the replacement runs at 2 and stops
    // the task.
    task->SetPeriod(1);
    clock.Advance(10);
    EXPECT_THAT(log, ElementsAre("first", "second"));
    EXPECT_FALSE(task->IsRunning());
}

TEST_F(TaskTest, DisposalDeletesAStoppedTaskAtOnceAndARunningOneAtItsNextTick) {
    cmcTaskPtr stopped = cmcTask::Create();
    // A task that never ran leaves no timer once deleted.
    stopped.reset();
    EXPECT_EQ(clock.TimerCount(), 0u);

    // The owner disposes of the task from inside its callback.
    cmcTaskPtr task = cmcTask::Create();
    int calls = 0;
    task->SetCallback([&](cmcTask&) {
        ++calls;
        task.reset();
        clock.Advance(5); // no tick may delete it while the callback runs
    });
    task->SetPeriod(10);
    clock.Advance(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.TimerCount(), 1u);
    clock.Advance(1);
    EXPECT_EQ(clock.TimerCount(), 0u);

    cmcTaskPtr running = cmcTask::Create();
    running->SetCallback([&](cmcTask&) { ++calls; });
    running->SetPeriod(10);
    running.release()->DestroyLater();
    // DestroyLater keeps the timer only until 1 ms later, well before the 10 ms period.
    EXPECT_EQ(clock.TimerCount(), 1u);
    clock.Advance(1);
    EXPECT_EQ(clock.TimerCount(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST(TickTest, CountsDownAndEndsAlsoAcrossTheCounterWrap) {
    // From 0xFFFFFF00 the 250 ms end lies past the 32-bit wrap, at 0xFA, and Remaining still
    // counts 250, 150, 1 and 0.
    for (std::uint32_t start : {0u, 5000u, 0xFFFFFF00u}) {
        SCOPED_TRACE(start);
        ManualTimeSource clock(start);
        TimeSourceScope scope(clock);
        cmcTick tick;
        EXPECT_EQ(tick.Remaining(), 0u);
        tick.Start(250);
        EXPECT_TRUE(tick.IsActive());
        EXPECT_EQ(tick.Remaining(), 250u);
        clock.Advance(100);
        EXPECT_EQ(tick.Remaining(), 150u);
        clock.Advance(149);
        EXPECT_EQ(tick.Remaining(), 1u);
        clock.Advance(1);
        EXPECT_EQ(tick.Remaining(), 0u);
        EXPECT_FALSE(tick.IsActive());
        clock.Advance(0xFFFFFF00u); // inactive: no wrapped count comes back
        EXPECT_EQ(tick.Remaining(), 0u);
    }
}

TEST(ManualTimeSourceTest, FiresDueTimersInOrderIncludingChangesMadeByCallbacks) {
    // Starts 16 ms before the wrap: a then b fire at 4294967290 in start order, late 3 ms later,
    // and a again at 4294967300, which wraps to 4, where it stops b; 25 ms in all ends at 9.
    ManualTimeSource clock(0xFFFFFFF0u);
    std::vector<std::string> log;
    auto note = [&](const char* name) {
        log.push_back(std::string(name) + "@" + std::to_string(clock.NowMs()));
    };
    std::unique_ptr<Timer> late;
    std::unique_ptr<Timer> b = clock.CreateTimer([&] { note("b"); });
    int aCalls = 0;
    std::unique_ptr<Timer> a = clock.CreateTimer([&] {
        note("a");
        if (++aCalls == 1) {
            late = clock.CreateTimer([&] {
                note("late");
                late.reset();
            });
            late->Start(3);
        } else {
            b->Stop();
        }
    });
    a->Start(10);
    b->Start(10);
    clock.Advance(25);
    EXPECT_THAT(log, ElementsAre("a@4294967290", "b@4294967290", "late@4294967293", "a@4"));
    EXPECT_EQ(clock.NowMs(), 9u);
    // a and b still exist, late deleted itself, and only a is running.
    EXPECT_EQ(clock.TimerCount(), 2u);
    EXPECT_EQ(clock.RunningTimerCount(), 1u);

    // Each read of the clock now moves it 4 ms, so the busy loop ends after a bounded number of
    // reads; reads counts the nonzero Remaining calls.
    clock.SetStepPerRead(4);
    cmcTick tick;
    {
        TimeSourceScope scope(clock);
        tick.Start(10);
        int reads = 0;
        while (tick.Remaining() != 0)
            ++reads;
        EXPECT_EQ(reads, 2);
    }
}

} // namespace
