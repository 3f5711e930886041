#pragma once

// Integer defaults of the program, fixed at construction. Positions 1 to 22.
class TConstVar {
public:
    static constexpr int Count = 22;
    // The value at a position from 1 to Count; 0 outside.
    int Value(int position) const;
};

extern TConstVar *ConstVarInstance;
// Makes the instance when there is none.
void CreateConstVar();
// Frees the instance and clears the global.
void FreeConstVar();
