/*
 * Checks that a message link refuses a delegate with no function in it at registration, logging an
 * error, while a working listener of the same message still hears sends until the link is
 * silenced.
 */
#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "game/ui/UIMessageLink.h"
#include "tests/support/Fixture.h"

namespace {

class UIMessageLinkTest : public dl::test::Fixture {};

TEST_F(UIMessageLinkTest, AListenerThatCallsNothingIsRefusedAndTheOthersStillHear) {
    int owner = 0, heard = 0;
    UIMessageLink link(&owner);
    link.Receive("Upgrade", MessageMgr::MessageDelegate(&owner, MessageMgr::MessageDelegate::Fn{}));
    link.Receive("Upgrade", MessageMgr::MessageDelegate(&owner, [&](const MessageKeyValue&) { ++heard; }));
    EXPECT_TRUE(eng::DevLog::Contains("a listener of \"Upgrade\" that calls nothing was refused",
                                      eng::LogLevel::Error));
    EXPECT_NO_THROW(UIMessageLink::Send("Upgrade", "BirthCount", {}));
    EXPECT_EQ(heard, 1);

    link.Silence();
    UIMessageLink::Send("Upgrade", "BirthCount", {});
    // Still 1 after the second send: a listener left registered by Silence would have raised the
    // count to 2.
    EXPECT_EQ(heard, 1);
}

}  // namespace
