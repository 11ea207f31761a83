/*
 * Exercises the static message bus: delegates are added under a name, and a send calls the ones
 * stored there with a single payload, in the order they were added. Two tests change the list from
 * inside a running callback, where additions wait for the next send and removals take effect at
 * once. The bus state is the static map dicMsgs, which some tests read directly to tell a missing
 * entry from an empty one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "game/core/MessageMgr.h"
#include "tests/support/Fixture.h"

namespace {

// Keeps the key of each message and the address of the newest payload. The address is meant for
// comparison only: most tests send a temporary, which is gone once SendMessage returns.
class Listener {
public:
    std::vector<std::string> got;
    const MessageKeyValue* last = nullptr;
    void OnUpgrade(const MessageKeyValue& kv) {
        got.push_back(kv.key);
        last = &kv;
    }
    // Builds a new delegate on each call. Removal through it still works because delegates match
    // by object and method, not by identity.
    MessageMgr::MessageDelegate Delegate() { return {this, &Listener::OnUpgrade}; }
};

class MessageMgrTest : public dl::test::Fixture {};

TEST_F(MessageMgrTest, NobodyRegisteredDoesNothing) {
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"BirthCount", {}});
    // A send looks the name up without creating an entry for it.
    EXPECT_TRUE(MessageMgr::dicMsgs.empty());
}

TEST_F(MessageMgrTest, ListenersRunInRegistrationOrderWithTheSamePayload) {
    std::vector<std::string> order;
    Listener a;
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    // A lambda has no object of its own, so the address of order is passed as the owner.
    MessageMgr::AddMsgListener("Upgrade", MessageMgr::MessageDelegate(&order, [&](const MessageKeyValue& kv) {
        order.push_back("lambda:" + kv.key);
        // Relies on a having run first: were the order reversed, a.last would still be null here.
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

// Duplicates are kept, and a removal takes out one of them. With a, b, a registered, the first
// send brings a to 2 and b to 1; after one removal of a, the second brings a to 3 and b to 2.
TEST_F(MessageMgrTest, AddedTwiceRemovedOnceStillRunsOnce) {
    Listener a, b;
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    MessageMgr::AddMsgListener("Upgrade", b.Delegate());
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    MessageMgr::SendMessage("Upgrade", {"BirthTime", {}});
    EXPECT_EQ(a.got.size(), 2u);
    MessageMgr::RemoveMsgListener("Upgrade", a.Delegate());
    // Removing from a name that was never registered must leave the other names alone.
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
    // Unlike removing listeners one by one, which leaves an empty entry behind, this drops the
    // names themselves.
    EXPECT_TRUE(MessageMgr::dicMsgs.empty());
}

TEST_F(MessageMgrTest, AListenerAddedDuringASendRunsFromTheNextSend) {
    Listener late;
    int firstRuns = 0;
    MessageMgr::AddMsgListener("Upgrade", MessageMgr::MessageDelegate(&firstRuns, [&](const MessageKeyValue&) {
        // Adds late on the first run only. Without the guard the second send would register it
        // again.
        if (++firstRuns == 1) MessageMgr::AddMsgListener("Upgrade", late.Delegate());
    }));
    MessageMgr::SendMessage("Upgrade", {"BirthCount", {}});
    EXPECT_TRUE(late.got.empty());
    MessageMgr::SendMessage("Upgrade", {"BirthCount", {}});
    EXPECT_EQ(late.got.size(), 1u);
}

// The list starts as first, owner, twice, twice, after. The first callback cuts it to first,
// twice, after, so the same send must skip two entries and still reach the last one.
TEST_F(MessageMgrTest, AListenerRemovedDuringASendIsNotCalledInIt) {
    // The second listener's owner takes its listener off the bus as it goes; the first listener
    // frees that owner in the middle of the send.
    struct Owner {
        Listener l;
        ~Owner() { MessageMgr::RemoveMsgListener("Upgrade", l.Delegate()); }
    };
    auto owner = std::make_unique<Owner>();
    Listener twice, after;
    int firstRuns = 0;
    MessageMgr::AddMsgListener(
        "Upgrade", MessageMgr::MessageDelegate(&firstRuns, [&](const MessageKeyValue&) {
            // A second removal would take the one registration of twice that has to survive for
            // the second send.
            if (++firstRuns > 1) return;
            // The destructor body runs before the member l is destroyed, so the delegate built
            // there still names a live object.
            owner.reset();
            MessageMgr::RemoveMsgListener("Upgrade", twice.Delegate());  // the later of its two registrations
        }));
    MessageMgr::AddMsgListener("Upgrade", owner->l.Delegate());
    MessageMgr::AddMsgListener("Upgrade", twice.Delegate());
    MessageMgr::AddMsgListener("Upgrade", twice.Delegate());
    MessageMgr::AddMsgListener("Upgrade", after.Delegate());
    MessageMgr::SendMessage("Upgrade",
                            {"BirthCount", {}});  // the sanitizer build sees any call into the owner
    EXPECT_EQ(twice.got.size(), 1u) << "the registration left stays";
    EXPECT_EQ(after.got.size(), 1u);
    MessageMgr::SendMessage("Upgrade", {"BirthCount", {}});
    EXPECT_EQ(twice.got.size(), 2u);
    EXPECT_EQ(after.got.size(), 2u);

    // Forgetting everyone in the middle of a send silences the rest of it too.
    Listener rest;
    MessageMgr::AddMsgListener("Other", MessageMgr::MessageDelegate(&rest, [](const MessageKeyValue&) {
                                   MessageMgr::RemoveAllMsgListener();
                               }));
    MessageMgr::AddMsgListener("Other", rest.Delegate());
    MessageMgr::SendMessage("Other", {"BirthCount", {}});
    EXPECT_TRUE(rest.got.empty());
}

// Four ways to build a delegate with nothing to call: an empty function, a null function pointer,
// a method without an object, and an object without a method. The casts give each null the type
// that selects the constructor.
TEST_F(MessageMgrTest, EmptyListenersAreRefused) {
    Listener a;
    MessageMgr::AddMsgListener("Upgrade", MessageMgr::MessageDelegate(&a, MessageMgr::MessageDelegate::Fn{}));
    MessageMgr::AddMsgListener(
        "Upgrade", MessageMgr::MessageDelegate(static_cast<void (*)(const MessageKeyValue&)>(nullptr)));
    MessageMgr::AddMsgListener(
        "Upgrade", MessageMgr::MessageDelegate(static_cast<Listener*>(nullptr), &Listener::OnUpgrade));
    MessageMgr::AddMsgListener(
        "Upgrade",
        MessageMgr::MessageDelegate(&a, static_cast<void (Listener::*)(const MessageKeyValue&)>(nullptr)));
    EXPECT_TRUE(eng::DevLog::Contains("a listener of \"Upgrade\" that calls nothing was refused",
                                      eng::LogLevel::Error));
    MessageMgr::AddMsgListener("Upgrade", a.Delegate());
    EXPECT_NO_THROW(MessageMgr::SendMessage("Upgrade", {"BirthCount", {}}));
    EXPECT_EQ(a.got, std::vector<std::string>{"BirthCount"});
    // Only the valid listener holds a place, so none of the four refused ones was stored.
    EXPECT_EQ(MessageMgr::dicMsgs.at("Upgrade").size(), 1u);
}

}  // namespace
