/*
 * Resets process-wide state around each test, and sets up the log after the reset so its settings
 * last.
 */
#include "tests/support/Fixture.h"

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"

namespace dl::test {

void Fixture::SetUp() {
    eng::ProcessReset::ResetAll();
    eng::DevLog::SetEcho(false);
    eng::DevLog::ClearRecent();
}

void Fixture::TearDown() { eng::ProcessReset::ResetAll(); }

}  // namespace dl::test
