#pragma once

// COM on the calling thread. Where COM does not exist, initialisation answers ciFailed, which
// leaves nothing to undo.
enum class TComThreadModel { ctApartment, ctMultiThreaded };

enum class TComInitResult {
    ciInitialized,        // a new initialisation; undo it once with ComUninitialize
    ciAlreadyInitialized, // already initialised in this model; still counts, undo it once too
    ciFailed,             // nothing happened (other model on this thread, or no COM): nothing to undo
};

TComInitResult ComInitialize(TComThreadModel AModel);
void ComUninitialize();
