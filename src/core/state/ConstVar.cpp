/*
 * Holds a fixed table of 22 integers behind a 1-based Value lookup, with one global instance that
 * is made and freed on demand.
 */
#include "ConstVar.h"

#include <array>

TConstVar *ConstVarInstance = nullptr;

namespace {
// Position p reads element p-1. A std::array with fewer initializers than Count fills the rest
// with zeros.
constexpr std::array<int, TConstVar::Count> Values = {
    1, 0, 0, 1, 2, 2, 1, 0, 1, 1, 0, // 1-11
    1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 2, // 12-22
};
} // namespace

int TConstVar::Value(int position) const
{
    // Value(0) and Value(23) give 0, while Value(1) reads Values[0], which is 1.
    if (position < 1 || position > Count)
        return 0;
    return Values[static_cast<std::size_t>(position - 1)];
}

void CreateConstVar()
{
    if (ConstVarInstance == nullptr)
        ConstVarInstance = new TConstVar;
}

void FreeConstVar()
{
    delete ConstVarInstance;
    ConstVarInstance = nullptr;
}
