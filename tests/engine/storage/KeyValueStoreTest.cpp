// Behaviour every store shares, run on the SQLite store and on the memory store.
#include <gtest/gtest.h>

#include <memory>

#include "StoreTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace fg {
namespace {

// Runs each test once per store named in the instantiation below. The tests use only the
// KeyValueStore interface, so a new store needs just a name there and a branch in SetUp.
class KeyValueStoreContract : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string(GetParam()) == "sqlite") {
            auto path = test::FreshDir("storage") / "kv.db";
            store_ = SqliteStore::Open(path.string());
        } else {
            store_ = std::make_unique<MemoryStore>();
        }
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference
        // store_ without checking.
        ASSERT_NE(store_, nullptr);
    }
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreContract, SetGetHasDelete) {
    // Covers the whole test: reading or deleting a missing key must not log an error either.
    log::Capture capture;
    KeyValueStore& s = *store_;
    EXPECT_FALSE(s.Has("gold"));
    EXPECT_EQ(s.Get("gold"), std::nullopt);

    EXPECT_TRUE(s.Set("gold", "10"));
    EXPECT_TRUE(s.Has("gold"));
    EXPECT_EQ(s.Get("gold"), "10");

    EXPECT_TRUE(s.Set("gold", "25"));
    EXPECT_EQ(s.Get("gold"), "25");

    EXPECT_TRUE(s.Set("level", "3"));
    EXPECT_TRUE(s.Delete("gold"));
    EXPECT_FALSE(s.Has("gold"));
    EXPECT_EQ(s.Get("gold"), std::nullopt);
    EXPECT_EQ(s.Get("level"), "3");

    // Deleting what is not there is no failure.
    EXPECT_TRUE(s.Delete("gold"));
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_P(KeyValueStoreContract, KeepsValuesExactly) {
    struct Case {
        std::string key;
        std::string value;
    };
    // The explicit length 4 keeps both NUL bytes; without it the string would stop at "a". The
    // quoted pair would break a statement built by pasting text together. An empty value must
    // still count as present.
    const Case cases[] = {
        {"empty", ""},
        {"chinese", "所有服务/管理器的异步加载完成：金币 100"},
        {"用户数据", "{\"name\":\"小明\"}"},
        {"nul", std::string("a\0b\0", 4)},
        {"quote'); DROP TABLE kv; --", "'; DELETE FROM kv; --"},
        {"", "empty key"},
    };
    for (const Case& c : cases) ASSERT_TRUE(store_->Set(c.key, c.value)) << c.key;
    // Read back only after every write, so a key that overwrote another would show up here.
    for (const Case& c : cases) {
        EXPECT_TRUE(store_->Has(c.key)) << c.key;
        EXPECT_EQ(store_->Get(c.key), c.value) << c.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreContract, ::testing::Values("sqlite", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace fg
