/*
 * Checks how messages are delivered by name through MessageMgr's static listener table. Delegates
 * pair an owner with a callback; sending a name runs the callbacks registered under it in order,
 * all with the sender's payload object. The tests count calls and compare payload addresses to
 * cover ordering, duplicates, removal and registration during a send.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/MessageMgr.h"
#include "tests/support/Fixture.h"

namespace {

class Listener {
public:
    std::vector<std::string> got;
    // Kept for address comparison only: it dangles once a payload passed as a temporary is gone.
    const MessageKeyValue* last = nullptr;
    void OnUpgrade(const MessageKeyValue& kv) {
        got.push_back(kv.key);
        last = &kv;
    }
    // Builds a fresh delegate on each call, so removal has to match by object and method rather
    // than by delegate identity.
    MessageMgr::MessageDelegate Delegate() { return {this, &Listener::OnUpgrade}; }
};

class MessageMgrTest : public dl::test::Fixture {};

TEST_F(MessageMgrTest, NobodyRegisteredDoesNothing) {
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"BirthCount", {}});
    EXPECT_TRUE(MessageMgr::dicMsgs.empty());
}

TEST_F(MessageMgrTest, ListenersRunInRegistrationOrderWithTheSamePayload) {
    std::vector<std::string> order;
    Listener a;
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    // The address of order serves as the owner for a lambda, which has no object of its own.
    MessageMgr::AddMsgListener("Upgrade", MessageMgr::MessageDelegate(&order, [&](const MessageKeyValue& kv) {
        order.push_back("lambda:" + kv.key);
        // Also proves the order: a.last would still be null if this ran before a.
        EXPECT_EQ(&kv, a.last) << "every listener gets the same object";
    }));
    MessageMgr::AddMsgListener("Other", MessageMgr::MessageDelegate(&order, [&](const MessageKeyValue&) {
        order.push_back("other");
    }));
    const MessageKeyValue kv{"DiceTime", {}};
    MessageMgr::SendMessage("Upgrade", kv);
    EXPECT_EQ(a.got, (std::vector<std::string>{"DiceTime"}));
    EXPECT_EQ(order, (std::vector<std::string>{"lambda:DiceTime"}));
    EXPECT_EQ(a.last, &kv);
}

TEST_F(MessageMgrTest, AddedTwiceRemovedOnceStillRunsOnce) {
    Listener a, b;
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    MessageMgr::AddMsgListener("Upgrade", b.Delegate());
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    MessageMgr::SendMessage("Upgrade", {"BirthTime", {}});
    // Two registrations of a give two calls per send. Removing one leaves a single call, so the
    // next send brings a to 3 and b to 2.
    EXPECT_EQ(a.got.size(), 2u);
    MessageMgr::RemoveMsgListener("Upgrade", a.Delegate());
    // Removing from a name that was never registered must leave the other names' listeners alone.
    MessageMgr::RemoveMsgListener("Nobody", a.Delegate());
    MessageMgr::SendMessage("Upgrade", {"BirthTime", {}});
    EXPECT_EQ(a.got.size(), 3u);
    EXPECT_EQ(b.got.size(), 2u) << "another object's registration of the same method is another listener";
    MessageMgr::RemoveMsgListener("Upgrade", a.Delegate());
    MessageMgr::RemoveMsgListener("Upgrade", b.Delegate());
    EXPECT_EQ(MessageMgr::dicMsgs.count("Upgrade"), 1u) << "the entry stays, empty";
    MessageMgr::SendMessage("Upgrade", {"BirthTime", {}});
    EXPECT_EQ(a.got.size(), 3u);
}

TEST_F(MessageMgrTest, RemoveAllSilencesEveryName) {
    Listener a;
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    MessageMgr::AddMsgListener("Other", a.Delegate());
    MessageMgr::RemoveAllMsgListener();
    MessageMgr::SendMessage("Upgrade", {"BirthCount", {}});
    MessageMgr::SendMessage("Other", {"BirthCount", {}});
    EXPECT_TRUE(a.got.empty());
    // Unlike removing listeners one by one, which leaves an empty entry, this drops the names
    // themselves.
    EXPECT_TRUE(MessageMgr::dicMsgs.empty());
}

TEST_F(MessageMgrTest, AListenerAddedDuringASendRunsFromTheNextSend) {
    Listener late;
    int firstRuns = 0;
    MessageMgr::AddMsgListener("Upgrade", MessageMgr::MessageDelegate(&firstRuns, [&](const MessageKeyValue&) {
        // The guard registers late only during the first send, so the second send reaches it
        // exactly once.
        if (++firstRuns == 1) MessageMgr::AddMsgListener("Upgrade", late.Delegate());
    }));
    MessageMgr::SendMessage("Upgrade", {"BirthCount", {}});
    EXPECT_TRUE(late.got.empty());
    MessageMgr::SendMessage("Upgrade", {"BirthCount", {}});
    EXPECT_EQ(late.got.size(), 1u);
}

}  // namespace
