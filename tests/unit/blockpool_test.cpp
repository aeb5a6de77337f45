// CBlockPool: blocks that never overlap across chunk boundaries, freed
// blocks reused before new chunks, other sizes sent to the global heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "document/core/blockpool.h"

namespace {

// An odd size, as the data model's classes have: blocks are rounded up.
constexpr size_t OBJECT_BYTES = 458;

TEST(BlockPool, BlocksAreAlignedAndKeepTheirBytesAcrossManyChunks) {
    CBlockPool pool(OBJECT_BYTES);
    EXPECT_EQ(pool.GetBlockSize() % alignof(std::max_align_t), 0u);
    EXPECT_GE(pool.GetBlockSize(), OBJECT_BYTES);
    // Enough blocks to pass through the growing chunks up to several 2 MiB ones.
    std::vector<unsigned char*> blocks;
    for (unsigned i = 0; i < 20000; ++i) {
        auto* block = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << i;
        std::memset(block, static_cast<int>(i & 0xFF), OBJECT_BYTES);
        blocks.push_back(block);
    }
    for (unsigned i = 0; i < blocks.size(); ++i) {
        const unsigned char want = static_cast<unsigned char>(i & 0xFF);
        ASSERT_EQ(blocks[i][0], want) << i;
        ASSERT_EQ(blocks[i][OBJECT_BYTES - 1], want) << i;
    }
    EXPECT_GE(pool.GetReservedBytes(), blocks.size() * pool.GetBlockSize());
    EXPECT_LT(pool.GetReservedBytes(), 2 * blocks.size() * pool.GetBlockSize() + (4u << 20));
}

TEST(BlockPool, FreedBlocksAreReusedBeforeAnyNewChunk) {
    CBlockPool pool(OBJECT_BYTES);
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i) first.push_back(pool.Allocate());
    const size_t reserved = pool.GetReservedBytes();
    for (int round = 0; round < 5; ++round) {
        for (void* block : first) pool.Free(block);
        for (void*& block : first) block = pool.Allocate();
    }
    EXPECT_EQ(pool.GetReservedBytes(), reserved);
    pool.Free(nullptr);  // ignored
    EXPECT_EQ(pool.GetReservedBytes(), reserved);
}

TEST(BlockPool, OtherSizesGoToTheGlobalHeap) {
    CBlockPool pool(OBJECT_BYTES);
    void* larger = BlockPool_New(pool, OBJECT_BYTES + 16);  // a derived class, say
    EXPECT_EQ(pool.GetReservedBytes(), 0u);
    std::memset(larger, 0x5A, OBJECT_BYTES + 16);
    BlockPool_Delete(pool, larger, OBJECT_BYTES + 16);
    void* own = BlockPool_New(pool, OBJECT_BYTES);
    std::memset(own, 0x5A, OBJECT_BYTES);
    BlockPool_Delete(pool, own, OBJECT_BYTES);
}

}  // namespace
