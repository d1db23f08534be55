#include "placeholder_system_table.h"

#include "host/fixed_entries.h"

namespace plugin {
namespace {

using Fixed32 = Result(HOSTCALL*)();
using Fixed64 = uint64_t(HOSTCALL*)();
using FixedBool = bool(HOSTCALL*)();

uint64_t HOSTCALL ReturnZero64() { return 0; }
bool HOSTCALL ReturnFalse() { return false; }

constexpr Fixed32 Z = &ReturnZero;
constexpr Fixed32 U = &ReturnNotInitialized;

// The positions in order, typed, so that the table is constant data.
struct Table {
    Fixed32 p0;
    Fixed32 p1_4[4];
    Fixed64 p5;
    Fixed32 p6_12[7];
    Fixed32 p13_15[3];
    Fixed32 p16_26[11];
    Fixed32 p27;
    Fixed32 p28_61[34];
    Fixed32 p62_63[2];
    Fixed32 p64_67[4];
    FixedBool p68;
    Fixed32 p69_79[11];
    Fixed32 p80_81[2];
};
static_assert(sizeof(Table) == PLACEHOLDER_POSITIONS * sizeof(HostEntry), "82 cells, no padding");
static_assert(offsetof(Table, p5) == 5 * 4 && offsetof(Table, p27) == 27 * 4 &&
                  offsetof(Table, p68) == 68 * 4 && offsetof(Table, p80_81) == 80 * 4,
              "each group at its position");

constexpr Table TABLE = {
    U,
    {Z, Z, Z, Z},
    &ReturnZero64,
    {U, U, U, U, U, U, U},
    {Z, Z, Z},
    {U, U, U, U, U, U, U, U, U, U, U},
    Z,
    {U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U,
     U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U},
    {Z, Z},
    {U, U, U, U},
    &ReturnFalse,
    {U, U, U, U, U, U, U, U, U, U, U},
    {Z, Z},
};

}  // namespace

// Its cells are fixed entries, not the host's operations: the host's layout is only the type of the word.
SystemTableWord PlaceholderSystemTable() { return reinterpret_cast<SystemTableWord>(&TABLE); }

}  // namespace plugin
