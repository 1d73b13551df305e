/*
 * Exercises a bounded pool in which Get reuses a spare or makes an object, and Put keeps the
 * object as a spare or disposes of it. The count covers spares as well as objects in use, and
 * falls when an object is disposed of.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "framework/core/VellPoolSimple.h"

using namespace Vellora;

namespace {

struct Record {
    int disposed = 0;
    void Dispose() { ++disposed; }
};

// Has no Dispose, so the pool must also accept types without one.
struct Plain {
    int value = 0;
};

TEST(PoolSimple, BoundCountsObjectsInUse) {
    engine::LogCapture log;
    VellPoolSimple<Record> pool(2);
    auto a = pool.Get(), b = pool.Get(), c = pool.Get();
    EXPECT_EQ(pool.count(), 3);
    // Put keeps an object only while the count is below the bound of 2. At 3 and then 2, a and b
    // are disposed of; at 1, c is kept.
    pool.Put(a);
    EXPECT_EQ(pool.count(), 2);
    pool.Put(b);
    EXPECT_EQ(pool.count(), 1);
    pool.Put(c);
    EXPECT_EQ(pool.count(), 1);
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(b->disposed, 1);
    EXPECT_EQ(c->disposed, 0);
    EXPECT_EQ(pool.spareCount(), 1);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.count(), 1);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(PoolSimple, SpareObjectsComeBackOldestFirst) {
    VellPoolSimple<Plain> pool(8);
    std::shared_ptr<Plain> made[5];
    for (auto& p : made) p = pool.Get();
    for (auto& p : made) pool.Put(p);
    for (auto& p : made) EXPECT_EQ(pool.Get(), p);
    EXPECT_EQ(pool.count(), 5);
}

TEST(PoolSimple, SizeZeroLogsAndKeepsNothing) {
    engine::LogCapture log;
    VellPoolSimple<Record> pool(0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ERROR: Trying to create a pool with size < 0"));
    auto a = pool.Get();
    pool.Put(a);
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(pool.spareCount(), 0);
    // The test still holds a, so a new object cannot share its address.
    EXPECT_NE(pool.Get(), a);
}

// Only Get raises the count, so the stranger is a spare while the count stays 0.
TEST(PoolSimple, ForeignObjectIsKeptWithoutRaisingTheCount) {
    VellPoolSimple<Plain> pool(2);
    auto stranger = std::make_shared<Plain>();
    pool.Put(stranger);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(pool.Get(), stranger);
}

TEST(PoolSimple, PuttingBackTwiceNeverHandsOneObjectToTwoUsers) {
    engine::LogCapture log;
    VellPoolSimple<Record> pool(4);
    auto a = pool.Get();
    pool.Put(a);
    pool.Put(a);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "WARNING: (VellPoolSimple) an object was put back twice; the second is ignored"));
    EXPECT_EQ(pool.spareCount(), 1);
    auto first = pool.Get(), second = pool.Get();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    // Null is ignored and does not become a spare.
    pool.Put(nullptr);
    EXPECT_EQ(pool.spareCount(), 0);
}

TEST(PoolSimple, DisposeEmptiesTheSparesAndStartsCountingAgain) {
    VellPoolSimple<Record> pool(4);
    auto a = pool.Get(), b = pool.Get();
    pool.Put(a);
    pool.Put(b);
    // Disposes of both spares and resets the count to 0.
    pool.Dispose();
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(b->disposed, 1);
    EXPECT_EQ(pool.spareCount(), 0);
    EXPECT_EQ(pool.count(), 0);
    auto c = pool.Get();
    EXPECT_NE(c, a);
    EXPECT_EQ(pool.count(), 1);
}

} // namespace
