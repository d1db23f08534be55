// The heaps of one measured run: the host heap and the emulated C heap (the scratch table's) turned
// plain, without books, for the whole run when asked, and accounted again at its end, so that a
// plain run measures the plug-in's work and not the stand-ins' books.
#pragma once

#include "c_heap_books.h"
#include "bench_host.h"

namespace bench {

class PlainHeaps {
public:
    explicit PlainHeaps(bool plain) : plain_(plain) {}
    ~PlainHeaps() {
        if (!plain_) return;
        emu::UseAccountedCHeap();
        TheHost().GetHeap().UseAccounted();
    }
    PlainHeaps(const PlainHeaps&) = delete;
    PlainHeaps& operator=(const PlainHeaps&) = delete;

    // False when a heap refused to turn plain (it still holds blocks).
    [[nodiscard]] bool Ready() { return !plain_ || (TheHost().GetHeap().UsePlain() && emu::UsePlainCHeap()); }
    [[nodiscard]] bool Plain() const { return plain_; }

private:
    bool plain_;
};

}  // namespace bench
