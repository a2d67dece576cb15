/*
 * Checks that a callback list calls its entries in the order they were added. Entries can remove
 * themselves or later ones and add new ones while an invoke is running, and a group can be removed
 * by its owner number.
 */
#include <gtest/gtest.h>

#include "Engine/Core/CallbackList.h"

using engine::CallbackList;

TEST(CallbackList, InvokesInOrderAndEmptyListDoesNothing) {
    CallbackList<int> list;
    list.Invoke(1);  // nothing to call
    std::vector<int> seen;
    list.Add([&](int v) { seen.push_back(v); });
    list.Add([&](int v) { seen.push_back(v * 10); });
    list.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(CallbackList, RemovalDuringInvokeIsSafe) {
    CallbackList<> list;
    std::vector<std::string> seen;
    CallbackList<>::Token second = 0;
    list.Add([&] {
        seen.push_back("first");
        list.Remove(second);  // removes a later entry mid-invoke
    });
    // The first callback holds this variable by reference, so it removes the token assigned here,
    // not the 0 from the declaration.
    second = list.Add([&] { seen.push_back("second"); });
    CallbackList<>::Token self = 0;
    self = list.Add([&] {
        seen.push_back("third");
        list.Remove(self);  // removes itself
        // An entry added mid-invoke waits for the next invoke: the first run gives first, third
        // and the second gives first, added.
        list.Add([&] { seen.push_back("added"); });
    });
    list.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    seen.clear();
    list.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(CallbackList, RemoveByOwner) {
    CallbackList<> list;
    int calls = 0;
    list.Add([&] { ++calls; }, 7);
    list.Add([&] { ++calls; }, 7);
    list.Add([&] { ++calls; }, 8);
    list.RemoveOwner(7);
    list.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.Count(), 1);
}
