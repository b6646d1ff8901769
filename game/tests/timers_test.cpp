// The event loop's timers and its handling of errors in handlers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "headless/null_host.h"
#include "ui/application.h"

// After a 5000 ms stall both timers are overdue, yet one FireDueTimers call fires each only once.
// A second call at the same instant fires nothing, because fast is rescheduled to host.now + 10
// and not to the slots it missed.
TEST(Timers, FireWhenDueEachAtMostOncePerPass) {
  NullHost host;
  ui::TApplication app(host);
  app.UpdateClock();
  ui::TTimer fast("fast", 10, app.clock);
  ui::TTimer slow("slow", 1000, app.clock);
  int fastTicks = 0, slowTicks = 0;
  fast.OnTimer = [&] { ++fastTicks; };
  slow.OnTimer = [&] { ++slowTicks; };
  app.AddTimer(&fast);
  app.AddTimer(&slow);
  fast.SetEnabled(true);
  slow.SetEnabled(true);
  EXPECT_EQ(*app.NextTimerDue(), host.now + 10);
  host.now += 5000;  // a long stall: each timer still fires once in this pass
  app.UpdateClock();
  app.FireDueTimers();
  EXPECT_EQ(fastTicks, 1);
  EXPECT_EQ(slowTicks, 1);
  app.FireDueTimers();
  EXPECT_EQ(fastTicks, 1);
  EXPECT_EQ(*app.NextTimerDue(), host.now + 10);
  fast.SetEnabled(false);
  slow.SetEnabled(false);
  EXPECT_FALSE(app.NextTimerDue().has_value());
}

TEST(Timers, IntervalCountsFromTheMomentTheTimerIsEnabled) {
  NullHost host;
  ui::TApplication app(host);
  app.UpdateClock();
  ui::TTimer timer("timer", 100, app.clock);
  app.AddTimer(&timer);
  // A handler of this pass drew a frame, which took the display's refresh, then enabled it.
  host.now += NullHost::kFrameMs;
  // Due is host.now + 100 even though UpdateClock last ran before kFrameMs passed, so the interval
  // starts at enabling. At 99 ms FireDueTimers returns 0, and at 100 ms it returns 1.
  timer.SetEnabled(true);
  EXPECT_EQ(timer.Due(), host.now + 100);
  host.now += 99;
  app.UpdateClock();
  EXPECT_EQ(app.FireDueTimers(), 0);
  host.now += 1;
  app.UpdateClock();
  EXPECT_EQ(app.FireDueTimers(), 1);
}

// The exception does not end the pass: other still fires. host.messages receives one title and
// text pair that carries the exception's message.
TEST(Timers, ErrorInAHandlerIsShownAndTheLoopGoesOn) {
  NullHost host;
  ui::TApplication app(host);
  ui::TTimer failing("failing", 10, app.clock);
  ui::TTimer other("other", 10, app.clock);
  int otherTicks = 0;
  int stepsDone = 0;
  failing.OnTimer = [&] {
    ++stepsDone;
    throw std::runtime_error("Cannot open file images/menu.jpg");
  };
  other.OnTimer = [&] { ++otherTicks; };
  app.AddTimer(&failing);
  app.AddTimer(&other);
  failing.SetEnabled(true);
  other.SetEnabled(true);
  host.now += 10;
  app.UpdateClock();
  app.FireDueTimers();
  EXPECT_EQ(stepsDone, 1);
  EXPECT_EQ(otherTicks, 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            (std::pair<std::string, std::string>{"cinegard", "Cannot open file images/menu.jpg"}));
}

// A TDXTimer with Interval 0 ticks once per Idle call with lag 0, with no clock advance needed.
// IdleWanted is false until the timer is enabled. Activate runs OnActivate even while the timer is
// disabled.
TEST(Timers, IdleTimerTicksOnEveryIdlePassWhileEnabled) {
  NullHost host;
  ui::TApplication app(host);
  dx::TDXTimer frame("frame");
  frame.Interval = 0;
  int ticks = 0;
  frame.OnTimer = [&](int lag) {
    EXPECT_EQ(lag, 0);
    ++ticks;
  };
  int activations = 0;
  frame.OnActivate = [&] { ++activations; };
  app.AddDXTimer(&frame);
  app.UpdateClock();
  EXPECT_FALSE(app.IdleWanted());
  frame.Enabled = true;
  EXPECT_TRUE(app.IdleWanted());
  app.Idle();
  app.Idle();
  EXPECT_EQ(ticks, 2);
  frame.Enabled = false;
  app.Activate();
  EXPECT_EQ(activations, 1) << "activation runs whether the timer is enabled or not";
}
