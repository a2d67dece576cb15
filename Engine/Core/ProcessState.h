#pragma once
// Engine state that lives outside the runtime object: resource roots and cache, the
// preference store, layer and sorting-layer names, the random state, the loading mode,
// "logged once" sets and the game's plain singletons. The module that keeps such state
// registers how to put it back to its start, and the runtime runs every reset when it is
// made and again when it goes, so each runtime (the program's, or one per test) starts
// from the same process state whatever ran before it.

namespace engine {

class ProcessState {
public:
    using ResetFn = void (*)();
    /// Adds a reset. Resets run newest first, so state registered on first use (a game
    /// singleton) goes before the engine state it may still use while it shuts down.
    static void Register(ResetFn reset);
    /// Runs every registered reset. A reset that registers another one (a singleton made
    /// while another shuts down) is run in the same pass.
    static void ResetAll();
};

/// Registers a reset from a .cpp file at start-up: ENGINE_PROCESS_STATE(ResetLayers);
#define ENGINE_PROCESS_STATE_CAT2(a, b) a##b
#define ENGINE_PROCESS_STATE_CAT(a, b) ENGINE_PROCESS_STATE_CAT2(a, b)
#define ENGINE_PROCESS_STATE(fn)                                                  \
    static const bool ENGINE_PROCESS_STATE_CAT(engine_process_state_, __LINE__) = \
        (::engine::ProcessState::Register(fn), true)

}  // namespace engine
