/*
 * Keeps a process-wide list of reset functions and runs it from newest to oldest.
 */
#include "Engine/Core/ProcessState.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {
// A function-local static is built on first use, so static initializers in other .cpp files can
// register in whatever order they run.
std::vector<ProcessState::ResetFn>& Resets() {
    static std::vector<ProcessState::ResetFn> resets;
    return resets;
}
}  // namespace

void ProcessState::Register(ResetFn reset) {
    Resets().push_back(reset);
}

void ProcessState::ResetAll() {
    // By index: a reset may register another one, which joins this pass.
    std::vector<ResetFn>& resets = Resets();
    std::vector<bool> done;
    for (bool again = true; again;) {
        again = false;
        done.resize(resets.size(), false);
        for (std::size_t i = resets.size(); i-- > 0;) {
            if (done[i]) continue;
            done[i] = true;
            resets[i]();
            // The list grew, so start again from its new end: with A and B registered and B adding
            // C, the order is B, C, A.
            if (done.size() != resets.size()) {
                again = true;
                break;
            }
        }
    }
}

}  // namespace engine
