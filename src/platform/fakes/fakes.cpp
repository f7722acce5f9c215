// Gives the header-only fakes a translation unit, so that moc runs on them.
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeLocationSource.h"
#include "platform/fakes/FakeNetworkChangeSource.h"
#include "platform/fakes/FakePushClient.h"
#include "platform/fakes/FakeReachability.h"
