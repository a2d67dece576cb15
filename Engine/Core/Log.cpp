/*
 * Collects log lines in memory and passes each on to an optional file, standard error and one
 * listener. Info, Warning, Error and Once all end in Write, which works on a single shared state
 * under its mutex. The level prefix goes to the echo alone; the file gets the bare text.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>

#include "Engine/Core/ProcessState.h"

namespace engine {
namespace {

// The log may be written from the loader thread; one mutex keeps lines whole.
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::set<std::string, std::less<>> onceKeys;
    std::ofstream file;
    bool echo = false;
    Log::Listener listener;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    // Each break character becomes one space, so a carriage return plus line feed leaves two.
    for (char& c : out) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return out;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}

// Stored lines, the open file and the echo setting are kept.
void ResetLogState() {
    Log::ForgetOnce();
    Log::SetListener(nullptr);
}
ENGINE_PROCESS_STATE(ResetLogState);

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, OneLine(text)};
    Listener listener;
    {
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) {
            s.file << line.text << '\n';
            // Flushed per line, so the text has left the stream's buffer even if the process dies
            // right after.
            s.file.flush();
        }
        if (s.echo) std::cerr << Prefix(level) << line.text << '\n';
        s.lines.push_back(line);
        listener = s.listener;
    }
    // Called on a copy after the mutex is released: a listener that logs would otherwise lock a
    // mutex its own thread holds.
    if (listener) listener(line);
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}

bool Log::Contains(std::string_view text) {
    return Count(text) > 0;
}

int Log::Count(std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const LogLine& l : s.lines) {
        // Counts lines, not occurrences: a text found twice in one line adds one.
        if (l.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

bool Log::Once(std::string_view key, LogLevel level, std::string_view text) {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Test and insert share one lock, so of two threads with the same key just one goes on to
        // write. The scope ends before Write, which takes the same mutex.
        if (!s.onceKeys.insert(std::string(key)).second) return false;
    }
    Write(level, text);
    return true;
}

void Log::ForgetOnce() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.onceKeys.clear();
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // An empty path just closes the current file and counts as success.
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

}  // namespace engine
