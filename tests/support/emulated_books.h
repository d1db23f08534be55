// The emulated Windows' books at the end of a scenario: nothing of the shell is left over.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emu_books.h"
#include "emu_machine.h"
#include "windows_emulated.h"

namespace testing_support {

// Compares the emulator's counters with what a finished scenario must leave: no live COM object,
// task-memory or C-heap block, no bad free, no open COM initialisation and no write to the
// profile. The checks are EXPECTs, so one imbalance does not hide the others. Call it after
// everything the scenario holds has been released, since a holder still in scope counts as a leak.
inline void ExpectShellBooksBalanced() {
    EXPECT_EQ(emu::LiveObjectCount(), 0u) << "COM objects left";
    const emu::TaskMemoryBooks task = emu::TaskMemory();
    EXPECT_EQ(task.blocks, 0u) << "task-memory blocks left (" << task.idlists << " IDLists, "
                               << task.names << " names)";
    EXPECT_EQ(task.bad_frees, 0u);
    EXPECT_EQ(emu::ComInitOutstanding(), 0) << "COM initialisations left";
    const emu::CHeapBooks heap = emu::CHeap();
    EXPECT_EQ(heap.live_blocks, 0u) << "C-heap blocks left";
    EXPECT_EQ(heap.bad_frees, 0u) << "C-heap frees of blocks the heap never handed out";
    const std::vector<std::string> writes = emu::Writes();
    EXPECT_TRUE(writes.empty()) << "the profile is read-only, yet " << writes.size() << " write(s) were asked for: "
                                << ::testing::PrintToString(writes);
    // Catches the opposite error to the outstanding count above: one CoUninitialize too many.
    EXPECT_EQ(emu::UnbalancedUninitializes(), 0u) << "CoUninitialize without a matching initialisation";
}

// A library of the emulated profile with file-system folders.
inline emu::Library MakeLibrary(const std::u16string& file_name, std::vector<std::u16string> paths) {
    emu::Library library;
    library.file_name = file_name;
    // Folders keep the order of the given paths; an empty list makes a library without folders.
    for (const std::u16string& path : paths) library.folders.push_back({path, emu::FolderKind::FileSystem});
    return library;
}

}  // namespace testing_support
