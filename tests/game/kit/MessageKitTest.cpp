/*
 * Exercises message posting through the static tables of MessageKit, one for each list of argument
 * types. Observers are added under an integer message type, Post runs them newest first, and the
 * handlers append to a shared list whose order the tests compare. The tables outlive a test, so
 * the fixture empties both them and the list before and after each one. Removal, clearing and
 * destruction are also tried, some of them from inside a running post.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/TestSupport.h"
#include "game/kit/MessageKit.h"

using QuobbleKit::MessageKit;

namespace {

std::vector<std::string> calls;

struct Listener {
    std::string name;
    void OnMessage() { calls.push_back(name); }
    void OnInt(int v) { calls.push_back(name + ":" + std::to_string(v)); }
    void OnText(std::string v) { calls.push_back(name + ":" + v); }
    void OnPair(int a, std::string b) { calls.push_back(name + ":" + std::to_string(a) + b); }
};

class MessageKitTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // A registration holds a pointer to a listener inside the fixture, so one left behind would
    // point at a dead object in the next test. A test that uses a further instantiation needs its
    // table cleared here too.
    static void Reset() {
        calls.clear();
        MessageKit<>::ClearMessageTable();
        MessageKit<int>::ClearMessageTable();
        MessageKit<std::string>::ClearMessageTable();
        MessageKit<int, std::string>::ClearMessageTable();
    }
    Listener a{"A"}, b{"B"}, c{"C"};
};

TEST_F(MessageKitTest, HandlersRunLastRegisteredFirstAndAtMostOncePerType) {
    MessageKit<>::AddObserver(1, &a, &Listener::OnMessage);
    MessageKit<>::AddObserver(1, &b, &Listener::OnMessage);
    // A repeat of the same object and method adds nothing: B appears once in the result.
    MessageKit<>::AddObserver(1, &b, &Listener::OnMessage);
    MessageKit<>::AddObserver(2, &c, &Listener::OnMessage);
    MessageKit<>::Post(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
}

TEST_F(MessageKitTest, EachInstantiationHasItsOwnTable) {
    MessageKit<>::AddObserver(5, &a, &Listener::OnMessage);
    MessageKit<std::string>::AddObserver(5, &b, &Listener::OnText);
    MessageKit<int>::AddObserver(5, &c, &Listener::OnInt);
    MessageKit<int, std::string>::AddObserver(5, &a, &Listener::OnPair);
    // Four tables hold type 5, but only the int one is posted to, so C alone hears it.
    MessageKit<int>::Post(5, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:7"}));
    MessageKit<int, std::string>::Post(5, 1, "x");
    EXPECT_EQ(calls.back(), "A:1x");
}

TEST_F(MessageKitTest, SelfRemovalDuringPostSparesTheOthers) {
    struct Quitter {
        void Once() {
            ++count;
            MessageKit<>::RemoveObserver(3, this, &Quitter::Once);
        }
        int count = 0;
    } q;
    MessageKit<>::AddObserver(3, &a, &Listener::OnMessage);
    MessageKit<>::AddObserver(3, &q, &Quitter::Once);
    // The post runs B, then q, then A. The removal therefore happens in mid-run with A still to
    // come, and A must not be skipped.
    MessageKit<>::AddObserver(3, &b, &Listener::OnMessage);
    MessageKit<>::Post(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(q.count, 1);
    MessageKit<>::Post(3);
    EXPECT_EQ(q.count, 1);
    EXPECT_EQ(MessageKit<>::ObserverCount(3), 2);
}

TEST_F(MessageKitTest, ClearingTheTableFromAHandlerFinishesThePost) {
    struct Clearer {
        void Clear() { MessageKit<>::ClearMessageTable(); }
    } k;
    MessageKit<>::AddObserver(4, &a, &Listener::OnMessage);
    // Registered last, so it runs first and empties the table while A is still waiting. A runs all
    // the same, and the list is gone afterwards.
    MessageKit<>::AddObserver(4, &k, &Clearer::Clear);
    MessageKit<>::Post(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(MessageKit<>::HasList(4));
}

TEST_F(MessageKitTest, RemovingLeavesAnEmptyListAndUnknownThingsAreSilent) {
    MessageKit<>::RemoveObserver(9, &a, &Listener::OnMessage);
    MessageKit<>::Post(9);
    MessageKit<>::ClearMessageTable(9);
    MessageKit<>::AddObserver(9, &a, &Listener::OnMessage);
    MessageKit<>::RemoveObserver(9, &b, &Listener::OnMessage);  // not registered
    MessageKit<>::RemoveObserver(9, &a, &Listener::OnMessage);
    // Removing the last observer keeps the list itself, with a count of 0.
    EXPECT_TRUE(MessageKit<>::HasList(9));
    EXPECT_EQ(MessageKit<>::ObserverCount(9), 0);
    MessageKit<>::Post(9);
    EXPECT_TRUE(calls.empty());
    MessageKit<>::AddObserver(9, &a, &Listener::OnMessage);
    MessageKit<>::ClearMessageTable(9);
    MessageKit<>::Post(9);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageKitTest, HandlerOfADestroyedComponentStaysRegisteredButIsNotCalled) {
    struct Receiver : engine::Component {
        void OnMessage() { calls.push_back("receiver"); }
    };
    engine::test::TestEngine t;
    auto& r = t.Create("Receiver").AddComponent<Receiver>();
    MessageKit<>::AddObserver(6, &r, &Receiver::OnMessage);
    MessageKit<>::Post(6);
    engine::Destroy(&r.gameObject());
    t.StepFrames(1);
    // The entry still counts as 1, but the post passes over it, so the single "receiver" comes
    // from the post before the destruction.
    MessageKit<>::Post(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"receiver"}));
    EXPECT_EQ(MessageKit<>::ObserverCount(6), 1);
}

TEST_F(MessageKitTest, FreeFunctionsAndLambdasHaveTheirOwnIdentity) {
    static int freeCalls = 0;
    // The static is initialised once per process, so a repeated run of the test needs this reset.
    freeCalls = 0;
    // A lambda without captures converts to a plain function pointer, which is why the counter it
    // changes must be static.
    void (*fn)() = [] { ++freeCalls; };
    MessageKit<>::AddObserver(7, fn);
    MessageKit<>::AddObserver(7, fn);
    // Kept in a variable because the removal below needs the same callback again; the unnamed one
    // cannot be removed that way.
    auto lambda = QuobbleKit::Callback<>::Lambda([] { calls.push_back("lambda"); });
    MessageKit<>::AddObserver(7, lambda);
    MessageKit<>::AddObserver(7, QuobbleKit::Callback<>::Lambda([] { calls.push_back("other"); }));
    MessageKit<>::Post(7);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "lambda"}));
    MessageKit<>::RemoveObserver(7, lambda);
    EXPECT_EQ(MessageKit<>::ObserverCount(7), 2);
}

}  // namespace
