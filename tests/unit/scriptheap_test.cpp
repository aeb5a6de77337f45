// The Lua state's heap: blocks keep their bytes through every kind of
// resize, freed blocks are reused by their size (a block that shrank in
// place by the class it was carved for), and the region is bounded (past it
// the C heap serves small blocks, and frees still find their way).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "document/script/scriptheap.h"

namespace {

struct heldBlock_t {
    void* block;
    size_t size;
    unsigned char fill;
};

void Fill(const heldBlock_t& held) { std::memset(held.block, held.fill, held.size); }

bool Holds(const heldBlock_t& held, size_t count) {
    const unsigned char* bytes = static_cast<const unsigned char*>(held.block);
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != held.fill) return false;
    return true;
}

}  // namespace

TEST(ScriptHeap, BlocksKeepTheirBytesThroughEveryResize) {
    struct resizeCase_t {
        size_t from, to;
    } const CASES[] = {
        {24, 30},    // same size class: stays put
        {24, 40},    // next class
        {40, 24},    // shrinks in place
        {200, 256},  // largest small class
        {250, 257},  // small to the C heap
        {300, 100},  // C heap to small
        {300, 5000}, // C heap to C heap
        {5000, 8},
        {1, 256},
    };
    CScriptHeap heap(true);
    std::vector<heldBlock_t> blocks;
    unsigned char fill = 1;
    for (const resizeCase_t& c : CASES) {
        heldBlock_t held{heap.Allocate(c.from), c.from, fill++};
        ASSERT_NE(held.block, nullptr);
        Fill(held);
        blocks.push_back(held);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const resizeCase_t& c = CASES[i];
        heldBlock_t& held = blocks[i];
        void* resized = heap.Resize(held.block, c.from, c.to);
        ASSERT_NE(resized, nullptr) << c.from << " -> " << c.to;
        held.block = resized;
        EXPECT_TRUE(Holds(held, c.from < c.to ? c.from : c.to)) << c.from << " -> " << c.to;
        held.size = c.to;
        Fill(held);  // the whole new size is usable
    }
    for (const heldBlock_t& held : blocks) {
        EXPECT_TRUE(Holds(held, held.size));
        heap.Free(held.block, held.size);
    }
}

TEST(ScriptHeap, FreedBlocksAreReusedByTheirSize) {
    CScriptHeap heap(true);
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i) first.push_back(heap.Allocate(48));
    const size_t reserved = heap.GetReservedBytes();
    EXPECT_GE(reserved, 1000u * 48);
    for (void* block : first) heap.Free(block, 48);
    for (int i = 0; i < 1000; ++i) {
        void* block = heap.Allocate(33 + i % 16);  // the same size class as 48
        EXPECT_NE(block, nullptr);
    }
    EXPECT_EQ(heap.GetReservedBytes(), reserved);
    heap.Allocate(64);  // another class takes new room
    EXPECT_GT(heap.GetReservedBytes(), reserved);
}

// Lua frees a block with the size it last gave it. A block that shrank in
// place still goes back to the class it was carved for, so the same cycle
// run 65,536 times (enough to use up the region were each cycle's room
// lost) keeps reusing one block's room.
TEST(ScriptHeap, BlocksThatShrankInPlaceAreReusedAtTheirOwnSize) {
    struct cycleCase_t {
        const char* name;
        std::vector<size_t> sizes;  // allocated at the first, resized to each next, freed at the last
    } const CASES[] = {
        {"256 shrunk to 16", {256, 16}},
        {"256 shrunk to 16, grown to 32", {256, 16, 32}},
        {"200 shrunk to 1, grown back to 200", {200, 1, 200}},
        {"48 grown to 100, shrunk to 17", {48, 100, 17}},
    };
    for (const cycleCase_t& c : CASES) {
        SCOPED_TRACE(c.name);
        CScriptHeap heap(true);
        for (int cycle = 0; cycle < 65536; ++cycle) {
            void* block = heap.Allocate(c.sizes[0]);
            ASSERT_NE(block, nullptr);
            for (size_t i = 1; i < c.sizes.size(); ++i) {
                block = heap.Resize(block, c.sizes[i - 1], c.sizes[i]);
                ASSERT_NE(block, nullptr);
            }
            heap.Free(block, c.sizes.back());
        }
        // Two blocks at most: the first, and one of a larger class it moved to.
        EXPECT_LE(heap.GetReservedBytes(), 2 * CScriptHeap::MAX_SMALL);
    }
}

TEST(ScriptHeap, SmallBlocksPastTheRegionComeFromTheCHeap) {
    CScriptHeap heap(true);
    const size_t count = CScriptHeap::REGION_BYTES / CScriptHeap::MAX_SMALL + 100;
    std::vector<heldBlock_t> blocks;
    blocks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        heldBlock_t held{heap.Allocate(CScriptHeap::MAX_SMALL), CScriptHeap::MAX_SMALL,
                         static_cast<unsigned char>(i)};
        ASSERT_NE(held.block, nullptr);
        Fill(held);
        blocks.push_back(held);
    }
    EXPECT_LE(heap.GetReservedBytes(), CScriptHeap::REGION_BYTES);
    // The last blocks grow and shrink wherever they came from.
    for (size_t i = count - 200; i < count; ++i) {
        heldBlock_t& held = blocks[i];
        held.block = heap.Resize(held.block, held.size, 100);
        held.size = 100;
        ASSERT_NE(held.block, nullptr);
        EXPECT_TRUE(Holds(held, held.size));
    }
    for (const heldBlock_t& held : blocks) {
        EXPECT_TRUE(Holds(held, held.size));
        heap.Free(held.block, held.size);
    }
}

TEST(ScriptHeap, WithoutThePoolEveryBlockComesFromTheCHeap) {
    CScriptHeap heap(false);
    heldBlock_t held{heap.Allocate(32), 32, 7};
    ASSERT_NE(held.block, nullptr);
    Fill(held);
    held.block = heap.Resize(held.block, 32, 64);
    ASSERT_NE(held.block, nullptr);
    EXPECT_TRUE(Holds(held, 32));
    heap.Free(held.block, 64);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}
